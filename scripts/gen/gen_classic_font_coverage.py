#!/usr/bin/env python3
"""Generates foundations/tables/classic_math_font_coverage_table.cpp: the code points Latin
Modern Math, the math font classic LaTeX documents are drawn with (unicode-math's default),
has in its cmap, as ascending ranges. A character outside them the font lacks: the classic
writer draws it from a fallback math font.

Also foundations/tables/classic_symbol_fonts_table.cpp: the fonts a classic document draws a
character from that it writes by its code (unicode-math gives a character it has no name for
no font of its own), in the order they are tried, each with the code points its cmap has
(Latin Modern Math's dump above; tests/data/*.cmap, tests/data/dump_cmap.py's reading of the
packaged font).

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


# The fonts for characters written by their code, in the order they are tried: the family name
# a document loads, the name of the symbol font it declares, and the cmap dump.
SYMBOL_FONTS = [
    ('Latin Modern Math', 'classicsymbolsa', DUMP),
    ('STIX Math', 'classicsymbolsb', os.path.join('tests', 'data', 'stix-math.cmap')),
    ('DejaVu Sans', 'classicsymbolsc', os.path.join('tests', 'data', 'dejavu-sans.cmap')),
]
SYMBOL_OUT = os.path.join('foundations', 'tables', 'classic_symbol_fonts_table.cpp')
# The math font for the characters written by name that neither Latin Modern Math nor STIX has.
LAST_MATH_FONT = ('Noto Sans Math', os.path.join('tests', 'data', 'noto-sans-math.cmap'))


def ranges(dump=DUMP):
    out = []
    with open(os.path.join(g.ROOT, dump), encoding='utf-8') as f:
        for line in f:
            if line.startswith('cmap32 '):
                first, last = (int(v) for v in line.split()[1:3])
                if out and first <= out[-1][1] + 1:
                    out[-1] = (out[-1][0], max(out[-1][1], last))
                else:
                    out.append((first, last))
    if not out or out != sorted(out):
        g.fail(f'{dump}: no ascending cmap32 groups')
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
    write_symbol_fonts()


def write_symbol_fonts():
    lines = ['// The fonts classic documents draw characters written by their code from, each with the',
             '// code points it has as ascending ranges of first and last.',
             '#include <iterator>', '', '#include "foundations/tables/classic_symbol_fonts.h"', '',
             'namespace formulant {', '', 'namespace {', '']
    records = []
    for n, (family, symbol_font, dump) in enumerate(SYMBOL_FONTS):
        rows = ranges(dump)
        name = f'kSymbolFont{n}Ranges'
        lines += [f'constinit const TCodePointRange {name}[] = {{']
        lines += g.rows_block((g.record(g.hex_cp(first), g.hex_cp(last)), '') for first, last in rows)
        lines += ['};', '']
        records.append(g.record(g.u16(family), g.u16(symbol_font), name, f'std::size({name})'))
    family, dump = LAST_MATH_FONT
    lines += ['constinit const TCodePointRange kLastMathFontRanges[] = {']
    lines += g.rows_block((g.record(g.hex_cp(first), g.hex_cp(last)), '') for first, last in ranges(dump))
    lines += ['};', '']
    lines += ['}  // namespace', '', 'constinit const TClassicSymbolFont ClassicSymbolFonts[] = {']
    lines += g.rows_block((r, '') for r in records)
    lines += ['};', 'static_assert(std::size(ClassicSymbolFonts) == kClassicSymbolFontCount);', '',
              'constinit const TClassicSymbolFont ClassicLastMathFont = ' +
              g.record(g.u16(family), '{}', 'kLastMathFontRanges', 'std::size(kLastMathFontRanges)') + ';', '',
              '}  // namespace formulant']
    g.write_generated(SYMBOL_OUT, 'gen_classic_font_coverage.py', [d for _, _, d in SYMBOL_FONTS] + [dump], lines)


if __name__ == '__main__':
    main()
