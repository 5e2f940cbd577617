// Looks of ours that MathML has no word for, or says only in some places, read back from
// either flavour as drawn: scripts on a group of one item, sets over an operator or a bracket,
// limits set over and under in every style, the text and display kinds of fractions and
// stacks, script-size tables and the outer lines of a table. Each is tried in several places
// (alone, in a script, in a fraction, under scripts, in a cell): the formula written by each
// MathML writer and read back by our reader draws the same picture (fuzz/written_picture.h).
#include <gtest/gtest.h>

#include <initializer_list>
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

std::u16string LooksJoined(std::initializer_list<std::u16string_view> APieces) {
  std::u16string s;
  for (std::u16string_view piece : APieces) s.append(piece);
  return s;
}

std::string LooksShown(const std::u16string& AText) {
  std::string s = Utf16ToUtf8(AText);
  return s.size() > 600 ? s.substr(0, 600) + "..." : s;
}

using TLooksPlaces = std::initializer_list<std::pair<std::u16string_view, std::u16string_view>>;

// Every item put in every place: a place is its text before and after the item.
std::vector<std::u16string> LooksInPlaces(const std::vector<std::u16string>& AItems, TLooksPlaces APlaces) {
  std::vector<std::u16string> formulas;
  for (const std::u16string& item : AItems)
    for (const auto& [before, after] : APlaces) formulas.push_back(LooksJoined({before, item, after}));
  return formulas;
}

std::vector<std::u16string> LooksTexts(std::initializer_list<std::u16string_view> ATexts) {
  return std::vector<std::u16string>(ATexts.begin(), ATexts.end());
}

// Each MathML flavour's read back of every formula draws the same picture as the formula.
void ExpectLooksReadBack(const std::vector<std::u16string>& AFormulas) {
  for (const std::u16string& formula : AFormulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = fuzz::ReadWritten(formula, TWrittenForm::LatexNative, error);
    ASSERT_NE(document, nullptr) << LooksShown(formula) << ": " << error;
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const TWrittenForm form : {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice}) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, form);
      EXPECT_FALSE(back.Difference) << fuzz::WrittenFormName(form) << ": " << LooksShown(formula)
                                    << "\n  written: " << LooksShown(back.Text) << "\n  " << *back.Difference;
    }
  }
}

// Scripts on a group of one item are placed as on a box, where the item alone places them by
// its own rules: a big operator (its limits), a bracket over or under, a fence, a name, an
// item with a size, style or colour (which the scripts would take). The group's scripts stay
// the group's, beside it or over and under it, whatever the item.
TEST(ReadBackMathMLLooks, ScriptedGroupsOfOneItemKeepTheirScripts) {
  std::vector<std::u16string> groups;
  for (std::u16string_view item :
       {u"\\int", u"\\iint", u"\\oint", u"\\idotsint", u"\\sum", u"\\max", u"\\liminf", u"\\argmax",
        u"\\overbrace{a}", u"\\underbrace{x+y}", u"\\overparen{x}", u"\\underbracket{a}", u"\\binom{n}{k}",
        u"\\dbinom{a}{b}", u"\\choose", u"\\brack", u"\\scriptstyle x", u"\\large x", u"\\color{red}x",
        u"\\href{https://example.org}{x}", u"\\left(a\\right)", u"\\begin{pmatrix}a\\\\b\\end{pmatrix}"})
    for (std::u16string_view scripts : {u"_{a}^{b}", u"_{i}", u"^{2}"})
      groups.push_back(LooksJoined({u"{", item, u"}", scripts}));
  ExpectLooksReadBack(
      LooksInPlaces(groups, {{u"", u""}, {u"\\frac{", u"}{2}"}, {u"x^{", u"}"}, {u"\\begin{matrix}", u"&a\\end{matrix}"}}));
}

// A set over or under a base that would take the parts as its own limits or scripts (a big
// operator, a group of operator class, a bracket over or under) stays a set.
TEST(ReadBackMathMLLooks, SetsOverOperatorsAndBracketsStaySets) {
  std::vector<std::u16string> sets;
  for (std::u16string_view base : {u"\\int", u"\\sum", u"\\mathop{a}", u"\\overbrace{a}",
                                   u"\\underbrace{a+b}", u"\\underparen{x}", u"{\\int}"})
    for (std::u16string_view set : {u"\\underset{u}{", u"\\overset{o}{", u"\\underoverset{u}{o}{"})
      sets.push_back(LooksJoined({set, base, u"}"}));
  ExpectLooksReadBack(LooksInPlaces(sets, {{u"", u""}, {u"a^{", u"}"}, {u"\\frac{", u"}{2}"}, {u"{", u"}_{i}"}}));
}

// Limits set over and under in every style on a name or a group of operator class (which has
// no operator element to say so) stay there in text and script style too.
TEST(ReadBackMathMLLooks, FixedLimitsStayOverAndUnderInEveryStyle) {
  ExpectLooksReadBack(
      LooksInPlaces(LooksTexts({u"\\stackrel{a}{=}", u"\\stackrel{\\text{def}}{\\longrightarrow}", u"\\mathop{a}\\limits^{b}",
                u"\\mathop{xy}\\limits_{i}^{n}", u"\\max\\limits_{a}", u"\\operatorname*{arg}\\limits_{x}",
                u"\\mathop{a}^{b}", u"\\max_{a}"}),
               {{u"", u""}, {u"a^{", u"}"}, {u"\\frac{", u"}{2}"}, {u"x_{", u"}"}, {u"\\textstyle ", u""}}));
}

