// Small helpers shared by the view and edit infos of the composite kinds (fenced, fraction,
// radical, matrix): rectangle unions in which an all-zero rectangle counts as nothing, the
// layout and moving of an optional part, and the "strictly nearer" choice of caret stops.
#pragma once

#include <algorithm>
#include <cstdint>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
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

// The numbers a part takes in its holder's numbering; 0 for a missing part.
inline int32_t PartSpan(TMathAtom* APart) { return APart ? APart->GetEditInfo()->Span() : 0; }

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

}  // namespace formulant::container
