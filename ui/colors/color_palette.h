// The palettes of colour cells that the drop-down colour chooser shows: the abstract palette
// and the 7 x 10 theme palette whose middle rows are tints and shades of its top row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundations/core/math_color.h"
#include "localization/math_string_names.h"

namespace formulant {

class TCustomColorPalette {
 public:
  virtual ~TCustomColorPalette() = default;
  // Rows and columns of cells and whether a "More Colors..." command follows them; the
  // arguments keep their values where the palette has no say.
  virtual void GetProperties(int& ARows, int& AColumns, bool& AShowMoreColors) const = 0;
  // The cell's colour and, in AColorHint, its name.
  virtual TColor GetColor(int ARow, int AColumn, std::u16string& AColorHint) const = 0;
  // The name of a colour the palette holds; empty for any other.
  virtual std::u16string GetColorName(TColor AColor) const = 0;
};

// One cell: its colour (already tinted), the string id of its base colour's name and the
// luminance change in percent (100 none, below 100 darker, above lighter).
struct TColorDataRecEx {
  TColor Color = clNone;
  TMathStringId ColorName = 0;
  uint16_t Change = 100;

  static TColorDataRecEx GetColor(TColor AColor, TMathStringId AColorName);
  // The colour with its luminance changed by AChange percent.
  static TColorDataRecEx GetColorEx(TColor AColor, TMathStringId AColorName, uint16_t AChange);
  // The base name, followed by ", Lighter n%" or ", Darker n%" for a tint or a shade.
  std::u16string GetName() const;
};

class TMSWord2007ColorPalette : public TCustomColorPalette {
 public:
  static constexpr int kRows = 7;
  static constexpr int kColumns = 10;

  TMSWord2007ColorPalette();
  void GetProperties(int& ARows, int& AColumns, bool& AShowMoreColors) const override;
  // A cell outside the palette gives clNone and an empty hint.
  TColor GetColor(int ARow, int AColumn, std::u16string& AColorHint) const override;
  // The name of the first cell of that colour.
  std::u16string GetColorName(TColor AColor) const override;

  const std::vector<TColorDataRecEx>& Cells() const { return FPalette; }

 private:
  std::vector<TColorDataRecEx> FPalette;  // row by row: index = row x 10 + column
};

}  // namespace formulant
