#!/usr/bin/env python3
"""Generates catalogue/math_symbols_table.cpp (Quillet's form of the symbol and expression
catalogue) and catalogue/math_images_table.cpp (Glimmet's form).

  scripts/gen/data/catalogue_symbols.tsv             the 528 symbol records
  scripts/gen/data/catalogue_symbol_groups.tsv       the members of the 15 symbol categories
  scripts/gen/data/catalogue_symbol_types.tsv        the categories' names (string numbers)
  scripts/gen/data/catalogue_symbol_filters.tsv      Quillet's 8 symbol filters
  scripts/gen/data/catalogue_expressions.tsv         the 223 templates in both spellings
  scripts/gen/data/catalogue_expression_types.tsv    the 38 expression categories
  scripts/gen/data/catalogue_expression_filters.tsv  Quillet's 11 expression filters
  scripts/gen/data/strings_en.tsv                    the English texts of the string numbers

Glimmet holds plain English texts where Quillet holds string numbers: the generator puts in
the English text of each number (with the record's param in place of "%s"), unless the data
file gives Glimmet's own text. The enumerators are checked against catalogue/catalogue_types.h.

Usage: python3 scripts/gen/gen_catalogue.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402
import gen_strings  # noqa: E402

SYMBOLS = g.data_path('catalogue_symbols.tsv')
GROUPS = g.data_path('catalogue_symbol_groups.tsv')
SYMBOL_TYPES = g.data_path('catalogue_symbol_types.tsv')
SYMBOL_FILTERS = g.data_path('catalogue_symbol_filters.tsv')
EXPRESSIONS = g.data_path('catalogue_expressions.tsv')
EXPRESSION_TYPES = g.data_path('catalogue_expression_types.tsv')
EXPRESSION_FILTERS = g.data_path('catalogue_expression_filters.tsv')
STRINGS = g.data_path('strings_en.tsv')
HEADER = os.path.join('catalogue', 'catalogue_types.h')
GROUP_SIZE = 74
SIZES = ['meizNormal', 'meizNormalMedium', 'meizNormalWide', 'meizNormalSuperWide', 'meizSmall',
         'meizSmallWide']


def english_strings():
    return {g.integer(r['id'], r.where): r['text'] for r in g.read_tsv(STRINGS)}


def string_id(row, column, english):
    number = g.integer(row[column], row.where)
    if number not in english:
        g.fail(f'{row.where}: string {number} is not in {STRINGS}')
    return number


def english_hint(row, english, own_column):
    """Glimmet's hint: its own text when given, else the English text with the param put in."""
    if row[own_column]:
        return row[own_column]
    text = english[int(row['hint'])]
    if row['param']:
        if text.count('%s') != 1:
            g.fail(f'{row.where}: the hint of a param needs one "%s": {text!r}')
        text = text.replace('%s', row['param'])
    if not text:
        g.fail(f'{row.where}: empty hint')
    return text


def members(row, symbol_count):
    """The record numbers of a group row: "1-3,7" gives 1, 2, 3, 7."""
    out = []
    for part in row['members'].split(','):
        first, _, last = part.partition('-')
        a = g.integer(first, row.where)
        b = g.integer(last, row.where) if last else a
        if not 1 <= a <= b <= symbol_count:
            g.fail(f'{row.where}: bad member run {part!r}')
        out += range(a, b + 1)
    if len(out) > GROUP_SIZE:
        g.fail(f'{row.where}: {len(out)} members, a group holds {GROUP_SIZE}')
    return out


def group_lines(rows, filters, symbol_count):
    entries = []
    for row, flt in zip(rows, filters):
        numbers = members(row, symbol_count)
        cells = [str(n) for n in numbers] + ['-1'] * (GROUP_SIZE - len(numbers))
        entries.append(f'    {{{flt}, {{{{')
        entries += g.wrapped(cells, 16, 8)
        entries.append(f'    }}}}}},  // {row["type"]}')
    return entries


