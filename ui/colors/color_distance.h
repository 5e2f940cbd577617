// How far apart two colours look, and the text colour that reads best over a colour swatch.
#pragma once

#include "foundations/core/math_color.h"

namespace formulant {

// The weighted squared distance of two colours (system colours resolved): with r the mean of
// the two reds, (2 + r / 256) dR² + 4 dG² + (2 + (255 - r) / 256) dB².
double ColorDistance(TColor AColor1, TColor AColor2);

// The text colour over a swatch: clWindowText over clNone and clDefault; otherwise whichever
// of clWindow and clWindowText lies farther from the swatch, clWindowText on a tie.
TColor ContrastTextColor(TColor ASwatch);

}  // namespace formulant
