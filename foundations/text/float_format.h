#pragma once

#include <string>

namespace formulant {

// The one number format of every text the pack writes: shortest form with at most 15
// significant digits, a full stop whatever the locale, fixed notation from 0.00001 up to
// 15 integer digits, otherwise scientific with a capital E and a bare exponent ("1E-6").
std::u16string FloatToInvariantStr(double v);
// The same digits always in fixed notation ("0.000001", "1000000000000000"), as lengths are
// read where no exponent is taken; a magnitude below 1E-20 is 0.
std::u16string FloatToDecimalStr(double v);

}  // namespace formulant
