// Helpers of the equation tests: an equation with a test font and a formula read from LaTeX.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "glimmet/core/math_equation.h"

namespace formulant::testing {

inline constexpr std::u16string_view kTestFont = u"Latin Modern Math";

// An equation on the test font holding the LaTeX text (single line, or one paragraph per line).
inline std::unique_ptr<TMathEquation> EquationOf(std::u16string_view ALatex) {
  auto equation = std::make_unique<TMathEquation>();
  equation->Properties().SetFontname(std::u16string(kTestFont));
  int32_t index = 0;
  int32_t position = 0;
  std::u16string error;
  if (!ALatex.empty()) equation->FromLatex(ALatex, index, error, position);
  return equation;
}

}  // namespace formulant::testing
