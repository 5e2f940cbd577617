/*
 * Turns character codes into display text and typed hexadecimal text back into a code, with 0
 * meaning no character.
 */
#include "ui/dialogs/characters/char_code_text.h"

#include "localization/math_localize.h"
#include "localization/math_string_names.h"

namespace formulant {

namespace {

constexpr TMathStringId kNoCharacterSelected = kStrNoCharacterSelected;
constexpr TMathStringId kCharacterCode = kStrCharacterCodeU;
constexpr uint32_t kLastCode = 0x10FFFF;

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::u16string CharInfoText(uint32_t AChar) {
  if (AChar == 0) return GetMathString(kNoCharacterSelected);
  return FormatMathString(kCharacterCode, {static_cast<int64_t>(AChar)});
}

std::u16string CharCodeText(uint32_t AChar) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text;
  // Digits are taken from the low end and put in front. For 0x3B1 they come as 1, B, 3; the rest
  // is then 0 but only three digits stand, so one more pass adds a 0 and gives "03B1".
  for (uint32_t rest = AChar; rest != 0 || text.size() < 4; rest >>= 4) text.insert(text.begin(), kDigits[rest & 0xF]);
  return text;
}

std::optional<uint32_t> ReadCharCode(std::u16string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  if (AText.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char16_t c : AText) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
    // Checking after each digit keeps the value at or below 0x10FFFF before the next
    // multiplication, so a long input cannot overflow 32 bits and wrap round to a valid code.
    if (value > kLastCode) return std::nullopt;
  }
  if (value < 32 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

}  // namespace formulant
