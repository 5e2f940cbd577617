/*
 * Runs the parsers that turn MathML attribute text into typed values, mostly by walking tables
 * that pair an input with the expected answer. Most parsers return whether they accept the text
 * and write the value through a reference, so results are compared only for accepted input. The
 * boolean and notation parsers have no refusal: text they do not know simply adds nothing or
 * counts as false. Plain and padded lengths share one checking function, because they fill the
 * same size structure under different grammars.
 */
#include "formats/mathml/mathml_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundations/text/unicode.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using U = TMathMLUnit;
using VT = TMathValueType;

// Turns a UTF-16 input into something printable, so that a failing table row names itself in the
// test log.
constexpr auto& Text = testing::U8;

// Outer whitespace is dropped and each inner run becomes one space, so "  a \t\n b  " gives "a b".
// In the last row the em space is an ordinary character, so the two spaces beside it are separate
// runs and both stay.
TEST(MathMLValues, CollapseWhitespace) {
  struct Case {
    std::u16string_view text;
    std::u16string_view collapsed;
  };
  const Case cases[] = {
      {u"", u""},
      {u"   ", u""},
      {u"a", u"a"},
      {u"  a \t\n b  ", u"a b"},
      {u"a\r\n\r\nb\fc", u"a b c"},
      // Only TAB, LF, FF, CR and space collapse.
      {u"a\vb", u"a\vb"},
      {u"\u00A0a\u00A0", u"\u00A0a\u00A0"},
      {u"a \u2003 b", u"a \u2003 b"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapseWhitespace(c.text), c.collapsed) << Text(c.text);
}

// Word splitting has a wider idea of whitespace than CollapseWhitespace: the no-break space and
// the em space, which collapsing leaves alone, separate words here. Runs of separators give no
// empty words, and blank text gives an empty list.
TEST(MathMLValues, SplitWords) {
  EXPECT_TRUE(SplitWords(u"").empty());
  EXPECT_TRUE(SplitWords(u" \t ").empty());
  const std::vector<std::u16string_view> words = {u"left", u"right", u"center", u"x"};
  EXPECT_EQ(SplitWords(u"  left\tright\u00A0\u2003center x"), words);
  EXPECT_EQ(SplitWords(u"one"), std::vector<std::u16string_view>{u"one"});
}

// Case is ignored, but the whole text must match: a leading space or one letter too many makes it
// false. Unknown text cannot be told from an explicit "false".
TEST(MathMLValues, Boolean) {
  for (auto t : {u"true", u"TRUE", u"True", u"on", u"ON", u"1"}) EXPECT_TRUE(ParseMathMLBoolean(t)) << Text(t);
  for (auto t : {u"false", u"yes", u"01", u"1.0", u"", u"t", u"onn", u" true"})
    EXPECT_FALSE(ParseMathMLBoolean(t)) << Text(t);
}

// The whole text must be one decimal number with an optional sign. Values outside 32 bits are
// refused rather than wrapped or clamped: 2147483647 passes, 2147483648 does not. Digits of other
// scripts, such as U+0661, are refused too.
TEST(MathMLValues, Integer) {
  struct Case {
    std::u16string_view text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {u"2", true, 2},
      {u"+2", true, 2},
      {u"-1", true, -1},
      {u"007", true, 7},
      {u"2147483647", true, 2147483647},
      {u"-2147483648", true, -2147483647 - 1},
      {u"2147483648", false, 0},
      {u"-2147483649", false, 0},
      {u"99999999999999999999", false, 0},
      {u"", false, 0},
      {u"+", false, 0},
      {u"1.0", false, 0},
      {u"0x1", false, 0},
      {u"\u0661", false, 0},
      {u"1 2", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -99, so a parser that reports success without writing its result fails the
    // comparison.
    int32_t v = -99;
    EXPECT_EQ(ParseMathMLInteger(c.text, v), c.ok) << Text(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << Text(c.text);
    }
  }
}

// One row of a length table. The value, unit and type matter only when ok is true; in refusal rows
// they are mere filler.
struct LengthCase {
  std::u16string_view text;
  bool ok;
  double value;
  U unit;
  VT type;
};

// Passes each row to the parser chosen by padded and compares number, unit and value type
// separately, so a failure shows which of them is wrong.
void CheckLengths(bool padded, std::initializer_list<LengthCase> cases) {
  for (const auto& c : cases) {
    // The starting number -1 appears in no accepted row, so a result left unwritten is noticed.
    TMathMLSize s{-1, VT::mvtExact, U::mmuPoint};
    bool ok = padded ? ParsePaddedLength(c.text, s) : ParseLength(c.text, s);
    EXPECT_EQ(ok, c.ok) << Text(c.text);
    // A disagreement about acceptance has already been reported above. With either side refusing
    // there is no meaningful size to compare, and the loop goes on to the next row.
    if (!ok || !c.ok) continue;
    EXPECT_DOUBLE_EQ(s.Value, c.value) << Text(c.text);
    EXPECT_EQ(s.SizeUnit, c.unit) << Text(c.text);
    EXPECT_EQ(s.ValueType, c.type) << Text(c.text);
  }
}

// Short names keep each table row on one line. Increment is expected only in the padded table, for
// text that starts with a sign.
constexpr VT X = VT::mvtExact;
constexpr VT I = VT::mvtIncrement;

// The unit follows the number directly and its case is ignored. A bare number gets the base size
// unit, and a percentage keeps its written number, so "50%" is 50 and not 0.5. A minus sign here
// is part of an exact value. For negative named spaces the sign sits in the unit:
// "negativemediummathspace" is 1 of mmuNeg4MuSpace.
TEST(MathMLValues, Length) {
  CheckLengths(false, {
      {u"1em", true, 1, U::mmuEm, X},
      {u"2.5ex", true, 2.5, U::mmuEx, X},
      {u"-3px", true, -3, U::mmuPixel, X},
      {u"1in", true, 1, U::mmuInch, X},
      {u"2cm", true, 2, U::mmuCentimeter, X},
      {u"10mm", true, 10, U::mmuMillimeter, X},
      {u"12pt", true, 12, U::mmuPoint, X},
      {u"1pc", true, 1, U::mmuPica, X},
      {u"1EM", true, 1, U::mmuEm, X},
      {u".5em", true, 0.5, U::mmuEm, X},
      {u"5.em", true, 5, U::mmuEm, X},
      {u"50%", true, 50, U::mmuPercent, X},
      {u"3", true, 3, U::mmuBaseSize, X},
      {u"-0.25", true, -0.25, U::mmuBaseSize, X},
      {u"100000pt", true, 100000, U::mmuPoint, X},
      // Named math spaces stand alone and count once.
      {u"thinmathspace", true, 1, U::mmu3MuSpace, X},
      {u"VeryThinMathSpace", true, 1, U::mmu2MuSpace, X},
      {u"veryverythickmathspace", true, 1, U::mmu7MuSpace, X},
      {u"negativeveryverythickmathspace", true, 1, U::mmuNeg7MuSpace, X},
      {u"negativemediummathspace", true, 1, U::mmuNeg4MuSpace, X},
  });
}

// The size limit applies to the written number whatever its unit or sign: 100000pt is accepted in
// the table of valid lengths, while 100000.5pt and -250000em are refused here. Exponents are not
// read, so the "e" in "1e3pt" counts as the start of an unknown unit.
TEST(MathMLValues, LengthRefusals) {
  CheckLengths(false, {
      {u"", false, 0, U::mmuEm, X},
      {u"em", false, 0, U::mmuEm, X},
      {u"+1em", false, 0, U::mmuEm, X},        // no plus sign outside mpadded
      {u"1 em", false, 0, U::mmuEm, X},        // no space before the unit
      {u"1em x", false, 0, U::mmuEm, X},
      {u"1emx", false, 0, U::mmuEm, X},
      {u"1mu", false, 0, U::mmuEm, X},
      {u"1height", false, 0, U::mmuEm, X},     // mpadded units only
      {u"50% height", false, 0, U::mmuEm, X},
      {u"1e3pt", false, 0, U::mmuEm, X},
      {u"1,5em", false, 0, U::mmuEm, X},
      {u"1.2.3em", false, 0, U::mmuEm, X},
      {u"-", false, 0, U::mmuEm, X},
      {u"abc", false, 0, U::mmuEm, X},
      {u"thinmathspace x", false, 0, U::mmuEm, X},
      {u"thinmathspacex", false, 0, U::mmuEm, X},
      {u"2thinmathspace", false, 0, U::mmuEm, X},
      {u"-thinmathspace", false, 0, U::mmuEm, X},  // a sign never makes a named space negative
      {u"\u0663em", false, 0, U::mmuEm, X},         // digits other than 0 to 9
      {u"100000.5pt", false, 0, U::mmuEm, X},      // absurdly large
      {u"-250000em", false, 0, U::mmuEm, X},
  });
  // A number far beyond the range of a double is refused, not turned into infinity.
  TMathMLSize s;
  // Four hundred nines are close to 10 to the power 400, while a double ends near 1.8 times 10 to
  // the power 308. Both length parsers are tried.
  EXPECT_FALSE(ParseLength(std::u16string(400, u'9') + u"pt", s));
  EXPECT_FALSE(ParsePaddedLength(u"+" + std::u16string(400, u'9'), s));
}

// A leading sign of either kind makes the value an increment and stays in the number: "-2pt" is an
// increment of -2, "2pt" would be exact. Spaces may stand before the unit and around the percent
// sign. With a percent sign the dimension words select other units: "50% height" is 50 of
// mmuPHeight, "2height" is 2 of mmuHeight.
TEST(MathMLValues, PaddedLength) {
  CheckLengths(true, {
      {u"+1em", true, 1, U::mmuEm, I},
      {u"-2pt", true, -2, U::mmuPoint, I},
      {u"3pt", true, 3, U::mmuPoint, X},
      {u"3 em", true, 3, U::mmuEm, X},
      {u"+3 em", true, 3, U::mmuEm, I},
      {u"3", true, 3, U::mmuBaseSize, X},
      {u"+3", true, 3, U::mmuBaseSize, I},
      {u"50%", true, 50, U::mmuPercent, X},
      {u"50% height", true, 50, U::mmuPHeight, X},
      {u"50%height", true, 50, U::mmuPHeight, X},
      {u"10%depth", true, 10, U::mmuPDepth, X},
      {u"+10 % width", true, 10, U::mmuPWidth, I},
      {u"2height", true, 2, U::mmuHeight, X},
      {u"1 depth", true, 1, U::mmuDepth, X},
      {u"-0.5width", true, -0.5, U::mmuWidth, I},
      {u"+1thinmathspace", true, 1, U::mmu3MuSpace, I},
      {u"2 negativethinmathspace", true, 2, U::mmuNeg3MuSpace, X},
  });
  // Padded lengths still need a number, take one sign at most and allow nothing after the unit.
  CheckLengths(true, {
      {u"thinmathspace", false, 0, U::mmuEm, X},  // a named space needs a number here
      {u"", false, 0, U::mmuEm, X},
      {u"+", false, 0, U::mmuEm, X},
      {u"width", false, 0, U::mmuEm, X},
      {u"1 em x", false, 0, U::mmuEm, X},
      {u"50% height x", false, 0, U::mmuEm, X},
      {u"1e2", false, 0, U::mmuEm, X},
      {u"abc", false, 0, U::mmuEm, X},
      {u"++1em", false, 0, U::mmuEm, X},
  });
}

TEST(MathMLValues, Lists) {
  std::vector<TMathMLSize> sizes;
  ASSERT_TRUE(ParseLengthList(u"1ex \t2em 3", sizes));
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0].SizeUnit, U::mmuEx);
  EXPECT_EQ(sizes[1].SizeUnit, U::mmuEm);
  EXPECT_DOUBLE_EQ(sizes[1].Value, 2);
  EXPECT_EQ(sizes[2].SizeUnit, U::mmuBaseSize);
  // Empty text is a valid list without items. The vector still holds three sizes from the call
  // above, so this also shows that a call replaces old contents instead of appending.
  EXPECT_TRUE(ParseLengthList(u"", sizes));
  EXPECT_TRUE(sizes.empty());
  // One bad item refuses the whole list.
  EXPECT_FALSE(ParseLengthList(u"1ex foo", sizes));
  // The space separates items, leaving "ex" as a length without a number, which is refused.
  EXPECT_FALSE(ParseLengthList(u"1 ex", sizes));

  std::vector<TAtomAlign> aligns;
  ASSERT_TRUE(ParseHorizontalAlignList(u"left Right center", aligns));
  EXPECT_EQ(aligns, (std::vector<TAtomAlign>{TAtomAlign::aaLeft, TAtomAlign::aaRight, TAtomAlign::aaCenter}));
  EXPECT_FALSE(ParseHorizontalAlignList(u"left middle", aligns));
  // Blank text is accepted as an empty list, although ParseHorizontalAlign refuses an empty word.
  EXPECT_TRUE(ParseHorizontalAlignList(u" ", aligns));
  EXPECT_TRUE(aligns.empty());

  std::vector<TMatrixLineStyle> styles;
  ASSERT_TRUE(ParseLineStyleList(u"solid none DASHED", styles));
  EXPECT_EQ(styles, (std::vector<TMatrixLineStyle>{TMatrixLineStyle::mlsSolidLine, TMatrixLineStyle::mlsNoLine,
                                                   TMatrixLineStyle::mlsDashLine}));
  EXPECT_FALSE(ParseLineStyleList(u"solid dotted", styles));
}

