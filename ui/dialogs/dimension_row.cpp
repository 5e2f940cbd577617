/*
 * Creates a label and a size edit as children of the grid's widget and returns them in a small
 * struct with the ids of their texts. The struct owns nothing and can be copied; the ids let
 * Localize fetch the texts again after a language change.
 */
#include "ui/dialogs/dimension_row.h"

#include <QGridLayout>
#include <QLabel>

#include <vector>

#include "localization/math_localize.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/label_widths.h"
#include "ui/panel/control_panel.h"

namespace formulant {

TVeDimensionEdit* MakeDialogDimensionEdit(QWidget* AParent, TDimensionAllowModes AAllowed) {
  auto* edit = new TVeDimensionEdit(AParent);
  edit->SetAllowed(AAllowed);
  edit->SetDefaultDimension(CurrentControlPanel().DefaultDimenson);
  // Follows the default unit, because the zero written into the empty text takes its unit from the
  // edit's rules.
  edit->SetEmpty(false);
  return edit;
}

void TDimensionRow::Localize() const {
  Label->setText(MathText(LabelId));
  Edit->SetDialogCaption(GetMathString(CaptionId));
}

void LocalizeAlignedRows(std::span<const TDimensionRow> ARows) {
  std::vector<QLabel*> labels;
  labels.reserve(ARows.size());
  for (const TDimensionRow& row : ARows) {
    row.Localize();
    labels.push_back(row.Label);
  }
  // Runs after all texts are set, since the label widths depend on them.
  EqualizeLabelWidths(labels);
}

void TDimensionRow::SetVisible(bool AValue) const {
  Label->setVisible(AValue);
  Edit->setVisible(AValue);
}

TDimensionRow AddDimensionRow(QGridLayout* AGrid, int ARow, TDimensionAllowModes AAllowed, TMathStringId ALabelId,
                              TMathStringId ACaptionId, int AColumn) {
  // The grid must already be installed on a widget, or both controls would be created without a
  // parent.
  QWidget* parent = AGrid->parentWidget();
  TDimensionRow row;
  row.Label = new QLabel(parent);
  row.Edit = MakeDialogDimensionEdit(parent, AAllowed);
  row.Label->setBuddy(row.Edit);
  // Only the ids are stored here; the label stays blank until Localize is called.
  row.LabelId = ALabelId;
  row.CaptionId = ACaptionId;
  AGrid->addWidget(row.Label, ARow, AColumn);
  AGrid->addWidget(row.Edit, ARow, AColumn + 1);
  return row;
}

}  // namespace formulant
