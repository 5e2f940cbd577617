// Sizes of the tests in one unit: Pt(3) is three points.
#pragma once

#include "foundations/units/tex_size.h"

namespace formulant::testing {

inline TTeXSize Pt(double AValue) { return TTeXSize::GetSize(AValue, TSizeDimension::sdPoint); }
inline TTeXSize Em(double AValue) { return TTeXSize::GetSize(AValue, TSizeDimension::sdEm); }
inline TTeXSize Mu(double AValue) { return TTeXSize::GetSize(AValue, TSizeDimension::sdMu); }
inline TTeXSize Px(double AValue) { return TTeXSize::GetSize(AValue, TSizeDimension::sdPixel); }

}  // namespace formulant::testing
