// The operator-break dialog: whether a line may break at an operator, where the operator goes
// when it does, and the column the next line aligns at.
#pragma once

#include <array>

#include "editor/properties/property_records.h"
#include "ui/dialogs/base_dialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace formulant {

class TVeSpinEdit;

class TVeOpBreakForm : public TVeBaseMathForm {
 public:
  static constexpr int kTypeCount = 4;
  static constexpr int kStyleCount = 4;  // lbsNone has no button of its own

  explicit TVeOpBreakForm(QWidget* AOwner = nullptr);

  // The first checked button of each group (lbtAuto / lbsAuto when none); the alignment
  // column as the edit shows it, kept within 0 .. 100.
  TBreakPropRecord BreakProp() const;
  // A style without a button of its own (lbsNone) is shown as automatic.
  void SetBreakProp(const TBreakPropRecord& AValue);

  void Localize() override;

  QRadioButton* TypeButton(TLineBreakType AType) const { return FTypeButtons[static_cast<size_t>(AType)]; }
  QRadioButton* StyleButton(TLineBreakStyle AStyle) const { return FStyleButtons[static_cast<size_t>(AStyle)]; }
  TVeSpinEdit* AlignEdit() const { return FAlign; }

 private:
  QGroupBox* FTypeGroup;
  std::array<QRadioButton*, kTypeCount> FTypeButtons{};
  QGroupBox* FStyleGroup;
  std::array<QRadioButton*, kStyleCount> FStyleButtons{};
  QLabel* FAlignLabel;
  TVeSpinEdit* FAlign;
};

}  // namespace formulant
