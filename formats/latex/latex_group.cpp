#include "formats/latex/latex_group.h"

#include <algorithm>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

bool IsBraceOrBracket(char16_t c) {
  return TParserChar::IsGroupStart(c) || TParserChar::IsGroupEnd(c) || TParserChar::IsOptionStart(c) ||
         TParserChar::IsOptionEnd(c);
}

// The first index from k on in s[k, stop) that is no blank.
int32_t SkipBlanks(std::u16string_view s, int32_t k, int32_t stop) {
  while (k < stop && TParserChar::IsWhiteSpaceOrControl(s[k])) ++k;
  return k;
}

// The name of the command that s[start, stop) starts with after blanks ("frac" of " \frac{a}"),
// with `end` after it; empty where it starts with something else.
std::u16string_view LeadingCommand(std::u16string_view s, int32_t start, int32_t stop, int32_t& end) {
  int32_t k = SkipBlanks(s, start, stop);
  if (k >= stop || s[k] != u'\\') return {};
  const int32_t name = ++k;
  while (k < stop && ((s[k] >= u'a' && s[k] <= u'z') || (s[k] >= u'A' && s[k] <= u'Z'))) ++k;
  end = k;
  return s.substr(static_cast<size_t>(name), static_cast<size_t>(k - name));
}

// Whether s[start, stop) is one command with one braced argument, blanks around, as in
// "{\cancel{x}}": such a group stands for the command alone and nests no deeper than it.
bool IsOneCommandGroup(std::u16string_view s, int32_t start, int32_t stop, TVerbScanMemo& memo) {
  int32_t k = start;
  const std::u16string_view command = LeadingCommand(s, start, stop, k);
  if (command.empty()) return false;
  // The braced group must be the command's argument: after a switch (\displaystyle, \large)
  // it is a group of its own.
  TFunctionRules rules;
  int32_t ordIndex = 0;
  GetFunctionRules(command, rules, ordIndex);
  if (rules.ParamCount == 0) return false;
  k = SkipBlanks(s, k, stop);
  if (k >= stop || !TParserChar::IsGroupStart(s[k])) return false;
  bool found = false;
  int32_t end = k;
  if (TParserChar::IsTextCommand(command)) {
    TParserChar::ScanLineForTextEnd(s, k + 1, end, found, &memo);
  } else {
    TParserChar::ScanLineForGroupEnd(s, k + 1, end, found, &memo);
  }
  return found && SkipBlanks(s, end, stop) == stop;
}

// Whether s[start, stop) is one command with all its arguments braced (and its option, in
// brackets, before them), blanks around, as in "{\frac{a}{b}}" or "{\sqrt[3]{x}}": such a
// group counts as the command's level (its arguments add their own), as a group around a
// command of one argument does.
bool IsCommandWithItsArgumentsGroup(std::u16string_view s, int32_t start, int32_t stop, TVerbScanMemo& memo) {
  int32_t k = start;
  const std::u16string_view command = LeadingCommand(s, start, stop, k);
  if (command.empty()) return false;
  TFunctionRules rules;
  int32_t ordIndex = 0;
  const TMathFunctionType kind = GetFunctionRules(command, rules, ordIndex);
  if (rules.ParamCount < 1 || kind == mftEnvBegin || kind == mftEnclose) return false;
  k = SkipBlanks(s, k, stop);
  bool found = false;
  if (rules.HaveOptions && k < stop && TParserChar::IsOptionStart(s[k])) {
    TParserChar::ScanLineForOptionEnd(s, k + 1, k, found, &memo);
    if (!found || k > stop) return false;
  }
  const int32_t text = TParserChar::TextArgumentIndex(command);
  for (int32_t argument = 0; argument < rules.ParamCount; ++argument) {
    k = SkipBlanks(s, k, stop);
    if (k >= stop || !TParserChar::IsGroupStart(s[k])) return false;
    found = false;
    if (argument == text)
      TParserChar::ScanLineForTextEnd(s, k + 1, k, found, &memo);
    else
      TParserChar::ScanLineForGroupEnd(s, k + 1, k, found, &memo);
    if (!found || k > stop) return false;
  }
  return SkipBlanks(s, k, stop) == stop;
}

