#include "formats/latex/latex_function.h"

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_symbol_lookup.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

inline int32_t Len(std::u16string_view s) { return static_cast<int32_t>(s.size()); }
inline char16_t At(std::u16string_view s, int32_t i) { return s[static_cast<size_t>(i - 1)]; }

[[noreturn]] void Raise(TMathErrorId id, int32_t position) { throw EMathParserException::CreateErr(id, position); }
[[noreturn]] void Raise(TMathErrorId id, std::u16string_view text, int32_t position) {
  throw EMathParserException::CreateErrFmt(id, {std::u16string(text)}, position);
}

TMathFunctionType KindOf(std::u16string_view name) {
  int32_t ord = -1;
  return FindMathFunction(name, ord);
}

}  // namespace

TMathFunctionTypes AllMathFunctionTypes() {
  static const TMathFunctionTypes all = [] {
    TMathFunctionTypes kinds;
    for (int i = 0; i < kMathFunctionTypeCount; ++i) kinds.Include(static_cast<TMathFunctionType>(i));
    return kinds;
  }();
  return all;
}

TParserFunction::TParserFunction(TParserGroup* group, int32_t position) : TParserLexem(group, position) {}

TParserFunction::~TParserFunction() = default;

bool TParserFunction::IsEntityFunction(std::u16string_view name) {
  TMathFunctionType kind = KindOf(name);
  return kind == mftEntity || kind == mftClassEntity;
}

bool TParserFunction::IsEndToggleFunction(std::u16string_view name) { return KindOf(name) == mftEndToggle; }

bool TParserFunction::IsEndFencedFunction(std::u16string_view name) { return KindOf(name) == mftEndFenced; }

void TParserFunction::AddParam(const TParserText& text, int32_t position, int32_t offset) {
  FParams.push_back(TParserParam{text, position, offset});
}

void TParserFunction::ParseFunction(std::u16string_view s, const TMathFunctionTypes& allowed, int32_t start,
                                    int32_t& end, TParserFunction* function) {
  ParseFunction(TParserText(std::u16string(s)), allowed, start, end, function);
}

void TParserFunction::ParseFunction(const TParserText& s, const TMathFunctionTypes& allowed, int32_t start,
                                    int32_t& end, TParserFunction* function, TVerbScanMemo* memo) {
  TVerbScanMemo local;
  function->Read(s, allowed, start, end, memo != nullptr ? *memo : local);
}

