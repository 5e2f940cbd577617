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
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/tables/math_functions.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/units/tex_size.h"
#include "platform/image.h"
#include "platform/xml_document.h"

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

// The stack the deep cases get: 1 MB in an optimised build. The sanitizer build (AddressSanitizer
// at -O0) gives every local its own slot with red zones around it: over all the cases below,
// painted stacks show it using 3.7 times the stack of the release build (2.3 to 6.7 times case
// by case), so an unoptimised build gets 4 MB.
#if defined(FORMULANT_STACK_TEST_ASAN) || !defined(__OPTIMIZE__)
constexpr size_t kStackBudget = 4 * kPoolThreadStack;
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

enum class TReader { Latex, MathML };

struct TDeepCase {
  std::string Name;
  TReader Reader;
  std::u16string Text;
  int Levels;
};

std::u16string Nest(std::u16string_view AOpen, std::u16string_view AClose, std::u16string_view ACore, int ALevels) {
  std::u16string text;
  text.reserve((AOpen.size() + AClose.size()) * static_cast<size_t>(ALevels) + ACore.size());
  for (int i = 0; i < ALevels; ++i) text += AOpen;
  text += ACore;
  for (int i = 0; i < ALevels; ++i) text += AClose;
  return text;
}

std::u16string MathMLDocument(std::u16string_view ABody) {
  std::u16string text(u"<math>");
  text += ABody;
  text += u"</math>";
  return text;
}

// The formula a text reads as, in a new document (null for one the reader refuses).
std::unique_ptr<TMathDocument> Read(TReader AReader, const std::u16string& AText) {
  auto document = std::make_unique<TMathDocument>();
  if (AReader == TReader::Latex) {
    ReadLatexInto(AText, document->List());
    return document;
  }
  platform::XmlDocument xml;
  if (!TMathMLParser::LoadDocument(xml, AText)) return nullptr;
  TMathMLParser parser;
  parser.ParseDocument(&xml);
  std::unique_ptr<TMathAtomList> list = parser.ExtractList();
  list->TransferRootProperties(document->List());
  document->List().AddAtoms(list->ExtractAllAtoms(false, false));
  return document;
}

bool Accepted(TReader AReader, const std::u16string& AText) {
  try {
    return Read(AReader, AText) != nullptr;
  } catch (const EMathException&) {
    return false;
  }
}

// The most levels of a pattern its reader accepts, up to ALimit; 0 when it refuses even one.
int DeepestAccepted(TReader AReader, const std::function<std::u16string(int)>& AText, int ALimit) {
  if (!Accepted(AReader, AText(1))) return 0;
  if (Accepted(AReader, AText(ALimit))) return ALimit;
  int accepted = 1, refused = ALimit;
  while (refused - accepted > 1) {
    const int middle = (accepted + refused) / 2;
    (Accepted(AReader, AText(middle)) ? accepted : refused) = middle;
  }
  return accepted;
}

// ---- MathML ----

struct TElementNesting {
  const char* Name;
  std::u16string_view Open, Close;
};

