// The number texts of the dialogs' edits: strict reading with the locale's decimal
// separator, fixed-point writing without trailing zeros, and the grid a step snaps to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formulant {

// A decimal number: an optional sign, digits with at most one separator (the given one, or
// "." and "," when AAcceptComma is set), and an optional exponent when AAllowExponent is
// set. Leading and trailing blanks are skipped. None for anything else and for a value that
// is not finite.
std::optional<double> ParseDecimal(std::u16string_view AText, char16_t ASeparator, bool AAcceptComma = false,
                                   bool AAllowExponent = true);

// A whole decimal number with an optional sign, in 64 bits; none for anything else.
std::optional<int64_t> ParseWhole(std::u16string_view AText);

// Fixed notation rounded to ten significant digits with ADigits decimals, then trailing
// zeros removed, and the separator too when nothing follows it ("2.50" gives "2.5", "3.00"
// gives "3"). A value of ten integer digits or more, or one that is not finite, takes the
// general form.
std::u16string FormatTrimmedFixed(double AValue, int ADigits, char16_t ASeparator);

// The shortest general text of the number with the given separator.
std::u16string FormatGeneral(double AValue, char16_t ASeparator);

// The multiple of AStep a step of ADelta starts from: AValue itself when it lies on the grid
// (within a relative 1e-12), otherwise the grid point behind it in the direction of travel,
// so that a value between two points moves to the next one. AStep must be positive.
double StepGridBase(double AValue, double AStep, double ADelta);

// The value rounded to a whole number, halves to even, without the 32-bit limit.
double RoundHalfEven(double AValue);

}  // namespace formulant
