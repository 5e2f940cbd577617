/*
 * Builds the new-matrix dialog and carries its settings in and out through SetMatrixProp and
 * GetMatrixProp. The constructor creates the fields and puts the alignment values into the combo
 * boxes as item data, with empty texts that Localize fills in. The delimiter boxes work through
 * helpers that only Init creates, so Init has to run before SetMatrixProp for the delimiters to
 * take effect.
 */
#include "ui/dialogs/matrix/matrix_new_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/label_widths.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/grids/symbols_combo_helper.h"

namespace formulant {

namespace {
constexpr TMathStringId kMatrixNewCaption = kStrNewMatrix;
constexpr TMathStringId kSizeGroup = kStrSize_6801;
constexpr TMathStringId kOptionsGroup = kStrOptions;
constexpr TMathStringId kColumns = kStrNumberOfColumns;
constexpr TMathStringId kRows = kStrNumberOfRows;
constexpr TMathStringId kMatrixAlign = kStrAlignment_6805;
constexpr TMathStringId kCellAlign = kStrColumnAlignment_6806;
constexpr TMathStringId kLeftDelim = kStrLeftDelimiter;
constexpr TMathStringId kRightDelim = kStrRightDelimiter;
constexpr TMathStringId kCases = kStrCasesMatrix;
constexpr TMathStringId kRemember = kStrRememberDimensionsForNewMatrixes;
// Localize adds the item index to this id and the next, so each run of three strings must be
// consecutive and match the order of kMatrixAligns and kCellAligns.
constexpr TMathStringId kFirstMatrixAlign = kStrTop;  // top, center, bottom
constexpr TMathStringId kFirstCellAlign = kStrLeft;    // left, center, right

constexpr TAtomAlign kCellAligns[] = {TAtomAlign::aaLeft, TAtomAlign::aaCenter, TAtomAlign::aaRight};
constexpr TMatrixAlign kMatrixAligns[] = {TMatrixAlign::maTopRow, TMatrixAlign::maCenter, TMatrixAlign::maBottomRow};

// A row or column count from 1 to 100, starting at 2, with steps of 1 and 10.
TVeSpinEdit* CountEdit(QWidget* AParent) {
  auto* edit = new TVeSpinEdit(AParent);
  edit->SetMinValue(1);
  edit->SetMaxValue(100);
  edit->SetIncrement(1);
  edit->SetLargeIncrement(10);
  edit->SetValue(2);
  return edit;
}

// The label's parent is the widget the layout is installed on, so the form layout must already
// belong to its group box. The text is left empty for Localize; the buddy lets a mnemonic in it
// move the focus to the field.
QLabel* AddRow(QFormLayout* AForm, QWidget* AField) {
  auto* label = new QLabel(AForm->parentWidget());
  label->setBuddy(AField);
  AForm->addRow(label, AField);
  return label;
}
}  // namespace

TVeMatrixNewForm::TVeMatrixNewForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfNewMatrix;
  auto* column = new QVBoxLayout(ClientArea());
  column->setContentsMargins(0, 0, 0, 0);
  FSizeGroup = new QGroupBox(ClientArea());
  FOptionsGroup = new QGroupBox(ClientArea());
  FRemember = new QCheckBox(ClientArea());
  column->addWidget(FSizeGroup);
  column->addWidget(FOptionsGroup);
  column->addWidget(FRemember);

  auto* sizes = new QFormLayout(FSizeGroup);
  FColumns = CountEdit(FSizeGroup);
  FRows = CountEdit(FSizeGroup);
  FColumnsLabel = AddRow(sizes, FColumns);
  FRowsLabel = AddRow(sizes, FRows);

  auto* options = new QFormLayout(FOptionsGroup);
  FMatrixAlign = new QComboBox(FOptionsGroup);
  FCellAlign = new QComboBox(FOptionsGroup);
  FLeftDelim = new QComboBox(FOptionsGroup);
  FRightDelim = new QComboBox(FOptionsGroup);
  for (TMatrixAlign align : kMatrixAligns) FMatrixAlign->addItem(QString(), static_cast<int>(align));
  for (TAtomAlign align : kCellAligns) FCellAlign->addItem(QString(), static_cast<int>(align));
  // A combo box selects its first item when it is filled. Clearing that lets GetMatrixProp tell
  // that no alignment has been chosen.
  FMatrixAlign->setCurrentIndex(-1);
  FCellAlign->setCurrentIndex(-1);
  FMatrixAlignLabel = AddRow(options, FMatrixAlign);
  FCellAlignLabel = AddRow(options, FCellAlign);
  FLeftDelimLabel = AddRow(options, FLeftDelim);
  FRightDelimLabel = AddRow(options, FRightDelim);
  FCases = new QCheckBox(FOptionsGroup);
  options->addRow(FCases);

