// Leaks the sanitizer build must not report in the Qt tests: fontconfig keeps the font
// patterns that Qt's font database asked for until the process ends (its allocation stacks
// hold fontconfig frames only), and under X the accessibility bridge's D-Bus connection keeps a
// buffer that libdbus frees only when the bus closes. Nothing of ours is suppressed. Read by LeakSanitizer at exit;
// without the sanitizer the function is never called.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
