// The native stream of a formula of 10,000 atoms: framing it for the clipboard and as a file,
// and reading each back. Reported per atom.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "atoms/core/documents.h"
#include "formats/container/native_container.h"
#include "formats/latex/latex_parser.h"

namespace formulant {
namespace {

constexpr int64_t kAtoms = 10000;

// a+b^{2}+c+... : letters, operators and a script every few atoms.
std::unique_ptr<TMathDocument> LargeFormula() {
  std::u16string text;
  for (int64_t i = 0; i < kAtoms / 2; ++i) {
    text += static_cast<char16_t>(u'a' + i % 26);
    if (i % 5 == 0) text += u"^{2}";
    text += u'+';
  }
  auto document = std::make_unique<TMathDocument>();
  ReadLatexInto(text, document->List());
  return document;
}

void BM_StoreClipboard(benchmark::State& state) {
  auto document = LargeFormula();
  for (auto _ : state) benchmark::DoNotOptimize(StoreClipboardDocument(document.get()));
  state.SetItemsProcessed(state.iterations() * kAtoms);
}
BENCHMARK(BM_StoreClipboard);

void BM_LoadClipboard(benchmark::State& state) {
  const TBytes stream = StoreClipboardDocument(LargeFormula().get());
  for (auto _ : state) benchmark::DoNotOptimize(LoadClipboardDocument(stream));
  state.SetItemsProcessed(state.iterations() * kAtoms);
}
BENCHMARK(BM_LoadClipboard);

void BM_StoreFile(benchmark::State& state) {
  auto document = LargeFormula();
  TEquationProperties properties;
  for (auto _ : state) benchmark::DoNotOptimize(StoreNativeFile(properties, {}, *document));
  state.SetItemsProcessed(state.iterations() * kAtoms);
}
BENCHMARK(BM_StoreFile);

void BM_LoadFile(benchmark::State& state) {
  TEquationProperties properties;
  const TBytes file = StoreNativeFile(properties, {}, *LargeFormula());
  for (auto _ : state) {
    TEquationProperties loaded;
    benchmark::DoNotOptimize(LoadNativeFile(file, loaded));
  }
  state.SetItemsProcessed(state.iterations() * kAtoms);
}
BENCHMARK(BM_LoadFile);

}  // namespace
}  // namespace formulant
