// The atom list's row layout and drawing: PrepareList of a long row of letters and binary
// operators (on one line, and wrapped at a width), drawing it on an image (whole and
// clipped to a small area), and its SVG. Then formulas of three shapes (a flat row, lists
// nested in lists, a row of fractions) of 100 to 10,000 atoms: layout with and without the
// editor's options, layout again after one atom changed, clipped drawing, SVG, and the
// stream store and load. Layout time should grow linearly with the atoms; the items/s
// counters show it (they stay level when it does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/core/documents.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/operator/operator.h"
#include "bench/layout_target.h"
#include "foundations/fonts/edit_equation_properties.h"

namespace formulant {
namespace {

// a + b + c ... with n atoms.
std::unique_ptr<TMathAtomList> Row(int64_t n) {
  auto list = std::make_unique<TMathAtomList>();
  for (int64_t i = 0; i < n; ++i) {
    if (i % 2 == 0)
      list->AddAtom(TMathAlphaAtom::CreateAtom(nullptr, 'a' + static_cast<uint32_t>(i / 2 % 26), TMathVariant::mvDefault));
    else
      list->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin));
  }
  return list;
}

struct Canvas : bench::TTarget {
  Canvas() : TTarget(1000, 200, u"Latin Modern Math") {}
  void Prepare(TMathAtomList& AList, int32_t AMaxWidth) {
    TLayoutData box;
    TRect ink;
    AList.GetListViewInfo()->PrepareList(layout, AMaxWidth == 0, TTeXSize::GetSize(AMaxWidth, TSizeDimension::sdPixel),
                                         box, ink);
  }
};

void BM_PrepareRow(benchmark::State& state) {
  Canvas canvas;
  auto list = Row(state.range(0));
  for (auto _ : state) canvas.Prepare(*list, 0);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareRow)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_PrepareRowWrapped(benchmark::State& state) {
  Canvas canvas;
  auto list = Row(state.range(0));
  for (auto _ : state) canvas.Prepare(*list, 600);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareRowWrapped)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_DrawRow(benchmark::State& state) {
  Canvas canvas;
  auto list = Row(state.range(0));
  canvas.Prepare(*list, 600);
  for (auto _ : state) list->GetListViewInfo()->DrawList(10, 40, canvas.layout);
}
BENCHMARK(BM_DrawRow)->RangeMultiplier(10)->Range(100, 10000);

void BM_DrawRowClipped(benchmark::State& state) {
  Canvas canvas;
  auto list = Row(state.range(0));
  canvas.Prepare(*list, 600);
  for (auto _ : state) list->GetListViewInfo()->DrawListClipped(10, 40, canvas.layout, TRect{0, -20, 200, 20});
}
BENCHMARK(BM_DrawRowClipped)->RangeMultiplier(10)->Range(100, 10000);

void BM_RowAsSVG(benchmark::State& state) {
  Canvas canvas;
  auto list = Row(state.range(0));
  canvas.Prepare(*list, 600);
  size_t length = 0;
  for (auto _ : state) {
    TMathStringList defs;
    length = list->GetListViewInfo()->ListAsSVG(10, 40, canvas.layout, defs).size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_RowAsSVG)->RangeMultiplier(10)->Range(100, 10000);

// ---- formulas of three shapes ----

enum TShape : int64_t { shFlat, shDeep, shFractions };

std::unique_ptr<TMathAtom> Letter(int64_t i) {
  return TMathAlphaAtom::CreateAtom(nullptr, 'a' + static_cast<uint32_t>(i % 26), TMathVariant::mvDefault);
}

std::unique_ptr<TMathAtom> Plus() { return TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin); }

// Nested levels of one tower of the deep shape: well inside the nesting the stream readers
// accept (kMaxAtomNestingDepth).
constexpr int64_t kTowerLevels = 32;

// A list of ALevels levels, 3 atoms each: a letter, an operator and the next level (the
// innermost level holds a lone letter instead).
std::unique_ptr<TMathAtomList> Tower(int64_t AFirst, int64_t ALevels) {
  auto inner = std::make_unique<TMathAtomList>();
  inner->AddAtom(Letter(AFirst));
  for (int64_t level = 1; level < ALevels; ++level) {
    auto outer = std::make_unique<TMathAtomList>();
    outer->AddAtom(Letter(AFirst + level));
    outer->AddAtom(Plus());
    outer->AddAtom(std::move(inner));
    inner = std::move(outer);
  }
  return inner;
}

