// Formulas nested as deep as the LaTeX reader takes them, written by every writer and read
// back by the matching reader: what a user holds can be saved or copied and opened again. The
// writers may need more markup levels than the formula has (a degree in braces inside its
// option, a box written as a macro, a matrix as a table in a fenced row); the readers count the
// formula's levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/formats/latex_atom_dump.h"
#include "tests/formats/latex_document.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

enum class TWriter { LatexNative, LatexClassic, LatexMathJax, MathMLClassic, MathMLOffice };

constexpr TWriter kAllWriters[] = {TWriter::LatexNative, TWriter::LatexClassic, TWriter::LatexMathJax,
                                   TWriter::MathMLClassic, TWriter::MathMLOffice};

struct TShape {
  const char* Name;
  std::u16string_view Open, Close, Core;
  // The writers whose text is read back at the deepest level (all by default).
  std::vector<TWriter> Writers = {std::begin(kAllWriters), std::end(kAllWriters)};
};

// Each shape nests its opening, the core and as many closings.
const TShape kShapes[] = {
    {"RootDegree", u"\\sqrt[", u"]{a}", u"a"},
    {"ArrowUnder", u"\\xleftarrow[", u"]{a}", u"a"},
    {"ArrowOverAndUnder", u"\\xrightarrow[b]{", u"}", u"a"},
    {"Cancel", u"\\cancel{", u"}", u"x"},
    {"Underbrace", u"\\underbrace{", u"}", u"x"},
    {"Overbrace", u"\\overbrace{", u"}", u"x"},
    {"Pmatrix", u"\\begin{pmatrix}", u"\\end{pmatrix}", u"x"},
    {"PmatrixOfTwoCells", u"\\begin{pmatrix}a&", u"\\end{pmatrix}", u"x"},
    {"Cases", u"\\begin{cases}", u"\\end{cases}", u"x"},
    {"Fence", u"\\left(", u"\\right)", u"x"},
    {"BareFenceWithMiddle", u"\\left.a\\middle|", u"\\right.", u"x"},
};

std::u16string Nested(const TShape& AShape, int ALevels) {
  std::u16string text;
  for (int i = 0; i < ALevels; ++i) text += AShape.Open;
  text += AShape.Core;
  for (int i = 0; i < ALevels; ++i) text += AShape.Close;
  return text;
}

bool Reads(const TShape& AShape, int ALevels) {
  TMathDocument document;
  try {
    ReadLatexInto(Nested(AShape, ALevels), document.List());
  } catch (const EMathException&) {
    return false;
  }
  return true;
}

// The most levels of the shape the LaTeX reader takes, up to its nesting limit.
int DeepestLevels(const TShape& AShape) {
  if (Reads(AShape, kMaxLatexNestingDepth)) return kMaxLatexNestingDepth;
  int accepted = 1, refused = kMaxLatexNestingDepth;
  EXPECT_TRUE(Reads(AShape, accepted));
  while (refused - accepted > 1) {
    const int middle = (accepted + refused) / 2;
    (Reads(AShape, middle) ? accepted : refused) = middle;
  }
  return accepted;
}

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

bool IsMathML(TWriter AWriter) { return AWriter == TWriter::MathMLClassic || AWriter == TWriter::MathMLOffice; }

// The formula as the writer writes it: the document's text, or for classic LaTeX the formula
// without the document around it, as it is pasted.
std::u16string Written(const TMathDocument& ADocument, TWriter AWriter) {
  switch (AWriter) {
    case TWriter::LatexNative: return ADocument.AsLatex(M::lcmNative, true);
    case TWriter::LatexClassic: {
      TMathStringList defines, packages;
      return ADocument.List().ToLatex(false, M::lcmClassic, defines, packages);
    }
    case TWriter::LatexMathJax: return ADocument.AsLatex(M::lcmMathJax, true);
    case TWriter::MathMLClassic: return ADocument.AsMathML(false, false, true);
    case TWriter::MathMLOffice: return ADocument.AsMathML(false, true, true);
  }
  return {};
}

