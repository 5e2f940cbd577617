// Math alphanumerics: a letter or digit carries its alphabet either as a TMathVariant on a
// plain character or as the styled code point itself (the Mathematical Alphanumeric Symbols
// block, with the Letterlike Symbols that fill its reserved positions). Conversions between
// the two, the default variant of a character, combination of variants, and the bold and
// italic switches of the editor's font-style commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/fonts/font_style.h"
#include "foundations/core/math_base.h"
#include "foundations/text/utf16.h"

namespace formulant {

// Characters that have styled forms: digits, Latin and Greek letters, dotless i and j, the
// Greek symbol letters, digamma, partial and nabla.
bool IsMathAlphanumericBase(uint32_t code);

// For a code point below U+10000: a base character gives itself and mvDefault; a letter-like
// symbol that stands for a styled letter gives its base and variant; otherwise false, 0 and
// mvDefault.
bool DecomposeMathLetterlike(uint32_t code, uint32_t& base, TMathVariant& variant);
// For a code point of the Mathematical Alphanumeric Symbols block: its base and the variant
// of its alphabet; reserved and unassigned positions (and other code points) give false, 0
// and mvDefault.
bool DecomposeMathAlphanumeric(uint32_t code, uint32_t& base, TMathVariant& variant);

uint32_t GetMathBaseChar(uint32_t code);
TMathVariant GetMathCharVariant(uint32_t code);
// The styled form of a base character; the character itself where the alphabet lacks it.
uint32_t ApplyMathVariant(uint32_t base, TMathVariant variant);
uint32_t ChangeCharMathVariant(uint32_t code, TMathVariant variant);

std::u16string ApplyMathVariantToText(std::u16string_view text, TMathVariant variant);
std::u16string ChangeMathVariantOfText(std::u16string_view text, TMathVariant variant);
std::u16string GetMathBaseText(std::u16string_view text);

// mvItalic for the letters that TeX sets in italic by default, mvNormal for the rest.
TMathVariant GetDefaultMathVariant(uint32_t code);

TMathVariant CombineMathVariants(TMathVariant variant, TMathVariant added);
bool SameMathVariant(TMathVariant a, TMathVariant b, bool italicDefault);
TFontStyles MathVariantToFontStyles(TMathVariant variant, bool italicDefault);
// The variant after switching bold or italic on (include) or off; other styles change nothing.
TMathVariant SetMathVariantFontStyle(TMathVariant variant, bool italicDefault, bool include,
                                     TFontStyle style);
uint32_t SetCharFontStyle(uint32_t code, bool include, TFontStyle style);
std::u16string SetFontStyleOfText(std::u16string_view text, bool include, TFontStyle style);

}  // namespace formulant
