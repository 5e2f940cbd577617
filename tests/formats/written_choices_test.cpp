// A choice is written as the branch of the style it stands in (MathML and OMML have one branch
// only). A reader asks for styles while it builds a formula, before each part has its place; a
// part moved into a fraction, a script or a table takes its style from there, so what is
// written without drawing first is the branch that is drawn. Every writer's text reads back
// drawn the same.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

TEST(WrittenChoices, AChoiceWritesTheBranchOfTheStyleItIsDrawnIn) {
  static constexpr std::u16string_view kChoices[] = {
      u"\\mathchoice{x}{y}{z}{w}", u"a\\pmod{b}", u"a\\pod{b}", u"\\mathchoice{\\kern 18mu}{\\kern 8mu}{}{\\quad}"};
  static constexpr std::u16string_view kShapes[] = {
      u"\\frac{\\begin{aligned}a&=#\\\\a&=b\\end{aligned}}{2}",
      u"x^{\\begin{aligned}a&=#\\end{aligned}}",
      u"\\frac{\\begin{pmatrix}#&a\\end{pmatrix}}{2}",
      u"\\sqrt{\\begin{smallmatrix}#\\end{smallmatrix}}",
      u"\\begin{cases}#&a\\end{cases}^{2}",
      u"\\frac{\\frac{#}{a}}{b}",
      u"x_{\\left(#\\right)}",
      u"\\tfrac{\\begin{array}{c}#\\end{array}}{2}",
      u"\\sum_{\\substack{#\\\\i}}",
      u"\\frac{a}{\\begin{alignedat}{2}a&=#&b&=c\\end{alignedat}}",
  };
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kShapes)
    for (std::u16string_view choice : kChoices) formulas.push_back(Replaced(shape, choice));
  ExpectTextsDrawTheSame(formulas, kReadBackWriters);
}

}  // namespace
}  // namespace formulant::test
