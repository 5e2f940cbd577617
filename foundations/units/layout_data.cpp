#include "foundations/units/layout_data.h"

#include <algorithm>
#include <limits>

namespace formulant {

TRect TLayoutData::AsRect() const {
  // -INT32_MIN does not exist; such a height saturates.
  int32_t top = Height == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -Height;
  return {std::min(Width, 0), top, std::max(Width, 0), Depth};
}

}  // namespace formulant
