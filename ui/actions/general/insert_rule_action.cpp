#include "ui/actions/general/insert_rule_action.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_string_names.h"
#include "ui/actions/general/general_dialogs.h"

namespace formulant {

std::unique_ptr<TMathRuleAtom> CreateRuleAtom(bool AVisible, const TRuleSizeRecord& ASize) {
  auto rule = std::make_unique<TMathRuleAtom>(nullptr);
  // Stores the four sizes and the kind as they are: the raise and depth setters would change
  // the kind as a side effect.
  rule->SetRuleSize(ASize);
  rule->SetVisible(AVisible);
  return rule;
}

TInsertRuleMathAction::TInsertRuleMathAction(QObject* AOwner) : TCustomInsertMathAction(AOwner) { FActionId = kStrInsertRuleAction; }

TRuleSizeRecord TInsertRuleMathAction::RuleSize() const {
  TRuleSizeRecord size;
  size.NormalRule = NormalRule;
  size.Width = Width;
  size.Height = Height;
  size.RaiseH = RaiseH;
  size.Depth = Depth;
  return size;
}

void TInsertRuleMathAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  TRuleSizeRecord size = RuleSize();
  bool visible = Visible;
  if (UserInterface && !ExecuteRuleSizeDialog(GetDialogOwner(control), visible, size)) return;
  control->Model().InsertAtom(CreateRuleAtom(visible, size));
}

}  // namespace formulant