// The text read by the matching reader into a new document.
std::unique_ptr<TMathDocument> ReadBack(const std::u16string& AText, TWriter AWriter) {
  auto document = std::make_unique<TMathDocument>();
  if (!IsMathML(AWriter)) {
    ReadLatexInto(AText, document->List());
    return document;
  }
  platform::XmlDocument xml;
  EXPECT_TRUE(TMathMLParser::LoadDocument(xml, AText));
  TMathMLParser parser;
  parser.ParseDocument(&xml);
  std::unique_ptr<TMathAtomList> list = parser.ExtractList();
  list->TransferRootProperties(document->List());
  document->List().AddAtoms(list->ExtractAllAtoms(false, false));
  return document;
}

// Where two texts part: a few characters of each from the first that differs.
std::string Parting(const std::u16string& AOne, const std::u16string& AOther) {
  size_t at = 0;
  while (at < AOne.size() && at < AOther.size() && AOne[at] == AOther[at]) ++at;
  const size_t from = at > 40 ? at - 40 : 0;
  return "at " + std::to_string(at) + ": \"" + Utf16ToUtf8(AOne.substr(from, 100)) + "\" vs \"" +
         Utf16ToUtf8(AOther.substr(from, 100)) + "\"";
}

class DeepWrittenFormulas : public ::testing::TestWithParam<TShape> {};

TEST_P(DeepWrittenFormulas, EveryWriterIsReadBackAtTheDeepestLevel) {
  const TShape& shape = GetParam();
  const int levels = DeepestLevels(shape);
  // Deeper than any writer's markup doubled would have been read.
  ASSERT_GT(levels, kMaxLatexNestingDepth / 2 + 1);
  const std::unique_ptr<TMathDocument> formula = test::DocumentOfLatex(Nested(shape, levels));
  const std::u16string native = Written(*formula, TWriter::LatexNative);
  for (const TWriter writer : shape.Writers) {
    SCOPED_TRACE(std::string(WriterName(writer)) + ", " + std::to_string(levels) + " levels");
    const std::u16string text = Written(*formula, writer);
    std::unique_ptr<TMathDocument> read;
    try {
      read = ReadBack(text, writer);
    } catch (const EMathException& e) {
      ADD_FAILURE() << "refused: " << Utf16ToUtf8(e.Message());
      continue;
    }
    // The same formula: LaTeX says so in the pack's dialect; MathML, which has no matrix
    // commands of its own, in the same MathML again, or, where the shape two levels deep
    // reads back otherwise (a brace under a brace reads as an operator under it), the same
    // from the second reading on.
    if (!IsMathML(writer)) {
      const std::u16string readNative = Written(*read, TWriter::LatexNative);
      EXPECT_TRUE(readNative == native) << "read back differs " << Parting(readNative, native);
      continue;
    }
    const std::unique_ptr<TMathDocument> shallow = test::DocumentOfLatex(Nested(shape, 2));
    const std::u16string shallowText = Written(*shallow, writer);
    const std::u16string again = Written(*read, writer);
    const std::unique_ptr<TMathDocument> shallowRead = ReadBack(shallowText, writer);
    // Where the shape two levels deep reads back to the formula itself (delimiters the writer
    // wrote as a fence, read loose where a fence would lie too deep), so does the deepest.
    if (Written(*shallowRead, TWriter::LatexNative) == Written(*shallow, TWriter::LatexNative)) {
      EXPECT_TRUE(Written(*read, TWriter::LatexNative) == native) << "read back differs";
    }
    if (Written(*shallowRead, writer) == shallowText) {
      EXPECT_TRUE(again == text) << "written again differs";
    } else {
      EXPECT_TRUE(Written(*ReadBack(again, writer), writer) == again) << "written a third time differs";
    }
  }
}

std::string ShapeName(const ::testing::TestParamInfo<TShape>& AInfo) { return AInfo.param.Name; }

INSTANTIATE_TEST_SUITE_P(Shapes, DeepWrittenFormulas, ::testing::ValuesIn(kShapes), ShapeName);

