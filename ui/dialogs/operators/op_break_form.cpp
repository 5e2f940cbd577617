/*
 * Shows an operator's line-break settings as two radio groups and a spin edit, and converts them
 * to and from a TBreakPropRecord. A button's position in its array is the numeric value of the
 * enum it stands for, so SetBreakProp checks by index and BreakProp casts the index back. Localize
 * relies on the same order when it takes the button texts from consecutive string ids.
 */
#include "ui/dialogs/operators/op_break_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/radio_choice.h"
#include "ui/dialogs/spin_edit.h"

namespace formulant {

namespace {
constexpr TMathStringId kOpBreakCaption = kStrOperatorBreakProperties;
constexpr TMathStringId kTypeGroup = kStrBreakOperator;
constexpr TMathStringId kStyleGroup = kStrBreakLines;
// Ids of the first button's text in each group. Localize adds the button index, so the texts that
// follow must keep the order of TLineBreakType and TLineBreakStyle.
constexpr TMathStringId kFirstTypeText = kStrAutomatic_7503;
constexpr TMathStringId kFirstStyleText = kStrAutomatic_7507;
constexpr TMathStringId kAlignLabel = kStrBreakAlignAt;

}  // namespace

TVeOpBreakForm::TVeOpBreakForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfOpBreak;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);
  FTypeGroup = NewRadioGroup(ClientArea(), FTypeButtons);
  FStyleGroup = NewRadioGroup(ClientArea(), FStyleButtons);
  FAlignLabel = new QLabel(ClientArea());
  FAlign = new TVeSpinEdit(ClientArea());
  // Limits the alignment position to 0 to 100, moving by 1, or by 10 for a large step.
  FAlign->SetMinValue(0);
  FAlign->SetMaxValue(100);
  FAlign->SetIncrement(1);
  FAlign->SetLargeIncrement(10);
  FAlignLabel->setBuddy(FAlign);
  grid->addWidget(FTypeGroup, 0, 0, 1, 2);
  grid->addWidget(FStyleGroup, 0, 2, 1, 2);
  grid->addWidget(FAlignLabel, 1, 0, 1, 2);
  grid->addWidget(FAlign, 1, 2);
  grid->setColumnStretch(3, 1);
  FormCreate();
}

TBreakPropRecord TVeOpBreakForm::BreakProp() const {
  TBreakPropRecord prop;
  const int type = CheckedRadioIndex(FTypeButtons);
  const int style = CheckedRadioIndex(FStyleButtons);
  // An index of -1 means that no button is checked; it becomes the automatic value, as no enum
  // value matches it.
  prop.BreakType = type < 0 ? TLineBreakType::lbtAuto : static_cast<TLineBreakType>(type);
  prop.BreakStyle = style < 0 ? TLineBreakStyle::lbsAuto : static_cast<TLineBreakStyle>(style);
  prop.BreakAlignAt = FAlign->ValueAsInt();
  return prop;
}

void TVeOpBreakForm::SetBreakProp(const TBreakPropRecord& AValue) {
  CheckRadioAt(FTypeButtons, static_cast<int>(AValue.BreakType));
  const int style = static_cast<int>(AValue.BreakStyle);
  // A style beyond the last button is shown as automatic. BreakProp reads the buttons, so such a
  // record comes back with lbsAuto and not with the style it had.
  CheckRadioAt(FStyleButtons, style < kStyleCount ? style : static_cast<int>(TLineBreakStyle::lbsAuto));
  FAlign->SetValue(AValue.BreakAlignAt);
}

void TVeOpBreakForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kOpBreakCaption));
  FTypeGroup->setTitle(MathTextSpaced(kTypeGroup));
  FStyleGroup->setTitle(MathTextSpaced(kStyleGroup));
  for (int i = 0; i < kTypeCount; ++i) FTypeButtons[i]->setText(MathText(kFirstTypeText + i));
  for (int i = 0; i < kStyleCount; ++i) FStyleButtons[i]->setText(MathText(kFirstStyleText + i));
  FAlignLabel->setText(MathText(kAlignLabel));
}

}  // namespace formulant
