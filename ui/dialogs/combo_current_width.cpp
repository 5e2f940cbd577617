/*
 * The current entry is put into a style option and the style computes the full width, frame and
 * arrow included; signal connections then keep this as the minimum width.
 */
#include "ui/dialogs/combo_current_width.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "view/event_guard.h"

namespace formulant {

int ComboWidthForCurrent(const QComboBox& ACombo) {
  const int index = ACombo.currentIndex();
  if (index < 0) return 0;
  QStyleOptionComboBox option;
  option.initFrom(&ACombo);
  option.editable = ACombo.isEditable();
  option.frame = ACombo.hasFrame();
  option.currentText = ACombo.itemText(index);
  option.currentIcon = ACombo.itemIcon(index);
  option.iconSize = ACombo.iconSize();
  QSize contents(ACombo.fontMetrics().horizontalAdvance(option.currentText), ACombo.fontMetrics().height());
  // The icon and a gap of 4 pixels stand beside the text: a 16 pixel icon adds 20.
  if (!option.currentIcon.isNull()) contents.rwidth() += option.iconSize.width() + 4;
  return ACombo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &ACombo).width();
}

void KeepCurrentEntryWhole(QComboBox* ACombo) {
  auto update = [ACombo] { GuardEvent([ACombo] { ACombo->setMinimumWidth(ComboWidthForCurrent(*ACombo)); }); };
  QObject::connect(ACombo, &QComboBox::currentIndexChanged, ACombo, update);
  // A new text for the same entry leaves the index unchanged, so the index signal alone would miss
  // it.
  QObject::connect(ACombo, &QComboBox::currentTextChanged, ACombo, update);
  // The signals report later changes only, so the present entry is measured here.
  update();
}

}  // namespace formulant
