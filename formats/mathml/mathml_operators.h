// The MathML operator dictionary: the form and the properties (fence, stretchy, symmetric,
// separator, accent, largeop, movablelimits) of the operators a mo element may hold, and the
// character mappings of operator text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundations/core/flag_set.h"

namespace formulant {

// The form of an operator. A row gives each child a form from its position; the dictionary
// holds only the first three; otPostfixIgnore marks a lone child, whose form does not count.
enum class TMathMLOperatorType : uint8_t { otPrefix, otPostfix, otInfix, otPostfixIgnore };

// The properties of the dictionary; as a byte: 1 fence, 2 stretchy, 4 symmetric, 8 separator,
// 16 accent, 32 largeop, 64 movablelimits.
enum class TMathMLOperatorFlag : uint8_t {
  mofFence, mofStretchy, mofSymmetric, mofSeparator, mofAccent, mofLargeOp, mofMovableLimits,
};
using TMathMLOperatorFlags = TFlagSet<TMathMLOperatorFlag, 7>;

struct TMathMLOperatorRecord {
  uint32_t Code;
  TMathMLOperatorType Form;
  TMathMLOperatorFlags Flags;
};

// The 370 rows of the dictionary, one per code point, sorted by code point (data in
// mathml_operator_table.cpp).
std::span<const TMathMLOperatorRecord> MathMLOperatorTable();

// The form and properties of a code point; false (form and flags untouched) when the
// dictionary does not hold it.
bool FindMathMLOperator(uint32_t code, TMathMLOperatorType& form, TMathMLOperatorFlags& flags);

// The characters a mo writes for ASCII look-alikes: '-' becomes U+2212 (minus), '*' U+2217
// (asterisk operator) and the apostrophe U+2032 (prime); other code points stay.
void MapMathMLOperatorChar(uint32_t& code);

// A mo text of two, three or four apostrophes is one multiple prime: U+2033, U+2034 or
// U+2057. Returns that code point, or 0 for any other text.
uint32_t MathMLPrimesChar(std::u16string_view text);

}  // namespace formulant