// Each element with the next level in one operand; the core is <mi>x</mi>.
const TElementNesting kMathMLNestings[] = {
    {"mrow", u"<mrow>", u"</mrow>"},
    {"mrow of two", u"<mrow><mi>a</mi>", u"</mrow>"},
    {"row of two in a row", u"<mrow><mrow><mi>a</mi>", u"</mrow></mrow>"},
    {"mrow with a class", u"<mrow fml-texclass=\"rel\">", u"</mrow>"},
    {"mrow of a delimiter pair", u"<mrow><mo>(</mo>", u"<mo>)</mo></mrow>"},
    {"mrow of a function", u"<mrow><mi>sin</mi><mo>&#x2061;</mo><mrow>", u"</mrow></mrow>"},
    {"mrow with a slash", u"<mrow>", u"<mo>/</mo><mi>b</mi></mrow>"},
    {"mstyle", u"<mstyle>", u"</mstyle>"},
    {"mstyle with attributes",
     u"<mstyle mathcolor=\"red\" mathbackground=\"#ff0\" displaystyle=\"true\" scriptlevel=\"1\" mathvariant=\"bold\" "
     u"mathsize=\"12pt\" linethickness=\"2\" columnalign=\"left right\" open=\"[\" separators=\";\" "
     u"notation=\"box circle\">",
     u"</mstyle>"},
    {"mstyle of two", u"<mstyle><mi>a</mi>", u"</mstyle>"},
    {"semantics", u"<semantics>", u"<annotation>x</annotation></semantics>"},
    {"mfrac numerator", u"<mfrac>", u"<mi>y</mi></mfrac>"},
    {"mfrac denominator", u"<mfrac><mi>y</mi>", u"</mfrac>"},
    {"bevelled mfrac", u"<mfrac bevelled=\"true\" numalign=\"left\">", u"<mi>y</mi></mfrac>"},
    {"msqrt", u"<msqrt>", u"</msqrt>"},
    {"mroot radicand", u"<mroot>", u"<mn>3</mn></mroot>"},
    {"mroot degree", u"<mroot><mi>x</mi>", u"</mroot>"},
    {"shifted mroot degree", u"<mroot><mi>x</mi><mpadded width=\"-1pt\" height=\"2pt\" voffset=\"2pt\">",
     u"</mpadded></mroot>"},
    {"msub base", u"<msub>", u"<mi>i</mi></msub>"},
    {"msub script", u"<msub><mi>x</mi>", u"</msub>"},
    {"msup base", u"<msup>", u"<mi>i</mi></msup>"},
    {"msup script", u"<msup><mi>x</mi>", u"</msup>"},
    {"msubsup base", u"<msubsup>", u"<mi>i</mi><mi>j</mi></msubsup>"},
    {"msubsup sub", u"<msubsup><mi>x</mi>", u"<mi>j</mi></msubsup>"},
    {"msubsup sup", u"<msubsup><mi>x</mi><mi>i</mi>", u"</msubsup>"},
    {"msup of a delimiter pair", u"<msup><mrow><mo>(</mo>", u"<mo>)</mo></mrow><mn>2</mn></msup>"},
    {"munder base", u"<munder>", u"<mi>i</mi></munder>"},
    {"munder under", u"<munder><mi>x</mi>", u"</munder>"},
    {"mover base", u"<mover>", u"<mo>^</mo></mover>"},
    {"mover over", u"<mover><mi>x</mi>", u"</mover>"},
    {"mover accent", u"<mover accent=\"true\">", u"<mo>&#x2192;</mo></mover>"},
    {"munder brace", u"<munder>", u"<mo>&#x23DF;</mo></munder>"},
    {"munderover base", u"<munderover>", u"<mi>i</mi><mi>j</mi></munderover>"},
    {"munderover under", u"<munderover><mo>&#x2211;</mo>", u"<mi>j</mi></munderover>"},
    {"munderover over", u"<munderover><mo>&#x2211;</mo><mi>i</mi>", u"</munderover>"},
    {"mmultiscripts base", u"<mmultiscripts>", u"<mi>a</mi><mi>b</mi><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts>"},
    {"mmultiscripts script", u"<mmultiscripts><mi>x</mi>", u"<none/></mmultiscripts>"},
    {"mmultiscripts prescript", u"<mmultiscripts><mi>x</mi><mprescripts/>", u"<none/></mmultiscripts>"},
    {"mtable cell", u"<mtable><mtr><mtd>", u"</mtd></mtr></mtable>"},
    {"mtable second cell", u"<mtable><mtr><mtd><mi>a</mi></mtd><mtd>", u"</mtd></mtr></mtable>"},
    {"mtable labeled row", u"<mtable><mlabeledtr><mtd><mtext>1</mtext></mtd><mtd>", u"</mtd></mlabeledtr></mtable>"},
    {"mtable in mfenced", u"<mfenced open=\"[\" close=\"]\"><mtable><mtr><mtd>", u"</mtd></mtr></mtable></mfenced>"},
    {"delimited mtable",
     u"<mrow fml-texclass=\"inner\"><mo fml-texclass=\"open\">(</mo><mtable><mtr><mtd>",
     u"</mtd></mtr></mtable><mo fml-texclass=\"close\">)</mo></mrow>"},
    {"mfenced", u"<mfenced>", u"</mfenced>"},
    {"mfenced second item", u"<mfenced separators=\";\"><mi>a</mi>", u"</mfenced>"},
    {"menclose", u"<menclose notation=\"box\">", u"</menclose>"},
    {"menclose of notations", u"<menclose notation=\"circle updiagonalstrike bottom radical\">", u"</menclose>"},
    {"mpadded", u"<mpadded width=\"+1em\" lspace=\"1pt\">", u"</mpadded>"},
    {"mpadded raised", u"<mpadded voffset=\"2pt\" height=\"+2pt\">", u"</mpadded>"},
    {"mphantom", u"<mphantom>", u"</mphantom>"},
    {"maction", u"<maction actiontype=\"toggle\">", u"<mi>b</mi></maction>"},
    {"maction tooltip", u"<maction actiontype=\"tooltip\"><mi>b</mi>", u"</maction>"},
    {"merror", u"<merror>", u"</merror>"},
};

