// Inserts a rule: its sizes come from the action's properties, or from the rule dialog
// started with them (the dialog's answer is used for this insertion only).
#pragma once

#include "atoms/kinds/rule/rule.h"
#include "ui/actions/general/insert_space_actions.h"

namespace formulant {

class TInsertRuleMathAction final : public TCustomInsertMathAction {
 public:
  explicit TInsertRuleMathAction(QObject* AOwner = nullptr);
  void ExecuteTarget(QObject* ATarget) override;

  // The sizes as a record.
  TRuleSizeRecord RuleSize() const;

  bool UserInterface = true;
  bool NormalRule = true;
  TTeXSize Width = TTeXSize::GetSize(1, TSizeDimension::sdEm);
  TTeXSize Height = TTeXSize::GetSize(1, TSizeDimension::sdEm);
  TTeXSize RaiseH = TTeXSize::GetSize(0, TSizeDimension::sdEm);
  TTeXSize Depth = TTeXSize::GetSize(0, TSizeDimension::sdEm);
  bool Visible = true;
};

// A new rule with exactly the record's kind and sizes.
std::unique_ptr<TMathRuleAtom> CreateRuleAtom(bool AVisible, const TRuleSizeRecord& ASize);

}  // namespace formulant
