/*
 * Splits the half-point count by integer quotient and remainder, so the text never depends on
 * floating-point formatting or its rounding.
 */
#include "foundations/units/font_size_text.h"

namespace formulant {

std::u16string FontSizeText(int32_t AFontsizeDouble, char16_t ADecimalSeparator) {
  const std::string whole = std::to_string(AFontsizeDouble / 2);
  std::u16string text(whole.begin(), whole.end());
  if (AFontsizeDouble % 2 != 0) {
    text += ADecimalSeparator;
    text += u'5';
  }
  return text;
}

}  // namespace formulant
