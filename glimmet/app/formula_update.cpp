/*
 * Reads the text box into the formula, live or on request, and keeps the status text of the last
 * attempt.
 */
#include "glimmet/app/formula_update.h"

#include "atoms/core/documents.h"

namespace formulant {

namespace {

std::u16string Decimal(int32_t AValue) {
  const std::string digits = std::to_string(AValue);
  // Digits and the minus sign are ASCII, so each char widens directly to UTF-16.
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string ParseErrorStatus(std::u16string_view AError, int32_t ALine, int32_t APosition) {
  std::u16string status(AError);
  status += u" at position: ";
  if (ALine > 0) status += Decimal(ALine) + u":";
  status += Decimal(APosition);
  return status;
}

void TFormulaUpdater::TextChanged(std::u16string_view AText) {
  if (FLiveUpdate) UpdateFormula(AText);
}

void TFormulaUpdater::UpdateFormula(std::u16string_view AText) {
  if (FLocked) return;
  // While this is held, a FormulaChanged call made during the read returns at once and does not
  // rewrite the text being typed.
  const TLock lock(FLocked);
  std::u16string error;
  int32_t position = 0;
  bool ok;
  int32_t line = 0;
  if (FMultiline) {
    std::vector<std::u16string> lines = SplitTextLines(AText);
    // An empty text box shows an empty formula, as it does on one line.
    if (lines.empty()) lines.emplace_back();
    ok = FTarget.TrySetList(lines, line, error, position);
  } else {
    ok = FTarget.TrySetText(AText, error, position);
  }
  FErrorStatus = ok ? std::u16string() : ParseErrorStatus(error, line, position);
}

}  // namespace formulant
