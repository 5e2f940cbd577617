/*
 * Rows of a radio button, a number edit and a list are indexed by TRow, and the checked row
 * determines the resulting size. Init comes first: it records the allowed kinds, fills the lists
 * and resets the numbers. Each list item carries its enumeration value as data, which RowSize
 * combines with the number into a TTeXSize. A change of row or item passes through SetRowLimits,
 * so the setters select the item and row before they write the number.
 */
#include "ui/dialogs/dimension_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "foundations/core/message_beep.h"
#include "localization/math_names.h"
#include "localization/math_string_names.h"
#include "ui/dialogs/combo_auto_width.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/modal_form.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/panel/control_panel.h"

namespace formulant {

namespace {

// Init casts the integers below these counts to TSizeDimension and TRelativeSize, so an enumerator
// added at the end is offered only when its count grows too.
constexpr int kDimensionCount = 13;
constexpr int kRelativeSizeCount = 5;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

int RowIndex(TVeDimenForm::TRow ARow) { return static_cast<int>(ARow); }

}  // namespace

TDimenFormRows DimenFormRows(TDimensionAllowModes AAllowed) {
  TDimenFormRows rows;
  rows.Default = AAllowed.Contains(TDimensionAllowMode::damDefault);
  rows.Constant = AAllowed.Contains(TDimensionAllowMode::damSizeEntity);
  rows.Relative = AAllowed.Contains(TDimensionAllowMode::damRelEntity);
  rows.Increment = AAllowed.Contains(TDimensionAllowMode::damIncValues);
  // The fixed size needs a radio button only when there is another kind to choose. An empty set,
  // as InitMathSizeEx passes, leaves FixedChoice false and shows just the number and unit.
  rows.FixedChoice = rows.Default || rows.Constant || rows.Relative;
  return rows;
}

TVeDimenForm::TVeDimenForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfDimension;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);
  FGroup = new QButtonGroup(this);
  int line = 0;
  for (int i = 0; i < 4; ++i) {
    Row& row = FRows[i];
    row.Choice = new QRadioButton(ClientArea());
    // The button's id is the row index, which lets CheckedRow cast the checked id straight back to
    // TRow.
    FGroup->addButton(row.Choice, i);
    grid->addWidget(row.Choice, line++, 0, 1, 4);
    // The default row has no number or list. Its other pointers stay null, so loops over the
    // fields start at 1 or test for null.
    if (i == RowIndex(TRow::rDefault)) continue;
    row.ValueLabel = new QLabel(ClientArea());
    row.Edit = new TVeSpinEdit(ClientArea());
    row.Edit->SetValueType(TSpinValueType::svtFloat);
    row.Edit->SetMaxValue(100);
    row.Edit->SetEmpty(false);
    row.ListLabel = new QLabel(ClientArea());
    row.List = new QComboBox(ClientArea());
    row.List->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row.ValueLabel->setBuddy(row.Edit);
    row.ListLabel->setBuddy(row.List);
    grid->addWidget(row.ValueLabel, line, 0);
    grid->addWidget(row.Edit, line, 1);
    grid->addWidget(row.ListLabel, line, 2);
    grid->addWidget(row.List, line, 3);
    ++line;
    new TComboAutoWidthHelper(this, row.List);
    const auto kind = static_cast<TRow>(i);
    connect(row.List, &QComboBox::currentIndexChanged, this, [this, kind] {
      // An exception must not leave a slot and pass through Qt's event dispatch, so it ends here
      // with a beep.
      try {
        SetRowLimits(kind);
      } catch (...) {
        MessageBeep();
      }
    });
  }
  FInc = new QCheckBox(ClientArea());
  grid->addWidget(FInc, line, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  connect(FGroup, &QButtonGroup::idClicked, this, [this] {
    try {
      RowClicked();
    } catch (...) {
      MessageBeep();
    }
  });
  FRows[RowIndex(TRow::rFixed)].Choice->setChecked(true);
  FormCreate();
  // Checking a button in code does not emit idClicked, so the limits and the enabled state are set
  // by this direct call.
  RowClicked();
}

