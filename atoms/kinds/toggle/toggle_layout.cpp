#include "atoms/kinds/toggle/toggle_layout.h"

#include <algorithm>

#include "atoms/kinds/toggle/toggle.h"

namespace formulant {

namespace {

std::vector<TMathAtom*> ItemsOf(const TMathAtom* AAtom) {
  std::vector<TMathAtom*> items;
  for (const auto& item : static_cast<const TMathToggleAtom*>(AAtom)->List()) items.push_back(item.get());
  return items;
}

}  // namespace

std::vector<TMathAtom*> TMathToggleViewInfo::GetAlternatives() const { return ItemsOf(FAtom); }

TMathAtom* TMathToggleViewInfo::GetCurrent() const { return static_cast<const TMathToggleAtom*>(FAtom)->CurrentItem(); }

int32_t TMathToggleViewInfo::GetSeparatorCount() const {
  return std::max(static_cast<const TMathToggleAtom*>(FAtom)->Count() - 1, 0);
}

std::vector<TMathAtom*> TMathToggleEditInfo::GetAlternatives() const { return ItemsOf(FAtom); }

std::unique_ptr<TCustomMathViewInfo> TMathToggleAtom::CreateViewInfo() { return std::make_unique<TMathToggleViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathToggleAtom::CreateEditInfo() { return std::make_unique<TMathToggleEditInfo>(this); }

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
