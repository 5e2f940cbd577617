// How each stage grows with the size of a formula: one long row "a+b+c+…" of 1,000 to 64,000
// atoms, towers of 32 to 250 nested groups "{x+{x+…}}", and towers of 32 to 125 nested square
// roots or fractions (as deep as the LaTeX reader and the stream loader take: each of their levels
// is two groups or two atoms deep), through parse, layout, SVG, MathML (both flavours), OMML,
// LaTeX, text and the native stream (store and load). Rows of stretched delimiter pairs come
// flat ("\left(x\right)" and "\left(a\middle|b\right)" side by side, 2,000 to 16,000 pairs),
// nested (towers of 250 pairs side by side, 2,000 to 16,000 pairs in all) and as one tower of
// 32 to 256 nested pairs (as deep as the reader takes): the row matches its pairs in one walk.
// Every stage should be linear in the atoms: Google Benchmark's complexity fit reports O(N)
// for each, and the items/s counters stay level across the sizes. N is the atoms of a row,
// the levels of a tower and the pairs of a row of pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "bench/layout_target.h"
#include "atoms/core/mathml_writer_context.h"
#include "atoms/core/omml_writer_context.h"
#include "atoms/core/view_info.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/units/tex_size.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant {
namespace {

enum class TShape { Row, Groups, Roots, Fractions, Pairs, MiddlePairs, PairTowers, PairTower };

// `levels` pairs "\left(x+" ... "\right)" nested around "y".
void AppendPairTower(std::u16string& text, int64_t levels) {
  for (int64_t i = 0; i < levels; ++i) text += u"\\left(x+";
  text += u'y';
  for (int64_t i = 0; i < levels; ++i) text += u"\\right)";
}

// The LaTeX of a formula of the shape with about `n` atoms (a row) or `n` levels (a tower).
std::u16string Formula(TShape shape, int64_t n) {
  std::u16string text;
  switch (shape) {
    case TShape::Row:
      for (int64_t i = 0; i < n / 2; ++i) {
        if (i > 0) text += u'+';
        text += static_cast<char16_t>(u'a' + i % 26);
      }
      break;
    case TShape::Groups:
      for (int64_t i = 0; i < n; ++i) text += u"{x+";
      text += u'y';
      text.append(static_cast<size_t>(n), u'}');
      break;
    case TShape::Roots:
      for (int64_t i = 0; i < n; ++i) text += u"\\sqrt{x+";
      text += u'y';
      text.append(static_cast<size_t>(n), u'}');
      break;
    case TShape::Fractions:
      for (int64_t i = 0; i < n; ++i) text += u"\\frac{1}{x+";
      text += u'y';
      text.append(static_cast<size_t>(n), u'}');
      break;
    case TShape::Pairs:
      for (int64_t i = 0; i < n; ++i) text += u"\\left(x\\right)";
      break;
    case TShape::MiddlePairs:
      for (int64_t i = 0; i < n; ++i) text += u"\\left(a\\middle|b\\right)";
      break;
    case TShape::PairTowers: {
      constexpr int64_t kTowerLevels = 250;
      for (int64_t done = 0; done < n; done += kTowerLevels) AppendPairTower(text, std::min(kTowerLevels, n - done));
      break;
    }
    case TShape::PairTower:
      AppendPairTower(text, n);
      break;
  }
  return text;
}

using bench::TTarget;

TLayoutData LayOut(TMathDocument& document, TEquationLayoutInfo& layout) {
  document.List().InitViewInfo(layout, {});
  TCustomMathViewInfo* info = document.List().GetViewInfo();
  info->ResetOffsets();
  return info->CalcLayout(layout, {0, false});
}

std::unique_ptr<TMathDocument> Read(TShape shape, int64_t n) {
  auto document = std::make_unique<TMathDocument>();
  ReadLatexInto(Formula(shape, n), document->List());
  return document;
}

enum class TStage { Parse, Layout, Svg, MathML, MathMLOffice, OMML, Latex, Text, Store, Load };

void RunStage(benchmark::State& state, TShape shape, TStage stage) {
  const int64_t n = state.range(0);
  TTarget target;
  const std::u16string text = Formula(shape, n);
  std::unique_ptr<TMathDocument> document = Read(shape, n);
  TBytes stream;
  {
    TMathWriter writer;
    document->StoreData(writer);
    stream = writer.TakeBytes();
  }
  TMathMLWriterCache mathmlCache;
  TOMMLWriterCache ommlCache;
  for (auto _ : state) {
    switch (stage) {
      case TStage::Parse: {
        TMathDocument fresh;
        ReadLatexInto(text, fresh.List());
        benchmark::DoNotOptimize(fresh.List().Count());
        break;
      }
      case TStage::Layout:
        benchmark::DoNotOptimize(LayOut(*document, target.layout));
        break;
      case TStage::Svg:
        benchmark::DoNotOptimize(
            document->AsSVG(false, true, target.properties, true, TTeXSize::Empty(), 1.0, 96, 0).size());
        break;
      case TStage::MathML:
      case TStage::MathMLOffice:
        benchmark::DoNotOptimize(document->AsMathML(false, stage == TStage::MathMLOffice, false, &mathmlCache).size());
        break;
      case TStage::OMML:
        benchmark::DoNotOptimize(document->AsOMML(false, true, u"Cambria Math", 24, &ommlCache).size());
        break;
      case TStage::Latex:
        benchmark::DoNotOptimize(document->AsLatex(TLatexCompartibleMode::lcmNative, false).size());
        break;
      case TStage::Text:
        benchmark::DoNotOptimize(document->AsText().size());
        break;
      case TStage::Store: {
        TMathWriter writer;
        document->StoreData(writer);
        benchmark::DoNotOptimize(writer.TakeBytes().size());
        break;
      }
      case TStage::Load: {
        TMathDocument fresh;
        TMathReader reader(stream);
        fresh.LoadData(reader);
        benchmark::DoNotOptimize(fresh.List().Count());
        break;
      }
    }
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}

void Register() {
  struct TStageName {
    const char* Name;
    TStage Stage;
  };
  static const TStageName kStages[] = {{"Parse", TStage::Parse},
                                       {"Layout", TStage::Layout},
                                       {"SVG", TStage::Svg},
                                       {"MathML", TStage::MathML},
                                       {"MathMLOffice", TStage::MathMLOffice},
                                       {"OMML", TStage::OMML},
                                       {"Latex", TStage::Latex},
                                       {"Text", TStage::Text},
                                       {"StreamStore", TStage::Store},
                                       {"StreamLoad", TStage::Load}};
  struct TShapeName {
    const char* Name;
    TShape Shape;
    std::vector<int64_t> Sizes;
  };
  static const TShapeName kShapes[] = {{"Row", TShape::Row, {1000, 2000, 4000, 8000, 16000, 32000, 64000}},
                                       {"Groups", TShape::Groups, {32, 64, 125, 250}},
                                       {"Roots", TShape::Roots, {32, 48, 64, 96, 125}},
                                       {"Fractions", TShape::Fractions, {32, 48, 64, 96, 125}},
                                       {"Pairs", TShape::Pairs, {2000, 4000, 8000, 16000}},
                                       {"MiddlePairs", TShape::MiddlePairs, {2000, 4000, 8000, 16000}},
                                       {"PairTowers", TShape::PairTowers, {2000, 4000, 8000, 16000}},
                                       {"PairTower", TShape::PairTower, {32, 64, 128, 256}}};
  for (const TShapeName& shape : kShapes)
    for (const TStageName& stage : kStages) {
      benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
          (std::string("BM_") + shape.Name + "/" + stage.Name).c_str(),
          [shape, stage](benchmark::State& state) { RunStage(state, shape.Shape, stage.Stage); });
      for (int64_t n : shape.Sizes) b->Arg(n);
      b->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace
}  // namespace formulant

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  formulant::Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
