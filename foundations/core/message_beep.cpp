/*
 * Keeps one process-wide beep hook, which one function swaps and the other calls when it is set.
 */
#include "foundations/core/message_beep.h"

#include <utility>

namespace formulant {

namespace {

TMessageBeepHook& Hook() {
  static TMessageBeepHook hook;
  return hook;
}

}  // namespace

TMessageBeepHook SetMessageBeepHook(TMessageBeepHook AHook) { return std::exchange(Hook(), std::move(AHook)); }

void MessageBeep() {
  if (Hook()) Hook()();
}

}  // namespace formulant
