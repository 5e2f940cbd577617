// Qt key events in the terms of the command bindings: a virtual-key code and the Shift,
// Ctrl and Alt flags.
#pragma once

#include <QKeyEvent>

#include <cstdint>

#include "foundations/core/shortcut.h"

namespace formulant {

struct TVirtualKeyEvent {
  uint16_t Key = 0;  // 0 for keys without a code
  TShiftState Shift;
};

// Keypad digits give the numeric-keypad codes; Backtab is Shift+Tab.
TVirtualKeyEvent VirtualKeyOf(int AQtKey, Qt::KeyboardModifiers AModifiers);
inline TVirtualKeyEvent VirtualKeyOf(const QKeyEvent& AEvent) { return VirtualKeyOf(AEvent.key(), AEvent.modifiers()); }

}  // namespace formulant
