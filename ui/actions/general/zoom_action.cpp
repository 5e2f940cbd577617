/*
 * Sets the control's zoom from the percentage in Zoom, which an accepted dialog overwrites first;
 * a cancelled dialog leaves both as they were.
 */
#include "ui/actions/general/zoom_action.h"

#include <cmath>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_string_names.h"
#include "ui/dialogs/modal_form.h"
#include "ui/dialogs/properties/zoom_form.h"

namespace formulant {

int32_t ZoomPercent(double AZoom) { return static_cast<int32_t>(std::nearbyint(AZoom * 100.0)); }

TMathZoomAction::TMathZoomAction(QObject* AOwner) : TCustomMathAction(AOwner) { FActionId = kStrZoomAction; }

void TMathZoomAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (UserInterface) {
    const bool accepted = AskModalForm<TVeZoomForm>(
        GetDialogOwner(control), [&](TVeZoomForm& f) { f.SetZoom(ZoomPercent(control->Zoom())); },
        [&](TVeZoomForm& f) { Zoom = f.Zoom(); });
    if (!accepted) return;
  }
  control->SetZoom(Zoom / 100.0);
}

}  // namespace formulant
