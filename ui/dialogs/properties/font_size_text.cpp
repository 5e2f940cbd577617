/*
 * Turns a typed font size into whole half points within fixed limits, and supplies the locale's
 * decimal separator.
 */
#include "ui/dialogs/properties/font_size_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "foundations/units/math_round.h"
#include "ui/dialogs/number_text.h"

namespace formulant {

char16_t LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? u'.' : point.at(0).unicode();
}

std::optional<int32_t> ReadFontSize(std::u16string_view AText, char16_t ADecimalSeparator) {
  const std::optional<double> points = ParseDecimal(AText, ADecimalSeparator, false, false);
  if (!points || !(*points > 0)) return std::nullopt;
  // Capping before Round keeps huge numbers within int32_t: 600 points give 1000, while 0.1 rounds
  // to 0 and is raised to 1.
  const double halfPoints = std::min(2 * *points, static_cast<double>(kMaxFontsizeDouble));
  return std::clamp(Round(halfPoints), kMinFontsizeDouble, kMaxFontsizeDouble);
}

}  // namespace formulant
