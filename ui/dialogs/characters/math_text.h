// The current language's text of a string id as Qt shows it.
#pragma once

#include <QString>

#include "localization/math_localize.h"

namespace formulant {

inline QString MathText(TMathStringId AId) { return QString::fromStdU16String(GetMathString(AId)); }

}  // namespace formulant
