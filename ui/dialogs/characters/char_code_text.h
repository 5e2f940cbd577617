// The texts of a character's code in the character dialogs: the information line under a
// grid, the hexadecimal code the symbol dialog shows and the reading of a typed code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formulant {

// "Character code: U+0041" for a chosen character, "No character selected" for 0.
std::u16string CharInfoText(uint32_t AChar);

// The code in upper-case hexadecimal, at least four digits ("03B1", "1D400").
std::u16string CharCodeText(uint32_t AChar);

// The character of a typed hexadecimal code (blanks around it allowed): a value from 32 to
// U+10FFFF that is no surrogate; none for any other text.
std::optional<uint32_t> ReadCharCode(std::u16string_view AText);

}  // namespace formulant