void TParserFunction::Read(const TParserText& text, const TMathFunctionTypes& allowed, int32_t start, int32_t& end,
                           TVerbScanMemo& memo) {
  const std::u16string_view s = text.View();
  const int32_t n = Len(s);
  const int32_t o = FPosition - (start - 1);  // the offset of the text
  FOffset = o;
  bool nameDone = false;
  bool optionRead = false;
  bool argsStarted = false;
  bool dimensionRead = false;
  bool delimitersRead = false;
  bool environmentKnown = false;
  TFunctionRules& rules = FRules;

  auto fetchRules = [&] {
    FType = GetFunctionRules(FName, rules, FOrdValue);
    FRulesKnown = true;
    if (allowed.Contains(FType)) return;
    // Where only some kinds may stand, a name the dictionary lacks is reported as such.
    if (FType == mftUnknown) Raise(TMathErrorId::meInvalidFunction, FName, FPosition);
    Raise(TMathErrorId::meIllegalFunction, FName, o + FStart);
  };
  auto endless = [&] { return rules.ParamCount == kUnboundedParamCount; };
  auto wanted = [&] { return endless() || static_cast<int32_t>(FParams.size()) < rules.ParamCount; };
  // An argument written without braces: `count` units from index `from`.
  auto addPlain = [&](int32_t from, int32_t count) {
    AddParam(text.Part(static_cast<size_t>(from - 1), static_cast<size_t>(count)), o + from, o + from - 1);
  };

  int32_t i = start;
  for (;;) {
    if (i > n) {
      if (!nameDone) {
        nameDone = true;
        FStart = n;
        fetchRules();
      }
      if (FType == mftToggle) Raise(TMathErrorId::meEndToggleDoNotFound, o + n);
      if (FType == mftFenced) Raise(TMathErrorId::meEndFencedDoNotFound, o + n);
      end = i;
      return;
    }
    const char16_t c = At(s, i);

    if (!nameDone) {
      if (TParserChar::IsLatin(c)) {
        FName.push_back(c);
        ++i;
        continue;
      }
      nameDone = true;
      if (FName.empty()) {
        // A command of one character other than a letter: "\\", "\,", "\{", "\ ".
        int32_t length = TParserChar::CharLength(s, static_cast<size_t>(i - 1));
        FName = s.substr(static_cast<size_t>(i - 1), static_cast<size_t>(length));
        FStart = i + length - 1;
        fetchRules();
        i += length;
        if (!rules.HaveOptions && rules.ParamCount == 0 && !rules.NeedDimension) {
          end = i;
          return;
        }
        continue;
      }
      FStart = i - 1;
      fetchRules();
    }

    if (FType == mftVerb) {
      // The character after the name is the delimiter; the text runs to its next occurrence.
      int32_t length = TParserChar::CharLength(s, static_cast<size_t>(i - 1));
      size_t close = s.find(s.substr(static_cast<size_t>(i - 1), static_cast<size_t>(length)),
                            static_cast<size_t>(i - 1 + length));
      if (close == std::u16string_view::npos) Raise(TMathErrorId::meVerbEndDoNotFound, o + i);
      int32_t textStart = i + length;
      int32_t closeIndex = static_cast<int32_t>(close) + 1;
      AddParam(text.Part(static_cast<size_t>(textStart - 1), static_cast<size_t>(closeIndex - textStart)), o + i,
               o + textStart - 1);
      end = closeIndex + length;
      return;
    }

    if (FType == mftInfixFunc && (FOrdValue == 1 || FOrdValue == 3 || FOrdValue == 5) && !delimitersRead) {
      bool found = false;
      int32_t e1 = i;
      FDelim1 = TParserChar::ScanLineForDelimiter(s, i, e1, found);
      if (!found) Raise(TMathErrorId::meDelimiterDoNotFound, o + i);
      int32_t e2 = e1;
      FDelim2 = TParserChar::ScanLineForDelimiter(s, e1, e2, found);
      if (!found) Raise(TMathErrorId::meDelimiterDoNotFound, o + e1);
      delimitersRead = true;
      i = e2;
      continue;
    }

    if (rules.NeedDimension && !dimensionRead) {
      TTeXSize size = TTeXSize::Empty();
      int32_t e = i;
      if (!TParserChar::ScanLineForDimension(rules.AllowRelativeEntity, rules.AllowSizeEntity, s, i, e, size))
        Raise(TMathErrorId::meInvalidDimensionFormat, o + i);
      FSizes.push_back(size);
      dimensionRead = true;
      i = e;
      continue;
    }

    if (!rules.HaveOptions && rules.ParamCount == 0) {
      end = i;
      return;
    }
    if (TParserChar::IsWhiteSpaceOrControl(c)) {
      ++i;
      continue;
    }
    if (TParserChar::IsCommentStart(c)) {
      TParserChar::SkipComment(s, i, i);
      continue;
    }
    if (TParserChar::IsOptionStart(c) && rules.HaveOptions && !argsStarted) {
      if (optionRead) Raise(TMathErrorId::meOnlyOneOptionAllowed, o + i);
      bool found = false;
      int32_t e = i;
      TParserChar::ScanLineForOptionEnd(s, i + 1, e, found, &memo);
      if (!found) Raise(TMathErrorId::meBrace2DoNotClose, o + n);
      FOptional = text.Part(static_cast<size_t>(i), static_cast<size_t>(e - 2 - i));
      FHaveOption = true;
      FOptionPosition = o + i;
      optionRead = true;
      i = e;
      continue;
    }
    if (!wanted()) {
      end = i;
      return;
    }

    // One argument.
    if (TParserChar::IsGroupStart(c)) {
      bool found = false;
      int32_t e = i;
      TParserChar::ScanLineForGroupEnd(s, i + 1, e, found, &memo);
      if (!found) Raise(TMathErrorId::meBraceDoNotClose, o + n);
      AddParam(text.Part(static_cast<size_t>(i), static_cast<size_t>(e - 2 - i)), o + i, o + i);
      i = e;
    } else if (TParserChar::IsBackSlash(c)) {
      int32_t e = i + 1;
      std::u16string_view name = TParserChar::ScanLineForEnitity(s, i + 1, e);
      if ((FType == mftToggle && IsEndToggleFunction(name)) || (FType == mftFenced && IsEndFencedFunction(name))) {
        end = e;
        return;
      }
      if (!IsEntityFunction(name)) Raise(TMathErrorId::meInvalidFunction, name, o + i);
      addPlain(i, e - i);
      i = e;
    } else if (TParserChar::IsDigit(c)) {
      if (FOwner != nullptr && FOwner->TexStyleNumberParse()) {
        addPlain(i, 1);
        ++i;
      } else {
        int32_t e = i;
        TParserChar::ScanLineForDigit(s, i, e);
        addPlain(i, e - i);
        i = e;
      }
    } else {
      int32_t length = TParserChar::CharLength(s, static_cast<size_t>(i - 1));
      addPlain(i, length);
      i += length;
    }
    argsStarted = true;

    if (FType == mftEnvBegin) {
      if (!environmentKnown) {
        environmentKnown = true;
        FEnvName = FindTexEnvironment(FParams[0].View());
        if (FEnvName == TTexEnvironment::teUnsupported)
          Raise(TMathErrorId::meEnvUnsupported, FParams[0].View(), o + i - 1);
        GetEnvironmentRules(FEnvName, rules);
        argsStarted = false;  // an option may follow the name
      }
      if (static_cast<int32_t>(FParams.size()) == rules.ParamCount) {
        const std::u16string_view name = FParams[0].View();
        bool found = false;
        int32_t e = i;
        std::u16string_view body = TParserChar::ScanLineForEnvironmentEnd(s, name, i, e, found, &memo);
        if (!found) Raise(TMathErrorId::meEnvEndNotFound, name, o + i - 1);
        FParams[0] = TParserParam{text.Part(static_cast<size_t>(i - 1), body.size()), o + i, o + i - 1};
        end = e;
        return;
      }
    }
    if (FType == mftEnvEnd && FParams.size() == 1) Raise(TMathErrorId::meEnvEndFound, FParams[0].View(), o + i - 1);
    if (!endless() && static_cast<int32_t>(FParams.size()) == rules.ParamCount) {
      end = i;
      return;
    }
  }
}