// The readers still refuse what is deeper than the formula levels they take: MathML rows that
// only wrap, nested past every limit, and formulas one level past the deepest.
TEST(DeepWrittenFormulas, MarkupDeeperThanAnyFormulaIsRefused) {
  auto mathmlError = [](const std::u16string& ABody) -> std::u16string {
    platform::XmlDocument xml;
    if (!TMathMLParser::LoadDocument(xml, u"<math>" + ABody + u"</math>")) return u"(not XML)";
    try {
      TMathMLParser parser;
      parser.ParseDocument(&xml);
    } catch (const EMathMLException& e) {
      return e.Message();
    }
    return u"(read)";
  };
  auto nest = [](std::u16string_view AOpen, std::u16string_view AClose, std::u16string_view ACore, int ALevels) {
    std::u16string text;
    for (int i = 0; i < ALevels; ++i) text += AOpen;
    text += ACore;
    for (int i = 0; i < ALevels; ++i) text += AClose;
    return text;
  };
  const std::u16string tooDeep = EMathException(TMathErrorId::meNestedTooDeeply).Message();
  const int elements = TMathMLParser::kMaxElementNesting;
  struct TCase {
    const char* Name;
    std::u16string Body;
    bool Refused;
  };
  const TCase cases[] = {
      // Rows that wrap one element count no level of the formula, but elements nest no deeper
      // than the reader's cap.
      {"wrapping rows at the cap", nest(u"<mrow>", u"</mrow>", u"<mi>x</mi>", elements - 1), false},
      {"wrapping rows past the cap", nest(u"<mrow>", u"</mrow>", u"<mi>x</mi>", elements + 1), true},
      {"styles past the cap", nest(u"<mstyle>", u"</mstyle>", u"<mi>x</mi>", elements + 1), true},
      // Rows of two items, fences and fenced tables are levels of the formula.
      {"rows past the limit", nest(u"<mrow><mi>a</mi>", u"</mrow>", u"<mi>x</mi>", TMathMLParser::kMaxNesting + 1),
       true},
      {"fences past the limit", nest(u"<mfenced>", u"</mfenced>", u"<mi>x</mi>", TMathMLParser::kMaxNesting + 1),
       true},
      {"fenced tables past the limit",
       nest(u"<mfenced><mtable><mtr><mtd>", u"</mtd></mtr></mtable></mfenced>", u"<mi>x</mi>",
            TMathMLParser::kMaxNesting + 1),
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::u16string error = mathmlError(c.Body);
    if (c.Refused)
      EXPECT_EQ(Utf16ToUtf8(error), Utf16ToUtf8(tooDeep));
    else
      EXPECT_EQ(Utf16ToUtf8(error), "(read)");
  }
  // One level past the deepest LaTeX reading of a shape is refused in LaTeX.
  for (const TShape& shape : kShapes) {
    const int levels = DeepestLevels(shape);
    if (levels < kMaxLatexNestingDepth) {
      EXPECT_FALSE(Reads(shape, levels + 1)) << shape.Name;
    }
  }
}

// A brace group around one command nests no deeper than the command: "{\cancel{...}}" reads
// as deep as "\cancel{...}". A group of anything more keeps its own level.
TEST(DeepWrittenFormulas, AGroupAroundOneCommandIsThatCommandsLevel) {
  const int deepest = DeepestLevels({"Cancel", u"\\cancel{", u"}", u"x"});
  struct TCase {
    TShape Shape;
    bool Read;
  };
  const TCase cases[] = {
      {{"braced", u"{\\cancel{", u"}}", u"x"}, true},
      {{"braced with blanks", u"{ \\cancel {", u"} }", u"x"}, true},
      {{"braced overline", u"{\\overline{", u"}}", u"x"}, true},
      {{"braced with an item after", u"{\\cancel{", u"}y}", u"x"}, false},
      {{"braced with an item before", u"{y\\cancel{", u"}}", u"x"}, false},
      {{"braced with a script", u"{\\cancel{", u"}}^{2}", u"x"}, false},
      {{"braced twice", u"{{\\cancel{", u"}}}", u"x"}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Shape.Name);
    EXPECT_EQ(Reads(c.Shape, deepest), c.Read);
    EXPECT_TRUE(Reads(c.Shape, 2));
  }
}

// The same holds for the pairs the dialects write for one construct: an \underset whose base
// is an \overset alone (under and over on one base), and MathJax's accent, a group of the
// braced base and the mark; and classic LaTeX's box of math alone that \raise and \vcenter
// take. Each reads as deep as the command it stands for, and what is more than that keeps its
// own level.
TEST(DeepWrittenFormulas, APairWrittenForOneConstructIsThatConstructsLevel) {
  struct TCase {
    TShape Shape;
    bool Read;
  };
  struct TFamily {
    TShape Command;
    std::vector<TCase> Cases;
  };
  const std::vector<TFamily> families = {
      {{"under and over", u"\\underoverset{a}{b}{", u"}", u"x"},
       {{{"an overset under", u"\\underset{a}{\\overset{b}{", u"}}", u"x"}, true},
        {{"an underset over", u"\\overset{b}{ \\underset{a}{", u"} }", u"x"}, true},
        {{"an underset under", u"\\underset{a}{\\underset{b}{", u"}}", u"x"}, false},
        {{"an overset with a script under", u"\\underset{a}{\\overset{b}{", u"}^2}", u"x"}, false}}},
      {{"accent", u"\\hat{", u"}", u"x"},
       {{{"base and mark", u"{{", u"} \\unicode{x0332}}", u"x"}, true},
        {{"base, an item and the mark", u"{{", u"}y \\unicode{x0332}}", u"x"}, false}}},
      {{"raised", u"\\raise 2pt{", u"}", u"x"},
       {{{"math in a box", u"\\raise 2pt\\hbox{${", u"}$}", u"x"}, true},
        {{"math in a box with an item", u"\\raise 2pt\\hbox{$a{", u"}$}", u"x"}, false}}},
      {{"vertically centred", u"\\vcenter{", u"}", u"x"},
       {{{"math in a box", u"\\vcenter{\\hbox{\\({", u"}\\)}}", u"x"}, true},
        {{"math and text in a box", u"\\vcenter{\\hbox{a\\({", u"}\\)}}", u"x"}, false}}},
  };
  for (const auto& family : families) {
    const int deepest = DeepestLevels(family.Command);
    ASSERT_LT(deepest, kMaxLatexNestingDepth) << family.Command.Name;
    for (const TCase& c : family.Cases) {
      SCOPED_TRACE(std::string(family.Command.Name).append(", ").append(c.Shape.Name));
      EXPECT_EQ(Reads(c.Shape, deepest), c.Read);
      EXPECT_TRUE(Reads(c.Shape, 2));
    }
  }
}

// An option that is one brace group is that group's content, as TeX reads it: the degree or
// under part is the same as without the braces. An empty group stays an empty part, and an
// option of more than one group is read as it stands.
TEST(DeepWrittenFormulas, AnOptionInBracesIsItsContent) {
  // The atoms read, as a tree.
  auto native = [](std::u16string_view ALatex) { return test::DumpAtom(&test::DocumentOfLatex(ALatex)->List()); };
  const std::pair<std::u16string_view, std::u16string_view> same[] = {
      {u"\\sqrt[{3}]{x}", u"\\sqrt[3]{x}"},
      {u"\\sqrt[{a+b}]{x}", u"\\sqrt[a+b]{x}"},
      {u"\\sqrt[{\\sqrt[3]{y}}]{x}", u"\\sqrt[\\sqrt[3]{y}]{x}"},
      {u"\\xleftarrow[{\\xleftarrow[a]{b}}]{c}", u"\\xleftarrow[\\xleftarrow[a]{b}]{c}"},
      {u"\\sqrt[{\\uproot{2}3}]{x}", u"\\sqrt[\\uproot{2}3]{x}"},
      {u"\\sqrt[{{a}{b}}]{x}", u"\\sqrt[{a}{b}]{x}"},
      // So is a braced degree after its shifts, as the writers part it from them.
      {u"\\sqrt[\\leftroot{-2}\\uproot{3}{\\sqrt{y}}]{x}", u"\\sqrt[\\leftroot{-2}\\uproot{3}\\sqrt{y}]{x}"},
      {u"\\sqrt[\\leftrootex{1pt}{a}]{x}", u"\\sqrt[\\leftrootex{1pt}a]{x}"},
  };
  for (const auto& [braced, plain] : same) EXPECT_EQ(native(braced), native(plain)) << Utf16ToUtf8(braced);
  // An empty group is an empty degree (a root with an empty index, not a square root) and an
  // empty part under the arrow.
  EXPECT_NE(native(u"\\sqrt[{}]{x}"), native(u"\\sqrt{x}"));
  EXPECT_NE(native(u"\\xleftarrow[{ }]{x}"), native(u"\\xleftarrow{x}"));
}

}  // namespace
}  // namespace formulant
