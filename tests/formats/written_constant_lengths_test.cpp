// A length given as one of the font's layout constants (`\skewfracvertgap`, `\baselineskip`):
// the clients know none of them, and are given the length in em, which is the font's own value
// (the font the formula is drawn with), so that the text reads back drawn the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundations/units/math_const_table.h"
#include "read_back_util.h"

namespace formulant {
namespace {

TEST(WrittenConstantLengths, EveryConstantAsALengthDrawsTheSameReadBack) {
  // A move across and up, and a rule's width and height.
  const std::u16string_view shapes[] = {u"\\moveboxright{#}{a}", u"\\moveup{#}{a}", u"\\rule{#}{0.4pt}",
                                        u"\\rule{1pt}{#}"};
  std::vector<std::u16string> formulas;
  for (int i = 0; i < kMathConstCount; ++i) {
    const std::u16string constant = MathConstToLatex(static_cast<TMathConst>(i));
    for (const std::u16string_view shape : shapes) {
      std::u16string formula = test::Replaced(shape, constant);
      std::string error;
      // The reader takes the constants whose names no command of its own has taken.
      if (test::ReadBack(formula, false, error) != nullptr) formulas.push_back(std::move(formula));
    }
  }
  EXPECT_GT(formulas.size(), 120u);
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
