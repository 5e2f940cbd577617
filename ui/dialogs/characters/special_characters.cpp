/*
 * Holds the table of special characters and makes the atom for each entry. An entry that has a
 * character to show becomes that character's atom; the others become space atoms whose kind and
 * width come from SpaceOf. The enumeration, the table and the dialog's list share one order.
 */
#include "ui/dialogs/characters/special_characters.h"

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/space/space.h"
#include "localization/math_string_names.h"

namespace formulant {

namespace {

using T = TSpecialCharacterType;

struct TSpaceOf {
  TMathSpaceType Kind;
  // Width in math units, 18 to the em, used with mstCustom and 0 for the other kinds. It is a
  // whole number: a third of an em is 18 / 3 = 6, while a quarter, 4.5, is held as 4.
  int32_t Mu;
};

// The space an entry without a character of its own inserts.
TSpaceOf SpaceOf(TSpecialCharacterType AType) {
  // Dashes and quotation marks do not get here, since CreateSpecialCharacterAtom handles entries
  // with a shown character first. That leaves only sctZeroSpace for the default case.
  switch (AType) {
    case T::sctEnSpace: return {TMathSpaceType::mstCustom, 9};
    case T::sctEmSpace: return {TMathSpaceType::mstCustom, 18};
    case T::sctThreePerEmSpace: return {TMathSpaceType::mstCustom, 6};
    case T::sctFourPerEmSpace: return {TMathSpaceType::mstCustom, 4};
    case T::sctSixPerEmSpace: return {TMathSpaceType::mstCustom, 3};
    case T::sctHairSpace: return {TMathSpaceType::mstCustom, 1};
    case T::sctFigureSpace: return {TMathSpaceType::mstFigure, 0};
    case T::sctPunctSpace: return {TMathSpaceType::mstPunct, 0};
    case T::sctAlignPoint: return {TMathSpaceType::mstAlignPoint, 0};
    case T::sctBreak: return {TMathSpaceType::mstBreak, 0};
    case T::sctDisplayBreak: return {TMathSpaceType::mstDisplayBreak, 0};
    case T::sctSoftBreak: return {TMathSpaceType::mstSoftBreak, 0};
    default: return {TMathSpaceType::mstCustom, 0};  // the zero-width space
  }
}

}  // namespace

const std::array<TSpecialCharacterInfo, kSpecialCharacterCount>& SpecialCharacters() {
  // Rows must stay in the order of the enumeration, because SpecialCharacterInfo uses the type as
  // an index: sctZeroSpace has the value 10 and sits in row 10. A new type needs its row in the
  // same place and a larger kSpecialCharacterCount.
  static const std::array<TSpecialCharacterInfo, kSpecialCharacterCount> kTable{{
      {T::sctEnDash, 0x2013, kStrEnDash},
      {T::sctEmDash, 0x2014, kStrEmDash},
      {T::sctEnSpace, 0, kStrEnSpace},
      {T::sctEmSpace, 0, kStrEmSpace},
      {T::sctThreePerEmSpace, 0, kStr13EmSpace},
      {T::sctFourPerEmSpace, 0, kStr14EmSpace},
      {T::sctSixPerEmSpace, 0, kStr16EmSpace},
      {T::sctHairSpace, 0, kStrHairSpace},
      {T::sctFigureSpace, 0, kStrFigureSpace},
      {T::sctPunctSpace, 0, kStrPunctuationSpace},
      {T::sctZeroSpace, 0, kStrZeroWidthSpace},
      {T::sctAlignPoint, 0, kStrAlignPoint},
      {T::sctBreak, 0, kStrLineBreak},
      {T::sctDisplayBreak, 0, kStrDisplayStyleLineBreak},
      {T::sctSoftBreak, 0, kStrSoftLineBreak},
      {T::sctLeftSingleQuota, 0x2018, kStrLeftSingleQuotationMark},
      {T::sctRightSingleQuota, 0x2019, kStrRightSingleQuotationMark},
      {T::sctLeftDoubleQuota, 0x201C, kStrLeftDoubleQuotationMark},
      {T::sctRightDoubleQuota, 0x201D, kStrRightDoubleQuotationMark},
  }};
  return kTable;
}

const TSpecialCharacterInfo& SpecialCharacterInfo(TSpecialCharacterType AType) {
  const auto index = static_cast<size_t>(AType);
  // A value outside the table falls back to row 0, the en dash.
  return SpecialCharacters()[index < SpecialCharacters().size() ? index : 0];
}

std::unique_ptr<TMathAtom> CreateSpecialCharacterAtom(TSpecialCharacterType AType) {
  const TSpecialCharacterInfo& info = SpecialCharacterInfo(AType);
  if (info.Shown != 0) return CreateInputAtomByChar(info.Shown);
  const TSpaceOf space = SpaceOf(info.Type);
  return TMathSpaceAtom::CreateAtom(nullptr, space.Kind, space.Mu, true);
}

}  // namespace formulant
