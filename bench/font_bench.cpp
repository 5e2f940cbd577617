// The math font layer: reading a font's tables, and the lookups layout makes many times per
// paint (constants in pixels, variant and assembly searches over sizes).
#include <benchmark/benchmark.h>

#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"
#include "platform/font_library.h"

namespace formulant {
namespace {

constexpr int32_t kScreen = 96;
const TMathSizeEx kNoSize{};

// A manager made and read from scratch (the font file is already found and open).
void BM_ManagerCreationCold(benchmark::State& state) {
  platform::FontLibrary::Instance().OpenFamily("Latin Modern Math");
  for (auto _ : state) {
    TEquationManager manager;
    manager.SetFontname(u"Latin Modern Math");
    benchmark::DoNotOptimize(manager.CheckInit());
  }
}
BENCHMARK(BM_ManagerCreationCold)->Unit(benchmark::kMillisecond);

// The default manager, resolving "Cambria Math" to its fallback each time.
void BM_DefaultManagerWithFallback(benchmark::State& state) {
  for (auto _ : state) {
    TEquationManager manager;
    benchmark::DoNotOptimize(manager.CheckInit());
  }
}
BENCHMARK(BM_DefaultManagerWithFallback)->Unit(benchmark::kMillisecond);

void BM_RegistryLookup(benchmark::State& state) {
  GetEquationManager(u"Latin Modern Math");
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetEquationManager(u"Latin Modern Math"));
    benchmark::DoNotOptimize(GetEquationManager(u"cambria math"));
  }
}
BENCHMARK(BM_RegistryLookup);

// Every layout constant in every style at one size.
void BM_MathConstants(benchmark::State& state) {
  TEquationManager* m = GetEquationManager(u"Latin Modern Math");
  m->CheckInit();
  for (auto _ : state) {
    int32_t sum = 0;
    for (int s = 0; s < 8; ++s) {
      for (int c = 0; c < kMathConstCount; ++c) {
        sum += m->GetMathConst(static_cast<TMathConst>(c),
                               {kScreen, 24, static_cast<TMathStyle>(s), TMathSize::msNormal, kNoSize});
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 8 * kMathConstCount);
}
BENCHMARK(BM_MathConstants);

void BM_PixelsPerEm(benchmark::State& state) {
  TEquationManager* m = GetEquationManager(u"Latin Modern Math");
  m->CheckInit();
  const TMathSizeEx custom{1.3, TSizeDimension::sdEm};
  for (auto _ : state) {
    int32_t sum = 0;
    for (int z = 0; z <= static_cast<int>(TMathSize::msCustom); ++z) {
      sum += m->GetPixelsPerEm({kScreen, 24, TMathStyle::msScriptStyle, static_cast<TMathSize>(z), custom});
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PixelsPerEm);

const TGlyphConstruction* Parenthesis() {
  TEquationManager* m = GetEquationManager(u"Latin Modern Math");
  m->CheckInit();
  return m->MathTable()->Variants().Find(9, true);  // "("
}

// The variant search for every height from 1 to 400 px at 16 px per em.
void BM_VariantSearchOverSizes(benchmark::State& state) {
  const TGlyphConstruction* paren = Parenthesis();
  for (auto _ : state) {
    int32_t real = 0;
    bool need = false;
    for (int32_t size = 1; size <= 400; ++size) benchmark::DoNotOptimize(paren->GetGlyphBySize(size, 16, real, need));
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_VariantSearchOverSizes);

// Assemblies from one em to a hundred ems.
void BM_AssemblyOverSizes(benchmark::State& state) {
  const TGlyphConstruction* paren = Parenthesis();
  for (auto _ : state) {
    int32_t size = 0;
    for (int32_t design = 1000; design <= 100000; design += 1000) {
      benchmark::DoNotOptimize(paren->GetAssembly(design, size));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_AssemblyOverSizes);

// A request far beyond any page: capped, so it costs no more than a tall one.
void BM_AssemblyHugeRequest(benchmark::State& state) {
  const TGlyphConstruction* paren = Parenthesis();
  for (auto _ : state) {
    int32_t size = 0;
    benchmark::DoNotOptimize(paren->GetAssembly(1000000000, size));
  }
}
BENCHMARK(BM_AssemblyHugeRequest);

}  // namespace
}  // namespace formulant
