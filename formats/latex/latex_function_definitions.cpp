// The definitions classic LaTeX and MathJax texts make before the formula, read into the
// reading's own definitions, and the commands they define read as the native commands they
// stand for.
#include <memory>
#include <vector>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/text/ascii.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

// The name of "\name" (blanks around allowed): ASCII letters, or one other character; empty
// when the text is not one command.
std::u16string_view DefinedName(std::u16string_view text) {
  text = TParserChar::TrimBlanks(text);
  if (text.size() < 2 || !TParserChar::IsBackSlash(text[0])) return {};
  const std::u16string_view name = text.substr(1);
  if (name.size() == 1) return name;
  for (char16_t c : name)
    if (!TParserChar::IsLatin(c)) return {};
  return name;
}

// TeX's numbers, blanks between: "hex, 'octal or decimal digits, or a symbol font's family
// ("\\symname", read as 0). False on anything else.
bool ReadTexNumbers(std::u16string_view text, std::vector<uint32_t>& numbers) {
  constexpr std::u16string_view kSymbolFamily = u"\\sym";
  size_t i = 0;
  for (;;) {
    while (i < text.size() && TParserChar::IsWhiteSpaceOrControl(text[i])) ++i;
    if (i == text.size()) return true;
    if (text.substr(i, kSymbolFamily.size()) == kSymbolFamily) {
      const size_t first = i += kSymbolFamily.size();
      while (i < text.size() && TParserChar::IsLatin(text[i])) ++i;
      if (i == first) return false;
      numbers.push_back(0);
      continue;
    }
    uint32_t base = 10;
    if (text[i] == u'"') {
      base = 16;
      ++i;
    } else if (text[i] == u'\'') {
      base = 8;
      ++i;
    }
    const size_t first = i;
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
      const char16_t c = text[i];
      uint32_t digit = base;
      if (c >= u'0' && c <= u'9') digit = c - u'0';
      if (base == 16 && ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) digit = (c | 0x20) - u'a' + 10;
      if (digit >= base) break;
      value = value * base + digit;
      if (value > 0x10FFFF) return false;
    }
    if (i == first) return false;
    numbers.push_back(value);
  }
}

// "\Umathaccent" and its class, family and character: the accent's code point.
bool IsAccentPrimitive(std::u16string_view body, uint32_t& code) {
  constexpr std::u16string_view kPrimitive = u"\\Umathaccent";
  body = TParserChar::TrimBlanks(body);
  if (body.substr(0, kPrimitive.size()) != kPrimitive) return false;
  body.remove_prefix(kPrimitive.size());
  if (!body.empty() && TParserChar::IsLatin(body.front())) return false;
  std::vector<uint32_t> numbers;
  if (!ReadTexNumbers(body, numbers) || numbers.size() != 3) return false;
  code = numbers[2];
  return code != 0 && IsScalarValue(code);
}

// The classic documents' stretching arrow of a character ("\xstretcharrow{"21A4}"): the
// arrow's code point.
bool IsClassicStretchArrow(std::u16string_view body, uint32_t& code) {
  body = TParserChar::TrimBlanks(body);
  if (body.empty() || !TParserChar::IsBackSlash(body.front())) return false;
  body.remove_prefix(1);
  if (body.substr(0, kClassicStretchArrowCommand.size()) != kClassicStretchArrowCommand) return false;
  body = TParserChar::TrimBlanks(body.substr(kClassicStretchArrowCommand.size()));
  if (body.size() < 2 || body.front() != u'{' || body.back() != u'}') return false;
  std::vector<uint32_t> numbers;
  if (!ReadTexNumbers(body.substr(1, body.size() - 2), numbers) || numbers.size() != 1) return false;
  code = numbers[0];
  return code != 0 && IsScalarValue(code);
}

// A text that stays one group inside braces.
bool IsBalanced(std::u16string_view text) {
  const std::u16string braced = u"{" + std::u16string(text) + u"}";
  bool found = false;
  int32_t end = 0;
  TParserChar::ScanLineForGroupEnd(braced, 1, end, found);
  return found && static_cast<size_t>(end) == braced.size();
}

}  // namespace

