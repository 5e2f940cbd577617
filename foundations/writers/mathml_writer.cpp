/*
 * Turns characters, text and the math enumerations into pieces of MathML. Text runs through one
 * loop that copies plain stretches whole and sends the rest, character by character, to PutXmlChar
 * and from there to PutEscapedXmlChar. A token takes two calls on the same source text:
 * AppendXmlTokenText writes its content with U+FFFD for coded characters, and AppendMathMLCodeAttr
 * writes their codes as an attribute. Styles, sizes, classes and alphabets are looked up by
 * ordinal, so an enumeration and its table must change together.
 */
#include "foundations/writers/mathml_writer.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "foundations/tables/math_alphanumerics.h"
#include "foundations/writers/mathml_vocabulary_table.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

template <typename E>
constexpr size_t Ord(E value) {
  // A negative ordinal becomes a huge one here, so the callers' single upper-bound test turns it
  // away too.
  return static_cast<size_t>(value);
}

// The code points XML 1.0 has no character for, not even as a reference.
constexpr bool IsXmlForbidden(uint32_t code) {
  return (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D) || code == 0xFFFE || code == 0xFFFF;
}

}  // namespace

// The escaped and the forbidden characters, and the plain ones too.
char16_t* PutEscapedXmlChar(char16_t* out, uint32_t code) {
  // Comes before the test for forbidden characters, so that a surrogate or a value above U+10FFFF
  // is already U+FFFD and the digit count below stays within six.
  code = WritableCodePoint(code);
  if (IsXmlForbidden(code)) return out;
  auto put = [&](std::u16string_view text) {
    for (char16_t c : text) *out++ = c;
    return out;
  };
  if (code < 0x80) {
    switch (code) {
      case U'"': return put(u"&quot;");
      case U'&': return put(u"&amp;");
      case U'\'': return put(u"&apos;");
      case U'<': return put(u"&lt;");
      case U'>': return put(u"&gt;");
      default: break;
    }
    // Of the controls, only tab, line feed and carriage return come this far, and they go on to
    // the reference form: an XML parser would turn them into spaces if they stood bare in an
    // attribute.
    if (code >= 0x20) {
      *out++ = static_cast<char16_t>(code);
      return out;
    }
  }
  // At least two upper-case hexadecimal digits, written from the last one back.
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  out[0] = u'&';
  out[1] = u'#';
  out[2] = u'x';
  // One digit for four bits, rounded up: 0x1D400 has 17 bits, so (17 + 3) / 4 = 5. The largest,
  // 0x10FFFF, needs six digits, which with "&#x" and ";" fill kXmlCharMaxLength exactly.
  const int digits = code < 0x100 ? 2 : static_cast<int>(std::bit_width(code) + 3) / 4;
  char16_t* digit = out + 3 + digits;
  *digit = u';';
  // The loop ends by position, not when code runs out, which gives the leading zero: 9 is written
  // as '9', then '0', for "&#x09;".
  do {
    *--digit = kDigits[code & 0xF];
    code >>= 4;
  } while (digit != out + 3);
  return out + 4 + digits;
}

void AppendXmlChar(std::u16string& s, uint32_t code) {
  char16_t text[kXmlCharMaxLength];
  const size_t length = static_cast<size_t>(PutXmlChar(text, code) - text);
  // Most characters stand for themselves: one unit, added as one.
  if (length == 1)
    s += text[0];
  else
    s.append(text, length);
}

std::u16string EscapeXmlChar(uint32_t code) {
  std::u16string s;
  AppendXmlChar(s, code);
  return s;
}

std::u16string EscapeXmlText(std::u16string_view text) {
  std::u16string s;
  s.reserve(text.size());
  AppendXmlText(s, text);
  return s;
}

namespace {

// The text as XML, each code point as AChar gives it.
template <typename TChar>
void AppendXmlTextWith(std::u16string& s, std::u16string_view text, TChar AChar) {
  // Printable ASCII other than the five markup characters is written as it is, a stretch of
  // it at a time.
  auto plain = [](char16_t c) {
    // No coded character lies in this range, so a plain stretch can skip AChar.
    return c >= 0x20 && c <= 0x7F && c != u'"' && c != u'&' && c != u'\'' && c != u'<' && c != u'>';
  };
  for (size_t i = 0; i < text.size();) {
    if (plain(text[i])) {
      size_t end = i + 1;
      while (end < text.size() && plain(text[end])) ++end;
      s.append(text.data() + i, end - i);
      i = end;
      continue;
    }
    size_t length = 0;
    AppendXmlChar(s, AChar(GetUCS4Char(text, i, length)));
    // A length of 0 still moves on by one unit, or the loop would never end.
    i += length > 0 ? length : 1;
  }
}

}  // namespace

void AppendXmlText(std::u16string& s, std::u16string_view text) {
  AppendXmlTextWith(s, text, [](uint32_t code) { return code; });
}

void AppendXmlCodedText(std::u16string& s, std::u16string_view text) {
  AppendXmlTextWith(s, text, MathMLTokenCodePoint);
}

void AppendMathMLCodeAttr(std::u16string& out, std::u16string_view text) {
  std::u16string codes;
  bool coded = false;
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    const uint32_t code = GetUCS4Char(text, i, length);
    i += length > 0 ? length : 1;
    // Keeps just the characters whose token text is U+FFFD, so the nth number belongs to the nth
    // U+FFFD of the text.
    if (MathMLTokenCodePoint(WritableCodePoint(code)) != kReplacementChar) continue;
    coded = coded || IsMathMLCodedChar(code);
    if (!codes.empty()) codes += u' ';
    AppendIntText(codes, static_cast<int32_t>(code));
  }
  // U+FFFD alone needs no attribute, as the text already gives it back; one coded character makes
  // the whole list necessary. U+0001, "a", U+FFFD gives "1 65533".
  if (!coded) return;
  out += u" fml-code=\""sv;
  out += codes;
  out += u'"';
}

