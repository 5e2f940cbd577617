/*
 * Keeps an edit and a permanently visible list in step. A user's change can start in the edit, by
 * typing or with Up and Down, or in the list; either way the other side is updated and OnChange is
 * raised. Changes made by code set FUpdating while they move the list's row, so they are not taken
 * for a user's choice and raise no OnChange.
 */
#include "ui/dialogs/properties/simple_combo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "view/event_guard.h"

namespace formulant {

namespace {

constexpr int kDefaultVisibleRows = 6;

}  // namespace

TVeSimpleCombo::TVeSimpleCombo(QWidget* AParent) : QWidget(AParent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FEdit = new QLineEdit(this);
  FList = new QListWidget(this);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list never takes the focus, so after a click on a row the keys still reach the edit and
  // its event filter.
  FList->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(FEdit);
  layout->addWidget(FList, 1);
  setFocusProxy(FEdit);
  FVisibleRows = kDefaultVisibleRows;
  FitListHeight();
  FEdit->installEventFilter(this);
  // textEdited is emitted for typing but not for setText, so the setText calls in this class do
  // not come back here.
  connect(FEdit, &QLineEdit::textEdited, this, [this](const QString& AText) {
    GuardEvent([&] {
      SelectRow(IndexOf(AText));
      Changed();
    });
  });
  connect(FList, &QListWidget::currentRowChanged, this, [this](int ARow) {
    GuardEvent([&] {
      if (FUpdating || ARow < 0) return;
      FEdit->setText(FList->item(ARow)->text());
      Changed();
    });
  });
}

void TVeSimpleCombo::SetItems(const QStringList& AItems) {
  const QString text = FEdit->text();
  FUpdating = true;
  FList->clear();
  FList->addItems(AItems);
  FUpdating = false;
  SelectRow(IndexOf(text));
  FitListHeight();
}

int TVeSimpleCombo::Count() const { return FList->count(); }

QString TVeSimpleCombo::ItemText(int AIndex) const {
  const QListWidgetItem* item = FList->item(AIndex);
  return item ? item->text() : QString();
}

void TVeSimpleCombo::SetItemText(int AIndex, const QString& AText) {
  QListWidgetItem* item = FList->item(AIndex);
  if (!item) return;
  item->setText(AText);
  if (ItemIndex() == AIndex) FEdit->setText(AText);
}

int TVeSimpleCombo::ItemIndex() const {
  const QListWidgetItem* item = FList->currentItem();
  // Qt keeps the current and the selected item apart, so a current item counts only while it is
  // selected.
  return item && item->isSelected() ? FList->row(item) : -1;
}

void TVeSimpleCombo::SetItemIndex(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) {
    SelectRow(-1);
    FEdit->clear();
  } else {
    SelectRow(AIndex);
    FEdit->setText(ItemText(AIndex));
  }
}

QString TVeSimpleCombo::Text() const { return FEdit->text(); }

void TVeSimpleCombo::SetText(const QString& AText) {
  FEdit->setText(AText);
  SelectRow(IndexOf(AText));
}

int TVeSimpleCombo::IndexOf(const QString& AText) const {
  for (int i = 0; i < Count(); ++i)
    if (FList->item(i)->text().compare(AText, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TVeSimpleCombo::SetVisibleRows(int ARows) {
  FVisibleRows = ARows;
  FitListHeight();
}

void TVeSimpleCombo::FitListHeight() {
  // sizeHintForRow gives -1 for an empty list, and the font height then stands in. Six rows of 17
  // pixels with a 1-pixel frame need 6 * 17 + 2 = 104.
  const int row = std::max(FList->sizeHintForRow(0), FList->fontMetrics().height());
  FList->setMinimumHeight(FVisibleRows * row + 2 * FList->frameWidth());
}

void TVeSimpleCombo::changeEvent(QEvent* AEvent) {
  QWidget::changeEvent(AEvent);
  if (AEvent->type() == QEvent::FontChange) FitListHeight();
}

void TVeSimpleCombo::SelectRow(int AIndex) {
  FUpdating = true;
  if (AIndex < 0) {
    FList->setCurrentRow(-1);
    FList->clearSelection();
  } else {
    FList->setCurrentRow(AIndex);
    FList->scrollToItem(FList->item(AIndex));
  }
  FUpdating = false;
}

void TVeSimpleCombo::Changed() {
  OnChange();
}

bool TVeSimpleCombo::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FEdit && AEvent->type() == QEvent::KeyPress && Count() > 0) {
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      GuardEvent([&] {
        const int at = ItemIndex();
        // With nothing selected at is -1, and both keys lead to row 0. At either end the row
        // stays, and Count() > 0 above keeps the upper bound valid.
        const int next = key == Qt::Key_Down ? std::min(at + 1, Count() - 1) : std::max(at - 1, 0);
        SetItemIndex(next);
        FEdit->selectAll();
        Changed();
      });
      return true;
    }
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

}  // namespace formulant
