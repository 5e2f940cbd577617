#include "editor/ink/input_panel_slot.h"

#include <exception>

namespace formulant {

bool TMathInputPanelSlot::CreateMathPanelIfPossible() {
  if (FPanel) return true;
  if (!IsMathInputPanelSupported()) return false;
  std::unique_ptr<TMathInputPanel> panel;
  try {
    panel = std::make_unique<TMathInputPanel>();
  } catch (const std::exception&) {
    // The platform said it has the control but could not make one: as if it had none.
    return false;
  }
  FPanelInput = panel->OnInput.Connect(FOnInput);
  panel->Init(FWindow);
  FPanel = std::move(panel);
  return true;
}

void TMathInputPanelSlot::ShowMathPanel() {
  if (CreateMathPanelIfPossible() && !FPanel->Visible()) FPanel->Show();
}

void TMathInputPanelSlot::HideMathPanel() {
  if (FPanel && FPanel->Visible()) FPanel->Hide();
}

void TMathInputPanelSlot::ToggleMathPanel() {
  if (FPanel && FPanel->Visible())
    HideMathPanel();
  else
    ShowMathPanel();
}

}  // namespace formulant
