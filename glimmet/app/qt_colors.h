// A colour of the formula properties (00BBGGRR or a system colour) for Qt.
#pragma once

#include <QColor>

#include "foundations/core/math_color.h"

namespace formulant {

inline QColor ToQColor(TColor AColor) {
  const TColor rgb = ColorToRGB(AColor);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace formulant
