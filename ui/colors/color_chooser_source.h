// What the colour choosers ask of their surroundings: the palette's shape, its cells and
// their names, and the colour dialog. The control panel answers these questions for the
// program; TPaletteColorSource answers them from a palette and a dialog object.
#pragma once

#include <string>

#include "foundations/core/math_color.h"

class QWidget;

namespace formulant {

class TCustomColorPalette;
class TCustomColorDialog;

class TColorChooserSource {
 public:
  virtual ~TColorChooserSource() = default;
  virtual void GetPaletteProperties(int& ARows, int& AColumns, bool& AShowMoreColors) = 0;
  virtual TColor GetColorProperties(int ARow, int AColumn, std::u16string& AColorHint) = 0;
  virtual std::u16string GetColorName(TColor AColor) = 0;
  // Runs the colour dialog starting from AColor; true with the chosen colour in AColor, false
  // with AColor unchanged when cancelled.
  virtual bool ExecuteColorDialog(TColor& AColor, QWidget* AParent) = 0;
};

// The answers of a palette and a dialog it does not own; either may be null (no cells, no
// names, a dialog that is always cancelled).
class TPaletteColorSource : public TColorChooserSource {
 public:
  TPaletteColorSource(TCustomColorPalette* APalette, TCustomColorDialog* ADialog)
      : FPalette(APalette), FDialog(ADialog) {}

  void GetPaletteProperties(int& ARows, int& AColumns, bool& AShowMoreColors) override;
  TColor GetColorProperties(int ARow, int AColumn, std::u16string& AColorHint) override;
  std::u16string GetColorName(TColor AColor) override;
  bool ExecuteColorDialog(TColor& AColor, QWidget* AParent) override;

  void SetPalette(TCustomColorPalette* APalette) { FPalette = APalette; }
  void SetDialog(TCustomColorDialog* ADialog) { FDialog = ADialog; }

 private:
  TCustomColorPalette* FPalette;
  TCustomColorDialog* FDialog;
};

// The program-wide source used where no other is given: the theme palette and the standard
// colour dialog.
TColorChooserSource& DefaultColorChooserSource();

}  // namespace formulant
