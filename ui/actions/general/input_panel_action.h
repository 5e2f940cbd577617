// Shows or hides the handwriting panel of the editor control; disabled where the platform
// offers none.
#pragma once

#include "ui/actions/math_action.h"

namespace formulant {

class TMathActionInputPanel final : public TCustomMathAction {
 public:
  explicit TMathActionInputPanel(QObject* AOwner = nullptr);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;
};

}  // namespace formulant
