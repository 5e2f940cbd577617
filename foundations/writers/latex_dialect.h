#pragma once

#include <cstdint>

#include "foundations/core/flag_set.h"

namespace formulant {

// The three LaTeX dialects the writers speak: the pack's own (read back completely),
// classic LaTeX (with packages and preamble definitions) and MathJax's.
enum class TLatexCompartibleMode : uint8_t { lcmNative, lcmClassic, lcmMathJax };
using TLatexCompartibleModes = TFlagSet<TLatexCompartibleMode, 3>;

}  // namespace formulant
