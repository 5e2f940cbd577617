#!/usr/bin/env python3
"""Generates foundations/tables/unicode_blocks_table.cpp, the Unicode blocks as inclusive
ranges, from a file in the format of the Unicode Character Database's Blocks.txt.

Usage: python3 scripts/gen/gen_unicode_blocks.py [Blocks.txt]
The default input is scripts/gen/data/Blocks-13.0.0.txt, the blocks of Unicode 13.0 that the
table holds. /usr/share/unicode/Blocks.txt (Debian package unicode-data) is the same format;
generating from a newer version adds its blocks (then kUnicodeBlockCount in math_tables.h
must follow).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

DEFAULT = g.data_path('Blocks-13.0.0.txt')
OUT = os.path.join('foundations', 'tables', 'unicode_blocks_table.cpp')
LINE = re.compile(r'^([0-9A-F]{4,6})\.\.([0-9A-F]{4,6});\s*(\S.*?)\s*$')


def read_blocks(path):
    """The version ("13.0") and the (first, last, name) rows of a Blocks.txt file."""
    version, blocks = None, []
    with open(os.path.join(g.ROOT, path), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            m = re.match(r'^# Blocks-(\d+\.\d+)\.\d+\.txt', line)
            if m and version is None:
                version = m.group(1)
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            m = LINE.match(line)
            if not m:
                g.fail(f'{path}:{number}: not a block line: {line!r}')
            blocks.append((int(m.group(1), 16), int(m.group(2), 16), m.group(3)))
    if version is None:
        g.fail(f'{path}: no "# Blocks-<version>.txt" line')
    for (first, last, name), (next_first, _, _) in zip(blocks, blocks[1:] + [(0x110000, 0, '')]):
        if not first <= last < next_first:
            g.fail(f'{path}: block {name} is not ascending and disjoint')
    return version, blocks


def main(argv):
    path = DEFAULT
    if argv:  # a path given on the command line is taken from the current directory
        path = os.path.abspath(argv[0])
        inside = os.path.relpath(path, g.ROOT)
        path = path if inside.startswith('..') else inside
    version, blocks = read_blocks(path)
    lines = [f'// The blocks of Unicode {version} in code-point order, as inclusive ranges.',
             '#include <iterator>', '', '#include "foundations/tables/math_tables.h"', '',
             'namespace formulant {', '', 'constinit const TCodePointRange UnicodeBlocks[] = {']
    lines += g.rows_block((g.record(g.hex_cp(first), g.hex_cp(last)), name)
                          for first, last, name in blocks)
    lines += ['};', 'static_assert(std::size(UnicodeBlocks) == kUnicodeBlockCount);', '',
              '}  // namespace formulant']
    g.write_generated(OUT, 'gen_unicode_blocks.py', [path], lines)


if __name__ == '__main__':
    main(sys.argv[1:])
