#include "formats/latex/latex_group.h"

#include <algorithm>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

inline int32_t Len(std::u16string_view s) { return static_cast<int32_t>(s.size()); }
inline char16_t At(std::u16string_view s, int32_t i) { return s[static_cast<size_t>(i - 1)]; }

[[noreturn]] void Raise(TMathErrorId id, int32_t position) { throw EMathParserException::CreateErr(id, position); }

// The code point at a 1-based index, a surrogate pair joined; `length` its units.
uint32_t CodePointAt(std::u16string_view s, int32_t i, int32_t& length) {
  length = TParserChar::CharLength(s, static_cast<size_t>(i - 1));
  if (length == 2) return DecodeSurrogatePair(At(s, i), At(s, i + 1));
  return At(s, i);
}

TParserFunction* AsInfix(const std::unique_ptr<TParserLexem>& item) {
  return item->IsInfix() ? static_cast<TParserFunction*>(item.get()) : nullptr;
}

enum TInfix : int32_t {
  kAbove, kAboveWithDelims, kAtop, kAtopWithDelims, kOver, kOverWithDelims, kChoose, kBrace, kBrack,
  kBuildRel, kRoot, kOf,
};

}  // namespace

TParserGroup::TParserGroup(TParserGroup* group, int32_t position)
    : TParserLexem(group, position),
      FReplaceEnitities(group != nullptr ? group->FReplaceEnitities : true),
      FTexStyleNumberParse(group != nullptr ? group->FTexStyleNumberParse : false),
      FDepth(group != nullptr ? group->FDepth + 1 : 0),
      FMacroDepth(group != nullptr ? group->FMacroDepth : 0),
      FCheckOnly(group != nullptr && group->FCheckOnly),
      FBudget(group != nullptr ? group->FBudget : std::make_shared<TParserBudget>()) {
  FBudget->MaxDepth = std::max(FBudget->MaxDepth, FDepth);
}

TParserGroup::~TParserGroup() = default;

std::unique_ptr<TParserGroup> TParserGroup::CreateNested(TParserGroup* owner, int32_t position, int32_t errorPosition,
                                                         bool macro) {
  int32_t depth = owner != nullptr ? owner->FDepth + 1 : 0;
  if (depth > kMaxLatexNestingDepth) Raise(TMathErrorId::meNestedTooDeeply, errorPosition);
  int32_t macroDepth = (owner != nullptr ? owner->FMacroDepth : 0) + (macro ? 1 : 0);
  if (macroDepth > kMaxLatexMacroDepth) Raise(TMathErrorId::meMacroExpansionTooLarge, errorPosition);
  auto group = std::make_unique<TParserGroup>(owner, position);
  group->FMacroDepth = macroDepth;
  return group;
}

void TParserGroup::ParseExpression(std::u16string_view expression, TParserGroup* group) {
  if (group->FOwner == nullptr) {
    group->FBudget->ExpandedLength = 0;
    group->FBudget->MaxDepth = group->FDepth;
  }
  if (expression.size() > kMaxLatexTextLength) Raise(TMathErrorId::meMacroExpansionTooLarge, 1);
  group->Lex(TParserText(std::u16string(expression)));
}

void TParserGroup::Lex(const TParserText& text) {
  const std::u16string_view s = text.View();
  const int32_t n = Len(s);
  const int32_t o = FPosition;
  const TMathFunctionTypes all = AllMathFunctionTypes();
  TVerbScanMemo memo;
  int32_t i = 1;
  while (i <= n) {
    const char16_t c = At(s, i);
    if (TParserChar::IsWhiteSpaceOrControl(c)) {
      ++i;
    } else if (TParserChar::IsCommentStart(c)) {
      TParserChar::SkipComment(s, i, i);
    } else if (TParserChar::IsBackSlash(c)) {
      auto function = std::make_unique<TParserFunction>(this, o + i);
      int32_t e = i + 1;
      TParserFunction::ParseFunction(text, all, i + 1, e, function.get(), &memo);
      function->ParseInline();
      FItems.push_back(std::move(function));
      i = e;
    } else if (TParserChar::IsDigit(c)) {
      int32_t e = i + 1;
      std::u16string_view number =
          FTexStyleNumberParse ? s.substr(static_cast<size_t>(i - 1), 1) : TParserChar::ScanLineForDigit(s, i, e);
      FItems.push_back(std::make_unique<TParserNumber>(this, o + i, std::u16string(number)));
      i = e;
    } else if (TParserChar::IsGroupStart(c)) {
      if (FDepth + 1 > kMaxLatexNestingDepth) Raise(TMathErrorId::meNestedTooDeeply, o + i);
      bool found = false;
      int32_t e = i;
      TParserChar::ScanLineForGroupEnd(s, i + 1, e, found, &memo);
      if (!found) Raise(TMathErrorId::meBraceDoNotClose, o + n);
      auto group = CreateNested(this, o + i, o + i);
      group->Lex(text.Part(static_cast<size_t>(i), static_cast<size_t>(e - 2 - i)));
      FItems.push_back(std::move(group));
      i = e;
    } else {
      int32_t length = 1;
      uint32_t code = CodePointAt(s, i, length);
      FItems.push_back(std::make_unique<TParserSymbol>(this, o + i, code));
      i += length;
    }
  }
  if (!FCheckOnly) ExtractInfixOperations();
}

