/*
 * Turns the text of MathML attributes into numbers, units, enum values and side sets. Lengths go
 * through the TCharHelper scanners, which cut off the number and the unit while an index moves
 * along the text; ConvertNumber then makes a bounded double of the digits. Keywords are looked up
 * in small tables by FindKeyword, and the list parsers split the text into words and apply the
 * single-value parser to each. No state is kept between calls.
 */
#include "formats/mathml/mathml_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "formats/mathml/mathml_chars.h"

namespace formulant {

namespace {

// A no-break space (U+00A0) is not in this set, so CollapseWhitespace keeps it as text.
bool IsCollapsibleSpace(char16_t ch) {
  return ch == u'\t' || ch == u'\n' || ch == u'\f' || ch == u'\r' || ch == u' ';
}

// The number a scanner took, read with '.' as the decimal separator whatever the locale;
// only the digits 0 to 9 are numbers here.
bool ConvertNumber(std::u16string_view number, double& value, double AMaxValue = kMaxMathMLLengthValue) {
  std::string ascii;
  ascii.reserve(number.size());
  for (char16_t ch : number) {
    // Must come before the narrowing cast: U+0135, for one, would lose its high byte and turn into
    // 0x35, the digit '5'.
    if (ch > 0x7F) return false;
    ascii.push_back(static_cast<char>(ch));
  }
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  // from_chars takes a leading '-' but not a '+', so the plus is stepped over here.
  if (first != last && *first == '+') ++first;
  double v = 0;
  // The fixed format knows no exponent: for "1e3" it stops at the 'e', and the check that ptr
  // reached last then refuses the text.
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  // from_chars also reads "inf" and "nan", and a NaN would pass the magnitude comparison, hence
  // the separate finite test. The limit itself is allowed: with 100000 as AMaxValue, 100000 and
  // -100000 pass and 100000.5 does not.
  if (ec != std::errc{} || ptr != last || !std::isfinite(v) || std::fabs(v) > AMaxValue) return false;
  value = v;
  return true;
}

template <typename T>
struct TKeyword {
  std::u16string_view Word;
  T Value;
};

// Linear search in table order; without a match `value` keeps what the caller put there.
template <typename T, size_t N>
bool FindKeyword(const TKeyword<T> (&table)[N], std::u16string_view text, T& value) {
  for (const auto& k : table) {
    if (SameMathMLText(text, k.Word)) {
      value = k.Value;
      return true;
    }
  }
  return false;
}

// Stops at the first word that `parse` refuses, with the words before it already in `values`. A
// text without words succeeds with an empty list.
template <typename T, typename Parse>
bool ParseList(std::u16string_view text, std::vector<T>& values, Parse parse) {
  values.clear();
  for (auto word : SplitWords(text)) {
    T v{};
    if (!parse(word, v)) return false;
    values.push_back(v);
  }
  return true;
}

}  // namespace

std::u16string CollapseWhitespace(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  bool pendingSpace = false;
  for (char16_t ch : text) {
    if (IsCollapsibleSpace(ch)) {
      // A space is only noted here and written when a further character follows, so a trailing run
      // vanishes. A leading run is dropped because the result is still empty: " a \n b " becomes
      // "a b".
      pendingSpace = !result.empty();
      continue;
    }
    if (pendingSpace) result.push_back(u' ');
    pendingSpace = false;
    result.push_back(ch);
  }
  return result;
}

// The words are views into `text`, so they are valid only as long as the characters it refers to.
std::vector<std::u16string_view> SplitWords(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && TCharHelper::IsWhiteSpaceOrControl(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !TCharHelper::IsWhiteSpaceOrControl(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool ParseMathMLBoolean(std::u16string_view text) {
  return text == u"1" || SameMathMLText(text, u"true") || SameMathMLText(text, u"on");
}

bool ParseMathMLInteger(std::u16string_view text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    char16_t ch = text[i];
    if (ch < u'0' || ch > u'9') return false;
    v = v * 10 + (ch - u'0');
    // Checked after every digit, which also keeps the 64-bit value from overflowing however long
    // the text is. The bound is one above the largest int32_t so that the digits of -2147483648
    // get through; line by line, the sign is settled only after the loop.
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  // Refuses 2147483648 without a minus, which the loop let through; negated it fits.
  if (v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParseLength(std::u16string_view text, TMathMLSize& size, double AMaxValue) {
  size_t i = 0;
  std::u16string number;
  if (!TCharHelper::CatchNumber(false, text, i, number)) {
    // No number: a named math space standing alone (a sign before it is not taken).
    i = 0;
    TMathMLUnit unit;
    if (!TCharHelper::CatchMathSpace(text, i, unit) || i != text.size()) return false;
    size = {1, TMathValueType::mvtExact, unit};
    return true;
  }
  // Stays in force when the text ends right after the number, as in "2".
  TMathMLUnit unit = TMathMLUnit::mmuBaseSize;
  if (i < text.size()) {
    if (!TCharHelper::CatchDimension(false, text, i, unit)) return false;
    TCharHelper::CatchWhitespace(text, i);
    if (i != text.size()) return false;
  }
  double value;
  if (!ConvertNumber(number, value, AMaxValue)) return false;
  size = {value, TMathValueType::mvtExact, unit};
  return true;
}

bool ParsePaddedLength(std::u16string_view text, TMathMLSize& size) {
  size_t i = 0;
  std::u16string number;
  if (!TCharHelper::CatchNumber(true, text, i, number)) return false;
  TCharHelper::CatchWhitespace(text, i);
  TMathMLUnit unit = TMathMLUnit::mmuBaseSize;
  if (i < text.size()) {
    if (!TCharHelper::CatchMathSpace(text, i, unit) && !TCharHelper::CatchDimension(true, text, i, unit)) return false;
    TCharHelper::CatchWhitespace(text, i);
    if (i != text.size()) return false;
  }
  double value;
  if (!ConvertNumber(number, value)) return false;
  // The sign character decides, not the value: "+0" is an increment too, and "-5" is an increment
  // of -5. ConvertNumber has already refused an empty number, so front() has a character to read.
  auto type = TCharHelper::IsSign(number.front()) ? TMathValueType::mvtIncrement : TMathValueType::mvtExact;
  size = {value, type, unit};
  return true;
}

bool ParseLengthList(std::u16string_view text, std::vector<TMathMLSize>& sizes) {
  // The lambda lets ParseLength use its default limit; a plain function pointer would need all
  // three arguments.
  return ParseList(text, sizes, [](std::u16string_view w, TMathMLSize& s) { return ParseLength(w, s); });
}

bool ParseMathVariant(std::u16string_view text, TMathVariant& variant) {
  static constexpr TKeyword<TMathVariant> kVariants[] = {
      {u"normal", TMathVariant::mvNormal},
      {u"bold", TMathVariant::mvBold},
      {u"italic", TMathVariant::mvItalic},
      {u"bold-italic", TMathVariant::mvBoldItalic},
      {u"double-struck", TMathVariant::mvDoubleStruck},
      {u"bold-fraktur", TMathVariant::mvBoldFraktur},
      {u"script", TMathVariant::mvScript},
      {u"bold-script", TMathVariant::mvBoldScript},
      {u"fraktur", TMathVariant::mvFraktur},
      {u"sans-serif", TMathVariant::mvSansSerif},
      {u"bold-sans-serif", TMathVariant::mvBoldSansSerif},
      {u"sans-serif-italic", TMathVariant::mvSansSerifItalic},
      {u"sans-serif-bold-italic", TMathVariant::mvSansSerifBoldItalic},
      {u"monospace", TMathVariant::mvMonospace},
  };
  return FindKeyword(kVariants, text, variant);
}

bool ParseHorizontalAlign(std::u16string_view text, TAtomAlign& align) {
  static constexpr TKeyword<TAtomAlign> kAligns[] = {
      {u"left", TAtomAlign::aaLeft},
      {u"center", TAtomAlign::aaCenter},
      {u"right", TAtomAlign::aaRight},
  };
  return FindKeyword(kAligns, text, align);
}

bool ParseHorizontalAlignList(std::u16string_view text, std::vector<TAtomAlign>& aligns) {
  return ParseList(text, aligns, [](std::u16string_view w, TAtomAlign& a) { return ParseHorizontalAlign(w, a); });
}

bool ParseLineStyle(std::u16string_view text, TMatrixLineStyle& style, bool ownWords) {
  static constexpr TKeyword<TMatrixLineStyle> kStyles[] = {
      {u"none", TMatrixLineStyle::mlsNoLine},
      {u"solid", TMatrixLineStyle::mlsSolidLine},
      {u"dashed", TMatrixLineStyle::mlsDashLine},
  };
  // Kept out of the table so that without ownWords the word is refused.
  if (ownWords && text == u"dotted") {
    style = TMatrixLineStyle::mlsDotLine;
    return true;
  }
  return FindKeyword(kStyles, text, style);
}

bool ParseLineStyleList(std::u16string_view text, std::vector<TMatrixLineStyle>& styles, bool ownWords) {
  return ParseList(text, styles,
                   [&](std::u16string_view w, TMatrixLineStyle& s) { return ParseLineStyle(w, s, ownWords); });
}

bool ParseTableAlign(std::u16string_view text, TMathMLTableAlign& align, int32_t& row) {
  static constexpr TKeyword<TMathMLTableAlign> kAligns[] = {
      {u"top", TMathMLTableAlign::mtaTop},
      {u"bottom", TMathMLTableAlign::mtaBottom},
      {u"center", TMathMLTableAlign::mtaCenter},
      {u"axis", TMathMLTableAlign::mtaAxis},
      {u"baseline", TMathMLTableAlign::mtaBaseline},
  };
  auto words = SplitWords(text);
  if (words.empty() || !FindKeyword(kAligns, words[0], align)) return false;
  row = 0;
  // The size test comes first, so words[1] is read only if it exists. "bottom -2" gives row -2;
  // "top x" fails although `align` is already set.
  return words.size() < 2 || ParseMathMLInteger(words[1], row);
}

TBoxedSides ParseNotation(std::u16string_view text, bool& radical) {
  using enum TBoxedSide;
  static const TKeyword<TBoxedSides> kNotations[] = {
      {u"box", {bsLeft, bsRight, bsTop, bsBottom}},
      {u"roundedbox", {bsRoundBox}},
      {u"circle", {bsCircle}},
      {u"left", {bsLeft}},
      {u"right", {bsRight}},
      {u"top", {bsTop}},
      {u"bottom", {bsBottom}},
      {u"actuarial", {bsRight, bsTop}},
      {u"madruwb", {bsRight, bsBottom}},
      {u"longdiv", {bsLongdiv}},
      {u"updiagonalstrike", {bsStrikeBLTR}},
      {u"downdiagonalstrike", {bsStrikeTLBR}},
      {u"verticalstrike", {bsStrikeV}},
      {u"horizontalstrike", {bsStrikeH}},
      {u"updiagonalarrow", {bsArrowBLTR}},
      {u"phasorangle", {bsPhasorAngle}},
  };
  radical = false;
  TBoxedSides sides;
  // The up-diagonal arrow is written with a strike word of its own ("updiagonalstrike
  // updiagonalarrow northeastarrow"): a strike counts only when there are more strike words
  // than arrow words.
  int strikes = 0, arrows = 0;
  for (auto word : SplitWords(text)) {
    // Fresh for each word, so a word adds only its own sides.
    TBoxedSides add;
    if (SameMathMLText(word, u"radical")) {
      radical = true;
    } else if (FindKeyword(kNotations, word, add)) {
      strikes += add.Contains(bsStrikeBLTR) ? 1 : 0;
      arrows += add.Contains(bsArrowBLTR) ? 1 : 0;
      sides = sides | add;
    }
  }
  // Decided after the loop because the words may come in any order. One strike word and one arrow
  // word leave the arrow alone; two strike words and one arrow word keep both marks; without an
  // arrow word the strike stays.
  if (arrows > 0 && strikes <= arrows) sides.Exclude(bsStrikeBLTR);
  return sides;
}

}  // namespace formulant