// Each level's operand wrapped in rows that count no level of the formula, so that the levels
// the formula takes use up the reader's element cap; the wrapping elements themselves alone.
bool IsWrappingElement(const TElementNesting& ANesting) {
  const std::string name = ANesting.Name;
  return name == "mrow" || name == "mstyle" || name == "mstyle with attributes";
}

// The nestings from AFirst up to (not including) ALast, by name; to the end for null.
std::vector<TDeepCase> MathMLCases(const char* AFirst, const char* ALast) {
  std::vector<TDeepCase> cases;
  bool inRange = false;
  for (const TElementNesting& nesting : kMathMLNestings) {
    if (std::string(nesting.Name) == AFirst) inRange = true;
    if (ALast != nullptr && std::string(nesting.Name) == ALast) inRange = false;
    if (!inRange) continue;
    const bool wrapping = IsWrappingElement(nesting);
    std::u16string open(nesting.Open), close;
    if (!wrapping) {
      open += u"<mrow><mrow><mrow>";
      close += u"</mrow></mrow></mrow>";
    }
    close += nesting.Close;
    auto text = [&](int ALevels) { return MathMLDocument(Nest(open, close, u"<mi>x</mi>", ALevels)); };
    const int levels = DeepestAccepted(TReader::MathML, text, TMathMLParser::kMaxElementNesting + 8);
    EXPECT_GT(levels, 0) << nesting.Name;
    if (levels == 0) continue;
    cases.push_back({std::string("MathML ") + nesting.Name + (wrapping ? "" : " in rows"), TReader::MathML,
                     text(levels), levels});
  }
  return cases;
}

// ---- LaTeX ----

struct TLatexNesting {
  std::string Name;
  std::u16string Open, Close;
};

// A way to nest a command, with the fillers to try for its other arguments; the first filler
// the reader takes gives the case.
struct TLatexNestingFamily {
  std::vector<TLatexNesting> Candidates;
};

// Every kind of command with arguments, nested in its last and its first argument and in its
// option (one command per kind: commands of one kind build the same atoms). The arguments it
// does not nest in hold a letter or, where the command wants a colour, a number or a column
// letter, what it wants. Then every environment, nested in its first and its second cell.
std::vector<TLatexNestingFamily> CommandNestings(bool AEnvironments) {
  struct TCommand {
    std::u16string Name;
    TMathFunctionType Kind;
    TFunctionRules Rules;
  };
  std::vector<TCommand> commands;
  auto add = [&](std::u16string_view AName) {
    TFunctionRules rules;
    int32_t ord = -1;
    const TMathFunctionType kind = GetFunctionRules(AName, rules, ord);
    commands.push_back({std::u16string(AName), kind, rules});
  };
  for (int i = 0; i < kMathNamedFunctionCount; ++i) add(MathNamedFunctions[i].Name);
  for (int i = 0; i < kMathAccentCount; ++i) add(MathAccents[i].Entity);
  for (int i = 0; i < kMathStretchArrowCount; ++i) add(MathStretchArrows[i].Entity);
  for (int i = 0; i < kMathMacroCount; ++i) add(MathMacros[i].Name);

  std::vector<TLatexNestingFamily> families;
  std::set<std::pair<TMathFunctionType, int>> kindsTaken;
  constexpr std::u16string_view kFillers[] = {u"{a}", u"{red}", u"{2}", u"{c}"};
  for (const TCommand& command : AEnvironments ? std::vector<TCommand>{} : commands) {
    // Nested \sout is written as LaTeX in time that doubles with each level: a fault of its own,
    // left out here.
    if (command.Name == u"sout") continue;
    const TFunctionRules& rules = command.Rules;
    if (rules.ParamCount < 1 && !rules.HaveOptions) continue;
    const int params = std::max(rules.ParamCount, 0);
    std::u16string head = u"\\";
    head += command.Name;
    if (rules.NeedDimension) head += u"{2pt}";
    enum { kLast, kFirst, kOption };
    for (const int slot : {kLast, kFirst, kOption}) {
      if ((slot == kLast && params < 1) || (slot == kFirst && params < 2) || (slot == kOption && !rules.HaveOptions))
        continue;
      // Macros of one kind differ in what they expand to: each is its own.
      const int key = command.Kind == TMathFunctionType::mftMacros ? static_cast<int>(families.size()) + 100 : slot;
      if (!kindsTaken.insert({command.Kind, key}).second) continue;
      TLatexNestingFamily family;
      for (const std::u16string_view filler : kFillers) {
        auto fill = [&](int ACount) {
          std::u16string text;
          for (int i = 0; i < ACount; ++i) text += filler;
          return text;
        };
        const std::string name = "\\" + Utf16ToUtf8(command.Name);
        if (slot == kLast) family.Candidates.push_back({name + " last", head + fill(params - 1) + u"{", u"}"});
        if (slot == kFirst) family.Candidates.push_back({name + " first", head + u"{", std::u16string(u"}").append(fill(params - 1))});
        if (slot == kOption) family.Candidates.push_back({name + " option", head + u"[", std::u16string(u"]").append(fill(params))});
      }
      families.push_back(std::move(family));
    }
  }
  for (int i = 0; AEnvironments && i < kTexEnvironmentNameCount; ++i) {
    const std::u16string name(TexEnvironmentNames[i].Name);
    TFunctionRules rules;
    GetEnvironmentRules(TexEnvironmentNames[i].Environment, rules);
    for (const std::u16string_view cell : {u"", u"a&"}) {
      TLatexNestingFamily family;
      for (const std::u16string_view argument : {u"{c}", u"{2}"}) {
        std::u16string open(u"\\begin{");
        open += name;
        open += u'}';
        for (int k = 0; k < std::max(rules.ParamCount, 0); ++k) open += argument;
        open += cell;
        std::u16string close(u"\\end{");
        close += name;
        close += u'}';
        family.Candidates.push_back({Utf16ToUtf8(name) + (cell.empty() ? "" : " second cell"), open, close});
      }
      families.push_back(std::move(family));
    }
  }
  return families;
}

