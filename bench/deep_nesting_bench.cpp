// Reading, layout and SVG of formulas that nest one thing deeply: 100 and 200 groups "{{…{x}…}}" in a
// subscript, a superscript, a fraction's numerator, a radicand, a fence, under an accent and
// in a script behind a fence without delimiters, and \text nested in the math of \text. The
// cost of a layout grows with the depth: 200 levels cost about twice what 100 cost, never the
// square of it nor a doubling per level. Instructions are counted with callgrind by collecting
// in RenderOnce only (one line):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*RenderOnce*'
//     build/bench/bench/deep_nesting_bench --benchmark_filter='Layout/Subscript/100$'
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "atoms/core/documents.h"
#include "bench/layout_target.h"
#include "atoms/core/view_info.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "foundations/units/tex_size.h"

namespace formulant {
namespace {

std::u16string Groups(int64_t ALevels) {
  std::u16string text(static_cast<size_t>(ALevels), u'{');
  text += u'x';
  text.append(static_cast<size_t>(ALevels), u'}');
  return text;
}

// \text{a$\text{a$…$}$}: a text with math in it every 4 levels (the reader takes 64 of them).
std::u16string NestedText(int64_t ALevels) {
  std::u16string text;
  for (int64_t i = 0; i < ALevels / 4; ++i) text += u"\\text{a$";
  text += u'x';
  for (int64_t i = 0; i < ALevels / 4; ++i) text += u"$}";
  return text;
}

struct TShape {
  const char* Name;
  std::u16string (*Formula)(int64_t);
};

const TShape kShapes[] = {
    {"Subscript", [](int64_t n) { return u"x_{" + Groups(n) + u"}"; }},
    {"Superscript", [](int64_t n) { return u"x^{" + Groups(n) + u"}"; }},
    {"Numerator", [](int64_t n) { return u"\\frac{" + Groups(n) + u"}{y}"; }},
    {"Radicand", [](int64_t n) { return u"\\sqrt{" + Groups(n) + u"}"; }},
    {"Fence", [](int64_t n) { return u"\\left(" + Groups(n) + u"\\right)"; }},
    {"Accent", [](int64_t n) { return u"x_{\\hat{" + Groups(n) + u"}}"; }},
    {"BareFenceInScript", [](int64_t n) { return u"x_{\\left." + Groups(n) + u"\\right.}"; }},
    {"Text", NestedText},
};

using bench::TTarget;

enum class TStage { Read, Layout, Svg };

// One layout or one SVG of the document; kept out of line so that callgrind can count it alone.
[[gnu::noinline]] size_t RenderOnce(TStage AStage, TMathDocument& ADocument, TTarget& ATarget) {
  if (AStage == TStage::Svg)
    return ADocument.AsSVG(false, true, ATarget.properties, true, TTeXSize::Empty(), 1.0, 96, 0).size();
  TLayoutData box;
  TRect ink;
  ADocument.List().GetListViewInfo()->PrepareList(ATarget.layout, true, TTeXSize::Empty(), box, ink);
  return static_cast<size_t>(box.Width);
}

// Reading builds the tree bottom up: every atom put into a slot finds its style again from there,
// which walks what it holds. Reading 200 levels should still cost about twice what 100 cost.
void RunRead(benchmark::State& state, const TShape& AShape) {
  const std::u16string text = AShape.Formula(state.range(0));
  for (auto _ : state) {
    TMathDocument document;
    ReadLatexInto(text, document.List());
    benchmark::DoNotOptimize(document.List().Count());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Run(benchmark::State& state, const TShape& AShape, TStage AStage) {
  if (AStage == TStage::Read) return RunRead(state, AShape);
  TTarget target;
  TMathDocument document;
  ReadLatexInto(AShape.Formula(state.range(0)), document.List());
  for (auto _ : state) benchmark::DoNotOptimize(RenderOnce(AStage, document, target));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Register() {
  for (const TShape& shape : kShapes) {
    for (TStage stage : {TStage::Read, TStage::Layout, TStage::Svg}) {
      const char* prefix = stage == TStage::Read ? "BM_Read/" : stage == TStage::Layout ? "BM_Layout/" : "BM_SVG/";
      const std::string name = std::string(prefix) + shape.Name;
      benchmark::RegisterBenchmark(name.c_str(), [&shape, stage](benchmark::State& state) {
        Run(state, shape, stage);
      })->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace
}  // namespace formulant

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  formulant::Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
