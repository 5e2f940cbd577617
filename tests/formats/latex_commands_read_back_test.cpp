// Commands the classic and MathJax dialects' clients lack, written so that the client draws
// them (a definition the text carries, or constructs the client has) and our reader reads the
// text back as the same picture: vertical moves, hidden slots, the figure space, sizes between
// the client's own, slanted fractions, and named operators whose limits go under and over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

constexpr TWrittenForm kClientDialects[] = {TWrittenForm::LatexClassic, TWrittenForm::LatexMathJax};

std::unique_ptr<TMathDocument> ReadNative(const std::u16string& AText) {
  std::string error;
  return fuzz::ReadWritten(AText, TWrittenForm::LatexNative, error);
}

// Each construct in the shapes a command meets: alone, in a row between a relation and a
// binary operator, scripted as a group, as a script, over a base, as a numerator, in a cell.
std::vector<std::u16string> InShapes(std::u16string_view AConstruct) {
  const std::u16string c(AConstruct);
  return {c,
          u"a+" + c + u"=b",
          u"{" + c + u"}_{a}^{b}",
          u"x^{" + c + u"}",
          u"\\overset{" + c + u"}{a}",
          u"\\frac{" + c + u"}{b}",
          u"\\begin{matrix}" + c + u"&a\\\\b&c\\end{matrix}"};
}

void ExpectReadBackDrawnSame(std::u16string_view AConstruct) {
  for (const std::u16string& formula : InShapes(AConstruct)) {
    const std::unique_ptr<TMathDocument> document = ReadNative(formula);
    ASSERT_NE(document, nullptr) << Utf16ToUtf8(formula);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : kClientDialects) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << Utf16ToUtf8(formula)
                                    << "\n  written: " << Utf16ToUtf8(back.Text) << "\n  " << *back.Difference;
    }
  }
}

// A move up or down draws its base shifted and keeps the base's room: classic LaTeX defines
// the commands in its document, MathJax raises the base without room beside its phantom.
TEST(LatexCommandsReadBack, VerticalMovesKeepTheirShiftAndRoom) {
  for (std::u16string_view construct :
       {u"\\moveup1em {a}", u"\\movedown1em {a}", u"\\moveup2pt {x+y}", u"\\movedown0.5em {\\frac{1}{2}}",
        u"x\\moveup3mu {=}y", u"a\\movedown1em {+}b"})
    ExpectReadBackDrawnSame(construct);
  // Classic LaTeX shifts a box, which takes no math units: a shift in them is written in ems.
  for (const char16_t* formula : {u"\\moveup3mu {a}", u"x^{\\movedown-2mu {a}}"}) {
    const std::unique_ptr<TMathDocument> document = ReadNative(formula);
    ASSERT_NE(document, nullptr);
    const std::u16string text = fuzz::WrittenText(*document, TWrittenForm::LatexClassic);
    ASSERT_NE(text.find(u"\\move"), std::u16string::npos) << Utf16ToUtf8(text);
    EXPECT_EQ(text.find(u"mu}"), std::u16string::npos) << Utf16ToUtf8(text);
  }
}

// MathJax writes the base of a vertical move twice (moved and as the room): moves nested a few
// levels deep are written so, deeper ones keep their base in place, so that the text does not
// double at every level.
TEST(LatexCommandsReadBack, NestedVerticalMovesDoNotDoubleMathJaxTextAtEveryLevel) {
  for (std::u16string_view construct :
       {u"\\moveup1em {\\movedown2em {a}}", u"\\moveup1em {\\movedown2em {\\moveup1em {a}}}",
        u"\\movedown1pt {x+\\moveup2pt {\\frac{\\movedown1pt {a}}{b}}}"})
    ExpectReadBackDrawnSame(construct);
  std::u16string formula = u"a+b";
  for (int i = 0; i < 24; ++i) formula = u"\\moveup1pt {" + formula + u"}";
  const std::unique_ptr<TMathDocument> document = ReadNative(formula);
  ASSERT_NE(document, nullptr);
  const std::u16string text = fuzz::WrittenText(*document, TWrittenForm::LatexMathJax);
  EXPECT_LT(text.size(), 40 * formula.size()) << Utf16ToUtf8(text.substr(0, 400));
  std::string error;
  EXPECT_NE(fuzz::ReadWritten(text, TWrittenForm::LatexMathJax, error), nullptr) << error;
}