TVeDimenForm::~TVeDimenForm() = default;

void TVeDimenForm::Localize() {
  TVeBaseMathForm::Localize();
  const Row& fixed = RowOf(TRow::rFixed);
  const Row& constant = RowOf(TRow::rConst);
  const Row& relative = RowOf(TRow::rRel);
  RowOf(TRow::rDefault).Choice->setText(MathText(kStrDefaultSize));
  fixed.Choice->setText(MathText(kStrSpecifiedSize));
  constant.Choice->setText(MathText(kStrSizeBasedOnConstantValue));
  relative.Choice->setText(MathText(kStrSizeBasedOnRelativeValue));
  fixed.ValueLabel->setText(MathText(kStrValue));
  constant.ValueLabel->setText(MathText(kStrValue_6505));
  relative.ValueLabel->setText(MathText(kStrValue_6506));
  fixed.ListLabel->setText(MathText(kStrUnit));
  constant.ListLabel->setText(MathText(kStrConstant));
  relative.ListLabel->setText(MathText(kStrRelative));
  FInc->setText(MathText(kStrIncrementDecrementValue));
}

void TVeDimenForm::Init(const std::u16string& ACaption, TDimensionAllowModes AAllowed) {
  setWindowTitle(Q(ACaption));
  FAllowed = AAllowed;
  const TMathControlPanel& panel = CurrentControlPanel();
  const TDimenFormRows rows = DimenFormRows(AAllowed);

  // The choice and the fields are switched separately because the fixed row can show its fields
  // without a radio button. The null test covers the default row.
  auto showRow = [](const Row& ARow, bool AChoice, bool AFields) {
    ARow.Choice->setVisible(AChoice);
    for (QWidget* w : {static_cast<QWidget*>(ARow.ValueLabel), static_cast<QWidget*>(ARow.Edit),
                       static_cast<QWidget*>(ARow.ListLabel), static_cast<QWidget*>(ARow.List)})
      if (w) w->setVisible(AFields);
  };
  showRow(RowOf(TRow::rDefault), rows.Default, false);
  showRow(RowOf(TRow::rFixed), rows.FixedChoice, true);
  showRow(RowOf(TRow::rConst), rows.Constant, rows.Constant);
  showRow(RowOf(TRow::rRel), rows.Relative, rows.Relative);
  FInc->setVisible(rows.Increment);

  for (int i = 1; i < 4; ++i) {
    // Clearing a list and adding its first item both change the current index. Blocked signals
    // keep SetRowLimits from running on half-filled lists.
    FRows[i].List->blockSignals(true);
    FRows[i].List->clear();
    FRows[i].Edit->SetValue(0);
  }
  QComboBox* units = RowOf(TRow::rFixed).List;
  for (int i = 0; i < kDimensionCount; ++i) {
    const auto unit = static_cast<TSizeDimension>(i);
    // The unit goes in as item data because skipped units make index and value differ: if only
    // values 0 and 2 are available, index 1 carries 2.
    if (panel.AvaiableDimensions().Contains(unit)) units->addItem(Q(GetDimensionName(unit, false)), i);
  }
  QComboBox* constants = RowOf(TRow::rConst).List;
  for (int i = 0; i < kMathConstCount; ++i) {
    const auto constant = static_cast<TMathConst>(i);
    if (panel.AvaiableConsts.Contains(constant)) constants->addItem(Q(GetMathConstName(constant, false)), i);
  }
  QComboBox* relatives = RowOf(TRow::rRel).List;
  for (int i = 0; i < kRelativeSizeCount; ++i) {
    const auto relative = static_cast<TRelativeSize>(i);
    // The size relative to the base needs its own permission, damRelBase, besides the one that
    // shows the row.
    if (relative == TRelativeSize::rsBase && !AAllowed.Contains(TDimensionAllowMode::damRelBase)) continue;
    relatives->addItem(Q(GetRelativeSizeName(relative, false)), i);
  }
  for (int i = 1; i < 4; ++i) {
    // An empty list gets index -1, for which RowSize finds no item and returns nothing.
    FRows[i].List->setCurrentIndex(FRows[i].List->count() > 0 ? 0 : -1);
    FRows[i].List->blockSignals(false);
    // The selection above was made with signals blocked, so the limits have to be set by hand.
    SetRowLimits(static_cast<TRow>(i));
  }
  CheckRow(TRow::rFixed);
  // Comes last, since the visible rows and the texts in the lists determine the size the layout
  // asks for.
  adjustSize();
}

