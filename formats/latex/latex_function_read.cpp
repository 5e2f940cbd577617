// Reading one command from a text: its name, the pieces some kinds take right after the name
// (the \verb text, the delimiters of an infix command, a dimension), then its option and its
// arguments, up to the end of an environment for \begin.
#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_infix.h"
#include "formats/latex/latex_parser_exception.h"

namespace formulant {

using enum TMathFunctionType;

// The reading of one command: a cursor into the text and the steps that move it. Indices
// are 0-based; a position in the whole input is the command's text offset plus the index.
class TFunctionReader {
 public:
  TFunctionReader(TParserFunction& function, const TParserText& text, const TMathFunctionTypes& allowed,
                  int32_t start, TVerbScanMemo& memo)
      : F(function), FText(text), S(text.View()), N(static_cast<int32_t>(S.size())), FAllowed(allowed),
        FMemo(memo), I(start) {
    // The backslash, just before `start`, is at the command's position.
    F.FOffset = F.FPosition - (start - 1);
  }

  // Reads the command; the index after it.
  int32_t Read() {
    if (!ReadName()) return I;
    if (F.FType == mftVerb) return ReadVerbText();
    if (F.FType == mftOperator && F.FRules.ParamCount == 1) ReadStar();
    if (AtEnd()) return FinishAtEnd();
    if (F.FType == mftInfixFunc && ReadsInfixDelimiters(InfixKindOf(F.FOrdValue))) {
      ReadDelimiters();
      if (AtEnd()) return FinishAtEnd();
    }
    if (F.FRules.NeedDimension) {
      ReadHeadDimension();
      if (AtEnd()) return FinishAtEnd();
    }
    if (!F.FRules.HaveOptions && F.FRules.ParamCount == 0) return I;
    return ReadOptionAndArguments();
  }

 private:
  // Where the option and the arguments stand.
  struct TArgumentState {
    bool OptionRead = false;        // a second option is an error
    bool ArgumentsStarted = false;  // no option after an argument (but after an environment name)
  };

  bool AtEnd() const { return I >= N; }
  int32_t Position(int32_t index) const { return F.FOffset + index; }
  bool Endless() const { return F.FRules.ParamCount == kUnboundedParamCount; }
  int32_t ParamCount() const { return static_cast<int32_t>(F.FParams.size()); }
  bool WantsArgument() const { return Endless() || ParamCount() < F.FRules.ParamCount; }

  // Kind, ordinal and rules of the name read; a kind not allowed here raises.
  void FetchRules() {
    F.FType = GetFunctionRules(F.FName, F.FRules, F.FOrdValue);
    if (F.FType == mftUnknown && F.FOwner != nullptr) FetchDefinedRules();
    F.FRulesKnown = true;
    if (FAllowed.Contains(F.FType)) {
      if (!Endless() && F.FRules.ParamCount > 1) F.FParams.reserve(static_cast<size_t>(F.FRules.ParamCount));
      return;
    }
    // Where only some kinds may stand, a name the dictionary lacks is reported as such.
    if (F.FType == mftUnknown) RaiseParserError(TMathErrorId::meInvalidFunction, F.FName, F.FPosition);
    RaiseParserError(TMathErrorId::meIllegalFunction, F.FName, F.NameEndPosition());
  }

  // A name the text has defined for itself: a macro of the reading's own (its ordinal is
  // below zero: -1 for the first definition).
  void FetchDefinedRules() {
    const TLatexDefinitions* definitions = F.FOwner->Budget().Definitions.get();
    const int32_t index = definitions != nullptr ? definitions->Find(F.FName) : -1;
    if (index < 0) return;
    const TLatexDefinition& definition = definitions->At(index);
    F.FType = mftUserMacros;
    F.FOrdValue = -1 - index;
    F.FRules = TFunctionRules{};
    F.FRules.HaveOptions = definition.HaveOptions;
    F.FRules.ParamCount = definition.ParamCount;
  }

  // The text ended: a command that needs its end marker raises; the index after the text.
  int32_t FinishAtEnd() const {
    if (F.FType == mftToggle) RaiseParserError(TMathErrorId::meEndToggleDoNotFound, Position(N - 1));
    if (F.FType == mftFenced) RaiseParserError(TMathErrorId::meEndFencedDoNotFound, Position(N - 1));
    return I;
  }

