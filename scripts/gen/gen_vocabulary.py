#!/usr/bin/env python3
"""Generates the word lists indexed by the ordinal of an enumeration of math_base.h:

  scripts/gen/data/math_operators.tsv  (TMathOperator)  -> display names of the named
      functions (atoms/kinds/function/function_names_table.cpp) and their LaTeX commands
  scripts/gen/data/math_sizes.tsv      (TMathSize)      -> LaTeX size commands per dialect and
      MathML mathsize values
  scripts/gen/data/math_variants.tsv   (TMathVariant)   -> LaTeX alphabet commands and MathML
      mathvariant names
  scripts/gen/data/fraction_types.tsv  (TFractionType)  -> LaTeX fraction commands per dialect

into atoms/kinds/function/function_names_table.cpp,
foundations/writers/latex_vocabulary_table.cpp and
foundations/writers/mathml_vocabulary_table.cpp.

Usage: python3 scripts/gen/gen_vocabulary.py
Each data file lists every enumerator in order (msCustom, written from its size, excepted);
the generator checks that against foundations/core/math_base.h.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxgen as g  # noqa: E402

SCRIPT = 'gen_vocabulary.py'
BASE = os.path.join('foundations', 'core', 'math_base.h')
OPERATORS = g.data_path('math_operators.tsv')
SIZES = g.data_path('math_sizes.tsv')
VARIANTS = g.data_path('math_variants.tsv')
FRACTIONS = g.data_path('fraction_types.tsv')


def load(path, enum, leave_out=()):
    rows = g.read_tsv(path)
    g.check_enum_rows(rows, 'enum', BASE, enum, path, leave_out)
    return rows


def function_names(operators):
    # A space in a display name is a no-break space: the words of a name stay on one line.
    names = [(g.u16(r['name'].replace(' ', '\u00A0')), r['enum']) for r in operators]
    lines = ['// The display names of the named functions, by TMathOperator ordinal.',
             '#include <array>', '', '#include "atoms/kinds/function/function.h"', '',
             'namespace formulant {', '', 'namespace {', '',
             f'constexpr std::array<std::u16string_view, {len(names)}> kOperatorNames = {{']
    lines += g.rows_block(names)
    lines += ['};',
              'static_assert(kOperatorNames.size() == static_cast<size_t>(EnumCount('
              f'TMathOperator::{operators[-1]["enum"]})));', '', '}  // namespace', '',
              'std::u16string_view MathOperatorName(TMathOperator AOperator) {',
              '  const auto index = static_cast<size_t>(AOperator);',
              '  return index < kOperatorNames.size() ? kOperatorNames[index] : '
              'std::u16string_view{};', '}', '', '}  // namespace formulant']
    g.write_generated(os.path.join('atoms', 'kinds', 'function', 'function_names_table.cpp'),
                      SCRIPT, [OPERATORS], lines)


def dialect_words(row, prefix):
    words = (g.u16(row[prefix + c]) for c in ('native', 'classic', 'mathjax'))
    return '{{' + ', '.join(words) + '}}'


def latex_vocabulary(operators, sizes, variants, fractions):
    lines = ['// Word lists of the LaTeX writers, in the order of their enumerations.',
             '#include "foundations/writers/latex_vocabulary_table.h"', '', '#include <iterator>',
             '', 'namespace formulant {', '', '// Columns: native, classic, MathJax.',
             'constinit const TLatexDialectWords LatexMathSizes[] = {']
    lines += g.rows_block((dialect_words(r, 'latex_'), r['enum']) for r in sizes)
    lines += ['};', 'static_assert(std::size(LatexMathSizes) == kLatexMathSizeCount);', '',
              'constinit const TLatexVariantCommand LatexMathVariants[] = {']
    lines += g.rows_block(
        (g.record(g.u16(r['latex']), g.u16(r['latex_mathjax']),
                  g.boolean_literal(g.boolean(r['mathjax_nested'], r.where)),
                  g.u16(r['mathjax_token'])), r['enum'])
        for r in variants)
    lines += ['};', 'static_assert(std::size(LatexMathVariants) == kLatexMathVariantCount);', '',
              'constinit const TLatexOperatorCommand LatexMathOperators[] = {']
    lines += g.rows_block((g.record(g.u16(r['latex_native']), g.u16(r['latex_standard'])),
                           r['enum']) for r in operators)
    lines += ['};', 'static_assert(std::size(LatexMathOperators) == kLatexMathOperatorCount);',
              '', '// Columns: native, classic, MathJax.',
              'constinit const TLatexDialectWords LatexFractionTypes[] = {']
    lines += g.rows_block((dialect_words(r, 'latex_'), r['enum']) for r in fractions)
    lines += ['};', 'static_assert(std::size(LatexFractionTypes) == kLatexFractionTypeCount);', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('foundations', 'writers', 'latex_vocabulary_table.cpp'),
                      SCRIPT, [SIZES, VARIANTS, OPERATORS, FRACTIONS], lines)


def mathml_vocabulary(sizes, variants):
    lines = ['// Word lists of the MathML writers, in the order of their enumerations.',
             '#include "foundations/writers/mathml_vocabulary_table.h"', '', '#include <iterator>',
             '', 'namespace formulant {', '',
             'constinit const std::u16string_view MathMLVariantNames[] = {']
    lines += g.rows_block((g.u16(r['mathml']), r['enum']) for r in variants)
    lines += ['};', 'static_assert(std::size(MathMLVariantNames) == kMathMLVariantCount);', '',
              'constinit const std::u16string_view MathMLSizes[] = {']
    lines += g.rows_block((g.u16(r['mathml']), r['enum']) for r in sizes)
    lines += ['};', 'static_assert(std::size(MathMLSizes) == kMathMLSizeCount);', '',
              '}  // namespace formulant']
    g.write_generated(os.path.join('foundations', 'writers', 'mathml_vocabulary_table.cpp'),
                      SCRIPT, [VARIANTS, SIZES], lines)


def main():
    operators = load(OPERATORS, 'TMathOperator')
    sizes = load(SIZES, 'TMathSize', leave_out=('msCustom',))
    variants = load(VARIANTS, 'TMathVariant')
    fractions = load(FRACTIONS, 'TFractionType')
    function_names(operators)
    latex_vocabulary(operators, sizes, variants, fractions)
    mathml_vocabulary(sizes, variants)


if __name__ == '__main__':
    main()
