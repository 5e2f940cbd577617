// The editing document on formulas of about 100, 1,000 and 10,000 atoms in three shapes (a
// long sum, a 30 x 30 matrix, a formula broken into 200 lines): one typed character with
// its stop recount, one caret move, Delete of a selection of the whole formula, and one undo
// with its redo. The commands recount stops from the changed atom up to the root, so typing
// should grow with the depth and the siblings on the way, not with the whole formula.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "atoms/list/math_list.h"
#include "editor/document/edit_document.h"

namespace formulant {
namespace {

enum class TShape { Sum, Matrix, Broken };

// The formula of a shape with about AAtoms atoms.
std::unique_ptr<TMathAtomList> Formula(TShape AShape, int64_t AAtoms) {
  auto list = std::make_unique<TMathAtomList>();
  auto add = [](TMathAtomList& AList, uint32_t ACode) { AList.AddAtom(CreateInputAtomByChar(ACode)); };
  switch (AShape) {
    case TShape::Sum:
      for (int64_t i = 0; i < AAtoms; ++i) add(*list, i % 2 == 0 ? 'a' + static_cast<uint32_t>(i / 2 % 26) : '+');
      break;
    case TShape::Matrix: {
      // 30 x 30 cells, each a row of letters.
      auto matrix = TMathMatrixAtom::CreateAtom(nullptr, '(', ')', false, TMatrixProducer::mpEdit);
      const int64_t perCell = std::max<int64_t>(1, AAtoms / 900);
      for (int row = 0; row < 30; ++row) {
        TMathMatrixRow* r = matrix->AddRow(TTeXSize::Default());
        for (int col = 0; col < 30; ++col) {
          auto cell = std::make_unique<TMathAtomList>();
          for (int64_t k = 0; k < perCell; ++k) add(*cell, 'x');
          matrix->AddColumnToRow(r, std::move(cell));
        }
      }
      list->AddAtom(std::move(matrix));
      break;
    }
    case TShape::Broken: {
      // 200 lines a + b = c ..., each after a manual break.
      const int64_t perLine = std::max<int64_t>(2, AAtoms / 200);
      for (int line = 0; line < 200; ++line) {
        if (line > 0) list->AddAtom(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, 1, true));
        for (int64_t k = 0; k < perLine; ++k) add(*list, k % 2 == 0 ? 'b' : '=');
      }
      break;
    }
  }
  return list;
}

std::unique_ptr<TMathEditDocument> Document(const benchmark::State& AState) {
  auto doc = std::make_unique<TMathEditDocument>();
  doc->SetList(Formula(static_cast<TShape>(AState.range(0)), AState.range(1)), false);
  return doc;
}

// The caret in the middle of the formula.
void CaretInTheMiddle(TMathEditDocument& ADoc) {
  const int32_t middle = ADoc.Selection().TotalStops() / 2;
  ADoc.Selection().SetNumbers(middle, middle);
}

void BM_TypeCharacter(benchmark::State& state) {
  auto doc = Document(state);
  CaretInTheMiddle(*doc);
  for (auto _ : state) {
    doc->InsertChar('x');
    state.PauseTiming();
    doc->Undo();
    state.ResumeTiming();
  }
}

void BM_CaretMove(benchmark::State& state) {
  auto doc = Document(state);
  CaretInTheMiddle(*doc);
  bool right = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc->Selection().MoveCaret(right));
    right = !right;
  }
}

void BM_DeleteEverything(benchmark::State& state) {
  auto doc = Document(state);
  for (auto _ : state) {
    state.PauseTiming();
    doc->Selection().SelectAll();
    state.ResumeTiming();
    doc->DeleteCurrentSelection();
    state.PauseTiming();
    doc->Undo();
    state.ResumeTiming();
  }
}

void BM_UndoRedo(benchmark::State& state) {
  auto doc = Document(state);
  CaretInTheMiddle(*doc);
  doc->InsertChar('x');
  for (auto _ : state) {
    doc->Undo();
    doc->Redo();
  }
}

// Bytes the program's heap holds in use now.
double HeapMegabytes() {
  malloc_trim(0);
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Memory of the history: 1,024 keystrokes at the end of a text of 10,000 characters keep
// 1,024 actions, each with the text as it was; 1,024 more evict as many (the heap grows only
// by the longer texts); clearing the history gives the memory back. The counters are megabytes in
// use after each step.
void BM_HistoryHeap(benchmark::State& state) {
  for (auto _ : state) {
    const double before = HeapMegabytes();
    auto doc = std::make_unique<TMathEditDocument>();
    auto list = std::make_unique<TMathAtomList>();
    auto owned = TMathTextAtom::CreateAtom(nullptr, std::u16string(10000, u'a'), {}, TMathVariant::mvDefault);
    TMathAtom* text = owned.get();
    list->AddAtom(std::move(owned));
    doc->SetList(std::move(list), false);
    auto typeAtEnd = [&](int ACount) {
      for (int i = 0; i < ACount; ++i) {
        doc->Selection().SetPosition(TStopProperties::Create(text, TStopType::stAfterBase));
        doc->InsertChar(u'b');
      }
    };
    const double loaded = HeapMegabytes();
    typeAtEnd(1024);
    const double full = HeapMegabytes();
    typeAtEnd(1024);
    const double evicted = HeapMegabytes();
    const int32_t kept = doc->UndoList().Count();
    doc->ClearUndo();
    const double cleared = HeapMegabytes();
    state.counters["loaded_mb"] = loaded - before;
    state.counters["after_1024_mb"] = full - before;
    state.counters["after_eviction_mb"] = evicted - before;
    state.counters["cleared_mb"] = cleared - before;
    state.counters["undo_actions"] = static_cast<double>(kept);
  }
}
BENCHMARK(BM_HistoryHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

void Shapes(benchmark::internal::Benchmark* ABench) {
  for (int shape = 0; shape < 3; ++shape)
    for (int64_t atoms : {100, 1000, 10000}) ABench->Args({shape, atoms});
  ABench->ArgNames({"shape", "atoms"});
}

BENCHMARK(BM_TypeCharacter)->Apply(Shapes);
BENCHMARK(BM_CaretMove)->Apply(Shapes);
BENCHMARK(BM_DeleteEverything)->Apply(Shapes);
BENCHMARK(BM_UndoRedo)->Apply(Shapes);

}  // namespace
}  // namespace formulant
