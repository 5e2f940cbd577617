/*
 * Tests the small scanners that take MathML attribute values apart: character classes, numbers,
 * blanks, named spaces and units. The scanners take a text and a position by reference and move
 * the position past what they read, so they can be called one after another: in "12.5em"
 * CatchNumber stops at 4 and CatchDimension can go on from there. The word and unit scanners leave
 * position and result alone when nothing matches, whereas CatchNumber may move even when it fails.
 * The tables therefore check the end position in failing cases as well.
 */
#include "formats/mathml/mathml_chars.h"

#include <gtest/gtest.h>

#include <string>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

using U = TMathMLUnit;

// The lists meet at the edges of the ranges: 0x00A0 is in and 0x00A1 out, 0x200A is in and the
// zero width space 0x200B out. The cast to int lets a failure show the code in hex.
TEST(MathMLChars, WhiteSpaceOrControl) {
  const char16_t yes[] = {0x0000, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x001F, 0x0020, 0x007F,
                          0x0085, 0x009F, 0x00A0, 0x1680, 0x2000, 0x2005, 0x200A, 0x2028, 0x2029,
                          0x202F, 0x205F, 0x3000};
  const char16_t no[] = {u'a', u'0', u'-', 0x00A1, 0x180E, 0x200B, 0x200D, 0x2060, 0x2062, 0xFEFF, 0x3001};
  for (char16_t ch : yes) EXPECT_TRUE(TCharHelper::IsWhiteSpaceOrControl(ch)) << std::hex << int(ch);
  for (char16_t ch : no) EXPECT_FALSE(TCharHelper::IsWhiteSpaceOrControl(ch)) << std::hex << int(ch);
}

TEST(MathMLChars, DecimalDigitsOfEveryScript) {
  // Arabic-Indic, Devanagari, New Tai Lue (ten digits then a non-decimal one), full width.
  const char16_t yes[] = {u'0', u'5', u'9', 0x0660, 0x0669, 0x0966, 0x096F, 0x19D0, 0x19D9, 0xFF10, 0xFF19};
  // Superscripts and circled digits are numbers but not decimal digits.
  const char16_t no[] = {u'/', u':', u'a', 0x00B2, 0x00B9, 0x00BD, 0x066A, 0x19DA, 0x2070, 0x2460, 0xFF1A, 0xFFFF};
  for (char16_t ch : yes) EXPECT_TRUE(TCharHelper::IsDigit(ch)) << std::hex << int(ch);
  for (char16_t ch : no) EXPECT_FALSE(TCharHelper::IsDigit(ch)) << std::hex << int(ch);

  // A comma counts as a digit part here, yet CatchNumber below stops at it and reads "1,5" as 1.
  EXPECT_TRUE(TCharHelper::IsDigitPart(u','));
  EXPECT_TRUE(TCharHelper::IsDigitPart(u'.'));
  EXPECT_TRUE(TCharHelper::IsDigitPart(0x0663));
  EXPECT_FALSE(TCharHelper::IsDigitPart(u'-'));
  EXPECT_TRUE(TCharHelper::IsSign(u'+'));
  EXPECT_TRUE(TCharHelper::IsSign(u'-'));
  // Only the ASCII hyphen is a sign; the typographic minus U+2212 is not.
  EXPECT_FALSE(TCharHelper::IsSign(0x2212));
  EXPECT_TRUE(TCharHelper::IsMinus(u'-'));
  EXPECT_FALSE(TCharHelper::IsMinus(u'+'));
}

TEST(MathMLChars, EntityMatchesWithoutCaseAndMovesOnlyOnSuccess) {
  struct Case {
    std::u16string_view text;
    size_t start;
    std::u16string_view entity;
    bool match;
    // An absolute index into the text, not a length. On a mismatch it equals start, even where
    // start already lies past the end of the text.
    size_t end;
  };
  const Case cases[] = {
      {u"12EM", 2, u"em", true, 4},
      {u"12Em x", 2, u"em", true, 4},
      {u"12e", 2, u"em", false, 2},     // runs past the end
      {u"12", 2, u"em", false, 2},      // at the end
      {u"12px", 2, u"pt", false, 2},
      {u"abc", 5, u"a", false, 5},      // a position past the end
      {u"x", 0, u"", true, 0},
  };
  for (const auto& c : cases) {
    size_t i = c.start;
    EXPECT_EQ(TCharHelper::IsEntity(c.text, c.entity, i), c.match) << Utf16ToUtf8(c.text);
    EXPECT_EQ(i, c.end) << Utf16ToUtf8(c.text);
  }
  EXPECT_TRUE(SameMathMLText(u"Bold-Italic", u"bold-italic"));
  EXPECT_FALSE(SameMathMLText(u"bold", u"bolt"));
  // The whole texts must agree here, unlike IsEntity above, which is content with a match at the
  // position and ignores what follows, as in "12Em x".
  EXPECT_FALSE(SameMathMLText(u"bold", u"bol"));
  // Only ASCII letters fold: the Kelvin sign is no 'k'.
  EXPECT_FALSE(SameMathMLText(u"thic\u212A", u"thick"));
}

