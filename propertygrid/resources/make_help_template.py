#!/usr/bin/env python3
"""Turns the readable help page template into the resource the grid loads.

The grid reads the resource as UTF-16 little-endian text, byte-order mark included, and hands
that text unchanged to the browser; the mark is what tells the browser the encoding of the bytes.
Lines end in CR LF as in any Windows text resource.

usage: make_help_template.py SOURCE.html OUTPUT.utf16
"""
import sys


def convert(source_text):
    lines = source_text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    text = "\r\n".join(lines) + "\r\n"
    return b"\xff\xfe" + text.encode("utf-16-le")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "r", encoding="utf-8") as f:
        data = convert(f.read())
    with open(argv[2], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
