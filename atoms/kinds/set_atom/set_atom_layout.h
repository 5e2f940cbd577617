// The companions of the set atom: a view info that keeps the base's box and stacks the over
// and under parts with the font's limit constants, and an edit info that walks the caret
// through the base, the under part and the over part.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"

namespace formulant {

class TMathSetAtom;

// A set offers no attachment point for an accent and no kern: the view-info base answers.
class TMathSetViewInfo : public TMathContainerViewInfo<TCustomMathViewInfo> {
 public:
  using TMathContainerViewInfo::TMathContainerViewInfo;

  // The set's box united with the bounds of the base and the parts.
  TRect GetRect() const override;
  // The base's box, widened for wider parts, with the over part raised and the under part
  // lowered by the limit constants; an empty box without a base.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // The base's side bearings seen from outside.
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();
  void Clear() override;

  // In the set's own coordinates: the bottom edge of the over part, the top edge of the
  // under part.
  int32_t OverY() const { return FOverY; }
  int32_t UnderY() const { return FUnderY; }

 private:
  TMathSetAtom* Set() const;

  int32_t FOverY = 0;
  int32_t FUnderY = 0;
};

// The base is the middle part: 0 before the base, the base's stops, the under part's, the over
// part's, then after.
class TMathSetEditInfo : public TMathStackedEditInfo {
 public:
  using TMathStackedEditInfo::TMathStackedEditInfo;

 protected:
  TMathAtom* OverPart() const override;
  TMathAtom* UnderPart() const override;
  TMathAtom* MiddlePart() const override;
  // The over part above its bottom edge, the under part below its top edge, else the base.
  TMathAtom* PartAt(int32_t AY) const override;

 private:
  TMathSetAtom* Set() const;
};

}  // namespace formulant
