// The system's default beep, which a command that cannot do what was asked gives instead of
// an error. There is no sound below the widget layer: a hook set by the program (which plays
// it) or by a test (which counts it) receives every beep; without a hook a beep does nothing.
#pragma once

#include <functional>

namespace formulant {

using TMessageBeepHook = std::function<void()>;

// Installs the hook (an empty one removes it) and returns the one it replaces.
TMessageBeepHook SetMessageBeepHook(TMessageBeepHook AHook);
void MessageBeep();

}  // namespace formulant
