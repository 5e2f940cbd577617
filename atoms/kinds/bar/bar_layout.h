// Layout and drawing of the bar atom: the base laid out with its scripts, and one rule over
// or under it at the font's overbar or underbar gap, as thick as the font's rule and with the
// font's extra clearance beyond it. The caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/kinds/base_atom/base_atom_layout.h"
#include "foundations/units/rect.h"

namespace formulant {

class TMathBarAtom;

class TMathBarViewInfo : public TMathEnclosingViewInfo {
 public:
  using TMathEnclosingViewInfo::TMathEnclosingViewInfo;

  // The rule relative to the atom's origin (left end of its baseline, y down).
  const TRect& BarRect() const { return FBarRect; }

  void Clear() override;
  TRect GetRect() const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  FORMULANT_VIEW_BASE_SVG();
  // The base, then the rule in the atom's colour when asked, else in the current text colour.
  FORMULANT_VIEW_DRAW_BASE();

 protected:
  // The corners on the bar's side.
  bool CoversCorner(TMathKernArea AArea) const override;

 private:
  TMathBarAtom* Bar() const;

  TRect FBarRect;
};

}  // namespace formulant
