/*
 * Converts between the text of the dialogs' number edits and numbers, and finds the grid point a
 * step starts from. Both parsers trim the text, check it character by character while copying it
 * to ASCII, and let std::from_chars do the conversion, so the result does not depend on the C
 * locale. The formatters go the other way with std::to_chars and put in the caller's decimal
 * separator at the end.
 */
#include "ui/dialogs/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundations/units/math_size.h"

namespace formulant {

namespace {

// 0xA0 is the no-break space, which some locales place around numbers.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }

std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Widening by a plain cast suits the ASCII that std::to_chars writes; the point is the one
// character replaced.
std::u16string Widen(std::string_view s, char16_t ASeparator) {
  std::u16string out;
  out.reserve(s.size());
  for (char c : s) out.push_back(c == '.' ? ASeparator : static_cast<char16_t>(c));
  return out;
}

}  // namespace

std::optional<double> ParseDecimal(std::u16string_view AText, char16_t ASeparator, bool AAcceptComma,
                                   bool AAllowExponent) {
  std::u16string_view s = Trimmed(AText);
  std::string ascii;
  ascii.reserve(s.size());
  bool negative = false;
  size_t i = 0;
  // The sign is kept out of the ASCII copy and applied at the end, because std::from_chars rejects
  // a leading plus.
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  bool digits = false, separator = false, exponent = false;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= u'0' && c <= u'9') {
      ascii.push_back(static_cast<char>(c));
      digits = true;
    } else if (!exponent && !separator && (c == ASeparator || (AAcceptComma && (c == u'.' || c == u',')))) {
      ascii.push_back('.');
      separator = true;
    } else if (AAllowExponent && !exponent && digits && (c == u'e' || c == u'E')) {
      ascii.push_back('e');
      exponent = true;
      // Takes the exponent's sign along with the letter, since a sign elsewhere after the start
      // ends the parse with none.
      if (i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')) ascii.push_back(static_cast<char>(s[++i]));
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v, std::chars_format::general);
  // The end check catches an unfinished exponent: for "5e" from_chars stops after the 5. A value
  // outside the range of double, such as 1e999, comes back as an error.
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::optional<int64_t> ParseWhole(std::u16string_view AText) {
  std::u16string_view s = Trimmed(AText);
  std::string ascii;
  size_t i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    // The minus stays in the text here, so the lowest 64-bit value parses although its positive
    // counterpart would overflow.
    if (s[i] == u'-') ascii.push_back('-');
    ++i;
  }
  // Refuses an empty text and a sign with no digits after it.
  if (i == s.size()) return std::nullopt;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    ascii.push_back(static_cast<char>(s[i]));
  }
  int64_t v = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
  return v;
}

std::u16string FormatGeneral(double AValue, char16_t ASeparator) {
  if (!std::isfinite(AValue)) return u"0";
  char buf[64];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
  const auto r = std::to_chars(buf, buf + sizeof buf, AValue, std::chars_format::general, 15);
  return Widen(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), ASeparator);
}

std::u16string FormatTrimmedFixed(double AValue, int ADigits, char16_t ASeparator) {
  if (!std::isfinite(AValue) || std::fabs(AValue) >= 1e10) return FormatGeneral(AValue, ASeparator);
  if (ADigits < 0) ADigits = 0;
  if (ADigits > 18) ADigits = 18;
  // Ten significant digits first, as the fixed format of that precision keeps them.
  char buf[64];
  // One digit before the point and nine after it make ten. With four decimals, 1234567.89123 is
  // first rounded to 1234567.891, then written as 1234567.8910 and trimmed to 1234567.891.
  auto r = std::to_chars(buf, buf + sizeof buf, AValue, std::chars_format::scientific, 9);
  double rounded = 0;
  std::from_chars(buf, r.ptr, rounded);
  r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, ADigits);
  std::string text(buf, r.ptr);
  // Zeros are trimmed only after a point, so 100 with no decimals stays 100.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value can round to nothing: -0.001 with two decimals becomes -0.00 and is
  // trimmed to -0.
  if (text == "-0") text = "0";
  return Widen(text, ASeparator);
}

double RoundHalfEven(double AValue) { return std::isfinite(AValue) ? std::nearbyint(AValue) : AValue; }

// For a value of 7 and a step of 5 the quotient is 1.4: moving up starts from 5, so that adding
// the step gives 10, and moving down starts from 10 and gives 5. The tolerance keeps a quotient
// such as 2.9999999999999996 on grid point 3 instead of dropping it to 2.
double StepGridBase(double AValue, double AStep, double ADelta) {
  const double d = AValue / AStep;
  const double whole = RoundHalfEven(d);
  double k;
  if (SameValue(d, whole, 1e-12))
    k = whole;
  else
    k = ADelta > 0 ? std::floor(d) : std::ceil(d);
  return k * AStep;
}

}  // namespace formulant
