/*
 * Keeps the rows of a list widget in step with code points: a row holds its code point as a number
 * under kSymbolCharRole beside the text made from it, and reading goes by the number. Adding,
 * deleting and moving end in Choose, which sets the current row and then fires OnClick. The widget
 * is held by a QPointer, so once it is destroyed the methods do nothing, or return 0 or an empty
 * list.
 */
#include "ui/grids/symbols_list_helper.h"

#include <QStyledItemDelegate>

#include "foundations/fonts/equation_manager.h"
#include "ui/grids/symbol_item_painter.h"

namespace formulant {

namespace {

void SetItemChar(QListWidgetItem& AItem, uint32_t AChar) {
  AItem.setText(QString::fromStdU16String(CodePointItemText(AChar)));
  AItem.setData(kSymbolCharRole, QVariant::fromValue<uint>(AChar));
}

}  // namespace

TSymbolsListBoxHelper::TSymbolsListBoxHelper(QListWidget* AListBox, const TMathFontName& AMathFontname)
    : FListBox(AListBox), FManager(GetEquationManager(AMathFontname)) {
  if (!FListBox) return;
  FDelegate = new TSymbolItemDelegate(FManager, false, false, FListBox);
  FListBox->setItemDelegate(FDelegate);
  FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
}

TSymbolsListBoxHelper::~TSymbolsListBoxHelper() {
  if (!FListBox) return;
  FListBox->clear();
  // The delegate is a child of the list and can outlive this helper, so it is replaced here unless
  // another one has been set since.
  if (FListBox->itemDelegate() == FDelegate) FListBox->setItemDelegate(new QStyledItemDelegate(FListBox));
}

void TSymbolsListBoxHelper::Choose(int ARow) {
  if (!FListBox) return;
  FListBox->setCurrentRow(ARow);
  OnClick();
}

void TSymbolsListBoxHelper::AddChar(uint32_t AChar) {
  if (!FListBox) return;
  auto* item = new QListWidgetItem(FListBox);
  SetItemChar(*item, AChar);
  Choose(FListBox->count() - 1);
}

uint32_t TSymbolsListBoxHelper::GetCurrentChar() const {
  if (!FListBox || FListBox->currentRow() < 0) return 0;
  const QVariant code = FListBox->currentItem()->data(kSymbolCharRole);
  return code.isValid() ? code.toUInt() : 0;
}

void TSymbolsListBoxHelper::ChangeChar(uint32_t AChar) {
  if (!FListBox || !FListBox->currentItem()) return;
  SetItemChar(*FListBox->currentItem(), AChar);
}

void TSymbolsListBoxHelper::DeleteItem() {
  if (!FListBox || FListBox->currentRow() < 0 || FListBox->count() < 2) return;
  const int row = FListBox->currentRow();
  // takeItem hands the item to the caller, so it must be deleted here.
  delete FListBox->takeItem(row);
  // Of 3 items, deleting row 0 chooses row 0 again, and deleting row 2 chooses row 1.
  Choose(std::min(row, FListBox->count() - 1));
}

void TSymbolsListBoxHelper::MoveItem(int ADelta) {
  if (!FListBox) return;
  const int row = FListBox->currentRow();
  const int target = row + ADelta;
  if (row < 0 || target < 0 || target >= FListBox->count()) return;
  // The target counts rows after the removal: with row 1 taken out, old row 2 becomes row 1, and
  // inserting at 2 puts the item behind it.
  QListWidgetItem* item = FListBox->takeItem(row);
  FListBox->insertItem(target, item);
  Choose(target);
}

void TSymbolsListBoxHelper::MoveItemUp() { MoveItem(-1); }
void TSymbolsListBoxHelper::MoveItemDown() { MoveItem(1); }

std::vector<uint32_t> TSymbolsListBoxHelper::CharArr() const {
  std::vector<uint32_t> out;
  if (!FListBox) return out;
  for (int i = 0; i < FListBox->count(); ++i) {
    const QVariant code = FListBox->item(i)->data(kSymbolCharRole);
    out.push_back(code.isValid() ? code.toUInt() : 0);
  }
  return out;
}

void TSymbolsListBoxHelper::SetCharArr(const std::vector<uint32_t>& AChars) {
  if (!FListBox) return;
  FListBox->clear();
  for (uint32_t c : AChars) SetItemChar(*new QListWidgetItem(FListBox), c);
  if (!AChars.empty()) FListBox->setCurrentRow(0);
}

}  // namespace formulant
