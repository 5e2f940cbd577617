// The libFuzzer entry of one target; FUZZ_ENTRY names its function in fuzz_targets.h.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  return formulant::fuzz::FUZZ_ENTRY(AData, ASize);
}
