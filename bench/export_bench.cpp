// The four text exports (LaTeX, MathML, OMML, plain text) of four shapes: an n x n matrix of
// digits, a long row of letters and operators, a long row of letters in loose parentheses,
// and fractions nested in fractions. Every
// measure is reported per item (cell, atom, nesting level), so that an export whose work grows
// linearly with the size of the formula shows the same rate at both sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/core/export_types.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"

namespace formulant {
namespace {

enum Export : int64_t { kLatex, kMathML, kOMML, kText };

std::unique_ptr<TMathAtom> Matrix(int64_t n) {
  auto m = TMathMatrixAtom::CreateAtom(nullptr, '(', ')', false, TMatrixProducer::mpTeXEnvPMatrix);
  for (int64_t r = 0; r < n; ++r) {
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    for (int64_t c = 0; c < n; ++c)
      m->AddColumnToRow(row, TMathNumberAtom::CreateAtomChar(nullptr, '0' + (r + c) % 10, TMathVariant::mvDefault));
  }
  return m;
}

// a + b + c ... with n atoms.
std::unique_ptr<TMathAtom> Row(int64_t n) {
  auto list = std::make_unique<TMathAtomList>();
  for (int64_t i = 0; i < n; ++i) {
    if (i % 2 == 0)
      list->AddAtom(TMathAlphaAtom::CreateAtom(nullptr, 'a' + static_cast<uint32_t>(i / 2 % 26), TMathVariant::mvDefault));
    else
      list->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin));
  }
  return list;
}

// (a)(b)(c) ... with n atoms: loose delimiters, which the MathML office flavour and OMML
// group into delimiter structures.
std::unique_ptr<TMathAtom> DelimitedRow(int64_t n) {
  auto list = std::make_unique<TMathAtomList>();
  for (int64_t i = 0; i < n; ++i) {
    switch (i % 3) {
      case 0: list->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen)); break;
      case 1:
        list->AddAtom(TMathAlphaAtom::CreateAtom(nullptr, 'a' + static_cast<uint32_t>(i / 3 % 26), TMathVariant::mvDefault));
        break;
      default: list->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, ')', TMathAtomClass::macClose)); break;
    }
  }
  return list;
}

// x / (1 + x / (1 + ...)) n levels deep: each fraction's denominator is a row holding the
// next fraction.
std::unique_ptr<TMathAtom> Nested(int64_t n) {
  std::unique_ptr<TMathAtom> inner = TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault);
  for (int64_t i = 0; i < n; ++i) {
    auto denominator = std::make_unique<TMathAtomList>();
    denominator->AddAtom(TMathNumberAtom::CreateAtomChar(nullptr, '1', TMathVariant::mvDefault));
    denominator->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin));
    denominator->AddAtom(std::move(inner));
    auto frac = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
    frac->AddNominator(TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault));
    frac->AddDenominator(std::move(denominator));
    inner = std::move(frac);
  }
  return inner;
}

void RunExport(benchmark::State& state, const TMathAtom& AAtom, int64_t AItems) {
  const auto kind = static_cast<Export>(state.range(1));
  size_t length = 0;
  for (auto _ : state) {
    std::u16string out;
    switch (kind) {
      case kLatex: {
        TMathStringList defines, packages;
        out = AAtom.ToLatex(false, TLatexCompartibleMode::lcmClassic, defines, packages);
        break;
      }
      case kMathML: out = AAtom.ToMathML(false, false); break;
      case kOMML: out = AAtom.ToOMML(nullptr, false, true, u"Latin Modern Math", 24); break;
      case kText: out = AAtom.ToText(); break;
    }
    length = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * AItems);
  state.counters["chars"] = static_cast<double>(length);
}

void BM_ExportMatrix(benchmark::State& state) {
  RegisterAtomClasses();
  const auto m = Matrix(state.range(0));
  RunExport(state, *m, state.range(0) * state.range(0));
}

void BM_ExportRow(benchmark::State& state) {
  RegisterAtomClasses();
  const auto row = Row(state.range(0));
  RunExport(state, *row, state.range(0));
}

void BM_ExportDelimitedRow(benchmark::State& state) {
  RegisterAtomClasses();
  const auto row = DelimitedRow(state.range(0));
  RunExport(state, *row, state.range(0));
}

void BM_ExportNested(benchmark::State& state) {
  RegisterAtomClasses();
  const auto nested = Nested(state.range(0));
  RunExport(state, *nested, state.range(0));
}

// Each shape at a small and a large size, in every format (0 LaTeX, 1 MathML, 2 OMML, 3 text).
void Sizes(benchmark::internal::Benchmark* b, int64_t ASmall, int64_t ALarge) {
  b->ArgNames({"n", "format"});
  for (int64_t f = kLatex; f <= kText; ++f) b->Args({ASmall, f})->Args({ALarge, f});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ExportMatrix)->Apply([](auto* b) { Sizes(b, 100, 300); });
BENCHMARK(BM_ExportRow)->Apply([](auto* b) { Sizes(b, 1000, 10000); });
BENCHMARK(BM_ExportDelimitedRow)->Apply([](auto* b) { Sizes(b, 999, 9999); });
BENCHMARK(BM_ExportNested)->Apply([](auto* b) { Sizes(b, 50, 200); });

}  // namespace
}  // namespace formulant
