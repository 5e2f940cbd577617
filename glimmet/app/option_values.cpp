/*
 * Reads two option texts: a font size, scanned digit by digit so that the caller can choose the
 * decimal separator, and a TeX size, handed to the LaTeX parser's own dimension reader.
 */
#include "glimmet/app/option_values.h"

#include <cmath>

#include "formats/latex/latex_chars.h"
#include "foundations/units/math_round.h"

namespace formulant {

namespace {

constexpr double kMaxFontSize = 500;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::optional<int32_t> ParseFontSize(std::u16string_view AText, char16_t ADecimalSeparator) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  if (!AText.empty() && AText.front() == u'+') AText.remove_prefix(1);
  double value = 0;
  double scale = 0;  // 0 before the separator, then the weight of the next digit
  bool digits = false;
  for (const char16_t c : AText) {
    if (c >= u'0' && c <= u'9') {
      digits = true;
      if (scale == 0) {
        value = value * 10 + (c - u'0');
        // Stopping here keeps the value small however many digits follow.
        if (value >= kMaxFontSize) return std::nullopt;
      } else {
        // With a comma as separator, "10,5" gives 10 + 5 * 0.1 = 10.5, which becomes 21 half
        // points.
        value += (c - u'0') * scale;
        scale /= 10;
      }
    } else if (c == ADecimalSeparator && scale == 0) {
      scale = 0.1;
    } else {
      return std::nullopt;
    }
  }
  // Catches texts without a digit, such as "+" or a lone separator, and zero in any spelling.
  if (!digits || value <= 0 || value >= kMaxFontSize) return std::nullopt;
  // A size that rounds to no half point at all would draw nothing.
  const int32_t halfPoints = Round(2 * value);
  if (halfPoints < 1) return std::nullopt;
  return halfPoints;
}

bool ParseTeXDimension(std::u16string_view AText, TTeXSize& ASize) {
  return TParserChar::ParseDimension(false, true, AText, false, ASize);
}

}  // namespace formulant
