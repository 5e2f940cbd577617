// The most memory the test process has held at once, to show that something large was never
// made (a peak only grows: a test that must not make it checks that the peak stayed).
#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace formulant::testing {

inline int64_t PeakResidentBytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return int64_t{usage.ru_maxrss} * 1024;
}

}  // namespace formulant::testing
