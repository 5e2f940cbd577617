// The colour of a box's lines: the text colour (the inherited choice) or a colour of its own.
#pragma once

#include "ui/actions/atom_kinds/atom_kind_action.h"
#include "ui/actions/color_action.h"

namespace formulant {

class TMathLineColorBoxedAction : public TCustomMathColorAction {
 public:
  explicit TMathLineColorBoxedAction(QObject* AOwner = nullptr);

  // The inherited choice is named after the text colour.
  void Localize() override;
  // Enabled when allowed, writable and in a box.
  void UpdateTarget(QObject* ATarget) override;
  void ApplyColorToControl(TMathEditControl* AControl, TColor AColor) override;
  void GetCurrentColor(TMathEditControl* AControl, bool& AHasColor, TColor& AColor) override;
};

}  // namespace formulant
