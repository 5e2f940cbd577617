#!/usr/bin/env python3
"""Generates foundations/tables/classic_math_font_coverage_table.cpp: the code points Latin
Modern Math, the math font classic LaTeX documents are drawn with (unicode-math's default),
has in its cmap, as ascending ranges. A character outside them the font lacks: the classic
writer draws it from a fallback math font.

The ranges come from tests/data/latinmodern-math.mathdump, fontTools' reading of the font's
32-bit cmap subtable (tests/data/dump_math_font.py; the table reader's tests fail when the
installed font is not the file that was dumped), so that the table is checked without the
font at hand.

Usage: python3 scripts/gen/gen_classic_font_coverage.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

OUT = os.path.join('foundations', 'tables', 'classic_math_font_coverage_table.cpp')
DUMP = os.path.join('tests', 'data', 'latinmodern-math.mathdump')


def ranges():
    out = []
    with open(os.path.join(g.ROOT, DUMP), encoding='utf-8') as f:
        for line in f:
            if line.startswith('cmap32 '):
                first, last = (int(v) for v in line.split()[1:3])
                if out and first <= out[-1][1] + 1:
                    out[-1] = (out[-1][0], max(out[-1][1], last))
                else:
                    out.append((first, last))
    if not out or out != sorted(out):
        g.fail(f'{DUMP}: no ascending cmap32 groups')
    return out


def main():
    rows = ranges()
    lines = ['// The code points Latin Modern Math has, as ascending ranges of first and last.',
             '#include <iterator>', '', '#include "foundations/tables/classic_math_font_coverage.h"', '',
             'namespace formulant {', '',
             'constinit const TCodePointRange ClassicMathFontCoverage[] = {']
    lines += g.rows_block((g.record(g.hex_cp(first), g.hex_cp(last)), '') for first, last in rows)
    lines += ['};', 'static_assert(std::size(ClassicMathFontCoverage) == kClassicMathFontCoverageCount);', '',
              '}  // namespace formulant']
    g.write_generated(OUT, 'gen_classic_font_coverage.py', [DUMP], lines)
    print(f'{len(rows)} ranges')


if __name__ == '__main__':
    main()
