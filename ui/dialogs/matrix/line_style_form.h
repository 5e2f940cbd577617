// The line-properties dialog: the style, thickness and colour of one row or column line of a
// matrix, the styles shown as samples of the line.
#pragma once

#include "atoms/kinds/matrix/matrix.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dimension_row.h"

class QLabel;
class QListWidget;

namespace formulant {

class TVeColorCombo;

class TVeLineStyleForm : public TVeBaseMathForm {
 public:
  explicit TVeLineStyleForm(QWidget* AOwner = nullptr);

  // The selected style (solid when none is); the parent's colour for "Parent Color".
  TMatrixLinePropRecord LineProperties() const;
  // A style without an entry (no line) selects none.
  void SetLineProperties(const TMatrixLinePropRecord& AValue);

  void Localize() override;

  // The width of the style names' box: the widest name and a margin, at least 80 pixels at
  // 96 dpi.
  int TextWidth() const { return FTextWidth; }
  QListWidget* StyleList() const { return FStyles; }
  TVeDimensionEdit* ThicknessEdit() const { return FThickness.Edit; }
  TVeColorCombo* ColorCombo() const { return FColor; }

 private:
  // The list as tall as its three entries and as wide as a name and a sample.
  void SizeStyleList();

  QLabel* FStylesLabel;
  QListWidget* FStyles;
  TDimensionRow FThickness;
  QLabel* FColorLabel;
  TVeColorCombo* FColor;
  int FTextWidth;
};

}  // namespace formulant
