/*
 * Lets the user choose a delimiter's size with nine radio buttons and a size edit, and translates
 * that choice to and from a TDelimSizeRecord. The button order carries the mapping: the first
 * three positions are values of the size type, and those from kFixedFirst on are a custom size
 * whose TOperatorSize is the position less kFixedFirst. SetSize and Size apply this in opposite
 * directions. UpdateCustomEdit keeps the edit's enabled state in step with the last button.
 */
#include "ui/dialogs/operators/delim_size_choice.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "localization/math_localize.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/dimension_row.h"
#include "ui/dialogs/radio_choice.h"
#include "ui/dialogs/section_header.h"

namespace formulant {

namespace {

// Offsets of the texts from the first one.
enum TTextOffset : TMathStringId {
  // The texts are found by adding these offsets to FFirstId. Five percentages start at offset 4,
  // so the custom button's text is at 9 and the caption at 10; a string table block in another
  // order would mislabel the buttons.
  toNormal, toStretch, toMatch, toFixedLabel, toPercent, toCustom = toPercent + 5, toDialogCaption,
};

// Position 3, the first button that means a fixed size. Lower positions are TDelimiterSizeType
// values as they stand.
constexpr int kFixedFirst = static_cast<int>(TDelimSizeChoice::TButton::rbCustomNormal);
constexpr int kCustom = static_cast<int>(TDelimSizeChoice::TButton::rbCustom);

// The button of a record; -1 (none) for a value no button stands for.
int ButtonOf(const TDelimSizeRecord& ASize) {
  const int kind = static_cast<int>(ASize.DelimiterSize);
  if (kind < kFixedFirst) return kind;
  if (ASize.DelimiterSize != TDelimiterSizeType::dstCustomSize) return -1;
  return kFixedFirst + static_cast<int>(ASize.CustomSize);
}

}  // namespace

TDelimSizeChoice::TDelimSizeChoice(TVeBaseMathForm* AForm, TMathStringId AFirstId, QWidget* AParent)
    : QWidget(AParent), FFirstId(AFirstId) {
  // The nine buttons share one parent, which makes Qt treat them as a single exclusive group
  // although the layout separates the fixed sizes.
  for (QRadioButton*& button : FButtons) button = new QRadioButton(this);
  FFixedLabel = new QLabel(this);
  FCustom = MakeDialogDimensionEdit(this, {TDimensionAllowMode::damSizeEntity});

  auto* column = new QGridLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  int line = 0;
  for (TButton b : {TButton::rbNormal, TButton::rbStretch, TButton::rbMatch})
    column->addWidget(Button(b), line++, 0, 1, 4);
  // The fixed sizes under a label followed by a line to the right edge.
  const TSectionHeader heading = NewSectionHeader(FFixedLabel, AForm->ScaleValue(8));
  FFixedBevel = heading.Line;
  column->addLayout(heading.Row, line++, 0, 1, 4);
  const int indent = AForm->ScaleValue(16);
  column->setColumnMinimumWidth(0, indent);
  const TButton percentages[] = {TButton::rbCustomNormal, TButton::rbLarge1, TButton::rbLarge2, TButton::rbLarge3,
                                 TButton::rbLarge4};
  // Three percentages to a line: the first three fill columns 1 to 3 and the other two start the
  // next line, which is why the line number then advances by two. Column 0 is left empty as the
  // indent.
  for (int i = 0; i < 5; ++i) column->addWidget(Button(percentages[i]), line + i / 3, 1 + i % 3);
  line += 2;
  column->addWidget(Button(TButton::rbCustom), line, 1);
  column->addWidget(FCustom, line, 2, 1, 2);
  column->setColumnStretch(3, 1);

  // A change of choice signals twice, for the button released and for the one checked. The handler
  // reads the current state, so the order of the two does not matter.
  for (QRadioButton* button : FButtons) connect(button, &QRadioButton::toggled, this, [this] { UpdateCustomEdit(); });
  UpdateCustomEdit();
}

void TDelimSizeChoice::Localize() {
  for (int i = 0; i < 3; ++i) FButtons[i]->setText(MathText(FFirstId + toNormal + i));
  FFixedLabel->setText(MathText(FFirstId + toFixedLabel));
  for (int i = 0; i < 5; ++i) FButtons[kFixedFirst + i]->setText(MathText(FFirstId + toPercent + i));
  FButtons[kCustom]->setText(MathText(FFirstId + toCustom));
  FCustom->SetDialogCaption(GetMathString(FFirstId + toDialogCaption));
}

void TDelimSizeChoice::SetSize(const TDelimSizeRecord& ASize) {
  CheckRadioAt(FButtons, ButtonOf(ASize));
  FCustom->SetValue(ASize.CustomSizeEx);
  // Needed for the case where the right button was checked already and no toggled signal came.
  UpdateCustomEdit();
}

TDelimSizeRecord TDelimSizeChoice::Size() const {
  TDelimSizeRecord size;
  size.CustomSizeEx = FCustom->Value();
  const int checked = CheckedRadioIndex(FButtons);
  if (checked >= 0 && checked < kFixedFirst) {
    size.DelimiterSize = static_cast<TDelimiterSizeType>(checked);
  } else {
    size.DelimiterSize = TDelimiterSizeType::dstCustomSize;
    // Position 4 gives TOperatorSize value 1. With no button checked the index is -1, and the
    // result is a custom size taken from the edit.
    size.CustomSize = checked >= kFixedFirst ? static_cast<TOperatorSize>(checked - kFixedFirst) : TOperatorSize::osCustom;
  }
  return size;
}

void TDelimSizeChoice::UpdateCustomEdit() { FCustom->setEnabled(Button(TButton::rbCustom)->isChecked()); }

}  // namespace formulant