  // The name: ASCII letters, or else one character ("\\", "\,", "\{", "\ "). False when the
  // command is complete with it.
  bool ReadName() {
    const int32_t nameStart = I;
    while (!AtEnd() && TParserChar::IsLatin(S[static_cast<size_t>(I)])) ++I;
    F.FName.clear();
    F.FName.append(S.substr(static_cast<size_t>(nameStart), static_cast<size_t>(I - nameStart)));
    if (AtEnd()) {
      F.FStart = N - 1;
      FetchRules();
      I = FinishAtEnd();
      return false;
    }
    if (!F.FName.empty()) {
      F.FStart = I - 1;
      FetchRules();
      return true;
    }
    const int32_t length = TParserChar::CharLength(S, static_cast<size_t>(I));
    F.FName = S.substr(static_cast<size_t>(I), static_cast<size_t>(length));
    F.FStart = I + length - 1;
    FetchRules();
    I += length;
    return F.FRules.HaveOptions || F.FRules.ParamCount != 0 || F.FRules.NeedDimension;
  }

  // The star of \operatorname*, blanks before it allowed.
  void ReadStar() {
    int32_t k = I;
    while (k < N && TParserChar::IsWhiteSpaceOrControl(S[static_cast<size_t>(k)])) ++k;
    if (k >= N || S[static_cast<size_t>(k)] != u'*') return;
    F.FStarred = true;
    I = k + 1;
  }

  // \verb: the character after the name is the delimiter; the text runs to its next
  // occurrence.
  int32_t ReadVerbText() {
    const int32_t length = TParserChar::CharLength(S, static_cast<size_t>(I));
    const size_t close =
        S.find(S.substr(static_cast<size_t>(I), static_cast<size_t>(length)), static_cast<size_t>(I + length));
    if (close == std::u16string_view::npos) RaiseParserError(TMathErrorId::meVerbEndDoNotFound, Position(I));
    const int32_t textStart = I + length;
    const int32_t closeIndex = static_cast<int32_t>(close);
    F.AddParam(FText.Part(static_cast<size_t>(textStart), static_cast<size_t>(closeIndex - textStart)), Position(I),
               Position(textStart - 1));
    return closeIndex + length;
  }

  // The two delimiters of \abovewithdelims and its kin.
  void ReadDelimiters() {
    bool found = false;
    int32_t end1 = I;
    F.Rare().Delim1 = TParserChar::ScanLineForDelimiter(S, I, end1, found);
    if (!found) RaiseParserError(TMathErrorId::meDelimiterDoNotFound, Position(I));
    int32_t end2 = end1;
    F.Rare().Delim2 = TParserChar::ScanLineForDelimiter(S, end1, end2, found);
    if (!found) RaiseParserError(TMathErrorId::meDelimiterDoNotFound, Position(end1));
    I = end2;
  }

  // A dimension written right after the name (\kern2pt, \above 1pt).
  void ReadHeadDimension() {
    TTeXSize size = TTeXSize::Empty();
    int32_t end = I;
    if (!TParserChar::ScanLineForDimension(F.FRules.AllowRelativeEntity, F.FRules.AllowSizeEntity, S, I, end, size))
      RaiseParserError(TMathErrorId::meInvalidDimensionFormat, Position(I));
    F.Rare().Sizes.push_back(size);
    I = end;
  }

