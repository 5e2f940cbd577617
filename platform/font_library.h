// The installed fonts, found through fontconfig: a family name to its font file, the open
// faces shared by everyone who asks for the same file, and the families whose font carries a
// MATH table. Whether such a table makes a usable math font is for its reader to judge.
// Family names are UTF-8 here. Every call may come from any thread: the library answers
// under its own lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/font_face.h"

namespace formulant::platform {

// The families a formula falls back to, in order, when its own family is not an installed
// math font. The first one installed is used.
const std::vector<std::string>& MathFontFallbacks();

// Where a family's regular face lives.
struct FontFileRef {
  std::string Path;
  int32_t Index = 0;
  std::string Family;  // the family as the font names it
};

class FontLibrary {
 public:
  // The process's library; fontconfig is initialised on first use.
  static FontLibrary& Instance();

  // The regular face of the installed family whose name equals `family` ignoring letter
  // case (no substitution of similar names); none when no such family is installed.
  std::optional<FontFileRef> FindFamily(std::string_view family);
  // The open face of FindFamily, shared with every other caller; null when the family is
  // not installed or its file cannot be read.
  std::shared_ptr<FontFace> OpenFamily(std::string_view family);
  // True when the family is installed and its regular face has a MATH table.
  bool HasMathTable(std::string_view family);
  // Installed families whose regular face has a MATH table, each once, sorted ignoring case.
  const std::vector<std::string>& FamiliesWithMathTable();

  // An installed outline face that maps the code point, for text a formula's own font
  // lacks: the first of fontconfig's choices for that character (a text face of the usual
  // serif family where one has it) whose character map really holds it. Shared like
  // OpenFamily; null when no installed font has the character. Answers are remembered.
  std::shared_ptr<FontFace> FaceForCodePoint(char32_t codePoint);

  // Case-insensitive equality of two UTF-8 family names.
  static bool SameFamily(std::string_view a, std::string_view b);

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

 private:
  FontLibrary();
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace formulant::platform
