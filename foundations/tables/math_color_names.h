// Colour names and hexadecimal forms of the LaTeX and MathML writers and readers.
#pragma once

#include <string>
#include <string_view>

#include "foundations/writers/latex_dialect.h"
#include "foundations/core/math_color.h"
#include "foundations/text/string_list.h"

namespace formulant {

// The LaTeX name of a colour in a dialect. Natively clDefault is "default" and clNone, when
// allowed, "transparent". Otherwise the resolved colour's first name in the table (the rows
// the classic colour package lacks skipped in the classic dialect); without a name, classic
// writes "Color" + RRGGBB and adds its \definecolor once to the preamble list (when given),
// the other dialects "#" + RRGGBB.
std::u16string ColorToLatex(TColor color, bool allowTransparent, TLatexCompartibleMode mode,
                            TMathStringList* preamble);

// Reads "#RRGGBB", "default", "transparent" (when allowed), a dvipsnames name (case-sensitive)
// or a base name (case-insensitive). On success sets the colour and returns true; otherwise
// returns false and leaves the colour as it was.
bool LatexToColor(std::u16string_view text, bool allowTransparent, TColor& color);

// "transparent" for clNone when allowed; else one of the 16 HTML 4 names, or "#" + RRGGBB.
std::u16string ColorToMathML(TColor color, bool allowTransparent);

// Reads "#RRGGBB", "#RGB", "transparent" (when allowed) or an HTML 4 name (case-insensitive).
// On failure returns false and leaves the colour as it was.
bool MathMLToColor(std::u16string_view text, bool allowTransparent, TColor& color);

// RRGGBB of the resolved colour, upper-case digits.
std::u16string ColorToHex(TColor color);

}  // namespace formulant