TEST(MathMLChars, CatchNumber) {
  struct Case {
    bool allowPlus;
    std::u16string_view text;
    size_t start;
    bool result;
    // Holds what was consumed even when the result is false: for "-+3" the sign is taken, the '+'
    // stops the scan before any digit, and the number is "-" with the end at 1.
    std::u16string_view number;
    size_t end;
  };
  // At least one digit is needed, before or after the point, so "5." and ".5" are numbers and "."
  // is not. In "1.2.3" the scan takes 1, the point and 2, then stops at index 3 before the second
  // point.
  const Case cases[] = {
      {false, u"12.5em", 0, true, u"12.5", 4},
      {false, u"-3pt", 0, true, u"-3", 2},
      {false, u"+3", 0, false, u"", 0},    // '+' only when allowed
      {true, u"+3", 0, true, u"+3", 2},
      {true, u"-+3", 0, false, u"-", 1},    // one sign, at the start
      {false, u"--1", 0, false, u"-", 1},
      {false, u"-", 0, false, u"-", 1},
      {false, u".", 0, false, u".", 1},
      {false, u".5", 0, true, u".5", 2},
      {false, u"5.", 0, true, u"5.", 2},
      {false, u"1.2.3", 0, true, u"1.2", 3},  // a second point ends the number
      {false, u"1-2", 0, true, u"1", 1},
      {false, u"1,5", 0, true, u"1", 1},
      {false, u"x-2y", 1, true, u"-2", 3},
      {false, u"em", 0, false, u"", 0},
      {false, u"", 0, false, u"", 0},
      {false, u"\u0663px", 0, true, u"\u0663", 1},
  };
  for (const auto& c : cases) {
    size_t i = c.start;
    // The old content must be gone after the call, also when nothing is read: "em" expects an
    // empty number.
    std::u16string number = u"old";
    EXPECT_EQ(TCharHelper::CatchNumber(c.allowPlus, c.text, i, number), c.result) << Utf16ToUtf8(c.text);
    EXPECT_EQ(number, c.number) << Utf16ToUtf8(c.text);
    EXPECT_EQ(i, c.end) << Utf16ToUtf8(c.text);
  }
}

TEST(MathMLChars, CatchWhitespace) {
  std::u16string_view s = u"1 \t\u00A0\u2003em";
  size_t i = 1;
  TCharHelper::CatchWhitespace(s, i);
  // Four blanks from index 1 on, the no-break space among them, lead to 5. A second call finds the
  // 'e' and must not move, and neither must a call at the end of the text.
  EXPECT_EQ(i, 5u);
  TCharHelper::CatchWhitespace(s, i);
  EXPECT_EQ(i, 5u);
  i = s.size();
  TCharHelper::CatchWhitespace(s, i);
  EXPECT_EQ(i, s.size());
}

