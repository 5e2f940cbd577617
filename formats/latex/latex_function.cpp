/*
 * Looks command names up in the function table and turns the kind and ordinal found there into a
 * matrix item or a character. ParseEntityInline sets FType and FOrdValue from FName; IsMatrixItem
 * and GetChar switch on these alone, so they give false and 0 while the kind is still mftUnknown.
 * The parts few commands have sit in a block that Rare makes on first use.
 */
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

TMathFunctionType KindOf(std::u16string_view name) {
  int32_t ord = -1;
  return FindMathFunction(name, ord);
}

}  // namespace

TMathFunctionTypes AllMathFunctionTypes() {
  // Built once, on the first call, and copied to each caller. The loop relies on the kinds being
  // numbered from 0 without gaps.
  static const TMathFunctionTypes all = [] {
    TMathFunctionTypes kinds;
    for (int i = 0; i < kMathFunctionTypeCount; ++i) kinds.Include(static_cast<TMathFunctionType>(i));
    return kinds;
  }();
  return all;
}

TParserFunction::TParserFunction(TParserGroup* group, int32_t position) : TParserLexem(group, position) {}

// Defined here because the header only declares TParserGroup, and the unique_ptr members need its
// full type to delete it.
TParserFunction::~TParserFunction() = default;

// The accessors return references to these shared empty values when a command has no FRare block,
// so reading a missing part does not create one.
const std::vector<TTeXSize> TParserFunction::sNoSizes;
const std::vector<uint32_t> TParserFunction::sNoOptions;
const std::u16string TParserFunction::sNoDelimiter;
const std::vector<std::unique_ptr<TParserGroup>> TParserFunction::sNoGroups;
const TParserText TParserFunction::sNoText;

TParserFunction::TRareParts& TParserFunction::Rare() {
  if (!FRare) FRare = std::make_unique<TRareParts>();
  return *FRare;
}

bool TParserFunction::IsEntityFunction(std::u16string_view name) {
  TMathFunctionType kind = KindOf(name);
  return kind == mftEntity || kind == mftClassEntity;
}

bool TParserFunction::IsEndToggleFunction(std::u16string_view name) { return KindOf(name) == mftEndToggle; }

bool TParserFunction::IsEndFencedFunction(std::u16string_view name) { return KindOf(name) == mftEndFenced; }

void TParserFunction::AddParam(const TParserText& text, int32_t position, int32_t offset) {
  FParams.push_back(TParserParam{text, position, offset});
}

void TParserFunction::ParseEntityInline() {
  FType = FindMathFunction(FName, FOrdValue);
  // A name not in the table and a known command of the wrong kind raise different errors, so this
  // test must come first.
  if (FType == mftUnknown) RaiseParserError(TMathErrorId::meInvalidFunction, FName, FPosition);
  if (FType != mftEntity && FType != mftClassEntity) RaiseParserError(TMathErrorId::meIllegalFunction, FName, FPosition);
}

std::u16string TParserFunction::AsString() const {
  std::u16string s = u"FUNC<" + FName + u">[";
  s += Optional();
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
  // Counts on from the first item of a run, so the enumerators of each run used below must stay
  // consecutive and in the order of the ordinals.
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
      // The ordinal -1 has a meaning of its own here and must be handled before the range test,
      // which would refuse it.
      if (FOrdValue == -1) {
        item = mitOddEvenColSpacing;
        return true;
      }
      if (FOrdValue < 0 || FOrdValue > 3) return false;
      item = offset(mitDisplayStyle, FOrdValue);
      return true;
    case mftMatrixLine:
      // Line ordinals start at 1, hence the subtraction: 1 gives mitAddSolidLine itself and 3 the
      // item two after it. Outside 1 to 3, item is left unset.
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
    case mftMatrixLineColor:
      item = mitSetLineColor;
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
      // GetClassEntity also reports the atom class, which is dropped here because only the
      // character is asked for.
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
