// The size a font is used at: the device resolution, the equation's base font size, and the
// TeX style, named math size and custom size of the atom being measured. Everything the
// equation manager turns into pixels per em, built once by the caller and passed whole.
#pragma once

#include <cstdint>

#include "foundations/core/math_base.h"
#include "foundations/units/math_size.h"

namespace formulant {

struct TMathSizeContext {
  int32_t PixelsPerInch = 96;
  int32_t FontsizeDouble = 20;  // the base font size in half points (20 is 10 pt)
  TMathStyle Style = TMathStyle::msDisplayStyle;
  TMathSize Size = TMathSize::msNormal;
  TMathSizeEx SizeEx = {};  // the size when Size is msCustom
};

}  // namespace formulant
