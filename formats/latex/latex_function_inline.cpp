// Checking a command's raw pieces and turning them into argument groups, colours, numbers and
// sizes; macro expansion.
#include <algorithm>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_column_gaps.h"
#include "formats/latex/latex_dialect_boxes.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/latex/latex_text_math.h"
#include "formats/latex/user_macros.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// Whether a macro's definition is one command and its arguments, each a bracketed or braced
// text without groups of its own ("\\boxed[#1]{#2}").
bool IsOneCommandWithArguments(std::u16string_view ADefinition) {
  if (ADefinition.size() < 2 || ADefinition[0] != u'\\') return false;
  size_t i = 1;
  while (i < ADefinition.size() && ((ADefinition[i] >= u'a' && ADefinition[i] <= u'z') ||
                                    (ADefinition[i] >= u'A' && ADefinition[i] <= u'Z')))
    ++i;
  if (i == 1) return false;
  while (i < ADefinition.size()) {
    const char16_t open = ADefinition[i];
    const char16_t close = open == u'[' ? u']' : open == u'{' ? u'}' : 0;
    if (close == 0) return false;
    const size_t end = ADefinition.find(close, i + 1);
    if (end == std::u16string_view::npos) return false;
    for (size_t k = i + 1; k < end; ++k)
      if (ADefinition[k] == u'{' || ADefinition[k] == u'[' || ADefinition[k] == u'\\') return false;
    i = end + 1;
  }
  return true;
}

using namespace std::string_view_literals;

using enum TMathFunctionType;

bool IsBlank(std::u16string_view text) { return TParserChar::TrimBlanks(text).empty(); }

// "." or nothing (blanks aside): a delimiter that draws nothing.
bool IsNullDelimiter(std::u16string_view text) {
  text = TParserChar::TrimBlanks(text);
  return text.empty() || text == u".";
}

// A code point a command may name: a Unicode scalar value other than 0.
bool IsCodePoint(int32_t value) { return value >= 1 && IsScalarValue(static_cast<uint32_t>(value)); }

// Whether an argument is the set command of the other side (\overset for \underset, and
// back) with its two arguments braced, and nothing else: "\underset{U}{\overset{O}{B}}",
// as the dialects without \underoverset write one base with both parts, is that one set,
// one level deep.
bool IsOtherSideSet(std::u16string_view text, int32_t ordValue) {
  const auto blanksFrom = [text](int32_t k) {
    while (k < static_cast<int32_t>(text.size()) && TParserChar::IsWhiteSpaceOrControl(text[k])) ++k;
    return k;
  };
  int32_t k = blanksFrom(0);
  if (k >= static_cast<int32_t>(text.size()) || text[k] != u'\\') return false;
  const int32_t name = ++k;
  while (k < static_cast<int32_t>(text.size()) && IsAsciiLetter(text[k])) ++k;
  TFunctionRules rules;
  int32_t ord = -1;
  if (GetFunctionRules(text.substr(static_cast<size_t>(name), static_cast<size_t>(k - name)), rules, ord) != mftSet ||
      ord == ordValue)
    return false;
  for (int argument = 0; argument < 2; ++argument) {
    k = blanksFrom(k);
    if (k >= static_cast<int32_t>(text.size()) || !TParserChar::IsGroupStart(text[k])) return false;
    bool found = false;
    TParserChar::ScanLineForGroupEnd(text, k + 1, k, found);
    if (!found) return false;
  }
  return blanksFrom(k) == static_cast<int32_t>(text.size());
}

// The braced text of an argument that is one \hbox or \mbox alone (blanks around), as
// classic LaTeX gives \raise, \lower and \vcenter their math; false for anything else.
bool OneTextBox(std::u16string_view text, std::u16string_view& boxText) {
  text = TParserChar::TrimBlanks(text);
  for (const std::u16string_view name : {u"\\hbox"sv, u"\\mbox"sv}) {
    if (!text.starts_with(name)) continue;
    int32_t k = static_cast<int32_t>(name.size());
    while (k < static_cast<int32_t>(text.size()) && TParserChar::IsWhiteSpaceOrControl(text[k])) ++k;
    if (k >= static_cast<int32_t>(text.size()) || !TParserChar::IsGroupStart(text[k])) return false;
    int32_t end = 0;
    bool found = false;
    TParserChar::ScanLineForTextEnd(text, k + 1, end, found);
    if (!found || end != static_cast<int32_t>(text.size())) return false;
    boxText = text.substr(static_cast<size_t>(k + 1), static_cast<size_t>(end - k - 2));
    return true;
  }
  return false;
}

