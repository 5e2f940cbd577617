/*
 * Checks how LaTeX and MathML input becomes the content of an equation, and what is left behind
 * when the input is refused. The tests pass text to an import method together with variables for
 * the error, position and line index, then read the equation back through Text, AsLatex and
 * IsMultiline. Most refusal tests start from a known formula such as "q" or "k", so that a lost or
 * half-replaced formula shows. The last two tests cover the conversion between code points and
 * atoms and the switch between single and multi-line content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glimmet/core/math_equation.h"
#include "glimmet/core/multiple_content.h"
#include "tests/glimmet/glimmet_test_util.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::EquationOf;
using testing::U8;

// "\r\n", "\n" and "\r" each separate paragraphs, and a multi-line text is put together again with
// "\r\n" after every paragraph, the last included: "a\nb\rc" comes back as "a\r\nb\r\nc\r\n". A
// single formula followed by a line break stays single and keeps its text unchanged.
TEST(EquationImport, FromLatexSplitsIntoParagraphs) {
  struct Case {
    const char16_t* text;
    bool multiline;
    const char* getText;
    int32_t lines;  // paragraphs of a multi-line content
  } cases[] = {
      {u"x", false, "x", 0},
      {u"a\r\nb", true, "a\r\nb\r\n", 2},
      {u"a\nb\rc", true, "a\r\nb\r\nc\r\n", 3},
      {u"\\frac{1}{2}\r\n", false, "\\frac{1}{2}\r\n", 0},
  };
  for (const Case& c : cases) {
    TMathEquation equation;
    int32_t index = 0;
    int32_t position = 0;
    std::u16string error;
    ASSERT_TRUE(equation.FromLatex(c.text, index, error, position)) << U8(c.text);
    // On success the index is 1 even for three paragraphs, so it is no count of the lines read.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(equation.IsMultiline(), c.multiline) << U8(c.text);
    EXPECT_EQ(U8(equation.Text()), c.getText);
    if (c.multiline) {
      EXPECT_EQ(dynamic_cast<const TMathMultipleContent&>(*equation.GetContent()).Document().Count(), c.lines);
    }
  }
}

// Lines are numbered from 1: in "a\nb\n\\sqrt{" the third line fails and index becomes 3, although
// the two lines before it are good.
TEST(EquationImport, ABadLineLeavesTheFormulaAndNamesTheLine) {
  struct Case {
    const char16_t* text;
    int32_t index;
    int32_t position;
  } cases[] = {
      {u"\\frac{1}{", 1, 0},
      {u"\\frac{1}{\r\nb", 1, 0},
      {u"a\r\n\\sqrt{", 2, 0},
      {u"a\nb\n\\sqrt{", 3, 0},
  };
  for (const Case& c : cases) {
    // The formula is set before the listener connects, so the count covers the failed import
    // alone.
    auto equation = EquationOf(u"y+1");
    int changes = 0;
    TConnection counted = equation->OnChange.Connect([&](TMathEquation&) { ++changes; });
    int32_t index = 0;
    int32_t position = 0;
    std::u16string error;
    EXPECT_FALSE(equation->FromLatex(c.text, index, error, position)) << U8(c.text);
    EXPECT_EQ(index, c.index) << U8(c.text);
    EXPECT_FALSE(error.empty()) << U8(c.text);
    EXPECT_GT(position, 0) << U8(c.text);
    EXPECT_EQ(U8(equation->Text()), "y+1") << U8(c.text);
    EXPECT_FALSE(equation->IsMultiline());
    EXPECT_EQ(changes, 0);
  }
}

TEST(EquationImport, ErrorPositionMatchesTheSyntaxCheck) {
  const std::u16string text = u"a+\\undefinedcommandname{b}";
  std::u16string checkError;
  int32_t checkPosition = 0;
  EXPECT_FALSE(TMathEquation::SimpleCheckSyntax(text, checkError, checkPosition));
  TMathEquation equation;
  std::u16string error;
  int32_t position = 0;
  EXPECT_FALSE(equation.FromLatexSingleline(text, error, position));
  // Position and message are compared with the syntax check, not with fixed values, so a reworded
  // message passes as long as both paths give the same one.
  EXPECT_EQ(position, checkPosition);
  EXPECT_EQ(U8(error), U8(checkError));
  EXPECT_EQ(equation.GetContent(), nullptr) << "the equation still has no content";
}

TEST(EquationImport, EmptyLineListIsRefused) {
  auto equation = EquationOf(u"k");
  int32_t index = 0;
  int32_t position = 0;
  std::u16string error;
  // An empty list has no line whose number could be reported, so only the refusal and the kept
  // formula are checked.
  EXPECT_FALSE(equation->FromLatexMultiline({}, index, error, position));
  EXPECT_EQ(U8(equation->Text()), "k");
}

// Without a display attribute the result is inline; "block" turns that off. Refused rows expect
// the old "q".
TEST(EquationImport, FromMathMLTakesTheDisplayModeAndRefusesOtherDocuments) {
  struct Case {
    const char16_t* mathml;
    bool ok;
    bool displayInline;
    const char* latex;
  } cases[] = {
      {u"<math><mi>x</mi><mo>+</mo><mn>1</mn></math>", true, true, "x + 1"},
      {u"<math display=\"block\"><msup><mi>x</mi><mn>2</mn></msup></math>", true, false, "x^{2}"},
      {u"<svg><g/></svg>", false, false, "q"},
      {u"not xml at all <", false, false, "q"},
  };
  for (const Case& c : cases) {
    auto equation = EquationOf(u"q");
    std::u16string error;
    EXPECT_EQ(equation->FromMathML(c.mathml, error), c.ok) << U8(c.mathml);
    EXPECT_EQ(U8(equation->AsLatex(TLatexCompartibleMode::lcmNative)), c.latex) << U8(c.mathml);
    if (c.ok) {
      EXPECT_EQ(equation->DisplayInline(), c.displayInline) << U8(c.mathml);
    }
  }
}

TEST(EquationImport, MathMLReaderErrorsComeBackAsText) {
  auto equation = EquationOf(u"q");
  std::u16string error;
  // This is well-formed XML, so the refusal comes from the nested mi elements.
  EXPECT_FALSE(equation->FromMathML(u"<math><mi><mi>x</mi></mi></math>", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(U8(equation->Text()), "q");
}

TEST(EquationImport, CodePointsAndTextAtoms) {
  const std::vector<uint32_t> codes = {0x61, 0x1D465, 0x3B1};
  const std::u16string text = CodePointsToString(codes);
  // 0x1D465 lies above 0xFFFF and takes two UTF-16 units, which gives 1 + 2 + 1 = 4 units for
  // three atoms.
  EXPECT_EQ(text.size(), 4u);
  EXPECT_EQ(StringToCodePoints(text), codes);
  EXPECT_EQ(StringToAtomList(text)->Count(), 3);
}

TEST(EquationImport, ContentKindChangesKeepTheFormula) {
  auto equation = EquationOf(u"a\r\nb");
  ASSERT_TRUE(equation->IsMultiline());
  equation->ForceContentType(false);
  EXPECT_FALSE(equation->IsMultiline());
  EXPECT_FALSE(equation->AsLatex(TLatexCompartibleMode::lcmNative).empty());
  equation->ForceContentType(true);
  EXPECT_TRUE(equation->IsMultiline());
  // Going through the single form joined the two paragraphs, so switching back yields one
  // paragraph, not two.
  EXPECT_EQ(dynamic_cast<const TMathMultipleContent&>(*equation->GetContent()).Document().Count(), 1);

  TMathEquation copy;
  copy.Assign(*equation);
  EXPECT_TRUE(copy.IsMultiline());
  EXPECT_EQ(U8(copy.Text()), U8(equation->Text()));
}

}  // namespace
}  // namespace formulant
