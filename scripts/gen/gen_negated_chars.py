#!/usr/bin/env python3
"""Generates foundations/tables/math_negated_chars_table.cpp: every character that Unicode
composes with U+0338 COMBINING LONG SOLIDUS OVERLAY into one character (canonical
composition, NFC), with that character: "=" and U+0338 are U+2260, U+2208 and U+0338 are
U+2209. The pairs come from the Unicode data of Python's unicodedata module; canonical
compositions are stable across Unicode versions, so the table does not depend on which one.

Usage: python3 scripts/gen/gen_negated_chars.py
"""
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

OUT = os.path.join('foundations', 'tables', 'math_negated_chars_table.cpp')
SOLIDUS_OVERLAY = '\u0338'


def negations():
    """(base, composed) pairs in ascending order of the base."""
    pairs = []
    for code in range(0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        composed = unicodedata.normalize('NFC', chr(code) + SOLIDUS_OVERLAY)
        if len(composed) == 1:
            pairs.append((code, ord(composed)))
    return pairs


def main():
    pairs = negations()
    lines = ['// The characters that compose with U+0338 COMBINING LONG SOLIDUS OVERLAY into one',
             '// character, with that character, in ascending order of the first.',
             '#include <iterator>', '', '#include "foundations/tables/math_tables.h"', '',
             'namespace formulant {', '',
             'constinit const TNegatedChar MathNegatedChars[] = {']
    lines += g.rows_block((g.record(g.hex_cp(base), g.hex_cp(composed)),
                           f'{unicodedata.name(chr(base))} -> {unicodedata.name(chr(composed))}')
                          for base, composed in pairs)
    lines += ['};', 'static_assert(std::size(MathNegatedChars) == kMathNegatedCharCount);', '',
              '}  // namespace formulant']
    g.write_generated(OUT, 'gen_negated_chars.py', ['the Unicode data of Python\'s unicodedata'], lines)


if __name__ == '__main__':
    main()
