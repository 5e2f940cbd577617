#include "glimmet/app/formula_update.h"

namespace formulant {

namespace {

std::u16string Decimal(int32_t AValue) {
  const std::string digits = std::to_string(AValue);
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

std::vector<std::u16string> SplitTextLines(std::u16string_view AText) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] != u'\r' && AText[i] != u'\n') continue;
    lines.emplace_back(AText.substr(start, i - start));
    if (AText[i] == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < AText.size()) lines.emplace_back(AText.substr(start));
  return lines;
}

void TFormulaUpdater::TextChanged(std::u16string_view AText) {
  if (FLiveUpdate) UpdateFormula(AText);
}

void TFormulaUpdater::UpdateFormula(std::u16string_view AText) {
  if (FLocked) return;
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
