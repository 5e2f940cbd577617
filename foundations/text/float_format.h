#pragma once

#include <string>

namespace formulant {

// The one number format of every text the pack writes: shortest form with at most 15
// significant digits, a full stop whatever the locale, fixed notation from 0.00001 up to
// 15 integer digits, otherwise scientific with a capital E and a bare exponent ("1E-6").
std::u16string FloatToInvariantStr(double v);

}  // namespace formulant