// Whether s[start, stop) is a colour switch and one group around one command (with its
// arguments), blanks around, as in "{\color{red} {\cancel{x}}}", the classic writers' box whose
// lines have a colour of their own: the switch gives the command's atom its colour, which stands
// for the group, and the group counts as the command's level.
bool IsColouredCommandGroup(std::u16string_view s, int32_t start, int32_t stop, TVerbScanMemo& memo) {
  int32_t k = start;
  if (LeadingCommand(s, start, stop, k) != u"color") return false;
  k = SkipBlanks(s, k, stop);
  if (k >= stop || !TParserChar::IsGroupStart(s[k])) return false;
  bool found = false;
  TParserChar::ScanLineForGroupEnd(s, k + 1, k, found, &memo);
  if (!found || k > stop) return false;
  const int32_t open = SkipBlanks(s, k, stop);
  if (open >= stop || !TParserChar::IsGroupStart(s[open])) return false;
  int32_t end = open;
  found = false;
  TParserChar::ScanLineForGroupEnd(s, open + 1, end, found, &memo);
  if (!found || end > stop || SkipBlanks(s, end, stop) != stop) return false;
  return IsOneCommandGroup(s, open + 1, end - 1, memo) || IsCommandWithItsArgumentsGroup(s, open + 1, end - 1, memo);
}

// Whether s[from, end of s) is one \unicode command with its braced argument, blanks around:
// after a braced base that opens a group, the mark MathJax LaTeX writes as an accent
// ("{{x} \unicode{x0332}}"): the base's braces are the accent's argument, at the group's level.
bool IsMarkAfterBase(std::u16string_view s, int32_t from, TVerbScanMemo& memo) {
  const auto stop = static_cast<int32_t>(s.size());
  int32_t k = from;
  if (LeadingCommand(s, from, stop, k) != u"unicode") return false;
  k = SkipBlanks(s, k, stop);
  if (k >= stop || !TParserChar::IsGroupStart(s[k])) return false;
  bool found = false;
  TParserChar::ScanLineForGroupEnd(s, k + 1, k, found, &memo);
  return found && SkipBlanks(s, k, stop) == stop;
}

}  // namespace

// The code point at an index, a surrogate pair joined; `length` its units.
uint32_t TParserGroup::CodePointAt(std::u16string_view s, int32_t i, int32_t& length) {
  const auto k = static_cast<size_t>(i);
  // Only a high surrogate can start a pair.
  if (s[k] < 0xD800 || s[k] > 0xDBFF) {
    length = 1;
    return s[k];
  }
  length = TParserChar::CharLength(s, k);
  return length == 2 ? DecodeSurrogatePair(s[k], s[k + 1]) : s[k];
}

TParserGroup::TParserGroup(TParserGroup* group, int32_t position)
    : TParserLexem(group, position),
      FReplaceEnitities(group != nullptr ? group->FReplaceEnitities : true),
      FTexStyleNumberParse(group != nullptr ? group->FTexStyleNumberParse : false),
      FDepth(group != nullptr ? group->LevelInside() + 1 : 0),
      FMacroDepth(group != nullptr ? group->FMacroDepth : 0),
      FCheckOnly(group != nullptr && group->FCheckOnly),
      FBudget(group != nullptr ? group->FBudget : &FOwnBudget) {
  FBudget->MaxDepth = std::max(FBudget->MaxDepth, FDepth);
}

TParserGroup::~TParserGroup() = default;

std::unique_ptr<TParserGroup> TParserGroup::CreateNested(TParserGroup* owner, int32_t position, int32_t errorPosition,
                                                         bool macro, bool ownLevel) {
  int32_t depth = owner != nullptr ? owner->LevelInside() + (ownLevel ? 1 : 0) : 0;
  if (depth > kMaxLatexNestingDepth) RaiseParserError(TMathErrorId::meNestedTooDeeply, errorPosition);
  int32_t macroDepth = (owner != nullptr ? owner->FMacroDepth : 0) + (macro && ownLevel ? 1 : 0);
  if (macroDepth > kMaxLatexMacroDepth) RaiseParserError(TMathErrorId::meMacroExpansionTooLarge, errorPosition);
  auto group = std::make_unique<TParserGroup>(owner, position);
  group->FDepth = depth;
  group->FMacroDepth = macroDepth;
  return group;
}

namespace {

// A new reading of a text into `group`: a top group starts its budget afresh; too long a text
// raises.
void StartExpression(std::u16string_view expression, TParserGroup& group, TParserBudget& budget) {
  if (group.Owner() == nullptr) {
    budget.ExpandedLength = 0;
    budget.MaxDepth = group.Depth();
    budget.Definitions.reset();
  }
  if (expression.size() > kMaxLatexTextLength) RaiseParserError(TMathErrorId::meMacroExpansionTooLarge, 1);
}

}  // namespace

void TParserGroup::ParseExpression(std::u16string_view expression, TParserGroup* group) {
  StartExpression(expression, *group, *group->FBudget);
  group->Lex(TParserText(std::u16string(expression)));
}

