// Glimmet's code macros on their worst inputs: a fraction whose period is longer than the
// digit cap (1/2147483647), the same through the LaTeX reader as live update reads it, and
// the square root of the largest prime that fits 32 bits.
#include <benchmark/benchmark.h>

#include <memory>

#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "glimmet/core/code_macros.h"

namespace formulant {
namespace {

void BM_DecimalFractionLongPeriod(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(FractionToLatex(1, 2147483647, TDecimalPeriodMode::dpmOverline));
}
BENCHMARK(BM_DecimalFractionLongPeriod)->Unit(benchmark::kMicrosecond);

void BM_DecimalFractionThroughTheReader(benchmark::State& state) {
  RegisterCodeMacros();
  for (auto _ : state) benchmark::DoNotOptimize(ReadLatex(u"\\decimalfraction{1}{2147483647}"));
}
BENCHMARK(BM_DecimalFractionThroughTheReader)->Unit(benchmark::kMicrosecond);

void BM_GenerateRootLargePrime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RootToLatex(2147483647));
}
BENCHMARK(BM_GenerateRootLargePrime)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace formulant
