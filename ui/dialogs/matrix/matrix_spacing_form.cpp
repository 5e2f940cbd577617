/*
 * Builds the matrix spacing dialog and carries its values between the widgets and the matrix
 * records. One table, kSpacings, ties each spacing's record field to its texts and its kind; the
 * constructor, SetMatrixProp and GetMatrixProp walk it with the same index that addresses FRows. A
 * caller loads the records with SetMatrixProp, runs the dialog and reads the result with
 * GetMatrixProp. The even/odd check box leads to OddEvenClicked, which swaps the visible column
 * rows, while FShowOddEven remembers which set is showing so that a repeated call changes nothing.
 */
#include "ui/dialogs/matrix/matrix_spacing_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/combo_auto_width.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/radio_choice.h"
#include "view/event_guard.h"

namespace formulant {

namespace {
constexpr TMathStringId kMatrixSpacingCaption = kStrMatrixSpacingAndAlignment;
constexpr TMathStringId kAlignGroup = kStrAlignmentOfMatrix;
constexpr TMathStringId kLineGroup = kStrLineProperties_7402;
constexpr TMathStringId kRowGroup = kStrRowSpacing;
constexpr TMathStringId kColumnGroup = kStrColumnSpacing;
// Localize adds the button's index to this id, so the three texts must stay consecutive in the
// string table and in the order of TMatrixAlign's values.
constexpr TMathStringId kFirstAlign = kStrTop_7405;  // top, centre, bottom
constexpr TMathStringId kStyleLabel = kStrMatrixStyle;
constexpr TMathStringId kColorLabel = kStrColor_7409;
constexpr TMathStringId kThickLabel = kStrThickness_7410;
constexpr TMathStringId kOddEven = kStrUseDifferentSpacingForEvenAnd;
constexpr TMathStringId kDefault = kStrDefault_7424;
constexpr TMathStringId kSameAsText = kStrSameAsTextColor;
constexpr TMathStringId kThickCaption = kStrLineThickness;

using TSpacing = TVeMatrixSpacingForm::TSpacing;

// Decides a row's group box and when it shows. rkRows goes to the row group and the other three to
// the column group; there rkColumns stays visible, while rkPlainColumns and rkOddEvenColumns take
// turns.
enum class TRowKind : uint8_t { rkRows, rkColumns, rkPlainColumns, rkOddEvenColumns };

struct TSpacingField {
  // A pointer to member, so that one loop can load or store any spacing as record.*Field. A new
  // spacing needs an entry in kSpacings, a TSpacing value at the same place and a larger
  // kSpacingCount.
  TTeXSize TMatrixSpacingRecord::*Field;
  TMathStringId Label;
  TMathStringId Caption;
  TRowKind Kind;
};

// In the order of TSpacing. A "columns" row edits a shift (the least distance between the
// left edges of neighbouring columns), a "column edges" row a gap (the least room between
// one column's right edge and the next one's left edge), in the plain pair as in the even
// and the odd one.
constexpr std::array<TSpacingField, TVeMatrixSpacingForm::kSpacingCount> kSpacings = {{
    {&TMatrixSpacingRecord::RowShift, kStrMinimumDistanceBetweenBaselines, kStrMinimumDistanceBetweenBaselines_7427, TRowKind::rkRows},
    {&TMatrixSpacingRecord::RowGap, kStrMinimumDistanceBetweenRows, kStrMinimumDistanceBetweenRows_7428, TRowKind::rkRows},
    {&TMatrixSpacingRecord::RowLineGap, kStrMinimumDistanceBetweenRowAndLine, kStrMinimumDistanceBetweenRowAndLine_7429, TRowKind::rkRows},
    {&TMatrixSpacingRecord::RowBetweenLinesGap, kStrDistanceBetweenRowLines, kStrDistanceBetweenRowLines_7430, TRowKind::rkRows},
    {&TMatrixSpacingRecord::HorzShift, kStrMinimumDistanceBetweenColumns, kStrMinimumDistanceBetweenColumns_7431, TRowKind::rkPlainColumns},
    {&TMatrixSpacingRecord::HorzGap, kStrMinimumDistanceBetweenColumnEdges, kStrMinimumDistanceBetweenColumnEdges_7432, TRowKind::rkPlainColumns},
    {&TMatrixSpacingRecord::EvenHorzShift, kStrMinimumDistanceBetweenEvenColumns, kStrMinimumDistanceBetweenEvenColumns_7435, TRowKind::rkOddEvenColumns},
    {&TMatrixSpacingRecord::EvenHorzGap, kStrMinimumDistanceBetweenEvenColumnEdges, kStrMinimumDistanceBetweenEvenColumnEdges_7436, TRowKind::rkOddEvenColumns},
    {&TMatrixSpacingRecord::OddHorzShift, kStrMinimumDistanceBetweenOddColumns, kStrMinimumDistanceBetweenOddColumns_7437, TRowKind::rkOddEvenColumns},
    {&TMatrixSpacingRecord::OddHorzGap, kStrMinimumDistanceBetweenOddColumnEdges, kStrMinimumDistanceBetweenOddColumnEdges_7438, TRowKind::rkOddEvenColumns},
    {&TMatrixSpacingRecord::HorzLineGap, kStrMinimumDistanceBetweenColumnAndLine, kStrMinimumDistanceBetweenColumnAndLine_7433, TRowKind::rkColumns},
    {&TMatrixSpacingRecord::HorzBetweenLinesGap, kStrDistanceBetweenColumnLines, kStrDistanceBetweenColumnLines_7434, TRowKind::rkColumns},
}};

// The style list's texts by TMatrixStyleConversion.
constexpr TMathStringId kStyleTexts[] = {kStrSameAsParent, kStrInlineStyle, kStrSmallMatrixInline, kStrSmallMatrix};

// Shared by the line thickness and the twelve spacings: each may hold the default or a size with a
// unit.
constexpr TDimensionAllowModes kSpacingAllowed{TDimensionAllowMode::damDefault, TDimensionAllowMode::damSizeEntity};
}  // namespace

TVeMatrixSpacingForm::TVeMatrixSpacingForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfMatrixSpacing;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);

  FAlignGroup = NewRadioGroup(ClientArea(), FAlignButtons);

  // Right of the alignment: the style, and the line properties under it.
  auto* right = new QVBoxLayout();
  auto* styleRow = new QHBoxLayout();
  FStyleLabel = new QLabel(ClientArea());
  FStyle = new QComboBox(ClientArea());
  // The item's data is the numeric TMatrixStyleConversion value, which SetMatrixProp selects by
  // and GetMatrixProp reads back. The texts stay empty until Localize fills them.
  for (int i = 0; i < static_cast<int>(std::size(kStyleTexts)); ++i) FStyle->addItem(QString(), i);
  // Qt selects the first item added to an empty list. Clearing that keeps "nothing chosen"
  // distinct from style 0, so GetMatrixProp leaves the caller's style alone until one is selected.
  FStyle->setCurrentIndex(-1);
  new TComboAutoWidthHelper(this, FStyle);
  FStyleLabel->setBuddy(FStyle);
  styleRow->addWidget(FStyleLabel);
  styleRow->addWidget(FStyle, 1);
  right->addLayout(styleRow);
  FLineGroup = new QGroupBox(ClientArea());
  auto* lines = new QGridLayout(FLineGroup);
  FLineColorLabel = new QLabel(FLineGroup);
  FLineColor = new TVeColorCombo(FLineGroup);
  // The list's default entry already stands for "same as text", and GetMatrixProp treats any
  // colour other than clDefault as one to set.
  FLineColor->SetShowTransparentColor(false);
  FLineColorLabel->setBuddy(FLineColor);
  lines->addWidget(FLineColorLabel, 0, 0);
  lines->addWidget(FLineColor, 0, 1);
  FLineThick = AddDimensionRow(lines, 1, kSpacingAllowed, kThickLabel, kThickCaption);
  lines->setColumnStretch(1, 1);
  right->addWidget(FLineGroup);
  right->addStretch(1);

  FRowGroup = new QGroupBox(ClientArea());
  FColumnGroup = new QGroupBox(ClientArea());
  auto* rows = new QGridLayout(FRowGroup);
  auto* columns = new QGridLayout(FColumnGroup);
  FOddEven = new QCheckBox(FColumnGroup);
  columns->addWidget(FOddEven, 0, 0, 1, 2);
  int rowLine = 0;
  int columnLine = 1;
  for (int i = 0; i < kSpacingCount; ++i) {
    const TSpacingField& field = kSpacings[i];
    const bool inRows = field.Kind == TRowKind::rkRows;
    FRows[i] = AddDimensionRow(inRows ? rows : columns, inRows ? rowLine++ : columnLine++, kSpacingAllowed,
                               field.Label, field.Caption);
  }
  rows->setColumnStretch(1, 1);
  columns->setColumnStretch(1, 1);
  FDefault = new QCheckBox(ClientArea());

  grid->addWidget(FAlignGroup, 0, 0);
  grid->addLayout(right, 0, 1);
  grid->addWidget(FRowGroup, 1, 0, 1, 2);
  grid->addWidget(FColumnGroup, 2, 0, 1, 2);
  grid->addWidget(FDefault, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  // Matches the initial FShowOddEven of false. OddEvenClicked returns early when the box agrees
  // with that flag, so it would not hide these rows for a dialog that opens with the box
  // unchecked.
  for (int i = 0; i < kSpacingCount; ++i)
    if (kSpacings[i].Kind == TRowKind::rkOddEvenColumns) FRows[i].SetVisible(false);
  connect(FOddEven, &QCheckBox::toggled, this, [this] { GuardEvent([this] { OddEvenClicked(); }); });
  FormCreate();
}