// A row that is one brace group all through, with something in it, is that group's content:
// the math of a box, which the row's reading braces as an argument's, inside the braces the
// writers put around it. Braces inside those are a group of the math (a group of one italic
// item is not italic), as they are in an argument.
std::u16string_view RowContent(std::u16string_view row) {
  if (row.size() >= 2 && TParserChar::IsGroupStart(row.front())) {
    int32_t end = 0;
    bool found = false;
    TParserChar::ScanLineForGroupEnd(row, 1, end, found);
    if (found && static_cast<size_t>(end) == row.size() && !IsBlank(row.substr(1, row.size() - 2)))
      row = row.substr(1, row.size() - 2);
  }
  return row;
}

}  // namespace

std::unique_ptr<TParserGroup> TParserFunction::ParamGroup(size_t index, bool matrixBody, bool ownLevel) {
  const TParserParam& param = FParams[index];
  auto group = TParserGroup::CreateNested(FOwner, param.Offset, param.Position, false, ownLevel);
  group->SetMatrixBody(matrixBody);
  group->Lex(param.Text);
  return group;
}

std::unique_ptr<TParserGroup> TParserFunction::OptionGroup() {
  const TParserText& text = OptionalText();
  // An option that is one brace group all through is that group's content, as TeX reads a
  // delimited argument: the braces only keep a "]" inside from ending the option. An empty
  // group stays the empty item it gives (an empty degree or under part, not none).
  const std::u16string_view s = text.View();
  bool found = false;
  int32_t end = 0;
  if (s.size() >= 2 && TParserChar::IsGroupStart(s.front())) TParserChar::ScanLineForGroupEnd(s, 1, end, found);
  if (found && static_cast<size_t>(end) == s.size() && !IsBlank(s.substr(1, s.size() - 2))) {
    auto group = TParserGroup::CreateNested(FOwner, FOptionPosition + 1, FOptionPosition + 1);
    group->Lex(text.Part(1, s.size() - 2));
    return group;
  }
  auto group = TParserGroup::CreateNested(FOwner, FOptionPosition, FOptionPosition);
  group->Lex(text);
  return group;
}

std::unique_ptr<TParserGroup> TParserFunction::MacroGroup(std::u16string text, bool ownLevel, bool mayRecurse) {
  if (FOwner != nullptr) {
    TParserBudget& budget = FOwner->Budget();
    if (text.size() > kMaxLatexMacroExpansion - std::min(budget.ExpandedLength, kMaxLatexMacroExpansion))
      RaiseParserError(TMathErrorId::meMacroExpansionTooLarge, FPosition);
    budget.ExpandedLength += text.size();
  } else if (text.size() > kMaxLatexMacroExpansion) {
    RaiseParserError(TMathErrorId::meMacroExpansionTooLarge, FPosition);
  }
  int32_t position = FParams.empty() ? FOffset + FStart : FParams[0].Position;
  auto group = TParserGroup::CreateNested(FOwner, position, FPosition, mayRecurse, ownLevel);
  group->Lex(TParserText(std::move(text)));
  return group;
}

void TParserFunction::GiveBody(TParserGroup& native, const TParserParam& body) {
  TParserLexem* last = native.Items().empty() ? nullptr : native.Items().back().get();
  if (auto* group = dynamic_cast<TParserGroup*>(last)) {
    group->Lex(body.Text);
    return;
  }
  auto* command = dynamic_cast<TParserFunction*>(last);
  if (command == nullptr || command->FParams.empty()) return;
  if (command->FType == mftSqrt && command->FGroup1 != nullptr && !command->FGroup1->Items().empty()) {
    GiveBody(*command->FGroup1, body);
    return;
  }
  command->FParams[0] = body;
  command->FGroup1 = command->FType == mftBoxed ? command->BoxParamGroup(0) : command->ParamGroup(0);
}

