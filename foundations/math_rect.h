// An integer rectangle in device pixels (y down): left and top inclusive, right and bottom
// exclusive, as boxes and clip areas are given throughout the pack.
#pragma once

#include <cstdint>

namespace formulant {

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool operator==(const TRect&) const = default;
};

}  // namespace formulant
