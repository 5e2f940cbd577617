/*
 * Holds the range, type and steps of a number and converts it to and from text. CheckValue is the
 * gate to the range: Parse falls back on it and StepValue ends in it. The setters keep the minimum
 * from passing the maximum, an order std::clamp requires.
 */
#include "ui/dialogs/spin_value.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/dialogs/number_text.h"

namespace formulant {

namespace {

bool IsInt(TSpinValueType t) { return t == TSpinValueType::svtInt; }

// Bounds that are no number keep the old value.
double Finite(double AValue, double AFallback) { return std::isnan(AValue) ? AFallback : AValue; }

// Copying char by char is enough for the ASCII digits and minus sign that std::to_string gives for
// an integer.
std::u16string Widen(const std::string& AText) { return std::u16string(AText.begin(), AText.end()); }

}  // namespace

void TSpinValueRules::SetValueType(TSpinValueType AValue) {
  if (AValue == FValueType) return;
  FValueType = AValue;
  if (IsInt(AValue)) {
    FMinValue = RoundHalfEven(FMinValue);
    FMaxValue = std::max(FMinValue, RoundHalfEven(FMaxValue));
  }
}

void TSpinValueRules::SetMinValue(double AValue) {
  AValue = Finite(AValue, FMinValue);
  if (IsInt(FValueType)) AValue = RoundHalfEven(AValue);
  // With a maximum of 100, a minimum of 150 is stored as 100, so to move the range up set the
  // maximum first.
  FMinValue = std::min(AValue, FMaxValue);
}

void TSpinValueRules::SetMaxValue(double AValue) {
  AValue = Finite(AValue, FMaxValue);
  if (IsInt(FValueType)) AValue = RoundHalfEven(AValue);
  FMaxValue = std::max(AValue, FMinValue);
}

bool TSpinValueRules::IsReadable(std::u16string_view AText) const {
  if (IsInt(FValueType)) return ParseWhole(AText).has_value();
  return ParseDecimal(AText, DecimalSeparator, true).has_value();
}

double TSpinValueRules::Parse(std::u16string_view AText) const {
  if (IsInt(FValueType)) {
    if (auto v = ParseWhole(AText)) return static_cast<double>(*v);
  } else if (auto v = ParseDecimal(AText, DecimalSeparator, true)) {
    return *v;
  }
  // In a range of 5 to 10 an unreadable text therefore gives 5.
  return CheckValue(0);
}

double TSpinValueRules::CheckValue(double AValue) const {
  // NaN fails every comparison, so std::clamp would hand it through.
  if (std::isnan(AValue)) AValue = 0;
  if (!IsInt(FValueType)) return std::clamp(AValue, FMinValue, FMaxValue);
  return std::clamp(RoundHalfEven(AValue), RoundHalfEven(FMinValue), RoundHalfEven(FMaxValue));
}

std::u16string TSpinValueRules::FormatValue(double AValue) const {
  if (IsInt(FValueType)) {
    const double whole = RoundHalfEven(AValue);
    // The limit lies below 2^63, about 9.22e18, so the cast to int64_t cannot overflow.
    if (std::fabs(whole) < 9.2e18) return Widen(std::to_string(static_cast<int64_t>(whole)));
    return FormatGeneral(whole, DecimalSeparator);
  }
  if (Digits <= 0) return FormatGeneral(AValue, DecimalSeparator);
  return FormatTrimmedFixed(AValue, Digits, DecimalSeparator);
}

double TSpinValueRules::StepValue(std::u16string_view AText, double ADelta) const {
  const double v = Parse(AText);
  if (std::isnan(ADelta)) ADelta = 0;
  // The delta is rounded by itself, halves to even: a delta of 0.5 becomes 0 and does not move the
  // number.
  if (IsInt(FValueType)) return CheckValue(v + RoundHalfEven(ADelta));
  if (Increment > 0) return CheckValue(ADelta + StepGridBase(v, Increment, ADelta));
  return CheckValue(v + ADelta);
}

bool TSpinValueRules::AcceptsChar(char16_t AChar) const {
  if (!CanEdit) return AChar < 32 && AChar != 8;
  if (AChar < 32) return true;
  if (AChar >= u'0' && AChar <= u'9') return true;
  if (AChar == u'+' || AChar == u'-') return true;
  const bool separator = AChar == u'.' || AChar == u',' || AChar == DecimalSeparator;
  return separator && !IsInt(FValueType);
}

}  // namespace formulant
