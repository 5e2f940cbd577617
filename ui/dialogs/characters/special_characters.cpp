#include "ui/dialogs/characters/special_characters.h"

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/space/space.h"

namespace formulant {

namespace {

using T = TSpecialCharacterType;

struct TSpaceOf {
  TMathSpaceType Kind;
  int32_t Mu;
};

// The space an entry without a character of its own inserts.
TSpaceOf SpaceOf(TSpecialCharacterType AType) {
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
  static const std::array<TSpecialCharacterInfo, kSpecialCharacterCount> kTable{{
      {T::sctEnDash, 0x2013, 6707},
      {T::sctEmDash, 0x2014, 6708},
      {T::sctEnSpace, 0, 6709},
      {T::sctEmSpace, 0, 6710},
      {T::sctThreePerEmSpace, 0, 6711},
      {T::sctFourPerEmSpace, 0, 6712},
      {T::sctSixPerEmSpace, 0, 6713},
      {T::sctHairSpace, 0, 6714},
      {T::sctFigureSpace, 0, 6715},
      {T::sctPunctSpace, 0, 6716},
      {T::sctZeroSpace, 0, 6717},
      {T::sctAlignPoint, 0, 6718},
      {T::sctBreak, 0, 6719},
      {T::sctDisplayBreak, 0, 6720},
      {T::sctSoftBreak, 0, 6721},
      {T::sctLeftSingleQuota, 0x2018, 6722},
      {T::sctRightSingleQuota, 0x2019, 6723},
      {T::sctLeftDoubleQuota, 0x201C, 6724},
      {T::sctRightDoubleQuota, 0x201D, 6725},
  }};
  return kTable;
}

const TSpecialCharacterInfo& SpecialCharacterInfo(TSpecialCharacterType AType) {
  const auto index = static_cast<size_t>(AType);
  return SpecialCharacters()[index < SpecialCharacters().size() ? index : 0];
}

std::unique_ptr<TMathAtom> CreateSpecialCharacterAtom(TSpecialCharacterType AType) {
  const TSpecialCharacterInfo& info = SpecialCharacterInfo(AType);
  if (info.Shown != 0) return CreateInputAtomByChar(info.Shown);
  const TSpaceOf space = SpaceOf(info.Type);
  return TMathSpaceAtom::CreateAtom(nullptr, space.Kind, space.Mu, true);
}

}  // namespace formulant
