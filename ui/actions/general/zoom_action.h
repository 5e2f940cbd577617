// The zoom of the editor control, chosen in the zoom dialog (the percentage is remembered)
// or set at once from Zoom.
#pragma once

#include <cstdint>

#include "ui/actions/math_action.h"

namespace formulant {

class TMathZoomAction final : public TCustomMathAction {
 public:
  explicit TMathZoomAction(QObject* AOwner = nullptr);
  void ExecuteTarget(QObject* ATarget) override;

  bool UserInterface = true;
  int32_t Zoom = 100;  // percent
};

// A zoom factor as a whole percentage, a half going to the even neighbour.
int32_t ZoomPercent(double AZoom);

}  // namespace formulant
