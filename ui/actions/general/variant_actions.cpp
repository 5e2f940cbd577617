#include "ui/actions/general/variant_actions.h"

#include "ui/actions/general/action_state.h"

namespace formulant {

TCustomMathVariantAction::TCustomMathVariantAction(QObject* AOwner, TMathStringId AActionId, TMathVariant AVariant)
    : TCustomMathApplyAction(AOwner), FVariant(AVariant) {
  FActionId = AActionId;
}

void TCustomMathVariantAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  setEnabled(IsAllowed() && control && control->Model().CanApplyVariant(GetApplyToCurrentAtom()));
}

void TCustomMathVariantAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget)) control->Model().ApplyVariant(GetApplyToCurrentAtom(), FVariant);
}

TDefaultMathVariantAction::TDefaultMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1532, TMathVariant::mvDefault) {}
TDefaultBoldMathVariantAction::TDefaultBoldMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1534, TMathVariant::mvDefaultBold) {}
TNormalMathVariantAction::TNormalMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1536, TMathVariant::mvNormal) {}
TBoldMathVariantAction::TBoldMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1538, TMathVariant::mvBold) {}
TItalicMathVariantAction::TItalicMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1540, TMathVariant::mvItalic) {}
TBoldItalicMathVariantAction::TBoldItalicMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1542, TMathVariant::mvBoldItalic) {}
TDoubleStruckMathVariantAction::TDoubleStruckMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1544, TMathVariant::mvDoubleStruck) {}
TFrakturMathVariantAction::TFrakturMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1546, TMathVariant::mvFraktur) {}
TBoldFrakturMathVariantAction::TBoldFrakturMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1548, TMathVariant::mvBoldFraktur) {}
TScriptMathVariantAction::TScriptMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1550, TMathVariant::mvScript) {}
TBoldScriptMathVariantAction::TBoldScriptMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1552, TMathVariant::mvBoldScript) {}
TSansSerifMathVariantAction::TSansSerifMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1554, TMathVariant::mvSansSerif) {}
TSansSerifBoldMathVariantAction::TSansSerifBoldMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1556, TMathVariant::mvBoldSansSerif) {}
TSansSerifItalicMathVariantAction::TSansSerifItalicMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1558, TMathVariant::mvSansSerifItalic) {}
TSansSerifBoldItalicMathVariantAction::TSansSerifBoldItalicMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1560, TMathVariant::mvSansSerifBoldItalic) {}
TMonospaceMathVariantAction::TMonospaceMathVariantAction(QObject* AOwner) : TCustomMathVariantAction(AOwner, 1562, TMathVariant::mvMonospace) {}

TCustomMathFontStyleAction::TCustomMathFontStyleAction(QObject* AOwner, TMathStringId AActionId, TFontStyle AFontStyle)
    : TCustomMathApplyAction(AOwner), FFontStyle(AFontStyle) {
  FActionId = AActionId;
  setCheckable(true);
}

void TCustomMathFontStyleAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  const bool enabled = IsAllowed() && control && control->Model().CanApplyVariant(GetApplyToCurrentAtom());
  setEnabled(enabled);
  SetActionChecked(*this, enabled && control->Model().Document().GetCurrentFontStyles().Contains(FFontStyle));
}

void TCustomMathFontStyleAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget))
    control->Model().ApplyStyle(GetApplyToCurrentAtom(), !isChecked(), FFontStyle);
}

TBoldMathAction::TBoldMathAction(QObject* AOwner) : TCustomMathFontStyleAction(AOwner, 1564, TFontStyle::fsBold) {}
TItalicMathAction::TItalicMathAction(QObject* AOwner) : TCustomMathFontStyleAction(AOwner, 1566, TFontStyle::fsItalic) {}

}  // namespace formulant
