// What the sanitizer build must not report in the Qt tests, and nothing else.
//
// fontconfig loses track of some blocks it allocates while it reads its configuration files:
// they stay in use as long as the configuration does, but only through places LeakSanitizer
// does not scan, so they look lost when it looks. The configuration Qt's font database uses
// is fontconfig's default one, which lives until the process ends. The stacks of those
// blocks end inside fontconfig (it is built without frame pointers), so no rule can tell them
// from a pattern our code makes with fontconfig and never destroys. Instead, the default
// configuration is loaded here, before anything else asks for it, with leak detection off for
// that call alone; every other fontconfig allocation, ours included, is checked.
#include <fontconfig/fontconfig.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

namespace {

const bool kFontconfigLoaded = [] {
  __lsan::ScopedDisabler notTracked;
  return FcInit() == FcTrue;
}();

}  // namespace

// Read by LeakSanitizer at exit: under X, the accessibility bridge's D-Bus connection keeps a
// buffer that libdbus frees only when the bus closes. Its stack names no function, only the
// library; our code never calls libdbus, so the rule hides nothing of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