// Reached from the check box's signal and directly from SetMatrixProp. Checking the box hides two
// rows and shows four, so the dialog gains the height of two rows; unchecking it gives that height
// back.
void TVeMatrixSpacingForm::OddEvenClicked() {
  const bool show = FOddEven->isChecked();
  if (show == FShowOddEven) return;
  // Settles pending layout work first, so that the hint measured next belongs to the rows still
  // showing and the later difference comes from the swap alone.
  layout()->activate();
  const int hintBefore = sizeHint().height();
  const int heightBefore = height();
  FShowOddEven = show;
  for (int i = 0; i < kSpacingCount; ++i) {
    if (kSpacings[i].Kind == TRowKind::rkPlainColumns) FRows[i].SetVisible(!show);
    if (kSpacings[i].Kind == TRowKind::rkOddEvenColumns) FRows[i].SetVisible(show);
  }
  // A dialog not shown yet takes its size from the layout when it shows.
  if (!isVisible()) return;
  // The column group's new height reaches the dialog's layout now, through every widget in
  // between, not when their layout requests are delivered.
  for (QWidget* w = FColumnGroup; w && w != this; w = w->parentWidget()) {
    if (w->layout()) w->layout()->invalidate();
    w->updateGeometry();
  }
  // The loop above stops before the dialog itself, so its own layout is invalidated here;
  // activating it makes the next sizeHint count the new rows.
  layout()->invalidate();
  layout()->activate();
  // Adds only the change in the hint, which keeps any extra height the user has given the dialog.
  // With a height of 500 and a hint going from 420 to 480, the dialog becomes 560 high and its 80
  // spare units remain.
  resize(width(), heightBefore + sizeHint().height() - hintBefore);
}

