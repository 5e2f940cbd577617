// The view and edit infos of the placeholder kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// The dotted square U+2B1A. Its box is measured whether or not it shows, so a hidden
// placeholder keeps its room; it is drawn when visible (in an editor also only while the
// editor shows placeholders) and written to SVG only when visible outside an editor.
class TMathPlaceholderViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;

  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  FORMULANT_VIEW_DRAW_BASE();
  FORMULANT_VIEW_BASE_SVG();
};

// A placeholder's stop after it is always the next stop of its holder, and the caret stands
// at the square's left edge both before and after it.
class TMathPlaceholderEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;

  int32_t CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  void UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  // After the base (and after the item, without scripts): the point before the base.
  TPoint GetStopPoint(TStopType AStopType, int32_t AIndex) override;
  // The real x of the stop, after the square for the stops after it.
  int32_t GetStopX(TStopType AStopType, int32_t AIndex) override;
  TPoint GetInheritedStopPoint(TStopType AStopType, int32_t AIndex);
  // An item of a row offers its stop after it (the row's next stop, at the same place). Any
  // other slot (a part of a fraction or a radical, a script, a matrix cell) gives the stop after
  // it to its holder's next part or end: an empty slot there is one stop, the one before the
  // square, nearest from either edge.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
};

}  // namespace formulant
