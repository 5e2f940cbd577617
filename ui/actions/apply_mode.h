// Whether a formatting action applies to the atom at the caret: as the control panel says,
// always or never.
#pragma once

#include <cstdint>

#include "ui/actions/color_action.h"
#include "ui/actions/math_action.h"

namespace formulant {

enum class TMathApplyMode : uint8_t { mamUseControlPanel, mamApply, mamDoNotApply };

// The panel's ApplyToCurrentAtom for mamUseControlPanel, true for mamApply, false otherwise.
bool ApplyToCurrentAtom(TMathApplyMode AMode);

class TCustomMathApplyAction : public TCustomMathAction {
 public:
  using TCustomMathAction::TCustomMathAction;
  TMathApplyMode ApplyToCurrentAtomMode = TMathApplyMode::mamUseControlPanel;
  bool GetApplyToCurrentAtom() const { return ApplyToCurrentAtom(ApplyToCurrentAtomMode); }
};

class TCustomMathColorApplyAction : public TCustomMathColorAction {
 public:
  using TCustomMathColorAction::TCustomMathColorAction;
  TMathApplyMode ApplyToCurrentAtomMode = TMathApplyMode::mamUseControlPanel;
  bool GetApplyToCurrentAtom() const { return ApplyToCurrentAtom(ApplyToCurrentAtomMode); }
};

}  // namespace formulant
