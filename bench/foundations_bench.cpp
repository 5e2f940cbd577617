/*
 * Times two helpers apart from any formula: turning a double into text, and writing numbers and
 * strings to a byte stream and reading them back.
 */
#include <benchmark/benchmark.h>

#include "foundations/text/float_format.h"
#include "foundations/core/math_stream.h"

namespace formulant {
namespace {

void BM_FloatToInvariantStr(benchmark::State& state) {
  double v = 0.123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToInvariantStr(v));
    // Each pass formats a different number: 0.123456789, then 1.373456789.
    v += 1.25;
  }
}
BENCHMARK(BM_FloatToInvariantStr);

void BM_StreamRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    TMathWriter w;
    for (int i = 0; i < 100; ++i) {
      w.WriteInteger(i * 1000);
      w.WriteString(u"x\u00E9");
      w.WriteDouble(i / 3.0);
    }
    // The reads repeat the order of the writes: integer, string, double.
    TMathReader r(w.Bytes());
    for (int i = 0; i < 100; ++i) {
      benchmark::DoNotOptimize(r.ReadInteger());
      benchmark::DoNotOptimize(r.ReadString());
      benchmark::DoNotOptimize(r.ReadDouble());
    }
  }
}
BENCHMARK(BM_StreamRoundTrip);

}  // namespace
}  // namespace formulant
