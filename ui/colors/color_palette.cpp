/*
 * Builds the theme palette once, in the constructor, from a table with one entry per column, and
 * afterwards only reads it. The cells lie row by row: ten theme colours, five rows of tints and
 * shades computed by ChangeColorLuminance, then ten standard colours. Lookups by position and by
 * colour both use that one vector, and a cell's name is put together from string ids at each
 * request.
 */
#include "ui/colors/color_palette.h"

#include <array>

#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/colors/color_hls.h"

namespace formulant {
namespace {

struct TPaletteColumn {
  TColor Theme;  // row 0
  TMathStringId ThemeName;
  std::array<uint16_t, 5> Changes;  // rows 1 to 5, tints and shades of the row-0 colour
  TColor Standard;                  // row 6
  TMathStringId StandardName;
};

constexpr std::array<uint16_t, 5> kTintsAndShades{180, 160, 140, 75, 50};

// White and black carry their own lists: white already has the top luminance, so it can only be
// darkened, and any percentage of black's luminance 0 is still 0, so it can only be lightened.
constexpr std::array<TPaletteColumn, TMSWord2007ColorPalette::kColumns> kPaletteColumns{{
    {RGBColor(0xFF, 0xFF, 0xFF), kStrWhite, {95, 85, 75, 65, 50}, RGBColor(0xC0, 0x00, 0x00), kStrDarkRed},     // White; Dark Red
    {RGBColor(0x00, 0x00, 0x00), kStrBlack, {150, 135, 125, 115, 105}, RGBColor(0xFF, 0x00, 0x00), kStrRed},  // Black; Red
    {RGBColor(0xEE, 0xEC, 0xE1), kStrTan, {90, 75, 50, 25, 10}, RGBColor(0xFF, 0xC0, 0x00), kStrOrange},     // Tan; Orange
    {RGBColor(0x1F, 0x49, 0x7D), kStrDarkBlue, kTintsAndShades, RGBColor(0xFF, 0xFF, 0x00), kStrYellow},          // Dark Blue; Yellow
    {RGBColor(0x4F, 0x81, 0xBD), kStrBlue, kTintsAndShades, RGBColor(0x92, 0xD0, 0x50), kStrLightGreen},          // Blue; Light Green
    {RGBColor(0xC0, 0x50, 0x4D), kStrRed, kTintsAndShades, RGBColor(0x00, 0xB0, 0x50), kStrGreen},          // Red; Green
    {RGBColor(0x9B, 0xBB, 0x59), kStrOliveGreen, kTintsAndShades, RGBColor(0x00, 0xB0, 0xF0), kStrLightBlue},          // Olive Green; Light Blue
    {RGBColor(0x80, 0x64, 0xA2), kStrPurple, kTintsAndShades, RGBColor(0x00, 0x70, 0xC0), kStrBlue},          // Purple; Blue
    {RGBColor(0x4B, 0xAC, 0xC6), kStrAqua, kTintsAndShades, RGBColor(0x00, 0x20, 0x60), kStrDarkBlue},          // Aqua; Dark Blue
    {RGBColor(0xF7, 0x96, 0x46), kStrOrange, kTintsAndShades, RGBColor(0x70, 0x30, 0xA0), kStrPurple},          // Orange; Purple
}};

}  // namespace

TColorDataRecEx TColorDataRecEx::GetColor(TColor AColor, TMathStringId AColorName) {
  return {AColor, AColorName, 100};
}

TColorDataRecEx TColorDataRecEx::GetColorEx(TColor AColor, TMathStringId AColorName, uint16_t AChange) {
  return {ChangeColorLuminance(AColor, AChange), AColorName, AChange};
}

// A change of 180 adds the "lighter" text with 80, a change of 75 the "darker" text with 25.
std::u16string TColorDataRecEx::GetName() const {
  std::u16string name = GetMathString(ColorName);
  if (Change > 100)
    name += FormatMathString(kStrLighter, {int64_t{Change} - 100});
  else if (Change < 100)
    name += FormatMathString(kStrDarker, {100 - int64_t{Change}});
  return name;
}

TMSWord2007ColorPalette::TMSWord2007ColorPalette() {
  FPalette.reserve(kRows * kColumns);
  for (const TPaletteColumn& column : kPaletteColumns) FPalette.push_back(TColorDataRecEx::GetColor(column.Theme, column.ThemeName));
  // The table goes by column but the cells are stored by row, so the columns run in the inner
  // loop; swapping the loops would break the index GetColor computes. Each shade starts from the
  // theme colour, not from the row above, so rounding does not build up.
  for (size_t row = 0; row < kTintsAndShades.size(); ++row)
    for (const TPaletteColumn& column : kPaletteColumns)
      FPalette.push_back(TColorDataRecEx::GetColorEx(column.Theme, column.ThemeName, column.Changes[row]));
  for (const TPaletteColumn& column : kPaletteColumns)
    FPalette.push_back(TColorDataRecEx::GetColor(column.Standard, column.StandardName));
}

void TMSWord2007ColorPalette::GetProperties(int& ARows, int& AColumns, bool& AShowMoreColors) const {
  ARows = kRows;
  AColumns = kColumns;
  AShowMoreColors = true;
}

TColor TMSWord2007ColorPalette::GetColor(int ARow, int AColumn, std::u16string& AColorHint) const {
  // Row 6, column 9 gives 69, the last of the 70 cells; the product is 64-bit so that a huge row
  // cannot overflow before the range check.
  const int64_t index = int64_t{ARow} * kColumns + AColumn;
  if (index < 0 || index >= static_cast<int64_t>(FPalette.size())) {
    AColorHint.clear();
    return clNone;
  }
  const TColorDataRecEx& cell = FPalette[static_cast<size_t>(index)];
  AColorHint = cell.GetName();
  return cell.Color;
}

std::u16string TMSWord2007ColorPalette::GetColorName(TColor AColor) const {
  // Colours can repeat: white at 50 and black at 150 both come to luminance 120, and the black
  // column's cell is found first, in row 1.
  for (const TColorDataRecEx& cell : FPalette)
    if (cell.Color == AColor) return cell.GetName();
  return {};
}

}  // namespace formulant