TVeDimenForm::TRow TVeDimenForm::CheckedRow() const {
  const int id = FGroup->checkedId();
  // QButtonGroup answers -1 when no button is checked; that counts as the fixed row.
  return id < 0 ? TRow::rFixed : static_cast<TRow>(id);
}

void TVeDimenForm::CheckRow(TRow ARow) {
  RowOf(ARow).Choice->setChecked(true);
  RowClicked();
}

QRadioButton* TVeDimenForm::RowButton(TRow ARow) const { return RowOf(ARow).Choice; }
TVeSpinEdit* TVeDimenForm::RowEdit(TRow ARow) const { return RowOf(ARow).Edit; }
QComboBox* TVeDimenForm::RowList(TRow ARow) const { return RowOf(ARow).List; }

std::optional<TTeXSize> TVeDimenForm::RowSize(TRow ARow) const {
  const Row& row = RowOf(ARow);
  int32_t item = 0;
  // The default row ends here because it has no list, and so does a row with no selected item.
  // Size turns both into the default size.
  if (!row.List || !GetComboItemObject(row.List, item)) return std::nullopt;
  const double value = row.Edit->Value();
  switch (ARow) {
    case TRow::rFixed: return TTeXSize::GetSize(value, static_cast<TSizeDimension>(item));
    case TRow::rConst: return TTeXSize::GetEntity(value, static_cast<TMathConst>(item));
    case TRow::rRel: return TTeXSize::GetRelative(value, static_cast<TRelativeSize>(item));
    default: return std::nullopt;
  }
}

void TVeDimenForm::SetRowLimits(TRow ARow) {
  const Row& row = RowOf(ARow);
  if (!row.Edit) return;
  int32_t item = 0;
  // The sample carries the kind and item with the number 0; without a selected item it stays as
  // default-constructed. The limits are looked up for it together with the allowed kinds.
  TTeXSize sample;
  if (GetComboItemObject(row.List, item)) {
    if (ARow == TRow::rFixed) sample = TTeXSize::GetSize(0, static_cast<TSizeDimension>(item));
    if (ARow == TRow::rConst) sample = TTeXSize::GetEntity(0, static_cast<TMathConst>(item));
    if (ARow == TRow::rRel) sample = TTeXSize::GetRelative(0, static_cast<TRelativeSize>(item));
  }
  const TDimensionStepLimits limits = GetStepLimits(sample, FAllowed);
  // The maximum first: a minimum above the old maximum would stop at it.
  row.Edit->SetMaxValue(limits.MaxValue);
  row.Edit->SetMinValue(limits.MinValue);
  row.Edit->SetIncrement(limits.SmallStep);
  row.Edit->SetLargeIncrement(limits.LargeStep);
}

// Only the checked row's fields can be edited. The other rows keep their numbers and items while
// disabled, so switching back brings them up again.
void TVeDimenForm::RowClicked() {
  const TRow checked = CheckedRow();
  SetRowLimits(checked);
  for (int i = 1; i < 4; ++i) {
    const bool on = static_cast<TRow>(i) == checked;
    for (QWidget* w : {static_cast<QWidget*>(FRows[i].ValueLabel), static_cast<QWidget*>(FRows[i].Edit),
                       static_cast<QWidget*>(FRows[i].ListLabel), static_cast<QWidget*>(FRows[i].List)})
      w->setEnabled(on);
  }
}

