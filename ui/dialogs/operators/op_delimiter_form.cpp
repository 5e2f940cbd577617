/*
 * Joins a group of delimiter-class buttons and a TDelimSizeChoice into one TDelimPropRecord. The
 * class travels as the index of the checked button, which equals its TDelimiterClass value, while
 * the three size fields are handed to and taken from the size control. Localize sets the form's
 * own captions and then passes the call on to that control.
 */
#include "ui/dialogs/operators/op_delimiter_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/operators/delim_size_choice.h"
#include "ui/dialogs/radio_choice.h"

namespace formulant {

namespace {
constexpr TMathStringId kOpDelimiterCaption = kStrOperatorProperties;
constexpr TMathStringId kClassGroup = kStrDelimiterClass;
constexpr TMathStringId kOpDelimiterSizeGroup = kStrSize_7702;
constexpr TMathStringId kFirstClassText = kStrNone;  // none, left, middle, right
constexpr TMathStringId kFirstSizeText = kStrNormalSize;
}  // namespace

TVeOpDelimiterForm::TVeOpDelimiterForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfOpDelimiter;
  auto* layout = new QHBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  // Fills FClassButtons as well as making the group box; Localize writes to every slot of the
  // array, so this has to come before it.
  FClassGroup = NewRadioGroup(ClientArea(), FClassButtons);
  FSizeGroup = new QGroupBox(ClientArea());
  auto* sizes = new QVBoxLayout(FSizeGroup);
  FSize = new TDelimSizeChoice(this, kFirstSizeText, FSizeGroup);
  sizes->addWidget(FSize);
  layout->addWidget(FClassGroup);
  // The stretch of 1 gives the spare width to the size group.
  layout->addWidget(FSizeGroup, 1);
  FormCreate();
}

TDelimPropRecord TVeOpDelimiterForm::DelimProp() const {
  const int checked = CheckedRadioIndex(FClassButtons);
  const TDelimSizeRecord size = FSize->Size();
  TDelimPropRecord prop;
  prop.DelimiterClass = checked < 0 ? TDelimiterClass::dcNotDefine : static_cast<TDelimiterClass>(checked);
  prop.DelimiterSize = size.DelimiterSize;
  prop.CustomSize = size.CustomSize;
  prop.CustomSizeEx = size.CustomSizeEx;
  return prop;
}

void TVeOpDelimiterForm::SetDelimProp(const TDelimPropRecord& AValue) {
  CheckRadioAt(FClassButtons, static_cast<int>(AValue.DelimiterClass));
  // The braces fill TDelimSizeRecord by position, so the order here has to follow its fields.
  FSize->SetSize({AValue.DelimiterSize, AValue.CustomSize, AValue.CustomSizeEx});
}

void TVeOpDelimiterForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kOpDelimiterCaption));
  FClassGroup->setTitle(MathTextSpaced(kClassGroup));
  FSizeGroup->setTitle(MathTextSpaced(kOpDelimiterSizeGroup));
  for (int i = 0; i < kClassCount; ++i) FClassButtons[i]->setText(MathText(kFirstClassText + i));
  FSize->Localize();
}

}  // namespace formulant