const TLatexNesting kLatexShapes[] = {
    {"group", u"{", u"}"},
    {"group of two", u"{a", u"}"},
    {"superscript", u"x^{", u"}"},
    {"subscript", u"x_{", u"}"},
    {"both scripts", u"x_{i}^{", u"}"},
    {"script base", u"{", u"}^{2}"},
    {"prescript", u"{}^{a}_{", u"}x"},
    {"fence", u"\\left(", u"\\right)"},
    {"fence with middle", u"\\left(a\\middle|", u"\\right)"},
    {"bare fence", u"\\left.", u"\\right|"},
    {"over", u"{a\\over ", u"}"},
    {"choose", u"{a\\choose ", u"}"},
    {"atopwithdelims", u"{a\\atopwithdelims() ", u"}"},
    {"root of", u"{\\root 3\\of ", u"}"},
    {"text", u"\\text{a$", u"$}"},
    {"limits", u"\\sum\\limits_{", u"}"},
    {"operator name", u"\\operatorname{sin}{", u"}"},
    {"fenced", u"\\fenced{a}{", u"}\\endfenced"},
};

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
  std::unique_ptr<TMathDocument> document = Read(TReader::Latex, AText);
  if (document->List().Count() == 0) return false;
  try {
    return Stored(*document).size() <= 64 * 1024;
  } catch (const EMathException& e) {
    ADD_FAILURE() << Utf16ToUtf8(AText.substr(0, 40)) << ": read, but not stored: " << Utf16ToUtf8(e.Message());
    return true;
  }
}

std::vector<TDeepCase> LatexCases(bool AEnvironments) {
  std::vector<TLatexNestingFamily> families;
  if (!AEnvironments)
    for (const TLatexNesting& shape : kLatexShapes) families.push_back({{shape}});
  for (TLatexNestingFamily& family : CommandNestings(AEnvironments)) families.push_back(std::move(family));
  std::vector<TDeepCase> cases;
  for (const TLatexNestingFamily& family : families) {
    for (const TLatexNesting& nesting : family.Candidates) {
      auto text = [&](int ALevels) { return Nest(nesting.Open, nesting.Close, u"x", ALevels); };
      // A command that nests nothing, or refuses the filler, or whose formula is empty (a font
      // name nested in a font name) gives no case.
      const int levels = DeepestAccepted(TReader::Latex, text, kMaxLatexNestingDepth);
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
    std::unique_ptr<TMathDocument> document = Read(ACase.Reader, ACase.Text);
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
