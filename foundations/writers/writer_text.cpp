/*
 * Converts numbers to UTF-16 digits and joins pieces of text; HexText goes through AppendHexText,
 * and both end in PutHexText, which writes into a buffer its caller provides.
 */
#include "foundations/writers/writer_text.h"

#include <charconv>

namespace formulant {

std::u16string HexText(uint32_t value, int minDigits) {
  std::u16string s;
  AppendHexText(s, value, minDigits);
  return s;
}

void AppendHexText(std::u16string& out, uint32_t value, int minDigits) {
  char16_t text[8];
  // More digits than eight are zeros in front.
  if (minDigits > 8) out.append(static_cast<size_t>(minDigits - 8), u'0');
  out.append(text, static_cast<size_t>(PutHexText(text, value, minDigits < 8 ? minDigits : 8) - text));
}

char16_t* PutHexText(char16_t* out, uint32_t value, int minDigits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  // The limit of 8 also keeps the shift below 32 bits, from where on it is undefined.
  int count = 1;
  while (count < 8 && (value >> (4 * count)) != 0) ++count;
  // Zero has no digits of its own, so minDigits alone decides: 4 gives "0000", 0 gives nothing.
  if (value == 0) count = 0;
  if (count < minDigits) count = minDigits;
  for (int i = count - 1; i >= 0; --i, value >>= 4) out[i] = kDigits[value & 0xF];
  return out + count;
}

void AppendIntText(std::u16string& out, int32_t value) {
  // Enough for the 11 characters of -2147483648, so to_chars cannot run out of room.
  char digits[16];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
  for (const char* c = digits; c != end.ptr; ++c) out += static_cast<char16_t>(*c);
}

std::u16string JoinText(std::initializer_list<std::u16string_view> pieces) {
  size_t size = 0;
  for (std::u16string_view piece : pieces) size += piece.size();
  std::u16string s;
  s.reserve(size);
  for (std::u16string_view piece : pieces) s += piece;
  return s;
}

}  // namespace formulant
