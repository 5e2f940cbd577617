// The large-operator characters office suites draw in an n-ary structure. A suite reads an
// n-ary structure as one of its own operator keywords (sum, product, coproduct and the
// integrals up to three, plain or with a contour) and drops any other character there, leaving
// its limits and operand alone; such an operator is written as a run of its character with the
// limits around it, which every suite draws.
#pragma once

#include <cstdint>

namespace formulant {

constexpr bool IsOfficeNaryChar(uint32_t ACode) {
  switch (ACode) {
    case 0x2211:  // sum
    case 0x220F:  // product
    case 0x2210:  // coproduct
    case 0x222B:  // integral
    case 0x222C:  // double integral
    case 0x222D:  // triple integral
    case 0x222E:  // contour integral
    case 0x222F:  // surface integral
    case 0x2230:  // volume integral
      return true;
    default:
      return false;
  }
}

}  // namespace formulant
