#include "foundations/writers/writer_text.h"

#include <charconv>

namespace formulant {

std::u16string HexText(uint32_t value, int minDigits) {
  std::u16string s;
  AppendHexText(s, value, minDigits);
  return s;
}

void AppendHexText(std::u16string& out, uint32_t value, int minDigits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  // At most eight digits; the digits are made from the right, then padded on the left.
  char16_t digits[8];
  int count = 0;
  for (; value != 0; value >>= 4) digits[7 - count++] = kDigits[value & 0xF];
  if (count < minDigits) out.append(static_cast<size_t>(minDigits - count), u'0');
  out.append(digits + 8 - count, static_cast<size_t>(count));
}

void AppendIntText(std::u16string& out, int32_t value) {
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
