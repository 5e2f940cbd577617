// The companions of the stretch stack: a view info that stretches the character to the
// widest of its parts and stacks the parts over and under it with the font's stretch-stack
// constants, and an edit info that walks the caret through the under part, then the over
// part.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"

namespace formulant {

class TMathStretchStackAtom;

class TMathStretchStackViewInfo : public TMathSignContainerViewInfo {
 public:
  using TMathSignContainerViewInfo::TMathSignContainerViewInfo;

  // The character's drawing record, made afresh for each layout.
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;
  // The stack's box united with the bounds of its parts.
  TRect GetRect() const override;
  // The character stretched to the widest part (or the part centred over a wider
  // character), the over part raised and the under part lowered by the stretch-stack
  // constants, measured from the character before stretching.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();

  // x of the character inside the stack; minus the axis height.
  int32_t CharOffsetX() const { return FCharOffsetX; }
  int32_t Axis() const { return FAxis; }

 private:
  TMathStretchStackAtom* Stack() const;

  int32_t FCharOffsetX = 0;
  int32_t FAxis = 0;
};

// The character is the middle: 0 before it, the under part's stops, the over part's stops,
// then after.
class TMathStretchStackEditInfo : public TMathStackedEditInfo {
 public:
  using TMathStackedEditInfo::TMathStackedEditInfo;

 protected:
  TMathAtom* OverPart() const override;
  TMathAtom* UnderPart() const override;
  // The part on the pointer's side of the axis when there are both, else the one there is.
  TMathAtom* PartAt(int32_t AY) const override;

 private:
  TMathStretchStackAtom* Stack() const;
};

}  // namespace formulant
