// A command of the LaTeX reader: its name, the raw option and arguments read after it, the
// dimension and delimiters some commands take, and the argument groups, colours, numbers
// and sizes made from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/latex/latex_function_rules.h"
#include "formats/latex/latex_lexemes.h"
#include "formats/latex/latex_parser_text.h"
#include "foundations/core/pool_allocator.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/tables/math_functions.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TParserGroup;
class TVerbScanMemo;

// A raw argument: its text (without braces), its position (its "{", or its first character
// when written without braces) and the offset of a group made from it (the position just
// before its first character).
struct TParserParam {
  TParserText Text;
  int32_t Position = 0;
  int32_t Offset = 0;
  std::u16string_view View() const { return Text.View(); }
};

// A command's raw arguments, in order.
using TParserParamList = std::vector<TParserParam, TPoolAllocator<TParserParam>>;

// Every command kind.
TMathFunctionTypes AllMathFunctionTypes();

class TParserFunction : public TParserLexem {
 public:
  TParserFunction(TParserGroup* group, int32_t position);
  ~TParserFunction() override;

  // Reads one command from `s` (latex_function_read.cpp): `start` is the 0-based index just
  // after the backslash (whose position is the command's position), `end` receives the index
  // after the command. A kind not in `allowed` raises meIllegalFunction.
  static void ParseFunction(std::u16string_view s, const TMathFunctionTypes& allowed, int32_t start, int32_t& end,
                            TParserFunction* function);
  static void ParseFunction(const TParserText& s, const TMathFunctionTypes& allowed, int32_t start, int32_t& end,
                            TParserFunction* function, TVerbScanMemo* memo = nullptr);
  // Checks the pieces read and makes the argument groups, colours, numbers and sizes; expands
  // macros.
  void ParseInline();
  // A command that must be an entity: the name is read after `start` in `s`; the command's
  // position is `position`.
  static std::unique_ptr<TParserFunction> ParseEntity(TParserGroup* group, std::u16string_view s, int32_t start,
                                                      int32_t& end, int32_t position);
  // Looks the name up; only entity and class-entity commands pass.
  void ParseEntityInline();

  // The non-raising twins (latex_syntax_check.cpp): false with the message and position of
  // the error the raising operation would give.
  static bool TryParseFunction(const TParserText& s, const TMathFunctionTypes& allowed, int32_t start, int32_t& end,
                               TParserFunction* function, std::u16string& error, int32_t& position);
  bool TryParseInline(std::u16string& error, int32_t& position);
  bool TryParseEntityInline(std::u16string& error, int32_t& position);
  // Reads a dimension argument or option (at `textPosition`) and appends it to the sizes.
  bool TryAddDimension(std::u16string_view text, int32_t textPosition, bool allowRelative, bool allowSizeEntity,
                       bool processDefault, std::u16string& error, int32_t& position);
  // Substitutes #1..#9 of a macro definition with the command's arguments.
  bool TryExpandMacroText(std::u16string_view definition, std::u16string& text, std::u16string& error,
                          int32_t& position);

