// Editing a base text (the text of a text atom, a number, a function name) by code points:
// the caret counts code points, the text is UTF-16, and a surrogate pair is one character.
// Helpers of the document's typing, deleting and code-toggle commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formulant {

// The UTF-16 index where code point AIndex of the text begins; the text's length for an
// index at or past its end, 0 for a negative one.
size_t CodePointUnitIndex(std::u16string_view AText, int32_t AIndex);
// The text with code points AFrom .. ATo - 1 replaced by AInsert (indexes clamped to the text).
std::u16string ReplaceCodePoints(std::u16string_view AText, int32_t AFrom, int32_t ATo, std::u16string_view AInsert);
// Code points AFrom .. ATo - 1 of the text.
std::u16string CodePointRange(std::u16string_view AText, int32_t AFrom, int32_t ATo);
// The text without the surrogate units that are not part of a high-low pair: such a unit is
// no character and never goes into a formula.
std::u16string WithoutLoneSurrogates(std::u16string_view AText);

}  // namespace formulant
