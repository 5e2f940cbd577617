// Constructs the client dialects of LaTeX spell otherwise than the native text, read back by
// our LaTeX reader: each text draws the same picture as the formula written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "tests/formats/read_back_util.h"

namespace formulant {
namespace latex_leftovers {

using test::Replaced;
using test::Shown;

using test::ExpectTextsDrawTheSame;

std::unique_ptr<TMathDocument> ReadLatexText(const std::u16string& AText) {
  std::string error;
  return test::ReadBack(AText, false, error);
}

// Where the edges of a row count: scripts of either side, limits, a fraction's parts, a cell.
constexpr std::u16string_view kEdgeShapes[] = {u"a^{#}",          u"a_{#}",           u"{a}_{#}^{#}",
                                               u"\\underset{a}{#}", u"\\frac{#}{a}",    u"{#}_{a}^{b}",
                                               u"\\sqrt{#}^{2}",   u"\\begin{matrix}#&a\\\\b&c\\end{matrix}"};
constexpr std::u16string_view kRows[] = {u"x", u"f", u"b", u"2", u"\\alpha", u"x+y", u"A"};

// A null delimiter draws nothing and takes no room: a row that starts or ends with one (the
// "\right." that closes a delimiter the row left open, a lone "\middle.") keeps the edges of
// the items beside it, so the scripts and limits around it stand where they stand without it.
TEST(LatexLeftoversReadBack, NullDelimitersAtTheEdgesOfARowTakeNoRoom) {
  const std::u16string_view withNulls[] = {u"#\\right.", u"\\middle.#", u"\\left.#", u"#\\middle.",
                                            u"\\left.#\\right.", u"\\mleft.#\\mright."};
  for (std::u16string_view shape : kEdgeShapes)
    for (std::u16string_view row : kRows) {
      const std::unique_ptr<TMathDocument> plain = ReadLatexText(Replaced(shape, row));
      ASSERT_NE(plain, nullptr) << Shown(Replaced(shape, row));
      const std::u16string picture = fuzz::FormulaPicture(*plain);
      for (std::u16string_view nulls : withNulls) {
        const std::u16string formula = Replaced(shape, Replaced(nulls, row));
        const std::unique_ptr<TMathDocument> document = ReadLatexText(formula);
        ASSERT_NE(document, nullptr) << Shown(formula);
        const auto difference = fuzz::PictureDifference(picture, fuzz::FormulaPicture(*document));
        EXPECT_FALSE(difference) << Shown(formula) << " against " << Shown(Replaced(shape, row)) << "\n  "
                                 << *difference;
      }
    }
}

// A delimiter the row leaves open (a \left, \mleft or \opsizel without partner, a null \middle
// or \right alone) is closed or left out by the client dialects, which refuse it alone; read
// back, the row draws the same wherever it stands.
TEST(LatexLeftoversReadBack, DelimitersLeftOpenReadBackTheSame) {
  const std::u16string_view lone[] = {u"\\left| #",    u"\\left\\langle #", u"\\left. #",  u"\\mleft| #",
                                      u"\\mleft. #",   u"\\middle. #",      u"\\mmiddle. #", u"\\right. #",
                                      u"\\mright. #",  u"\\opsizel1em . #", u"\\opsizer1em . #",
                                      u"\\opsizem1em . #", u"# \\left("};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kEdgeShapes)
    for (std::u16string_view delimiter : lone)
      for (std::u16string_view row : {u"x", u"f"}) formulas.push_back(Replaced(shape, Replaced(delimiter, row)));
  ExpectTextsDrawTheSame(formulas);
}

// A delimiter of a length of its own (\opsizel, \opsizem, \opsizer) has no command in the
// clients' LaTeX; written without it, it keeps the spacing of its class (a middle one spaced
// as a relation) beside operands, binary operators and other delimiters.
TEST(LatexLeftoversReadBack, DelimitersOfALengthKeepTheSpacingOfTheirClass) {
  const std::u16string_view sized[] = {u"\\opsizel1em", u"\\opsizem1em", u"\\opsizer1em"};
  const std::u16string_view characters[] = {u"|", u"\\langle", u"(", u"\\|", u"]"};
  const std::u16string_view rows[] = {u"# x",       u"a # x",  u"a+# x",          u"\\left( a # x\\right)",
                                      u"a # x # y", u"a # b=", u"\\sum # x", u"{# x}_{i}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : sized)
    for (std::u16string_view character : characters)
      for (std::u16string_view row : rows) {
        const std::u16string delimiter = std::u16string(size) + u" " + std::u16string(character);
        formulas.push_back(Replaced(row, delimiter));
        formulas.push_back(Replaced(u"a^{#}", Replaced(row, delimiter)));
      }
  ExpectTextsDrawTheSame(formulas);
}

// A letter as a fence's delimiter, which no client takes as one, is written as the letter we
// draw: upright, spaced as the fence's opening or closing atom.
TEST(LatexLeftoversReadBack, LettersAsFenceDelimitersDrawAsWritten) {
  const std::u16string_view fences[] = {u"\\fenced[b]{a}{x}\\endfenced", u"\\fenced[bd]{a}\\endfenced",
                                        u"\\fenced[(Q]{f}{x}\\endfenced", u"\\fenced[b]{a}\\endfenced+1",
                                        u"\\fenced[zb]{\\fenced[b]{a}{a}\\endfenced}\\endfenced"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kEdgeShapes)
    for (std::u16string_view fence : fences) formulas.push_back(Replaced(shape, fence));
  ExpectTextsDrawTheSame(formulas);
}

}  // namespace latex_leftovers
}  // namespace formulant
