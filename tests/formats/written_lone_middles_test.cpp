// A middle delimiter that no \left of its row opens (read from "a\middle|b", or from a MathML
// infix fence outside a pair): LaTeX and MathJax refuse a \middle outside a \left ... \right
// pair, and we draw such a delimiter at its own size, spaced as its class. Classic LaTeX and
// MathJax write it as that delimiter in the command of its class; a \middle inside a pair stays.
// Each text reads back as a formula that draws the same picture, and the native text, which
// only our reader reads, keeps the \middle and reads back as itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/ascii.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/writers/latex_writer.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"
#include "left_right_pairs.h"
#include "read_back_util.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

std::string MiddleShown(const std::u16string& AText) { return Utf16ToUtf8(AText); }

// The number of \middle commands of AText that stand in no \left ... \right pair of their own
// group, and (in ALeftRightPaired) whether every group pairs its \left and \right.
int MiddlesOutsidePairs(const std::u16string& AText, bool& ALeftRightPaired) {
  const test::TLeftRightPairs pairs = test::LeftRightPairsOf(AText);
  ALeftRightPaired = pairs.Paired;
  return pairs.MiddlesOutside;
}

// Every delimiter the reader takes after \middle, the null one included, in the shapes a
// middle stands in: alone, between operands, scripted, in a fraction, in a cell, nested twice,
// under an accent beside a character, beside a pair that closes before it or a \right no \left opened, and inside a pair.
std::vector<std::u16string> MiddleFormulas() {
  std::vector<std::u16string> delimiters{u"."};
  for (int i = 0; i < kMathDelimiterCharCount; ++i)
    delimiters.push_back(SymbolToLatex(MathDelimiterChars[i], M::lcmNative, nullptr));
  std::vector<std::u16string> formulas;
  for (const std::u16string& d : delimiters) {
    const std::u16string middle = u"\\middle" + d + u" ";
    for (const std::u16string& row : {middle, u"a" + middle + u"b", u"a" + middle + u"^{2}b"}) {
      formulas.push_back(row);
      formulas.push_back(u"{" + row + u"}_{i}^{2}");
      formulas.push_back(u"x^{" + row + u"}");
      formulas.push_back(u"\\frac{" + row + u"}{2}");
      formulas.push_back(u"\\begin{matrix}" + row + u"&1\\\\2&" + row + u"\\end{matrix}");
      formulas.push_back(u"\\frac{\\sqrt{" + row + u"}}{x^{" + row + u"}}");
      // An accent over a row sets itself over the whole row, not as over one character.
      formulas.push_back(u"\\hat{" + row + u"x}");
      formulas.push_back(u"\\mathring{x" + row + u"}_{i}");
    }
    formulas.push_back(u"\\left( a \\right)" + middle + u"b");
    formulas.push_back(u"a" + middle + u"b \\right)");
    formulas.push_back(u"\\left( a" + middle + u"b \\right)" + middle + u"c");
  }
  return formulas;
}

TEST(WrittenLoneMiddles, ClientTextsHaveNoMiddleOutsideAPairAndDrawTheSameReadBack) {
  int lone = 0;
  int taken = 0;
  for (const std::u16string& formula : MiddleFormulas()) {
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
    if (document == nullptr) continue;
    ++taken;
    const std::u16string native = document->AsLatex(M::lcmNative, false);
    bool paired = true;
    if (MiddlesOutsidePairs(native, paired) > 0) ++lone;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (M mode : {M::lcmClassic, M::lcmMathJax}) {
      TMathStringList defines, packages;
      const std::u16string text = document->List().ToLatex(false, mode, defines, packages);
      EXPECT_EQ(MiddlesOutsidePairs(text, paired), 0) << MiddleShown(formula) << ": " << MiddleShown(text);
      EXPECT_TRUE(paired) << MiddleShown(formula) << ": " << MiddleShown(text);
    }
    for (const fuzz::TWrittenForm form :
         {fuzz::TWrittenForm::LatexNative, fuzz::TWrittenForm::LatexClassic, fuzz::TWrittenForm::LatexMathJax}) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << MiddleShown(formula)
                                    << "\n  written: " << MiddleShown(back.Text) << "\n  " << *back.Difference;
    }
    // The native text is our own: it keeps the middle and reads back as itself.
    EXPECT_EQ(MiddleShown(test::DocumentOfLatex(native)->AsLatex(M::lcmNative, false)), MiddleShown(native));
  }
  EXPECT_GT(taken, 500);
  EXPECT_GT(lone, 300) << "the reader should take middles outside a pair";
}

// A \right no \left of its row opened, null or not: the clients' texts pair every \left and
// \right of a group, and read back draw the same, under an accent too, where a null one keeps
// the row a row (the accent is set over it as over a box, not over its letter).
TEST(WrittenLoneMiddles, LoneRightsDrawTheSameReadBack) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view side : {u"\\right.", u"\\mright.", u"\\right)", u"\\mright\\rangle", u"\\middle."})
    for (std::u16string_view shape : {u"# x", u"x#", u"a=# x", u"\\hat{# x}", u"\\hat{x#}", u"\\ddddot{# x}",
                                      u"\\overleftrightarrow{# x}", u"\\vec{{# x}}", u"\\tilde{## x}", u"\\hat{#}",
                                      u"\\hat{#^{2} x}", u"x_{# x}^{b}", u"\\widehat{# xy}", u"\\underline{# x}",
                                      u"\\hat{{x}_{# x}^{b}}", u"\\xmark{{x}_{# x}}", u"\\vec{x^{# x}}"})
      formulas.push_back(test::Replaced(shape, side));
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = test::DocumentOfLatexTaken(formula);
    ASSERT_NE(document, nullptr) << MiddleShown(formula);
    for (M mode : {M::lcmClassic, M::lcmMathJax}) {
      TMathStringList defines, packages;
      const std::u16string text = document->List().ToLatex(false, mode, defines, packages);
      bool paired = true;
      EXPECT_EQ(MiddlesOutsidePairs(text, paired), 0) << MiddleShown(formula) << ": " << MiddleShown(text);
      EXPECT_TRUE(paired) << MiddleShown(formula) << ": " << MiddleShown(text);
    }
  }
  test::ExpectTextsDrawTheSame(formulas, test::kLatexWriters);
}

// A MathML infix fence outside a pair is a lone middle too.
TEST(WrittenLoneMiddles, MathMLInfixFencesOutsideAPairAreWrittenAsTheirDelimiter) {
  for (const char16_t* mathml :
       {u"<math><mi>a</mi><mo stretchy=\"true\" form=\"infix\">|</mo><mi>b</mi></math>",
        u"<math><mi>a</mi><mo fence=\"true\" form=\"infix\" stretchy=\"true\">&#x27E8;</mo><mi>b</mi></math>",
        u"<math><mfrac><mrow><mo stretchy=\"true\" form=\"infix\">/</mo><mi>x</mi></mrow><mn>2</mn></mfrac></math>"}) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(mathml, true, error);
    ASSERT_NE(document, nullptr) << error;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const fuzz::TWrittenForm form : {fuzz::TWrittenForm::LatexClassic, fuzz::TWrittenForm::LatexMathJax}) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      bool paired = true;
      EXPECT_EQ(MiddlesOutsidePairs(back.Text, paired), 0) << MiddleShown(back.Text);
      EXPECT_NE(back.Text.find(u"\\mathrel{"), std::u16string::npos) << MiddleShown(back.Text);
      EXPECT_FALSE(back.Difference) << MiddleShown(back.Text) << "\n  " << *back.Difference;
    }
  }
}

}  // namespace
}  // namespace formulant
