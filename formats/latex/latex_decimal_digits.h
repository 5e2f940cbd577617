// The decimal digits of other scripts that the LaTeX reader reads as digits.
#pragma once

namespace formulant {

inline constexpr int kLatexDecimalDigitRunCount = 36;
extern const char16_t LatexDecimalDigitZeros[];  // ascending

}  // namespace formulant
