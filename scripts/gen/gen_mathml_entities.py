#!/usr/bin/env python3
"""Generates formats/mathml/mathml_entities_table.cpp, the named character references of
MathML, from scripts/gen/data/mathml_entities.tsv (name and the code points it stands for).

The table is sorted by UTF-16 code units of the name. Each definition is written as
hexadecimal numeric references of five digits, except that "&" and "<" keep the doubly
escaped form of the published set: "&#38;#38;" and "&#38;#60;" when they stand alone,
"&#38;#x0003C;" within a longer definition.

Usage: python3 scripts/gen/gen_mathml_entities.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

DATA = g.data_path('mathml_entities.tsv')
DOUBLY_ESCAPED = {0x26, 0x3C}  # '&' and '<'


def definition(row):
    chars = [g.code_point(text, row.where) for text in row['chars'].split()]
    if not chars:
        g.fail(f'{row.where}: no code points')
    if len(chars) == 1 and chars[0] in DOUBLY_ESCAPED:
        return f'&#38;#{chars[0]};'
    return ''.join(f'&#38;#x{c:05X};' if c in DOUBLY_ESCAPED else f'&#x{c:05X};' for c in chars)


def utf16_key(name):
    return name.encode('utf-16-be')


def main():
    rows = sorted(g.read_tsv(DATA), key=lambda r: utf16_key(r['name']))
    for a, b in zip(rows, rows[1:]):
        if a['name'] == b['name']:
            g.fail(f'{b.where}: {b["name"]} is also defined at {a.where}')
    lines = g.comment_lines('The named character references of MathML: the combined HTML and '
                            'MathML set of named characters, sorted by UTF-16 code units. Each '
                            'definition is written as hexadecimal numeric references of five '
                            'digits; "&" and "<" keep the doubly escaped form of the published set.')
    lines += ['#include <iterator>', '', '#include "formats/mathml/mathml_entities.h"', '',
              'namespace formulant {', '', 'namespace {', '',
              'constexpr TMathMLEntityRecord kEntities[] = {']
    lines += g.rows_block((g.record(g.u16(r['name']), g.u16(definition(r))), '') for r in rows)
    lines += ['};', '', f'static_assert(std::size(kEntities) == {len(rows)});', '',
              '}  // namespace', '',
              'std::span<const TMathMLEntityRecord> MathMLEntityTable() { return kEntities; }', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('formats', 'mathml', 'mathml_entities_table.cpp'),
                      'gen_mathml_entities.py', [DATA], lines)


if __name__ == '__main__':
    main()
