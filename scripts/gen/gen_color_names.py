#!/usr/bin/env python3
"""Generates foundations/tables/math_color_names_table.cpp, the colour names of the LaTeX and
MathML readers and writers.

  scripts/gen/data/latex_color_names.tsv   palette (base or dvips), name, RRGGBB, and whether
                                           the classic dialect lacks the name; in the order tried
  scripts/gen/data/mathml_color_names.tsv  the 16 colour names of HTML 4 with their RRGGBB

Usage: python3 scripts/gen/gen_color_names.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

LATEX = g.data_path('latex_color_names.tsv')
MATHML = g.data_path('mathml_color_names.tsv')
PALETTES = [('base', 'kBaseNames',
             "The base names; the rows marked true are not written in the classic dialect."),
            ('dvips', 'kDvipsNames', "The dvipsnames palette, written in every dialect.")]


def rgb(row):
    if not re.fullmatch(r'[0-9A-F]{6}', row['rgb']):
        g.fail(f'{row.where}: a colour is RRGGBB in upper-case hexadecimal, got {row["rgb"]!r}')
    return '0x' + row['rgb']


def main():
    latex = g.read_tsv(LATEX)
    g.check_column_values(latex, 'palette', [name for name, _, _ in PALETTES], LATEX)
    lines = ['#include "foundations/tables/math_color_names_table.h"', '', 'namespace formulant {',
             '', 'namespace {', '']
    for palette, array, comment in PALETTES:
        lines += g.comment_lines(comment)
        lines.append(f'constexpr TLatexColorName {array}[] = {{')
        lines += g.rows_block(
            (g.record(rgb(r), g.u16(r['name']),
                      g.boolean_literal(g.boolean(r['not_classic'], r.where))), '')
            for r in latex if r['palette'] == palette)
        lines += ['};', '']
    lines.append('constexpr TMathMLColorName kMathMLNames[] = {')
    lines += g.rows_block((g.record(rgb(r), g.u16(r['name'])), '') for r in g.read_tsv(MATHML))
    lines += ['};', '', '}  // namespace', '',
              'std::span<const TLatexColorName> LatexBaseColorNames() { return kBaseNames; }',
              'std::span<const TLatexColorName> LatexDvipsColorNames() { return kDvipsNames; }',
              'std::span<const TMathMLColorName> MathMLColorNames() { return kMathMLNames; }', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('foundations', 'tables', 'math_color_names_table.cpp'),
                      'gen_color_names.py', [LATEX, MATHML], lines)


if __name__ == '__main__':
    main()
