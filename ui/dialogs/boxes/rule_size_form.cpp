/*
 * Edits a rule's width, its height and either its raise or its depth, along with its visibility.
 * All four edits exist at once; the depth check box decides, through DepthRuleClicked, whether the
 * depth or the raise row shows, and it stands for the inverse of NormalRule in the record.
 * SetRuleSize and GetRuleSize walk the kFields table, whose order must match TField because the
 * same index picks the row.
 */
#include "ui/dialogs/boxes/rule_size_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "view/event_guard.h"

namespace formulant {

namespace {
constexpr TMathStringId kSizeGroup = kStrSize_7902;
constexpr TMathStringId kDepthRule = kStrDefineRuleByHeightAndDepth;
constexpr TMathStringId kVisible = kStrVisible;

// Ties one record field to the label and caption of its row; entry i of the table serves FRows[i].
struct TFieldTexts {
  TTeXSize TRuleSizeRecord::*Field;
  TMathStringId Label;
  TMathStringId Caption;
};
// In the order of TVeRuleSizeForm::TField.
constexpr std::array<TFieldTexts, TVeRuleSizeForm::kFieldCount> kFields = {{
    {&TRuleSizeRecord::Width, kStrWidth_7904, kStrWidth_7909},
    {&TRuleSizeRecord::Height, kStrHeight_7905, kStrHeight_7910},
    {&TRuleSizeRecord::RaiseH, kStrRaiseHeight, kStrRaiseHeight_7912},
    {&TRuleSizeRecord::Depth, kStrDepth_7906, kStrDepth_7911},
}};
}  // namespace

TVeRuleSizeForm::TVeRuleSizeForm(QWidget* AOwner) : TVeBaseMathForm(AOwner) {
  FFormId = TMathDialogForm::mdfRuleSize;
  using Mode = TDimensionAllowMode;
  auto* column = new QVBoxLayout(ClientArea());
  column->setContentsMargins(0, 0, 0, 0);
  FSizeGroup = new QGroupBox(ClientArea());
  FVisible = new QCheckBox(ClientArea());
  column->addWidget(FSizeGroup);
  column->addWidget(FVisible);
  auto* grid = new QGridLayout(FSizeGroup);
  FDepthRule = new QCheckBox(FSizeGroup);
  grid->addWidget(FDepthRule, 0, 0, 1, 2);
  for (int i = 0; i < kFieldCount; ++i) {
    // The width is the one field whose edit is not given damNegative.
    const bool width = static_cast<TField>(i) == TField::deWidth;
    // The raise and the depth take the same row.
    const int line = 1 + std::min(i, static_cast<int>(TField::deRaiseH));
    // Grid row 0 holds the check box, so fields 0, 1, 2 and 3 go to rows 1, 2, 3 and 3.
    FRows[i] = AddDimensionRow(grid, line, width ? TDimensionAllowModes{Mode::damSizeEntity}
                                                 : TDimensionAllowModes{Mode::damNegative, Mode::damSizeEntity},
                               kFields[i].Label, kFields[i].Caption);
  }
  grid->setColumnStretch(1, 1);
  connect(FDepthRule, &QCheckBox::toggled, this, [this] { GuardEvent([this] { DepthRuleClicked(); }); });
  FormCreate();
  // A new check box is unchecked and emits no signal for it, so this call is what hides the depth
  // row at the start.
  DepthRuleClicked();
}

void TVeRuleSizeForm::DepthRuleClicked() {
  const bool depth = FDepthRule->isChecked();
  Row(TField::deDepth).SetVisible(depth);
  Row(TField::deRaiseH).SetVisible(!depth);
}

void TVeRuleSizeForm::SetRuleSize(bool AVisible, const TRuleSizeRecord& ARuleSize) {
  FDepthRule->setChecked(!ARuleSize.NormalRule);
  for (int i = 0; i < kFieldCount; ++i) FRows[i].Edit->SetValue(ARuleSize.*kFields[i].Field);
  FVisible->setChecked(AVisible);
  // setChecked emits toggled only when the state changes, so the rows are set here too for a box
  // that already had the wanted state.
  DepthRuleClicked();
}

void TVeRuleSizeForm::GetRuleSize(bool& AVisible, TRuleSizeRecord& ARuleSize) const {
  ARuleSize.NormalRule = !FDepthRule->isChecked();
  // The hidden row is read as well, so switching the check box does not lose the value of the
  // other kind.
  for (int i = 0; i < kFieldCount; ++i) ARuleSize.*kFields[i].Field = FRows[i].Edit->Value();
  AVisible = FVisible->isChecked();
}

void TVeRuleSizeForm::Localize() {
  TVeBaseMathForm::Localize();
  FSizeGroup->setTitle(MathTextSpaced(kSizeGroup));
  FDepthRule->setText(MathText(kDepthRule));
  FVisible->setText(MathText(kVisible));
  for (const TDimensionRow& row : FRows) row.Localize();
}

}  // namespace formulant
