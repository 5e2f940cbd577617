// The styles of a text font; the bold and italic ones are those that the math variants show.
#pragma once

#include <cstdint>

#include "foundations/core/flag_set.h"

namespace formulant {

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TFlagSet<TFontStyle, 4>;

}  // namespace formulant