// A hidden slot keeps the room of the square it hides (and reads back as the slot); a named
// operator with limits keeps them under and over it when scripted as a group, and a stacked
// relation over its base in the smaller styles too; a size, a
// slanted fraction or a wide accent the client lacks is its own command, defined with the text.
TEST(LatexCommandsReadBack, SlotsOperatorsSizesAndFractionsReadBackAsDrawn) {
  for (std::u16string_view construct :
       {u"\\hiddenplaceholder", u"\\argmin", u"\\argmax", u"\\Tiny x", u"\\sixptsize x", u"\\footnotesize x",
        u"\\scriptscriptsize x", u"\\footnotesize a\\Tiny b", u"\\lfrac{a}{b}", u"\\sfrac{1}{2}",
        u"\\lfrac{x+1}{\\sfrac{a}{b}}", u"\\stackrel{a}{=}", u"\\stackrel{\\stackrel{1}{2}}{b}", u"\\widecheck{a}",
        u"\\widecheck{x+y}"})
    ExpectReadBackDrawnSame(construct);
}

// The figure space has the width of a digit and no height, in the text style: classic LaTeX
// defines it as the digit's horizontal phantom, as MathJax does.
TEST(LatexCommandsReadBack, FigureSpaceTakesNoHeightInClassicLatex) {
  for (std::u16string_view formula : {u"\\numsp", u"a\\numsp x", u"1\\numsp 000", u"{\\numsp}_{a}^{b}", u"{\\numsp}\\ge",
                                      u"\\frac{\\numsp 1}{2}", u"\\sqrt{\\numsp}", u"\\begin{matrix}\\numsp&a\\\\b&c\\end{matrix}"}) {
    const std::unique_ptr<TMathDocument> document = ReadNative(std::u16string(formula));
    ASSERT_NE(document, nullptr) << Utf16ToUtf8(std::u16string(formula));
    const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexClassic);
    EXPECT_FALSE(back.Difference) << Utf16ToUtf8(std::u16string(formula)) << "\n  written: " << Utf16ToUtf8(back.Text)
                                  << "\n  " << *back.Difference;
  }
}

// A combining mark or a bracket over or under standing as a character of its own, after a
// group or an atom: MathJax LaTeX writes an accent it has no command for as the mark after its
// braced base, so the character alone is braced too, and reads back as itself.
TEST(LatexCommandsReadBack, MarksStandingAloneReadBackInMathJax) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view mark : {u"\\enclosecircle", u"\\enclosesquare", u"\\enclosediamond", u"\\enclosetriangle",
                                   u"\\code{x0301}", u"\\code{x23DC}", u"\\code{xFE20}"})
    for (std::u16string_view before : {u"{\\ast}", u"{a+b}", u"a", u"{\\pmb{a}}", u""}) {
      std::u16string formula(before);
      formula += mark;
      formulas.push_back(formula);
      formulas.push_back(u"x=" + formula + u"+y");
    }
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = ReadNative(formula);
    ASSERT_NE(document, nullptr) << Utf16ToUtf8(formula);
    const fuzz::TReadBack back = fuzz::ReadBack(*document, TWrittenForm::LatexMathJax);
    EXPECT_FALSE(back.Difference) << Utf16ToUtf8(formula) << "\n  written: " << Utf16ToUtf8(back.Text) << "\n  "
                                  << *back.Difference;
  }
}

}  // namespace
}  // namespace formulant