std::vector<uint32_t> TParserGroup::ParseStringExpression(TParserGroup* group, std::u16string_view expression,
                                                          int32_t position) {
  return ParseStringExpression(group, TParserText(std::u16string(expression)), position);
}

std::vector<uint32_t> TParserGroup::ParseStringExpression(TParserGroup* group, const TParserText& expression,
                                                          int32_t position) {
  const std::u16string_view s = expression.View();
  const int32_t n = Len(s);
  const TMathFunctionTypes allowed{mftEntity, mftClassEntity, mftCode};
  TVerbScanMemo memo;
  std::vector<uint32_t> codes;
  int32_t i = 1;
  while (i <= n) {
    const char16_t c = At(s, i);
    if (TParserChar::IsWhiteSpaceOrControl(c)) {
      ++i;
    } else if (TParserChar::IsCommentStart(c)) {
      TParserChar::SkipComment(s, i, i);
    } else if (TParserChar::IsBackSlash(c)) {
      TParserFunction function(group, position + i);
      int32_t e = i + 1;
      TParserFunction::ParseFunction(expression, allowed, i + 1, e, &function, &memo);
      function.ParseInline();
      codes.push_back(function.GetChar());
      i = e;
    } else if (TParserChar::IsGroupStart(c) || TParserChar::IsGroupEnd(c) || TParserChar::IsOptionStart(c) ||
               TParserChar::IsOptionEnd(c)) {
      throw EMathParserException::CreateErrFmt(TMathErrorId::meInvalidChar, {std::u16string(1, c)}, position + i);
    } else {
      int32_t length = 1;
      codes.push_back(CodePointAt(s, i, length));
      i += length;
    }
  }
  return codes;
}

std::unique_ptr<TParserGroup> TParserGroup::ParseStyleExpression(TParserGroup* group, std::u16string_view expression,
                                                                 int32_t position) {
  auto result = CreateNested(group, position, position);
  const std::u16string_view s = expression;
  const int32_t n = Len(s);
  int32_t i = 1;
  while (i <= n) {
    const char16_t c = At(s, i);
    if (TParserChar::IsWhiteSpaceOrControl(c)) {
      ++i;
    } else if (TParserChar::IsCommentStart(c)) {
      TParserChar::SkipComment(s, i, i);
    } else if (TParserChar::IsBackSlash(c)) {
      int32_t e = i + 1;
      auto function = TParserFunction::ParseEntity(result.get(), s, i + 1, e, position + i);
      function->ParseEntityInline();
      result->FItems.push_back(std::move(function));
      i = e;
    } else if (TParserChar::IsDigit(c)) {
      int32_t e = i + 1;
      std::u16string_view number = result->FTexStyleNumberParse ? s.substr(static_cast<size_t>(i - 1), 1)
                                                                : TParserChar::ScanLineForDigit(s, i, e);
      result->FItems.push_back(std::make_unique<TParserNumber>(result.get(), position + i, std::u16string(number)));
      i = e;
    } else if (TParserChar::IsGroupStart(c) || TParserChar::IsGroupEnd(c) || TParserChar::IsOptionStart(c) ||
               TParserChar::IsOptionEnd(c)) {
      throw EMathParserException::CreateErrFmt(TMathErrorId::meInvalidChar, {std::u16string(1, c)}, position + i);
    } else {
      int32_t length = 1;
      uint32_t code = CodePointAt(s, i, length);
      result->FItems.push_back(std::make_unique<TParserSymbol>(result.get(), position + i, code));
      i += length;
    }
  }
  return result;
}

bool TParserGroup::IsInfixInGroup() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& item) { return AsInfix(item) != nullptr; });
}

size_t TParserGroup::FindInfixFunction(size_t from, int32_t ordinal) const {
  for (size_t k = from; k < FItems.size(); ++k) {
    TParserFunction* infix = AsInfix(FItems[k]);
    if (infix != nullptr && infix->OrdValue() == ordinal) return k;
  }
  return FItems.size();
}

std::unique_ptr<TParserGroup> TParserGroup::MoveItems(size_t from, size_t to, int32_t position) {
  auto group = std::make_unique<TParserGroup>(this, position);
  for (size_t k = from; k < to && k < FItems.size(); ++k) {
    FItems[k]->SetOwner(group.get());
    group->FItems.push_back(std::move(FItems[k]));
  }
  return group;
}

void TParserGroup::AddFenceDelimiter(const std::u16string& delimiter, int32_t position) {
  if (!delimiter.empty() && TParserChar::IsBackSlash(delimiter[0])) {
    int32_t e = 2;
    auto entity = TParserFunction::ParseEntity(this, delimiter, 2, e, position);
    entity->ParseEntityInline();
    FItems.push_back(std::move(entity));
    return;
  }
  int32_t length = 1;
  uint32_t code = delimiter.empty() ? u'.' : CodePointAt(delimiter, 1, length);
  FItems.push_back(std::make_unique<TParserSymbol>(this, position, code));
}