TEST(MathMLValues, Keywords) {
  using V = TMathVariant;
  struct VariantCase {
    std::u16string_view text;
    V variant;
  };
  const VariantCase variants[] = {
      {u"normal", V::mvNormal},
      {u"bold", V::mvBold},
      {u"italic", V::mvItalic},
      {u"bold-italic", V::mvBoldItalic},
      {u"double-struck", V::mvDoubleStruck},
      {u"bold-fraktur", V::mvBoldFraktur},
      {u"script", V::mvScript},
      {u"bold-script", V::mvBoldScript},
      {u"fraktur", V::mvFraktur},
      {u"sans-serif", V::mvSansSerif},
      {u"bold-sans-serif", V::mvBoldSansSerif},
      {u"sans-serif-italic", V::mvSansSerifItalic},
      {u"sans-serif-bold-italic", V::mvSansSerifBoldItalic},
      {u"monospace", V::mvMonospace},
      {u"BOLD", V::mvBold},
  };
  for (const auto& c : variants) {
    // No row expects mvDefault, so an unwritten result is noticed.
    V v = V::mvDefault;
    EXPECT_TRUE(ParseMathVariant(c.text, v)) << Text(c.text);
    EXPECT_EQ(v, c.variant) << Text(c.text);
  }
  V v;
  // The enumerator mvDefault has no spelling in the attribute, a space does not replace the
  // hyphen, and the beginning of a longer name is not enough. "initial" and "tailed" are variants
  // of the MathML standard that this parser refuses.
  for (auto t : {u"", u"default", u"bold-sans", u"initial", u"tailed", u"bold italic"})
    EXPECT_FALSE(ParseMathVariant(t, v)) << Text(t);

  TAtomAlign a;
  ASSERT_TRUE(ParseHorizontalAlign(u"left", a));
  EXPECT_EQ(a, TAtomAlign::aaLeft);
  ASSERT_TRUE(ParseHorizontalAlign(u"Center", a));
  EXPECT_EQ(a, TAtomAlign::aaCenter);
  ASSERT_TRUE(ParseHorizontalAlign(u"right", a));
  EXPECT_EQ(a, TAtomAlign::aaRight);
  EXPECT_FALSE(ParseHorizontalAlign(u"centre", a));
  EXPECT_FALSE(ParseHorizontalAlign(u"", a));

  TMatrixLineStyle s;
  ASSERT_TRUE(ParseLineStyle(u"none", s));
  EXPECT_EQ(s, TMatrixLineStyle::mlsNoLine);
  ASSERT_TRUE(ParseLineStyle(u"solid", s));
  EXPECT_EQ(s, TMatrixLineStyle::mlsSolidLine);
  ASSERT_TRUE(ParseLineStyle(u"dashed", s));
  EXPECT_EQ(s, TMatrixLineStyle::mlsDashLine);
  EXPECT_FALSE(ParseLineStyle(u"dotted", s));  // no word for dotted lines
}