std::u16string TParserFunction::ExpandMacroText(std::u16string_view definition) {
  size_t limit = kMaxLatexMacroExpansion;
  if (FOwner != nullptr) limit -= std::min(FOwner->Budget().ExpandedLength, kMaxLatexMacroExpansion);
  std::u16string out;
  size_t i = 0;
  while (i < definition.size()) {
    char16_t c = definition[i];
    if (TParserChar::IsBackSlash(c)) {
      out.push_back(c);
      if (i + 1 < definition.size()) out.push_back(definition[i + 1]);
      i += 2;
    } else if (TParserChar::IsCommentStart(c)) {
      size_t lineEnd = definition.find(u'\n', i);
      i = lineEnd == std::u16string_view::npos ? definition.size() : lineEnd + 1;
    } else if (TParserChar::IsParameter(c)) {
      if (i + 1 >= definition.size() || definition[i + 1] < u'1' || definition[i + 1] > u'9')
        RaiseParserError(TMathErrorId::meInvalidMacroDefinition, definition, FPosition);
      size_t n = static_cast<size_t>(definition[i + 1] - u'0');
      if (n <= FParams.size()) {
        std::u16string_view value = FParams[n - 1].View();
        if (value.size() > limit - std::min(out.size(), limit))
          RaiseParserError(TMathErrorId::meMacroExpansionTooLarge, FPosition);
        out += value;
      }
      i += 2;
    } else {
      out.push_back(c);
      ++i;
    }
    if (out.size() > limit) RaiseParserError(TMathErrorId::meMacroExpansionTooLarge, FPosition);
  }
  return out;
}

TTeXSize TParserFunction::ReadDimension(std::u16string_view text, int32_t position, bool allowRelative,
                                        bool allowSizeEntity, bool processDefault) const {
  TTeXSize size = TTeXSize::Empty();
  if (!TParserChar::ParseDimension(allowRelative, allowSizeEntity, text, processDefault, size))
    RaiseParserError(TMathErrorId::meInvalidDimensionFormat, position);
  return size;
}

uint32_t TParserFunction::ReadCode(std::u16string_view text, int32_t position) const {
  int32_t value = 0;
  if (!TryParseLatexInteger(text, value) || !IsCodePoint(value)) RaiseParserError(TMathErrorId::meInvalidCode, text, position);
  return static_cast<uint32_t>(value);
}

int32_t TParserFunction::ReadCount(std::u16string_view text, int32_t position, int32_t minimum) const {
  int32_t value = 0;
  if (!TryParseLatexInteger(text, value) || value < minimum)
    RaiseParserError(TMathErrorId::mePositiveNumberRequired, text, position);
  return value;
}

TColor TParserFunction::ReadColor(std::u16string_view text, int32_t position, bool allowTransparent) const {
  TColor color = clDefault;
  if (LatexToColor(text, allowTransparent, color)) return color;
  // A colour the text has defined (\definecolor).
  const TLatexDefinitions* definitions = FOwner != nullptr ? FOwner->Budget().Definitions.get() : nullptr;
  if (definitions == nullptr || !definitions->FindColor(TParserChar::TrimBlanks(text), color))
    RaiseParserError(TMathErrorId::meInvalidColor, text, position);
  return color;
}

std::u16string TParserFunction::CheckLetters(std::u16string_view chars) const {
  std::u16string option(Optional());
  char16_t errorChar = 0;
  int32_t errorPosition = 0;
  if (!TParserChar::CheckAndPrepareParam(option, chars, errorChar, errorPosition))
    RaiseParserError(TMathErrorId::meInvalidCharInParam, std::u16string(1, errorChar), FOptionPosition);
  return option;
}

std::unique_ptr<TParserGroup> TParserFunction::BoxParamGroup(size_t index) {
  // \raise and \boxed take math; the boxes of LaTeX's text mode switch to it with "$".
  if (FName == u"fbox" || FName == u"raisebox") {
    if (std::u16string row; TextWithMathToRow(FParams[index].View(), row)) return MacroGroup(std::move(row));
  }
  // An \hbox of math alone that the math commands take (\raise 2pt\hbox{$x$}, as classic
  // LaTeX writes them) is that math, one level as the argument is.
  if (std::u16string_view box; OneTextBox(FParams[index].View(), box)) {
    if (std::u16string row; TextWithMathToRow(box, row)) return MacroGroup(std::u16string(RowContent(row)));
  }
  return ParamGroup(index);
}

