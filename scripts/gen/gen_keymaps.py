#!/usr/bin/env python3
"""Generates editor/keymaps/keymaps_table.cpp, the six keymaps of the editor's keymap input
modes: one row per printable ASCII key, "!" (0x21) to "~" (0x7E).

  scripts/gen/data/keymap_greek.tsv       code point per key (mode -1)
  scripts/gen/data/keymap_symbol.tsv      code point per key (mode -2)
  scripts/gen/data/keymap_symbol_ex.tsv   code point per key (mode -3)
  scripts/gen/data/keymap_accent.tsv      LaTeX template per key (mode -4)
  scripts/gen/data/keymap_template.tsv    LaTeX template per key (mode -5)
  scripts/gen/data/keymap_chem.tsv        short text per key (mode -6)

Each file has the columns key (hexadecimal), char (the key itself, checked against key) and
value. The generator checks that every file holds each key of the range once, in ascending
order, and that no value is empty.

Usage: python3 scripts/gen/gen_keymaps.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

FIRST_KEY, LAST_KEY = 0x21, 0x7E
# (data file, array, accessor, whether the values are code points)
MAPS = [('keymap_greek.tsv', 'kGreekKeyMap', 'GreekKeyMap', True),
        ('keymap_symbol.tsv', 'kSymbolKeyMap', 'SymbolKeyMap', True),
        ('keymap_symbol_ex.tsv', 'kSymbolExKeyMap', 'SymbolExKeyMap', True),
        ('keymap_accent.tsv', 'kAccentKeyMap', 'AccentKeyMap', False),
        ('keymap_template.tsv', 'kTemplateKeyMap', 'TemplateKeyMap', False),
        ('keymap_chem.tsv', 'kChemKeyMap', 'ChemKeyMap', False)]


def key_literal(key):
    """The key as a character literal: u'!', u'\\\\', u'\\''."""
    return "u'" + ('\\' + key if key in "\\'" else key) + "'"


def read_map(path, code_points):
    rows = g.read_tsv(path)
    keys = [g.code_point(r['key'], r.where) for r in rows]
    if keys != list(range(FIRST_KEY, LAST_KEY + 1)):
        g.fail(f'{path}: the keys are not 21 to 7E, each once and in ascending order')
    entries = []
    for key, r in zip(keys, rows):
        if r['char'] != chr(key):
            g.fail(f'{r.where}: char {r["char"]!r} is not the key {key:02X}')
        text = r['value']
        if not text:
            g.fail(f'{r.where}: empty value')
        if code_points:
            value = g.hex_cp(g.code_point(text, r.where))
        else:
            if any(ord(ch) < 0x20 for ch in text):
                g.fail(f'{r.where}: a control character in the value')
            value = g.u16_raw(text)
        entries.append((g.record(key_literal(chr(key)), value), ''))
    return entries


def main():
    lines = ['#include "editor/keymaps/keymaps.h"', '', '#include <iterator>', '',
             'namespace formulant {', '', 'namespace {', '']
    inputs = []
    for name, array, _, code_points in MAPS:
        path = g.data_path(name)
        inputs.append(path)
        entry = 'TMathCharKeyMapEntry' if code_points else 'TMathStringKeyMapEntry'
        lines.append(f'constexpr {entry} {array}[] = {{')
        lines += g.rows_block(read_map(path, code_points))
        lines += ['};', f'static_assert(std::size({array}) == kKeyMapSize);', '']
    lines += ['}  // namespace', '']
    for _, array, function, code_points in MAPS:
        entry = 'TMathCharKeyMapEntry' if code_points else 'TMathStringKeyMapEntry'
        lines.append(f'std::span<const {entry}> {function}() {{ return {array}; }}')
    lines += ['', '}  // namespace formulant']
    g.write_generated(os.path.join('editor', 'keymaps', 'keymaps_table.cpp'), 'gen_keymaps.py', inputs, lines)


if __name__ == '__main__':
    main()
