// Copy of a whole formula of 10,000 atoms (a long sum with fractions and scripts) through the
// in-memory clipboard: every format at once, and each format on its own, so that a slow
// writer shows by name; and the native and MathML pastes of what was copied.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/clipboard/edit_clipboard.h"
#include "editor/document/edit_document.h"
#include "formats/latex/latex_parser.h"

namespace formulant {
namespace {

// About AAtoms atoms: "a_{1}^{2}+\frac{b}{c}+" repeated.
std::u16string Latex(int64_t AAtoms) {
  std::u16string text;
  for (int64_t atoms = 0; atoms < AAtoms; atoms += 8) text += u"a_{1}^{2}+\\frac{b}{c}+";
  return text + u"z";
}

struct Setup {
  explicit Setup(int64_t AAtoms) {
    doc.SetList(ReadLatex(Latex(AAtoms)), false);
    doc.Selection().SelectAll();
  }
  TMathEditDocument doc;
  TMemoryClipboard board;
  TEditClipboard clip{doc, board};
};

// Range argument: the copy format, or -1 for all of them.
void BM_Copy(benchmark::State& state) {
  Setup s(10000);
  if (state.range(0) >= 0) s.clip.Settings().CopyFormats = {static_cast<TMathCopyFormat>(state.range(0))};
  for (auto _ : state) {
    s.clip.CopySelection();
    benchmark::DoNotOptimize(s.board.Contents().Blocks.size());
  }
}
BENCHMARK(BM_Copy)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// Range argument: 1 the native stream, 2 MathML.
void BM_Paste(benchmark::State& state) {
  Setup source(10000);
  source.clip.Settings().CopyFormats = {static_cast<TMathCopyFormat>(state.range(0))};
  source.clip.CopySelection();
  for (auto _ : state) {
    state.PauseTiming();
    TMathEditDocument target;
    TEditClipboard clip(target, source.board);
    state.ResumeTiming();
    benchmark::DoNotOptimize(clip.Paste());
  }
}
BENCHMARK(BM_Paste)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace formulant

BENCHMARK_MAIN();
