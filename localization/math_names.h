// The names of units, font constants, relative sizes and Unicode blocks in the current language.
#pragma once

#include <string>

#include "foundations/core/math_base.h"

namespace formulant {

// The short ("pt") or long ("Points") name of a unit; empty for a value beyond the enumeration.
std::u16string GetDimensionName(TSizeDimension dimension, bool isShort);
// The short ("abh") or long ("Accent Base Height") name of a font constant.
std::u16string GetMathConstName(TMathConst value, bool isShort);
// The short ("b") or long ("Base Size") name of a relative size.
std::u16string GetRelativeSizeName(TRelativeSize relative, bool isShort);
// The name of the Unicode block of that index; empty for a negative index and past the last.
std::u16string GetUnicodeSubsetName(int index);

}  // namespace formulant
