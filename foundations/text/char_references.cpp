/*
 * Reads a decimal or hexadecimal reference body in one pass, building the code point digit by
 * digit and giving up at the first character that does not fit.
 */
#include "foundations/text/char_references.h"

namespace formulant {

std::optional<uint32_t> NumericCharReference(std::u16string_view ABody) {
  if (ABody.size() < 2 || ABody[0] != u'#') return std::nullopt;
  const bool hex = ABody[1] == u'x' || ABody[1] == u'X';
  const size_t first = hex ? 2 : 1;
  if (first >= ABody.size()) return std::nullopt;
  uint32_t code = 0;
  for (size_t k = first; k < ABody.size(); ++k) {
    const char16_t c = ABody[k];
    uint32_t digit = 0;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return std::nullopt;
    code = code * (hex ? 16 : 10) + digit;
    // Tested after each digit, so the next multiplication starts from at most 0x10FFFF and cannot
    // wrap in 32 bits.
    if (code > 0x10FFFF) return std::nullopt;
  }
  return code;
}

}  // namespace formulant