void TParserFunction::ReadDefinition() {
  TLatexDefinitions* definitions = nullptr;
  if (FOwner != nullptr) {
    std::unique_ptr<TLatexDefinitions>& own = FOwner->Budget().Definitions;
    if (own == nullptr) own = std::make_unique<TLatexDefinitions>();
    definitions = own.get();
  }
  const auto dialect = static_cast<TDialectCommand>(FOrdValue);
  if (dialect == TDialectCommand::dkDefineColor) {
    const std::u16string_view name = TParserChar::TrimBlanks(Param(0));
    if (name.empty()) RaiseParserError(TMathErrorId::meInvalidColor, Param(0), FParams[0].Position);
    // The model our classic writer uses: six hexadecimal digits.
    TColor color = clDefault;
    if (!EqualsIgnoreAsciiCase(TParserChar::TrimBlanks(Param(1)), u"HTML") ||
        !LatexToColor(u"#" + std::u16string(TParserChar::TrimBlanks(Param(2))), false, color))
      RaiseParserError(TMathErrorId::meInvalidColor, Param(2), FParams[2].Position);
    if (definitions != nullptr) definitions->DefineColor(name, color);
    return;
  }

  const std::u16string_view name = DefinedName(Param(0));
  if (name.empty()) RaiseParserError(TMathErrorId::meInvalidMacroDefinition, Param(0), FParams[0].Position);
  TLatexDefinition definition;
  if (dialect == TDialectCommand::dkNewExtArrow) {
    definition.Form = TLatexDefinition::TForm::ldArrow;
    definition.HaveOptions = true;
    definition.ParamCount = 1;
    definition.Code = ReadCode(TParserChar::TrimBlanks(Param(2)), FParams[2].Position);
  } else {
    constexpr int32_t kMaxParameters = 9;
    const int32_t count = Optional().empty() ? 0 : ReadCount(Optional(), FOptionPosition, 0);
    if (count > kMaxParameters) RaiseParserError(TMathErrorId::meInvalidMacroDefinition, Optional(), FOptionPosition);
    if (count == 0 && IsAccentPrimitive(Param(1), definition.Code)) {
      definition.Form = TLatexDefinition::TForm::ldAccent;
      definition.ParamCount = 1;
    } else if (count == 0 && IsClassicStretchArrow(Param(1), definition.Code)) {
      definition.Form = TLatexDefinition::TForm::ldArrow;
      definition.HaveOptions = true;
      definition.ParamCount = 1;
    } else {
      definition.ParamCount = count;
      definition.Text = Param(1);
    }
  }
  // A command the reader knows keeps its own meaning (classic LaTeX defines \Rule and \Space
  // as the reader reads them).
  int32_t ordinal = 0;
  if (definitions == nullptr || FindMathFunction(name, ordinal) != mftUnknown) return;
  definitions->Define(name, std::move(definition));
}

std::unique_ptr<TParserGroup> TParserFunction::DefinedCommandGroup() {
  // A definition met while the text below is read may move this one: what is needed is
  // taken first.
  const TLatexDefinition& definition = FOwner->Budget().Definitions->At(-1 - FOrdValue);
  if (definition.Form != TLatexDefinition::TForm::ldText && !IsBalanced(Param(0)))
    RaiseParserError(TMathErrorId::meBraceDoNotClose, FParams[0].Position);
  switch (definition.Form) {
    case TLatexDefinition::TForm::ldText:
      return MacroGroup(ExpandMacroText(definition.Text), true, true);
    case TLatexDefinition::TForm::ldAccent:
      // The native text stands for the command: as deep as it, no deeper.
      return MacroGroup(u"\\mathaccent[x" + HexText(definition.Code, 4) + u"]{" + std::u16string(Param(0)) + u"}",
                        false);
    case TLatexDefinition::TForm::ldArrow: {
      const std::u16string_view under = Optional();
      if (!IsBalanced(under)) RaiseParserError(TMathErrorId::meBraceDoNotClose, FOptionPosition);
      return MacroGroup(u"\\stretchstack[x" + HexText(definition.Code, 4) + u"]{" + std::u16string(under) + u"}{" +
                            std::u16string(Param(0)) + u"}",
                        false);
    }
  }
  return nullptr;
}

}  // namespace formulant
