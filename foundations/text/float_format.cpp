/*
 * Writes doubles as text with a single rounding. The first function takes digits and an exponent
 * from to_chars and lays them out as fixed or scientific text. The second parses that text again
 * and rewrites it when it holds an E, so a change to the first one's layout also reaches the
 * second.
 */
#include "foundations/text/float_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace formulant {

std::u16string FloatToInvariantStr(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v > 0 ? u"INF" : u"-INF";
  // Negative zero compares equal too, so it loses its sign here.
  if (v == 0) return u"0";

  // 15 significant digits, rounded once; to_chars ignores the locale.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);
  bool negative = sci[0] == '-';
  size_t ePos = sci.find('e');
  std::string mantissa = sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
  // The exponent arrives with a sign and at least two digits; atoi turns "+03" into 3.
  int exponent = std::atoi(sci.c_str() + ePos + 1);

  // For 1500 the mantissa is 1.50000000000000, which leaves "15" with exponent 3.
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
  } else if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    // The point belongs after exponent + 1 digits: "15" is padded to 1500 with exponent 3 and
    // split into 1.5 with exponent 0.
    size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out += digits;
      out.append(intDigits - digits.size(), '0');
    } else {
      out += digits.substr(0, intDigits);
      out += '.';
      out += digits.substr(intDigits);
    }
  }
  return std::u16string(out.begin(), out.end());
}

std::u16string FloatToDecimalStr(double v) {
  std::u16string s = FloatToInvariantStr(v);
  const size_t e = s.find(u'E');
  // NAN, INF and fixed notation contain no capital E and pass through unchanged.
  if (e == std::u16string::npos) return s;
  const int exponent = std::atoi(std::string(s.begin() + static_cast<std::ptrdiff_t>(e) + 1, s.end()).c_str());
  if (exponent < -20) return u"0";
  const bool negative = s[0] == u'-';
  std::u16string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (s[i] != u'.') digits += s[i];
  std::u16string out = negative ? u"-" : u"";
  if (exponent < 0) {
    out += u"0.";
    // 1.5E-6 has digits "15" and gets five zeros after the point: 0.0000015.
    out.append(static_cast<size_t>(-exponent - 1), u'0');
    out += digits;
  } else {
    const auto intDigits = static_cast<size_t>(exponent) + 1;
    out += digits.substr(0, intDigits);
    if (digits.size() < intDigits) out.append(intDigits - digits.size(), u'0');
    if (digits.size() > intDigits) {
      out += u'.';
      out.append(digits, intDigits);
    }
  }
  return out;
}

}  // namespace formulant
