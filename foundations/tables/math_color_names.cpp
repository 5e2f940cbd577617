/*
 * Turns colours into LaTeX and MathML text and back. The writers resolve the colour to RGB, take
 * the first table row with that value and fall back to hexadecimal digits. The readers try the
 * hexadecimal form and the special words before the name tables, and assign the result only on
 * success. Table values are packed as RRGGBB, so conversion to and from TColor goes through two
 * small helpers.
 */
#include "foundations/tables/math_color_names.h"

#include "foundations/tables/math_color_names_table.h"
#include "foundations/text/ascii.h"

namespace formulant {

namespace {

// The casts keep only the low byte: 0xFFA500 >> 8 is 0xFFA5, which becomes 0xA5 for green.
constexpr TColor FromRGB(uint32_t rgb) {
  return RGBColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

// Callers resolve the colour with ColorToRGB first, so that special values are not split into
// channels as they stand.
constexpr uint32_t ToRGB(TColor c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Reads "RRGGBB" (six hexadecimal digits) as a colour.
bool ReadHex6(std::u16string_view s, TColor& color) {
  // The length is not checked here; both callers pass exactly six characters, which fill 24 bits.
  uint32_t rgb = 0;
  for (char16_t c : s) {
    int d = HexDigit(c);
    if (d < 0) return false;
    rgb = (rgb << 4) | static_cast<uint32_t>(d);
  }
  color = FromRGB(rgb);
  return true;
}

}  // namespace

std::u16string ColorToHex(TColor color) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  uint32_t rgb = ToRGB(ColorToRGB(color));
  std::u16string s(6, u'0');
  // Fills from the right, the lowest four bits first, so leading zeros are kept: 0x0000FF gives
  // 0000FF.
  for (int i = 5; i >= 0; --i, rgb >>= 4) s[static_cast<size_t>(i)] = kDigits[rgb & 0xF];
  return s;
}

std::u16string ColorToLatex(TColor color, bool allowTransparent, TLatexCompartibleMode mode,
                            TMathStringList* preamble) {
  // In the other dialects both special values go on to be resolved and written as ordinary
  // colours.
  if (mode == TLatexCompartibleMode::lcmNative) {
    if (color == clDefault) return u"default";
    if (color == clNone && allowTransparent) return u"transparent";
  }
  uint32_t rgb = ToRGB(ColorToRGB(color));
  bool classic = mode == TLatexCompartibleMode::lcmClassic;
  // Row order decides between equal values: 0x00FFFF is written aqua, but cyan in the classic
  // dialect, where the aqua row is skipped.
  for (const auto& row : LatexBaseColorNames())
    if (row.RGB == rgb && !(classic && row.NotClassic)) return row.Name;
  for (const auto& row : LatexDvipsColorNames())
    if (row.RGB == rgb) return row.Name;
  std::u16string hex = ColorToHex(color);
  if (classic) {
    std::u16string name = u"Color" + hex;
    if (preamble) preamble->Add(u"\\definecolor{" + name + u"}{HTML}{" + hex + u"}");
    return name;
  }
  return u"#" + hex;
}

bool LatexToColor(std::u16string_view text, bool allowTransparent, TColor& color) {
  if (text.size() == 7 && text[0] == u'#') return ReadHex6(text.substr(1), color);
  if (EqualsIgnoreAsciiCase(text, u"default")) {
    color = clDefault;
    return true;
  }
  if (allowTransparent && EqualsIgnoreAsciiCase(text, u"transparent")) {
    color = clNone;
    return true;
  }
  // The case-sensitive names must come first. Red matches here as 0xED1B23, while red and RED fall
  // through to the base names as 0xFF0000; the other order would let the base names take all
  // three.
  for (const auto& row : LatexDvipsColorNames())
    if (text == row.Name) {
      color = FromRGB(row.RGB);
      return true;
    }
  for (const auto& row : LatexBaseColorNames())
    if (EqualsIgnoreAsciiCase(text, row.Name)) {
      color = FromRGB(row.RGB);
      return true;
    }
  return false;
}

std::u16string ColorToMathML(TColor color, bool allowTransparent) {
  if (color == clNone && allowTransparent) return u"transparent";
  uint32_t rgb = ToRGB(ColorToRGB(color));
  for (const auto& row : MathMLColorNames())
    if (row.RGB == rgb) return row.Name;
  std::u16string out = u"#";
  out += ColorToHex(color);
  return out;
}

bool MathMLToColor(std::u16string_view text, bool allowTransparent, TColor& color) {
  if (!text.empty() && text[0] == u'#') {
    if (text.size() == 7) return ReadHex6(text.substr(1), color);
    if (text.size() == 4) {
      // Multiplying by 17 doubles a digit: A is 10, and 170 is 0xAA. All three digits are checked
      // before the colour is set.
      int r = HexDigit(text[1]), g = HexDigit(text[2]), b = HexDigit(text[3]);
      if (r < 0 || g < 0 || b < 0) return false;
      color = RGBColor(static_cast<uint8_t>(r * 17), static_cast<uint8_t>(g * 17), static_cast<uint8_t>(b * 17));
      return true;
    }
    return false;
  }
  if (allowTransparent && EqualsIgnoreAsciiCase(text, u"transparent")) {
    color = clNone;
    return true;
  }
  for (const auto& row : MathMLColorNames())
    if (EqualsIgnoreAsciiCase(text, row.Name)) {
      color = FromRGB(row.RGB);
      return true;
    }
  return false;
}

}  // namespace formulant
