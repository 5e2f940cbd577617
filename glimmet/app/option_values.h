// The readings of the option pages' text fields: a font size in points and a TeX size.
// A text that does not read changes nothing; the caller keeps the old value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundations/units/font_size_text.h"
#include "foundations/units/tex_size.h"

namespace formulant {

// The size in half points of a font size written in points with ADecimalSeparator (blanks
// around it allowed); nothing unless it reads as a number above 0 and below 500 that is at
// least one half point once rounded.
std::optional<int32_t> ParseFontSize(std::u16string_view AText, char16_t ADecimalSeparator);

// The whole text as one TeX size: math constants allowed, no relative sizes, "default" in
// any letter case gives the default size but "def" does not read.
bool ParseTeXDimension(std::u16string_view AText, TTeXSize& ASize);

}  // namespace formulant
