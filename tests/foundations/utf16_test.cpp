/*
 * Checks the UTF-16 helpers on single code points, on text read one code point at a time, and on
 * text written that way. The tables lean on the borders of the surrogate ranges and on surrogates
 * without a partner. One rule joins reading and writing: what is not a scalar value becomes
 * U+FFFD. A read of a lone surrogate still moves on by one unit, so a walk over damaged text comes
 * to its end.
 */
#include "foundations/text/utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace formulant {
namespace {

constexpr char16_t kHigh = 0xD835, kLow = 0xDC00;  // U+1D400 MATHEMATICAL BOLD CAPITAL A

TEST(CodePointValidity, ScalarValuesAndSurrogates) {
  struct Case {
    uint32_t code;
    bool high, low, scalar;
  };
  // The rows sit on both sides of the limits: surrogates run from 0xD800 to 0xDFFF, and 0x10FFFF
  // is the last code point. 0x1D800 ends in the same 16 bits as a high surrogate, so a test that
  // cut the code to 16 bits would get it wrong.
  const Case cases[] = {
      {0x0000, false, false, true},   {0x0041, false, false, true},   {0xD7FF, false, false, true},
      {0xD800, true, false, false},   {0xDBFF, true, false, false},   {0xDC00, false, true, false},
      {0xDFFF, false, true, false},   {0xE000, false, false, true},   {0xFFFD, false, false, true},
      {0xFFFE, false, false, true},   {0xFFFF, false, false, true},   {0x10000, false, false, true},
      {0x10FFFF, false, false, true}, {0x110000, false, false, false}, {0x1D800, false, false, true},
      {0xFFFFFFFF, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsHighSurrogate(c.code), c.high);
    EXPECT_EQ(IsLowSurrogate(c.code), c.low);
    EXPECT_EQ(IsSurrogate(c.code), c.high || c.low);
    EXPECT_EQ(IsScalarValue(c.code), c.scalar);
    EXPECT_EQ(WritableCodePoint(c.code), c.scalar ? c.code : 0xFFFDu);
    // Written as one unit below U+10000, a pair above; anything else as U+FFFD.
    std::u16string expected;
    // Above U+FFFF the code less 0x10000 fits in 20 bits, split into two tens: 0x1D400 leaves
    // 0xD400, whose upper part 0x35 gives 0xD835 and whose lower part 0 gives 0xDC00.
    if (!c.scalar)
      expected = u"\uFFFD";
    else if (c.code < 0x10000)
      expected = std::u16string(1, static_cast<char16_t>(c.code));
    else
      expected = {static_cast<char16_t>(0xD800 + ((c.code - 0x10000) >> 10)),
                  static_cast<char16_t>(0xDC00 + ((c.code - 0x10000) & 0x3FF))};
    EXPECT_EQ(UCS4ToString(c.code), expected);
  }
}

TEST(CodePointValidity, SurrogatePairsRoundTrip) {
  for (char32_t cp : {0x10000u, 0x1D400u, 0x1FFFFu, 0x10FFFFu}) {
    std::u16string units;
    AppendUtf16(units, cp);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_TRUE(IsHighSurrogate(units[0]));
    EXPECT_TRUE(IsLowSurrogate(units[1]));
    EXPECT_EQ(DecodeSurrogatePair(units[0], units[1]), cp);
  }
  EXPECT_EQ(DecodeSurrogatePair(0xD800, 0xDC00), 0x10000u);
  EXPECT_EQ(DecodeSurrogatePair(0xDBFF, 0xDFFF), 0x10FFFFu);
}

// Reading the code point at the start of each text: its value and its units. A surrogate
// without its partner reads as U+FFFD and takes one unit, so the next read starts at the
// unit after it.
TEST(Utf16Reading, CodePointAtStart) {
  struct Case {
    std::u16string text;
    uint32_t code;
    size_t units;
    bool lone;  // the text holds a lone surrogate
  };
  const Case cases[] = {
      {u"a", u'a', 1, false},
      {u"\uFFFF", 0xFFFF, 1, false},
      {{kHigh, kLow}, 0x1D400, 2, false},
      {{kHigh, kLow, u'x'}, 0x1D400, 2, false},
      {{0xD800, 0xDC00}, 0x10000, 2, false},
      {{0xDBFF, 0xDFFF}, 0x10FFFF, 2, false},
      {{kHigh}, 0xFFFD, 1, true},               // high at the end
      {{kHigh, u'x'}, 0xFFFD, 1, true},         // high before a plain unit
      {{kHigh, kHigh, kLow}, 0xFFFD, 1, true},  // high before a pair
      {{kLow}, 0xFFFD, 1, true},                // low alone
      {{kLow, kHigh}, 0xFFFD, 1, true},         // pair in the wrong order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    // No row expects 99, so the check fails if GetUCS4Char leaves the length unset.
    size_t length = 99;
    EXPECT_EQ(GetUCS4Char(c.text, 0, length), c.code);
    EXPECT_EQ(length, c.units);
    EXPECT_EQ(CodePointUnits(c.text, 0), c.units);
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(c.text, i), c.code);
    EXPECT_EQ(i, c.units);
    EXPECT_EQ(HasLoneSurrogate(c.text), c.lone);
  }
}

TEST(Utf16Reading, WalksAWholeText) {
  // Nine units that read as seven code points: the lone low, the lone high before the letter and
  // the high at the very end count as one each.
  const std::u16string text = {u'a', kLow, kHigh, kLow, kHigh, u'b', 0xDBFF, 0xDFFF, kHigh};
  const uint32_t expected[] = {u'a', 0xFFFD, 0x1D400, 0xFFFD, u'b', 0x10FFFF, 0xFFFD};
  size_t n = 0;
  for (size_t i = 0; i < text.size();) {
    // Stops the test before expected is indexed past its end, should the walk yield too many code
    // points.
    ASSERT_LT(n, std::size(expected));
    const size_t start = i;
    EXPECT_EQ(NextCodePoint(text, i), expected[n]);
    size_t length = 0;
    EXPECT_EQ(GetUCS4Char(text, start, length), expected[n]);
    EXPECT_EQ(start + length, i);
    ++n;
  }
  EXPECT_EQ(n, std::size(expected));
  EXPECT_EQ(CountCodePoints(text), static_cast<int32_t>(std::size(expected)));
  EXPECT_EQ(CountCodePoints(u""), 0);
  size_t length = 7;
  // At the end of the text there is nothing to read: code and length are both 0, and the 7 set
  // before must be overwritten.
  EXPECT_EQ(GetUCS4Char(text, text.size(), length), 0u);
  EXPECT_EQ(length, 0u);
  EXPECT_FALSE(HasLoneSurrogate(u""));
  EXPECT_FALSE(HasLoneSurrogate(u"plain \u00E9 text"));
}

TEST(Utf16Writing, AppendsReplacementForNonScalars) {
  std::u16string text = u"x";
  AppendUCS4Char(text, 0xDC00);
  AppendUCS4Char(text, 0x1D400);
  AppendUCS4Char(text, 0x110000);
  AppendUCS4Char(text, 0);
  // The braces keep the final zero unit in the expected string; a literal turned into a string
  // through its pointer would stop there.
  EXPECT_EQ(text, (std::u16string{u'x', 0xFFFD, kHigh, kLow, 0xFFFD, u'\0'}));
}

}  // namespace
}  // namespace formulant
