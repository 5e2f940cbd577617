// Per-constant data of the layout constants (TMathConst): the LaTeX name that the reader
// knows and the writers emit, and the default value in em that a size of that constant has
// when no font metrics are at hand.
#pragma once

#include <string>
#include <string_view>

#include "foundations/core/math_base.h"

namespace formulant {

// The name without the backslash ("axisheight"); empty for an ordinal past the last constant.
std::u16string_view MathConstName(TMathConst c);
// The command as written in LaTeX ("\axisheight"); empty for an ordinal past the last constant.
std::u16string MathConstToLatex(TMathConst c);
// The default em value (a multiple of 1/2048 em); 0 for an ordinal past the last constant.
double MathConstEm(TMathConst c);

}  // namespace formulant
