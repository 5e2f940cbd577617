// The colour names of the LaTeX and MathML writers and readers (data in
// math_color_names_table.cpp). Colours are written RRGGBB here.
#pragma once

#include <cstdint>
#include <span>

namespace formulant {

struct TLatexColorName {
  uint32_t RGB;         // RRGGBB
  const char16_t* Name;
  bool NotClassic;      // not a name of the classic dialect's colour package
};

struct TMathMLColorName {
  uint32_t RGB;  // RRGGBB
  const char16_t* Name;
};

std::span<const TLatexColorName> LatexBaseColorNames();    // 24 rows, in the order tried
std::span<const TLatexColorName> LatexDvipsColorNames();   // 68 rows, in the order tried
std::span<const TMathMLColorName> MathMLColorNames();      // the 16 colour names of HTML 4

}  // namespace formulant
