// Whether the sanitizer build reports leaks of ours made with fontconfig while it keeps
// fontconfig's own configuration out of the reports, with what the Qt tests link for that
// (lsan_suppressions.cpp):
//   leak_rule_check config    asks fontconfig's default configuration, which lives until the
//                             process ends, for the fonts of a family, and frees what it got:
//                             nothing may be reported;
//   leak_rule_check pattern   the same, then makes a pattern with fontconfig and never
//                             destroys it: LeakSanitizer must report that pattern.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The fonts fontconfig offers for a family, best first, as the font database of Qt asks.
int SortedFonts(const char* AFamily) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(AFamily));
  if (!pattern) return -1;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  const int count = fonts ? fonts->nfont : -1;
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return count;
}

// A pattern for a family, as a caller keeps one to match against later.
[[gnu::noinline]] FcPattern* FamilyPattern(const char* AFamily) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(AFamily));
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const bool leak = argc == 2 && std::strcmp(argv[1], "pattern") == 0;
  if (argc != 2 || (!leak && std::strcmp(argv[1], "config") != 0)) {
    std::fprintf(stderr, "usage: leak_rule_check config | pattern\n");
    return 2;
  }
  if (!FcInit()) {
    std::fprintf(stderr, "leak_rule_check: fontconfig has no configuration\n");
    return 1;
  }
  std::printf("fonts for serif: %d\n", SortedFonts("serif"));
  // Made on a thread of its own, so that no stale copy of the pointer stays on a stack that
  // the leak check reads.
  if (leak) std::thread([] { FamilyPattern("serif"); }).join();
  return 0;
}