void TVeMatrixSpacingForm::SetMatrixProp(TMatrixAlign AVAlign, TMatrixStyleConversion AStyleConversion,
                                         const TMatrixSpacingRecord& ASpacing, const TMatrixLineRecord& ALineProp) {
  // The enum value serves as the button index, so FAlignButtons must follow the order of
  // TMatrixAlign.
  CheckRadioAt(FAlignButtons, static_cast<int>(AVAlign));
  SelectComboItemByObject(FStyle, static_cast<int32_t>(AStyleConversion));
  FLineThick.Edit->SetValue(ALineProp.LineThickness);
  // A line that takes its parent's colour is shown as clDefault, whatever LineColor holds;
  // GetMatrixProp turns clDefault back into the flag.
  FLineColor->SetSelectedColor(ALineProp.ParentLineColor ? clDefault : ALineProp.LineColor);
  FOddEven->setChecked(ASpacing.OddEvenColsSpacing);
  for (int i = 0; i < kSpacingCount; ++i) FRows[i].Edit->SetValue(ASpacing.*kSpacings[i].Field);
  // setChecked signals only when the state changes. This direct call makes the rows agree with the
  // box in either case, and returns at once if the signal has already swapped them.
  OddEvenClicked();
}

void TVeMatrixSpacingForm::GetMatrixProp(TMatrixAlign& AVAlign, TMatrixStyleConversion& AStyleConversion,
                                         TMatrixSpacingRecord& ASpacing, TMatrixLineRecord& ALineProp,
                                         bool& ASetColor, bool& ASetDefault) const {
  const int align = CheckedRadioIndex(FAlignButtons);
  // The index is -1 when no button is checked, which must not be cast to the enum.
  AVAlign = align < 0 ? TMatrixAlign::maCenter : static_cast<TMatrixAlign>(align);
  int32_t style = 0;
  if (GetComboItemObject(FStyle, style)) AStyleConversion = static_cast<TMatrixStyleConversion>(style);
  ALineProp.LineThickness = FLineThick.Edit->Value();
  const TColor color = FLineColor->SelectedColor();
  // Choosing "same as text" gives ParentLineColor true, LineColor 0 and ASetColor false; a chosen
  // colour gives false, that colour and true. The stored 0 is therefore a filler and not a choice
  // of colour.
  ALineProp.ParentLineColor = color == clDefault;
  ALineProp.LineColor = ALineProp.ParentLineColor ? 0 : color;
  ASetColor = !ALineProp.ParentLineColor;
  ASpacing.OddEvenColsSpacing = FOddEven->isChecked();
  // Hidden rows are read too, so the plain distances survive while even and odd spacing is in use,
  // and the even and odd ones survive the other way round.
  for (int i = 0; i < kSpacingCount; ++i) ASpacing.*kSpacings[i].Field = FRows[i].Edit->Value();
  ASetDefault = FDefault->isChecked();
}

void TVeMatrixSpacingForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kMatrixSpacingCaption));
  FAlignGroup->setTitle(MathTextSpaced(kAlignGroup));
  FLineGroup->setTitle(MathTextSpaced(kLineGroup));
  FRowGroup->setTitle(MathTextSpaced(kRowGroup));
  FColumnGroup->setTitle(MathTextSpaced(kColumnGroup));
  for (int i = 0; i < kAlignCount; ++i) FAlignButtons[i]->setText(MathText(kFirstAlign + i));
  FStyleLabel->setText(MathText(kStyleLabel));
  // The constructor added the items in the order of kStyleTexts, so the item's index also finds
  // its text. Sorting the list would break this.
  for (int i = 0; i < FStyle->count(); ++i) FStyle->setItemText(i, MathText(kStyleTexts[i]));
  FLineColorLabel->setText(MathText(kColorLabel));
  FLineColor->SetDefaultCaption(GetMathString(kSameAsText));
  FLineThick.Localize();
  FOddEven->setText(MathText(kOddEven));
  FDefault->setText(MathText(kDefault));
  // Covers the twelve spacing rows, hidden ones included, so a later switch of the check box needs
  // no new texts. The thickness row is not part of FRows and is localized separately above.
  LocalizeAlignedRows(FRows);
}

}  // namespace formulant