  int32_t ReadOptionAndArguments() {
    TArgumentState state;
    for (;;) {
      if (AtEnd()) return FinishAtEnd();
      const char16_t c = S[static_cast<size_t>(I)];
      if (TParserChar::IsWhiteSpaceOrControl(c)) {
        ++I;
        continue;
      }
      if (TParserChar::IsCommentStart(c)) {
        TParserChar::SkipComment(S, I, I);
        continue;
      }
      if (TParserChar::IsOptionStart(c) && F.FRules.HaveOptions && !state.ArgumentsStarted) {
        if (state.OptionRead) RaiseParserError(TMathErrorId::meOnlyOneOptionAllowed, Position(I));
        ReadOption();
        state.OptionRead = true;
        continue;
      }
      if (!WantsArgument()) return I;
      if (ReadArgument(c)) return I;  // the end marker of \toggle or \fenced
      state.ArgumentsStarted = true;

      if (F.FType == mftEnvBegin) {
        if (ParamCount() == 1) {
          TakeEnvironmentName();
          state.ArgumentsStarted = false;  // an option may follow the name
          if (TakesPositionOption(F.FParams[0].View())) {
            F.FRules.HaveOptions = true;
            ReadPositionOption();
          }
        }
        if (ParamCount() == F.FRules.ParamCount) return ReadEnvironmentBody();
      }
      // \enclose{notation}[attributes]{body} and its kin: the option stands after the first
      // argument.
      if (F.FType == mftEnclose && DialectOptionFollowsFirstArgument(F.FOrdValue) && ParamCount() == 1)
        state.ArgumentsStarted = false;
      if (F.FType == mftEnvEnd && ParamCount() == 1)
        RaiseParserError(TMathErrorId::meEnvEndFound, F.FParams[0].View(), Position(I - 1));
      if (!Endless() && ParamCount() == F.FRules.ParamCount) return I;
    }
  }

  // "[...]": the option.
  void ReadOption() {
    bool found = false;
    int32_t end = I;
    TParserChar::ScanLineForOptionEnd(S, I + 1, end, found, &FMemo);
    if (!found) RaiseParserError(TMathErrorId::meBrace2DoNotClose, Position(N - 1));
    F.Rare().Optional = FText.Part(static_cast<size_t>(I + 1), static_cast<size_t>(end - I - 2));
    F.FHaveOption = true;
    F.FOptionPosition = Position(I);
    I = end;
  }

  // "aligned" and "gathered" take a vertical position ("[t]", "[c]" or "[b]") before their
  // body; anything else in brackets there is the body's own text.
  static bool TakesPositionOption(std::u16string_view AName) { return AName == u"aligned" || AName == u"gathered"; }

  void ReadPositionOption() {
    int32_t j = I;
    while (j < N && TParserChar::IsWhiteSpaceOrControl(S[static_cast<size_t>(j)])) ++j;
    if (N - j < 3 || !TParserChar::IsOptionStart(S[static_cast<size_t>(j)]) ||
        !TParserChar::IsOptionEnd(S[static_cast<size_t>(j + 2)]))
      return;
    const char16_t position = S[static_cast<size_t>(j + 1)];
    if (position != u't' && position != u'c' && position != u'b') return;
    F.Rare().Optional = FText.Part(static_cast<size_t>(j + 1), 1);
    F.FHaveOption = true;
    F.FOptionPosition = Position(j);
    I = j + 3;
  }

  // An argument written without braces: `count` units from the cursor.
  void AddPlainArgument(int32_t count) {
    F.AddParam(FText.Part(static_cast<size_t>(I), static_cast<size_t>(count)), Position(I), Position(I - 1));
    I += count;
  }

  // One argument: a brace group, a command (an entity), a number (one digit for TeX-style
  // numbers) or one character. True, with the cursor after it, when the command is the end
  // marker of \toggle or \fenced.
  bool ReadArgument(char16_t c) {
    if (TParserChar::IsGroupStart(c)) {
      bool found = false;
      int32_t end = I;
      // The text argument of \text and its kin, a link's target, a tool tip or a status line,
      // which holds "%" as a character where the argument closes on its line (as the link
      // package and MathJax read it).
      if (static_cast<size_t>(TParserChar::TextArgumentIndex(F.FType, F.FOrdValue)) == F.Params().size()) {
        TParserChar::ScanLineForTextEnd(S, I + 1, end, found, &FMemo);
      } else {
        TParserChar::ScanLineForGroupEnd(S, I + 1, end, found, &FMemo);
      }
      if (!found) RaiseParserError(TMathErrorId::meBraceDoNotClose, Position(N - 1));
      F.AddParam(FText.Part(static_cast<size_t>(I + 1), static_cast<size_t>(end - I - 2)), Position(I), Position(I));
      I = end;
    } else if (TParserChar::IsBackSlash(c)) {
      int32_t end = I + 1;
      const std::u16string_view name = TParserChar::ScanLineForEnitity(S, I + 1, end);
      if ((F.FType == mftToggle && TParserFunction::IsEndToggleFunction(name)) ||
          (F.FType == mftFenced && TParserFunction::IsEndFencedFunction(name))) {
        I = end;
        return true;
      }
      if (TakesBox() && ReadBoxArgument(name, end)) return false;
      if (!TParserFunction::IsEntityFunction(name)) RaiseParserError(TMathErrorId::meInvalidFunction, name, Position(I));
      AddPlainArgument(end - I);
    } else if (TParserChar::IsDigit(c)) {
      if (F.FOwner != nullptr && F.FOwner->TexStyleNumberParse()) {
        AddPlainArgument(1);
      } else {
        int32_t end = I;
        TParserChar::ScanLineForDigit(S, I, end);
        AddPlainArgument(end - I);
      }
    } else {
      AddPlainArgument(TParserChar::CharLength(S, static_cast<size_t>(I)));
    }
    return false;
  }

