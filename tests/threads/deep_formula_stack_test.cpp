// Formulas as deep as each reader takes them, read, laid out, drawn and written by every writer
// on a thread with the stack a thread pool usually gives its threads (1 MB): a reader, layout
// or writer that needs more stack per level than that allows crashes the test.
//
// The deep cases are generated: every MathML element that holds another nested in each of its
// operands, alone and with wrapping rows that use up the reader's element cap, and every LaTeX
// command and environment with arguments nested in its arguments and option, each as deep as
// its reader accepts.
//
// Each thread's stack is painted before the work and read after it; the deepest byte written
// is printed per case, to see how close to the budget a case comes.
//
// This file is its own test program: the threads it starts are its whole concern.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/units/tex_size.h"
#include "platform/image.h"
#include "platform/xml_document.h"
#include "tests/threads/deep_nestings.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORMULANT_STACK_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FORMULANT_STACK_TEST_ASAN 1
#endif

namespace formulant {
namespace {

constexpr size_t kPoolThreadStack = size_t{1} << 20;

// The stack the deep cases get: 1 MB in an optimised build. The sanitizer build compiles the
// readers, layout and writers at -O1 with red zones round every local: painted stacks show it
// using 2.3 times the stack of the release build over all the cases below (1.2 to 2.8 times case
// by case), so a sanitized or unoptimised build gets 3 MB. Compiled at -O0, every local of the
// sanitized libraries keeps a slot of its own: 4.4 times (1.2 to 7.0 times), and 4 MB.
#if defined(FORMULANT_STACK_TEST_UNOPTIMISED_LIBRARIES)
constexpr size_t kStackBudget = 4 * kPoolThreadStack;
#elif defined(FORMULANT_STACK_TEST_ASAN) || !defined(__OPTIMIZE__)
constexpr size_t kStackBudget = 3 * kPoolThreadStack;
#else
constexpr size_t kStackBudget = kPoolThreadStack;
#endif

constexpr unsigned char kPaint = 0xA5;

// The lowest usable address of the calling thread's stack and its top.
std::pair<unsigned char*, unsigned char*> ThreadStackBounds() {
  pthread_attr_t attr;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return {nullptr, nullptr};
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  auto* bottom = static_cast<unsigned char*>(low);
  return {bottom, bottom + size};
}

// Fills the unused stack below the caller's frame (leaving a margin below it) with the paint.
__attribute__((noinline, no_sanitize("address"))) void PaintStack(unsigned char* ALow) {
  auto* below = static_cast<unsigned char*>(__builtin_frame_address(0)) - 1024;
  for (volatile unsigned char* p = ALow; p < below; ++p) *p = kPaint;
}

// The lowest byte written since PaintStack, as a count of bytes from the top.
__attribute__((noinline, no_sanitize("address"))) size_t StackUsed(unsigned char* ALow, unsigned char* ATop) {
  const volatile unsigned char* p = ALow;
  while (p < ATop && *p == kPaint) ++p;
  return static_cast<size_t>(ATop - const_cast<const unsigned char*>(p));
}

struct TThreadRun {
  std::function<void()> Work;
  size_t Used = 0;
};

void* RunPainted(void* AArgument) {
  auto* run = static_cast<TThreadRun*>(AArgument);
  const auto [low, top] = ThreadStackBounds();
  // The lowest page may be a guard page the library does not report as such.
  unsigned char* paintFrom = low != nullptr ? low + 4096 : nullptr;
  if (paintFrom != nullptr) PaintStack(paintFrom);
  run->Work();
  if (paintFrom != nullptr) run->Used = StackUsed(paintFrom, top);
  return nullptr;
}

// Runs AWork on a new thread with a stack of AStackSize bytes; the stack it used.
size_t RunOnThreadWithStack(size_t AStackSize, std::function<void()> AWork) {
  TThreadRun run{std::move(AWork)};
  pthread_attr_t attr;
  EXPECT_EQ(pthread_attr_init(&attr), 0);
  EXPECT_EQ(pthread_attr_setstacksize(&attr, AStackSize), 0);
  pthread_t thread;
  const int started = pthread_create(&thread, &attr, RunPainted, &run);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(started, 0);
  if (started == 0) pthread_join(thread, nullptr);
  return run.Used;
}

using test::TReader;

struct TDeepCase {
  std::string Name;
  TReader Reader;
  std::u16string Text;
  int Levels;
};

// ---- MathML ----

// The nestings from AFirst up to (not including) ALast, by name; to the end for null.
std::vector<TDeepCase> MathMLCases(const char* AFirst, const char* ALast) {
  std::vector<TDeepCase> cases;
  bool inRange = false;
  for (const test::TElementNesting& nesting : test::MathMLNestings()) {
    if (std::string(nesting.Name) == AFirst) inRange = true;
    if (ALast != nullptr && std::string(nesting.Name) == ALast) inRange = false;
    if (!inRange) continue;
    const bool wrapping = test::IsWrappingElement(nesting);
    std::u16string open(nesting.Open), close;
    if (!wrapping) {
      open += u"<mrow><mrow><mrow>";
      close += u"</mrow></mrow></mrow>";
    }
    close += nesting.Close;
    auto text = [&](int ALevels) { return test::MathMLDocument(test::Nest(open, close, u"<mi>x</mi>", ALevels)); };
    const int levels =
        test::DeepestAccepted(TReader::MathML, text, TMathMLParser::kMaxElementNesting + 8, test::LikelyDeepest());
    EXPECT_GT(levels, 0) << nesting.Name;
    if (levels == 0) continue;
    cases.push_back({std::string("MathML ") + nesting.Name + (wrapping ? "" : " in rows"), TReader::MathML,
                     text(levels), levels});
  }
  return cases;
}

// ---- LaTeX ----

template <typename TDocument>
TBytes Stored(const TDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

// A formula this test is about: not empty (a font name nested in a font name) and not wide
// rather than deep (a macro that repeats its argument doubles it at each level). Every formula
// the reader accepts is one the native stream stores.
bool WorthACase(const std::u16string& AText) {
  std::unique_ptr<TMathDocument> document = test::Read(TReader::Latex, AText);
  if (document->List().Count() == 0) return false;
  try {
    return Stored(*document).size() <= 64 * 1024;
  } catch (const EMathException& e) {
    ADD_FAILURE() << Utf16ToUtf8(AText.substr(0, 40)) << ": read, but not stored: " << Utf16ToUtf8(e.Message());
    return true;
  }
}

std::vector<TDeepCase> LatexCases(bool AEnvironments) {
  std::vector<test::TLatexNestingFamily> families;
  if (!AEnvironments)
    for (const test::TLatexNesting& shape : test::LatexShapes()) families.push_back({{shape}});
  for (test::TLatexNestingFamily& family : test::CommandNestings(AEnvironments, true))
    families.push_back(std::move(family));
  std::vector<TDeepCase> cases;
  for (const test::TLatexNestingFamily& family : families) {
    for (const test::TLatexNesting& nesting : family.Candidates) {
      auto text = [&](int ALevels) { return test::Nest(nesting.Open, nesting.Close, u"x", ALevels); };
      // A command that nests nothing, or refuses the filler, or whose formula is empty (a font
      // name nested in a font name) gives no case.
      const int levels = test::DeepestAccepted(TReader::Latex, text, kMaxLatexNestingDepth, test::LikelyDeepest());
      if (levels < 16 || !WorthACase(text(levels))) continue;
      cases.push_back({"LaTeX " + nesting.Name, TReader::Latex, text(levels), levels});
      break;
    }
  }
  return cases;
}

// ---- reading and writing ----

// What every writer made of the formula (empty texts where one failed), and the native
// stream's bytes read back and stored again.
struct TOutputs {
  std::vector<std::u16string> Texts;
  TBytes Stream, StreamAgain;
  bool Drawn = false;
  std::string Error;
};

TOutputs ReadAndWriteEverything(const TDeepCase& ACase) {
  TOutputs outputs;
  try {
    std::unique_ptr<TMathDocument> document = test::Read(ACase.Reader, ACase.Text);
    if (document == nullptr) {
      outputs.Error = "not read";
      return outputs;
    }
    for (const TLatexCompartibleMode mode :
         {TLatexCompartibleMode::lcmNative, TLatexCompartibleMode::lcmClassic, TLatexCompartibleMode::lcmMathJax})
      outputs.Texts.push_back(document->AsLatex(mode, true));
    outputs.Texts.push_back(document->AsMathML(false, false, true));
    outputs.Texts.push_back(document->AsMathML(false, true, true));
    outputs.Texts.push_back(document->AsOMML(true, true, u"Cambria Math", 24));
    outputs.Texts.push_back(document->AsText());
    outputs.Stream = Stored(*document);
    TMathDocument copy;
    TMathReader reader(outputs.Stream);
    copy.LoadData(reader);
    outputs.StreamAgain = Stored(copy);
    TEquationProperties properties;
    properties.SetFontsizeDouble(24);
    outputs.Texts.push_back(document->AsSVG(true, true, properties, true, TTeXSize::Empty(), 1.0, 96, 2));
    std::unique_ptr<platform::Image> image = document->AsBitmap(properties, true, TTeXSize::Empty(), 12, 1);
    outputs.Drawn = image != nullptr;
  } catch (const EMathException& e) {
    outputs.Error = Utf16ToUtf8(e.Message());
  }
  return outputs;
}

void CheckDeepCasesOnPoolThreads(const std::vector<TDeepCase>& ACases) {
  size_t deepestUse = 0;
  std::string deepestCase;
  for (const TDeepCase& c : ACases) {
    SCOPED_TRACE(c.Name + ", " + std::to_string(c.Levels) + " levels");
    TOutputs outputs;
    const auto start = std::chrono::steady_clock::now();
    const size_t used = RunOnThreadWithStack(kStackBudget, [&] { outputs = ReadAndWriteEverything(c); });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("[ stack    ] %-58s %4d levels %5zu KB %6d ms\n", c.Name.c_str(), c.Levels, used / 1024,
                static_cast<int>(ms.count()));
    std::fflush(stdout);
    if (used > deepestUse) {
      deepestUse = used;
      deepestCase = c.Name;
    }
    EXPECT_EQ(outputs.Error, "");
    for (const std::u16string& text : outputs.Texts) EXPECT_FALSE(text.empty());
    EXPECT_FALSE(outputs.Stream.empty());
    EXPECT_TRUE(outputs.StreamAgain == outputs.Stream) << "the stored formula reads back otherwise";
    EXPECT_TRUE(outputs.Drawn);
  }
  std::printf("[ stack    ] deepest: %s, %zu KB of %zu KB\n", deepestCase.c_str(), deepestUse / 1024,
              kStackBudget / 1024);
}

// Two suites, so that each stays short under the sanitizers.
TEST(DeepMathMLStack, RowsStylesFractionsAndRootsFitAPoolThread) {
  const std::vector<TDeepCase> cases = MathMLCases("mrow", "msub base");
  // Rows and styles reach the cap itself.
  for (const char* name : {"MathML mrow", "MathML mstyle"}) {
    auto found = std::find_if(cases.begin(), cases.end(), [&](const TDeepCase& c) { return c.Name == name; });
    ASSERT_NE(found, cases.end()) << name;
    EXPECT_GE(found->Levels, TMathMLParser::kMaxElementNesting - 1) << name;
  }
  CheckDeepCasesOnPoolThreads(cases);
}

TEST(DeepMathMLScriptsTablesStack, ScriptsTablesFencesAndBoxesFitAPoolThread) {
  const std::vector<TDeepCase> cases = MathMLCases("msub base", nullptr);
  EXPECT_GT(cases.size(), 20u);
  CheckDeepCasesOnPoolThreads(cases);
}

TEST(DeepLatexStack, CommandsAtTheNestingLimitFitAPoolThread) {
  const std::vector<TDeepCase> cases = LatexCases(false);
  EXPECT_GT(cases.size(), 40u);
  CheckDeepCasesOnPoolThreads(cases);
}

TEST(DeepLatexEnvironmentStack, EnvironmentsAtTheNestingLimitFitAPoolThread) {
  const std::vector<TDeepCase> cases = LatexCases(true);
  EXPECT_GT(cases.size(), 20u);
  CheckDeepCasesOnPoolThreads(cases);
}

}  // namespace
}  // namespace formulant
