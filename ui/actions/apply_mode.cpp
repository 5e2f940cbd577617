/*
 * Resolves an apply mode, reading the control panel on each call; an unknown mode counts as false.
 */
#include "ui/actions/apply_mode.h"

#include "ui/panel/control_panel.h"

namespace formulant {

bool ApplyToCurrentAtom(TMathApplyMode AMode) {
  switch (AMode) {
    case TMathApplyMode::mamUseControlPanel: return CurrentControlPanel().ApplyToCurrentAtom;
    case TMathApplyMode::mamApply: return true;
    default: return false;
  }
}

}  // namespace formulant