std::unique_ptr<TParserFunction> TParserFunction::ParseEntity(TParserGroup* group, std::u16string_view s, int32_t start,
                                                              int32_t& end, int32_t position) {
  auto function = std::make_unique<TParserFunction>(group, position);
  function->FName = TParserChar::ScanLineForEnitity(s, start, end);
  function->FStart = end - 1;
  function->FOffset = position - (start - 1);
  return function;
}

void TParserFunction::ParseEntityInline() {
  FType = FindMathFunction(FName, FOrdValue);
  if (FType == mftUnknown) Raise(TMathErrorId::meInvalidFunction, FName, FPosition);
  if (FType != mftEntity && FType != mftClassEntity) Raise(TMathErrorId::meIllegalFunction, FName, FPosition);
}

std::u16string TParserFunction::AsString() const {
  std::u16string s = u"FUNC<" + FName + u">[";
  s += FOptional.View();
  s += u"]";
  for (const TParserParam& p : FParams) {
    s += u"{";
    s += p.View();
    s += u"}";
  }
  return s;
}

bool TParserFunction::IsMatrixItem(TMatrixItemType& item) const {
  using enum TMatrixItemType;
  auto offset = [](TMatrixItemType first, int32_t k) {
    return static_cast<TMatrixItemType>(static_cast<int>(first) + k);
  };
  switch (FType) {
    case mftCaretReturn:
      item = mitNextRow;
      return true;
    case mftMatrixProps:
      item = mitSetMatrixProps;
      return true;
    case mftMatrixSpacing:
      if (FOrdValue < 0 || FOrdValue > 12) return false;
      item = offset(mitSetRowShift, FOrdValue);
      return true;
    case mftMatrixStyle:
      if (FOrdValue == -1) {
        item = mitOddEvenColSpacing;
        return true;
      }
      if (FOrdValue < 0 || FOrdValue > 3) return false;
      item = offset(mitDisplayStyle, FOrdValue);
      return true;
    case mftMatrixLine:
      if (FOrdValue < 1 || FOrdValue > 3) return false;
      item = offset(mitAddSolidLine, FOrdValue - 1);
      return true;
    case mftMatrixLineEx:
      if (FOrdValue < 1 || FOrdValue > 3) return false;
      item = offset(mitAddSolidLineEx, FOrdValue - 1);
      return true;
    case mftColumnLine:
      item = mitColumnLineEx;
      return true;
    case mftMatrixShove:
      if (FOrdValue < 0 || FOrdValue > 1) return false;
      item = offset(mitShoveLeft, FOrdValue);
      return true;
    case mftMatrixHolders:
      if (FOrdValue < 0 || FOrdValue > 1) return false;
      item = offset(mitHidePlaceholders, FOrdValue);
      return true;
    default:
      return false;
  }
}

uint32_t TParserFunction::GetChar() const {
  switch (FType) {
    case mftEntity:
      return GetEntityChar(FOrdValue);
    case mftClassEntity: {
      TMathAtomClass atomClass = TMathAtomClass::macOrd;
      return GetClassEntity(FOrdValue, atomClass);
    }
    case mftCode:
      return static_cast<uint32_t>(FOrdValue);
    default:
      return 0;
  }
}

}  // namespace formulant
