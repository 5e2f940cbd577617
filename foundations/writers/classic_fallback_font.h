// Characters the math font of classic documents lacks. Unicode-math draws classic documents
// with Latin Modern Math, which lacks many characters the dictionary names (U+29F5 of
// "\setminus", U+29F8 of "\xsol"): compiled, such a character would be left out without an
// error. The character writers (SymbolToLatex, CharToLatex, AccentToLatex) note each such
// character they write in classic LaTeX among the packages, as an entry that is no package
// name; the document head selects a fallback math font for the noted characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/text/string_list.h"

namespace formulant {

// The entry that notes a character ("fallback 0029F5"); its code point, or 0 for a package.
std::u16string ClassicFallbackEntry(uint32_t code);
uint32_t ClassicFallbackCharOf(std::u16string_view entry);
// The entry that notes a character written by its code, for a symbol font that has it
// ("symbol font 002648"); its code point, or 0 for another entry.
uint32_t ClassicSymbolFontCharOf(std::u16string_view entry);
// Whether an entry notes a character for a font rather than naming a package.
bool IsClassicFontNote(std::u16string_view entry);
// The preamble lines that draw the characters noted in the packages from a fallback math
// font (STIX Two Math where it is installed, else STIX Math), the rest from Latin Modern
// Math; then, for the characters written by their code, the symbol fonts that have them and
// each one's math code into its font. Empty when no character is noted.
std::u16string ClassicFallbackFontLines(const TMathStringList& packages, std::u16string_view lineBreak);

}  // namespace formulant
