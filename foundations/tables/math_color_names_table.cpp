/*
 * Holds the colour names and their RRGGBB values for LaTeX and MathML, and returns each table as a
 * span over constant data. The tables serve both directions: writers search them by value and take
 * the first usable row, readers search them by name. Row order therefore matters where two names
 * share a value, while the spelling of a name is both what is written and what is recognised.
 */
#include "foundations/tables/math_color_names_table.h"

namespace formulant {

namespace {

// The base names; the rows marked true are not written in the classic dialect.
constexpr TLatexColorName kBaseNames[] = {
    {0x00FFFF, u"aqua", true},
    {0x000000, u"black", false},
    {0x0000FF, u"blue", false},
    {0xA52A2A, u"brown", true},
    {0x00FFFF, u"cyan", false},
    {0xA9A9A9, u"darkgray", true},
    {0xFF00FF, u"fuchsia", true},
    {0x008000, u"green", false},
    {0x808080, u"gray", true},
    {0xD3D3D3, u"lightgray", true},
    {0x00FF00, u"lime", true},
    {0xFF00FF, u"magenta", false},
    {0x800000, u"maroon", true},
    {0x000080, u"navy", true},
    {0x808000, u"olive", true},
    {0xFFA500, u"orange", true},
    {0xFFC0CB, u"pink", true},
    {0x800080, u"purple", true},
    {0xFF0000, u"red", false},
    {0xC0C0C0, u"silver", true},
    {0x008080, u"teal", true},
    {0xEE82EE, u"violet", true},
    {0xFFFFFF, u"white", false},
    {0xFFFF00, u"yellow", false},
};

// The dvipsnames palette, written in every dialect.
constexpr TLatexColorName kDvipsNames[] = {
    {0xFBB982, u"Apricot", false},
    {0x00B5BE, u"Aquamarine", false},
    {0xC04F17, u"Bittersweet", false},
    {0x221E1F, u"Black", false},
    {0x2D2F92, u"Blue", false},
    {0x00B3B8, u"BlueGreen", false},
    {0x473992, u"BlueViolet", false},
    {0xB6321C, u"BrickRed", false},
    {0x792500, u"Brown", false},
    {0xF7921D, u"BurntOrange", false},
    {0x74729A, u"CadetBlue", false},
    {0xF282B4, u"CarnationPink", false},
    {0x00A2E3, u"Cerulean", false},
    {0x41B0E4, u"CornflowerBlue", false},
    {0x00AEEF, u"Cyan", false},
    {0xFDBC42, u"Dandelion", false},
    {0xA4538A, u"DarkOrchid", false},
    {0x00A99D, u"Emerald", false},
    {0x009B55, u"ForestGreen", false},
    {0x8C368C, u"Fuchsia", false},
    {0xFFDF42, u"Goldenrod", false},
    {0x949698, u"Gray", false},
    {0x00A64F, u"Green", false},
    {0xDFE674, u"GreenYellow", false},
    {0x00A99A, u"JungleGreen", false},
    {0xF49EC4, u"Lavender", false},
    {0x8DC73E, u"LimeGreen", false},
    {0xEC008C, u"Magenta", false},
    {0xA9341F, u"Mahogany", false},
    {0xAF3235, u"Maroon", false},
    {0xF89E7B, u"Melon", false},
    {0x006795, u"MidnightBlue", false},
    {0xA93C93, u"Mulberry", false},
    {0x006EB8, u"NavyBlue", false},
    {0x3C8031, u"OliveGreen", false},
    {0xF58137, u"Orange", false},
    {0xED135A, u"OrangeRed", false},
    {0xAF72B0, u"Orchid", false},
    {0xF7965A, u"Peach", false},
    {0x7977B8, u"Periwinkle", false},
    {0x008B72, u"PineGreen", false},
    {0x92268F, u"Plum", false},
    {0x00B0F0, u"ProcessBlue", false},
    {0x99479B, u"Purple", false},
    {0x974006, u"RawSienna", false},
    {0xED1B23, u"Red", false},
    {0xF26035, u"RedOrange", false},
    {0xA1246B, u"RedViolet", false},
    {0xEF559F, u"Rhodamine", false},
    {0x0071BC, u"RoyalBlue", false},
    {0x613F99, u"RoyalPurple", false},
    {0xED017D, u"RubineRed", false},
    {0xF69289, u"Salmon", false},
    {0x3FBC9D, u"SeaGreen", false},
    {0x671800, u"Sepia", false},
    {0x46C5DD, u"SkyBlue", false},
    {0xC6DC67, u"SpringGreen", false},
    {0xDA9D76, u"Tan", false},
    {0x00AEB3, u"TealBlue", false},
    {0xD883B7, u"Thistle", false},
    {0x00B4CE, u"Turquoise", false},
    {0x58429B, u"Violet", false},
    {0xEF58A0, u"VioletRed", false},
    {0xFFFFFF, u"White", false},
    {0xEE2967, u"WildStrawberry", false},
    {0xFFF200, u"Yellow", false},
    {0x98CC70, u"YellowGreen", false},
    {0xFAA21A, u"YellowOrange", false},
};

// No two rows share a value, so the order does not affect what is written. Names outside these
// sixteen are not recognised, so cyan and orange are rejected by the MathML reader, and 0xFFA500
// is written as #FFA500.
constexpr TMathMLColorName kMathMLNames[] = {
    {0x000000, u"black"}, {0x800000, u"maroon"}, {0xFF0000, u"red"},     {0x008000, u"green"},
    {0x808000, u"olive"}, {0x00FF00, u"lime"},   {0xFFFF00, u"yellow"},  {0x000080, u"navy"},
    {0x800080, u"purple"}, {0x008080, u"teal"},  {0x808080, u"gray"},    {0xC0C0C0, u"silver"},
    {0x0000FF, u"blue"},  {0xFF00FF, u"fuchsia"}, {0x00FFFF, u"aqua"},   {0xFFFFFF, u"white"},
};

}  // namespace

// Two values occur twice here: aqua and cyan, fuchsia and magenta. Moving cyan above aqua would
// change the name written outside the classic dialect. The classic mark limits writing only, since
// the LaTeX reader takes no dialect and accepts every row.
std::span<const TLatexColorName> LatexBaseColorNames() { return kBaseNames; }
// Capital letters keep these names apart from the base ones: Green is 0x00A64F, green is 0x008000.
// The writer tries the base table first, so 0xFFFFFF comes out as white and never as White, though
// White can still be read.
std::span<const TLatexColorName> LatexDvipsColorNames() { return kDvipsNames; }
// Used by both MathML directions; the reader ignores case, so names must differ by more than case.
std::span<const TMathMLColorName> MathMLColorNames() { return kMathMLNames; }

}  // namespace formulant
