/*
 * Converts a MATH value from design units to pixels through the em size of the owning table, which
 * must outlive the value.
 */
#include "foundations/fonts/math_value.h"

#include "foundations/units/math_round.h"
#include "foundations/fonts/math_table.h"

namespace formulant {

int32_t TMathValue::GetValue(uint16_t ppem) const {
  int32_t emSize = FOwner ? FOwner->EmSize() : 0;
  // For example, 250 units at 12 ppem with an em of 1000 give 3 pixels.
  int32_t result = MulDiv(FValue, ppem, emSize);
  if (FCorrectionTable) {
    auto it = FCorrectionTable->find(ppem);
    if (it != FCorrectionTable->end()) result += it->second;
  }
  return result;
}

}  // namespace formulant
