// The move dialog: which way a box moves (right, left, up, down), and how far.
#pragma once

#include "foundations/core/math_base.h"
#include "ui/dialogs/boxes/position_shift_form.h"

namespace formulant {

class TVeMovePropForm : public TVePositionShiftForm {
 public:
  explicit TVeMovePropForm(QWidget* AOwner = nullptr);

  void SetMoveProp(TMoveType AMoveType, const TTeXSize& AMoveSize);
  // The direction is left as passed when none is selected.
  void GetMoveProp(TMoveType& AMoveType, TTeXSize& AMoveSize) const;
};

}  // namespace formulant
