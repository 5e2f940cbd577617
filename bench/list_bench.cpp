// The atom list's row layout and drawing: PrepareList of a long row of letters and binary
// operators (on one line, and wrapped at a width), drawing it on an image (whole and
// clipped to a small area), and its SVG. Layout time should grow linearly with the atoms.
#include <benchmark/benchmark.h>

#include <memory>

#include "atoms/char_atoms.h"
#include "atoms/list_layout.h"
#include "atoms/math_list.h"
#include "atoms/operator.h"
#include "foundations/equation_properties.h"
#include "foundations/layout_info.h"
#include "platform/device_context.h"
#include "platform/image.h"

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

struct Canvas {
  Canvas() : image(1000, 200), dc(image.CreateContext()) {
    properties.SetFontname(u"Latin Modern Math");
    properties.SetFontsizeDouble(24);
    layout.DC = dc.get();
    layout.PixelsPerInch = 96;
    layout.Properties = &properties;
  }
  void Prepare(TMathAtomList& AList, int32_t AMaxWidth) {
    TLayoutData box;
    TRect ink;
    AList.GetListViewInfo()->PrepareList(layout, AMaxWidth == 0, TTeXSize::GetSize(AMaxWidth, TSizeDimension::sdPixel),
                                         box, ink);
  }
  platform::Image image;
  std::unique_ptr<platform::DeviceContext> dc;
  TEquationProperties properties;
  TEquationLayoutInfo layout;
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
  for (auto _ : state) {
    TMathStringList defs;
    benchmark::DoNotOptimize(list->GetListViewInfo()->ListAsSVG(10, 40, canvas.layout, defs));
  }
}
BENCHMARK(BM_RowAsSVG)->RangeMultiplier(10)->Range(100, 1000);

}  // namespace
}  // namespace formulant
