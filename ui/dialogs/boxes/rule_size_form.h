// The rule dialog: the width of a rule and either its height above a raised baseline (a
// normal rule) or its height and depth; and whether the rule is drawn or only takes room.
// The raise and the depth share one place: only the one the rule's kind uses shows, and both
// are kept and returned.
#pragma once

#include <array>

#include "atoms/kinds/rule/rule.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/dimension_row.h"

class QCheckBox;
class QGroupBox;

namespace formulant {

class TVeRuleSizeForm : public TVeBaseMathForm {
 public:
  enum class TField : uint8_t { deWidth, deHeight, deRaiseH, deDepth };
  static constexpr int kFieldCount = 4;

  // The caption is the opener's (inserting a rule, or editing one).
  explicit TVeRuleSizeForm(QWidget* AOwner = nullptr);

  void SetRuleSize(bool AVisible, const TRuleSizeRecord& ARuleSize);
  void GetRuleSize(bool& AVisible, TRuleSizeRecord& ARuleSize) const;

  void Localize() override;

  TVeDimensionEdit* Edit(TField AField) const { return Row(AField).Edit; }
  QLabel* Label(TField AField) const { return Row(AField).Label; }
  QCheckBox* DepthRuleBox() const { return FDepthRule; }
  QCheckBox* VisibleBox() const { return FVisible; }

 private:
  const TDimensionRow& Row(TField AField) const { return FRows[static_cast<size_t>(AField)]; }
  // Shows the depth with a rule given by height and depth, the raise otherwise.
  void DepthRuleClicked();

  QGroupBox* FSizeGroup;
  QCheckBox* FDepthRule;
  std::array<TDimensionRow, kFieldCount> FRows;
  QCheckBox* FVisible;
};

}  // namespace formulant