  // TeX's \raise, \lower and \move... take a box: "\raise 2pt\hbox{$x$}".
  bool TakesBox() const { return F.FType == mftRaiseLower || F.FType == mftMove; }

  // A box command with its braced text as one argument; `nameEnd` just after the name. False
  // when `name` is no box command or no group follows it.
  bool ReadBoxArgument(std::u16string_view name, int32_t nameEnd) {
    if (name != u"hbox" && name != u"mbox") return false;
    int32_t j = nameEnd;
    while (j < N && TParserChar::IsWhiteSpaceOrControl(S[static_cast<size_t>(j)])) ++j;
    if (j >= N || !TParserChar::IsGroupStart(S[static_cast<size_t>(j)])) return false;
    bool found = false;
    int32_t end = j;
    TParserChar::ScanLineForTextEnd(S, j + 1, end, found, &FMemo);
    if (!found) RaiseParserError(TMathErrorId::meBraceDoNotClose, Position(N - 1));
    AddPlainArgument(end - I);
    return true;
  }

  // \begin: the first argument names the environment, which gives the option and the
  // argument count.
  void TakeEnvironmentName() {
    F.FEnvName = FindTexEnvironment(F.FParams[0].View());
    if (F.FEnvName == TTexEnvironment::teUnsupported)
      RaiseParserError(TMathErrorId::meEnvUnsupported, F.FParams[0].View(), Position(I - 1));
    GetEnvironmentRules(F.FEnvName, F.FRules);
  }

  // \begin with all its arguments: the body up to the matching \end replaces the name as the
  // first argument; the index after that \end.
  int32_t ReadEnvironmentBody() {
    const std::u16string_view name = F.FParams[0].View();
    bool found = false;
    int32_t end = I;
    const std::u16string_view body = TParserChar::ScanLineForEnvironmentEnd(S, name, I, end, found, &FMemo);
    if (!found) RaiseParserError(TMathErrorId::meEnvEndNotFound, name, Position(I - 1));
    F.FParams[0] = TParserParam{FText.Part(static_cast<size_t>(I), body.size()), Position(I), Position(I - 1)};
    return end;
  }

  TParserFunction& F;
  const TParserText& FText;
  const std::u16string_view S;
  const int32_t N;
  const TMathFunctionTypes& FAllowed;
  TVerbScanMemo& FMemo;
  int32_t I;  // the cursor
};

void TParserFunction::ParseFunction(std::u16string_view s, const TMathFunctionTypes& allowed, int32_t start,
                                    int32_t& end, TParserFunction* function) {
  ParseFunction(TParserText(std::u16string(s)), allowed, start, end, function);
}

void TParserFunction::ParseFunction(const TParserText& s, const TMathFunctionTypes& allowed, int32_t start,
                                    int32_t& end, TParserFunction* function, TVerbScanMemo* memo) {
  if (memo != nullptr) {
    end = TFunctionReader(*function, s, allowed, start, *memo).Read();
    return;
  }
  TVerbScanMemo local(s.Closings());
  end = TFunctionReader(*function, s, allowed, start, local).Read();
}

std::unique_ptr<TParserFunction> TParserFunction::ParseEntity(TParserGroup* group, std::u16string_view s, int32_t start,
                                                              int32_t& end, int32_t position) {
  auto function = std::make_unique<TParserFunction>(group, position);
  function->FName = TParserChar::ScanLineForEnitity(s, start, end);
  function->FStart = end - 1;
  function->FOffset = position - (start - 1);
  return function;
}

}  // namespace formulant