  FormCreate();
}

// Defined here, where TSymbolsComboHelper is a complete type, as destroying the helpers through
// unique_ptr requires.
TVeMatrixNewForm::~TVeMatrixNewForm() = default;

// Both helpers get the same font, resolved once from the given default. Calling this again
// replaces them, so the delimiters have to be set anew afterwards.
void TVeMatrixNewForm::Init(const TMathFontName& ADefFontname) {
  const TMathFontName font = GetGridFontname(nullptr, ADefFontname);
  FLeftHelper = std::make_unique<TSymbolsComboHelper>(FLeftDelim, font, TMathGridMode::mgmDelimiters, true);
  FRightHelper = std::make_unique<TSymbolsComboHelper>(FRightDelim, font, TMathGridMode::mgmDelimiters, true);
}

// An alignment that is not among the items leaves the current selection as it was. Delimiters are
// dropped silently while the helpers do not exist. The remember box is not touched.
void TVeMatrixNewForm::SetMatrixProp(int32_t AColCount, int32_t ARowCount, TMatrixAlign AVAlign,
                                     TAtomAlign ACellAlign, uint32_t ALeftDelimiter, uint32_t ARightDelimiter,
                                     bool AIsCases) {
  FColumns->SetValue(AColCount);
  FRows->SetValue(ARowCount);
  SelectComboItemByObject(FMatrixAlign, static_cast<int32_t>(AVAlign));
  SelectComboItemByObject(FCellAlign, static_cast<int32_t>(ACellAlign));
  if (FLeftHelper) FLeftHelper->SetSelectedChar(ALeftDelimiter);
  if (FRightHelper) FRightHelper->SetSelectedChar(ARightDelimiter);
  FCases->setChecked(AIsCases);
}

// The alignments are written only when an item is selected, so the caller should initialise them
// with the values to keep. The other results are always written, with 0 for a delimiter whose
// helper does not exist.
void TVeMatrixNewForm::GetMatrixProp(int32_t& AColCount, int32_t& ARowCount, TMatrixAlign& AVAlign,
                                     TAtomAlign& ACellAlign, uint32_t& ALeftDelimiter, uint32_t& ARightDelimiter,
                                     bool& AIsCases, bool& ARememberData) const {
  AColCount = FColumns->ValueAsInt();
  ARowCount = FRows->ValueAsInt();
  // Shared by both reads below; GetComboItemObject resets it each time, so the first value cannot
  // leak into the second.
  int32_t item = 0;
  if (GetComboItemObject(FMatrixAlign, item)) AVAlign = static_cast<TMatrixAlign>(item);
  if (GetComboItemObject(FCellAlign, item)) ACellAlign = static_cast<TAtomAlign>(item);
  ALeftDelimiter = FLeftHelper ? FLeftHelper->SelectedChar() : 0;
  ARightDelimiter = FRightHelper ? FRightHelper->SelectedChar() : 0;
  AIsCases = FCases->isChecked();
  ARememberData = FRemember->isChecked();
}

void TVeMatrixNewForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kMatrixNewCaption));
  FSizeGroup->setTitle(MathTextSpaced(kSizeGroup));
  FOptionsGroup->setTitle(MathTextSpaced(kOptionsGroup));
  FColumnsLabel->setText(MathText(kColumns));
  FRowsLabel->setText(MathText(kRows));
  FMatrixAlignLabel->setText(MathText(kMatrixAlign));
  FCellAlignLabel->setText(MathText(kCellAlign));
  FLeftDelimLabel->setText(MathText(kLeftDelim));
  FRightDelimLabel->setText(MathText(kRightDelim));
  FCases->setText(MathText(kCases));
  FRemember->setText(MathText(kRemember));
  // Only the texts change here; the item data and the selection stay, so the language can be
  // switched without losing the choice.
  for (int i = 0; i < FMatrixAlign->count(); ++i) FMatrixAlign->setItemText(i, MathText(kFirstMatrixAlign + i));
  for (int i = 0; i < FCellAlign->count(); ++i) FCellAlign->setItemText(i, MathText(kFirstCellAlign + i));
  // Comes last because the widths are measured from the new texts. Labels of both groups are
  // passed together, so the fields line up across the two boxes.
  EqualizeLabelWidths({FColumnsLabel, FRowsLabel, FMatrixAlignLabel, FCellAlignLabel, FLeftDelimLabel, FRightDelimLabel});
}

}  // namespace formulant
