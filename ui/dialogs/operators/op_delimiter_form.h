// The operator-properties dialog: whether an operator character acts as a left, middle or
// right delimiter, and how it is sized.
#pragma once

#include <array>

#include "editor/properties/property_records.h"
#include "ui/dialogs/base_dialog.h"

class QGroupBox;
class QRadioButton;

namespace formulant {

class TDelimSizeChoice;

class TVeOpDelimiterForm : public TVeBaseMathForm {
 public:
  static constexpr int kClassCount = 4;

  explicit TVeOpDelimiterForm(QWidget* AOwner = nullptr);

  // The first checked delimiter class (dcNotDefine when none) and the size as the
  // brackets-size dialog reads it.
  TDelimPropRecord DelimProp() const;
  void SetDelimProp(const TDelimPropRecord& AValue);

  void Localize() override;

  QRadioButton* ClassButton(TDelimiterClass AClass) const { return FClassButtons[static_cast<size_t>(AClass)]; }
  QGroupBox* ClassGroup() const { return FClassGroup; }
  QGroupBox* SizeGroup() const { return FSizeGroup; }
  TDelimSizeChoice* SizeChoice() const { return FSize; }

 private:
  QGroupBox* FClassGroup;
  std::array<QRadioButton*, kClassCount> FClassButtons{};
  QGroupBox* FSizeGroup;
  TDelimSizeChoice* FSize;
};

}  // namespace formulant
