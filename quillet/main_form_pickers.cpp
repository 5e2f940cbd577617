// The picker's two pages: a filter box and a category box over the symbol grid, and the same
// pair over the structure grid. A filter offers its categories; a filter with one category
// shows it in a disabled box.
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalogue/math_symbols.h"
#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "quillet/main_form.h"
#include "ui/dialogs/item_objects.h"
#include "ui/grids/ve_expression_grid.h"
#include "view/event_guard.h"

namespace formulant::quillet {

namespace {

constexpr int kComboWidth = 200;
constexpr int kComboLeft = 16;
constexpr int kComboGap = 16;
constexpr int kComboTop = 14;

QString Text(TMathStringId AId) { return QString::fromStdU16String(GetMathString(AId)); }

// A page: the two boxes in a row above the grid.
QWidget* PickerPage(QWidget& AForm, QComboBox*& AFilter, QComboBox*& ACategory, TVeExpressionGrid*& AGrid,
                    const char* AFilterName, const char* ACategoryName, const char* AGridName) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QWidget(page);
  auto* row = new QHBoxLayout(top);
  const int scale = AForm.logicalDpiY();
  const auto scaled = [scale](int AValue) { return AValue * scale / 96; };
  row->setContentsMargins(scaled(kComboLeft), scaled(kComboTop) / 2, scaled(kComboLeft), scaled(kComboTop) / 2);
  row->setSpacing(scaled(kComboGap));
  AFilter = new QComboBox(top);
  ACategory = new QComboBox(top);
  AFilter->setObjectName(QString::fromLatin1(AFilterName));
  ACategory->setObjectName(QString::fromLatin1(ACategoryName));
  for (QComboBox* box : {AFilter, ACategory}) {
    box->setMinimumWidth(scaled(kComboWidth));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(box);
  }
  row->addStretch(1);
  layout->addWidget(top);
  AGrid = new TVeExpressionGrid(page);
  AGrid->setObjectName(QString::fromLatin1(AGridName));
  AGrid->setFrameShape(QFrame::NoFrame);
  AGrid->SetMathFontsizeDouble(24);
  AGrid->SetExcludeDuplicates(true);
  AGrid->SetFocusedEditor(true);
  layout->addWidget(AGrid, 1);
  return page;
}

// Fills the box with the names of the values 0 .. ACount - 1, each with its value; keeps the
// selection (the first item when there was none) without signals.
void FillFilterBox(QComboBox& ABox, int ACount, TMathStringId (*AStringId)(int)) {
  const int selected = ABox.currentIndex();
  const QSignalBlocker blocker(ABox);
  ABox.clear();
  for (int i = 0; i < ACount; ++i) ABox.addItem(Text(AStringId(i)), i);
  ABox.setCurrentIndex(selected >= 0 && selected < ACount ? selected : 0);
}

// Fills the category box with the categories of the set in their order; the first is
// selected, and the box is enabled only with a choice to make.
template <class Set, class Type>
void FillCategoryBox(QComboBox& ABox, Set ACategories, int ACount, TMathStringId (*AStringId)(Type)) {
  const QSignalBlocker blocker(ABox);
  ABox.clear();
  for (int i = 0; i < ACount; ++i)
    if (ACategories.Contains(static_cast<Type>(i))) ABox.addItem(Text(AStringId(static_cast<Type>(i))), i);
  if (ABox.count() > 0) ABox.setCurrentIndex(0);
  ABox.setEnabled(ABox.count() > 1);
}

}  // namespace

void TMainForm::BuildPickers() {
  FPages->addTab(PickerPage(*this, FFilter, FFilterEx, FSymbols, "cbFilter", "cbFilterEx", "egSymbols"), QString());
  FPages->addTab(PickerPage(*this, FExpr, FExprEx, FExpressions, "cbExpr", "cbExprEx", "egExpression"), QString());
  FPages->widget(0)->setObjectName(QStringLiteral("tsSymbols"));
  FPages->widget(1)->setObjectName(QStringLiteral("tsExpr"));
  for (TVeExpressionGrid* grid : {FSymbols, FExpressions}) grid->SetEditor(FEdit);
  connect(FFilter, &QComboBox::currentIndexChanged, this, [this] { GuardEvent([this] { SymbolFilterChanged(); }); });
  connect(FFilterEx, &QComboBox::currentIndexChanged, this,
          [this] { GuardEvent([this] { SymbolCategoryChanged(); }); });
  connect(FExpr, &QComboBox::currentIndexChanged, this, [this] { GuardEvent([this] { ExpressionFilterChanged(); }); });
  connect(FExprEx, &QComboBox::currentIndexChanged, this,
          [this] { GuardEvent([this] { ExpressionCategoryChanged(); }); });
}

void TMainForm::FillSymbolFilters() {
  FillFilterBox(*FFilter, kMathSymbolFilterCount,
                [](int AValue) { return SymbolFilterStringId(static_cast<TMathSymbolFilter>(AValue)); });
  SymbolFilterChanged();
}

void TMainForm::FillExpressionFilters() {
  FillFilterBox(*FExpr, kMathExpressionFilterCount,
                [](int AValue) { return ExpressionFilterStringId(static_cast<TMathExpressionFilterType>(AValue)); });
  ExpressionFilterChanged();
}

void TMainForm::SymbolFilterChanged() {
  int32_t filter = 0;
  if (!GetComboItemObject(FFilter, filter)) return;
  FillCategoryBox(*FFilterEx, SymbolFilterTypes(static_cast<TMathSymbolFilter>(filter)), kMathSymbolTypeCount,
                  &SymbolTypeStringId);
  SymbolCategoryChanged();
}

void TMainForm::SymbolCategoryChanged() {
  int32_t category = 0;
  if (!GetComboItemObject(FFilterEx, category)) return;
  TMathSymbolTypes types;
  types.Include(static_cast<TMathSymbolType>(category));
  FSymbols->FillSymbols(types);
}

void TMainForm::ExpressionFilterChanged() {
  int32_t filter = 0;
  if (!GetComboItemObject(FExpr, filter)) return;
  FillCategoryBox(*FExprEx, ExpressionFilterTypes(static_cast<TMathExpressionFilterType>(filter)),
                  kMathExpressionTypeCount, &ExpressionTypeStringId);
  ExpressionCategoryChanged();
}

void TMainForm::ExpressionCategoryChanged() {
  int32_t category = 0;
  if (!GetComboItemObject(FExprEx, category)) return;
  TMathExpressionTypes types;
  types.Include(static_cast<TMathExpressionType>(category));
  FExpressions->FillExpressions(types);
}

}  // namespace formulant::quillet
