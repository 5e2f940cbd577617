#include "atoms/list/delimiter_pair.h"

namespace formulant {

bool IsDelimiterPairList(const TMathAtomList& AList) {
  if (AList.Count() < 2) return false;
  int32_t depth = 0;
  for (int32_t i = 0; i < AList.Count(); ++i) {
    const TDelimiterClass side = AList.Item(i)->GetDelimiterClass();
    if (side == TDelimiterClass::dcLeft) ++depth;
    if (side == TDelimiterClass::dcRight) --depth;
    if (i == 0 && depth != 1) return false;
    // The first item's partner closes the row, not an item before its end.
    if (depth == 0) return i == AList.Count() - 1;
  }
  return false;
}

}  // namespace formulant
