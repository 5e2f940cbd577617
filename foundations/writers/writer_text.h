// Small text helpers that the LaTeX and MathML writers share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace formulant {

// The code point a writer may emit: a surrogate code point or a value above U+10FFFF
// becomes U+FFFD, every other value is itself.
constexpr uint32_t WritableCodePoint(uint32_t code) {
  return (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? 0xFFFD : code;
}

// The value in upper-case hexadecimal with at least `minDigits` digits ("00E9", "1D400").
std::u16string HexText(uint32_t value, int minDigits);

// The pieces one after another, in one allocation.
std::u16string JoinText(std::initializer_list<std::u16string_view> pieces);

}  // namespace formulant
