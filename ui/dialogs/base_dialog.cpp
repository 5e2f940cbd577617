/*
 * Lays out the frame shared by the property dialogs: a client area that takes the spare height,
 * with a row of buttons under it. The constructor makes the widgets with fixed English captions;
 * FormCreate later applies the control panel's font, the localized texts and the Help button's
 * visibility. On OK the step edits are checked before the dialog closes.
 */
#include "ui/dialogs/base_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "atoms/core/math_atom.h"
#include "foundations/units/math_round.h"
#include "localization/math_string_names.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/step_edit.h"
#include "ui/panel/control_panel.h"
#include "view/event_guard.h"

namespace formulant {

namespace {

constexpr TMathStringId kOkId = kStrOK;
constexpr TMathStringId kCancelId = kStrCancel;
constexpr TMathStringId kHelpId = kStrHelp;


}  // namespace

TVeBaseMathForm::TVeBaseMathForm(QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(QStringLiteral("Formulant"));
  auto* layout = new QVBoxLayout(this);
  FClientArea = new QWidget(this);
  layout->addWidget(FClientArea, 1);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  buttons->addStretch(1);
  FOk = new QPushButton(QStringLiteral("OK"), this);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FHelp = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* b : {FOk, FCancel, FHelp}) {
    b->setMinimumSize(75, 25);
    buttons->addWidget(b);
  }
  FOk->setDefault(true);
  FOk->setAutoDefault(true);
  layout->addLayout(buttons);
  // accept is virtual, so this connection reaches the override below and with it the check of the
  // step edits.
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  // FFormId is read at the click, not when connecting, so a value set later by a derived class is
  // the one passed on.
  connect(FHelp, &QPushButton::clicked, this,
          [this] { GuardEvent([this] { CurrentControlPanel().DoHelp(this, FFormId); }); });
}

TVeBaseMathForm::~TVeBaseMathForm() = default;

// Kept apart from the constructor because Localize is virtual: called from a derived constructor,
// it reaches that class's texts, whereas the base constructor would reach only its own. An empty
// font name or a size of 0 keeps the inherited setting.
void TVeBaseMathForm::FormCreate() {
  const TMathControlPanel& panel = CurrentControlPanel();
  QFont font = this->font();
  if (!panel.DialogFontname.empty()) font.setFamily(QString::fromStdU16String(panel.DialogFontname));
  if (panel.DialogFontsize > 0) font.setPointSize(panel.DialogFontsize);
  setFont(font);
  Localize();
  FHelp->setVisible(panel.EnableHelpButton);
}

void TVeBaseMathForm::Localize() {
  FOk->setText(MathText(kOkId));
  FCancel->setText(MathText(kCancelId));
  FHelp->setText(MathText(kHelpId));
}

int TVeBaseMathForm::PixelsPerInch() const { return FPixelsPerInch > 0 ? FPixelsPerInch : logicalDpiY(); }

int TVeBaseMathForm::ScaleValue(int AValue) const {
  // At 144 pixels per inch a length of 10 becomes 15; a resolution of 0 leaves lengths unscaled
  // instead of shrinking them to nothing.
  const int ppi = PixelsPerInch();
  if (ppi == 0 || ppi == 96) return AValue;
  return MulDiv(AValue, ppi, 96);
}

float TVeBaseMathForm::ScaleValueFloat(float AValue) const {
  const int ppi = PixelsPerInch();
  if (ppi == 0 || ppi == 96) return AValue;
  return AValue * static_cast<float>(ppi) / 96.0f;
}

std::u16string TVeBaseMathForm::GetGridFontname(const TMathAtom* AAtom, const std::u16string& ADefaultFontname) {
  const TMathControlPanel& panel = CurrentControlPanel();
  if (AAtom && panel.GridUseAtomFont) return AAtom->GetFontname(ADefaultFontname);
  return panel.GridMathFontname();
}

void TVeBaseMathForm::accept() {
  GuardEvent([this] {
    // The step edits are found among the line edits by their C++ type: Qt's own lookup
    // would take any line edit for one.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
      if (auto* step = dynamic_cast<TStepEdit*>(edit)) step->CheckInput();
  });
  // Comes last because it ends the dialog, after which callers may read the getters.
  QDialog::accept();
}

}  // namespace formulant
