// The equation's font size as the size box shows and reads it: points, in half-point steps,
// with the locale's decimal separator (21 half points are "10.5").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundations/units/font_size_text.h"

namespace formulant {

// The font sizes a size box reads, in half points: from the smallest a size above 0 rounds
// to up to 500 points.
inline constexpr int32_t kMinFontsizeDouble = 1;
inline constexpr int32_t kMaxFontsizeDouble = 1000;

// The decimal separator of the current locale.
char16_t LocaleDecimalSeparator();

// The half points of a size in points written with ADecimalSeparator (blanks around it
// allowed), rounded and kept between the two limits above; none unless the text is a number
// above 0.
std::optional<int32_t> ReadFontSize(std::u16string_view AText, char16_t ADecimalSeparator);

}  // namespace formulant