void TParserGroup::ParseExpressionInPlace(std::u16string_view expression, TParserGroup* group,
                                          TGroupClosings& closings) {
  StartExpression(expression, *group, *group->FBudget);
  group->Lex(TParserText::Borrowed(expression, closings));
}

void TParserGroup::Lex(const TParserText& text) {
  LexText(this, text, FPosition + 1, TLexMode::lmExpression, nullptr);
  // A \left left open ends with the group.
  FOpenDelimiters = 0;
  FSharesDelimiterLevel = false;
  if (!FCheckOnly) ExtractInfixOperations();
}

std::vector<uint32_t> TParserGroup::ParseStringExpression(TParserGroup* group, std::u16string_view expression,
                                                          int32_t position) {
  return ParseStringExpression(group, TParserText(std::u16string(expression)), position);
}

std::vector<uint32_t> TParserGroup::ParseStringExpression(TParserGroup* group, const TParserText& expression,
                                                          int32_t position) {
  std::vector<uint32_t> codes;
  LexText(group, expression, position + 1, TLexMode::lmCodes, &codes);
  return codes;
}

std::unique_ptr<TParserGroup> TParserGroup::ParseStyleExpression(TParserGroup* group, std::u16string_view expression,
                                                                 int32_t position) {
  auto result = CreateNested(group, position, position);
  LexText(result.get(), TParserText(std::u16string(expression)), position + 1, TLexMode::lmStyle, nullptr);
  return result;
}

void TParserGroup::LexText(TParserGroup* group, const TParserText& text, int32_t first, TLexMode mode,
                           std::vector<uint32_t>* codes) {
  const std::u16string_view s = text.View();
  const auto n = static_cast<int32_t>(s.size());
  // At most one item per unit of text; past a few dozen the vector grows as it goes.
  constexpr size_t kReservedItems = 64;
  if (mode != TLexMode::lmCodes && group->FItems.empty()) group->FItems.reserve(std::min(s.size(), kReservedItems));
  TVerbScanMemo memo(text.Closings());
  int32_t i = 0;
  while (i < n) {
    const char16_t c = s[static_cast<size_t>(i)];
    if (TParserChar::IsWhiteSpaceOrControl(c)) {
      ++i;
    } else if (TParserChar::IsCommentStart(c)) {
      TParserChar::SkipComment(s, i, i);
    } else if (TParserChar::IsBackSlash(c)) {
      i = LexCommand(group, text, i, first, mode, memo, codes);
    } else if (TParserChar::IsDigit(c) && mode != TLexMode::lmCodes) {
      int32_t e = i + 1;
      std::u16string_view number =
          group->FTexStyleNumberParse ? s.substr(static_cast<size_t>(i), 1) : TParserChar::ScanLineForDigit(s, i, e);
      group->FItems.push_back(std::make_unique<TParserNumber>(group, first + i, std::u16string(number)));
      i = e;
    } else if (mode != TLexMode::lmExpression && IsBraceOrBracket(c)) {
      RaiseParserError(TMathErrorId::meInvalidChar, std::u16string(1, c), first + i);
    } else if (mode == TLexMode::lmExpression && TParserChar::IsGroupStart(c)) {
      i = LexGroup(group, text, i, first, memo);
    } else {
      int32_t length = 1;
      const uint32_t code = CodePointAt(s, i, length);
      if (mode == TLexMode::lmCodes) {
        codes->push_back(code);
      } else {
        group->FItems.push_back(std::make_unique<TParserSymbol>(group, first + i, code));
      }
      i += length;
    }
  }
}

int32_t TParserGroup::LexCommand(TParserGroup* group, const TParserText& text, int32_t i, int32_t first, TLexMode mode,
                                 TVerbScanMemo& memo, std::vector<uint32_t>* codes) {
  int32_t e = i + 1;
  switch (mode) {
    case TLexMode::lmExpression: {
      auto function = std::make_unique<TParserFunction>(group, first + i);
      TParserFunction::ParseFunction(text, AllMathFunctionTypes(), i + 1, e, function.get(), &memo);
      function->ParseInline();
      if (function->IsInfix()) group->FInfixRead = true;
      if (function->Kind() == mftDelimiter || function->Kind() == mftMarchDelimiter)
        group->CountDelimiter(static_cast<TDelimiterClass>(function->OrdValue()), function->Position());
      group->FItems.push_back(std::move(function));
      break;
    }
    case TLexMode::lmStyle: {
      auto function = TParserFunction::ParseEntity(group, text.View(), i + 1, e, first + i);
      function->ParseEntityInline();
      group->FItems.push_back(std::move(function));
      break;
    }
    case TLexMode::lmCodes: {
      static constexpr TMathFunctionTypes kCodeKinds{mftEntity, mftClassEntity, mftCode};
      TParserFunction function(group, first + i);
      TParserFunction::ParseFunction(text, kCodeKinds, i + 1, e, &function, &memo);
      function.ParseInline();
      codes->push_back(function.GetChar());
      break;
    }
  }
  return e;
}

