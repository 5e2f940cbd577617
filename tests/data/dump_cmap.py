#!/usr/bin/python3
"""Writes the code points a font maps, as fontTools reads its best character map: one line
"cmap32 FIRST LAST" per run of consecutive code points, ascending. Generator of
tests/data/*.cmap; see README.md beside it.

Usage: /usr/bin/python3 tests/data/dump_cmap.py FONTFILE > tests/data/NAME.cmap
"""
import sys

from fontTools.ttLib import TTFont


def main():
    font = TTFont(sys.argv[1], lazy=True)
    codes = sorted(font.getBestCmap())
    out = []
    start = prev = None
    for c in codes:
        if start is not None and c == prev + 1:
            prev = c
            continue
        if start is not None:
            out.append("cmap32 %d %d" % (start, prev))
        start = prev = c
    if start is not None:
        out.append("cmap32 %d %d" % (start, prev))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
