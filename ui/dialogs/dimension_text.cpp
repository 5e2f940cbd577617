/*
 * Converts sizes to text and back, and steps the number in such a text. ParseSize splits the text
 * into a leading number and a unit, and SizeOfUnit turns the unit into one of the kinds the rules
 * allow. ReadSize and StepSize both build on ParseSize, fall back to ZeroSize when the text does
 * not read, and clamp to the range from GetStepLimits. FormatSize writes the same short names that
 * SizeOfUnit looks up, so the two must stay in step.
 */
#include "ui/dialogs/dimension_text.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "foundations/core/math_base.h"
#include "localization/math_localize.h"
#include "localization/math_names.h"
#include "localization/math_string_names.h"
#include "ui/dialogs/number_text.h"

namespace formulant {

namespace {

constexpr TMathStringId kDefaultWordId = kStrDefault_3000;
constexpr int kDimensionCount = 13;
constexpr int kRelativeSizeCount = 5;
constexpr double kLimit = 2147483647;

QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// An empty name matches nothing, so blank text is not taken for a constant or word whose name is
// empty.
bool SameName(const QString& AText, const std::u16string& AName) {
  return !AName.empty() && AText.compare(Q(AName), Qt::CaseInsensitive) == 0;
}

// Both "," and "." count whatever the separator is. A space does not, so the number ends at the
// first space.
bool IsNumberChar(QChar c, char16_t ASeparator) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || u == u'+' || u == u',' || u == u'-' || u == u'.' || u == ASeparator;
}

// The inside of a unit part enclosed in AOpen and AClose, none otherwise.
std::optional<QString> Enclosed(const QString& AUnit, QChar AOpen, QChar AClose) {
  if (AUnit.size() < 2 || AUnit.front() != AOpen || AUnit.back() != AClose) return std::nullopt;
  return AUnit.mid(1, AUnit.size() - 2);
}

// Tries plain units first, then "<...>" constants, then "[...]" base dimensions, each bracketed
// kind only if its mode is allowed. An empty unit means the default one, so "3" under point rules
// is 3 points. None when no name matches.
std::optional<TTeXSize> SizeOfUnit(const QString& AUnit, double ANumber, const TDimensionTextRules& ARules) {
  if (AUnit.isEmpty()) return TTeXSize::GetSize(ANumber, ARules.DefaultDimension);
  for (int i = 0; i < kDimensionCount; ++i) {
    const auto unit = static_cast<TSizeDimension>(i);
    if (SameName(AUnit, GetDimensionName(unit, true))) return TTeXSize::GetSize(ANumber, unit);
  }
  if (ARules.Allows(TDimensionAllowMode::damSizeEntity)) {
    if (auto inside = Enclosed(AUnit, u'<', u'>')) {
      for (int i = 0; i < kMathConstCount; ++i) {
        const auto constant = static_cast<TMathConst>(i);
        if (SameName(*inside, GetMathConstName(constant, true))) return TTeXSize::GetEntity(ANumber, constant);
      }
    }
  }
  if (ARules.Allows(TDimensionAllowMode::damRelEntity)) {
    if (auto inside = Enclosed(AUnit, u'[', u']')) {
      for (int i = 0; i < kRelativeSizeCount; ++i) {
        const auto relative = static_cast<TRelativeSize>(i);
        // The base size needs its own mode on top of damRelEntity, so its name is passed over here
        // rather than accepted.
        if (relative == TRelativeSize::rsBase && !ARules.Allows(TDimensionAllowMode::damRelBase)) continue;
        if (SameName(*inside, GetRelativeSizeName(relative, true))) return TTeXSize::GetRelative(ANumber, relative);
      }
    }
  }
  return std::nullopt;
}

bool SmallStepUnit(TSizeDimension d) {
  switch (d) {
    case TSizeDimension::sdPica:
    case TSizeDimension::sdInch:
    case TSizeDimension::sdCentimeter:
    case TSizeDimension::sdCicero:
    case TSizeDimension::sdEx:
    case TSizeDimension::sdEm:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::u16string FormatSize(const TTeXSize& ASize, char16_t ASeparator) {
  if (ASize.SizeType == TTexSizeType::sztDefault) return GetMathString(kDefaultWordId);
  std::u16string text;
  // Only a positive increment needs the "+" added. A zero increment gets no sign, and ParseSize
  // marks increments by their sign, so it does not read back as one.
  if (ASize.ValueType == TMathValueType::mvtIncrement && ASize.Value > 0) text = u"+";
  text += FormatTrimmedFixed(ASize.Value, 2, ASeparator);
  switch (ASize.SizeType) {
    case TTexSizeType::sztDimension:
      return text + u" " + GetDimensionName(ASize.Dimension, true);
    case TTexSizeType::sztEntity:
      return text + u" <" + GetMathConstName(ASize.SizeEntity, true) + u">";
    case TTexSizeType::sztRelative:
      return text + u" [" + GetRelativeSizeName(ASize.RelativeEntity, true) + u"]";
    default:
      return {};
  }
}

std::optional<TTeXSize> ParseSize(std::u16string_view AText, const TDimensionTextRules& ARules) {
  const QString s = Q(AText).trimmed();
  // Checked before the split because the word has no number; it would otherwise be looked up as a
  // unit.
  if (ARules.Allows(TDimensionAllowMode::damDefault) && SameName(s, GetMathString(kDefaultWordId)))
    return TTeXSize::Default();

  // For "1.5 pt" the scan stops at index 3, the space, leaving "1.5" as the number and "pt" as the
  // unit after trimming.
  qsizetype split = 0;
  while (split < s.size() && IsNumberChar(s[split], ARules.DecimalSeparator)) ++split;
  const QString number = s.left(split).trimmed();
  const QString unit = s.mid(split).trimmed();

  // Without a number the value stays 0: "pt" alone reads as 0 pt, and blank text as zero in the
  // default unit.
  double value = 0;
  bool hasSign = false;
  if (!number.isEmpty()) {
    const std::u16string digits = number.toStdU16String();
    const auto parsed = ParseDecimal(digits, ARules.DecimalSeparator, true, false);
    if (!parsed) return std::nullopt;
    value = *parsed;
    // The negated comparison also turns away NaN, which "value < 0" would let through.
    if (!(value >= 0) && !ARules.Allows(TDimensionAllowMode::damNegative)) return std::nullopt;
    hasSign = digits.front() == u'+' || digits.front() == u'-';
  }
  auto size = SizeOfUnit(unit, value, ARules);
  // With damIncValues "+2 pt" becomes an increment of 2; without it the sign is merely part of the
  // number.
  if (size && hasSign && ARules.Allows(TDimensionAllowMode::damIncValues)) size->ValueType = TMathValueType::mvtIncrement;
  return size;
}

TTeXSize ZeroSize(const TDimensionTextRules& ARules) { return TTeXSize::GetSize(0, ARules.DefaultDimension); }

// Kinds and units not named here keep the struct's steps of 1 and 10; a point size, for example,
// steps by 1.
TDimensionStepLimits GetStepLimits(const TTeXSize& ASize, TDimensionAllowModes AAllowed) {
  TDimensionStepLimits limits;
  limits.MinValue = AAllowed.Contains(TDimensionAllowMode::damNegative) ? -kLimit : 0;
  limits.MaxValue = kLimit;
  switch (ASize.SizeType) {
    case TTexSizeType::sztDimension:
      if (ASize.Dimension == TSizeDimension::sdScaledPoint) {
        limits.SmallStep = 1000;
        limits.LargeStep = 10000;
      } else if (SmallStepUnit(ASize.Dimension)) {
        limits.SmallStep = 0.1;
        limits.LargeStep = 1;
      }
      break;
    case TTexSizeType::sztEntity:
      limits.SmallStep = 0.5;
      limits.LargeStep = 1;
      break;
    case TTexSizeType::sztRelative:
      limits.SmallStep = 0.1;
      limits.LargeStep = 1;
      break;
    default:
      break;
  }
  return limits;
}

TTeXSize ReadSize(std::u16string_view AText, const TDimensionTextRules& ARules) {
  auto size = ParseSize(AText, ARules);
  if (!size) return ZeroSize(ARules);
  // The default size carries no number to limit, so it is returned as read.
  if (!size->IsDefault()) {
    const TDimensionStepLimits limits = GetStepLimits(*size, ARules.Allowed);
    size->Value = std::clamp(size->Value, limits.MinValue, limits.MaxValue);
  }
  return *size;
}

std::optional<TTeXSize> StepSize(std::u16string_view AText, TDimensionStep AStep, const TDimensionTextRules& ARules) {
  const auto parsed = ParseSize(AText, ARules);
  // The default size has no number of its own, so stepping starts from zero in the default unit.
  TTeXSize size = parsed && !parsed->IsDefault() ? *parsed : ZeroSize(ARules);
  // Unreadable or blank text yields the zero size itself, with no step applied; the first press
  // only fills the field.
  if (!parsed || Q(AText).trimmed().isEmpty()) return size;

  const TDimensionStepLimits limits = GetStepLimits(size, ARules.Allowed);
  const bool large = AStep == TDimensionStep::dsLargeUp || AStep == TDimensionStep::dsLargeDown;
  const bool down = AStep == TDimensionStep::dsSmallDown || AStep == TDimensionStep::dsLargeDown;
  const double delta = (large ? limits.LargeStep : limits.SmallStep) * (down ? -1 : 1);
  // The grid is that of the small step even for a large one; the guard keeps a zero step out of
  // StepGridBase.
  const double base = limits.SmallStep > 0 ? StepGridBase(size.Value, limits.SmallStep, delta) : size.Value;
  const double value = std::clamp(base + delta, limits.MinValue, limits.MaxValue);
  if (value != size.Value) {
    size.Value = value;
    return size;
  }
  // Reached when clamping gave the old value back. Going down from 0 without negatives ends here:
  // Default where allowed, otherwise none, as for a step up at the upper limit.
  if (down && ARules.Allows(TDimensionAllowMode::damDefault) && !ARules.Allows(TDimensionAllowMode::damNegative))
    return TTeXSize::Default();
  return std::nullopt;
}

}  // namespace formulant