int32_t TParserGroup::LexGroup(TParserGroup* group, const TParserText& text, int32_t i, int32_t first,
                               TVerbScanMemo& memo) {
  const std::u16string_view s = text.View();
  bool found = false;
  int32_t e = i;
  TParserChar::ScanLineForGroupEnd(s, i + 1, e, found, &memo);
  if (!found) RaiseParserError(TMathErrorId::meBraceDoNotClose, first + static_cast<int32_t>(s.size()) - 1);
  // A group around one command counts as the command's level (its arguments add their own).
  // Only a command of one argument stands for such a group (see FStandsForCommand).
  const bool oneArgument = IsOneCommandGroup(s, i + 1, e - 1, memo);
  const bool ownLevel = !oneArgument && !IsCommandWithItsArgumentsGroup(s, i + 1, e - 1, memo) &&
                        !IsColouredCommandGroup(s, i + 1, e - 1, memo) &&
                        !(group->FItems.empty() && group->FOwner != nullptr && IsMarkAfterBase(s, e, memo));
  if (group->LevelInside() + (ownLevel ? 1 : 0) > kMaxLatexNestingDepth)
    RaiseParserError(TMathErrorId::meNestedTooDeeply, first + i);
  auto nested = CreateNested(group, first + i, first + i, false, ownLevel);
  int32_t next = e;
  while (next < static_cast<int32_t>(s.size()) && TParserChar::IsWhiteSpaceOrControl(s[next])) ++next;
  nested->FScriptsAfter =
      next < static_cast<int32_t>(s.size()) && (s[next] == u'^' || s[next] == u'_' || s[next] == u'\'');
  nested->FNothingAfter = next == static_cast<int32_t>(s.size()) ||
                          (s[next] != u'^' && s[next] != u'_' && s[next] != u'\'' && s[next] != u'\\');
  nested->FStandsForCommand = oneArgument && nested->FNothingAfter;
  nested->Lex(text.Part(static_cast<size_t>(i + 1), static_cast<size_t>(e - i - 2)));
  group->FItems.push_back(std::move(nested));
  return e;
}

void TParserGroup::CountDelimiter(TDelimiterClass side, int32_t position) {
  if (side == TDelimiterClass::dcLeft) {
    if (FItems.empty() && FOwner != nullptr) {
      FSharesDelimiterLevel = true;
    } else if (LevelInside() + 1 > kMaxLatexNestingDepth) {
      RaiseParserError(TMathErrorId::meNestedTooDeeply, position);
    }
    ++FOpenDelimiters;
  } else if (side == TDelimiterClass::dcRight && FOpenDelimiters > 0) {
    if (--FOpenDelimiters == 0) FSharesDelimiterLevel = false;
  }
}

void TParserGroup::ExtractRootShifts(bool& wasUpEx, bool& wasLeftEx, TTeXSize& upRoot, TTeXSize& leftRoot) {
  for (size_t k = FItems.size(); k-- > 0;) {
    if (auto* group = dynamic_cast<TParserGroup*>(FItems[k].get())) {
      group->ExtractRootShifts(wasUpEx, wasLeftEx, upRoot, leftRoot);
      continue;
    }
    auto* function = dynamic_cast<TParserFunction*>(FItems[k].get());
    if (function == nullptr) continue;
    const bool up = function->OrdValue() == 0;
    if (function->Kind() == mftSqrtShift) {
      int32_t n = 0;
      if (TryParseLatexInteger(function->Param(0), n) && !(up ? wasUpEx : wasLeftEx)) {
        TTeXSize& target = up ? upRoot : leftRoot;
        target.Value = std::clamp(target.Value + n / 15.0, -kMaxDimensionValue, kMaxDimensionValue);
      }
    } else if (function->Kind() == mftSqrtShiftEx) {
      if (!function->Sizes().empty()) {
        (up ? upRoot : leftRoot) = function->Sizes()[0];
        (up ? wasUpEx : wasLeftEx) = true;
      }
    } else {
      continue;
    }
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

std::vector<uint32_t> TParserGroup::GetChars() const {
  std::vector<uint32_t> chars;
  chars.reserve(FItems.size());
  for (const auto& item : FItems) chars.push_back(item->GetChar());
  return chars;
}

std::u16string TParserGroup::AsString() const {
  std::u16string s = u"GROUP[";
  for (const auto& item : FItems) {
    s += item->AsString();
    s += u" ";
  }
  s += u"]";
  return s;
}

}  // namespace formulant