void TParserGroup::ExtractInfixOperations() {
  size_t index = FItems.size();
  for (size_t k = 0; k < FItems.size() && index == FItems.size(); ++k) {
    if (AsInfix(FItems[k]) != nullptr) index = k;
  }
  if (index == FItems.size()) return;
  const int32_t firstPosition = FItems[0]->Position();
  TParserFunction* infix = AsInfix(FItems[index]);
  const int32_t ordinal = infix->OrdValue();
  const int32_t infixPosition = infix->Position();

  auto makeCommand = [&](TMathFunctionType kind, int32_t ord, const char16_t* name, int32_t position) {
    auto command = std::make_unique<TParserFunction>(this, position);
    command->FType = kind;
    command->FOrdValue = ord;
    command->FName = name;
    command->FOffset = infix->FOffset;
    command->FStart = infix->FStart;
    return command;
  };

  TParserFunction* made = nullptr;
  if (ordinal == kRoot || ordinal == kBuildRel) {
    const int32_t partner = ordinal == kRoot ? kOf : kOver;
    size_t other = FindInfixFunction(index + 1, partner);
    if (other == FItems.size()) {
      Raise(ordinal == kRoot ? TMathErrorId::meOfCommandForRootNotFound : TMathErrorId::meOverForBuildRelNotFound,
            infix->NameEndPosition());
    }
    const bool hasNext = other + 1 < FItems.size();
    auto between = MoveItems(index + 1, other, infixPosition);
    auto next = MoveItems(other + 1, hasNext ? other + 2 : other + 1, infixPosition);
    std::unique_ptr<TParserFunction> command;
    if (ordinal == kRoot) {
      command = makeCommand(mftSqrt, 0, u"sqrt", infixPosition);
      if (!between->FItems.empty()) {
        command->FOptional = TParserText(std::u16string(u" "));
        command->FHaveOption = true;
      }
      command->FGroup2 = std::move(between);
      command->FGroup1 = std::move(next);
    } else {
      command = makeCommand(mftSet, 0, u"overset", infixPosition);
      command->FGroup1 = std::move(between);
      command->FGroup2 = std::move(next);
    }
    made = command.get();
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index + 1),
                 FItems.begin() + static_cast<std::ptrdiff_t>(hasNext ? other + 2 : other + 1));
    FItems[index] = std::move(command);
  } else if (ordinal == kOf) {
    Raise(TMathErrorId::meOfFuncWithoutRoot, infix->NameEndPosition());
  } else {
    auto command = makeCommand(mftCommonFrac, 0, u"commonfrac", FPosition);
    if ((ordinal == kAbove || ordinal == kAboveWithDelims) && !infix->Sizes().empty()) {
      command->FSizes.push_back(infix->Sizes()[0]);
    } else if (ordinal == kOver || ordinal == kOverWithDelims) {
      command->FSizes.push_back(TTeXSize::Default());
    } else {
      command->FSizes.push_back(TTeXSize::Empty());
    }
    std::u16string left;
    std::u16string right;
    switch (ordinal) {
      case kChoose:
        left = u"(";
        right = u")";
        break;
      case kBrace:
        left = u"{";
        right = u"}";
        break;
      case kBrack:
        left = u"[";
        right = u"]";
        break;
      case kAboveWithDelims:
      case kAtopWithDelims:
      case kOverWithDelims:
        if (infix->Delim1() != u"." || infix->Delim2() != u".") {
          left = infix->Delim1();
          right = infix->Delim2();
        }
        break;
      default:
        break;
    }
    command->FGroup1 = MoveItems(0, index, FPosition);
    command->FGroup2 = MoveItems(index + 1, FItems.size(), FPosition);
    made = command.get();
    std::vector<std::unique_ptr<TParserLexem>> old = std::move(FItems);
    FItems.clear();
    if (!left.empty()) {
      FItems.push_back(
          makeCommand(mftDelimiter, static_cast<int32_t>(TDelimiterClass::dcLeft), u"left", infixPosition));
      AddFenceDelimiter(left, infixPosition);
      FItems.push_back(std::move(command));
      FItems.push_back(
          makeCommand(mftDelimiter, static_cast<int32_t>(TDelimiterClass::dcRight), u"right", infixPosition));
      AddFenceDelimiter(right, infixPosition);
    } else {
      FItems.push_back(std::move(command));
    }
  }
  if (IsInfixInGroup() || (made->Group1() != nullptr && made->Group1()->IsInfixInGroup()) ||
      (made->Group2() != nullptr && made->Group2()->IsInfixInGroup())) {
    Raise(TMathErrorId::meOnlyOneInfixInGroup, firstPosition);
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

uint32_t TParserGroup::ReplaceAsciiChar(uint32_t c) const {
  if (!FReplaceEnitities) return c;
  switch (c) {
    case u'-':
      return 0x2212;
    case u'\'':
      return 0x2032;
    case u'*':
      return 0x2217;
    default:
      return c;
  }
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
