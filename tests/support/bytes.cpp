/*
 * Builds byte strings for stream tests from integer literals and by joining pieces in order.
 */
#include "tests/support/bytes.h"

#include <cstdint>

namespace formulant::testing {

// Keeps the low byte of each value, so 256 becomes 0x00 and -1 becomes 0xFF.
TBytes Bytes(std::initializer_list<int> AValues) {
  TBytes out;
  for (int b : AValues) out.push_back(static_cast<uint8_t>(b));
  return out;
}

TBytes Concat(std::initializer_list<TBytes> AParts) {
  TBytes out;
  for (const TBytes& part : AParts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TBytes Concat(TBytes AFirst, const TBytes& ASecond) {
  AFirst.insert(AFirst.end(), ASecond.begin(), ASecond.end());
  return AFirst;
}

}  // namespace formulant::testing
