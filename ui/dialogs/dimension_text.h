// The text form of a size as the dimension edit shows it ("1.5 pt", "0.5 <axh>", "2 [h]",
// "Default"), reading it under the kinds an edit allows, the step limits of each kind and
// one step of the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundations/core/flag_set.h"
#include "foundations/units/tex_size.h"

namespace formulant {

enum class TDimensionAllowMode : uint8_t {
  damNegative,    // negative numbers; otherwise the lower limit is 0
  damDefault,     // the word "Default" for the default size
  damSizeEntity,  // a multiple of a font constant: 0.5 <axh>
  damRelEntity,   // a multiple of a dimension of the base box: 2 [h]
  damRelBase,     // the base size among them: 1 [b]
  damIncValues,   // a signed number is an increment: +2 pt
};
using TDimensionAllowModes = TFlagSet<TDimensionAllowMode, 6>;

// What an edit accepts and how it writes numbers.
struct TDimensionTextRules {
  TDimensionAllowModes Allowed{TDimensionAllowMode::damDefault};
  TSizeDimension DefaultDimension = TSizeDimension::sdPoint;
  char16_t DecimalSeparator = u'.';

  bool Allows(TDimensionAllowMode AMode) const { return Allowed.Contains(AMode); }
};

struct TDimensionStepLimits {
  double MinValue = 0;
  double MaxValue = 2147483647;
  double SmallStep = 1;
  double LargeStep = 10;
};

enum class TDimensionStep : uint8_t { dsSmallUp, dsLargeUp, dsSmallDown, dsLargeDown };

// The text of a size in the current language; the number has at most two decimals and a
// "+" in front when it is a positive increment.
std::u16string FormatSize(const TTeXSize& ASize, char16_t ASeparator = u'.');

// The size a text stands for, none when it does not read under the rules. Units, constants
// and base dimensions are their short names in the current language, matched ignoring case;
// "," and "." both separate decimals.
std::optional<TTeXSize> ParseSize(std::u16string_view AText, const TDimensionTextRules& ARules);

// A zero size in the rules' default unit.
TTeXSize ZeroSize(const TDimensionTextRules& ARules);

// The range and the steps of a size's number by its kind and unit.
TDimensionStepLimits GetStepLimits(const TTeXSize& ASize, TDimensionAllowModes AAllowed);

// The size the edit holds: the text read and its number kept in the limits of its kind;
// a zero size in the default unit when the text does not read.
TTeXSize ReadSize(std::u16string_view AText, const TDimensionTextRules& ARules);

// One step from the text: the size to write, or none when the text stays as it is. Text
// that does not read (or is blank) gives the zero size; the default size steps from zero;
// stepping down from the lower limit gives the default size where that is allowed and
// negative numbers are not.
std::optional<TTeXSize> StepSize(std::u16string_view AText, TDimensionStep AStep, const TDimensionTextRules& ARules);

}  // namespace formulant