  std::u16string AsString() const override;
  bool IsMatrixItem(TMatrixItemType& item) const override;
  uint32_t GetChar() const override;
  bool IsInfix() const override { return FType == TMathFunctionType::mftInfixFunc; }
  const TParserFunction* AsFunction() const override { return this; }
  // What the command builds: the builder of its kind (latex_function_atoms.cpp).
  bool GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) override;
  // The atom of a matrix command and of an environment (latex_matrix.cpp).
  std::unique_ptr<TMathAtom> BuildMatrix(const TGroupStackProperties& stack);
  std::unique_ptr<TMathAtom> BuildEnvironment(const TGroupStackProperties& stack);

  static bool IsEntityFunction(std::u16string_view name);
  static bool IsEndToggleFunction(std::u16string_view name);
  static bool IsEndFencedFunction(std::u16string_view name);

  const std::u16string& Name() const { return FName; }
  // Index, in the text it was read from, of the last character of the name.
  int32_t Start() const { return FStart; }
  // Position of that character in the whole input.
  int32_t NameEndPosition() const { return FOffset + FStart; }
  TMathFunctionType Kind() const { return FType; }
  int32_t OrdValue() const { return FOrdValue; }
  const std::vector<TTeXSize>& Sizes() const { return FRare ? FRare->Sizes : sNoSizes; }
  std::u16string_view Optional() const { return FRare ? FRare->Optional.View() : std::u16string_view(); }
  bool HaveOption() const { return FHaveOption; }
  int32_t OptionPosition() const { return FOptionPosition; }
  const std::vector<uint32_t>& Options() const { return FRare ? FRare->Options : sNoOptions; }
  TTexEnvironment EnvName() const { return FEnvName; }
  const TParserParamList& Params() const { return FParams; }
  std::u16string_view Param(size_t index) const {
    return index < FParams.size() ? FParams[index].View() : std::u16string_view();
  }
  const std::u16string& Delim1() const { return FRare ? FRare->Delim1 : sNoDelimiter; }
  const std::u16string& Delim2() const { return FRare ? FRare->Delim2 : sNoDelimiter; }
  int32_t BreakAlignAt() const { return FBreakAlignAt; }
  // The star after the name (\operatorname*: an operator with its limits above and below).
  bool Starred() const { return FStarred; }
  TColor Color() const { return FColor; }
  TParserGroup* Group1() const { return FGroup1.get(); }
  TParserGroup* Group2() const { return FGroup2.get(); }
  TParserGroup* Group3() const { return FRare ? FRare->Group3.get() : nullptr; }
  TParserGroup* Group4() const { return FRare ? FRare->Group4.get() : nullptr; }
  const std::vector<std::unique_ptr<TParserGroup>>& Groups() const { return FRare ? FRare->Groups : sNoGroups; }

 private:
  friend class TParserGroup;
  friend class TFunctionReader;

  void AddParam(const TParserText& text, int32_t position, int32_t offset);
  // `matrixBody`: the body of a matrix or an environment, whose cells are groups of their own.
  // `ownLevel` false for an argument that only stands for the command in it (see
  // TParserGroup::CreateNested).
  std::unique_ptr<TParserGroup> ParamGroup(size_t index, bool matrixBody = false, bool ownLevel = true);
  std::unique_ptr<TParserGroup> OptionGroup();
  // The group of the argument of a box that LaTeX sets in text mode (\fbox, \raisebox): math
  // only where the text switches to it, as in \mbox, when it does; else the argument as math.
  std::unique_ptr<TParserGroup> BoxParamGroup(size_t index);
  // The group of a macro's expansion; `ownLevel` false for one that only stands for the
  // command (see TParserGroup::CreateNested). `mayRecurse` for the expansion of a macro the
  // user or the text defined, which may call itself: only such expansions count against the
  // macro depth. The built-in ones nest as deep as the text nests them, each a level.
  std::unique_ptr<TParserGroup> MacroGroup(std::u16string text, bool ownLevel = true, bool mayRecurse = false);
  std::u16string ExpandMacroText(std::u16string_view definition);
  // The innermost argument of the native text a command of another dialect reads as (the
  // argument of \boxed, else of \sqrt, else the group, left empty: see EncloseAsNative),
  // read as `body`, the argument the command was read with, from the text it stands in.
  static void GiveBody(TParserGroup& native, const TParserParam& body);
  // The definitions of classic LaTeX and MathJax (latex_function_definitions.cpp): a
  // definition read into the reading's own, and the group a command the text defined reads as.
  void ReadDefinition();
  std::unique_ptr<TParserGroup> DefinedCommandGroup();
  TTeXSize ReadDimension(std::u16string_view text, int32_t position, bool allowRelative, bool allowSizeEntity,
                         bool processDefault) const;
  uint32_t ReadCode(std::u16string_view text, int32_t position) const;
  int32_t ReadCount(std::u16string_view text, int32_t position, int32_t minimum) const;
  TColor ReadColor(std::u16string_view text, int32_t position, bool allowTransparent) const;
  std::u16string CheckLetters(std::u16string_view chars) const;

  // The parts that few commands have (an option, sizes, delimiters, more than two argument
  // groups): kept apart and made when one is first set, so that the many commands without
  // them are made and freed without them.
  struct TRareParts {
    std::vector<TTeXSize> Sizes;
    TParserText Optional;
    std::vector<uint32_t> Options;
    std::u16string Delim1;
    std::u16string Delim2;
    std::unique_ptr<TParserGroup> Group3;
    std::unique_ptr<TParserGroup> Group4;
    std::vector<std::unique_ptr<TParserGroup>> Groups;
  };
  // The block, made if missing.
  TRareParts& Rare();
  // The option's text (empty when there is none).
  const TParserText& OptionalText() const { return FRare ? FRare->Optional : sNoText; }
  static const std::vector<TTeXSize> sNoSizes;
  static const std::vector<uint32_t> sNoOptions;
  static const std::u16string sNoDelimiter;
  static const std::vector<std::unique_ptr<TParserGroup>> sNoGroups;
  static const TParserText sNoText;

  int32_t FStart = 0;
  // The position of the first character of the text the command was read from.
  int32_t FOffset = 0;
  // The reading rules as the command was read (kind, ordinal and environment applied).
  TFunctionRules FRules;
  bool FRulesKnown = false;
  std::u16string FName;
  bool FHaveOption = false;
  TTexEnvironment FEnvName = TTexEnvironment::teUnsupported;
  int32_t FOptionPosition = 0;
  TParserParamList FParams;
  TMathFunctionType FType = TMathFunctionType::mftUnknown;
  int32_t FOrdValue = -1;
  int32_t FBreakAlignAt = 0;
  bool FStarred = false;
  TColor FColor = clDefault;
  std::unique_ptr<TParserGroup> FGroup1;
  std::unique_ptr<TParserGroup> FGroup2;
  std::unique_ptr<TRareParts> FRare;
};

}  // namespace formulant