// About n atoms (every list, fraction, letter and operator counts) in the shape.
std::unique_ptr<TMathAtomList> Formula(TShape AShape, int64_t n) {
  switch (AShape) {
    case shFlat:
      return Row(n);
    case shDeep: {
      // Towers a + (b + (c + ( ... ))) of kTowerLevels levels side by side: each level is a
      // list of a letter, an operator and the next level.
      auto list = std::make_unique<TMathAtomList>();
      int64_t count = 1;
      while (count < n) {
        const int64_t levels = std::min<int64_t>(kTowerLevels, (n - count) / 3);
        if (levels == 0) break;
        list->AddAtom(Tower(count, levels));
        count += 3 * levels;
        if (count + 3 < n) {
          list->AddAtom(Plus());
          ++count;
        }
      }
      return list;
    }
    case shFractions: {
      // a/b + c/d + ...: six atoms a fraction (the fraction, two lists, two letters, the
      // operator after it).
      auto list = std::make_unique<TMathAtomList>();
      for (int64_t count = 1; count + 6 <= n; count += 6) {
        auto fraction = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
        auto numerator = std::make_unique<TMathAtomList>();
        numerator->AddAtom(Letter(count));
        auto denominator = std::make_unique<TMathAtomList>();
        denominator->AddAtom(Letter(count + 1));
        fraction->AddNominator(std::move(numerator));
        fraction->AddDenominator(std::move(denominator));
        list->AddAtom(std::move(fraction));
        list->AddAtom(Plus());
      }
      return list;
    }
  }
  return nullptr;
}

const char* ShapeName(int64_t AShape) {
  switch (AShape) {
    case shFlat: return "flat";
    case shDeep: return "deep";
    default: return "fractions";
  }
}

// Editor display options that change nothing but make the layout keep what an editor needs.
class TBenchEditProperties : public TCustomEditEquationProperties {
 public:
  TMathAtom* EHightlightAtom() const override { return nullptr; }
  bool EHightlightBaseOnly() const override { return false; }
  TSelectionProperties ESelection() const override { return {}; }
  TColor EHightlightColor() const override { return clNone; }
  bool EShowPlaceholder() const override { return false; }
  TColor EPlaceholderColor() const override { return clNone; }
  bool EShowPhantom() const override { return false; }
  bool EDisableSizeChange() const override { return false; }
  bool EDisableAtomsMove() const override { return false; }
  bool EDisableNegativeSpaces() const override { return false; }
  TColor EPhantomTextColor() const override { return 0; }
  TColor EPhantomBackground() const override { return clNone; }
  TMathSelectionStyle ESelectionStyle() const override { return TMathSelectionStyle::mssClassic; }
  TColor EClassicSelectionTextColor() const override { return 0; }
  TColor EClassicSelectionColor() const override { return clNone; }
  TColor EClassicSelectionRuleColor() const override { return clNone; }
  TColor EModernSelectionColor() const override { return clNone; }
  uint8_t EModernSelectionAlpha() const override { return 0; }
  int32_t ESelectionVertGap() const override { return 0; }
  bool ESelectionZeroLinesGap() const override { return false; }
};

void Counters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(1));
  state.SetComplexityN(state.range(1));
  state.SetLabel(ShapeName(state.range(0)));
}

void ShapeArgs(benchmark::internal::Benchmark* b) {
  for (int64_t shape : {shFlat, shDeep, shFractions}) {
    for (int64_t n : {100, 1000, 10000}) b->Args({shape, n});
  }
}

void BM_Prepare(benchmark::State& state) {
  Canvas canvas;
  auto list = Formula(static_cast<TShape>(state.range(0)), state.range(1));
  for (auto _ : state) canvas.Prepare(*list, 0);
  Counters(state);
}
BENCHMARK(BM_Prepare)->Apply(ShapeArgs);

