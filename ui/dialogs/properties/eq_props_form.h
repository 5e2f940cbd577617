// The equation-properties dialog: the formula's font, size and colours on one page; line
// breaking, the spacing of broken lines, the characters to break on and the indentation of
// wrapped lines on the other. The break and subtraction characters are edited in the
// characters dialog and written back only when that dialog was confirmed.
#pragma once

#include <cstdint>

#include "foundations/core/equation_properties.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/properties/color_rows.h"
#include "ui/grids/symbol_code_points.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace formulant {

class TSizeEditRelabeler;
class TVeColorCombo;
class TVeDimensionEdit;
class TVeSimpleCombo;

class TVeEqPropsForm : public TVeBaseMathForm {
 public:
  explicit TVeEqPropsForm(QWidget* AOwner = nullptr);
  ~TVeEqPropsForm() override;

  // Shows the properties (the name is spelled as the actions know it).
  void SetProeprties(const TCustomEquationProperties& AProperties);
  // Writes back what the controls say: the font only when it is an installed math font, the
  // size only when it reads as a number above 0, the character lists only when they were
  // changed in their dialog, the indent only for a fixed indent.
  void GetProperties(TCustomEquationProperties& AProperties) const;

  void Localize() override;

  // Opens the characters dialog on the break or the subtraction characters; on OK they
  // become the new list, to be written back.
  void EditBreakChars();
  void EditSubtractChars();

  QTabWidget* Pages() const { return FPages; }
  TVeSimpleCombo* FontBox() const { return FFont; }
  TVeSimpleCombo* SizeBox() const { return FSize; }
  TVeColorCombo* FontColorCombo() const { return FColors.Font(); }
  TVeColorCombo* HyperlinkColorCombo() const { return FColors.Hyperlink(); }
  TVeColorCombo* BackgroundCombo() const { return FColors.Background(); }
  QCheckBox* AllowBreaksBox() const { return FAllowBreaks; }
  QCheckBox* AllowAutoBreaksBox() const { return FAllowAutoBreaks; }
  QComboBox* BreakAlignBox() const { return FBreakAlign; }
  TVeDimensionEdit* LineShiftEdit() const { return FLineShift; }
  TVeDimensionEdit* LineGapEdit() const { return FLineGap; }
  QCheckBox* BreakOnBox(TAutoBreakStyle AStyle) const;
  QPushButton* BreakCharsButton() const { return FBreakCharsButton; }
  QComboBox* BreakStyleBox() const { return FBreakStyle; }
  QComboBox* SubtractStyleBox() const { return FSubtractStyle; }
  QPushButton* SubtractCharsButton() const { return FSubtractCharsButton; }
  QRadioButton* WrapButton(TAutoWrapType AType) const;
  TVeDimensionEdit* IndentEdit() const { return FIndent; }

 private:
  // Runs the characters dialog on AChars; true when it was confirmed.
  bool EditChars(TMathGridMode AMode, TCodePointList& AChars);
  // Fills the three lists in the current language, keeping their choices.
  void FillLists();
  // The controls that depend on a box or a choice enabled with it.
  void UpdateEnabled();

  TMathFontName FMathFontname;
  bool FSubtractCharsChanged = false;
  bool FBreakCharsChanged = false;
  TCodePointList FSubtractChars;
  TCodePointList FBreakChars;

  QTabWidget* FPages;
  QWidget* FFontPage;
  QWidget* FBreakPage;
  QLabel* FFontLabel;
  TVeSimpleCombo* FFont;
  QLabel* FSizeLabel;
  TVeSimpleCombo* FSize;
  TColorRows FColors;

  QCheckBox* FAllowBreaks;
  QCheckBox* FAllowAutoBreaks;
  QLabel* FBreakAlignLabel;
  QComboBox* FBreakAlign;
  QLabel* FSpacingLabel;
  QLabel* FLineShiftLabel;
  TVeDimensionEdit* FLineShift;
  QLabel* FLineGapLabel;
  TVeDimensionEdit* FLineGap;
  QLabel* FBreakOnLabel;
  QCheckBox* FBreakOn[4];
  QPushButton* FBreakCharsButton;
  QLabel* FBreakStyleLabel;
  QComboBox* FBreakStyle;
  QLabel* FSubtractStyleLabel;
  QComboBox* FSubtractStyle;
  QPushButton* FSubtractCharsButton;
  QLabel* FWrapLabel;
  QButtonGroup* FWrap;
  TVeDimensionEdit* FIndent;
  TSizeEditRelabeler* FRelabeler;
};

}  // namespace formulant
