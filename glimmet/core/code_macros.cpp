/*
 * Turns numbers into LaTeX source for three macros: a fraction as a decimal with its period
 * marked, a number in E notation as a power of ten, and a simplified square root. The macro
 * functions parse their string arguments, return an empty string when these don't fit, and leave
 * the work to the converters above them. RegisterCodeMacros enters them under their LaTeX names.
 */
#include "glimmet/core/code_macros.h"

#include <cmath>
#include <unordered_map>

#include "formats/latex/latex_chars.h"
#include "formats/latex/user_macros.h"

namespace formulant {

namespace {

// The separator between the integer part and the digits.
constexpr char16_t kDecimalSeparator = u'.';

std::u16string DecimalText(int64_t AValue) {
  const std::string s = std::to_string(AValue);
  return std::u16string(s.begin(), s.end());
}

std::u16string Dotted(char16_t ADigit) { return u"\\dot{" + std::u16string(1, ADigit) + u"}"; }

// APeriod must not be empty, as front and back are read.
std::u16string MarkPeriod(const std::u16string& APeriod, TDecimalPeriodMode AMode) {
  switch (AMode) {
    case TDecimalPeriodMode::dpmOverline: return u"\\overline{" + APeriod + u"}";
    case TDecimalPeriodMode::dpmParens: return u"(" + APeriod + u")";
    case TDecimalPeriodMode::dpmBrackets: return u"\\[" + APeriod + u"\\]";
    case TDecimalPeriodMode::dpmDotEnds:
      // A single digit is both ends at once and would otherwise be written twice. A longer period
      // such as 142857 gets dots on the 1 and the 7 only.
      if (APeriod.size() == 1) return Dotted(APeriod[0]);
      return Dotted(APeriod.front()) + APeriod.substr(1, APeriod.size() - 2) + Dotted(APeriod.back());
    case TDecimalPeriodMode::dpmDotEach: {
      std::u16string s;
      for (char16_t digit : APeriod) s += Dotted(digit);
      return s;
    }
  }
  return APeriod;
}

}  // namespace

// Long division, one digit per remainder. For 1/6 the remainders are 1, 4, 4: the digits are 16,
// and 4 was first seen at index 1, so the result is 0.1 with the 6 marked as period. A zero
// denominator gives 0.
std::u16string FractionToLatex(int32_t A, int32_t B, TDecimalPeriodMode AMode, int32_t AMaxDigits) {
  if (B == 0) return u"0";
  // The sign comes from the product because the integer part can lose it, as in -1/3. 64 bits keep
  // the product and the absolute values below from overflowing.
  std::u16string result = (int64_t{A} * B < 0) ? u"\\minus " : u"";
  const int64_t n = std::abs(int64_t{A});
  const int64_t d = std::abs(int64_t{B});
  result += DecimalText(n / d);
  int64_t r = n % d;
  if (r == 0) return result;
  result += kDecimalSeparator;

  // Each remainder seen, with the index of the digit it produced: a remainder met again
  // starts the period there.
  std::unordered_map<int64_t, int32_t> seen;
  std::u16string digits;
  int32_t periodStart = -1;
  while (r != 0) {
    // Reached only while no remainder has repeated, so the digits are cut off without a period
    // mark.
    if (static_cast<int32_t>(digits.size()) >= AMaxDigits) return result + digits + u"\\ldots";
    seen.emplace(r, static_cast<int32_t>(digits.size()));
    digits += static_cast<char16_t>(u'0' + (r * 10) / d);
    r = (r * 10) % d;
    // A zero remainder means the decimal ends, and periodStart stays -1.
    if (const auto it = seen.find(r); r != 0 && it != seen.end()) {
      periodStart = it->second;
      break;
    }
  }
  if (periodStart < 0) return result + digits;
  return result + digits.substr(0, periodStart) + MarkPeriod(digits.substr(periodStart), AMode);
}

// 1.5E-3 becomes 1.5 \times 10^{-3}. Neither part is checked to be a number, and text without an
// exponent letter comes back unchanged.
std::u16string SciNumberToLatex(std::u16string_view AText) {
  size_t at = AText.find(u'E');
  if (at == std::u16string_view::npos) at = AText.find(u'e');
  if (at == std::u16string_view::npos) return std::u16string(AText);
  return std::u16string(AText.substr(0, at)) + u" \\times 10^{" + std::u16string(AText.substr(at + 1)) + u"}";
}

// Trial division, factors in ascending order with repeats: 12 gives 2, 2, 3. A negative number has
// the sign on its first factor; 0, 1 and -1 give an empty list.
std::vector<int64_t> PrimeFactors(int64_t A) {
  std::vector<int64_t> factors;
  int64_t n = A < 0 ? -A : A;
  if (n == 0) return factors;
  // The added 1 covers the square root being rounded down.
  auto bound = [](int64_t AValue) { return static_cast<int64_t>(std::sqrt(static_cast<double>(AValue))) + 1; };
  int64_t limit = bound(n);
  for (int64_t d = 2; d <= limit && n > 1;) {
    if (n % d == 0) {
      factors.push_back(d);
      n /= d;
      limit = bound(n);
    } else {
      ++d;
    }
  }
  // What remains has no divisor up to its root, so it is prime itself.
  if (n != 1) factors.push_back(n);
  if (A < 0 && !factors.empty()) factors.front() = -factors.front();
  return factors;
}

std::u16string RootToLatex(int32_t A) {
  // 0 and 1 have no factors and would end as an empty string below.
  if (A == 0) return u"0";
  if (A == 1) return u"1";
  if (A == -1) return u"i";
  const std::vector<int64_t> factors = PrimeFactors(std::abs(int64_t{A}));
  int64_t outside = 1;
  int64_t inside = 1;
  for (size_t i = 0; i < factors.size();) {
    // Equal factors are neighbours because the list is sorted; each pair leaves the root as one
    // factor. 72 = 2·2·2·3·3 gives 6 outside and 2 inside, and -8 gives 2i\sqrt{2}.
    if (i + 1 < factors.size() && factors[i + 1] == factors[i]) {
      outside *= factors[i];
      i += 2;
    } else {
      inside *= factors[i];
      i += 1;
    }
  }
  std::u16string result;
  if (outside != 1) result += DecimalText(outside);
  if (A < 0) result += u"i";
  if (inside != 1) result += u"\\sqrt{" + DecimalText(inside) + u"}";
  return result;
}

std::u16string DecimalFractionMacro(const std::u16string& AOptional, const std::vector<std::u16string>& AParams) {
  int32_t option = 0;
  TDecimalPeriodMode mode = TDecimalPeriodMode::dpmOverline;
  // A missing, unreadable or out-of-range option keeps the overline.
  if (TryParseLatexInteger(AOptional, option) && option >= 1 && option <= 4) mode = static_cast<TDecimalPeriodMode>(option);
  int32_t numerator = 0;
  int32_t denominator = 0;
  if (AParams.size() < 2 || !TryParseLatexInteger(AParams[0], numerator) || !TryParseLatexInteger(AParams[1], denominator))
    return {};
  return FractionToLatex(numerator, denominator, mode);
}

std::u16string SciFormatMacro(const std::u16string&, const std::vector<std::u16string>& AParams) {
  if (AParams.empty()) return {};
  return SciNumberToLatex(AParams[0]);
}

std::u16string GenerateRootMacro(const std::u16string&, const std::vector<std::u16string>& AParams) {
  int32_t value = 0;
  if (AParams.empty() || !TryParseLatexInteger(AParams[0], value)) return {};
  return RootToLatex(value);
}

void RegisterCodeMacros() {
  // The static initialiser runs once, so repeated calls don't register the macros again.
  static const bool registered = [] {
    RegisterCodeMacro(u"decimalfraction", true, 2, DecimalFractionMacro);
    RegisterCodeMacro(u"sciformat", false, 1, SciFormatMacro);
    RegisterCodeMacro(u"generateroot", false, 1, GenerateRootMacro);
    return true;
  }();
  (void)registered;
}

}  // namespace formulant
