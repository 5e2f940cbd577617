#!/usr/bin/env python3
"""Generates foundations/tables/math_alphanumerics_table.cpp: the alphabets of the
Mathematical Alphanumeric Symbols block and the letter-like symbols that fill its reserved
positions.

  scripts/gen/data/math_alphabets.tsv            the alphabets (Latin, Greek, digits): variant and
                                                 first code point, in block order
  scripts/gen/data/math_greek_alphabet_order.tsv the base characters of a Greek alphabet, in order
  scripts/gen/data/math_styled_chars.tsv         single styled characters outside the alphabets
  scripts/gen/data/math_letterlikes.tsv          letter-like symbols and the positions they fill

Usage: python3 scripts/gen/gen_alphanumerics.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

ALPHABETS = g.data_path('math_alphabets.tsv')
GREEK_ORDER = g.data_path('math_greek_alphabet_order.tsv')
STYLED = g.data_path('math_styled_chars.tsv')
LETTERLIKES = g.data_path('math_letterlikes.tsv')
SETS = [('latin', 'kLatinAlphabets', 'MathLatinAlphabets'),
        ('greek', 'kGreekAlphabets', 'MathGreekAlphabets'),
        ('digit', 'kDigitAlphabets', 'MathDigitAlphabets')]


def cp(row, column):
    return g.code_point(row[column], row.where)


def variant(row):
    name = g.identifier(row['variant'], row.where)
    if not name.startswith('mv'):
        g.fail(f'{row.where}: a variant is a TMathVariant enumerator (mvBold...)')
    return name


def base_char(value):
    """An ASCII letter as a character literal, anything else as a code point."""
    return f"u'{chr(value)}'" if chr(value).isascii() and chr(value).isalpha() else g.hex_cp(value)


def main():
    alphabets = g.read_tsv(ALPHABETS)
    g.check_column_values(alphabets, 'set', [name for name, _, _ in SETS], ALPHABETS)
    lines = ['#include "foundations/tables/math_alphanumerics_table.h"', '', '#include <iterator>',
             '', 'namespace formulant {', '', 'namespace {', '', 'using enum TMathVariant;', '']
    for name, array, _ in SETS:
        lines.append(f'constexpr TMathAlphabet {array}[] = {{')
        lines += g.rows_block((g.record(variant(r), g.hex_cp(cp(r, 'first'))), '')
                              for r in alphabets if r['set'] == name)
        lines += ['};', '']
    order = [g.hex_cp(cp(r, 'char')) for r in g.read_tsv(GREEK_ORDER)]
    lines += g.comment_lines('Capitals Alpha to Rho, the capital theta symbol, Sigma to Omega, '
                             'nabla, small alpha to omega (final sigma included), partial, and '
                             'the epsilon, theta, kappa, phi, rho and pi symbols.')
    lines.append('constexpr uint32_t kGreekAlphabetOrder[] = {')
    lines += g.wrapped(order, 10)
    lines += ['};', 'static_assert(std::size(kGreekAlphabetOrder) == kGreekAlphabetSize);', '',
              'constexpr TMathStyledChar kStyledChars[] = {']
    lines += g.rows_block((g.record(g.hex_cp(cp(r, 'base')), variant(r), g.hex_cp(cp(r, 'code'))),
                           r['note']) for r in g.read_tsv(STYLED))
    lines += ['};', '', 'constexpr TMathLetterlike kLetterlikes[] = {']
    rows = []
    for r in g.read_tsv(LETTERLIKES):
        reserved = cp(r, 'reserved') if r['reserved'] else 0
        rows.append((g.record(g.hex_cp(cp(r, 'code')), base_char(cp(r, 'base')), variant(r),
                              g.hex_cp(reserved) if reserved else '0'), r['note']))
    lines += g.rows_block(rows)
    lines += ['};', '', '}  // namespace', '']
    lines += [f'std::span<const TMathAlphabet> {function}() {{ return {array}; }}'
              for _, array, function in SETS]
    lines += ['std::span<const uint32_t> MathGreekAlphabetOrder() { return kGreekAlphabetOrder; }',
              'std::span<const TMathStyledChar> MathStyledChars() { return kStyledChars; }',
              'std::span<const TMathLetterlike> MathLetterlikes() { return kLetterlikes; }', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('foundations', 'tables', 'math_alphanumerics_table.cpp'),
                      'gen_alphanumerics.py', [ALPHABETS, GREEK_ORDER, STYLED, LETTERLIKES], lines)


if __name__ == '__main__':
    main()