def accessors(tables):
    """The end of the anonymous namespace and a span function per (type, function, array)."""
    return (['}  // namespace', ''] +
            [f'std::span<const {kind}> {function}() {{ return {array}; }}'
             for kind, function, array in tables] + ['', '}  // namespace formulant'])


def main():
    english = english_strings()
    names = gen_strings.string_names()
    symbols = g.read_tsv(SYMBOLS)
    for n, r in enumerate(symbols, 1):
        if g.integer(r['number'], r.where) != n:
            g.fail(f'{r.where}: records are numbered from 1 in order')
    groups = g.read_tsv(GROUPS)
    types = g.read_tsv(SYMBOL_TYPES)
    filters = g.read_tsv(SYMBOL_FILTERS)
    expressions = g.read_tsv(EXPRESSIONS)
    expr_types = g.read_tsv(EXPRESSION_TYPES)
    expr_filters = g.read_tsv(EXPRESSION_FILTERS)
    g.check_enum_rows(types, 'value', HEADER, 'TMathSymbolType', SYMBOL_TYPES)
    g.check_enum_rows(groups, 'type', HEADER, 'TMathSymbolType', GROUPS)
    g.check_enum_rows(filters, 'value', HEADER, 'TMathSymbolFilter', SYMBOL_FILTERS)
    g.check_enum_rows(expr_types, 'value', HEADER, 'TMathExpressionType', EXPRESSION_TYPES)
    g.check_enum_rows(expr_filters, 'value', HEADER, 'TMathExpressionFilterType',
                      EXPRESSION_FILTERS)
    g.check_column_values(expressions, 'size', SIZES, EXPRESSIONS)
    g.check_column_values([r for r in expressions if r['glimmet_size']], 'glimmet_size', SIZES,
                          EXPRESSIONS)
    g.check_column_values(expressions, 'type', [r['value'] for r in expr_types], EXPRESSIONS)
    g.check_column_values(expressions, 'filter', [r['value'] for r in expr_filters], EXPRESSIONS)
    for n, r in enumerate(expressions):
        if g.integer(r['number'], r.where) != n:
            g.fail(f'{r.where}: templates are numbered from 0 in order')
    for r in groups:
        if not 0 <= g.integer(r['filter'], r.where) < len(filters):
            g.fail(f'{r.where}: no symbol filter {r["filter"]}')

    def id_array(name, rows):
        return ([f'constexpr TMathStringId {name}[] = {{'] +
                g.wrapped([names[string_id(r, 'id', english)] for r in rows], 4) + ['};', ''])

    inputs = [SYMBOLS, GROUPS, SYMBOL_TYPES, SYMBOL_FILTERS, EXPRESSIONS, EXPRESSION_TYPES,
              EXPRESSION_FILTERS]
    lines = ['#include "catalogue/catalogue_tables.h"', '#include "catalogue/math_symbols.h"',
             '#include "localization/math_string_names.h"', '',
             'namespace formulant {', '', 'namespace {', '', 'using enum TMathExpressionImageSize;',
             'using enum TMathExpressionType;', 'using enum TMathExpressionFilterType;', '',
             'constexpr TMathSymbolRecord kSymbols[] = {']
    lines += g.rows_block(
        (g.record(g.u16_raw(r['command']), names[string_id(r, 'hint', english)],
                  g.u16_or_empty(r['param'])), r['number']) for r in symbols)
    lines += ['};', f'static_assert(std::size(kSymbols) == kMathSymbolCount);', '',
              'constexpr TMathSymbolGroupRecord kGroups[] = {']
    lines += group_lines(groups, [r['filter'] for r in groups], len(symbols))
    lines += ['};', 'static_assert(std::size(kGroups) == kMathSymbolTypeCount);', '',
              'constexpr TMathExpressionRecord kExpressions[] = {']
    lines += g.rows_block(
        (g.record(r['size'], r['type'], r['filter'], g.u16_raw(r['command']),
                  names[string_id(r, 'hint', english)], g.u16_or_empty(r['param'])), r['number'])
        for r in expressions)
    lines += ['};', 'static_assert(std::size(kExpressions) == kMathExpressionCount);', '']
    lines += id_array('kSymbolTypeIds', types)
    lines += id_array('kSymbolFilterIds', filters)
    lines += id_array('kExpressionTypeIds', expr_types)
    lines += id_array('kExpressionFilterIds', expr_filters)
    lines += accessors([('TMathSymbolRecord', 'MathSymbolTable', 'kSymbols'),
                        ('TMathSymbolGroupRecord', 'MathSymbolGroupTable', 'kGroups'),
                        ('TMathExpressionRecord', 'MathExpressionTable', 'kExpressions'),
                        ('TMathStringId', 'SymbolTypeStringIds', 'kSymbolTypeIds'),
                        ('TMathStringId', 'SymbolFilterStringIds', 'kSymbolFilterIds'),
                        ('TMathStringId', 'ExpressionTypeStringIds', 'kExpressionTypeIds'),
                        ('TMathStringId', 'ExpressionFilterStringIds', 'kExpressionFilterIds')])
    g.write_generated(os.path.join('catalogue', 'math_symbols_table.cpp'), 'gen_catalogue.py',
                      inputs + [STRINGS], lines)

    lines = ['#include "catalogue/catalogue_tables.h"', '#include "catalogue/math_images.h"', '',
             'namespace formulant {', '', 'namespace {', '', 'using enum TMathExpressionImageSize;',
             'using enum TMathExpressionType;', '',
             'constexpr TImageSymbolRecord kSymbols[] = {']
    lines += g.rows_block(
        (g.record(g.u16_raw(r['command']), g.u16(english_hint(r, english, 'glimmet_hint'))),
         r['number']) for r in symbols)
    lines += ['};', f'static_assert(std::size(kSymbols) == kMathSymbolCount);', '',
              'constexpr TMathSymbolGroupRecord kGroups[] = {']
    lines += group_lines(groups, [str(n) for n in range(len(groups))], len(symbols))
    lines += ['};', 'static_assert(std::size(kGroups) == kMathSymbolTypeCount);', '',
              'constexpr TImageExpressionRecord kExpressions[] = {']
    lines += g.rows_block(
        (g.record(r['glimmet_size'] or r['size'], r['type'], '0',
                  g.u16_raw(r['glimmet_command']),
                  g.u16(english_hint(r, english, 'glimmet_hint'))), r['number'])
        for r in expressions)
    lines += ['};', 'static_assert(std::size(kExpressions) == kMathExpressionCount);', '',
              'constexpr std::u16string_view kSymbolTypeNames[] = {']
    lines += g.rows_block((g.u16(r['glimmet_name'] or english[string_id(r, 'id', english)]), '')
                          for r in types)
    lines += ['};', '', 'constexpr std::u16string_view kExpressionTypeNames[] = {']
    lines += g.rows_block((g.u16(english[string_id(r, 'id', english)]), '') for r in expr_types)
    lines += ['};', '']
    lines += accessors([('TImageSymbolRecord', 'ImageSymbolTable', 'kSymbols'),
                        ('TMathSymbolGroupRecord', 'ImageSymbolGroupTable', 'kGroups'),
                        ('TImageExpressionRecord', 'ImageExpressionTable', 'kExpressions'),
                        ('std::u16string_view', 'ImageSymbolTypeNames', 'kSymbolTypeNames'),
                        ('std::u16string_view', 'ImageExpressionTypeNames', 'kExpressionTypeNames')])
    g.write_generated(os.path.join('catalogue', 'math_images_table.cpp'), 'gen_catalogue.py',
                      inputs + [STRINGS], lines)


if __name__ == '__main__':
    main()
