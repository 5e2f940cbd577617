#!/usr/bin/env python3
"""Generates the two tables of spaces between atom classes, in mu, from grids written as in
The TeXbook (chapter 18): a number is a space in every style, a number in parentheses one
that applies only outside the script styles, 0 no space.

  scripts/gen/data/list_spacing.tsv    -> atoms/list/list_spacing_table.cpp
  scripts/gen/data/matrix_spacing.tsv  -> atoms/kinds/matrix/matrix_spacing_table.cpp

Usage: python3 scripts/gen/gen_atom_spacing.py
Each grid has a row per left class and a column per right class, in TMathAtomClass order.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

SCRIPT = 'gen_atom_spacing.py'
CLASSES = ['Ord', 'Op', 'Bin', 'Rel', 'Open', 'Fence', 'Close', 'Punct', 'Inner', 'Space']


def read_grid(path):
    """The grid as rows of (mu, only outside script styles) pairs, and its class names."""
    rows = g.read_tsv(path)
    names = [column for column in rows[0].keys()][1:] if rows else []
    if names != CLASSES[:len(names)] or [r['left'] for r in rows] != names:
        g.fail(f'{path}: rows and columns must be the classes {", ".join(CLASSES)} in order')
    grid = []
    for r in rows:
        cells = []
        for name in names:
            m = re.fullmatch(r'(\d+)|\((\d+)\)', r[name])
            if not m:
                g.fail(f'{r.where}: a space is n or (n), got {r[name]!r}')
            mu = int(m.group(1) or m.group(2))
            outside_scripts = m.group(2) is not None
            if mu == 0 and outside_scripts:
                g.fail(f'{r.where}: (0) is written 0')
            cells.append((mu, outside_scripts))
        grid.append(cells)
    return names, grid


def list_spacing():
    data = g.data_path('list_spacing.tsv')
    names, grid = read_grid(data)
    n = len(names)
    cells = [[f'{{{mu}, {g.boolean_literal(starred)}}}' for mu, starred in row] for row in grid]
    width = max(len(c) for row in cells for c in row) + 2
    lines = g.comment_lines("TeX's table of inter-atom spacing (The TeXbook, chapter 18), in mu, "
                            'with the fence class spaced like an opening one except after an '
                            'inner atom.')
    lines += ['#include "atoms/list/list_layout.h"', '', 'namespace formulant {', '',
              'namespace {', '',
              f'constexpr int kClasses = {n};  // mac{names[0]} .. mac{names[-1]}', '']
    lines += g.comment_lines("Rows: the left atom's class at its right edge; columns: the right "
                             "atom's class at its left edge, both in the order "
                             f'{", ".join(names)}. A starred entry ({{n, true}}) applies only '
                             'outside the script styles.')
    lines.append('constexpr TInterAtomSpace kSpacing[kClasses][kClasses] = {')
    lines.append('    // ' + ''.join(name.ljust(width) for name in names).rstrip())
    for name, row in zip(names, cells):
        lines.append('    {' + ''.join((c + ',').ljust(width) for c in row[:-1]) + row[-1]
                     + f'}},  // {name}')
    lines += ['};', '', '}  // namespace', '',
              'TInterAtomSpace InterAtomSpaceEntry(TMathAtomClass ALeft, TMathAtomClass ARight) {',
              '  const auto l = static_cast<int>(ALeft);',
              '  const auto r = static_cast<int>(ARight);',
              '  if (l < 0 || l >= kClasses || r < 0 || r >= kClasses) return {};',
              '  return kSpacing[l][r];', '}', '', '}  // namespace formulant']
    g.write_generated(os.path.join('atoms', 'list', 'list_spacing_table.cpp'), SCRIPT, [data],
                      lines)


def matrix_spacing():
    data = g.data_path('matrix_spacing.tsv')
    names, grid = read_grid(data)
    n = len(names)
    used = {cell for row in grid for cell in row if cell[0]}
    outside = sorted(mu for mu, starred in used if starred)
    every = sorted(mu for mu, starred in used if not starred)

    def constant(cell):
        mu, starred = cell
        return '_' if mu == 0 else ('T' if starred else 'A') + str(mu)

    lines = g.comment_lines('The inter-atom spaces that a matrix puts across the boundaries of '
                            "cells set without a column gap: TeX's table of spaces between atom "
                            'classes, in mu.')
    lines += ['#include "atoms/kinds/matrix/matrix.h"', '', 'namespace formulant {', '',
              'namespace {', '', 'struct TBoundarySpace {', '  int8_t Mu;',
              '  bool AllStyles;  // also in script and script-script styles', '};', '',
              'constexpr TBoundarySpace _ = {0, false};']
    lines += [f'constexpr TBoundarySpace T{mu} = {{{mu}, false}};' for mu in outside]
    lines += [f'constexpr TBoundarySpace A{mu} = {{{mu}, true}};' for mu in every]
    lines.append('')
    lines += g.comment_lines("Rows: the left atom's class; columns: the right atom's class; both "
                             f'in the order {", ".join(names)}.')
    lines.append(f'constexpr TBoundarySpace kBoundarySpaces[{n}][{n}] = {{')
    label = max(len(name) for name in names)
    for name, row in zip(names, grid):
        lines.append(f'    /* {name.ljust(label)} */ {{' + ', '.join(constant(c) for c in row)
                     + '},')
    lines += ['};', '', '}  // namespace', '',
              'int32_t CellBoundarySpaceMu(TMathAtomClass ALeft, TMathAtomClass ARight, '
              'bool ATextOrDisplay) {',
              '  const auto l = static_cast<size_t>(ALeft);',
              '  const auto r = static_cast<size_t>(ARight);',
              f'  if (l >= {n} || r >= {n}) return 0;',
              '  const TBoundarySpace& space = kBoundarySpaces[l][r];',
              '  return (space.AllStyles || ATextOrDisplay) ? space.Mu : 0;', '}', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('atoms', 'kinds', 'matrix', 'matrix_spacing_table.cpp'),
                      SCRIPT, [data], lines)


def main():
    list_spacing()
    matrix_spacing()


if __name__ == '__main__':
    main()
