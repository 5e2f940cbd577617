// The accent characters office suites draw in an accent structure. A suite draws an accent
// structure over its base whatever its character, and knows only the common accents (grave,
// acute, hat, tilde, the bars, breve, the dots, ring, caron, the right arrow and harpoon): any
// other character there it draws as an acute. Such an accent, and every accent below its base,
// is written as a limit structure holding the accent's character, which every suite draws on
// its side of the base.
#pragma once

#include <cstdint>

namespace formulant {

constexpr bool IsOfficeAccentChar(uint32_t ACode) {
  switch (ACode) {
    case 0x0300:  // grave
    case 0x0301:  // acute
    case 0x0302:  // circumflex
    case 0x0303:  // tilde
    case 0x0304:  // macron
    case 0x0305:  // overline
    case 0x0306:  // breve
    case 0x0307:  // dot
    case 0x0308:  // diaeresis
    case 0x030A:  // ring
    case 0x030C:  // caron
    case 0x20D1:  // right harpoon
    case 0x20D7:  // right arrow
    case 0x20DB:  // three dots
    case 0x2192:  // right arrow, spacing
      return true;
    default:
      return false;
  }
}

}  // namespace formulant
