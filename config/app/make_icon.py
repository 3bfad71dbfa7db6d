#!/usr/bin/env python3
"""Draws the launcher's application icon and writes it as a .ico file.

The icon holds 48, 32, 24 and 16 pixel images at 4, 8 and 32 bits per pixel: a gold V on a
dark blue rounded square. Palette images use the 16 standard colours or a 6x6x6 colour cube
with greys; all images carry an AND mask for the transparent corners.
"""
import struct
import sys

SIZES = (48, 32, 24, 16)
DEPTHS = (4, 8, 32)

BACKGROUND = (24, 40, 96)
EDGE = (12, 20, 48)
GOLD = (236, 184, 40)


def inside_rounded_square(u, v, radius=0.2):
    cu = min(max(u, radius), 1 - radius)
    cv = min(max(v, radius), 1 - radius)
    return (u - cu) ** 2 + (v - cv) ** 2 <= radius ** 2 and 0 <= u <= 1 and 0 <= v <= 1


def distance_to_segment(u, v, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return ((u - px) ** 2 + (v - py) ** 2) ** 0.5


def pixel(x, y, size):
    """Colour and alpha of pixel (x, y), y counted from the top."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    if not inside_rounded_square(u, v):
        return (0, 0, 0, 0)
    stroke = max(0.09, 1.6 / size)
    on_v = min(distance_to_segment(u, v, (0.24, 0.22), (0.5, 0.8)),
               distance_to_segment(u, v, (0.76, 0.22), (0.5, 0.8))) < stroke
    if on_v:
        return GOLD + (255,)
    if not inside_rounded_square((u - 0.5) * 1.12 + 0.5, (v - 0.5) * 1.12 + 0.5):
        return EDGE + (255,)
    return BACKGROUND + (255,)


def standard_palette():
    return [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
            (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
            (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def cube_palette():
    levels = (0, 51, 102, 153, 204, 255)
    colours = [(r, g, b) for r in levels for g in levels for b in levels]
    colours += [(int(i * 255 / 39),) * 3 for i in range(40)]
    return colours


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((palette[i][c] - colour[c]) ** 2 for c in range(3)))


def row_bytes(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def image(size, depth):
    pixels = [[pixel(x, y, size) for x in range(size)] for y in range(size)]
    palette = standard_palette() if depth == 4 else cube_palette() if depth == 8 else []
    xor = bytearray()
    for y in reversed(range(size)):  # bottom-up rows
        row = bytearray()
        if depth == 32:
            for r, g, b, a in pixels[y]:
                row += bytes((b, g, r, a))
        else:
            indices = [nearest(palette, p) if p[3] else 0 for p in pixels[y]]
            if depth == 8:
                row += bytes(indices)
            else:
                for i in range(0, size, 2):
                    row.append((indices[i] << 4) | (indices[i + 1] if i + 1 < size else 0))
        row += bytes(row_bytes(size * depth) - len(row))
        xor += row
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(row_bytes(size))
        for x in range(size):
            if pixels[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, depth, 0, len(xor) + len(mask), 0, 0,
                         len(palette), 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + colours + bytes(xor) + bytes(mask)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    images = [(size, depth, image(size, depth)) for size in SIZES for depth in DEPTHS]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, depth, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16 if depth == 4 else 0, 0, 1, depth, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    with open(sys.argv[1], "wb") as output:
        output.write(out)


if __name__ == "__main__":
    main()