void AppendMathMLCodeAttr(std::u16string& out, uint32_t code) {
  if (!IsMathMLCodedChar(code)) return;
  out += u" fml-code=\""sv;
  AppendIntText(out, static_cast<int32_t>(code));
  out += u'"';
}

std::u16string EscapeXmlTokenText(std::u16string_view text) {
  std::u16string s;
  AppendXmlTokenText(s, text);
  return s;
}

void AppendXmlTokenText(std::u16string& out, std::u16string_view text) {
  const size_t n = text.size();
  // The text goes out in stretches between the spaces a reader would trim or collapse.
  size_t from = 0;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != u' ') continue;
    // Each space of a run has a space beside it, so in "a  b" both become no-break spaces; in " a
    // b" the first does and the second stays in its stretch.
    const bool inner = i > 0 && i + 1 < n && text[i - 1] != u' ' && text[i + 1] != u' ';
    if (inner) continue;
    AppendXmlCodedText(out, text.substr(from, i - from));
    AppendXmlChar(out, 0x00A0);
    from = i + 1;
  }
  AppendXmlCodedText(out, text.substr(from));
}

std::u16string MathStyleToMathML(TMathStyle style) {
  static constexpr std::u16string_view kTags[] = {
      u"<mstyle displaystyle=\"true\" scriptlevel=\"0\">",
      u"<mstyle displaystyle=\"false\" scriptlevel=\"0\">",
      u"<mstyle displaystyle=\"false\" scriptlevel=\"1\">",
      u"<mstyle displaystyle=\"false\" scriptlevel=\"2\">",
  };
  // Two ordinals share one tag, so 4 and 5 both give scriptlevel 1.
  return Ord(style) < 2 * std::size(kTags) ? std::u16string(kTags[Ord(style) / 2]) : std::u16string();
}

std::u16string MathSizeToMathML(TMathSize size, std::u16string_view sizeText) {
  std::u16string_view value;
  // msCustom is handled apart because its length is not in the table; sizeText goes into the
  // attribute unescaped, just as it comes.
  if (size == TMathSize::msCustom)
    value = sizeText;
  else if (Ord(size) < kMathMLSizeCount)
    value = MathMLSizes[Ord(size)];
  else
    return {};
  return JoinText({u"<mstyle mathsize=\"", value, u"\">"});
}

std::u16string_view MathSizeToMathMLValue(TMathSize size) {
  return size != TMathSize::msCustom && Ord(size) < kMathMLSizeCount ? MathMLSizes[Ord(size)] : std::u16string_view();
}

double MathSizeToMathMLEm(TMathSize size) {
  // The table's lengths are a decimal number of em.
  const std::u16string_view text = MathSizeToMathMLValue(size);
  double value = 0;
  double scale = 0;
  // For "0.73em" the point sets scale to 1, then 7 and 3 give value 73 and scale 100, so 0.73.
  // Without a point scale stays 0, since 0 * 10 is 0, and "1em" returns value undivided. The 'e'
  // ends the loop.
  for (const char16_t c : text) {
    if (c == u'.') {
      scale = 1;
    } else if (c >= u'0' && c <= u'9') {
      value = value * 10 + (c - u'0');
      scale *= 10;
    } else {
      break;
    }
  }
  return scale > 0 ? value / scale : value;
}

std::u16string AtomClassToMathML(TMathAtomClass atomClass) {
  std::u16string s;
  AppendAtomClassToMathML(s, atomClass);
  return s;
}

std::u16string_view AtomClassAttrToMathML(TMathAtomClass atomClass) {
  static constexpr std::u16string_view kAttrs[] = {
      u"fml-texclass=\"ord\"",   u"fml-texclass=\"op\"",    u"fml-texclass=\"bin\"",
      u"fml-texclass=\"rel\"",   u"fml-texclass=\"open\"",  u"fml-texclass=\"fence\"",
      u"fml-texclass=\"close\"", u"fml-texclass=\"punct\"", u"fml-texclass=\"inner\""};
  return Ord(atomClass) < std::size(kAttrs) ? kAttrs[Ord(atomClass)] : std::u16string_view();
}

void AppendAtomClassToMathML(std::u16string& out, TMathAtomClass atomClass, std::u16string_view before) {
  const std::u16string_view attr = AtomClassAttrToMathML(atomClass);
  if (attr.empty()) return;
  out += before;
  out += attr;
}

std::u16string MathVariantToMathML(TMathVariant variant, bool italicDefault) {
  std::u16string s;
  AppendMathVariantToMathML(s, variant, italicDefault);
  return s;
}

void AppendMathVariantToMathML(std::u16string& out, TMathVariant variant, bool italicDefault,
                               std::u16string_view before) {
  if (variant == TMathVariant::mvDefault || Ord(variant) >= kMathMLVariantCount) return;
  std::u16string_view name = variant == TMathVariant::mvDefaultBold && italicDefault
                                 ? MathMLVariantNames[Ord(TMathVariant::mvBoldItalic)]
                                 : MathMLVariantNames[Ord(variant)];
  out += before;
  out += u"mathvariant=\""sv;
  out += name;
  out += u'"';
}

}  // namespace formulant
