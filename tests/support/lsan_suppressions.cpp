// What the sanitizer build must not report in the test programs that start Qt, and nothing else.
// Read by LeakSanitizer at exit; without the sanitizer the function is never called.
//
// fontconfig: a pattern keeps its element array through an offset from the pattern, not a
// pointer, so LeakSanitizer cannot follow it. Every pattern still in use at exit (Qt's font
// database and font engines keep some for the whole run, fontconfig keeps its configuration)
// shows its elements as lost. Their stacks end inside fontconfig (it is built without frame
// pointers), so the rule covers the library. Our own use of fontconfig is checked in the test
// programs that do not start Qt, which carry no rule.
//
// libdbus: under X, the accessibility bridge's D-Bus connection keeps a buffer that libdbus
// frees only when the bus closes. Our code never calls libdbus, so the rule hides nothing of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
