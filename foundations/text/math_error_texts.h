/*
 * Declares the built-in pattern table, indexed by the error identity's value.
 */
#pragma once

#include "foundations/text/math_error.h"

namespace formulant {

extern const char16_t* const kDefaultMathErrorTexts[kMathErrorIdCount];

}  // namespace formulant
