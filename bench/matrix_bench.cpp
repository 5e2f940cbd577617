// Matrices of n x n single-digit cells in Latin Modern Math: layout, drawing, a caret walk
// through every stop, store and load, and the four text exports. Every measure is reported
// per cell, so that work growing linearly with the number of cells shows as a flat rate.
#include <benchmark/benchmark.h>

#include <memory>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/core/export_types.h"
#include "atoms/kinds/matrix/matrix.h"
#include "bench/layout_target.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/core/math_stream.h"

namespace formulant {
namespace {

// Cell digits follow (r + c) % 10, so row 7, column 5 holds 2 and neighbouring cells differ. Each
// row is appended first, and its cells are then added through the pointer AddRow returned.
std::unique_ptr<TMathMatrixAtom> MakeMatrix(int n) {
  auto m = TMathMatrixAtom::CreateAtom(nullptr, '(', ')', false, TMatrixProducer::mpTeXEnvPMatrix);
  for (int r = 0; r < n; ++r) {
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    for (int c = 0; c < n; ++c)
      m->AddColumnToRow(row, TMathNumberAtom::CreateAtomChar(nullptr, '0' + (r + c) % 10, TMathVariant::mvDefault));
  }
  return m;
}

// A target of ASize pixels square in Latin Modern Math.
struct Canvas : bench::TTarget {
  explicit Canvas(int ASize) : TTarget(ASize, ASize, u"Latin Modern Math") {}
};

// Starts each layout afresh: offsets and style are reset before the view info is initialised, and
// CalcLayout comes last because it works on that view info. BM_MatrixLayout times this whole
// sequence, while the draw and caret benchmarks run it once as setup.
void Layout(TMathAtom& AAtom, const TEquationLayoutInfo& ALayout) {
  AAtom.GetViewInfo()->ResetOffsets();
  AAtom.ResetStyle();
  AAtom.InitViewInfo(ALayout, {});
  benchmark::DoNotOptimize(AAtom.GetViewInfo()->CalcLayout(ALayout, {0, true}));
}

// Takes the matrix side from range(0) and counts its square as items: at n = 300 one iteration is
// 90,000 cells. A benchmark with further arguments must therefore keep the side first.
void SetCells(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

// Registration is repeated in each benchmark because a filter may run any one of them alone. The
// 16-pixel canvas is enough here, as the layout only needs its device context and nothing is
// drawn.
void BM_MatrixLayout(benchmark::State& state) {
  RegisterAtomClasses();
  Canvas canvas(16);
  auto m = MakeMatrix(static_cast<int>(state.range(0)));
  for (auto _ : state) Layout(*m, canvas.layout);
  SetCells(state);
}
BENCHMARK(BM_MatrixLayout)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_MatrixDraw(benchmark::State& state) {
  RegisterAtomClasses();
  Canvas canvas(512);
  auto m = MakeMatrix(static_cast<int>(state.range(0)));
  // Laid out once before the timed loop, so the measured time is drawing alone.
  Layout(*m, canvas.layout);
  for (auto _ : state) m->GetViewInfo()->Draw(0, 256, canvas.layout, true, true, {}, false);
  SetCells(state);
}
BENCHMARK(BM_MatrixDraw)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Every stop of the matrix turned into a stop record and back, as the caret walks.
void BM_MatrixCaretWalk(benchmark::State& state) {
  RegisterAtomClasses();
  Canvas canvas(16);
  auto m = MakeMatrix(static_cast<int>(state.range(0)));
  // The edit info is set up before the layout and before GetEditInfo is asked for it below.
  m->InitEditInfo(canvas.layout);
  Layout(*m, canvas.layout);
  TCustomMathEditInfo* info = m->GetEditInfo();
  for (auto _ : state) {
    // The bound is inclusive, so Stops() is the last index rather than the count: a value of 3
    // visits 0, 1, 2 and 3.
    for (int32_t i = 0; i <= info->Stops(); ++i) {
      const TStopProperties stop = info->GetStopProperties(i);
      benchmark::DoNotOptimize(info->GetStopValue(stop));
      // A stop record names its own atom, so the point is asked of that atom's edit info instead
      // of the matrix's.
      benchmark::DoNotOptimize(stop.Atom->GetEditInfo()->GetStopPoint(stop.StopType, stop.Index));
    }
  }
  SetCells(state);
}
BENCHMARK(BM_MatrixCaretWalk)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_MatrixStoreLoad(benchmark::State& state) {
  RegisterAtomClasses();
  auto m = MakeMatrix(static_cast<int>(state.range(0)));
  // One iteration is a full round trip, so the rate covers store and load together. The writer is
  // declared before the reader and so outlives it.
  for (auto _ : state) {
    TMathWriter writer;
    StoreAtom(writer, m.get());
    TMathReader reader(writer.Bytes());
    benchmark::DoNotOptimize(LoadAtom(reader));
  }
  SetCells(state);
}
BENCHMARK(BM_MatrixStoreLoad)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Unscoped so that the values convert implicitly to the integers Args takes; BM_MatrixExport casts
// them back. Reports show the number, such as format:2 for kOMML, so reordering changes the
// reported names.
enum Export { kLatex, kMathML, kOMML, kText };

void BM_MatrixExport(benchmark::State& state) {
  RegisterAtomClasses();
  auto m = MakeMatrix(static_cast<int>(state.range(0)));
  const auto kind = static_cast<Export>(state.range(1));
  for (auto _ : state) {
    switch (kind) {
      case kLatex: {
        // Both lists are new in each iteration, so nothing collected by one export carries over
        // into the next.
        TMathStringList defines, packages;
        benchmark::DoNotOptimize(m->ToLatex(false, TLatexCompartibleMode::lcmClassic, defines, packages));
        break;
      }
      case kMathML:
        benchmark::DoNotOptimize(m->ToMathML(false, false));
        break;
      case kOMML:
        benchmark::DoNotOptimize(m->ToOMML(nullptr, false, true, u"Latin Modern Math", 24));
        break;
      case kText:
        benchmark::DoNotOptimize(m->ToText());
        break;
    }
  }
  SetCells(state);
}
BENCHMARK(BM_MatrixExport)
    ->ArgNames({"n", "format"})
    ->Args({100, kLatex})
    ->Args({300, kLatex})
    ->Args({100, kMathML})
    ->Args({300, kMathML})
    ->Args({100, kOMML})
    ->Args({300, kOMML})
    ->Args({100, kText})
    ->Args({300, kText})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace formulant
