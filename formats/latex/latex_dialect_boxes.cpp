// Reading MathJax's \enclose and \bbox.
#include "formats/latex/latex_dialect_boxes.h"

#include <vector>

#include "atoms/kinds/boxed/boxed.h"
#include "formats/latex/latex_chars.h"
#include "formats/mathml/mathml_values.h"

namespace formulant {

namespace {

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
  for (char16_t c : value)
    if (TParserChar::IsGroupStart(c) || TParserChar::IsGroupEnd(c) || TParserChar::IsBackSlash(c)) return false;
  return !value.empty();
}

// A bbox option that is not a colour: a padding ("5px", "2pt") or a style ("border:1px solid").
bool IsLayoutOption(std::u16string_view option) {
  if (option.find(u':') != std::u16string_view::npos) return true;
  return !option.empty() && ((option.front() >= u'0' && option.front() <= u'9') || option.front() == u'.');
}

}  // namespace

std::u16string EncloseAsNative(std::u16string_view notation, std::u16string_view attributes,
                               std::u16string_view body) {
  std::u16string words(notation);
  for (char16_t& c : words)
    if (c == u',') c = u' ';
  bool radical = false;
  const TBoxedSides sides = ParseNotation(words, radical);

  std::u16string out;
  if (radical) out += u"\\sqrt{";
  if (!sides.Empty()) {
    out += u"\\boxed";
    if (sides != kBoxSides) out.append(u"[").append(BoxedLetters(sides)).append(u"]");
  }
  out.append(u"{").append(body).append(u"}");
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
  for (std::u16string_view option : SplitAtCommas(options))
    if (!IsLayoutOption(option) && PlainValue(option)) prefix = u"\\pagecolor{" + std::u16string(option) + u"}";
  return prefix + u"{" + std::u16string(body) + u"}";
}

}  // namespace formulant
