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

// Holds the control's property updates for its lifetime: the changes made meanwhile lay the
// formula out once, at the end.
class TPropertiesUpdateScope {
 public:
  explicit TPropertiesUpdateScope(TMathEditControlCore& AControl) : FControl(AControl) { FControl.BeginPropertiesUpdate(); }
  ~TPropertiesUpdateScope() noexcept(false) { FControl.EndPropertiesUpdate(); }
  TPropertiesUpdateScope(const TPropertiesUpdateScope&) = delete;
  TPropertiesUpdateScope& operator=(const TPropertiesUpdateScope&) = delete;

 private:
  TMathEditControlCore& FControl;
};

}  // namespace formulant