void TParserFunction::ParseInline() {
  // The rules as read, or fetched again for a command that was not read from a text.
  TFunctionRules rules = FRules;
  if (!FRulesKnown) {
    FType = GetFunctionRules(FName, rules, FOrdValue);
    if (FType == mftEnvBegin) GetEnvironmentRules(FEnvName, rules);
  }

  if (FType == mftUnknown) RaiseParserError(TMathErrorId::meInvalidFunction, FName, FPosition);
  if (FType == mftEndToggle) RaiseParserError(TMathErrorId::meEndToggleFound, FPosition);
  if (FType == mftEndFenced) RaiseParserError(TMathErrorId::meEndFencedFound, FPosition);
  if (FHaveOption && !rules.HaveOptions) RaiseParserError(TMathErrorId::meNoOptionsInFunction, FName, FPosition);
  if (rules.ParamCount != kUnboundedParamCount && static_cast<int32_t>(FParams.size()) != rules.ParamCount) {
    throw EMathParserException::CreateErrFmt(
        TMathErrorId::meInvalidParameters,
        {static_cast<int64_t>(FParams.size()), static_cast<int64_t>(rules.ParamCount), FName}, FPosition);
  }

  const std::u16string_view option = Optional();
  auto param = [&](size_t k) { return FParams[k].View(); };
  auto paramPosition = [&](size_t k) { return FParams[k].Position; };
  auto setOption = [&](std::u16string text) { Rare().Optional = TParserText(std::move(text)); };

  switch (FType) {
    case mftWriteStyle:
      if (FOrdValue >= 0) {
        FGroup1 = ParamGroup(0);
      } else if (std::u16string row; TextWithMathToRow(param(0), row)) {
        FGroup1 = MacroGroup(std::move(row));  // text that switches to math is read as a row
      }  // else \text, \hbox and \mbox keep their text
      break;
    case mftColor:
    case mftPageColor:
    case mftLineColor:
    case mftMatrixLineColor:
      FColor = ReadColor(param(0), paramPosition(0), FType == mftPageColor);
      break;
    case mftRaiseLower:
      FGroup1 = BoxParamGroup(0);
      break;
    case mftClassEntities:
    case mftMove:
    case mftBar:
    case mftCancel:
    case mftAccent:
    case mftPhantom:
    case mftOverlap:
      FGroup1 = ParamGroup(0);
      break;
    case mftVCenter:
      FGroup1 = BoxParamGroup(0);
      break;
    case mftCode:
      FOrdValue = static_cast<int32_t>(ReadCode(param(0), paramPosition(0)));
      break;
    case mftBreakSpace:
    case mftBreakProp:
      if (!option.empty()) FBreakAlignAt = std::min(ReadCount(option, FOptionPosition, 0), kMaxLatexIndent);
      break;
    case mftPreScript:
    case mftSetEx:
      FGroup1 = ParamGroup(0);
      FGroup2 = ParamGroup(1);
      Rare().Group3 = ParamGroup(2);
      if (FType == mftPreScript && !option.empty()) setOption(CheckLetters(u"a"));
      break;
    case mftHRef:
    case mftStatusLine:
      FGroup1 = ParamGroup(1);
      break;
    case mftTooltip:
      FGroup1 = ParamGroup(0);
      if (FOrdValue == 0) FGroup2 = ParamGroup(1);  // \mathtip; \texttip keeps its text
      break;
    case mftFrac:
      FGroup1 = ParamGroup(0);
      FGroup2 = ParamGroup(1);
      break;
    case mftSet:
      FGroup1 = ParamGroup(0);
      FGroup2 = ParamGroup(1, false, !IsOtherSideSet(param(1), FOrdValue));
      break;
    case mftCommonFrac:
      Rare().Sizes.push_back(param(0).empty() ? TTeXSize::Default()
                                        : ReadDimension(param(0), paramPosition(0), false, true, true));
      if (!param(1).empty()) ReadCount(param(1), paramPosition(1), 0);
      FGroup1 = ParamGroup(2);
      FGroup2 = ParamGroup(3);
      break;
    case mftSqrt:
    case mftStretchStack:
      FGroup1 = ParamGroup(0);
      if (!option.empty()) FGroup2 = OptionGroup();
      break;
    case mftSqrtShift: {
      int32_t value = 0;
      if (!TryParseLatexInteger(param(0), value)) RaiseParserError(TMathErrorId::meNumberRequired, param(0), paramPosition(0));
      break;
    }
    case mftBoxed:
      FGroup1 = BoxParamGroup(0);
      if (!option.empty()) setOption(CheckLetters(u"lrtbvhdgacxop"));
      break;
    case mftMathAccent:
    case mftStretchStackEx:
      if (!option.empty()) FOrdValue = static_cast<int32_t>(ReadCode(option, FOptionPosition));
      FGroup1 = ParamGroup(0);
      if (FType == mftStretchStackEx) FGroup2 = ParamGroup(1);
      break;
    case mftRule:
      Rare().Sizes.push_back(ReadDimension(param(0), paramPosition(0), false, true, false));
      Rare().Sizes.push_back(ReadDimension(param(1), paramPosition(1), false, true, false));
      if (!option.empty()) Rare().Sizes.push_back(ReadDimension(option, FOptionPosition, false, true, false));
      break;
    case mftAdvRule:
      for (size_t k = 0; k < 3; ++k) Rare().Sizes.push_back(ReadDimension(param(k), paramPosition(k), false, true, false));
      break;
    case mftPaddedBox:
      for (size_t k = 0; k < 5; ++k) Rare().Sizes.push_back(ReadDimension(param(k), paramPosition(k), true, true, true));
      FGroup1 = ParamGroup(5);
      break;
    case mftSmash:
      FGroup1 = ParamGroup(0);
      if (!option.empty()) setOption(CheckLetters(u"tbd"));
      break;
    case mftMatrix:
      if (IsDelimitedMatrixCommand(FOrdValue)) {
        // One character or none for each delimiter; the matrix is read as any group.
        for (size_t k = 0; k < 2; ++k) {
          const std::vector<uint32_t> codes = TParserGroup::ParseStringExpression(FOwner, FParams[k].Text, paramPosition(k));
          if (codes.size() > 1) RaiseParserError(TMathErrorId::meInvalidCharInParam, param(k), paramPosition(k));
          Rare().Options.push_back(codes.empty() ? 0 : codes.front());
        }
        FGroup1 = ParamGroup(2, false, false);  // the command stands for its matrix: no level of its own
        break;
      }
      FGroup1 = ParamGroup(0, true);
      if (MatrixTakesOptionString(FOrdValue) && !option.empty())
        Rare().Options = TParserGroup::ParseStringExpression(FOwner, OptionalText(), FOptionPosition);
      break;
    case mftEnvBegin:
      FGroup1 = ParamGroup(0, FEnvName != TTexEnvironment::teEquation);
      if (rules.HaveOptions && !option.empty()) setOption(CheckLetters(u"tbc"));
      if (FParams.size() >= 2) {
        using enum TTexEnvironment;
        if (FEnvName == teArray || FEnvName == teDArray || FEnvName == teSubArray) {
          std::u16string spec(param(1));
          TMathErrorId errorId = TMathErrorId::meInvalidCharInParam;
          std::u16string errorStr;
          int32_t errorPosition = 0;
          std::vector<std::u16string> gaps;
          if (!TakeColumnGaps(spec, gaps, errorPosition))
            RaiseParserError(TMathErrorId::meInvalidCharInParam, std::u16string(1, spec[static_cast<size_t>(errorPosition)]),
                             paramPosition(1));
          for (const std::u16string& gap : gaps)
            Rare().Sizes.push_back(gap.empty() ? TTeXSize::GetSize(0, TSizeDimension::sdEm)
                                               : ReadDimension(gap, paramPosition(1), false, true, false));
          if (!TParserChar::CheckAndPrepareAlings(spec, u"lrc:|.@", errorId, errorStr, errorPosition)) {
            int32_t position = paramPosition(1);
            if (errorId == TMathErrorId::meBraceDoNotClose) position += errorPosition;
            throw EMathParserException::CreateErrFmt(errorId, {errorStr}, position);
          }
          FParams[1].Text = TParserText(std::move(spec));
        } else if (FEnvName == teAlignAt || FEnvName == teAlignedAt) {
          int32_t pairs = ReadCount(param(1), paramPosition(1), 1);
          if (pairs > kMaxAlignColumnPairs) {
            std::u16string capped;
            for (char c : std::to_string(kMaxAlignColumnPairs)) capped.push_back(static_cast<char16_t>(c));
            FParams[1].Text = TParserText(std::move(capped));
          }
        }
      }
      break;
    case mftCaretReturn:
      if (!option.empty()) {
        int32_t indent = 0;
        if (TryParseLatexInteger(option, indent)) {
          FBreakAlignAt = std::clamp(indent, -kMaxLatexIndent, kMaxLatexIndent);
        } else {
          Rare().Sizes.push_back(ReadDimension(option, FOptionPosition, false, true, false));
        }
      }
      break;
    case mftMatrixProps:
      for (size_t k = 0; k < 4; ++k) Rare().Sizes.push_back(ReadDimension(param(k), paramPosition(k), false, true, true));
      break;
    case mftMatrixLineEx:
      Rare().Sizes.push_back(ReadDimension(param(0), paramPosition(0), false, true, false));
      if (!option.empty()) FColor = ReadColor(option, FOptionPosition, false);
      break;
    case mftColumnLine:
      FOrdValue = std::min(ReadCount(param(0), paramPosition(0), 1), kMaxLatexColumnLineNumber);
      Rare().Sizes.push_back(ReadDimension(param(1), paramPosition(1), false, true, false));
      if (!option.empty()) FColor = ReadColor(option, FOptionPosition, false);
      break;
    case mftMathChoice:
      FGroup1 = ParamGroup(0);
      FGroup2 = ParamGroup(1);
      Rare().Group3 = ParamGroup(2);
      Rare().Group4 = ParamGroup(3);
      break;
    case mftToggle:
      for (size_t k = 0; k < FParams.size(); ++k) Rare().Groups.push_back(ParamGroup(k));
      if (FHaveOption) FOrdValue = ReadCount(option, FOptionPosition, 1);
      break;
    case mftFenced:
      for (size_t k = 0; k < FParams.size(); ++k) Rare().Groups.push_back(ParamGroup(k));
      if (FHaveOption) Rare().Options = TParserGroup::ParseStringExpression(FOwner, OptionalText(), FOptionPosition);
      break;
    case mftEnclose:
      // The native text holds the command's own body in the braced argument of a native
      // command: it is as deep as the command, and nests only as deep as the text it was read
      // from. \enclose reads its body where it stands, into the native text's innermost
      // argument. A definition builds nothing.
      switch (static_cast<TDialectCommand>(FOrdValue)) {
        case TDialectCommand::dkEnclose:
          FGroup1 = MacroGroup(EncloseAsNative(param(0), option), false);
          GiveBody(*FGroup1, FParams[1]);
          break;
        case TDialectCommand::dkBBox:
          FGroup1 = MacroGroup(BBoxAsNative(option, param(0)), false);
          break;
        case TDialectCommand::dkMmlToken:
          FGroup1 = MacroGroup(MmlTokenAsNative(option, param(1)), false);
          break;
        default:
          ReadDefinition();
          break;
      }
      break;
    case mftMacros: {
      std::u16string_view definition = GetMacroDefinition(FOrdValue);
      // \genfrac without a delimiter on either side is the bare fraction, not one in an
      // empty fence (so that what the writers write as "\genfrac.." reads back the same). It
      // is one native command with the macro's arguments: as deep as the command.
      bool standsForCommand = false;
      if (FName == u"genfrac" && FParams.size() >= 2 && IsNullDelimiter(param(0)) && IsNullDelimiter(param(1))) {
        const size_t from = definition.find(u"\\commonfrac");
        const size_t to = definition.find(u"\\right");
        if (from != std::u16string_view::npos && to != std::u16string_view::npos && from < to) {
          definition = definition.substr(from, to - from);
          standsForCommand = true;
        }
      }
      // \cancelto with nothing to cancel to is the arrow alone, without an empty script (the
      // classic writers give the script its own place: "{\cancelto{}{x}}^{...}").
      if (FName == u"cancelto" && FParams.size() == 2 && IsBlank(param(0))) {
        const size_t script = definition.find(u'^');
        if (script != std::u16string_view::npos) definition = definition.substr(0, script);
      }
      // A macro that is one command with its arguments (\framesides{b}{x} for \boxed[b]{x}) is
      // as deep as that command.
      if (!standsForCommand) standsForCommand = IsOneCommandWithArguments(definition);
      FGroup1 = MacroGroup(GetMacroParamCount(FOrdValue) > 0 ? ExpandMacroText(definition) : std::u16string(definition),
                           !standsForCommand);
      break;
    }
    case mftUserMacros: {
      if (FOrdValue < 0) {
        FGroup1 = DefinedCommandGroup();
        break;
      }
      std::vector<std::u16string> params;
      params.reserve(FParams.size());
      for (const TParserParam& p : FParams) params.emplace_back(p.View());
      std::u16string text;
      bool needExpand = false;
      ExpandUserMacro(FOrdValue, std::u16string(option), params, text, needExpand);
      FGroup1 = MacroGroup(needExpand ? ExpandMacroText(text) : std::move(text), true, true);
      break;
    }
    default:
      break;
  }
}

}  // namespace formulant
