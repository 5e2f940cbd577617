// Layout, drawing and caret stops of the rule atom. The view info measures the rule's sizes
// in pixels for the atom's font, style and size and keeps the rectangle it fills; the edit
// info gives the rule the two stops before and after it.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/core/edit_info.h"
#include "atoms/core/view_info.h"
#include "foundations/units/rect.h"

namespace formulant {

class TMathRuleAtom;

class TMathRuleViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;

  // The rule relative to the atom's origin (left end of its baseline, y down); all zero
  // before a layout.
  const TRect& RuleRect() const { return FRuleRect; }

  // No attachment point, kern or side bearings: the view-info base answers.
  void Clear() override;
  // The atom's box united with the rule's rectangle, which a raised rule may leave.
  TRect GetRect() const override;
  // Width; a normal rule stands on a baseline raised by its raise (a negative height hangs
  // below it); otherwise height and depth as given.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // A visible rule of positive width and height fills its rectangle: in the atom's colour
  // when asked, else in the editor's selected-rule colour when it has one, else in the
  // current text colour.
  FORMULANT_VIEW_DRAW_BASE();
  FORMULANT_VIEW_BASE_SVG();

 private:
  TMathRuleAtom* Rule() const;
  // Visible, with pixels to fill.
  bool Paints() const;

  TRect FRuleRect;
};

class TMathRuleEditInfo : public TCustomMathEditInfo {
 public:
  using TCustomMathEditInfo::TCustomMathEditInfo;

  // Before and after the rule.
  int32_t CalcBaseStops(bool, const TCustomEquationProperties*) override { return 1; }
  TStopProperties GetBaseStopProperties(int32_t AValue) override;
  int32_t GetBaseStopValue(const TStopProperties& AStop) override;
};

}  // namespace formulant
