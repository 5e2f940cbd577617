// An alignment point outside aligned equations: the clients have none, and it draws nothing,
// but it is an item of its row like any other (an accent over the row is centred over it, an
// empty item stands on the baseline, which the formula's box then reaches). Each writer's text
// reads back drawn the same, whatever the point stands beside and wherever its row stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read_back_util.h"

namespace formulant {
namespace {

TEST(WrittenAlignPoints, ALoneAlignmentPointDrawsTheSameReadBackInEveryWriter) {
  // Beside characters whose ink stays above the baseline, on it, across it, and below it.
  const std::u16string_view items[] = {u"\\harrowextender", u"\\bumpeq", u"x",    u"\\equalrightarrow",
                                       u"\\cdot",           u"(",        u"\\sum", u"."};
  const std::u16string_view shapes[] = {u"\\alignpoint #",
                                        u"# \\alignpoint",
                                        u"{\\alignpoint}#",
                                        u"#{\\alignpoint}",
                                        u"a^{\\alignpoint #}",
                                        u"\\frac{# \\alignpoint}{2}",
                                        u"\\hat{\\alignpoint #}",
                                        u"\\begin{matrix}\\alignpoint # & 1\\end{matrix}",
                                        u"# \\alignpoint = b \\break c \\alignpoint = d",
                                        u"\\sqrt{\\alignpoint}#"};
  std::vector<std::u16string> formulas;
  for (const std::u16string_view shape : shapes)
    for (const std::u16string_view item : items) formulas.push_back(test::Replaced(shape, item));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
