// The editor's math input panel, made on first use where the platform has a handwriting
// control, and the editor's panel commands. Where it has none (no control factory is
// installed, which is the default) no panel is made and the commands do nothing.
#pragma once

#include <memory>
#include <utility>

#include "editor/ink/math_input_control.h"
#include "editor/ink/math_input_panel.h"

namespace formulant {

class TMathInputPanelSlot {
 public:
  // AWindow becomes the panel's owner window; AOnInput receives the MathML of each insert.
  TMathInputPanelSlot(TMathWindowHandle AWindow, TMathInputEvent::THandler AOnInput)
      : FWindow(AWindow), FOnInput(std::move(AOnInput)) {}

  // Makes and initialises the panel when there is none and the platform has the control;
  // answers whether a panel exists. A control that cannot be made leaves no panel.
  bool CreateMathPanelIfPossible();
  // Makes the panel if possible, then shows it.
  void ShowMathPanel();
  void HideMathPanel();
  // Hides a visible panel, else shows it.
  void ToggleMathPanel();

  // nullptr while there is none.
  TMathInputPanel* MathPanel() const { return FPanel.get(); }

 private:
  TMathWindowHandle FWindow;
  TMathInputEvent::THandler FOnInput;
  std::unique_ptr<TMathInputPanel> FPanel;
  TConnection FPanelInput;
};

}  // namespace formulant
