// The companions of the toggle atom: the alternative shown, or in an editor every
// alternative between quill brackets (U+2045, U+2046) with a bar between neighbours, exactly
// as the choice atom shows its branches (atoms/choice_layout.h).
#pragma once

#include <vector>

#include "atoms/kinds/choice/choice_layout.h"

namespace formulant {

class TMathToggleViewInfo : public TMathAlternativesViewInfo {
 public:
  using TMathAlternativesViewInfo::TMathAlternativesViewInfo;

  // The alternative at CurrentSelection; none outside the list.
  TMathAtom* GetCurrent() const override;
  uint32_t GetOpeningChar() const override { return 0x2045; }
  uint32_t GetClosingChar() const override { return 0x2046; }
  // One bar between each pair of neighbours.
  int32_t GetSeparatorCount() const override;
};

}  // namespace formulant
