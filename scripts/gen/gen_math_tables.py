#!/usr/bin/env python3
"""Generates the symbol and character tables of foundations/tables: each one an array of
records (or of code points) with its size checked against the count that math_tables.h or
math_functions.h declares.

Usage: python3 scripts/gen/gen_math_tables.py [table ...]   (default: every table)
Each table reads scripts/gen/data/<table>.tsv and writes foundations/tables/<table>_table.cpp.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

SCRIPT = 'gen_math_tables.py'

# Kinds of column: how a cell of the data file is written in C++.
CP = 'cp'            # code point, hexadecimal in the data file
STR = 'str'          # u"..." literal
RAW = 'raw'          # uR"~(...)~" literal
OPT = 'opt'          # u"..." literal, or {} when the cell is empty
ID = 'id'            # identifier, written as it stands
BOOL = 'bool'        # true / false
INT = 'int'          # decimal integer


def qualified(enum):
    """An enumerator written with its enumeration's name (TMathAtomClass::macRel)."""
    return ('qualified', enum)


def cell(kind, text, where):
    if kind == CP:
        return g.hex_cp(g.code_point(text, where))
    if kind == STR:
        return g.u16(text)
    if kind == RAW:
        return g.u16_raw(text)
    if kind == OPT:
        return g.u16_or_empty(text)
    if kind == ID:
        return g.identifier(text, where)
    if kind == BOOL:
        return g.boolean_literal(g.boolean(text, where))
    if kind == INT:
        return str(g.integer(text, where))
    if isinstance(kind, tuple) and kind[0] == 'qualified':
        return f'{kind[1]}::{g.identifier(text, where)}'
    raise ValueError(kind)


class Table:
    """One generated table. fields: (data column, kind) in the order of the C++ record;
    a table of one code-point field is written as a flat uint32_t array."""

    def __init__(self, name, comment, element, array, count, fields, header='math_tables.h',
                 using=None, note=None, groups=False, per_line=12):
        self.name, self.comment, self.element, self.array = name, comment, element, array
        self.count, self.fields, self.header, self.using = count, fields, header, using
        self.note, self.groups, self.per_line = note, groups, per_line

    @property
    def data(self):
        return g.data_path(self.name + '.tsv')

    @property
    def out(self):
        return os.path.join('foundations', 'tables', self.name + '_table.cpp')

    def generate(self):
        rows = g.read_tsv(self.data, groups=self.groups)
        comment = self.comment(rows) if callable(self.comment) else self.comment
        lines = g.comment_lines(comment)
        lines += ['#include <iterator>', '', f'#include "foundations/tables/{self.header}"', '',
                  'namespace formulant {', '']
        if self.using:
            lines += [self.using, '']
        if self.note:
            lines += g.comment_lines(self.note)
        lines.append(f'constinit const {self.element} {self.array}[] = {{')
        if self.element == 'uint32_t':
            (column, kind), = self.fields
            lines += g.wrapped([cell(kind, r[column], r.where) for r in rows], self.per_line)
        else:
            lines += g.rows_block(
                None if r is None else
                (g.record(*(cell(kind, r[column], r.where) for column, kind in self.fields)), '')
                for r in rows)
        lines += ['};', f'static_assert(std::size({self.array}) == {self.count});', '',
                  '}  // namespace formulant']
        g.write_generated(self.out, SCRIPT, [self.data], lines)


def ranges(name, what, array, count):
    return Table(name, f'{what}, as ascending inclusive ranges.', 'TCodePointRange', array,
                 count, [('first', CP), ('last', CP)])


def char_class_comment(rows):
    total = sum(int(r['last'], 16) - int(r['first'], 16) + 1 for r in rows)
    return ('Characters that are not ordinary, with their TeX atom class, as ascending inclusive '
            f'ranges ({total} code points in all); every other character is ordinary.')


ENTITY_FIELDS = [('name', STR), ('char', CP), ('package', OPT), ('dialects', ID)]

