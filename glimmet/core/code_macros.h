// Glimmet's code macros: LaTeX commands whose expansion is computed. \decimalfraction[mode]
// {n}{d} writes a fraction as a decimal number with its repeating period marked,
// \sciformat{number} writes scientific notation, \generateroot{n} the square root of n in
// simplest radical form. RegisterCodeMacros puts them into the user-macro dictionary and
// the command dictionary; the program calls it once at start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formulant {

// The long division writes at most this many digits after the separator; a longer
// expansion ends with an ellipsis.
inline constexpr int32_t kMaxDecimalFractionDigits = 1000;

// How the period of a decimal fraction is marked.
enum class TDecimalPeriodMode : uint8_t {
  dpmOverline,   // 0: \overline{142857}
  dpmParens,     // 1: (142857)
  dpmBrackets,   // 2: \[142857\]
  dpmDotEnds,    // 3: \dot{1}4285\dot{7}
  dpmDotEach,    // 4: \dot{1}\dot{4}...
};

// A over B as a decimal number: "0" for B = 0, "\minus " before a negative quotient, the
// integer part, then the separator and the digits with the period marked by AMode. Beyond
// AMaxDigits digits the expansion stops with "\ldots".
std::u16string FractionToLatex(int32_t A, int32_t B, TDecimalPeriodMode AMode,
                               int32_t AMaxDigits = kMaxDecimalFractionDigits);
// "6.02e23" as "6.02 \times 10^{23}" (the first "E", else the first "e"); a text without
// either comes back unchanged. Mantissa and exponent are copied as written.
std::u16string SciNumberToLatex(std::u16string_view AText);
// The prime factors of |A| in ascending order with repetition (nothing for 0 and 1); the
// first is negated when A is negative.
std::vector<int64_t> PrimeFactors(int64_t A);
// The square root of A in simplest radical form: "2\sqrt{3}" for 12, "2i" for -4.
std::u16string RootToLatex(int32_t A);

// The handlers: an argument that is no integer, or too few arguments, give an empty text.
std::u16string DecimalFractionMacro(const std::u16string& AOptional, const std::vector<std::u16string>& AParams);
std::u16string SciFormatMacro(const std::u16string& AOptional, const std::vector<std::u16string>& AParams);
std::u16string GenerateRootMacro(const std::u16string& AOptional, const std::vector<std::u16string>& AParams);

// Registers "decimalfraction", "sciformat" and "generateroot" the first time it is called;
// later calls do nothing. A name already taken raises EMathUserMacroException.
void RegisterCodeMacros();

}  // namespace formulant
