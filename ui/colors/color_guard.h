// Keeps an exception from leaving a Qt event handler of the colour choosers: the handler's
// failure is beeped (through the countable beep hook) and the state stays as it was.
#pragma once

#include "editor/document/message_beep.h"

namespace formulant {

template <typename F>
bool GuardColorHandler(F&& AHandler) noexcept {
  try {
    AHandler();
    return true;
  } catch (...) {
    try {
      MessageBeep();
    } catch (...) {
    }
    return false;
  }
}

}  // namespace formulant
