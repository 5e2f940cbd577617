// An equation's font size as the programs' size boxes show it: whole points, then the
// decimal separator and "5" for an odd count of half points (21 half points are "10.5").
#pragma once

#include <cstdint>
#include <string>

namespace formulant {

std::u16string FontSizeText(int32_t AFontsizeDouble, char16_t ADecimalSeparator);

}  // namespace formulant
