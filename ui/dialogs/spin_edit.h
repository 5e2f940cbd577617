// The numeric edit of the dialogs (counts, percentages, plain numbers): a text edit with an
// up-down pair that reads, checks, writes and steps its number by the rules of
// TSpinValueRules and keeps every character but digits, signs and the decimal separator out.
//
// Value reads the number clamped to the range, so a dialog that reads it when OK is pressed
// with the focus still in the edit never gets a number out of range; RawValue is the number
// as typed.
#pragma once

#include "ui/dialogs/spin_value.h"
#include "ui/dialogs/step_edit.h"

namespace formulant {

class TVeSpinEdit : public TStepEdit {
 public:
  explicit TVeSpinEdit(QWidget* AParent = nullptr);

  const TSpinValueRules& Rules() const { return FRules; }

  TSpinValueType ValueType() const { return FRules.ValueType(); }
  // To svtInt the bounds are rounded and an integer text out of the range is rewritten.
  void SetValueType(TSpinValueType AValue);
  double MinValue() const { return FRules.MinValue(); }
  double MaxValue() const { return FRules.MaxValue(); }
  // Neither re-checks the text.
  void SetMinValue(double AValue) { FRules.SetMinValue(AValue); }
  void SetMaxValue(double AValue) { FRules.SetMaxValue(AValue); }
  double Increment() const { return FRules.Increment; }
  void SetIncrement(double AValue) { FRules.Increment = AValue; }
  double LargeIncrement() const { return FRules.LargeIncrement; }
  void SetLargeIncrement(double AValue) { FRules.LargeIncrement = AValue; }
  int32_t Digits() const { return FRules.Digits; }
  void SetDigits(int32_t AValue) { FRules.Digits = AValue; }
  void SetCanEdit(bool AValue);
  // The separator of decimals in the text ("." unless set).
  void SetDecimalSeparator(char16_t AValue) { FRules.DecimalSeparator = AValue; }

  // The number of the text, clamped to the range (rounded in svtInt).
  double Value() const;
  // The number of the text as it stands (CheckValue(0) when it does not read).
  double RawValue() const;
  // Writes the checked value's text.
  void SetValue(double AValue);
  int32_t ValueAsInt() const;
  bool Empty() const;
  // True clears the text; false writes the checked 0 into an empty text.
  void SetEmpty(bool AValue);

  void CheckInput() override;

 protected:
  void DoStep(TStepDirection ADirection) override;
  bool FilterText(QString& AText) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  std::u16string Text() const { return text().toStdU16String(); }

  TSpinValueRules FRules;
};

}  // namespace formulant
