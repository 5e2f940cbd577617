#include "ui/actions/general/zoom_action.h"

#include <cmath>

#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/properties/zoom_form.h"

namespace formulant {

int32_t ZoomPercent(double AZoom) { return static_cast<int32_t>(std::nearbyint(AZoom * 100.0)); }

TMathZoomAction::TMathZoomAction(QObject* AOwner) : TCustomMathAction(AOwner) { FActionId = 1600; }

void TMathZoomAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (UserInterface) {
    TVeZoomForm form(GetDialogOwner(control));
    form.SetZoom(ZoomPercent(control->Zoom()));
    if (RunModal(form) != QDialog::Accepted) return;
    Zoom = form.Zoom();
  }
  control->SetZoom(Zoom / 100.0);
}

}  // namespace formulant
