"""Writes a few well-formed inputs for the fuzzers.

make_seeds.py unpacked DIR: u16 schema length, u8 piece size - 1, schema, text.
make_seeds.py packed DIR: small packed database files.
"""
import os
import struct
import sys


def record(path, type_code, minimum=0, maximum=0xFFFFFFFF):
    data = path.encode()
    return struct.pack("<I", len(data)) + data + struct.pack("<BiII", type_code, -1, minimum, maximum)


def seed(entries, text):
    schema = b"".join(record(p, t) for p, t in entries)
    return struct.pack("<HB", len(schema), 6) + schema + text.encode()


SEEDS = {
    "ints": seed([("Weapon/Pistol/Damage", 3)], "; Base damage\r\n; Integer Damage (Single value)\r\n"
                 "Weapon/Pistol/Damage=25;30\r\n\r\n"),
    "types": seed([("T/R/B", 1), ("T/R/F", 2), ("T/R/S", 4), ("T/R/V2", 6), ("T/R/V3", 7), ("T/R/V4", 8),
                   ("T/R/W", 5), ("T/R/L", 9), ("T/R/E", 10)],
                  "T/R/B=1;0\nT/R/F=1.5;;\nT/R/S=a;b\nT/R/V2=1,2\nT/R/V3=1,2,3\nT/R/V4=1,2,3,4\n"
                  "T/R/W=x\nT/R/L=1\nT/R/E=\n"),
    "paths": seed([("a", 3), ("a/b", 3), ("x/y/z/w", 3), ("Zeta/r/a", 3), ("alpha/R/a", 3)],
                  "a=1\r\na/b=2\r\nx/y/z/w=3\r\nZeta/r/a=4\r\nalpha/R/a=5\r"),
}



def packed(categories):
    """categories: [(name, [(record, [(attribute, type, [words or strings])])])]"""
    data = bytearray()

    def pool(text):
        offset = len(data)
        raw = text.encode() + b"\0"
        data.extend(raw + b"\0" * (-len(raw) % 4))
        return offset

    tree = [len(categories)]
    totals = [len(categories), 0, 0, 0]
    for name, records in categories:
        tree += [pool(name), len(records)]
        totals[1] += len(records)
        for record, attributes in records:
            tree += [pool(record), len(attributes)]
            totals[2] += len(attributes)
            for attribute, type_code, values in attributes:
                tree += [pool(attribute), type_code, 0, len(values)]
                totals[3] += len(values)
                tree += [pool(v) if isinstance(v, str) else v for v in values]
    header = struct.pack("<7I", 0x4E4C5554, 3, len(data), *totals)
    return header + bytes(data) + struct.pack("<%dI" % len(tree), *tree)


PACKED = {
    "empty": packed([]),
    "small": packed([("Armor", [("Helmet", [("Name", 4, ["Iron"]), ("Weight", 3, [12])])]),
                     ("Weapon", [("Pistol", [("Damage", 3, [25, 30]), ("Link", 9, [0x00000000, 0xFFFFFFFF]),
                                             ("On", 1, [1]), ("Tag", 10, [0])])])]),
}

kind, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
for name, data in (SEEDS if kind == "unpacked" else PACKED).items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