TEST(MathMLChars, CatchMathSpace) {
  struct Case {
    std::u16string_view text;
    bool result;
    U unit;
    size_t end;
  };
  // From veryverythin to veryverythick the names stand for 1 to 7 mu, and with "negative" in front
  // for the same widths below zero. The name has to be complete: "thinmath" and
  // "negativemathspace" match nothing.
  const Case cases[] = {
      {u"veryverythinmathspace", true, U::mmu1MuSpace, 21},
      {u"verythinmathspace", true, U::mmu2MuSpace, 17},
      {u"thinmathspace", true, U::mmu3MuSpace, 13},
      {u"mediummathspace", true, U::mmu4MuSpace, 15},
      {u"thickmathspace", true, U::mmu5MuSpace, 14},
      {u"verythickmathspace", true, U::mmu6MuSpace, 18},
      {u"veryverythickmathspace", true, U::mmu7MuSpace, 22},
      {u"negativeveryverythinmathspace", true, U::mmuNeg1MuSpace, 29},
      {u"negativeverythinmathspace", true, U::mmuNeg2MuSpace, 25},
      {u"negativethinmathspace", true, U::mmuNeg3MuSpace, 21},
      {u"negativemediummathspace", true, U::mmuNeg4MuSpace, 23},
      {u"negativethickmathspace", true, U::mmuNeg5MuSpace, 22},
      {u"negativeverythickmathspace", true, U::mmuNeg6MuSpace, 26},
      {u"negativeveryverythickmathspace", true, U::mmuNeg7MuSpace, 30},
      {u"ThinMathSpace", true, U::mmu3MuSpace, 13},
      {u"thinmathspace and more", true, U::mmu3MuSpace, 13},  // a prefix is enough
      {u"thinmath", false, U::mmuPoint, 0},
      {u"negativemathspace", false, U::mmuPoint, 0},
      {u"", false, U::mmuPoint, 0},
  };
  for (const auto& c : cases) {
    size_t i = 0;
    // A unit that no named space yields, so a failing case shows that the call left it untouched.
    U unit = U::mmuPoint;
    EXPECT_EQ(TCharHelper::CatchMathSpace(c.text, i, unit), c.result) << Utf16ToUtf8(c.text);
    EXPECT_EQ(unit, c.unit) << Utf16ToUtf8(c.text);
    EXPECT_EQ(i, c.end) << Utf16ToUtf8(c.text);
  }
}

TEST(MathMLChars, CatchDimension) {
  struct Case {
    // Turns on the forms that only mpadded has: height, depth and width, alone or after a percent
    // sign.
    bool mpadded;
    std::u16string_view text;
    bool result;
    U unit;
    size_t end;
  };
  // Blanks after '%' are consumed only if a dimension follows them. "% \tdepth" ends at 1 + 2 + 5
  // = 8, while "% foo" falls back to a plain percent that ends at 1. As a prefix is enough, "%
  // heightx" also ends at 8 and leaves the x to the caller.
  const Case cases[] = {
      {false, u"em", true, U::mmuEm, 2},          {false, u"EX", true, U::mmuEx, 2},
      {false, u"px", true, U::mmuPixel, 2},       {false, u"in", true, U::mmuInch, 2},
      {false, u"cm", true, U::mmuCentimeter, 2},  {false, u"mm", true, U::mmuMillimeter, 2},
      {false, u"pt", true, U::mmuPoint, 2},       {false, u"Pc", true, U::mmuPica, 2},
      {false, u"%", true, U::mmuPercent, 1},      {false, u"em x", true, U::mmuEm, 2},
      {false, u"mu", false, U::mmuBaseSize, 0},   {false, u"e", false, U::mmuBaseSize, 0},
      {false, u"height", false, U::mmuBaseSize, 0},
      {false, u"% height", true, U::mmuPercent, 1},
      {true, u"height", true, U::mmuHeight, 6},   {true, u"Depth", true, U::mmuDepth, 5},
      {true, u"width", true, U::mmuWidth, 5},     {true, u"pt", true, U::mmuPoint, 2},
      {true, u"%", true, U::mmuPercent, 1},       {true, u"%height", true, U::mmuPHeight, 7},
      {true, u"% \tdepth", true, U::mmuPDepth, 8}, {true, u"%  WIDTH", true, U::mmuPWidth, 8},
      {true, u"% foo", true, U::mmuPercent, 1},   {true, u"% heightx", true, U::mmuPHeight, 8},
      {true, u"wide", false, U::mmuBaseSize, 0},
  };
  for (const auto& c : cases) {
    size_t i = 0;
    U unit = U::mmuBaseSize;
    EXPECT_EQ(TCharHelper::CatchDimension(c.mpadded, c.text, i, unit), c.result) << Utf16ToUtf8(c.text);
    EXPECT_EQ(unit, c.unit) << Utf16ToUtf8(c.text);
    EXPECT_EQ(i, c.end) << Utf16ToUtf8(c.text);
  }
}

}  // namespace
}  // namespace formulant
