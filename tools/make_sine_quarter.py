#!/usr/bin/env python3
"""Prints the first quarter of the sine table (entries 0..64, sin(i * 2pi / 256) * 255 rounded).

Entries 7 and 48 are one below the rounding; the rest of the turn mirrors this quarter exactly, so entries
80 and 121 (and the negative mirrors of all four) follow from them.
"""
import math

ONE_LOWER = {7, 48}


def quarter():
    values = []
    for i in range(65):
        v = int(math.floor(math.sin(i * 2 * math.pi / 256) * 255 + 0.5))
        values.append(v - 1 if i in ONE_LOWER else v)
    return values


if __name__ == "__main__":
    vals = quarter()
    rows = [", ".join(str(v) for v in vals[r:r + 16]) for r in range(0, 65, 16)]
    print("    " + ",\n    ".join(rows) + ",")
