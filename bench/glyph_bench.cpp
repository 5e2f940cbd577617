// The glyph layer: measuring characters (cold, with the font cache emptied, and warm),
// drawing glyphs on an image, and stretching a delimiter over a range of sizes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundations/fonts/draw_info.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "platform/image.h"

namespace formulant {
namespace {

constexpr int32_t kScreen = 96;
constexpr int32_t kTwelvePoints = 24;
const TMathSizeEx kEm{1, TSizeDimension::sdEm};
constexpr int kCharacters = 10000;
const TMathStyle kStyles[] = {TMathStyle::msTextStyle, TMathStyle::msScriptStyle, TMathStyle::msScriptScriptStyle};

TEquationManager* LatinModern() {
  TEquationManager* m = GetEquationManager(u"Latin Modern Math");
  m->CheckInit();
  return m;
}

// 10,000 characters the font has, its character map repeated as often as needed.
const std::vector<uint32_t>& Characters() {
  // Built on the first call and kept for the whole run, so later calls cost only the return of a
  // reference.
  static const std::vector<uint32_t> chars = [] {
    std::vector<uint32_t> all;
    for (const TCPRange& r : LatinModern()->MathTable()->CodePoints().Ranges()) {
      // The size test ends the collecting at 10,000 characters; ranges after that add nothing.
      for (uint32_t c = r.LoChar; c <= r.HiChar && all.size() < kCharacters; ++c) all.push_back(c);
    }
    // A font with fewer characters is cycled through: with 4,000 of them, entry 4,000 is the first
    // again. An empty map gives an empty list, as the test for it prevents a remainder by zero.
    std::vector<uint32_t> result;
    while (!all.empty() && result.size() < kCharacters) result.push_back(all[result.size() % all.size()]);
    return result;
  }();
  return chars;
}

// One pass looks up each character in each of the three styles; summing the advances gives the
// lookups a result that must be kept.
void MeasureAll(TEquationManager* m) {
  int32_t sum = 0;
  for (TMathStyle style : kStyles) {
    for (uint32_t c : Characters()) {
      sum += m->GetGlyphInfoByUCS4({kScreen, kTwelvePoints, style, TMathSize::msNormal, kEm}, false, c).piAdvance;
    }
  }
  benchmark::DoNotOptimize(sum);
}

void CountItems(benchmark::State& state) {
  // The 3 is the number of entries in kStyles and has to change with it; 10,000 characters make
  // 30,000 items a pass.
  state.SetItemsProcessed(state.iterations() * 3 * static_cast<int64_t>(Characters().size()));
}

// Every measurement starts without shaping data, metrics or outlines of the font.
void BM_GlyphInfoCold(benchmark::State& state) {
  TEquationManager* m = LatinModern();
  // Builds the character list now, so that the first timed pass does not pay for it.
  Characters();
  for (auto _ : state) {
    // Emptying the cache stays off the clock; only the measuring that refills it is timed.
    state.PauseTiming();
    m->ClearFontCache();
    state.ResumeTiming();
    MeasureAll(m);
  }
  CountItems(state);
}
BENCHMARK(BM_GlyphInfoCold)->Unit(benchmark::kMillisecond);

void BM_GlyphInfoWarm(benchmark::State& state) {
  TEquationManager* m = LatinModern();
  // The same characters, styles and size as in MeasureAll, looked up once before the clock starts.
  for (uint32_t c : Characters()) {
    for (TMathStyle style : kStyles) {
      m->GetGlyphInfoByUCS4({kScreen, kTwelvePoints, style, TMathSize::msNormal, kEm}, false, c);
    }
  }
  for (auto _ : state) MeasureAll(m);
  CountItems(state);
}
BENCHMARK(BM_GlyphInfoWarm)->Unit(benchmark::kMillisecond);

// 10,000 glyphs drawn on a 1000 x 1000 image, a hundred to a row.
void BM_DrawGlyphs(benchmark::State& state) {
  TEquationManager* m = LatinModern();
  // Measured ahead of the loop, which then times drawing alone.
  std::vector<TGlyphInfo> infos;
  for (uint32_t c : Characters()) {
    infos.push_back(
        m->GetGlyphInfoByUCS4({kScreen, kTwelvePoints, TMathStyle::msTextStyle, TMathSize::msNormal, kEm}, false, c));
  }
  platform::Image image(1000, 1000);
  auto dc = image.CreateContext();
  for (auto _ : state) {
    // Glyph 257 goes to x = 570, y = 30, and the last one, 9,999, to x = 990, y = 1000. The image
    // is not cleared between passes, so later ones draw over the same places.
    for (size_t i = 0; i < infos.size(); ++i) {
      m->DrawGlyphInfo(dc.get(), {kScreen, kTwelvePoints, TMathStyle::msTextStyle, TMathSize::msNormal, kEm},
                       static_cast<int32_t>(i % 100) * 10, static_cast<int32_t>(i / 100) * 10 + 10, infos[i]);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(infos.size()));
}
BENCHMARK(BM_DrawGlyphs)->Unit(benchmark::kMillisecond);

// "(" stretched to every tenth size from 10 to 5000 pixels: variants first, then assemblies.
void BM_VertStretch(benchmark::State& state) {
  TEquationManager* m = LatinModern();
  TEquationProperties properties;
  properties.SetFontname(u"Latin Modern Math");
  properties.SetFontsizeDouble(kTwelvePoints);
  TEquationLayoutInfo layout;
  // The layout keeps a pointer, so the properties must outlive it; being declared first, they are
  // destroyed after it.
  layout.Properties = &properties;
  int64_t count = 0;
  for (auto _ : state) {
    for (int32_t size = 10; size <= 5000; size += 10) {
      // A new info for each size, so that no stretch starts from the result of the one before.
      auto info = TMathDrawInfo::CreateInfoByChar('(', false, TMathStyle::msTextStyle, TMathSize::msNormal, kEm,
                                                  layout, m);
      VertStretchDrawInfo(size, size / 2 - 4, TMathStyle::msTextStyle, TMathSize::msNormal, kEm, layout, m, info);
      benchmark::DoNotOptimize(info->GetHeight());
      ++count;
    }
  }
  // The count already runs over all passes, 500 sizes in each, so it is not multiplied by the
  // iterations.
  state.SetItemsProcessed(count);
}
BENCHMARK(BM_VertStretch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace formulant
