// Reading MathJax's \enclose, \bbox and \mmlToken.
#include "formats/latex/latex_dialect_boxes.h"

#include <vector>

#include "atoms/kinds/boxed/boxed.h"
#include "formats/latex/latex_chars.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/text/utf16.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

namespace {

// Blank parts are dropped, so "a, ,b" gives "a" and "b", and an empty text gives no parts. The
// parts are views into the text passed in and must not outlive it.
std::vector<std::u16string_view> SplitAtCommas(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  for (;;) {
    const size_t comma = text.find(u',');
    if (std::u16string_view part = TParserChar::TrimBlanks(text.substr(0, comma)); !part.empty()) parts.push_back(part);
    if (comma == std::u16string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// A value that can stand inside a command's braces as it is: no group and no command.
bool PlainValue(std::u16string_view value) {
  // The value is pasted between braces of generated text, where a brace or backslash of its own
  // would change the grouping or start a command.
  for (char16_t c : value)
    if (TParserChar::IsGroupStart(c) || TParserChar::IsGroupEnd(c) || TParserChar::IsBackSlash(c)) return false;
  return !value.empty();
}

// A bbox option that is not a colour: a padding ("5px", "2pt") or a style ("border:1px solid").
bool IsLayoutOption(std::u16string_view option) {
  // SplitAtCommas has already trimmed the option, so its first character decides: ".5em" is a
  // padding, while "red" and "#ff0" pass on as possible colours.
  if (option.find(u':') != std::u16string_view::npos) return true;
  return !option.empty() && ((option.front() >= u'0' && option.front() <= u'9') || option.front() == u'.');
}

// "&#x2A;" or "&#42;" at `i`: the code point (a Unicode scalar value) and the units read.
bool ReadCharacterReference(std::u16string_view text, size_t i, uint32_t& code, size_t& length) {
  if (text.substr(i, 2) != u"&#") return false;
  size_t k = i + 2;
  const bool hex = k < text.size() && (text[k] == u'x' || text[k] == u'X');
  if (hex) ++k;
  const size_t digits = k;
  uint32_t value = 0;
  for (; k < text.size() && text[k] != u';'; ++k) {
    const char16_t c = text[k];
    uint32_t digit = 0;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
      // Setting bit 0x20 makes a letter lower case: "F" (0x46) becomes 0x66, and 0x66 - 0x61 + 10
      // is 15.
      digit = (c | 0x20) - u'a' + 10;
    } else {
      return false;
    }
    value = value * (hex ? 16 : 10) + digit;
    // Tested after each digit, so the value is at most 0x10FFFF before the next multiplication and
    // cannot overflow 32 bits, however many digits follow.
    if (value > 0x10FFFF) return false;
  }
  // Refuses a reference without digits ("&#;"), without its semicolon, or with a code of zero or a
  // surrogate.
  if (k == digits || k >= text.size() || value == 0 || !IsScalarValue(value)) return false;
  code = value;
  // Here k is on the semicolon, which counts as read: "&#42;" at 0 has k = 4 and length 5.
  length = k + 1 - i;
  return true;
}

// A value in quotation marks without them.
std::u16string_view Unquoted(std::u16string_view value) {
  if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::u16string EncloseAsNative(std::u16string_view notation, std::u16string_view attributes) {
  std::u16string words(notation);
  for (char16_t& c : words)
    if (c == u',') c = u' ';
  bool radical = false;
  const TBoxedSides sides = ParseNotation(words, radical);

  // The radical goes outside the box: with both, the text is \sqrt{\boxed{}}; with the radical
  // alone \sqrt{}; with neither {}. One empty pair of braces is thus left for the body in each
  // case.
  std::u16string out;
  if (radical) out += u"\\sqrt{";
  if (!sides.Empty()) {
    out += u"\\boxed";
    if (sides != kBoxSides) out.append(u"[").append(BoxedLetters(sides)).append(u"]");
    out += u"{}";
  } else if (!radical) {
    out += u"{}";
  }
  if (radical) out += u'}';
  std::u16string prefix;
  for (std::u16string_view attribute : SplitAtCommas(attributes)) {
    const size_t equals = attribute.find(u'=');
    if (equals == std::u16string_view::npos) continue;
    const std::u16string_view key = TParserChar::TrimBlanks(attribute.substr(0, equals));
    const std::u16string_view value = TParserChar::TrimBlanks(attribute.substr(equals + 1));
    if (!PlainValue(value)) continue;
    if (key == u"mathcolor") prefix += u"\\linecolor{" + std::u16string(value) + u"}";
    if (key == u"mathbackground") prefix += u"\\pagecolor{" + std::u16string(value) + u"}";
  }
  return prefix + out;
}

std::u16string BBoxAsNative(std::u16string_view options, std::u16string_view body) {
  std::u16string prefix;
  // Each colour replaces the one before, so "red, 5px, blue" gives \pagecolor{blue}.
  for (std::u16string_view option : SplitAtCommas(options))
    if (!IsLayoutOption(option) && PlainValue(option)) prefix = u"\\pagecolor{" + std::u16string(option) + u"}";
  return prefix + u"{" + std::u16string(body) + u"}";
}

std::u16string MmlTokenAsNative(std::u16string_view attributes, std::u16string_view text) {
  TMathVariant variant = TMathVariant::mvDefault;
  for (std::u16string_view attribute : SplitAtCommas(attributes)) {
    const size_t equals = attribute.find(u'=');
    if (equals == std::u16string_view::npos) continue;
    if (TParserChar::TrimBlanks(attribute.substr(0, equals)) != u"mathvariant") continue;
    // A value that does not parse puts the default back, even after an earlier valid mathvariant.
    if (!ParseMathVariant(Unquoted(TParserChar::TrimBlanks(attribute.substr(equals + 1))), variant))
      variant = TMathVariant::mvDefault;
  }
  // Letters and digits as they are, every other character by its code: nothing in the text
  // is read as a command or a group.
  std::u16string body;
  for (size_t i = 0; i < text.size();) {
    uint32_t code = 0;
    size_t length = 0;
    // A malformed reference is no error: its "&" is taken as an ordinary character and reading
    // goes on after it.
    if (!ReadCharacterReference(text, i, code, length)) {
      length = TParserChar::CharLength(text, i);
      code = length == 2 ? DecodeSurrogatePair(text[i], text[i + 1]) : text[i];
    }
    // Must come before the continue below, or a blank would be read again without end.
    i += length;
    if (code < 0x80 && TParserChar::IsWhiteSpaceOrControl(static_cast<char16_t>(code))) continue;
    // The range test comes before the cast to 16 bits, which would otherwise turn a code such as
    // 0x10041 into 0x41, the letter "A".
    if (code < 0x80 && (TParserChar::IsLatin(static_cast<char16_t>(code)) || (code >= u'0' && code <= u'9')))
      body += static_cast<char16_t>(code);
    else
      body.append(u"\\code{x").append(HexText(code, 4)).append(u"}");
  }
  return MathVariantToLatexPlain(variant) + u"{" + body + u"}";
}

}  // namespace formulant
