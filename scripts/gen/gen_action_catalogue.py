#!/usr/bin/env python3
"""Generates ui/actions/module/action_catalogue_table.cpp, the catalogue of Quillet's action
module: every action class with its caption's string number and its category.

  scripts/gen/data/action_catalogue.tsv   class, id (even; the hint is id + 1), category; in
                                          the order the module creates the actions

Checks that the ids are even and unique, the class names unique, and that each category's rows
stand together. The table names each caption by its constant of localization/math_string_names.h
(gen_strings.py names them).

Usage: python3 scripts/gen/gen_action_catalogue.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402
import gen_strings  # noqa: E402

CATALOGUE = g.data_path('action_catalogue.tsv')


def check(rows):
    ids, names, closed, current = set(), set(), set(), None
    for r in rows:
        ident = g.integer(r['id'], r.where)
        if ident % 2:
            g.fail(f'{r.where}: an action id is even (the odd one above it is the hint), got {ident}')
        if ident in ids:
            g.fail(f'{r.where}: id {ident} is given twice')
        ids.add(ident)
        name = g.identifier(r['class'], r.where)
        if not name.startswith('T'):
            g.fail(f'{r.where}: a class name starts with T, got {name!r}')
        if name in names:
            g.fail(f'{r.where}: class {name} is listed twice')
        names.add(name)
        if not r['category']:
            g.fail(f'{r.where}: the category is empty')
        if r['category'] != current:
            if r['category'] in closed:
                g.fail(f'{r.where}: the rows of category {r["category"]!r} do not stand together')
            if current is not None:
                closed.add(current)
            current = r['category']


def main():
    rows = g.read_tsv(CATALOGUE)
    check(rows)
    names = gen_strings.string_names()
    for r in rows:
        if int(r['id']) not in names or int(r['id']) + 1 not in names:
            g.fail(f'{r.where}: no caption or hint string for id {r["id"]}')
    categories = []
    for r in rows:
        if r['category'] not in categories:
            categories.append(r['category'])
    lines = ['#include "ui/actions/module/action_catalogue.h"', '', '#include <iterator>', '',
             '#include "localization/math_string_names.h"', '',
             'namespace formulant {', '',
             'namespace {', '']
    lines += g.comment_lines('The actions in the order the module creates them: class, caption '
                             'id, category.')
    lines.append('constexpr TMathActionCatalogueEntry kCatalogue[] = {')
    lines += g.rows_block((g.record(g.u16(r['class']), names[int(r['id'])], g.u16(r['category'])), '')
                          for r in rows)
    lines += ['};', '',
              'static_assert(std::size(kCatalogue) == kMathActionCount);', '']
    lines.append('constexpr std::u16string_view kCategories[] = {')
    lines += g.rows_block((g.u16(c), '') for c in categories)
    lines += ['};', '',
              'static_assert(std::size(kCategories) == kMathActionCategoryCount);', '',
              '}  // namespace', '',
              'std::span<const TMathActionCatalogueEntry> MathActionCatalogue() { return kCatalogue; }',
              'std::span<const std::u16string_view> MathActionCategories() { return kCategories; }',
              '', '}  // namespace formulant']
    g.write_generated(os.path.join('ui', 'actions', 'module', 'action_catalogue_table.cpp'),
                      'gen_action_catalogue.py', [CATALOGUE, gen_strings.STRINGS], lines)


if __name__ == '__main__':
    main()
