/*
 * Puts a single TDelimSizeChoice into a dialog of its own. Size and SetSize forward straight to
 * that control, so the form holds no second copy of the record that could drift from what is
 * shown; Localize adds the window title and passes the call on.
 */
#include "ui/dialogs/operators/op_size_form.h"

#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/operators/delim_size_choice.h"

namespace formulant {

namespace {
constexpr TMathStringId kOpSizeCaption = kStrBracketsSize;
constexpr TMathStringId kFirstSizeText = kStrNormalSize_7801;
}  // namespace

TVeOpSizeForm::TVeOpSizeForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfOpSize;
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  FSize = new TDelimSizeChoice(this, kFirstSizeText, ClientArea());
  layout->addWidget(FSize);
  FormCreate();
}

TDelimSizeRecord TVeOpSizeForm::Size() const { return FSize->Size(); }

void TVeOpSizeForm::SetSize(const TDelimSizeRecord& AValue) { FSize->SetSize(AValue); }

void TVeOpSizeForm::Localize() {
  TVeBaseMathForm::Localize();
  setWindowTitle(MathText(kOpSizeCaption));
  FSize->Localize();
}

}  // namespace formulant
