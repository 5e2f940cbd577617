/*
 * Builds three label and combo rows in one form layout; the labels stay empty until SetCaptions,
 * so each dialog can supply its own wording.
 */
#include "ui/dialogs/properties/color_rows.h"

#include <QFormLayout>
#include <QLabel>

#include "localization/math_localize.h"
#include "ui/colors/color_combo.h"
#include "ui/dialogs/dialog_texts.h"

namespace formulant {

TColorRows::TColorRows(QWidget* AParent) : FLayout(new QFormLayout()) {
  FLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // Stores the new widgets in the members passed by reference. Both get AParent directly, since
  // FLayout is not yet attached to any widget.
  auto row = [&](QLabel*& ALabel, TVeColorCombo*& ACombo) {
    ACombo = new TVeColorCombo(AParent);
    ALabel = new QLabel(AParent);
    ALabel->setBuddy(ACombo);
    FLayout->addRow(ALabel, ACombo);
  };
  row(FFontLabel, FFont);
  row(FHyperlinkLabel, FHyperlink);
  row(FBackgroundLabel, FBackground);
}

void TColorRows::SetCaptions(TMathStringId AFont, TMathStringId AHyperlink, TMathStringId ABackground) {
  FFontLabel->setText(MathText(AFont));
  FHyperlinkLabel->setText(MathText(AHyperlink));
  FBackgroundLabel->setText(MathText(ABackground));
}

}  // namespace formulant
