/*
 * Walks and builds UTF-16 by code point on the helpers of platform/utf.h: loops advance by
 * CodePointUnits, which keeps a surrogate pair together, and a code is passed through
 * WritableCodePoint before it is appended.
 */
#include "foundations/text/utf16.h"

namespace formulant {

uint32_t GetUCS4Char(std::u16string_view text, size_t index, size_t& charLength) {
  if (index >= text.size()) {
    charLength = 0;
    return 0;
  }
  size_t next = index;
  const uint32_t code = NextCodePoint(text, next);
  charLength = next - index;
  return code;
}

void AppendUCS4Char(std::u16string& text, uint32_t code) { AppendUtf16(text, WritableCodePoint(code)); }

std::u16string UCS4ToString(uint32_t code) {
  std::u16string s;
  AppendUCS4Char(s, code);
  return s;
}

int32_t CountCodePoints(std::u16string_view text) {
  int32_t count = 0;
  for (size_t i = 0; i < text.size(); i += CodePointUnits(text, i)) ++count;
  return count;
}

bool HasLoneSurrogate(std::u16string_view text) {
  // A surrogate that spans one unit has no partner; a pair is stepped over whole.
  for (size_t i = 0; i < text.size(); i += CodePointUnits(text, i))
    if (IsSurrogate(text[i]) && CodePointUnits(text, i) == 1) return true;
  return false;
}

}  // namespace formulant
