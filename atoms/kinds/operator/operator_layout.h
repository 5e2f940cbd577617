// The view and edit infos of the operator kind: layout, drawing and caret stops.
#pragma once

#include "atoms/kinds/operator/operator.h"
#include "atoms/core/view_info.h"
#include "atoms/core/edit_info.h"

namespace formulant {

// The operator's one drawing record: its character, or for a fixed-size delimiter the
// variant or assembly of that size centred on the math axis. A stretched or matched
// delimiter is re-laid by the row to cover its content.
class TMathOperatorViewInfo : public TCustomMathAtomViewInfo {
 public:
  using TCustomMathAtomViewInfo::TCustomMathAtomViewInfo;

  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  // The delimiter's side for a stretched or matched delimiter with a record; skNone for
  // every other operator (a fixed size never stretches in the row).
  TStretchKind GetStretchKind() const override;
  // A delimiter of a fixed size, stretched or matched is a box.
  bool IsCharBase() const override;
  // Stretched: symmetric about the math axis, reaching the target's top and bottom. Matched:
  // the target's own extent (symmetric when the target is lower than the axis). Returns the
  // box with scripts; an operator that does not stretch returns its box unchanged.
  TLayoutData Stretch(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                      const TLayoutWidth& AWidth) override;
};

class TMathOperatorEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
};

}  // namespace formulant
