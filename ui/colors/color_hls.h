// Hue, luminance and saturation of a colour on the 0 .. 240 scale that the colour choosers
// use, in whole numbers, and the tints and shades of the theme palette made from them.
#pragma once

#include "foundations/core/math_color.h"

namespace formulant {

inline constexpr int kHlsMax = 240;
// The hue given to a grey, whose hue is undefined: two thirds of the scale.
inline constexpr int kHlsUndefinedHue = kHlsMax * 2 / 3;

struct THlsColor {
  int Hue = 0;         // 0 .. 239, red at 0, green at 80, blue at 160
  int Luminance = 0;   // 0 (black) .. 240 (white)
  int Saturation = 0;  // 0 (grey) .. 240

  friend bool operator==(const THlsColor&, const THlsColor&) = default;
};

// The colour (00BBGGRR; system colours resolved first) in hue, luminance and saturation.
// Luminance is rounded to the nearest step, saturation cut to the step below.
THlsColor ColorRGBToHLS(TColor AColor);
// The plain colour of the hue, luminance and saturation. The hue wraps around the scale
// (-40 is 200, 240 is 0); luminance and saturation outside 0 .. 240 are held at the ends.
TColor ColorHLSToRGB(const THlsColor& AHls);

// The colour with its luminance changed by a percentage: 100 keeps it, below 100 makes it
// darker (L becomes L x AChange / 100), above 100 lighter by AChange - 100 percent of the way
// to white. Hue and saturation stay; rounding is to the nearest, ties to even.
TColor ChangeColorLuminance(TColor AColor, int AChange);

}  // namespace formulant
