/*
 * Holds the enumerated math fonts in a function-local static, filled on the first call.
 */
#include "ui/dialogs/math_font_list.h"

#include "foundations/fonts/math_table.h"

namespace formulant {

const std::vector<std::u16string>& InstalledMathFonts() {
  static const std::vector<std::u16string> fonts = TMathTable::EnumMathFonts();
  return fonts;
}

}  // namespace formulant
