// The libFuzzer entry of one target; FUZZ_ENTRY names its function in fuzz_targets.h.
#include <fontconfig/fontconfig.h>
#include <sanitizer/lsan_interface.h>

#include "fuzz/fuzz_targets.h"
#include "platform/font_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  return formulant::fuzz::FUZZ_ENTRY(AData, ASize);
}

// fontconfig loses track of some blocks it allocates while it reads its configuration files:
// they stay in use as long as the configuration does, but only through places LeakSanitizer
// does not scan, so they look lost whenever libFuzzer looks for leaks while the font library
// is alive. Their stacks end inside fontconfig (it is built without frame pointers), so no
// rule can tell them from a pattern our code makes with fontconfig and never destroys.
// Instead, the configurations a target can use (the font library's own and fontconfig's
// default one) are loaded before the first input with leak detection off for that start-up
// alone; every other fontconfig allocation, ours included, is checked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __lsan::ScopedDisabler notTracked;
  FcInit();
  formulant::platform::FontLibrary::Instance();
  return 0;
}
