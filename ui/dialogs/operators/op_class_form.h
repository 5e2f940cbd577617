// The operator-class dialog: the TeX spacing class of an operator or of a special-class group.
#pragma once

#include <array>

#include "foundations/core/math_base.h"
#include "ui/dialogs/base_dialog.h"

class QRadioButton;

namespace formulant {

class TVeOpClassForm : public TVeBaseMathForm {
 public:
  static constexpr int kClassCount = 10;

  explicit TVeOpClassForm(QWidget* AOwner = nullptr);

  // The first checked class; macOrd when none is.
  TMathAtomClass AtomClass() const;
  // Checks the class's button (none for a value past the classes).
  void SetAtomClass(TMathAtomClass AValue);

  void Localize() override;

  QRadioButton* ClassButton(TMathAtomClass AClass) const { return FButtons[static_cast<size_t>(AClass)]; }

 private:
  std::array<QRadioButton*, kClassCount> FButtons{};
};

}  // namespace formulant
