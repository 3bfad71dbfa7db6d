#!/usr/bin/env python3
"""Compiles a UTF-8 string table into the string runtime's database.

Table lines are `Key = Text`; blank lines and lines starting with # are skipped. The text keeps
inner blanks; \\n in a text stands for a line feed.

Output, little-endian: b"LXS1", uint32 entry count, then per entry (sorted by key bytes) a
16-bit key length and the key's ASCII bytes, a 16-bit count of UTF-16 units and the units.
"""
import struct
import sys


def parse(path):
    entries = {}
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, sep, text = line.partition("=")
            key, text = key.strip(), text.strip().replace("\\n", "\n")
            if not sep or not key or not key.isascii() or len(key) > 255:
                sys.exit(f"{path}:{number}: expected 'Key = Text' with an ASCII key")
            if key in entries:
                sys.exit(f"{path}:{number}: duplicate key {key}")
            entries[key] = text
    return entries


def compile_table(entries):
    out = bytearray(b"LXS1")
    out += struct.pack("<I", len(entries))
    for key in sorted(entries, key=lambda k: k.encode("ascii")):
        encoded = key.encode("ascii")
        units = entries[key].encode("utf-16-le")
        if len(units) // 2 > 0xFFFF:
            sys.exit(f"text of {key} is too long")
        out += struct.pack("<H", len(encoded)) + encoded
        out += struct.pack("<H", len(units) // 2) + units
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: compile_strings.py TABLE.txt OUTPUT")
    data = compile_table(parse(sys.argv[1]))
    with open(sys.argv[2], "wb") as output:
        output.write(data)


if __name__ == "__main__":
    main()