// One tower of growing depth: layout time per atom grows with the depth (see the report
// of the deep shape above for the cause).
void BM_PrepareTower(benchmark::State& state) {
  Canvas canvas;
  auto list = Tower(0, state.range(0));
  for (auto _ : state) canvas.Prepare(*list, 0);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareTower)->Arg(32)->Arg(64)->Arg(128)->Arg(250);

void BM_PrepareForEditor(benchmark::State& state) {
  Canvas canvas;
  TBenchEditProperties edit;
  canvas.layout.EditProperties = &edit;
  auto list = Formula(static_cast<TShape>(state.range(0)), state.range(1));
  for (auto _ : state) canvas.Prepare(*list, 0);
  Counters(state);
}
BENCHMARK(BM_PrepareForEditor)->Apply(ShapeArgs);

// A letter near the middle of the formula: the top row's middle item, then down through
// first items and numerators.
TMathAlphaAtom* MiddleLetter(TMathAtomList& AList) {
  TMathAtom* atom = AList.Item(AList.Count() / 2 / 2 * 2);
  while (atom) {
    if (auto* letter = dynamic_cast<TMathAlphaAtom*>(atom)) return letter;
    if (auto* list = dynamic_cast<TMathAtomList*>(atom))
      atom = list->Item(0);
    else if (auto* fraction = dynamic_cast<TMathFracAtom*>(atom))
      atom = fraction->Nominator();
    else
      return nullptr;
  }
  return nullptr;
}

// One letter changes, and the whole formula is laid out again for the editor, as after a
// keystroke.
void BM_RelayoutAfterOneChange(benchmark::State& state) {
  Canvas canvas;
  TBenchEditProperties edit;
  canvas.layout.EditProperties = &edit;
  auto list = Formula(static_cast<TShape>(state.range(0)), state.range(1));
  TMathAlphaAtom* letter = MiddleLetter(*list);
  if (!letter) {
    state.SkipWithError("no letter to change");
    return;
  }
  canvas.Prepare(*list, 0);
  for (auto _ : state) {
    letter->SetValue(letter->Value() == 'x' ? 'y' : 'x');
    canvas.Prepare(*list, 0);
  }
  Counters(state);
}
BENCHMARK(BM_RelayoutAfterOneChange)->Apply(ShapeArgs);

void BM_DrawClipped(benchmark::State& state) {
  Canvas canvas;
  auto list = Formula(static_cast<TShape>(state.range(0)), state.range(1));
  canvas.Prepare(*list, 600);
  for (auto _ : state) list->GetListViewInfo()->DrawListClipped(10, 40, canvas.layout, TRect{0, -20, 200, 20});
  Counters(state);
}
BENCHMARK(BM_DrawClipped)->Apply(ShapeArgs);

void BM_ListAsSVG(benchmark::State& state) {
  Canvas canvas;
  auto list = Formula(static_cast<TShape>(state.range(0)), state.range(1));
  canvas.Prepare(*list, 0);
  for (auto _ : state) {
    TMathStringList defs;
    benchmark::DoNotOptimize(list->GetListViewInfo()->ListAsSVG(10, 40, canvas.layout, defs));
  }
  Counters(state);
}
BENCHMARK(BM_ListAsSVG)->Apply(ShapeArgs);

void BM_StreamStore(benchmark::State& state) {
  TMathDocument doc;
  doc.List().AddAtom(Formula(static_cast<TShape>(state.range(0)), state.range(1)));
  for (auto _ : state) {
    TMathWriter writer;
    doc.StoreData(writer);
    benchmark::DoNotOptimize(writer.Bytes().data());
  }
  Counters(state);
}
BENCHMARK(BM_StreamStore)->Apply(ShapeArgs);

void BM_StreamLoad(benchmark::State& state) {
  TMathDocument doc;
  doc.List().AddAtom(Formula(static_cast<TShape>(state.range(0)), state.range(1)));
  TMathWriter writer;
  doc.StoreData(writer);
  for (auto _ : state) {
    TMathDocument loaded;
    TMathReader reader(writer.Bytes());
    loaded.LoadData(reader);
    benchmark::DoNotOptimize(loaded.List().Count());
  }
  Counters(state);
}
BENCHMARK(BM_StreamLoad)->Apply(ShapeArgs);

}  // namespace
}  // namespace formulant