void TVeDimenForm::SelectItem(QComboBox* AList, int AValue, const std::u16string& AName) {
  // A size may use a unit or constant that Init did not offer. It is added so that the dialog
  // shows the size as given instead of changing it.
  if (AList->findData(AValue) < 0) {
    // Kept in the order of the enumeration.
    int at = 0;
    while (at < AList->count() && AList->itemData(at).toInt() < AValue) ++at;
    // With items of values 1, 4 and 7, a value of 5 stops the search at index 2 and goes in before
    // the 7.
    AList->insertItem(at, Q(AName), AValue);
  }
  SelectComboItemByObject(AList, AValue);
}

void TVeDimenForm::SetSize(const TTeXSize& ASize) {
  TRow row = TRow::rDefault;
  switch (ASize.SizeType) {
    case TTexSizeType::sztDimension:
      row = TRow::rFixed;
      SelectItem(RowOf(row).List, static_cast<int>(ASize.Dimension), GetDimensionName(ASize.Dimension, false));
      break;
    case TTexSizeType::sztEntity:
      row = TRow::rConst;
      SelectItem(RowOf(row).List, static_cast<int>(ASize.SizeEntity), GetMathConstName(ASize.SizeEntity, false));
      break;
    case TTexSizeType::sztRelative:
      row = TRow::rRel;
      SelectItem(RowOf(row).List, static_cast<int>(ASize.RelativeEntity),
                 GetRelativeSizeName(ASize.RelativeEntity, false));
      break;
    // Any other kind of size checks the default row and writes no number.
    default:
      break;
  }
  // Checking the row sets the limits for the item just selected, so the number written next meets
  // its own range and not that of the previous item.
  CheckRow(row);
  if (row != TRow::rDefault) RowOf(row).Edit->SetValue(ASize.Value);
  // The box is hidden when increments are not allowed, and its state is then neither written here
  // nor read in Size.
  if (FAllowed.Contains(TDimensionAllowMode::damIncValues))
    FInc->setChecked(ASize.ValueType == TMathValueType::mvtIncrement);
}

TTeXSize TVeDimenForm::Size() const {
  std::optional<TTeXSize> size = RowSize(CheckedRow());
  TTeXSize result = size ? *size : TTeXSize::Default();
  // The value type is set from the box only for a size read from a row; a default size keeps the
  // type it came with.
  if (size && FAllowed.Contains(TDimensionAllowMode::damIncValues))
    result.ValueType = FInc->isChecked() ? TMathValueType::mvtIncrement : TMathValueType::mvtExact;
  return result;
}

void TVeDimenForm::SetSizeEx(const TMathSizeEx& ASize) {
  SelectItem(RowOf(TRow::rFixed).List, static_cast<int>(ASize.Dimension), GetDimensionName(ASize.Dimension, false));
  CheckRow(TRow::rFixed);
  RowOf(TRow::rFixed).Edit->SetValue(ASize.Value);
}

// Reads the fixed row whichever row is checked. Without a selected unit it answers 0 in the
// panel's default unit.
TMathSizeEx TVeDimenForm::SizeEx() const {
  int32_t unit = 0;
  if (!GetComboItemObject(RowOf(TRow::rFixed).List, unit))
    return TMathSizeEx::GetSizeEx(0, CurrentControlPanel().DefaultDimenson);
  return TMathSizeEx::GetSizeEx(RowOf(TRow::rFixed).Edit->Value(), static_cast<TSizeDimension>(unit));
}

bool ExecuteDimensionDialog(QWidget* AOwner, const std::u16string& ACaption, TDimensionAllowModes AAllowed,
                            TTeXSize& ASize) {
  return AskModalForm<TVeDimenForm>(
      AOwner,
      [&](TVeDimenForm& f) {
        // Init must precede SetSize: it ends by checking the fixed row and has already zeroed the
        // numbers, so the other order would lose the size.
        f.Init(ACaption, AAllowed);
        f.SetSize(ASize);
      },
      [&](TVeDimenForm& f) { ASize = f.Size(); });
}

}  // namespace formulant
