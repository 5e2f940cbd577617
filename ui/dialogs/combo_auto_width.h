// Widens a combo box's drop-down list to its longest item (measured in the dialog's font,
// with a margin, and the scroll bar when not every item shows) whenever the combo box takes
// the focus; a combo box wide enough keeps the list as it is.
#pragma once

#include <QObject>

class QComboBox;

namespace formulant {

class TVeBaseMathForm;

// The width the list needs for items of the given widths and margin, 0 when the combo box
// of width AComboWidth holds them already.
int DropDownWidth(int AComboWidth, int AWidestItem, int AMargin, bool AScrolls, int AScrollBarWidth);

class TComboAutoWidthHelper : public QObject {
 public:
  TComboAutoWidthHelper(TVeBaseMathForm* AForm, QComboBox* ACombo);
  // Sets the list's width now.
  void Widen();

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  TVeBaseMathForm* FForm;
  QComboBox* FCombo;
};

}  // namespace formulant
