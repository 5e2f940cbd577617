// The matrix spacing dialog: the matrix's vertical alignment, the style its cells are set in,
// the default thickness and colour of its lines, and its row and column spacings. With
// different spacing for even and odd columns the two plain column rows give way to an even
// and an odd pair, and the dialog grows by the rows it gains.
#pragma once

#include <array>

#include "atoms/kinds/matrix/matrix.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dimension_row.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace formulant {

class TVeColorCombo;

class TVeMatrixSpacingForm : public TVeBaseMathForm {
 public:
  enum class TSpacing : uint8_t {
    deRowShift, deRowGap, deRowLineGap, deRowLinesGap,
    deHorzShift, deHorzGap, deEvenHorzShift, deEvenHorzGap, deOddHorzShift, deOddHorzGap,
    deColumnLineGap, deColumnLinesGap,
  };
  static constexpr int kSpacingCount = 12;
  static constexpr int kAlignCount = 3;

  explicit TVeMatrixSpacingForm(QWidget* AOwner = nullptr);

  // Also shows the even and odd rows or the plain ones, as the record asks.
  void SetMatrixProp(TMatrixAlign AVAlign, TMatrixStyleConversion AStyleConversion,
                     const TMatrixSpacingRecord& ASpacing, const TMatrixLineRecord& ALineProp);
  // The alignment of the checked button (centre when none); the style only when one is
  // selected; every spacing from its edit, shown or not. The colour "same as text" gives the
  // parent's colour and no colour to set; any other colour is set. ASetDefault: whether the
  // values become the defaults of new matrices.
  void GetMatrixProp(TMatrixAlign& AVAlign, TMatrixStyleConversion& AStyleConversion, TMatrixSpacingRecord& ASpacing,
                     TMatrixLineRecord& ALineProp, bool& ASetColor, bool& ASetDefault) const;

  void Localize() override;

  bool ShowOddEven() const { return FShowOddEven; }
  TVeDimensionEdit* SpacingEdit(TSpacing AEdit) const { return Row(AEdit).Edit; }
  QLabel* SpacingLabel(TSpacing AEdit) const { return Row(AEdit).Label; }
  TVeDimensionEdit* LineThicknessEdit() const { return FLineThick.Edit; }
  TVeColorCombo* LineColorCombo() const { return FLineColor; }
  QRadioButton* AlignButton(TMatrixAlign AAlign) const { return FAlignButtons[static_cast<size_t>(AAlign)]; }
  QComboBox* StyleBox() const { return FStyle; }
  QCheckBox* OddEvenBox() const { return FOddEven; }
  QCheckBox* DefaultBox() const { return FDefault; }
  QGroupBox* ColumnGroup() const { return FColumnGroup; }

 private:
  const TDimensionRow& Row(TSpacing AEdit) const { return FRows[static_cast<size_t>(AEdit)]; }
  // Shows the even and odd rows while the box is checked, the plain ones otherwise; a change
  // grows or shrinks a shown dialog by the height the rows take.
  void OddEvenClicked();

  QGroupBox* FAlignGroup;
  std::array<QRadioButton*, kAlignCount> FAlignButtons{};
  QLabel* FStyleLabel;
  QComboBox* FStyle;
  QGroupBox* FLineGroup;
  QLabel* FLineColorLabel;
  TVeColorCombo* FLineColor;
  TDimensionRow FLineThick;
  QGroupBox* FRowGroup;
  QGroupBox* FColumnGroup;
  QCheckBox* FOddEven;
  std::array<TDimensionRow, kSpacingCount> FRows;
  QCheckBox* FDefault;
  bool FShowOddEven = false;
};

}  // namespace formulant
