#!/usr/bin/env python3
"""Writes the two palette-button icons of the colour dialog (16 x 16, 32-bit with alpha).

LoadPalette.ico: an open folder carrying three colour chips.
SavePalette.ico: a disk whose label carries three colour chips.
Usage: make_palette_icons.py OUTPUT_DIR
"""
import os
import struct
import sys

# One character per pixel; '.' is transparent.
COLOURS = {
    'k': (0x20, 0x20, 0x20), 'y': (0xF2, 0xC8, 0x4B), 'o': (0xC8, 0x96, 0x28),
    'r': (0xE0, 0x30, 0x30), 'g': (0x30, 0xB0, 0x40), 'b': (0x30, 0x60, 0xE0),
    'd': (0x28, 0x3C, 0x78), 'w': (0xF4, 0xF4, 0xF4), 's': (0xA0, 0xA8, 0xB8),
}

LOAD = [
    "................",
    "......rr.gg.bb..",
    "......rr.gg.bb..",
    "................",
    ".kkkk...........",
    "kyyyyk..........",
    "kyyyyykkkkkkk...",
    "kyyyyyyyyyyyyk..",
    "kyykkkkkkkkkkkkk",
    "kyykoooooooooook",
    "kykoooooooooook.",
    "kykooooooooook..",
    "kkoooooooooook..",
    "kkooooooooook...",
    "kkkkkkkkkkkkk...",
    "................",
]

SAVE = [
    "kkkkkkkkkkkkkkk.",
    "kddwwwwwwwwwddk.",
    "kddwrrwggwbbddk.",
    "kddwrrwggwbbddk.",
    "kddwwwwwwwwwddk.",
    "kddwwwwwwwwwddk.",
    "kdddddddddddddk.",
    "kdddddddddddddk.",
    "kddsssssssssddk.",
    "kddsssssskssddk.",
    "kddsssssskssddk.",
    "kddsssssskssddk.",
    "kddsssssssssddk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
]


def icon_bytes(rows):
    size = len(rows)
    assert all(len(row) == size for row in rows)
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up rows
        for ch in row:
            if ch == '.':
                pixels += b'\0\0\0\0'
            else:
                r, g, b = COLOURS[ch]
                pixels += bytes((b, g, r, 0xFF))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)  # alpha decides; the AND mask stays clear
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + bytes(pixels) + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, rows in (('LoadPalette.ico', LOAD), ('SavePalette.ico', SAVE)):
        data = icon_bytes(rows)
        path = os.path.join(out, name)
        # Rewrite only on change so that the resource script is not rebuilt needlessly.
        if not os.path.exists(path) or open(path, 'rb').read() != data:
            with open(path, 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
