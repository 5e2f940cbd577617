/*
 * Converts text between UTF-8 and UTF-16 and from Windows-1252 to UTF-16. Damaged UTF-8 does not
 * stop a conversion: U+FFFD takes its place and reading goes on. The UTF-8 writer and the length
 * count step through their input with the same NextCodePoint call, so they see the same code
 * points.
 */
#include "foundations/text/unicode.h"

#include "platform/utf.h"

namespace formulant {

namespace {

size_t Utf8Width(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp < 0x10000) return 3;
  return 4;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    // The smallest value a sequence of this length may encode. C0 80 decodes to 0, which is below
    // 0x80, so this overlong form is replaced.
    char32_t min;
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
    else { out.push_back(0xFFFD); ++i; continue; }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if (!ok || cp < min || !IsScalarValue(cp)) {
      out.push_back(0xFFFD);
      // A complete but refused sequence is skipped whole. After a broken one only the lead byte is
      // skipped, so E2 41 gives U+FFFD and then A.
      i = ok ? j : i + 1;
      continue;
    }
    AppendUtf16(out, cp);
    i = j;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp = NextCodePoint(s, i);
    AppendUtf8(out, cp);
  }
  return out;
}

size_t Utf8Length(std::u16string_view s) {
  size_t n = 0;
  size_t i = 0;
  while (i < s.size()) n += Utf8Width(NextCodePoint(s, i));
  return n;
}

}  // namespace formulant

namespace formulant {

std::u16string Cp1252ToUtf16(const uint8_t* bytes, size_t count) {
  // 0x80..0x9F differ from Latin-1; undefined positions map to themselves.
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::u16string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint8_t b = bytes[i];
    // Byte 0x80 picks entry 0, the euro sign; 0xE9 lies outside the table and stays U+00E9.
    out.push_back(b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

}  // namespace formulant
