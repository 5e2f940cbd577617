// The view and edit infos of the kern kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/kern/kern.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// The kern's width (negative kept) and, in an editor showing non-printing symbols, the
// space mark, which for a negative kern runs from right to left.
class TMathKernViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  TRect GetRect() const override;
  FORMULANT_VIEW_DRAW_BASE();
  FORMULANT_VIEW_BASE_SVG();
  void Clear() override;

  const TSpaceMark& Mark() const { return FMark; }

 private:
  TSpaceMark FMark;
};

// As a leaf the kern has one caret stop before and one after it.
class TMathKernEditInfo : public TCustomMathEditInfo {
 public:
  using TCustomMathEditInfo::TCustomMathEditInfo;
};

}  // namespace formulant
