#include "foundations/writers/mathml_writer.h"

#include <iterator>

#include "foundations/tables/math_alphanumerics.h"
#include "foundations/writers/mathml_vocabulary_table.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

namespace {

template <typename E>
constexpr size_t Ord(E value) {
  return static_cast<size_t>(value);
}

// The code points XML 1.0 has no character for, not even as a reference.
constexpr bool IsXmlForbidden(uint32_t code) {
  return (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D) || code == 0xFFFE || code == 0xFFFF;
}

void AppendXmlChar(std::u16string& s, uint32_t code) {
  code = WritableCodePoint(code);
  if (IsXmlForbidden(code)) return;
  switch (code) {
    case U'"': s += u"&quot;"; return;
    case U'&': s += u"&amp;"; return;
    case U'\'': s += u"&apos;"; return;
    case U'<': s += u"&lt;"; return;
    case U'>': s += u"&gt;"; return;
    default: break;
  }
  if (code >= 0x20 && code <= 0x7F) {
    s += static_cast<char16_t>(code);
  } else {
    s += u"&#x";
    s += HexText(code, 2);
    s += u';';
  }
}

}  // namespace

std::u16string EscapeXmlChar(uint32_t code) {
  std::u16string s;
  AppendXmlChar(s, code);
  return s;
}

std::u16string EscapeXmlText(std::u16string_view text) {
  std::u16string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // Printable ASCII other than the five markup characters is written as it is.
    if (const char16_t c = text[i]; c >= 0x20 && c <= 0x7F && c != u'"' && c != u'&' && c != u'\'' && c != u'<' &&
                                    c != u'>') {
      s += c;
      ++i;
      continue;
    }
    size_t length = 0;
    AppendXmlChar(s, GetUCS4Char(text, i, length));
    i += length > 0 ? length : 1;
  }
  return s;
}

std::u16string EscapeXmlTokenText(std::u16string_view text) {
  std::u16string kept(text);
  const size_t n = kept.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != u' ') continue;
    const bool inner = i > 0 && i + 1 < n && text[i - 1] != u' ' && text[i + 1] != u' ';
    if (!inner) kept[i] = char16_t{0x00A0};
  }
  return EscapeXmlText(kept);
}

std::u16string MathStyleToMathML(TMathStyle style) {
  static constexpr std::u16string_view kTags[] = {
      u"<mstyle displaystyle=\"true\" scriptlevel=\"0\">",
      u"<mstyle displaystyle=\"false\" scriptlevel=\"0\">",
      u"<mstyle displaystyle=\"false\" scriptlevel=\"1\">",
      u"<mstyle displaystyle=\"false\" scriptlevel=\"2\">",
  };
  return Ord(style) < 2 * std::size(kTags) ? std::u16string(kTags[Ord(style) / 2]) : std::u16string();
}

std::u16string MathSizeToMathML(TMathSize size, std::u16string_view sizeText) {
  std::u16string_view value;
  if (size == TMathSize::msCustom)
    value = sizeText;
  else if (Ord(size) < kMathMLSizeCount)
    value = MathMLSizes[Ord(size)];
  else
    return {};
  return JoinText({u"<mstyle mathsize=\"", value, u"\">"});
}

std::u16string AtomClassToMathML(TMathAtomClass atomClass) {
  static constexpr std::u16string_view kNames[] = {u"ord",  u"op",    u"bin",  u"rel",  u"open",
                                                   u"fence", u"close", u"punct", u"inner"};
  if (Ord(atomClass) >= std::size(kNames)) return {};
  return JoinText({u"fml-texclass=\"", kNames[Ord(atomClass)], u"\""});
}

std::u16string MathVariantToMathML(TMathVariant variant, bool italicDefault) {
  if (variant == TMathVariant::mvDefault || Ord(variant) >= kMathMLVariantCount) return {};
  std::u16string_view name = variant == TMathVariant::mvDefaultBold && italicDefault
                                 ? MathMLVariantNames[Ord(TMathVariant::mvBoldItalic)]
                                 : MathMLVariantNames[Ord(variant)];
  return JoinText({u"mathvariant=\"", name, u"\""});
}

}  // namespace formulant
