// Colours between the formula properties (00BBGGRR, system colours resolved) and Qt.
#pragma once

#include <QColor>

#include "foundations/core/math_color.h"

namespace formulant {

inline QColor ToQColor(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

inline TColor FromQColor(const QColor& AColor) {
  return RGBColor(static_cast<uint8_t>(AColor.red()), static_cast<uint8_t>(AColor.green()),
                  static_cast<uint8_t>(AColor.blue()));
}

}  // namespace formulant
