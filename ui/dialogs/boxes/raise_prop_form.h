// The raise/lower dialog: whether a box is raised or lowered, and by how much.
#pragma once

#include "foundations/core/math_base.h"
#include "ui/dialogs/boxes/position_shift_form.h"

namespace formulant {

class TVeRaisePropForm : public TVePositionShiftForm {
 public:
  explicit TVeRaisePropForm(QWidget* AOwner = nullptr);

  void SetShift(TShiftType AShiftType, const TTeXSize& AShift);
  // The direction is left as passed when none is selected.
  void GetShift(TShiftType& AShiftType, TTeXSize& AShift) const;
};

}  // namespace formulant
