// The @-expressions and the dash patterns of an array's column specification.
#include "formats/latex/latex_column_gaps.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/latex/latex_chars.h"

namespace formulant {

namespace {

std::u16string_view TrimmedWhite(std::u16string_view s) {
  while (!s.empty() && TParserChar::IsWhiteSpaceOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && TParserChar::IsWhiteSpaceOrControl(s.back())) s.remove_suffix(1);
  return s;
}

// The size an @-expression's text puts between two columns; false for any other text.
bool GapOfExpression(std::u16string_view AText, std::u16string& AGap) {
  AText = TrimmedWhite(AText);
  if (AText.empty()) {
    AGap.clear();
    return true;
  }
  constexpr std::u16string_view kSkip = u"\\mskip";
  if (AText.starts_with(kSkip)) {
    const std::u16string_view rest = AText.substr(kSkip.size());
    // Not a longer command's name.
    if (rest.empty() || (rest.front() >= u'a' && rest.front() <= u'z') || (rest.front() >= u'A' && rest.front() <= u'Z'))
      return false;
    AGap = std::u16string(TrimmedWhite(rest));
    return !AGap.empty();
  }
  constexpr std::u16string_view kSpace = u"\\hspace";
  if (!AText.starts_with(kSpace)) return false;
  std::u16string_view rest = TrimmedWhite(AText.substr(kSpace.size()));
  if (rest.size() < 2 || rest.front() != u'{' || rest.back() != u'}') return false;
  rest = rest.substr(1, rest.size() - 2);
  if (rest.find_first_of(u"{}") != rest.npos) return false;
  AGap = std::u16string(TrimmedWhite(rest));
  return !AGap.empty();
}

// A length of a dash pattern ("0.5pt"): its number and unit; false for any other text.
bool PatternLength(std::u16string_view AText, double& AValue, std::u16string_view& AUnit) {
  AText = TrimmedWhite(AText);
  size_t digits = 0;
  while (digits < AText.size() && ((AText[digits] >= u'0' && AText[digits] <= u'9') || AText[digits] == u'.')) ++digits;
  if (digits == 0) return false;
  const std::string number(AText.begin(), AText.begin() + static_cast<std::ptrdiff_t>(digits));
  char* end = nullptr;
  AValue = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size()) return false;
  AUnit = TrimmedWhite(AText.substr(digits));
  return !AUnit.empty() && AUnit.find_first_not_of(u"abcdefghijklmnopqrstuvwxyz") == AUnit.npos;
}

// The line a dash pattern draws (";{DASH/GAP}"): dotted where the dashes are shorter than the
// gaps between them, dashed otherwise; 0 for any other text.
char16_t LineOfDashPattern(std::u16string_view AText) {
  const size_t slash = AText.find(u'/');
  if (slash == AText.npos) return 0;
  double dash = 0, gap = 0;
  std::u16string_view dashUnit, gapUnit;
  if (!PatternLength(AText.substr(0, slash), dash, dashUnit) || !PatternLength(AText.substr(slash + 1), gap, gapUnit))
    return 0;
  return dashUnit == gapUnit && dash < gap ? u'.' : u':';
}

}  // namespace

bool TakeColumnGaps(std::u16string& ASpec, std::vector<std::u16string>& AGaps, int32_t& AErrorPosition) {
  const std::u16string_view text = ASpec;
  std::u16string out;
  std::vector<std::u16string> gaps;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c != u'@' && c != u';') {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t open = i + 1;
    while (open < text.size() && TParserChar::IsWhiteSpaceOrControl(text[open])) ++open;
    if (open >= text.size() || text[open] != u'{') {
      AErrorPosition = static_cast<int32_t>(i);
      return false;
    }
    bool found = false;
    int32_t end = 0;
    const std::u16string_view inner =
        TParserChar::ScanLineForGroupEnd(text, static_cast<int32_t>(open) + 1, end, found);
    if (c == u';') {
      // A dashed line of its own pattern.
      const char16_t line = found ? LineOfDashPattern(inner) : 0;
      if (line == 0) {
        AErrorPosition = static_cast<int32_t>(i);
        return false;
      }
      out.push_back(line);
      i = static_cast<size_t>(end);
      continue;
    }
    std::u16string gap;
    if (!found || !GapOfExpression(inner, gap)) {
      AErrorPosition = static_cast<int32_t>(i);
      return false;
    }
    gaps.push_back(std::move(gap));
    out.push_back(u'@');
    i = static_cast<size_t>(end);
  }
  ASpec = std::move(out);
  for (std::u16string& gap : gaps) AGaps.push_back(std::move(gap));
  return true;
}

}  // namespace formulant
