#include "foundations/writers/writer_text.h"

namespace formulant {

std::u16string HexText(uint32_t value, int minDigits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string s;
  for (; value != 0; value >>= 4) s.insert(s.begin(), kDigits[value & 0xF]);
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<size_t>(minDigits) - s.size(), u'0');
  return s;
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
