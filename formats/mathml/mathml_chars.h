// Character tests and small scanners of the MathML attribute values: numbers, units, named
// math spaces and white space.
//
// The scanners take a text and a 0-based position into it; each one moves the position past
// what it took. Letters are compared without regard to the case of ASCII letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundations/core/math_base.h"

namespace formulant {

// Equal texts when ASCII letters are compared without regard to case (other characters
// must be the same).
bool SameMathMLText(std::u16string_view a, std::u16string_view b);

class TCharHelper {
 public:
  TCharHelper() = delete;

  // White space (TAB to CR, space, U+0085, U+00A0 and the space, line and paragraph
  // separators) or a control character.
  static bool IsWhiteSpaceOrControl(char16_t ch);
  // A decimal digit of any script (only '0' to '9' below U+0100).
  static bool IsDigit(char16_t ch);
  static bool IsSign(char16_t ch) { return ch == u'+' || ch == u'-'; }
  static bool IsMinus(char16_t ch) { return ch == u'-'; }
  static bool IsPoint(char16_t ch) { return ch == u'.'; }
  static bool IsDigitPart(char16_t ch) { return IsDigit(ch) || ch == u'.' || ch == u','; }

  // True when the text at `index` starts with `entity` (case of ASCII letters ignored);
  // `index` then moves past it.
  static bool IsEntity(std::u16string_view s, std::u16string_view entity, size_t& index);

  // Takes a number at `index` into `number` (replacing its contents): a leading '-' (and a
  // leading '+' when `allowPlus`), then decimal digits and at most one '.'. The first
  // character that does not fit stays unread. True when at least one digit was taken.
  static bool CatchNumber(bool allowPlus, std::u16string_view s, size_t& index, std::u16string& number);
  // Skips white space and control characters.
  static void CatchWhitespace(std::u16string_view s, size_t& index);
  // Takes the name of a math space ("thinmathspace", "negativeverythickmathspace"...) at
  // `index`; the first name that the text starts with wins.
  static bool CatchMathSpace(std::u16string_view s, size_t& index, TMathMLUnit& dimension);
  // Takes a unit at `index`: em, ex, px, in, cm, mm, pt, pc or %; with `mpadded` also the
  // pseudo-units height, depth and width, and "%" followed (after optional white space) by
  // one of them, which makes a percentage of that dimension.
  static bool CatchDimension(bool mpadded, std::u16string_view s, size_t& index, TMathMLUnit& dimension);
};

}  // namespace formulant