// The text kinds of fractions and stacks set text style where they stand in display style and
// the display kinds display style where they stand in text style; in a script both are drawn
// at the script's size, as the style element around them says by leaving the script level.
TEST(ReadBackMathMLLooks, TextAndDisplayFractionsKeepTheirKindEverywhere) {
  ExpectLooksReadBack(
      LooksInPlaces(LooksTexts({u"\\tfrac{a}{b}", u"\\dfrac{a}{b}", u"\\tbinom{a}{b}", u"\\dbinom{n}{k}", u"\\tstack{a}{b}",
                u"\\dstack{a}{b}", u"\\cfrac{1}{1+x}", u"\\tfrac{\\tfrac{a}{b}}{c}", u"\\dfrac{\\dbinom{a}{b}}{c}"}),
               {{u"", u""}, {u"a^{", u"}"}, {u"x_{i_{", u"}}"}, {u"\\overset{", u"}{a}"}, {u"\\frac{", u"}{a}"},
                {u"\\textstyle ", u""}, {u"\\begin{matrix}", u"&a\\end{matrix}"}}));
}

// Tables of script size (whose kind the levels they go down say only where they go down) and
// tables with lines on some of their outer sides, of every line style, keep their look.
TEST(ReadBackMathMLLooks, ScriptSizeTablesAndOuterLinesKeepTheirLook) {
  ExpectLooksReadBack(LooksInPlaces(
      LooksTexts({u"\\begin{smallmatrix}a&b\\\\c&d\\end{smallmatrix}", u"\\begin{subarray}{cc}a&b\\\\c&d\\end{subarray}",
       u"\\begin{darray}{cc}a&b\\\\c&d\\end{darray}", u"\\begin{eqnarray}a&=&b\\\\c&=&d\\end{eqnarray}",
       u"\\begin{array}{|cc|}a&b\\\\c&d\\end{array}", u"\\begin{array}{|c}a\\\\b\\end{array}",
       u"\\begin{matrix}\\hline a&b\\\\c&d\\end{matrix}", u"\\begin{matrix}a&b\\\\c&d\\\\\\hdashline\\end{matrix}",
       u"\\begin{matrix}\\hdotline a&b\\end{matrix}", u"\\begin{pmatrix}\\hline a&b\\end{pmatrix}"}),
      {{u"", u""}, {u"a^{", u"}"}, {u"{", u"}_{a}^{b}"}, {u"\\frac{", u"}{a}"}, {u"\\underset{a}{", u"}"}}));
}

// A Latin letter as an operator (our classic flavour writes a letter given as a delimiter so)
// is drawn upright, as every client draws an operator's text: it reads back as the upright
// letter, wherever the operator stands, where an identifier's letter stays italic.
TEST(ReadBackMathMLLooks, LettersAsOperatorsAreUpright) {
  for (std::u16string_view letter : {u"b", u"x", u"Q"}) {
    for (std::u16string_view attributes : {u"", u" fence=\"true\" form=\"prefix\" stretchy=\"false\"",
                                           u" fence=\"true\" form=\"postfix\" stretchy=\"false\""}) {
      std::string error;
      const std::u16string op = LooksJoined({u"<mo", attributes, u">", letter, u"</mo>"});
      const std::u16string identifier = LooksJoined({u"<mi>", letter, u"</mi>"});
      const std::unique_ptr<TMathDocument> read = fuzz::ReadWritten(
          LooksJoined({u"<math><mrow>", op, u"<mi>a</mi></mrow></math>"}), TWrittenForm::MathMLClassic, error);
      const std::unique_ptr<TMathDocument> italic = fuzz::ReadWritten(
          LooksJoined({u"<math><mrow>", identifier, u"<mi>a</mi></mrow></math>"}), TWrittenForm::MathMLClassic, error);
      const std::unique_ptr<TMathDocument> upright =
          fuzz::ReadWritten(LooksJoined({u"<math><mrow><mi mathvariant=\"normal\">", letter, u"</mi><mi>a</mi></mrow></math>"}),
                            TWrittenForm::MathMLClassic, error);
      ASSERT_TRUE(read && italic && upright) << error;
      const std::u16string picture = fuzz::FormulaPicture(*read);
      EXPECT_NE(picture, fuzz::FormulaPicture(*italic)) << LooksShown(op);
      EXPECT_EQ(picture, fuzz::FormulaPicture(*upright)) << LooksShown(op);
    }
  }
}

// A scripted group ending the left cell of aligned equations is one item: the relation space
// across the boundary goes after its scripts, where TeX puts it, and each flavour writes it
// there (it was written inside the group, before the scripts).
TEST(ReadBackMathMLLooks, ScriptedGroupsEndingALeftCellKeepTheRelationSpaceOutside) {
  std::vector<std::u16string> cells;
  for (std::u16string_view group : {u"{a+b}", u"{x}", u"{f(x)}", u"{\\sum}", u"{a=b}", u"x+{y}"})
    for (std::u16string_view scripts : {u"_{i}", u"^{2}", u"_{i}^{n}"})
      for (std::u16string_view right : {u"=b", u"\\leq\\frac{1}{2}", u"+c"})
        cells.push_back(LooksJoined({group, scripts, u"&", right}));
  ExpectLooksReadBack(LooksInPlaces(
      cells, {{u"\\begin{aligned}", u"\\end{aligned}"},
              {u"\\begin{aligned}a&=b\\\\", u"\\end{aligned}"},
              {u"\\begin{alignedat}{1}", u"\\end{alignedat}"},
              {u"x^{\\begin{aligned}", u"\\end{aligned}}"}}));
}

}  // namespace
}  // namespace formulant
