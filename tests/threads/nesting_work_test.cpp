// The work of reading, laying out, drawing and writing a formula grows with its size and its
// depth, never as 2^depth: no writer or layout walks the same child twice per level (writing a
// child to test something and then writing it again doubles the work at every level).
//
// Every command of the LaTeX reader's dictionary (each one, not one per kind), every environment
// and shape, and every MathML element that holds another, nested 5, 10, 20 and 40 levels deep.
// The work is counted, not timed: as the heap allocations each step makes (every step builds
// strings or boxes for what it visits). Doubling the depth may at most double the formula's
// size times the depth (ratio about 4 for work that grows as size times depth); work that
// doubles per level shows a ratio of 32 from 5 to 10 levels and is caught there, before it
// costs any time.
//
// This file is its own test program: it replaces the allocation functions to count them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/units/tex_size.h"
#include "platform/image.h"
#include "tests/threads/deep_nestings.h"

namespace {

std::atomic<uint64_t> GAllocations{0};

void* CountedAllocation(std::size_t ASize, std::size_t AAlignment = 0) noexcept {
  GAllocations.fetch_add(1, std::memory_order_relaxed);
  if (ASize == 0) ASize = 1;
  if (AAlignment == 0) return std::malloc(ASize);
  return std::aligned_alloc(AAlignment, (ASize + AAlignment - 1) / AAlignment * AAlignment);
}

void* CountedOrThrow(std::size_t ASize, std::size_t AAlignment = 0) {
  if (void* p = CountedAllocation(ASize, AAlignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form of the allocation functions, so that none is paired with a library's own.
void* operator new(std::size_t ASize) { return CountedOrThrow(ASize); }
void* operator new[](std::size_t ASize) { return CountedOrThrow(ASize); }
void* operator new(std::size_t ASize, const std::nothrow_t&) noexcept { return CountedAllocation(ASize); }
void* operator new[](std::size_t ASize, const std::nothrow_t&) noexcept { return CountedAllocation(ASize); }
void* operator new(std::size_t ASize, std::align_val_t AAlign) { return CountedOrThrow(ASize, std::size_t(AAlign)); }
void* operator new[](std::size_t ASize, std::align_val_t AAlign) { return CountedOrThrow(ASize, std::size_t(AAlign)); }
void* operator new(std::size_t ASize, std::align_val_t AAlign, const std::nothrow_t&) noexcept {
  return CountedAllocation(ASize, std::size_t(AAlign));
}
void* operator new[](std::size_t ASize, std::align_val_t AAlign, const std::nothrow_t&) noexcept {
  return CountedAllocation(ASize, std::size_t(AAlign));
}
void operator delete(void* APointer) noexcept { std::free(APointer); }
void operator delete[](void* APointer) noexcept { std::free(APointer); }
void operator delete(void* APointer, std::size_t) noexcept { std::free(APointer); }
void operator delete[](void* APointer, std::size_t) noexcept { std::free(APointer); }
void operator delete(void* APointer, const std::nothrow_t&) noexcept { std::free(APointer); }
void operator delete[](void* APointer, const std::nothrow_t&) noexcept { std::free(APointer); }
void operator delete(void* APointer, std::align_val_t) noexcept { std::free(APointer); }
void operator delete[](void* APointer, std::align_val_t) noexcept { std::free(APointer); }
void operator delete(void* APointer, std::size_t, std::align_val_t) noexcept { std::free(APointer); }
void operator delete[](void* APointer, std::size_t, std::align_val_t) noexcept { std::free(APointer); }
void operator delete(void* APointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free(APointer); }
void operator delete[](void* APointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free(APointer); }

namespace formulant {
namespace {

using test::TReader;

TBytes Stored(const TMathDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

// What is done with a formula read, each counted on its own, in this order (the layout is made
// by the first step that draws, and kept for the next).
struct TStep {
  const char* Name;
  std::function<void(const TMathDocument&)> Run;
};

const std::vector<TStep>& Steps() {
  using M = TLatexCompartibleMode;
  static const std::vector<TStep> steps = {
      {"LaTeX", [](const TMathDocument& d) { (void)d.AsLatex(M::lcmNative, true); }},
      {"classic LaTeX", [](const TMathDocument& d) { (void)d.AsLatex(M::lcmClassic, true); }},
      {"MathJax LaTeX", [](const TMathDocument& d) { (void)d.AsLatex(M::lcmMathJax, true); }},
      {"MathML", [](const TMathDocument& d) { (void)d.AsMathML(false, false, true); }},
      {"office MathML", [](const TMathDocument& d) { (void)d.AsMathML(false, true, true); }},
      {"OMML", [](const TMathDocument& d) { (void)d.AsOMML(true, true, u"Cambria Math", 24); }},
      {"text", [](const TMathDocument& d) { (void)d.AsText(); }},
      {"native stream", [](const TMathDocument& d) { (void)Stored(d); }},
      {"layout and SVG",
       [](const TMathDocument& d) {
         TEquationProperties properties;
         properties.SetFontsizeDouble(24);
         (void)d.AsSVG(true, true, properties, true, TTeXSize::Empty(), 1.0, 96, 2);
       }},
      {"bitmap",
       [](const TMathDocument& d) {
         TEquationProperties properties;
         properties.SetFontsizeDouble(24);
         (void)d.AsBitmap(properties, true, TTeXSize::Empty(), 12, 1);
       }},
  };
  return steps;
}

struct TWork {
  size_t Size = 0;  // the formula's size: the bytes of its native stream
  uint64_t Reading = 0;
  std::vector<uint64_t> Steps;
};

// The work of reading the text and of each step; none for a text the reader refuses.
std::optional<TWork> MeasureWork(TReader AReader, const std::u16string& AText, std::string& AError) {
  TWork work;
  uint64_t start = GAllocations.load();
  std::unique_ptr<TMathDocument> document;
  try {
    document = test::Read(AReader, AText);
  } catch (const EMathException&) {
    return std::nullopt;
  }
  if (document == nullptr) return std::nullopt;
  work.Reading = GAllocations.load() - start;
  for (const TStep& step : Steps()) {
    start = GAllocations.load();
    try {
      step.Run(*document);
    } catch (const EMathException& e) {
      AError = std::string(step.Name) + ": " + Utf16ToUtf8(e.Message());
    }
    work.Steps.push_back(GAllocations.load() - start);
  }
  work.Size = Stored(*document).size();
  return work;
}

constexpr int kLevels[] = {5, 10, 20, 40};
// The innermost formula: longer than a string holds without the heap, so that every walk that
// writes it allocates.
constexpr std::u16string_view kLatexCore = u"abcdefghij";
constexpr std::u16string_view kMathMLCore = u"<mi>abcdefghij</mi>";
// A formula that grows wider with depth (a macro that repeats its argument) is not taken deeper
// once its stream is this large.
constexpr size_t kWideFormula = 256 * 1024;
// Work counts are compared with this much added, so that a step that does next to nothing at
// the shallower depth shows no ratio.
constexpr double kSlack = 64;

// Doubling the depth may multiply the work by the size's ratio times two (for work that grows
// with size and depth), and a little more (the reader's work on a macro that repeats its argument
// grows a little faster than the stream it makes).
constexpr double kAllowedRatio = 3;

struct TSummary {
  int Patterns = 0;
  double WorstRatio = 0;
  std::string Worst;
};

// Nests the pattern ever deeper while its reader takes it; true when it nested at all.
bool CheckWorkGrowsLinearly(const std::string& AName, TReader AReader,
                            const std::function<std::u16string(int)>& AText, TSummary& ASummary) {
  std::optional<TWork> previous;
  for (const int levels : kLevels) {
    std::string error;
    std::optional<TWork> work = MeasureWork(AReader, AText(levels), error);
    if (!work) break;
    EXPECT_EQ(error, "") << AName << ", " << levels << " levels";
    if (previous) {
      const double sizeRatio = std::max(2.0, double(work->Size) / double(std::max<size_t>(previous->Size, 1)));
      auto check = [&](const char* AStep, uint64_t AWork, uint64_t APrevious) {
        const double ratio = (double(AWork) + kSlack) / (double(APrevious) + kSlack) / sizeRatio;
        if (ratio > ASummary.WorstRatio) {
          ASummary.WorstRatio = ratio;
          ASummary.Worst = AName + ", " + AStep + ", " + std::to_string(levels) + " levels";
        }
        EXPECT_LE(ratio, kAllowedRatio) << AName << ": " << AStep << " at " << levels << " levels does "
                                        << AWork << " allocations, at half the depth " << APrevious;
        return ratio <= kAllowedRatio;
      };
      bool linear = check("reading", work->Reading, previous->Reading);
      for (size_t i = 0; i < Steps().size(); ++i)
        linear = check(Steps()[i].Name, work->Steps[i], previous->Steps[i]) && linear;
      // Work that doubles per level would take ages deeper: stop here.
      if (!linear) return true;
    }
    if (work->Size > kWideFormula) break;
    previous = std::move(work);
  }
  if (previous) ++ASummary.Patterns;
  return previous.has_value();
}

void Report(const char* AWhat, const TSummary& ASummary) {
  std::printf("[ work     ] %s: %d patterns; the largest growth over size: %.2f (%s)\n", AWhat, ASummary.Patterns,
              ASummary.WorstRatio, ASummary.Worst.c_str());
}

// Each family of LaTeX nestings gives the first of its candidates the reader takes.
void CheckLatexFamilies(const char* AWhat, const std::vector<test::TLatexNestingFamily>& AFamilies, size_t AFirst,
                        size_t AEnd) {
  TSummary summary;
  for (size_t i = AFirst; i < std::min(AEnd, AFamilies.size()); ++i) {
    for (const test::TLatexNesting& nesting : AFamilies[i].Candidates) {
      auto text = [&](int ALevels) { return test::Nest(nesting.Open, nesting.Close, kLatexCore, ALevels); };
      if (!test::Accepted(TReader::Latex, text(2))) continue;
      CheckWorkGrowsLinearly("LaTeX " + nesting.Name, TReader::Latex, text, summary);
      break;
    }
  }
  Report(AWhat, summary);
  EXPECT_GT(summary.Patterns, 0);
}

TEST(NestedMathMLWork, EveryElementNestedInItselfWritesInLinearWork) {
  TSummary summary;
  for (const test::TElementNesting& nesting : test::MathMLNestings()) {
    auto text = [&](int ALevels) {
      return test::MathMLDocument(test::Nest(nesting.Open, nesting.Close, kMathMLCore, ALevels));
    };
    EXPECT_TRUE(CheckWorkGrowsLinearly(std::string("MathML ") + nesting.Name, TReader::MathML, text, summary))
        << nesting.Name;
  }
  Report("MathML elements", summary);
}

TEST(NestedLatexShapeWork, EveryShapeNestedInItselfWritesInLinearWork) {
  std::vector<test::TLatexNestingFamily> families;
  for (const test::TLatexNesting& shape : test::LatexShapes()) families.push_back({{shape}});
  CheckLatexFamilies("LaTeX shapes", families, 0, families.size());
  EXPECT_EQ(families.size(), test::LatexShapes().size());
}

// The commands in two suites, so that each stays short under the sanitizers.
TEST(NestedLatexCommandWork, FirstHalfOfTheCommandsWriteInLinearWork) {
  const std::vector<test::TLatexNestingFamily> families = test::CommandNestings(false, false);
  CheckLatexFamilies("LaTeX commands, first half", families, 0, families.size() / 2);
}

TEST(NestedLatexCommandWorkToo, SecondHalfOfTheCommandsWriteInLinearWork) {
  const std::vector<test::TLatexNestingFamily> families = test::CommandNestings(false, false);
  CheckLatexFamilies("LaTeX commands, second half", families, families.size() / 2, families.size());
}

TEST(NestedLatexEnvironmentWork, EveryEnvironmentWritesInLinearWork) {
  const std::vector<test::TLatexNestingFamily> families = test::CommandNestings(true, false);
  CheckLatexFamilies("LaTeX environments", families, 0, families.size());
}

}  // namespace
}  // namespace formulant