TABLES = [
    ranges('math_above_marks', 'Combining marks drawn above their base', 'MathAboveMarkRanges',
           'kMathAboveMarkRangeCount'),
    ranges('math_below_marks', 'Combining marks drawn below their base', 'MathBelowMarkRanges',
           'kMathBelowMarkRangeCount'),
    Table('math_accents', 'Accent commands: name, combining mark, stretch kind, package (none), '
          'dialects.', 'TAccentRecord', 'MathAccents', 'kMathAccentCount',
          [('name', STR), ('char', CP), ('stretch', qualified('TMathStretchType')),
           ('package', OPT), ('dialects', ID)],
          using='using namespace latex_support;'),
    Table('math_big_operator_chars', 'Characters drawn as big operators (sums, products, '
          'integrals of sets...).', 'uint32_t', 'MathBigOperatorChars',
          'kMathBigOperatorCharCount', [('char', CP)]),
    Table('math_char_classes', char_class_comment, 'TCharClassRange', 'MathCharClassRanges',
          'kMathCharClassRangeCount', [('first', CP), ('last', CP), ('class', ID)],
          using='using enum TMathAtomClass;'),
    Table('math_class_entities', 'Names that stand for a character with a fixed atom class.',
          'TClassEntityRecord', 'MathClassEntities', 'kMathClassEntityCount',
          [('name', STR), ('char', CP), ('class', qualified('TMathAtomClass')),
           ('dialects', ID)],
          using='using namespace latex_support;'),
    Table('math_combining_to_spacing', 'Combining accent marks and the spacing characters that '
          'show them on their own.', 'TCombiningToSpacing', 'MathCombiningToSpacing',
          'kMathCombiningToSpacingCount', [('combining', CP), ('spacing', CP)]),
    Table('math_delimiter_chars', 'Characters that may follow \\left, \\middle, \\right and the '
          '\\big family.', 'uint32_t', 'MathDelimiterChars', 'kMathDelimiterCharCount',
          [('char', CP)]),
    Table('math_entities', 'Named symbols: command name, code point, classic-LaTeX package, '
          'dialects. Ascending code points, except that "tcohm" stands between U+212A and '
          'U+2127; within one code point the first row that fits a dialect is the name written '
          'for it.', 'TEntityRecord', 'MathEntities', 'kMathEntityCount', ENTITY_FIELDS,
          using='using namespace latex_support;'),
    Table('math_ignored_functions', 'Commands the LaTeX reader skips together with their '
          'arguments.', 'TIgnoredFunction', 'MathIgnoredFunctions', 'kMathIgnoredFunctionCount',
          [('name', STR), ('options', BOOL), ('parameters', INT)]),
    Table('math_macros', 'Built-in macros, expanded by the LaTeX reader in place of the '
          'command; #1 to #9 stand for the arguments.', 'TMacroRecord', 'MathMacros',
          'kMathMacroCount', [('name', STR), ('parameters', INT), ('definition', RAW)]),
    Table('math_named_functions', 'The commands of the LaTeX vocabulary that are not rows of a '
          'symbol table: name without the backslash, kind and ordinal.', 'TNamedMathFunction',
          'MathNamedFunctions', 'kMathNamedFunctionCount',
          [('name', STR), ('kind', ID), ('ordinal', INT)], header='math_functions.h',
          using='using enum TMathFunctionType;', groups=True,
          note='In the order they are registered; the table rows join them as the registration '
               'says.'),
    Table('math_spacing_to_combining', 'Spacing accents and arrows with the combining marks '
          'that put them above and below a base (0 where there is none).',
          'TSpacingToCombining', 'MathSpacingToCombining', 'kMathSpacingToCombiningCount',
          [('spacing', CP), ('above', CP), ('below', CP)]),
    Table('math_stretch_arrows', 'Extensible arrows, written with an argument above and an '
          'optional one below.', 'TEntityRecord', 'MathStretchArrows', 'kMathStretchArrowCount',
          ENTITY_FIELDS, using='using namespace latex_support;'),
    Table('math_symbol_chars', 'The symbols offered in the symbol grids, in grid order (U+007E '
          'appears twice).', 'uint32_t', 'MathSymbolChars', 'kMathSymbolCharCount',
          [('char', CP)]),
]


def main(argv):
    wanted = set(argv)
    unknown = wanted - {t.name for t in TABLES}
    if unknown:
        g.fail('unknown table: ' + ', '.join(sorted(unknown)))
    for table in TABLES:
        if not wanted or table.name in wanted:
            table.generate()


if __name__ == '__main__':
    main(sys.argv[1:])
