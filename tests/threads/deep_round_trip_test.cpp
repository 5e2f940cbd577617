// A formula as deep as a reader takes it can be kept and carried: for every construct that
// nests (every LaTeX command of the reader's dictionary that has arguments, one per kind of
// atom and every macro on its own, every environment, groups, scripts, fences, infix
// commands, text, style switches; every MathML element that holds another, with its
// attribute variants), at the deepest level n its reader takes:
//   - the document stores it, and what it stores loads back to the same bytes;
//   - every writer's text (native, classic and MathJax LaTeX with the definitions they write,
//     classic and office MathML) is read back by the matching reader without refusal; where
//     the construct two levels deep reads back from that writer as the same formula (the
//     same native stream), so does the deepest;
//   - at n + 1 the reader refuses it as nested too deeply, and the document it read into
//     holds what it held before.
// The deepest level is found by search; a case that fails at the deepest level is searched
// down to the smallest level that fails, which the failure names.
//
// This file is its own test program: its cases are many and deep, and run on their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/atom_stream.h"
#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/formats/latex_atom_dump.h"
#include "tests/threads/deep_nestings.h"

namespace formulant {
namespace {

using test::TReader;
using M = TLatexCompartibleMode;

enum class TWriter { LatexNative, LatexClassic, LatexMathJax, MathMLClassic, MathMLOffice };
constexpr TWriter kWriters[] = {TWriter::LatexNative, TWriter::LatexClassic, TWriter::LatexMathJax,
                                TWriter::MathMLClassic, TWriter::MathMLOffice};

const char* WriterName(TWriter AWriter) {
  switch (AWriter) {
    case TWriter::LatexNative: return "native LaTeX";
    case TWriter::LatexClassic: return "classic LaTeX";
    case TWriter::LatexMathJax: return "MathJax LaTeX";
    case TWriter::MathMLClassic: return "classic MathML";
    case TWriter::MathMLOffice: return "office MathML";
  }
  return "";
}

TReader ReaderOf(TWriter AWriter) {
  return AWriter == TWriter::MathMLClassic || AWriter == TWriter::MathMLOffice ? TReader::MathML : TReader::Latex;
}

// The formula as the writer writes it; classic LaTeX as it stands in its document: the
// definitions on lines of their own, then the formula.
std::u16string Written(const TMathDocument& ADocument, TWriter AWriter) {
  switch (AWriter) {
    case TWriter::LatexNative: return ADocument.AsLatex(M::lcmNative, true);
    case TWriter::LatexClassic: {
      TMathStringList defines, packages;
      const std::u16string formula = ADocument.List().ToLatex(false, M::lcmClassic, defines, packages);
      std::u16string text;
      for (const std::u16string& define : defines) text += define + u"\r\n";
      return text + formula;
    }
    case TWriter::LatexMathJax: return ADocument.AsLatex(M::lcmMathJax, true);
    case TWriter::MathMLClassic: return ADocument.AsMathML(false, false, true);
    case TWriter::MathMLOffice: return ADocument.AsMathML(false, true, true);
  }
  return {};
}

TBytes Stored(const TMathDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

const std::u16string& NestingMessage() {
  static const std::u16string message = EMathException(TMathErrorId::meNestedTooDeeply).Message();
  return message;
}

// A construct nested ALevels deep, as its reader reads it.
struct TConstruct {
  std::string Name;
  TReader Reader;
  std::function<std::u16string(int)> Text;
};

// What went wrong with the construct at a depth; empty when nothing did.
std::string Fault(const TConstruct& AConstruct, int ALevels, const std::vector<bool>& AExact) {
  std::unique_ptr<TMathDocument> document;
  try {
    document = test::Read(AConstruct.Reader, AConstruct.Text(ALevels));
  } catch (const EMathException& e) {
    return "not read: " + Utf16ToUtf8(e.Message());
  }
  if (document == nullptr) return "not read";
  TBytes stream;
  try {
    stream = Stored(*document);
  } catch (const EMathException& e) {
    return "read, but not stored: " + Utf16ToUtf8(e.Message());
  }
  try {
    TMathDocument copy;
    TMathReader reader(stream);
    copy.LoadData(reader);
    if (Stored(copy) != stream) return "stored, but loads back otherwise";
  } catch (const EMathException& e) {
    return "stored, but not loaded: " + Utf16ToUtf8(e.Message());
  }
  for (size_t w = 0; w < std::size(kWriters); ++w) {
    const TWriter writer = kWriters[w];
    std::unique_ptr<TMathDocument> read;
    try {
      read = test::Read(ReaderOf(writer), Written(*document, writer));
    } catch (const EMathException& e) {
      return std::string(WriterName(writer)) + " refused: " + Utf16ToUtf8(e.Message());
    }
    if (read == nullptr) return std::string(WriterName(writer)) + " not read";
    if (AExact[w]) {
      try {
        if (Stored(*read) != stream) return std::string(WriterName(writer)) + " reads back otherwise";
      } catch (const EMathException& e) {
        return std::string(WriterName(writer)) + " read back, but not stored: " + Utf16ToUtf8(e.Message());
      }
    }
  }
  return {};
}

// Per writer, whether the construct two levels deep reads back from it as the same formula.
std::vector<bool> ExactWriters(const TConstruct& AConstruct) {
  std::vector<bool> exact;
  const std::unique_ptr<TMathDocument> document = test::Read(AConstruct.Reader, AConstruct.Text(2));
  const TBytes stream = Stored(*document);
  for (const TWriter writer : kWriters) {
    bool same = false;
    try {
      std::unique_ptr<TMathDocument> read = test::Read(ReaderOf(writer), Written(*document, writer));
      same = read != nullptr && Stored(*read) == stream;
    } catch (const EMathException&) {
    }
    exact.push_back(same);
  }
  return exact;
}

// The message the reader refuses the text with (empty when it takes it); the document it read
// into must hold what it held before.
std::string Refusal(const TConstruct& AConstruct, const std::u16string& AText) {
  if (AConstruct.Reader == TReader::MathML) {
    try {
      return test::Read(TReader::MathML, AText) == nullptr ? "not XML" : "";
    } catch (const EMathException& e) {
      return Utf16ToUtf8(e.Message());
    }
  }
  TMathDocument document;
  ReadLatexInto(u"y^{2}", document.List());
  const TBytes before = Stored(document);
  std::string message;
  try {
    ReadLatexInto(AText, document.List());
  } catch (const EMathException& e) {
    message = Utf16ToUtf8(e.Message());
  }
  bool same = false;
  try {
    same = Stored(document) == before;
  } catch (const EMathException&) {
  }
  EXPECT_TRUE(same) << "the refused text left atoms in the document";
  return message;
}

struct TDepthRow {
  std::string Name;
  int Deepest = 0;
  int SmallestFailing = 0;  // 0: none
  std::string Fault;
};

// Left as they are: constructs whose writers still write markup deeper than the matching
// reader takes, with the levels each reads back to. None is left now (the last, MathJax's
// pre-scripts of a scripted base, a group of an empty base and the item, now reads as the
// item at every level). An entry is printed with the smallest level that fails, checked to
// read back to the levels it reaches (no fewer), and fails the test once it passes.
const std::map<std::string, int> kLeft = {};

// The most levels of the construct its reader takes, up to one past ALimit. Most constructs
// take one level or two per level of the stored formula: the levels where those stop are
// tried first, and the search is made only when none is the deepest.
int Deepest(const TConstruct& AConstruct, int ALimit) {
  // A text that is read only at some levels (a \verb whose delimiter is the next level's
  // brace) nests nothing: DeepestAccepted gives 0 for it.
  // Past the formula's limit the search looks further only for a construct that gets there.
  const int nearLimit = kMaxAtomNestingDepth + 8;
  if (ALimit + 1 <= nearLimit)
    return test::DeepestAccepted(AConstruct.Reader, AConstruct.Text, ALimit + 1, test::LikelyDeepest());
  const int deepest = test::DeepestAccepted(AConstruct.Reader, AConstruct.Text, nearLimit, test::LikelyDeepest());
  return deepest < nearLimit ? deepest : test::DeepestAccepted(AConstruct.Reader, AConstruct.Text, ALimit + 1);
}

// Checks the construct at the deepest level its reader takes and one past it.
void CheckConstruct(const TConstruct& AConstruct, int ALimit) {
  SCOPED_TRACE(AConstruct.Name);
  const int deepest = Deepest(AConstruct, ALimit);
  // A construct that nests no level, or not even once, is no case.
  if (deepest < 4 || deepest > ALimit) {
    std::printf("[ depth    ] %-48s %4d (no case)\n", AConstruct.Name.c_str(), deepest);
    return;
  }
  const std::vector<bool> exact = ExactWriters(AConstruct);
  const bool left = kLeft.count(AConstruct.Name) > 0;
  TDepthRow row;
  row.Name = AConstruct.Name;
  row.Deepest = deepest;
  row.Fault = Fault(AConstruct, deepest, exact);
  // The smallest level that fails, by search, for a failure, or for every case left with
  // FORMULANT_DEPTH_TABLE set: 2 passes (the writers' exactness is measured there).
  if (!row.Fault.empty() && (!left || std::getenv("FORMULANT_DEPTH_TABLE") != nullptr)) {
    int passes = 2, fails = deepest;
    while (fails - passes > 1) {
      const int middle = (passes + fails) / 2;
      (Fault(AConstruct, middle, exact).empty() ? passes : fails) = middle;
    }
    row.SmallestFailing = fails;
    if (!left)
      ADD_FAILURE() << AConstruct.Name << ": reader takes " << deepest << " levels; from " << fails
                  << " levels: " << Fault(AConstruct, fails, exact);
  }
  std::string refusal = Refusal(AConstruct, AConstruct.Text(deepest + 1));
  // A text that grows faster than it nests (a macro that repeats its argument) may stop at
  // the reader's bound on expanded text first.
  if (refusal == Utf16ToUtf8(EMathException(TMathErrorId::meMacroExpansionTooLarge).Message()) &&
      Stored(*test::Read(AConstruct.Reader, AConstruct.Text(deepest))).size() > 64 * 1024)
    refusal = Utf16ToUtf8(NestingMessage());
  EXPECT_EQ(refusal, Utf16ToUtf8(NestingMessage())) << deepest + 1 << " levels";
  if (refusal != Utf16ToUtf8(NestingMessage()) && row.Fault.empty())
    row.Fault = "one level more: " + (refusal.empty() ? std::string("taken") : refusal);
  if (left && row.Fault.empty()) ADD_FAILURE() << AConstruct.Name << " passes: it is no longer left";
  if (left) {
    const int reached = kLeft.at(AConstruct.Name);
    EXPECT_EQ(Fault(AConstruct, reached, exact), "") << AConstruct.Name << " reads back to fewer than " << reached << " levels";
  }
  std::printf("[ depth    ] %-48s %4d %4d %s\n", row.Name.c_str(), row.Deepest, row.SmallestFailing,
              row.Fault.c_str());
  std::fflush(stdout);
}

// ---- the constructs ----

TConstruct LatexConstruct(const test::TLatexNesting& ANesting) {
  std::u16string open = ANesting.Open, close = ANesting.Close;
  return {"LaTeX " + ANesting.Name, TReader::Latex,
          [open, close](int ALevels) { return test::Nest(open, close, u"x", ALevels); }};
}

// The first way to nest a command that its reader takes.
std::optional<TConstruct> CommandConstruct(const test::TLatexNestingFamily& AFamily) {
  for (const test::TLatexNesting& nesting : AFamily.Candidates) {
    TConstruct construct = LatexConstruct(nesting);
    if (test::Accepted(TReader::Latex, construct.Text(2))) return construct;
  }
  return std::nullopt;
}

void CheckCommands(bool AEnvironments, size_t AFirst, size_t ALast) {
  const std::vector<test::TLatexNestingFamily> families = test::CommandNestings(AEnvironments, true);
  for (size_t i = AFirst; i < std::min(ALast, families.size()); ++i)
    if (std::optional<TConstruct> construct = CommandConstruct(families[i]))
      CheckConstruct(*construct, kMaxLatexNestingDepth);
}

TEST(DeepRoundTripLatexShapes, ReadBackAtTheDeepestLevel) {
  for (const test::TLatexNesting& shape : test::LatexShapes())
    CheckConstruct(LatexConstruct(shape), kMaxLatexNestingDepth);
}

TEST(DeepRoundTripLatexCommands, FirstHalfReadBackAtTheDeepestLevel) {
  const size_t count = test::CommandNestings(false, true).size();
  CheckCommands(false, 0, count / 2);
}

TEST(DeepRoundTripLatexCommands2, SecondHalfReadBackAtTheDeepestLevel) {
  const size_t count = test::CommandNestings(false, true).size();
  CheckCommands(false, count / 2, count);
}

TEST(DeepRoundTripLatexEnvironments, ReadBackAtTheDeepestLevel) { CheckCommands(true, 0, SIZE_MAX); }

void CheckElements(size_t AFirst, size_t ALast) {
  const std::span<const test::TElementNesting> nestings = test::MathMLNestings();
  for (size_t i = AFirst; i < std::min(ALast, nestings.size()); ++i) {
    const test::TElementNesting& nesting = nestings[i];
    const std::u16string open(nesting.Open), close(nesting.Close);
    CheckConstruct({std::string("MathML ") + nesting.Name, TReader::MathML,
                    [open, close](int ALevels) {
                      return test::MathMLDocument(test::Nest(open, close, u"<mi>x</mi>", ALevels));
                    }},
                   TMathMLParser::kMaxElementNesting);
  }
}

TEST(DeepRoundTripMathML, FirstHalfReadBackAtTheDeepestLevel) {
  CheckElements(0, test::MathMLNestings().size() / 2);
}

TEST(DeepRoundTripMathML2, SecondHalfReadBackAtTheDeepestLevel) {
  CheckElements(test::MathMLNestings().size() / 2, test::MathMLNestings().size());
}

// Why the writer's text of the formula is not read back by the matching reader; empty when it is.
std::string ReadBackRefusal(const TMathDocument& ADocument, TWriter AWriter) {
  try {
    return test::Read(ReaderOf(AWriter), Written(ADocument, AWriter)) == nullptr ? "not read" : "";
  } catch (const EMathException& e) {
    return Utf16ToUtf8(e.Message());
  }
}

// A row of stretching fences that no closing fence ends, as many as the LaTeX reader keeps
// open and more, followed by items that write groups of their own: the LaTeX writers keep
// open only the \left commands that leave room for what follows them in the row, and every
// writer's text reads back.
TEST(DeepRoundTripLoneFences, RowsOfOpenFencesReadBackWithWhatFollows) {
  const std::u16string fence = u"<mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo>";
  for (const std::u16string_view after : {u"<mi>-</mi>", u"<mi>x</mi>", u"<mfrac><mi>a</mi><mi>b</mi></mfrac>",
                                          u"<msup><mi>x</mi><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow></msup>"})
    for (const int count : {kMaxLatexNestingDepth - 2, kMaxLatexNestingDepth, kMaxLatexNestingDepth + 40}) {
      std::u16string row = u"<mi>a</mi>";
      for (int i = 0; i < count; ++i) row += fence;
      row += after;
      const std::u16string text = test::MathMLDocument(u"<mrow>" + row + u"</mrow>");
      SCOPED_TRACE(Utf16ToUtf8(std::u16string(after)) + " after " + std::to_string(count) + " fences");
      const std::unique_ptr<TMathDocument> document = test::Read(TReader::MathML, text);
      ASSERT_NE(document, nullptr);
      for (const TWriter writer : kWriters) EXPECT_EQ(ReadBackRefusal(*document, writer), "") << WriterName(writer);
    }
}

// Opening brackets that nothing closes, deep in a chain of superscripts whose rest goes on
// inside them: the office MathML nests a fenced element for each, and keeps only those that
// leave room for the levels of what they hold.
TEST(DeepRoundTripLoneFences, OpenBracketsInADeepScriptChainReadBack) {
  const int deepest = test::DeepestAccepted(
      TReader::Latex, [](int ALevels) { return test::Nest(u"x^{", u"}", u"x", ALevels); }, kMaxLatexNestingDepth + 1);
  ASSERT_GT(deepest, 200);
  for (const auto& [before, brackets] : {std::pair{deepest - 60, 40}, std::pair{deepest / 2, 100},
                                        std::pair{deepest - 10, 8}, std::pair{20, 300}}) {
    // The script that holds the brackets is a row: a level of its own.
    const int after = deepest - before - 1;
    const std::u16string text = test::Nest(u"x^{", u"}", std::u16string(brackets, u'(') + test::Nest(u"x^{", u"}", u"x", after), before);
    SCOPED_TRACE(std::to_string(before) + " levels, " + std::to_string(brackets) + " brackets, " +
                 std::to_string(after) + " levels");
    const std::unique_ptr<TMathDocument> document = test::Read(TReader::Latex, text);
    ASSERT_NE(document, nullptr);
    for (const TWriter writer : kWriters) EXPECT_EQ(ReadBackRefusal(*document, writer), "") << WriterName(writer);
  }
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {
// What each writer writes of the LaTeX in FORMULANT_PROBE (or the MathML in
// FORMULANT_PROBE_MATHML), and how its reader reads that back (a tool for looking, not a
// check).
TEST(DeepRoundTrip, DISABLED_Probe) {
  const char* latex = std::getenv("FORMULANT_PROBE");
  const char* mathml = std::getenv("FORMULANT_PROBE_MATHML");
  if (latex == nullptr && mathml == nullptr) return;
  std::unique_ptr<TMathDocument> document =
      latex != nullptr ? test::Read(TReader::Latex, Utf8ToUtf16(latex)) : test::Read(TReader::MathML, Utf8ToUtf16(mathml));
  ASSERT_NE(document, nullptr);
  const TBytes stream = Stored(*document);
  for (const TWriter writer : kWriters) {
    const std::u16string text = Written(*document, writer);
    std::string back;
    try {
      std::unique_ptr<TMathDocument> read = test::Read(ReaderOf(writer), text);
      back = read == nullptr ? "not read" : Stored(*read) == stream ? "the same" : "otherwise";
    } catch (const EMathException& e) {
      back = "refused: " + Utf16ToUtf8(e.Message());
    }
    std::printf("%s: %s\n  reads back %s\n", WriterName(writer),
                text.size() > 2000 ? "(long)" : Utf16ToUtf8(text).c_str(), back.c_str());
    if (back == "otherwise" && text.size() <= 2000)
      std::printf("  %s\n  as %s\n", test::DumpAtom(&document->List()).c_str(),
                  test::DumpAtom(&test::Read(ReaderOf(writer), text)->List()).c_str());
  }
}
}  // namespace
}  // namespace formulant
