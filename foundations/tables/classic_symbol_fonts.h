// The fonts classic LaTeX documents draw a character from that the writer gives by its code
// ("\symbol{"03D8}"). Unicode-math gives a character it has no name for no font of its own (it
// falls to the legacy math fonts, or to the math font that may lack it), so such a document
// sets the character's math code to a symbol font it declares from one of these fonts: the
// first that has the character, the document's math font (Latin Modern Math) first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundations/tables/math_tables.h"

namespace formulant {

struct TClassicSymbolFont {
  std::u16string_view Family;      // the installed family the document loads
  std::u16string_view SymbolFont;  // the name of the symbol font the document declares from it
  const TCodePointRange* Ranges;   // the code points the font has, ascending, apart
  size_t RangeCount;
};

inline constexpr int kClassicSymbolFontCount = 3;
extern const TClassicSymbolFont ClassicSymbolFonts[];  // in the order they are tried

// The math font a classic document draws the characters it writes by name from where neither
// Latin Modern Math nor the fallback math font (STIX) has them (no symbol font name).
extern const TClassicSymbolFont ClassicLastMathFont;
// The symbol font of the family, among ClassicSymbolFonts; none for another family.
const TClassicSymbolFont* ClassicSymbolFontOf(std::u16string_view AFamily);

// Whether the font has a glyph for the code point.
bool ClassicSymbolFontHas(const TClassicSymbolFont& AFont, uint32_t ACode);
// The first of the fonts that has the code point; none when none has it.
const TClassicSymbolFont* ClassicSymbolFontFor(uint32_t ACode);

}  // namespace formulant
