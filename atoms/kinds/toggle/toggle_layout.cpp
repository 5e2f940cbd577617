/*
 * Builds the toggle atom's view and edit companions and lays out its alternatives. The view info
 * asks the atom for the current item and the item count at each call.
 */
#include "atoms/kinds/toggle/toggle_layout.h"

#include <algorithm>

#include "atoms/kinds/toggle/toggle.h"

namespace formulant {

TMathAtom* TMathToggleViewInfo::GetCurrent() const { return static_cast<const TMathToggleAtom*>(FAtom)->CurrentItem(); }

int32_t TMathToggleViewInfo::GetSeparatorCount() const {
  // Clamped so that an empty list gives 0 bars and not -1; three alternatives give 2.
  return std::max(static_cast<const TMathToggleAtom*>(FAtom)->Count() - 1, 0);
}

std::unique_ptr<TCustomMathViewInfo> TMathToggleAtom::CreateViewInfo() { return std::make_unique<TMathToggleViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathToggleAtom::CreateEditInfo() { return std::make_unique<TMathAlternativesEditInfo>(this); }

// Only the alternative shown is laid out, except in an editor, which shows all of them.
void TMathToggleAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  InitOwnViewInfo(ALayoutInfo, AParams);
  if (ALayoutInfo.EditProperties) {
    for (auto& item : FList) item->InitViewInfo(ALayoutInfo, AParams);
  } else if (TMathAtom* item = CurrentItem()) {
    item->InitViewInfo(ALayoutInfo, AParams);
  }
}

}  // namespace formulant
