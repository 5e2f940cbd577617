// Limits, lines and accents that MathML tells apart only by what the elements say.
// A limit that is a character the operator dictionary calls an accent ("^", "~", "_") would make
// its under or over element an accent over the base, set closer: the element says it is none.
// A line over or under a horizontal bracket is a line, not the bracket's label, though both
// stand in an element over the bracket's own. Every writer's text reads back drawn the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/tables/math_tables.h"
#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

TEST(WrittenLimitsAndLines, LimitsThatAreAccentCharactersDrawTheSame) {
  static constexpr std::u16string_view kBases[] = {u"\\mathop{a}\\limits", u"\\sum\\limits", u"\\lim",
                                                   u"\\operatorname*{f}", u"\\mathrel{\\mathop{a}\\limits"};
  static constexpr std::u16string_view kLimits[] = {u"\\^", u"\\sphat", u"\\sptilde", u"\\_", u"-", u"+",
                                                    u"\\prime", u"\\cdot", u"\\ast"};
  static constexpr std::u16string_view kPlaces[] = {u"B^{L}", u"B_{L}", u"B_{L}^{L}", u"B_{x}^{L}", u"B_{L}^{x}",
                                                    u"a=B^{L}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view base : kBases)
    for (std::u16string_view limit : kLimits)
      for (std::u16string_view place : kPlaces) {
        std::u16string formula(place);
        std::u16string text(base);
        formula.replace(formula.find(u'B'), 1, text);
        for (size_t at = formula.find(u'L'); at != std::u16string::npos; at = formula.find(u'L', at + limit.size()))
          formula.replace(at, 1, limit);
        if (base.starts_with(u"\\mathrel{")) formula += u'}';
        formulas.push_back(std::move(formula));
      }
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// An atom around a bracket (a line, a box, an accent, a strike-out, a phantom, a lap, a move)
// sets its scripts over and under as the bracket does, and MathML writes them in an under or
// over element around it: read back, it carries them as the bracket would.
TEST(WrittenLimitsAndLines, LinesAndWrappersAroundBracketsDrawTheSame) {
  static constexpr std::u16string_view kBrackets[] = {u"\\overbrace{a}",  u"\\underbrace{a}", u"\\overgroup{a}",
                                                      u"\\undergroup{a}", u"\\overparen{ab}", u"\\underbracket{a}",
                                                      u"\\overbrace{a}^{b}", u"\\underbrace{a}_{b}"};
  static constexpr std::u16string_view kShapes[] = {
      u"\\overline{#}",      u"\\underline{#}",       u"\\overline{{#}}",    u"\\underline{\\overline{#}}",
      u"x+\\overline{#}^{2}", u"\\underline{#}_{i}^{2}", u"\\boxed{#}^{2}",     u"\\cancel{#}_{2}",
      u"\\hat{#}^{2}_{3}",    u"\\phantom{#}^{2}",       u"\\mathclap{#}_{2}",   u"\\raisebox{1pt}{#}^{2}",
      u"\\overbrace{\\boxed{#}}^{2}", u"\\overline{\\boxed{#}}^{2}", u"{\\overline{#}}^{2}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view bracket : kBrackets)
    for (std::u16string_view shape : kShapes) formulas.push_back(Replaced(shape, bracket));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Limits set over and under with \limits on any base: a bracket, a closing delimiter, a binary
// operator, a relation, a line or an accent over a letter, a letter, a name, a large operator.
// MathML marks them on every base but an operator of its own class, which says it itself: a
// reader would take the parts over and under another base for a set over it.
TEST(WrittenLimitsAndLines, LimitsOfAnyBaseReadBack) {
  static constexpr std::u16string_view kBases[] = {
      u"(a)",          u"\\left(a\\right)", u"a+",          u"a=",        u"\\bigr)", u"\\overline{a}", u"\\hat{a}",
      u"\\boxed{a}", u"x",                u"\\mathop{a}", u"\\sum",    u"\\lim",   u"\\overbrace{a}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view base : kBases)
    for (std::u16string_view limits : {u"^{x}\\limits", u"_{y}\\limits", u"_{y}^{x}\\limits"})
      for (std::u16string_view shape : {u"#", u"b+# c"}) formulas.push_back(Replaced(shape, std::u16string(base) + std::u16string(limits)));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

// Limits set beside with \nolimits on any operator, in display style and out of it: an operator
// element and a name say so themselves; MathML marks them on a group of operator class, whose
// parts a reader would move over and under in display style. A mark on another base says
// nothing.
TEST(WrittenLimitsAndLines, LimitsSetBesideAnyOperatorReadBack) {
  static constexpr std::u16string_view kBases[] = {
      u"\\mathop{a}",  u"\\mathop{\\left(a\\right)}", u"\\mathop{\\sum}", u"\\mathop{ab}", u"\\mathop{\\frac{a}{b}}",
      u"\\mathop{\\overline{a}}", u"\\sum",         u"\\lim",          u"\\operatorname*{f}", u"\\mathop{}"};
  static constexpr std::u16string_view kShapes[] = {u"#", u"\\textstyle #", u"\\frac{\\displaystyle #}{2}",
                                                    u"\\begin{aligned}a&=#\\end{aligned}", u"x^{#}"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view base : kBases)
    for (std::u16string_view limits : {u"\\nolimits^{x}", u"\\nolimits_{y}", u"\\nolimits_{y}^{x}", u"^{x}\\nolimits"})
      for (std::u16string_view shape : kShapes)
        formulas.push_back(Replaced(shape, std::u16string(base) + std::u16string(limits)));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);

  std::vector<std::u16string> documents;
  for (std::u16string_view base : {u"<mi>a</mi>", u"<mrow><mi>a</mi><mi>b</mi></mrow>", u"<mo>(</mo>"})
    documents.push_back(u"<math display=\"block\"><msup fml-limits=\"after\">" + std::u16string(base) +
                        u"<mi>x</mi></msup></math>");
  for (const std::u16string& document : documents) {
    std::string error;
    const std::unique_ptr<TMathDocument> marked = ReadBack(document, true, error);
    std::u16string plain = document;
    plain.erase(plain.find(u" fml-limits"), std::u16string_view(u" fml-limits=\"after\"").size());
    const std::unique_ptr<TMathDocument> unmarked = ReadBack(plain, true, error);
    ASSERT_NE(marked, nullptr) << Shown(document);
    ASSERT_NE(unmarked, nullptr) << Shown(plain);
    EXPECT_FALSE(fuzz::PictureDifference(fuzz::FormulaPicture(*marked), fuzz::FormulaPicture(*unmarked)))
        << Shown(document);
  }
}

// Every accent over or under a name, a letter, an operator and a row. Office suites read a mark
// under a name as its limit, and the office flavour writes the mark's spacing character so;
// read back it is the mark again (named beside the character where that stands for two marks).
TEST(WrittenLimitsAndLines, AccentsOverNamesDrawTheSame) {
  static constexpr std::u16string_view kBases[] = {u"\\coth", u"\\lim", u"{\\max}", u"a", u"\\mathop{a}", u"\\sum", u"x+y"};
  std::vector<std::u16string> formulas;
  for (int i = 0; i < kMathAccentCount; ++i)
    for (std::u16string_view base : kBases)
      formulas.push_back(u"\\" + std::u16string(MathAccents[i].Entity) + u"{" + std::u16string(base) + u"}");
  ASSERT_GT(formulas.size(), 500u);
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
