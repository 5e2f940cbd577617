// Keeps an exception from leaving a Qt event handler or slot: the handler's failure is beeped
// through the pack's countable beep hook and what it was changing stays as it was. Every widget
// of the pack runs its handlers through it.
#pragma once

#include <utility>

#include "foundations/core/message_beep.h"

namespace formulant {

// Runs AHandler; false when it threw.
template <typename F>
bool GuardEvent(F&& AHandler) noexcept {
  try {
    std::forward<F>(AHandler)();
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
