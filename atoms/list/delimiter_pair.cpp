/*
 * Tells which items of a row act as stretching delimiters and, by counting them as nested
 * brackets, whether one pair of them encloses the whole row.
 */
#include "atoms/list/delimiter_pair.h"

#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"

namespace formulant {

TDelimiterClass StretchingSide(const TMathAtom& AItem) {
  const std::u16string_view tag = AItem.GetClassTag();
  if (SameClassTag(tag, TMathOperatorAtom::kClassTag)) {
    const TDelimiterSizeType size = static_cast<const TMathOperatorAtom&>(AItem).DelimiterSize();
    if (size != TDelimiterSizeType::dstStretch && size != TDelimiterSizeType::dstMatch) return TDelimiterClass::dcNotDefine;
  } else if (!SameClassTag(tag, TMathSpaceAtom::kClassTag)) {
    return TDelimiterClass::dcNotDefine;
  }
  return AItem.GetDelimiterClass();
}

bool IsDelimiterPairList(const TMathAtomList& AList) {
  if (AList.Count() < 2) return false;
  int32_t depth = 0;
  for (int32_t i = 0; i < AList.Count(); ++i) {
    const TDelimiterClass side = StretchingSide(*AList.Item(i));
    if (side == TDelimiterClass::dcLeft) ++depth;
    if (side == TDelimiterClass::dcRight) --depth;
    // The row must open with a left delimiter; any other first item leaves the depth at 0 or -1.
    if (i == 0 && depth != 1) return false;
    // The first item's partner closes the row, not an item before its end.
    if (depth == 0) return i == AList.Count() - 1;
  }
  // Reached when the depth never returns to 0, so the first item has no partner.
  return false;
}

}  // namespace formulant
