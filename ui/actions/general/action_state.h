// Small pieces the actions share: whether a control may be changed, and a check mark that
// only the action's update sets (a trigger never toggles it by itself).
#pragma once

#include <QAction>

#include "editor/widgets/math_edit_control.h"

namespace formulant {

// The control exists and is not read-only.
inline bool IsWritable(TMathEditControl* AControl) { return AControl && !AControl->Model().ReadOnly(); }

// Shows or clears the check mark; the action stays checkable so menus draw it.
inline void SetActionChecked(QAction& AAction, bool AChecked) {
  AAction.setCheckable(true);
  AAction.setChecked(AChecked);
}

}  // namespace formulant
