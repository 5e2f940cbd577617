// The view and edit infos of the space kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/space/space.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// Width, glyph of a shown break or zero-space mark, space mark and align-point bar.
class TMathSpaceViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;

  // A break or zero space gets the glyph of its mark when the properties show it.
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  TRect GetRect() const override;
  FORMULANT_VIEW_DRAW_BASE();
  FORMULANT_VIEW_BASE_SVG();
  void Clear() override;

  // The align-point bar, one pixel wide from (AX, ATop) down to ABottom, relative to the
  // atom's origin.
  void SetAlignMark(int32_t AX, int32_t ATop, int32_t ABottom) override;
  const TRect& AlignMark() const { return FRect; }
  const TSpaceMark& Mark() const { return FMark; }

 private:
  TRect FRect;
  TSpaceMark FMark;
};

// A space has a caret stop only while it shows: a visible space, or a break or zero space
// whose mark is shown; the caret passes the others.
class TMathSpaceEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
  int32_t CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
};

}  // namespace formulant
