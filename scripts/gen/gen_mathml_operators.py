#!/usr/bin/env python3
"""Generates formats/mathml/mathml_operator_table.cpp, the MathML operator dictionary, from
scripts/gen/data/mathml_operators.tsv: one row per code point, ascending, with its form
(prefix, postfix, infix) and properties (fence, stretchy, symmetric, separator, accent,
largeop, movablelimits; space-separated, empty for none).

The C++ table is written compactly, as runs of consecutive code points that share a form and
properties, grouped by form and properties; the compiler expands the runs and sorts the rows
by code point.

Usage: python3 scripts/gen/gen_mathml_operators.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

DATA = g.data_path('mathml_operators.tsv')
HEADER = os.path.join('formats', 'mathml', 'mathml_operators.h')
FORMS = {'prefix': 'otPrefix', 'postfix': 'otPostfix', 'infix': 'otInfix'}
# Property name in the data -> (enumerator, part of the constant's name).
PROPERTIES = {'fence': ('mofFence', 'Fence'), 'stretchy': ('mofStretchy', 'Stretchy'),
              'symmetric': ('mofSymmetric', 'Symmetric'),
              'separator': ('mofSeparator', 'Separator'), 'accent': ('mofAccent', 'Accent'),
              'largeop': ('mofLargeOp', 'LargeOp'),
              'movablelimits': ('mofMovableLimits', 'Movable')}


def read_rows():
    """(code, form, properties in enumeration order) rows, checked ascending and unique, with
    the enumerators of the properties and of the forms."""
    order = g.enumerators(HEADER, 'TMathMLOperatorFlag')
    forms = g.enumerators(HEADER, 'TMathMLOperatorType')
    if sorted(e for e, _ in PROPERTIES.values()) != sorted(order) or any(
            f not in forms for f in FORMS.values()):
        g.fail(f'{HEADER}: the forms or properties no longer match this generator')
    rows, last = [], -1
    for r in g.read_tsv(DATA):
        code = g.code_point(r['char'], r.where)
        if code <= last:
            g.fail(f'{r.where}: code points must ascend, each once')
        last = code
        if r['form'] not in FORMS:
            g.fail(f'{r.where}: form is one of {", ".join(FORMS)}')
        words = r['properties'].split()
        unknown = [w for w in words if w not in PROPERTIES]
        if unknown or len(set(words)) != len(words):
            g.fail(f'{r.where}: properties are distinct words of {", ".join(PROPERTIES)}')
        props = tuple(sorted(words, key=lambda w: order.index(PROPERTIES[w][0])))
        rows.append((code, r['form'], props))
    return rows, order, forms


def main():
    rows, order, forms = read_rows()

    def mask(props):
        return sum(1 << order.index(PROPERTIES[p][0]) for p in props)

    def constant(props):
        return 'k' + ''.join(PROPERTIES[p][1] for p in props)

    # Runs of consecutive code points with the same form and properties.
    runs = []
    for code, form, props in rows:
        if runs and runs[-1][1] == code - 1 and runs[-1][2:] == [form, props]:
            runs[-1][1] = code
        else:
            runs.append([code, code, form, props])
    if any(not props for _, _, _, props in runs):
        g.fail(f'{DATA}: every operator has at least one property')
    flag_sets = sorted({props for _, _, _, props in runs}, key=mask)

    def group_key(run):
        return (forms.index(FORMS[run[2]]), mask(run[3]))

    lines = g.comment_lines('The operator dictionary, written as runs of consecutive code points '
                            'that share a form and properties, grouped by form and properties; '
                            'expanded and sorted by code point when compiled.')
    lines += ['#include <algorithm>', '#include <array>', '#include <iterator>', '',
              '#include "formats/mathml/mathml_operators.h"', '', 'namespace formulant {', '',
              'namespace {', '', 'using enum TMathMLOperatorType;',
              'using enum TMathMLOperatorFlag;', '', '// First and last code point of a run.',
              'struct TOperatorRun {', '  uint32_t First;', '  uint32_t Last;',
              '  TMathMLOperatorType Form;', '  TMathMLOperatorFlags Flags;', '};', '']
    lines += [f'constexpr TMathMLOperatorFlags {constant(props)}'
              f'{{{", ".join(PROPERTIES[p][0] for p in props)}}};' for props in flag_sets]
    lines += ['', 'constexpr TOperatorRun kRuns[] = {']
    group = None
    for run in sorted(runs, key=lambda r: (group_key(r), r[0])):
        if group_key(run) != group:
            group = group_key(run)
            lines.append(f'    // {", ".join((run[2],) + run[3])}')
        lines.append('    ' + g.record(g.hex_cp(run[0]), g.hex_cp(run[1]), FORMS[run[2]],
                                       constant(run[3])) + ',')
    lines += ['};', '', f'constexpr size_t kRowCount = {len(rows)};', '',
              'constexpr size_t CountRows() {', '  size_t n = 0;',
              '  for (const auto& run : kRuns) n += run.Last - run.First + 1;', '  return n;', '}',
              'static_assert(CountRows() == kRowCount);', '',
              'constexpr std::array<TMathMLOperatorRecord, kRowCount> ExpandRuns() {',
              '  std::array<TMathMLOperatorRecord, kRowCount> rows{};', '  size_t i = 0;',
              '  for (const auto& run : kRuns)',
              '    for (uint32_t code = run.First; code <= run.Last; ++code) '
              'rows[i++] = {code, run.Form, run.Flags};',
              '  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) '
              '{ return a.Code < b.Code; });',
              '  return rows;', '}', '',
              'constexpr std::array<TMathMLOperatorRecord, kRowCount> kRows = ExpandRuns();', '',
              'constexpr bool EachCodeOnce() {',
              '  for (size_t i = 1; i < kRows.size(); ++i)',
              '    if (kRows[i - 1].Code >= kRows[i].Code) return false;', '  return true;', '}',
              'static_assert(EachCodeOnce());', '', '}  // namespace', '',
              'std::span<const TMathMLOperatorRecord> MathMLOperatorTable() { return kRows; }', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('formats', 'mathml', 'mathml_operator_table.cpp'),
                      'gen_mathml_operators.py', [DATA], lines)


if __name__ == '__main__':
    main()
