// The alphabets of the Mathematical Alphanumeric Symbols block and the letter-like symbols
// that fill its reserved positions (data in math_alphanumerics_table.cpp).
#pragma once

#include <cstdint>
#include <span>

#include "foundations/core/math_base.h"

namespace formulant {

// One alphabet: its variant and its first code point in the block.
struct TMathAlphabet {
  TMathVariant Variant;
  uint32_t First;
};

// A single styled character outside the alphabets (dotless i and j, digamma).
struct TMathStyledChar {
  uint32_t Base;
  TMathVariant Variant;
  uint32_t Code;
};

// A letter-like symbol: its code point, base and variant, and the reserved block position it
// stands in for (0 when the block has no place for it).
struct TMathLetterlike {
  uint32_t Code;
  uint32_t Base;
  TMathVariant Variant;
  uint32_t Reserved;
};

inline constexpr uint32_t kLatinAlphabetSize = 52;  // A-Z, a-z
inline constexpr uint32_t kGreekAlphabetSize = 58;
inline constexpr uint32_t kDigitAlphabetSize = 10;

std::span<const TMathAlphabet> MathLatinAlphabets();   // in block order
std::span<const TMathAlphabet> MathGreekAlphabets();   // in block order
std::span<const TMathAlphabet> MathDigitAlphabets();   // in block order
std::span<const uint32_t> MathGreekAlphabetOrder();    // the 58 base characters of a Greek alphabet
std::span<const TMathStyledChar> MathStyledChars();
std::span<const TMathLetterlike> MathLetterlikes();

}  // namespace formulant
