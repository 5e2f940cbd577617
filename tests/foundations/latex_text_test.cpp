/*
 * Pins the string helpers around the LaTeX writer: escaping plain text for three dialects,
 * spelling a number in letters, and testing or stripping the braces and prefixes of LaTeX text.
 * Most tests compare exact UTF-16 results, from case tables where there are many inputs. The tests
 * share no state, so they can run in any order. The letters of a number matter outside this group
 * too, as accent commands are named with them.
 */
#include "foundations/writers/latex_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

using enum TLatexCompartibleMode;

TEST(LatexText, SpecialCharacters) {
  // The literal is turned into a string first because a loop over the bare array would also visit
  // its terminating zero.
  for (char16_t c : std::u16string(u" #$%&[\\]^_{}~")) EXPECT_TRUE(IsLatexSpecialChar(c)) << static_cast<int>(c);
  for (char16_t c : std::u16string(u"aZ0+-!()|<>=@\"'`.,;:?/*"))
    EXPECT_FALSE(IsLatexSpecialChar(c)) << static_cast<int>(c);
  EXPECT_FALSE(IsLatexSpecialChar(0xE9));
}

TEST(LatexText, EscapeLatexTextPerDialect) {
  struct Case {
    std::u16string Text;
    std::u16string Native, Classic, MathJax;
  };
  // The dialects differ in what they leave raw: native escapes the dollar, percent, tilde, braces
  // and backslash, classic the other special characters too, MathJax neither percent nor tilde.
  // The empty group after \~ and \^ stops the accent command from taking the next character as its
  // argument.
  const Case cases[] = {
      {u"50% of a_b", u"50\\% of a_b", u"50\\% of a\\_b", u"50% of a_b"},
      {u"\\", u"\\\\", u"\\textbackslash{}", u"\\\\"},
      // The classic backslash must not swallow the next letter into a command name.
      {u"\\alpha", u"\\\\alpha", u"\\textbackslash{}alpha", u"\\\\alpha"},
      {u"$#%&_^~{}", u"\\$#\\%&_^\\~{}\\{\\}", u"\\$\\#\\%\\&\\_\\^{}\\~{}\\{\\}", u"\\$#%&_^~\\{\\}"},
      // A no-break space is the tie, which a reader takes back as one.
      {u"a\u00A0b~", u"a~b\\~{}", u"a~b\\~{}", u"a~b~"},
      {u"[x] y", u"[x] y", u"[x] y", u"[x] y"},
      {u"", u"", u"", u""},
      {u"\u00E9\U0001D400", u"\u00E9\U0001D400", u"\u00E9\U0001D400", u"\u00E9\U0001D400"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeLatexText(c.Text, lcmNative), c.Native);
    EXPECT_EQ(EscapeLatexText(c.Text, lcmClassic), c.Classic);
    EXPECT_EQ(EscapeLatexText(c.Text, lcmMathJax), c.MathJax);
  }
}

TEST(LatexText, EscapeLatexTextReplacesUnpairedSurrogates) {
  const std::u16string high(1, char16_t{0xD835});
  const std::u16string low(1, char16_t{0xDC00});
  for (auto mode : {lcmNative, lcmClassic, lcmMathJax}) {
    EXPECT_EQ(EscapeLatexText(u"a" + high, mode), u"a\uFFFD");
    EXPECT_EQ(EscapeLatexText(low + u"b", mode), u"\uFFFDb");
    EXPECT_EQ(EscapeLatexText(low + high, mode), u"\uFFFD\uFFFD");
  }
}

