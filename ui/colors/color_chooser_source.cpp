/*
 * Answers the choosers' questions by forwarding them to a palette and a dialog, with a neutral
 * answer where one of the two is null. The dialog is seeded with the caller's colour, and its
 * result is copied back only on success.
 */
#include "ui/colors/color_chooser_source.h"

#include "ui/colors/color_dialog.h"
#include "ui/colors/color_palette.h"

namespace formulant {

void TPaletteColorSource::GetPaletteProperties(int& ARows, int& AColumns, bool& AShowMoreColors) {
  if (FPalette) {
    FPalette->GetProperties(ARows, AColumns, AShowMoreColors);
  } else {
    ARows = 0;
    AColumns = 0;
    AShowMoreColors = FDialog != nullptr;
  }
}

TColor TPaletteColorSource::GetColorProperties(int ARow, int AColumn, std::u16string& AColorHint) {
  if (FPalette) return FPalette->GetColor(ARow, AColumn, AColorHint);
  AColorHint.clear();
  return clNone;
}

std::u16string TPaletteColorSource::GetColorName(TColor AColor) {
  return FPalette ? FPalette->GetColorName(AColor) : std::u16string();
}

bool TPaletteColorSource::ExecuteColorDialog(TColor& AColor, QWidget* AParent) {
  if (!FDialog) return false;
  FDialog->SetColor(AColor);
  if (!FDialog->Execute(AParent)) return false;
  AColor = FDialog->GetColor();
  return true;
}

TColorChooserSource& DefaultColorChooserSource() {
  // Local statics are destroyed in reverse order, so the source never outlives the palette and
  // dialog it points to.
  static TMSWord2007ColorPalette palette;
  static TStandardColorDialog dialog;
  static TPaletteColorSource source(&palette, &dialog);
  return source;
}

}  // namespace formulant
