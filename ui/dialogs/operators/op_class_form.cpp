/*
 * Translates between a set of radio buttons and a TMathAtomClass. The button index, the enum value
 * and the offset from kFirstClassText are one and the same number, so a class added or moved in
 * one of these orders has to change in the others and in kClassCount too.
 */
#include "ui/dialogs/operators/op_class_form.h"

#include <QGridLayout>
#include <QRadioButton>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/radio_choice.h"

namespace formulant {

namespace {
constexpr TMathStringId kOpClassCaption = kStrOperatorClass;
constexpr TMathStringId kFirstClassText = kStrOrdinary;  // the classes' texts follow in order
constexpr int kRowsPerColumn = 5;
}  // namespace

TVeOpClassForm::TVeOpClassForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfOpClass;
  auto* grid = new QGridLayout(ClientArea());
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(ScaleValue(16));
  for (int i = 0; i < kClassCount; ++i) {
    FButtons[i] = new QRadioButton(ClientArea());
    // Fills column by column, five buttons to each: index 7 gives row 7 % 5 = 2 and column 7 / 5 =
    // 1.
    grid->addWidget(FButtons[i], i % kRowsPerColumn, i / kRowsPerColumn);
  }
  FormCreate();
}

TMathAtomClass TVeOpClassForm::AtomClass() const {
  const int checked = CheckedRadioIndex(FButtons);
  return checked < 0 ? TMathAtomClass::macOrd : static_cast<TMathAtomClass>(checked);
}

void TVeOpClassForm::SetAtomClass(TMathAtomClass AValue) { CheckRadioAt(FButtons, static_cast<int>(AValue)); }

void TVeOpClassForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kOpClassCaption));
  for (int i = 0; i < kClassCount; ++i) FButtons[i]->setText(MathText(kFirstClassText + i));
}

}  // namespace formulant
