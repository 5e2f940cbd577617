// Code points and their encodings: surrogates and scalar values, one code point of UTF-16
// read, one code point written as UTF-8 or UTF-16. The one place both the platform layer
// and the pack's text handling decode and encode code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formulant {

// The last code point of Unicode.
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A Unicode scalar value: at most U+10FFFF and not a surrogate code point. U+0000 and the
// noncharacters (U+FFFE, U+FFFF, ...) are scalar values.
constexpr bool IsScalarValue(char32_t c) { return c <= kMaxCodePoint && !IsSurrogate(c); }

// The code point of a high surrogate followed by a low surrogate.
constexpr char32_t DecodeSurrogatePair(char16_t high, char16_t low) {
  return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

// The UTF-16 units of the code point that starts at i (i < s.size()): 2 for a high surrogate
// followed by a low surrogate, otherwise 1 (a lone surrogate is one unit).
constexpr size_t CodePointUnits(std::u16string_view s, size_t i) {
  return IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]) ? 2 : 1;
}

// The code point that starts at i (i < s.size()), i advanced past it. A lone surrogate reads
// as U+FFFD and takes one unit.
constexpr char32_t NextCodePoint(std::u16string_view s, size_t& i) {
  const char16_t c = s[i++];
  if (IsHighSurrogate(c) && i < s.size() && IsLowSurrogate(s[i])) return DecodeSurrogatePair(c, s[i++]);
  return IsSurrogate(c) ? U'\uFFFD' : char32_t{c};
}

inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One unit below U+10000, a surrogate pair from there; the caller passes a value that fits.
inline void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace formulant
