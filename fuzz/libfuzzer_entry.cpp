// The libFuzzer entry of one target; FUZZ_ENTRY names its function in fuzz_targets.h.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  return formulant::fuzz::FUZZ_ENTRY(AData, ASize);
}

// The one leak report a target must not stop on: fontconfig keeps the configuration it reads
// the first time the font library loads through offsets LeakSanitizer cannot follow, so its
// blocks look lost whatever the input. Only blocks allocated inside fontconfig are left out
// (their stacks hold fontconfig frames alone); nothing of ours is. Read by LeakSanitizer at
// start-up.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
