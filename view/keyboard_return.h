// Giving the keyboard back to a widget after a window of its own (a dialog, a drop-down) went
// away. Without a window manager nobody else does it: the closed window's focus reverts to
// the screen and typing goes nowhere.
#pragma once

class QWidget;

namespace formulant {

// Asks the window system to activate the widget's window (also while Qt still counts it
// active through a child window that is closing) and gives the widget the focus. Nothing
// when the widget or its window is hidden.
void GiveKeyboardTo(QWidget* AWidget);

}  // namespace formulant
