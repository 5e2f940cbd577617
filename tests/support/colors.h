// Colours the tests give atoms, as TColor holds them: blue in the high byte, red in the low one.
#pragma once

#include "foundations/core/math_color.h"

namespace formulant::testing {

inline constexpr TColor kRed = 0x0000FF;     // RGB FF0000
inline constexpr TColor kGreen = 0x008000;   // RGB 008000
inline constexpr TColor kLime = 0x00FF00;    // RGB 00FF00
inline constexpr TColor kBlue = 0xFF0000;    // RGB 0000FF
inline constexpr TColor kYellow = 0x00FFFF;  // RGB FFFF00

}  // namespace formulant::testing
