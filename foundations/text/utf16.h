// Code points in the pack's UTF-16 text: reading one at an index, appending one, and the
// checks the stream writers make. The surrogate and scalar-value tests and the plain
// decoder and encoders come from platform/utf.h, which this header brings in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf.h"

namespace formulant {

inline constexpr uint32_t kReplacementChar = 0xFFFD;

// The code point that text may carry: a surrogate code point or a value above U+10FFFF
// becomes U+FFFD, every other value is itself.
constexpr uint32_t WritableCodePoint(uint32_t code) { return IsScalarValue(code) ? code : kReplacementChar; }

// The code point at `index`, `charLength` its units (2 for a surrogate pair). An unpaired
// surrogate reads as U+FFFD (one unit); an index at or past the end gives 0 with a length of 0.
uint32_t GetUCS4Char(std::u16string_view text, size_t index, size_t& charLength);
// Appends the code point as one unit or a surrogate pair; a surrogate code point or a value
// above U+10FFFF is written as U+FFFD.
void AppendUCS4Char(std::u16string& text, uint32_t code);
std::u16string UCS4ToString(uint32_t code);

// The number of code points of a text, a surrogate pair counting once (an unpaired surrogate
// counts as one).
int32_t CountCodePoints(std::u16string_view text);

// Whether the text holds a surrogate that is not part of a high-low pair.
bool HasLoneSurrogate(std::u16string_view text);

}  // namespace formulant