// The text is an alignment word, optionally followed by a signed row number. A second word must be
// a whole number or everything is refused, while words after it are ignored: "top 2 more" gives
// row 2, "top x" fails.
TEST(MathMLValues, TableAlign) {
  using A = TMathMLTableAlign;
  struct Case {
    std::u16string_view text;
    bool ok;
    A align;
    int32_t row;
  };
  const Case cases[] = {
      {u"top", true, A::mtaTop, 0},
      {u"bottom", true, A::mtaBottom, 0},
      {u"center", true, A::mtaCenter, 0},
      {u"AXIS 2", true, A::mtaAxis, 2},
      {u"baseline -1", true, A::mtaBaseline, -1},
      {u"top +3", true, A::mtaTop, 3},
      {u"top 2 more", true, A::mtaTop, 2},
      {u"", false, A::mtaTop, 0},
      {u"middle", false, A::mtaTop, 0},
      {u"2 top", false, A::mtaTop, 0},
      {u"top x", false, A::mtaTop, 0},
      {u"top 1.5", false, A::mtaTop, 0},
  };
  for (const auto& c : cases) {
    A align = A::mtaCenter;
    // With 99 as the start, a word without a number passes only if the parser itself writes row 0.
    int32_t row = 99;
    EXPECT_EQ(ParseTableAlign(c.text, align, row), c.ok) << Text(c.text);
    if (!c.ok) continue;
    EXPECT_EQ(align, c.align) << Text(c.text);
    EXPECT_EQ(row, c.row) << Text(c.text);
  }
}

