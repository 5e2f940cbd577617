/*
 * Measures how different two colours look, with red and blue weights that shift with the mean red,
 * and picks a text colour by comparing two such measures. The results are squared, fit for
 * comparing but not as lengths.
 */
#include "ui/colors/color_distance.h"

namespace formulant {

double ColorDistance(TColor AColor1, TColor AColor2) {
  const TColor c1 = ColorToRGB(AColor1), c2 = ColorToRGB(AColor2);
  const double meanRed = (GetRValue(c1) + GetRValue(c2)) / 2.0;
  const double dR = GetRValue(c1) - GetRValue(c2);
  const double dG = GetGValue(c1) - GetGValue(c2);
  const double dB = GetBValue(c1) - GetBValue(c2);
  return (2 + meanRed / 256) * dR * dR + 4 * dG * dG + (2 + (255 - meanRed) / 256) * dB * dB;
}

TColor ContrastTextColor(TColor ASwatch) {
  if (ASwatch == clNone || ASwatch == clDefault) return clWindowText;
  return ColorDistance(ASwatch, clWindow) > ColorDistance(ASwatch, clWindowText) ? clWindow : clWindowText;
}

}  // namespace formulant
