// Small text helpers that the LaTeX and MathML writers share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundations/text/utf16.h"

namespace formulant {

// The value in upper-case hexadecimal with at least `minDigits` digits ("00E9", "1D400").
std::u16string HexText(uint32_t value, int minDigits);
// The same appended to out.
void AppendHexText(std::u16string& out, uint32_t value, int minDigits);

// The value in decimal digits, with a minus sign when negative, appended to out.
void AppendIntText(std::u16string& out, int32_t value);

// The pieces one after another, in one allocation.
std::u16string JoinText(std::initializer_list<std::u16string_view> pieces);

}  // namespace formulant