// Words add up to a set of sides, with the radical reported separately because it is not a side.
// Unknown words are skipped without spoiling the rest. Some words stand for several sides:
// "actuarial" is right and top, so "actuarial left box" adds nothing beyond the four sides of
// "box".
TEST(MathMLValues, Notation) {
  using enum TBoxedSide;
  struct Case {
    std::u16string_view text;
    TBoxedSides sides;
    bool radical;
  };
  const TBoxedSides box = {bsLeft, bsRight, bsTop, bsBottom};
  const Case cases[] = {
      {u"box", box, false},
      {u"box radical", box, true},
      {u"RADICAL", {}, true},
      {u"roundedbox", {bsRoundBox}, false},
      {u"circle", {bsCircle}, false},
      {u"left", {bsLeft}, false},
      {u"right", {bsRight}, false},
      {u"top", {bsTop}, false},
      {u"bottom", {bsBottom}, false},
      {u"actuarial", {bsRight, bsTop}, false},
      {u"madruwb", {bsRight, bsBottom}, false},
      {u"longdiv", {bsLongdiv}, false},
      {u"updiagonalstrike", {bsStrikeBLTR}, false},
      {u"downdiagonalstrike", {bsStrikeTLBR}, false},
      {u"verticalstrike", {bsStrikeV}, false},
      {u"horizontalstrike", {bsStrikeH}, false},
      {u"updiagonalarrow", {bsArrowBLTR}, false},
      // The arrow is written with a strike word of its own; only a second one is a strike.
      {u"updiagonalstrike updiagonalarrow northeastarrow", {bsArrowBLTR}, false},
      {u"updiagonalstrike updiagonalstrike updiagonalarrow northeastarrow", {bsStrikeBLTR, bsArrowBLTR}, false},
      {u"phasorangle", {bsPhasorAngle}, false},
      {u"circle left  top", {bsCircle, bsLeft, bsTop}, false},
      {u"actuarial left box", box, false},
      {u"unknown", {}, false},
      {u"bogus circle", {bsCircle}, false},
      {u"", {}, false},
  };
  for (const auto& c : cases) {
    // Starting from the opposite of the expected flag forces the parser to write it in both
    // directions, even for empty text.
    bool radical = !c.radical;
    EXPECT_EQ(ParseNotation(c.text, radical).Bits(), c.sides.Bits()) << Text(c.text);
    EXPECT_EQ(radical, c.radical) << Text(c.text);
  }
}

}  // namespace
}  // namespace formulant
