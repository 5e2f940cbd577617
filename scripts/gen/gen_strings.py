#!/usr/bin/env python3
"""Generates localization/tables/strings_<language>_table.cpp, the string tables of the user
interface, one per language.

  scripts/gen/data/strings_en.tsv   English (US): id and text, in the language's fill order
  scripts/gen/data/strings_ru.tsv   Russian: the same ids in the same order

In a text the four characters \\r\\n stand for a line break (CR LF); every other character
stands for itself. The generator checks that the ids are unique, that the first row is id 1
with the empty text, and that every language holds the ids of the first in the same order.

Usage: python3 scripts/gen/gen_strings.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

# (data file suffix, function that returns the table); the first is the reference order.
LANGUAGES = [('en', 'EnglishMathStrings'), ('ru', 'RussianMathStrings')]
LINE_BREAK = '\\r\\n'


def text_of(row):
    text = row['text']
    if '\r' in text or '\n' in text:
        g.fail(f'{row.where}: a line break is written \\r\\n')
    return text.replace(LINE_BREAK, '\r\n')


def literal(text):
    """A u"..." literal with CR and LF written as \\r and \\n."""
    parts = []
    for ch in text:
        parts.append({'\r': '\\r', '\n': '\\n'}.get(ch) or g.u16(ch)[2:-1])
    return 'u"' + ''.join(parts) + '"'


def read_table(path):
    rows, seen = [], set()
    for r in g.read_tsv(path):
        number = g.integer(r['id'], r.where)
        if not 0 < number <= 0xFFFFFFFF:
            g.fail(f'{r.where}: id out of range: {number}')
        if number in seen:
            g.fail(f'{r.where}: id {number} twice')
        seen.add(number)
        rows.append((number, text_of(r), r.where))
    if not rows or rows[0][:2] != (1, ''):
        g.fail(f'{path}: the first row is id 1 with the empty text')
    return rows


def main():
    reference = None
    for suffix, function in LANGUAGES:
        path = g.data_path(f'strings_{suffix}.tsv')
        rows = read_table(path)
        ids = [number for number, _, _ in rows]
        if reference is None:
            reference = (path, ids)
        elif ids != reference[1]:
            at = next((k for k, (a, b) in enumerate(zip(ids, reference[1])) if a != b),
                      min(len(ids), len(reference[1])))
            where = rows[at][2] if at < len(rows) else path
            g.fail(f'{where}: the ids differ from those of {reference[0]} '
                   f'(row {at + 1} of {len(reference[1])})')
        lines = ['#include "localization/tables/math_string_tables.h"', '', '#include <iterator>', '',
                 'namespace formulant {', '', 'namespace {', '',
                 'constexpr TMathStringEntry kStrings[] = {']
        lines += g.rows_block((g.record(str(number), literal(text)), '') for number, text, _ in rows)
        lines += ['};', '', 'static_assert(std::size(kStrings) == kMathStringCount);', '',
                  '}  // namespace', '',
                  f'std::span<const TMathStringEntry> {function}() {{ return kStrings; }}', '',
                  '}  // namespace formulant']
        g.write_generated(os.path.join('localization', 'tables', f'strings_{suffix}_table.cpp'),
                          'gen_strings.py', [path], lines)


if __name__ == '__main__':
    main()
