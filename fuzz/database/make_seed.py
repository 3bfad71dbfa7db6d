"""Writes a small valid packed database with every value type, as a starting input for the fuzzer."""
import struct
import sys

data = bytearray()


def item(raw):
    offset = len(data)
    data.extend(raw)
    while len(data) % 4:
        data.append(0)
    return offset


def name(text):
    return item(text.encode() + b"\0")


text = name("text")
wide = item("wide".encode("utf-16-le") + b"\0\0")
floats = item(struct.pack("<4f", 1, 2, 3, 4))
attributes = [("Ammo", 3, [12, 24]), ("Flag", 1, [1]), ("Label", 4, [text]), ("Link", 9, [0x00010000, 0xFFFFFFFF]),
              ("Pos", 7, [floats]), ("Quat", 8, [floats]), ("Speed", 2, [0x40000000]), ("Title", 5, [wide]),
              ("UV", 6, [floats])]
tree = struct.pack("<I", 2)
tree += struct.pack("<II", name("Arms"), 1) + struct.pack("<II", name("Pistol"), len(attributes))
for attribute, kind, words in attributes:
    tree += struct.pack("<IIII", name(attribute), kind, 0, len(words)) + struct.pack(f"<{len(words)}I", *words)
tree += struct.pack("<II", name("Beasts"), 1) + struct.pack("<II", name("Wolf"), 0)
values = sum(len(w) for _, _, w in attributes)
header = b"TULN" + struct.pack("<6I", 3, len(data), 2, 2, len(attributes), values)
with open(sys.argv[1], "wb") as out:
    out.write(header + bytes(data) + tree)
