#!/usr/bin/env python3
"""Writes the column-resize cursor: a 32x32 monochrome west-east sizing cursor (a horizontal
double arrow with a short vertical bar in the middle), hot spot at its centre."""
import struct
import sys

SIZE = 32
HOT = (15, 15)

# '#' black, '.' white outline, ' ' transparent. Drawn centred on row 15.
SHAPE = [
    "         .#.#.         ",
    "    .    .#.#.    .    ",
    "   .#.   .#.#.   .#.   ",
    "  .##.....#.#.....##.  ",
    " .###################. ",
    ".#####################.",
    " .###################. ",
    "  .##.....#.#.....##.  ",
    "   .#.   .#.#.   .#.   ",
    "    .    .#.#.    .    ",
    "         .#.#.         ",
]


def build():
    xor = [[0] * SIZE for _ in range(SIZE)]   # 1 = white where the AND mask is 0
    andm = [[1] * SIZE for _ in range(SIZE)]  # 1 = transparent
    top = HOT[1] - len(SHAPE) // 2
    for r, line in enumerate(SHAPE):
        left = HOT[0] - len(line) // 2
        for c, ch in enumerate(line):
            x, y = left + c, top + r
            if not (0 <= x < SIZE and 0 <= y < SIZE):
                continue
            if ch == '#':
                andm[y][x], xor[y][x] = 0, 0
            elif ch == '.':
                andm[y][x], xor[y][x] = 0, 1
    return xor, andm


def pack(rows):
    out = bytearray()
    for row in reversed(rows):  # bottom-up
        for i in range(0, SIZE, 8):
            byte = 0
            for bit in range(8):
                byte = (byte << 1) | row[i + bit]
            out.append(byte)
    return bytes(out)


def main(path):
    xor, andm = build()
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + pack(xor) + pack(andm)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, HOT[0], HOT[1], len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 2, 1) + entry + image)


if __name__ == '__main__':
    main(sys.argv[1])
