// Parsers of MathML attribute values: lengths, keywords and lists of them. Each parser
// returns false for a value it does not accept and then leaves its output unspecified.
// Keywords are compared without regard to the case of ASCII letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/core/math_base.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

// Lengths of any larger magnitude are refused: no formula needs them, and the layout's
// pixel arithmetic should not meet them.
inline constexpr double kMaxMathMLLengthValue = 100000.0;

// Drops TAB, LF, FF, CR and space at both ends and makes every inner run of them one space.
std::u16string CollapseWhitespace(std::u16string_view text);
// The words of a text split at white space and control characters; no empty words.
std::vector<std::u16string_view> SplitWords(std::u16string_view text);

// "true" or "on" (any case) or exactly "1"; every other text is false.
bool ParseMathMLBoolean(std::u16string_view text);
// An optional sign and decimal digits ('0' to '9') within the 32-bit range.
bool ParseMathMLInteger(std::u16string_view text, int32_t& value);

// A length: a number (optional '-', digits, one '.') followed directly by a unit or by
// nothing (a number without unit), or a named math space alone (value 1). Always exact.
// A number of a larger magnitude than AMaxValue is refused.
bool ParseLength(std::u16string_view text, TMathMLSize& size, double AMaxValue = kMaxMathMLLengthValue);
// A length of mpadded: the number may start with '+', white space may stand between the
// number and its unit, and the unit may also be a named math space, height, depth, width,
// or a percentage of one of those ("50% height"). A signed number is an increment.
bool ParsePaddedLength(std::u16string_view text, TMathMLSize& size);
// Every word a length; an empty text gives an empty list.
bool ParseLengthList(std::u16string_view text, std::vector<TMathMLSize>& sizes);

// "normal", "bold", "italic", "bold-italic", "double-struck", "bold-fraktur", "script",
// "bold-script", "fraktur", "sans-serif", "bold-sans-serif", "sans-serif-italic",
// "sans-serif-bold-italic", "monospace".
bool ParseMathVariant(std::u16string_view text, TMathVariant& variant);
// "left", "center", "right".
bool ParseHorizontalAlign(std::u16string_view text, TAtomAlign& align);
bool ParseHorizontalAlignList(std::u16string_view text, std::vector<TAtomAlign>& aligns);
// "none", "solid", "dashed".
// MathML's line styles; with ownWords also "dotted", which our writer puts under its private
// names.
bool ParseLineStyle(std::u16string_view text, TMatrixLineStyle& style, bool ownWords = false);
bool ParseLineStyleList(std::u16string_view text, std::vector<TMatrixLineStyle>& styles, bool ownWords = false);

// The vertical alignment of a table ("align" of mtable).
enum class TMathMLTableAlign : uint8_t { mtaTop, mtaBottom, mtaCenter, mtaAxis, mtaBaseline };
// A keyword, optionally followed by a row number (`row` 0 when none is given). Words after
// the row number are not looked at.
bool ParseTableAlign(std::u16string_view text, TMathMLTableAlign& align, int32_t& row);

// The sides and marks of menclose: the union of every listed word's sides; "radical" sets
// `radical` instead; unknown words are ignored.
TBoxedSides ParseNotation(std::u16string_view text, bool& radical);

}  // namespace formulant
