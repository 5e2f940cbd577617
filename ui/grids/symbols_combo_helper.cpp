#include "ui/grids/symbols_combo_helper.h"


#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"
#include "localization/math_localize.h"
#include "ui/grids/symbol_item_painter.h"

namespace formulant {

namespace {

constexpr TMathStringId kNoCharacter = 1156;

}  // namespace

TSymbolsComboHelper::TSymbolsComboHelper(QComboBox* ACombobox, const TMathFontName& AMathFontname,
                                         TMathGridMode AMode, bool AAddZeroChar)
    : FCombo(ACombobox), FManager(GetEquationManager(AMathFontname)), FMode(AMode), FAccentsMode(IsAccentGridMode(AMode)) {
  if (!FCombo) return;
  FCombo->clear();
  if (AAddZeroChar) FCombo->addItem(QString::fromStdU16String(GetMathString(kNoCharacter)));
  static const TCPRangeList kNoFont;
  const TCPRangeList* font = &kNoFont;
  if (FManager && FManager->CheckInit() && FManager->MathTable()) font = &FManager->MathTable()->CodePoints();
  for (uint32_t c : GridCodePoints(AMode, *font)) {
    FCombo->addItem(QString::fromStdU16String(CodePointItemText(c)));
    FCombo->setItemData(FCombo->count() - 1, QVariant::fromValue<uint>(c), kSymbolCharRole);
  }
  FDelegate = new TSymbolItemDelegate(FManager, AMode == TMathGridMode::mgmNAry, FAccentsMode, FCombo);
  FCombo->setItemDelegate(FDelegate);
  FCombo->setCurrentIndex(-1);
}

TSymbolsComboHelper::~TSymbolsComboHelper() {
  if (!FCombo) return;
  FCombo->clear();
  if (FCombo->itemDelegate() == FDelegate) FCombo->setItemDelegate(new QStyledItemDelegate(FCombo));
}

uint32_t TSymbolsComboHelper::SelectedChar() const {
  if (!FCombo || FCombo->currentIndex() < 0) return 0;
  const QVariant code = FCombo->itemData(FCombo->currentIndex(), kSymbolCharRole);
  return code.isValid() ? code.toUInt() : 0;
}

void TSymbolsComboHelper::SetSelectedChar(uint32_t AChar) {
  if (!FCombo) return;
  for (int i = 0; i < FCombo->count(); ++i) {
    const QVariant code = FCombo->itemData(i, kSymbolCharRole);
    if ((AChar == 0 && !code.isValid()) || (code.isValid() && code.toUInt() == AChar)) {
      FCombo->setCurrentIndex(i);
      return;
    }
  }
  FCombo->setCurrentIndex(-1);
}

bool TSymbolsComboHelper::Empty() const { return !FCombo || FCombo->currentIndex() < 0; }

void TSymbolsComboHelper::SetEmpty(bool AValue) {
  if (AValue && FCombo) FCombo->setCurrentIndex(-1);
}

}  // namespace formulant
