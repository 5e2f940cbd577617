// Drawing record, visibility in drawing and SVG, and caret stops of the placeholder atom.
#include <cstdlib>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/placeholder/placeholder_layout.h"

namespace formulant {

namespace {
constexpr uint32_t kDottedSquare = 0x2B1A;
}  // namespace

std::unique_ptr<TCustomMathViewInfo> TMathPlaceholderAtom::CreateViewInfo() {
  return std::make_unique<TMathPlaceholderViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathPlaceholderAtom::CreateEditInfo() {
  return std::make_unique<TMathPlaceholderEditInfo>(this);
}

// ---- TMathPlaceholderViewInfo ----

void TMathPlaceholderViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  // The record is made whether or not the square will be shown, so a hidden placeholder is
  // measured like a visible one and toggling it does not shift its neighbours.
  FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, kDottedSquare, AParams.IsAccent);
}

void TMathPlaceholderViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                        bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect,
                                        bool AClip) {
  const auto* atom = static_cast<const TMathPlaceholderAtom*>(FAtom);
  // The presence of EditProperties decides between editor and output. In the editor both the
  // placeholder and the editor's own setting must agree; elsewhere that setting is not asked.
  const bool show = ALayoutInfo.EditProperties
                        ? atom->IsVisible(true) && ALayoutInfo.EditProperties->EShowPlaceholder()
                        : atom->IsVisible(false);
  if (show)
    TCustomMathAtomViewInfo::DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

void TMathPlaceholderViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                             TMathStringList& ADefs, std::u16string& AText) {
  // SVG counts as output even when ALayoutInfo carries edit properties, so only a forced
  // placeholder is written.
  if (!static_cast<const TMathPlaceholderAtom*>(FAtom)->IsVisible(false)) return;
  TCustomMathAtomViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

// ---- TMathPlaceholderEditInfo ----

int32_t TMathPlaceholderEditInfo::CalcBaseStops(bool, const TCustomEquationProperties*) {
  // The slot has a single base stop, and the stop after the item is counted as included.
  FAfterItemStopInclude = true;
  return 1;
}

void TMathPlaceholderEditInfo::UpdateStopProperties(bool ACanUseViewInfo,
                                                    const TCustomEquationProperties* AProperties) {
  TCustomMathAtomEditInfo::UpdateStopProperties(ACanUseViewInfo, AProperties);
  // Set after the base call, so that the flag holds whatever the base method leaves in it.
  FAfterItemStopInclude = true;
}

// The caret is drawn before the square for the stops behind it as well. With scripts, the stop
// after the item keeps its inherited place, since it then lies behind the scripts.
TPoint TMathPlaceholderEditInfo::GetStopPoint(TStopType AStopType, int32_t AIndex) {
  if (AStopType == TStopType::stAfterBase || (AStopType == TStopType::stAfterItem && !FAtom->HaveScripts()))
    return TCustomMathAtomEditInfo::GetStopPoint(TStopType::stBeforeBase, 0);
  return TCustomMathAtomEditInfo::GetStopPoint(AStopType, AIndex);
}

// Takes the inherited point and not the one from GetStopPoint, so the stop after the item keeps
// its own X here even where the caret is drawn before the square.
int32_t TMathPlaceholderEditInfo::GetStopX(TStopType AStopType, int32_t AIndex) {
  return GetInheritedStopPoint(AStopType, AIndex).X;
}

TPoint TMathPlaceholderEditInfo::GetInheritedStopPoint(TStopType AStopType, int32_t AIndex) {
  return TCustomMathAtomEditInfo::GetStopPoint(AStopType, AIndex);
}

void TMathPlaceholderEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                              bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  // Outside a list the base search is not offered the stop after the item.
  const bool ownAfter = FAtom->IsInList();
  TCustomMathAtomEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem && ownAfter, AWithScripts,
                                          AIntoChildren);
  if (!AIncludeAfterItem || ownAfter || FAtom->HaveScripts()) return;
  // Without scripts the only stop is the one before the square.
  const int32_t right = std::abs(AX - GetStopX(TStopType::stAfterItem, 0));
  // Only the distance is lowered; AStop stays as the base search left it. If that search ended at
  // 12 and the click is 3 from the right end, the distance becomes 3, so a click near that end
  // still counts as close to this slot.
  if (right < ADistance) ADistance = right;
}

}  // namespace formulant
