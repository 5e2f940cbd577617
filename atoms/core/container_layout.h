// Small helpers shared by the view and edit infos of the composite kinds (fenced, fraction,
// radical, matrix): rectangle unions in which an all-zero rectangle counts as nothing, the
// layout and moving of an optional part, and the "strictly nearer" choice of caret stops.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstdint>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "foundations/units/math_round.h"
#include "foundations/units/rect.h"

namespace formulant::container {

// A length the user set (a rule thickness, a shift, a spacing size) is kept within this many
// pixels either way, so that sizes read from a damaged stream cannot overflow the geometry.
inline constexpr int32_t kMaxUserLength = 100000;
inline int32_t ClampLength(int32_t v) { return std::clamp(v, -kMaxUserLength, kMaxUserLength); }

// A part stacked by its holder: laid out with the holder's maximum width and wrapping
// allowed; a missing part is an empty box.
inline TLayoutData LayoutStackedPart(TMathAtom* APart, const TEquationLayoutInfo& ALayoutInfo,
                                     const TLayoutWidth& AWidth) {
  if (!APart) return TLayoutData::Empty();
  return APart->GetViewInfo()->CalcLayout(ALayoutInfo, {AWidth.MaxWidth, true});
}

inline void OffsetPart(TMathAtom* APart, int32_t DX, int32_t DY) {
  if (APart) APart->GetViewInfo()->Offset(DX, DY);
}

inline TRect PartBounds(TMathAtom* APart) { return APart ? APart->GetViewInfo()->GetBoundsRect() : TRect{}; }

// Asks a part for its nearest stop and takes it when strictly nearer than the best so far.
inline void TakeNearerStop(TMathAtom* APart, int32_t AX, int32_t AY, bool AIncludeAfterItem, bool AWithScripts,
                           bool AIntoChildren, TStopProperties& AStop, int32_t& ADistance) {
  if (!APart) return;
  TStopProperties stop;
  int32_t distance = 0;
  APart->GetEditInfo()->GetNearestStop(AX, AY, stop, distance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  if (distance < ADistance) {
    AStop = stop;
    ADistance = distance;
  }
}

// An up or down move out of AChild between parts stacked over and under a middle (AMiddle is
// the part in the middle, nullptr when the middle is not a part): up from the under part or the
// middle into the over part, down from the over part or the middle into the under part, to the
// target's stop nearest to (AX, AY), with its after-item stop and, with AWithScripts, the stops
// inside its scripts. False when the move does not go into a part.
inline bool StackedPartStopVert(bool AUp, int32_t AX, int32_t AY, TMathAtom* AChild, TMathAtom* AOver,
                                TMathAtom* AMiddle, TMathAtom* AUnder, bool AWithScripts, TStopProperties& AStop) {
  if (!AChild) return false;
  TMathAtom* target = nullptr;
  if (AUp && (AChild == AUnder || AChild == AMiddle))
    target = AOver;
  else if (!AUp && (AChild == AOver || AChild == AMiddle))
    target = AUnder;
  if (!target) return false;
  int32_t distance = 0;
  target->GetEditInfo()->GetNearestStop(AX, AY, AStop, distance, true, AWithScripts, true);
  return true;
}

// Offers the stops before and after a part (an item of a row) and takes the one strictly
// nearer than the best so far, the before-item stop first.
inline void TakeNearerEdgeStop(TMathAtom* APart, int32_t AX, TStopProperties& AStop, int32_t& ADistance) {
  TCustomMathEditInfo* info = APart->GetEditInfo();
  for (TStopType type : {TStopType::stBeforeItem, TStopType::stAfterItem}) {
    const int32_t distance = SaturateToInt32(std::abs(int64_t{AX} - info->GetStopX(type, 0)));
    if (distance < ADistance) {
      AStop = {APart, type, 0};
      ADistance = distance;
    }
  }
}

}  // namespace formulant::container
