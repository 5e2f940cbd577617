/*
 * A helper object filters the combo box's events, measures the item texts when the focus arrives
 * and gives the list view the width that DropDownWidth works out. The texts are measured afresh
 * each time, so items added or translated later need no extra call.
 */
#include "ui/dialogs/combo_auto_width.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

#include "ui/dialogs/base_dialog.h"

namespace formulant {

int DropDownWidth(int AComboWidth, int AWidestItem, int AMargin, bool AScrolls, int AScrollBarWidth) {
  // The margin counts on both sides. With a widest item of 100 and a margin of 2, a combo box 104
  // wide gives 0; one 90 wide gives 104, or 121 with a scroll bar of 17.
  int w = AWidestItem + 2 * AMargin;
  if (AComboWidth >= w) return 0;
  if (AScrolls) w += AScrollBarWidth;
  return w;
}

TComboAutoWidthHelper::TComboAutoWidthHelper(TVeBaseMathForm* AForm, QComboBox* ACombo)
    : QObject(ACombo), FForm(AForm), FCombo(ACombo) {
  // The combo box is the QObject parent and deletes the helper, so callers need not keep the
  // pointer.
  ACombo->installEventFilter(this);
}

void TComboAutoWidthHelper::Widen() {
  const QFontMetrics metrics(FForm ? FForm->font() : FCombo->font());
  int widest = 0;
  for (int i = 0; i < FCombo->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(FCombo->itemText(i)));
  const int margin = FForm ? FForm->ScaleValue(2) : 2;
  const int scrollBar = FCombo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FCombo);
  const int w = DropDownWidth(FCombo->width(), widest, margin, FCombo->maxVisibleItems() < FCombo->count(), scrollBar);
  if (w > 0) FCombo->view()->setMinimumWidth(w);
}

bool TComboAutoWidthHelper::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FCombo && AEvent->type() == QEvent::FocusIn) Widen();
  return QObject::eventFilter(AWatched, AEvent);
}

}  // namespace formulant
