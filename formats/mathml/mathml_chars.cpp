/*
 * Tests characters and scans the pieces of MathML attribute values. The scanners share one
 * convention: the caller owns the text and the index, and each call takes what it recognises at
 * the index and leaves the rest for the next. Names and units are looked up in small tables
 * through CatchName, which relies on IsEntity to compare and to move the index.
 */
#include "formats/mathml/mathml_chars.h"

#include <algorithm>
#include <iterator>

#include "foundations/text/ascii.h"

namespace formulant {

namespace {

// The first code point of each run of ten decimal digits in the Basic Multilingual Plane.
constexpr char16_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

struct TNamedUnit {
  std::u16string_view Name;
  TMathMLUnit Unit;
};

// Positive names first, then the negative ones; the first prefix match wins.
constexpr TNamedUnit kMathSpaces[] = {
    {u"veryverythinmathspace", TMathMLUnit::mmu1MuSpace},
    {u"verythinmathspace", TMathMLUnit::mmu2MuSpace},
    {u"thinmathspace", TMathMLUnit::mmu3MuSpace},
    {u"mediummathspace", TMathMLUnit::mmu4MuSpace},
    {u"thickmathspace", TMathMLUnit::mmu5MuSpace},
    {u"verythickmathspace", TMathMLUnit::mmu6MuSpace},
    {u"veryverythickmathspace", TMathMLUnit::mmu7MuSpace},
    {u"negativeveryverythinmathspace", TMathMLUnit::mmuNeg1MuSpace},
    {u"negativeverythinmathspace", TMathMLUnit::mmuNeg2MuSpace},
    {u"negativethinmathspace", TMathMLUnit::mmuNeg3MuSpace},
    {u"negativemediummathspace", TMathMLUnit::mmuNeg4MuSpace},
    {u"negativethickmathspace", TMathMLUnit::mmuNeg5MuSpace},
    {u"negativeverythickmathspace", TMathMLUnit::mmuNeg6MuSpace},
    {u"negativeveryverythickmathspace", TMathMLUnit::mmuNeg7MuSpace},
};

// No unit here is the start of another, so the order of the rows does not affect the result.
constexpr TNamedUnit kUnits[] = {
    {u"em", TMathMLUnit::mmuEm},         {u"ex", TMathMLUnit::mmuEx},
    {u"px", TMathMLUnit::mmuPixel},      {u"in", TMathMLUnit::mmuInch},
    {u"cm", TMathMLUnit::mmuCentimeter}, {u"mm", TMathMLUnit::mmuMillimeter},
    {u"pt", TMathMLUnit::mmuPoint},      {u"pc", TMathMLUnit::mmuPica},
    {u"%", TMathMLUnit::mmuPercent},
};

constexpr TNamedUnit kPaddedUnits[] = {
    {u"height", TMathMLUnit::mmuHeight},
    {u"depth", TMathMLUnit::mmuDepth},
    {u"width", TMathMLUnit::mmuWidth},
};

// The same words as in kPaddedUnits, but for use after "%", where they give a percentage of the
// dimension.
constexpr TNamedUnit kPercentOf[] = {
    {u"height", TMathMLUnit::mmuPHeight},
    {u"depth", TMathMLUnit::mmuPDepth},
    {u"width", TMathMLUnit::mmuPWidth},
};

// Tries the names in table order. Without a match both index and unit keep their values, which
// CatchDimension relies on. What follows the name is not examined, so checking for leftover text
// is up to the caller.
template <size_t N>
bool CatchName(const TNamedUnit (&names)[N], std::u16string_view s, size_t& index, TMathMLUnit& unit) {
  for (const auto& n : names) {
    if (TCharHelper::IsEntity(s, n.Name, index)) {
      unit = n.Unit;
      return true;
    }
  }
  return false;
}

}  // namespace

bool SameMathMLText(std::u16string_view a, std::u16string_view b) {
  return EqualsIgnoreAsciiCase(a, b);
}

bool TCharHelper::IsWhiteSpaceOrControl(char16_t ch) {
  if (ch <= 0x20 || (ch >= 0x7F && ch <= 0xA0)) return true;  // controls, space, U+0085, U+00A0
  switch (ch) {
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return ch >= 0x2000 && ch <= 0x200A;
  }
}

bool TCharHelper::IsDigit(char16_t ch) {
  // The last run that starts at or below ch.
  auto it = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), ch);
  // Below '0' there is no run, and std::prev would step before the array.
  if (it == std::begin(kDigitZeros)) return false;
  // U+0665 finds the run at U+0660 and differs by 5, so it is a digit; ':' finds the run at '0'
  // and differs by 10, so it is not.
  return ch - *std::prev(it) < 10;
}

bool TCharHelper::IsEntity(std::u16string_view s, std::u16string_view entity, size_t& index) {
  // The first test keeps the unsigned subtraction from wrapping round when the index is past the
  // end.
  if (index > s.size() || s.size() - index < entity.size()) return false;
  if (!SameMathMLText(s.substr(index, entity.size()), entity)) return false;
  index += entity.size();
  return true;
}

bool TCharHelper::CatchNumber(bool allowPlus, std::u16string_view s, size_t& index, std::u16string& number) {
  number.clear();
  bool digits = false;
  bool point = false;
  while (index < s.size()) {
    char16_t ch = s[index];
    // The number is empty only before the first character is taken, so a later sign ends the scan:
    // "-1-2" gives "-1" and leaves the index at 2.
    if (number.empty() && (IsMinus(ch) || (allowPlus && ch == u'+'))) {
      // a sign opens the number
    } else if (IsDigit(ch)) {
      digits = true;
    } else if (IsPoint(ch) && !point) {
      point = true;
    } else {
      break;
    }
    number.push_back(ch);
    ++index;
  }
  // A lone sign or point gives false, yet the index has already moved past it and number holds it.
  return digits;
}

void TCharHelper::CatchWhitespace(std::u16string_view s, size_t& index) {
  while (index < s.size() && IsWhiteSpaceOrControl(s[index])) ++index;
}

bool TCharHelper::CatchMathSpace(std::u16string_view s, size_t& index, TMathMLUnit& dimension) {
  return CatchName(kMathSpaces, s, index, dimension);
}

bool TCharHelper::CatchDimension(bool mpadded, std::u16string_view s, size_t& index, TMathMLUnit& dimension) {
  if (CatchName(kUnits, s, index, dimension)) {
    if (mpadded && dimension == TMathMLUnit::mmuPercent) {
      // Looks ahead on a copy. In "50% height" the word is found after the space and the index
      // moves past it; when no such word follows, the index stays right after "%" and the
      // dimension remains mmuPercent.
      size_t i = index;
      CatchWhitespace(s, i);
      if (CatchName(kPercentOf, s, i, dimension)) index = i;
    }
    return true;
  }
  return mpadded && CatchName(kPaddedUnits, s, index, dimension);
}

}  // namespace formulant