TEST(LatexText, NumberToLetters) {
  struct Case {
    uint32_t Number;
    std::u16string Letters;
  };
  // Base 26 with a as the digit zero, and no letters at all for 0. 0x0352 is 850 = 1*676 + 6*26 +
  // 18, which gives b, g, s.
  const Case cases[] = {
      {0, u""}, {1, u"b"}, {25, u"z"}, {26, u"ba"}, {27, u"bb"}, {675, u"zz"}, {676, u"baa"},
      {0x0352, u"bgs"}, {0x2192, u"mso"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToLetters(c.Number), c.Letters) << c.Number;
}

TEST(LatexText, StartsWithLatinLetter) {
  EXPECT_TRUE(StartsWithLatinLetter(u"x"));
  EXPECT_TRUE(StartsWithLatinLetter(u"Zeta{}"));
  EXPECT_FALSE(StartsWithLatinLetter(u""));
  EXPECT_FALSE(StartsWithLatinLetter(u"1x"));
  EXPECT_FALSE(StartsWithLatinLetter(u"{x}"));
  EXPECT_FALSE(StartsWithLatinLetter(u"\\alpha"));
  EXPECT_FALSE(StartsWithLatinLetter(u"\u00E9"));
}

TEST(LatexText, RemoveOuterBracesOnlyAroundOneGroup) {
  struct Case {
    std::u16string Text, Expected;
  };
  // The pair goes only if the first brace is closed by the very last character. Braces inside
  // \verb are text: in the last row, counting them would bring the depth to zero only at the end
  // and strip a pair that does not belong together.
  const Case cases[] = {
      {u"{a}", u"a"},
      {u"{}", u""},
      {u"", u""},
      {u"{{a}}", u"{a}"},
      {u"{a{b}c}", u"a{b}c"},
      {u"{a}{b}", u"{a}{b}"},
      {u"{a}x{b}", u"{a}x{b}"},
      {u"a{b}", u"a{b}"},
      {u"{a}b", u"{a}b"},
      {u"{", u"{"},
      {u"}", u"}"},
      {u"{a", u"{a"},
      {u"{\\{a}", u"\\{a"},      // an escaped brace opens nothing
      {u"{a\\}", u"{a\\}"},      // the last brace is escaped: the group is never closed
      {u"{a\\\\}", u"a\\\\"},    // an escaped backslash before a real brace
      {u"{\\}b}{c\\{}", u"{\\}b}{c\\{}"},
      {u"{\\verb!}!}", u"\\verb!}!"},
      {u"{\\verb*|{|}", u"\\verb*|{|"},
      {u"{\\verb!{!}x{\\verb!}!}", u"{\\verb!{!}x{\\verb!}!}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemoveOuterBraces(c.Text), c.Expected) << Utf16ToUtf8(c.Text);
    // The in-place form and the test agree with the copying form.
    std::u16string inPlace = c.Text;
    StripOuterBraces(inPlace);
    EXPECT_EQ(inPlace, c.Expected) << Utf16ToUtf8(c.Text);
    // Stripping takes exactly two units. The 2 is added to the expected size, not subtracted from
    // the other, so that an empty text cannot wrap around.
    EXPECT_EQ(HasOuterBraces(c.Text), c.Expected.size() + 2 == c.Text.size()) << Utf16ToUtf8(c.Text);
  }
}

TEST(LatexText, StartsWithTextIgnoresAsciiCase) {
  // The prefix is the first argument and the text the second; an empty prefix matches.
  EXPECT_TRUE(StartsWithText(u"\\BEGIN{", u"\\begin{align}"));
  EXPECT_TRUE(StartsWithText(u"", u"x"));
  EXPECT_TRUE(StartsWithText(u"ab", u"ab"));
  EXPECT_FALSE(StartsWithText(u"abc", u"ab"));
  EXPECT_FALSE(StartsWithText(u"b", u"ab"));
  EXPECT_TRUE(StartsWithText(u"\u00E9", u"\u00E9t\u00E9"));
  EXPECT_FALSE(StartsWithText(u"\u00C9", u"\u00E9t\u00E9"));  // only ASCII letters fold
}

TEST(LatexText, NeedsMathEnvironment) {
  // These starred environments are displays of their own, so the body goes without another one
  // around it. Only the opening counts: \begin{multline*} passes without its \end, while a leading
  // blank below is enough to miss the match.
  for (const char16_t* body : {u"\\begin{gather*}a\\end{gather*}", u"\\begin{multline*}", u"\\begin{eqnarray*}x",
                               u"\\begin{align*}", u"\\begin{alignat*}{2}"})
    EXPECT_FALSE(NeedsMathEnvironment(body)) << Utf16ToUtf8(body);
  for (const char16_t* body : {u"", u"x+1", u"\\begin{align}", u"\\begin{matrix}a\\end{matrix}", u" \\begin{align*}",
                               u"\\begin{gather}"})
    EXPECT_TRUE(NeedsMathEnvironment(body)) << Utf16ToUtf8(body);
}

}  // namespace
}  // namespace formulant
