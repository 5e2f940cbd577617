// A labelled size edit on one row of a dialog's grid: the label is the edit's buddy, the edit
// allows the given kinds, takes the control panel's default unit and is never empty.
#pragma once

#include <span>

#include "localization/math_string_id.h"
#include "ui/dialogs/dimension_text.h"

class QGridLayout;
class QLabel;
class QWidget;

namespace formulant {

class TVeDimensionEdit;

// A size edit of a dialog: the allowed kinds, the panel's default unit, never empty.
TVeDimensionEdit* MakeDialogDimensionEdit(QWidget* AParent, TDimensionAllowModes AAllowed);

struct TDimensionRow {
  QLabel* Label = nullptr;
  TVeDimensionEdit* Edit = nullptr;
  TMathStringId LabelId = 0;    // the label's text
  TMathStringId CaptionId = 0;  // the caption of the size dialog the edit opens

  // Reads both texts again.
  void Localize() const;
  void SetVisible(bool AValue) const;
};

// Reads the rows' texts again and makes their labels one width, so that the edits line up
// even where the rows stand in separate groups.
void LocalizeAlignedRows(std::span<const TDimensionRow> ARows);

// Puts the label in column AColumn and the edit in the next one of row ARow.
TDimensionRow AddDimensionRow(QGridLayout* AGrid, int ARow, TDimensionAllowModes AAllowed, TMathStringId ALabelId,
                              TMathStringId ACaptionId, int AColumn = 0);

}  // namespace formulant
