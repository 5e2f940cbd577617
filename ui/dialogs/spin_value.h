// The numbers of a spin edit without its widget: the range and steps, reading the text,
// checking a value against the range, writing it back, stepping and the typed-character
// filter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formulant {

enum class TSpinValueType : uint8_t { svtInt, svtFloat };

class TSpinValueRules {
 public:
  TSpinValueType ValueType() const { return FValueType; }
  // To svtInt the bounds are rounded; to svtFloat nothing else changes.
  void SetValueType(TSpinValueType AValue);
  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  // Rounded first in svtInt; the minimum never passes the maximum nor the maximum the minimum.
  void SetMinValue(double AValue);
  void SetMaxValue(double AValue);

  double Increment = 1;
  double LargeIncrement = 10;
  int32_t Digits = 2;
  bool CanEdit = true;
  char16_t DecimalSeparator = u'.';

  // The text as a number: an integer in svtInt, a decimal in svtFloat (with the separator, or
  // "." or ","); an empty or unreadable text gives CheckValue(0). Not checked against the range.
  double Parse(std::u16string_view AText) const;
  // Whether the text reads as a number at all.
  bool IsReadable(std::u16string_view AText) const;
  // Clamped to the range; in svtInt rounded (halves to even) and clamped to the rounded bounds.
  double CheckValue(double AValue) const;
  // The text of a value: the rounded integer, or the trimmed fixed form with Digits decimals
  // (the general form when Digits is 0).
  std::u16string FormatValue(double AValue) const;
  // The value a step of ADelta from the text leads to (checked against the range): an integer
  // moves by the rounded delta; a float moves to the next multiple of Increment in the
  // direction of travel, or by the delta when Increment is not positive.
  double StepValue(std::u16string_view AText, double ADelta) const;
  // Whether a typed character is kept: digits, signs, the separator (typed as "." or ",") in
  // svtFloat and control characters; without CanEdit only control characters but Backspace.
  bool AcceptsChar(char16_t AChar) const;

 private:
  TSpinValueType FValueType = TSpinValueType::svtInt;
  double FMinValue = 0;
  double FMaxValue = 100;
};

}  // namespace formulant
