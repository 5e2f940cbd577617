/*
 * Table-driven tests for the character level of LaTeX reading: classing characters, undoing
 * escapes, finding where a verbatim run, comment, group, environment, name or delimiter ends, and
 * parsing dimensions, column specifications and integers. The scanners share one convention: they
 * take the text and a start index, return or skip a piece, and write to `end` the index just past
 * what they consumed. Most loops trace the current row, so a failure names its input. Rows are
 * independent of each other; state is carried between calls on purpose only where a scan memo is
 * tested.
 */
#include "formats/latex/latex_chars.h"

#include <gtest/gtest.h>

#include <string>

#include "foundations/text/unicode.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// The classes go beyond ASCII in some directions only. White space takes in controls and Unicode
// spaces such as U+2003, but not the zero-width space U+200B or the soft hyphen U+00AD. Digits
// include decimal digits of other scripts (U+0660, U+FF10) but not the superscript two U+00B2.
// Latin letters are the plain ones: U+00E9 is refused.
TEST(LatexCharClasses, WhiteSpaceDigitsAndLetters) {
  struct Case {
    char16_t c;
    bool white, digit, latin;
  };
  const Case cases[] = {
      {u' ', true, false, false},    {u'\t', true, false, false},   {u'\n', true, false, false},
      {u'\r', true, false, false},   {0x0000, true, false, false},  {0x007F, true, false, false},
      {0x0085, true, false, false},  {0x00A0, true, false, false},  {0x2003, true, false, false},
      {0x2028, true, false, false},  {0x2029, true, false, false},  {0x3000, true, false, false},
      {0x200B, false, false, false}, {0x00AD, false, false, false}, {u'0', false, true, false},
      {u'9', false, true, false},    {0x00B2, false, false, false}, {0x0660, false, true, false},
      {0x0669, false, true, false},  {0x066A, false, false, false}, {0x0966, false, true, false},
      {0xFF10, false, true, false},  {0xFF19, false, true, false},  {0xFF1A, false, false, false},
      {0x1946, false, true, false},  {0x1945, false, false, false}, {u'a', false, false, true},
      {u'Z', false, false, true},    {0x00E9, false, false, false}, {u'@', false, false, false},
  };
  for (const Case& c : cases) {
    // The code is traced as a number because many of these characters are invisible or control
    // characters.
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(TParserChar::IsWhiteSpaceOrControl(c.c), c.white);
    EXPECT_EQ(TParserChar::IsDigit(c.c), c.digit);
    EXPECT_EQ(TParserChar::IsLatin(c.c), c.latin);
  }
  // A digit part may also be a decimal separator, point or comma. The sign is not one, so a
  // number's minus has to be read separately.
  EXPECT_TRUE(TParserChar::IsDigitPart(u','));
  EXPECT_TRUE(TParserChar::IsDigitPart(u'.'));
  EXPECT_FALSE(TParserChar::IsDigitPart(u'-'));
}

// Only known escapes are undone. `\alpha`, `\c` and a lone backslash at the end stay as they are,
// so text that is not an escape survives decoding. `\textbackslash` counts only with its empty
// braces: followed by a space it is left alone.
TEST(LatexDecodeText, RemovesTheEscapesOfText) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {uR"(a\%b\c\)", uR"(a%b\c\)"},
      {uR"(\{x\})", u"{x}"},
      {uR"(a\\b)", uR"(a\b)"},
      {uR"(\$5)", u"$5"},
      {uR"(\alpha)", uR"(\alpha)"},
      {u"", u""},
      // What the classic writer escapes.
      {uR"(\#\&\_)", u"#&_"},
      {uR"(a\textbackslash{}b\~{}c\^{}d)", uR"(a\b~c^d)"},
      {uR"(\textbackslash x)", uR"(\textbackslash x)"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(TParserChar::DecodeText(input), expected) << U8(input);
}

// In text mode TeX's tie is a no-break space; the escaped tilde stays a tilde, and outside
// text mode (links, tips) the tie is the character itself.
TEST(LatexDecodeText, TheTieOfTextModeIsANoBreakSpace) {
  struct Case {
    std::u16string input;
    // `textMode` is the result with the second argument true, `otherwise` the result with that
    // argument left out.
    std::u16string textMode, otherwise;
  };
  const Case cases[] = {
      {u"a~b", u"a\u00A0b", u"a~b"},
      {u"~~", u"\u00A0\u00A0", u"~~"},
      {uR"(a\~{}b)", u"a~b", u"a~b"},
      {uR"(\~{}~)", u"~\u00A0", u"~~"},
      {u"a b", u"a b", u"a b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(TParserChar::DecodeText(c.input, true)), U8(c.textMode)) << U8(c.input);
    EXPECT_EQ(U8(TParserChar::DecodeText(c.input)), U8(c.otherwise)) << U8(c.input);
  }
}

TEST(LatexDecodeText, OperatorNamesReadTheirSpacesAndBackslashes) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {uR"(arg\,max)", u"arg\u2009max"},
      {uR"(a\:b\;c\ d)", u"a\u205Fb\u2004c d"},
      {uR"(a\\,b)", uR"(a\,b)"},
      {uR"(a\backslash b)", uR"(a\b)"},
      {uR"(a\backslashes)", uR"(a\backslashes)"},
      {uR"(a\{b\})", u"a{b}"},
      {uR"(x\)", uR"(x\)"},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(U8(TParserChar::DecodeOperatorName(input)), U8(expected)) << U8(input);
}

TEST(LatexScanners, VerbAndComments) {
  int32_t end = 0;
  // The text starts at the command name, after its backslash. Here the delimiter is at index 4 and
  // comes back at index 8, so `end` is 9, the index of the `x`.
  EXPECT_TRUE(TParserChar::SkipVerbCommand(u"verb|a b|x", 0, end));
  EXPECT_EQ(end, 9);
  EXPECT_TRUE(TParserChar::SkipVerbCommand(u"verb||", 0, end));
  EXPECT_EQ(end, 6);
  // The four refused calls below must leave `end` alone, which the check for 0 after them shows.
  // They cover a delimiter that never returns, nothing after the delimiter, a wrong case and a
  // cut-off name.
  end = 0;
  EXPECT_FALSE(TParserChar::SkipVerbCommand(u"verb|ab", 0, end));
  EXPECT_FALSE(TParserChar::SkipVerbCommand(u"verb|", 0, end));
  EXPECT_FALSE(TParserChar::SkipVerbCommand(u"Verb|a|", 0, end));
  EXPECT_FALSE(TParserChar::SkipVerbCommand(u"ver", 0, end));
  EXPECT_EQ(end, 0);

  // The start index is that of the percent sign. The line feed at index 4 belongs to the comment,
  // so reading resumes at 5; with no line feed the comment runs to the end of the text.
  TParserChar::SkipComment(u"ab%c\nd", 2, end);
  EXPECT_EQ(end, 5);
  TParserChar::SkipComment(u"ab%cd", 2, end);
  EXPECT_EQ(end, 5);
}

// The result leaves out the closing character while `end` lies past it: `a}b` gives `a` and 2.
// Closers that are escaped, in a comment or in a complete `\verb` do not count, but an
// unterminated `\verb` hides nothing, so `\verb|x}` closes at its brace. Options nest by brackets
// alone: in `a{]}]` the bracket inside the braces already ends the option.
TEST(LatexScanners, GroupAndOptionEnds) {
  struct Case {
    std::u16string text;
    bool option;
    bool found;
    std::u16string result;
    int32_t end;
  };
  // Each text starts just after its opening brace or bracket.
  const Case cases[] = {
      {u"a}b", false, true, u"a", 2},
      {uR"(a\}b})", false, true, uR"(a\}b)", 5},
      {uR"(a\{b})", false, true, uR"(a\{b)", 5},
      {u"a{b}c}d", false, true, u"a{b}c", 6},
      {u"a%}\n}", false, true, u"a%}\n", 5},
      {uR"(\verb|}|})", false, true, uR"(\verb|}|)", 9},
      {uR"(\verb|x})", false, true, uR"(\verb|x)", 8},
      {u"a{b}", false, false, u"", 99},
      {u"", false, false, u"", 99},
      {uR"(a\})", false, false, u"", 99},
      {u"3]{x}", true, true, u"3", 2},
      {u"a[b]c]x", true, true, u"a[b]c", 6},
      {uR"(a\]b])", true, true, uR"(a\]b)", 5},
      {u"a{]}]", true, true, u"a{", 3},
      {u"a[b]", true, false, u"", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    // A value no row could produce by scanning, so the rows that expect 99 show that a failed scan
    // does not write `end`.
    int32_t end = 99;
    // Starts as the opposite of the expected answer, so a scan that forgets to set it fails the
    // row. Other tests here use the same trick.
    bool found = !c.found;
    std::u16string_view result = c.option ? TParserChar::ScanLineForOptionEnd(c.text, 0, end, found)
                                          : TParserChar::ScanLineForGroupEnd(c.text, 0, end, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(std::u16string(result), c.result);
    EXPECT_EQ(end, c.end);
  }
}

TEST(LatexScanners, ManyUnterminatedVerbsStayLinear) {
  // Every \verb below has a delimiter of its own that never comes back; each would read to
  // the end of the text if nothing were remembered between them.
  std::u16string text;
  // The 20000 delimiters run from U+4E00 to U+9C1F, below the surrogates, so each is a single
  // distinct `char16_t`. The text has 6 * 20000 + 1 units; reading to the end at every `\verb`
  // would take about 1.2 billion steps. No time is asserted, so a loss of linearity shows only as
  // a slow test.
  for (char16_t d = 0x4E00; d < 0x4E00 + 20000; ++d) {
    text += u"\\verb";
    text.push_back(d);
  }
  // The single closing brace is the last unit and ends the group, since none of the unterminated
  // `\verb` commands may swallow it.
  text += u"}";
  int32_t end = 0;
  bool found = false;
  std::u16string_view inner = TParserChar::ScanLineForGroupEnd(text, 0, end, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(inner.size(), text.size() - 1);
}

// A scan for a group's end remembers the ends of the groups inside it for the scans of those
// groups to come, which read the group's text alone: they must find what a scan of their own
// finds, also where a \verb delimiter or a line end lies beyond the group.
TEST(LatexScanners, RememberedGroupEndsMatchFreshScans) {
  const std::u16string texts[] = {
      u"{a{b{c}d}e}f}",
      uR"({x{\verb|}|}y})",
      uR"({p{q\verb|r}s}|t})",
      uR"({a{\verb!x}!}b}c})",
      u"{a{%}\n}b}c}",
      u"{a{b%}\n}c}d}",
      uR"({a{\}b}\{c}d})",
      uR"({{{\verb|{|}}}})",
      u"{a{b}{c{d}}{e}}",
      uR"({\verb|{x{y}|z{w}})",
  };
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(U8(text));
    // Both objects are new for each text, so nothing remembered leaks from one text to the next.
    // `closings` comes first because `memo` is given its address and must not outlive it.
    TGroupClosings closings;
    TVerbScanMemo memo(&closings);
    // Outer groups first, as the reader goes: the whole text, then each group's text alone.
    for (size_t q = 0; q < text.size(); ++q) {
      // Every opening brace is used as a start, even one that is escaped or inside a `\verb` body,
      // where an outer scan would not have opened a group.
      if (text[q] != u'{') continue;
      int32_t end = -1;
      bool found = false;
      // Taking `substr` of a view gives a view into the same text. On the string itself it would
      // return a temporary, and `part` below would dangle.
      const std::u16string_view whole = text;
      const auto start = static_cast<int32_t>(q + 1);
      TParserChar::ScanLineForGroupEnd(whole, start, end, found, &memo);
      int32_t freshEnd = -1;
      bool freshFound = false;
      // The same scan without the memo is the reference. The remembering scan has to run before
      // the inner ones, as it is what fills the memo for them.
      TParserChar::ScanLineForGroupEnd(whole, start, freshEnd, freshFound);
      ASSERT_EQ(found, freshFound) << q;
      ASSERT_EQ(end, freshEnd) << q;
      if (!found) continue;
      // The closing brace is at `end - 1`, so the group's text has `end - 1 - (q + 1)` units. For
      // the first text with `q` 0, `end` is 11 and the part is the 9 units `a{b{c}d}e`.
      const std::u16string_view part = whole.substr(q + 1, static_cast<size_t>(end) - q - 2);
      for (size_t r = 0; r < part.size(); ++r) {
        if (part[r] != u'{') continue;
        int32_t innerEnd = -1, freshInnerEnd = -1;
        bool innerFound = false, freshInnerFound = false;
        // Indices now count from the start of `part`, not of the whole text, so remembered ends
        // must be translated to match, and ends beyond the part must not be reported.
        const std::u16string_view inner = TParserChar::ScanLineForGroupEnd(
            part, static_cast<int32_t>(r + 1), innerEnd, innerFound, &memo);
        const std::u16string_view freshInner =
            TParserChar::ScanLineForGroupEnd(part, static_cast<int32_t>(r + 1), freshInnerEnd, freshInnerFound);
        ASSERT_EQ(innerFound, freshInnerFound) << q << " " << r;
        ASSERT_EQ(innerEnd, freshInnerEnd) << q << " " << r;
        ASSERT_EQ(std::u16string(inner), std::u16string(freshInner)) << q << " " << r;
      }
    }
  }
}

TEST(LatexScanners, DigitsNamesAndDelimiters) {
  // A point or a comma is part of a number only where a digit follows it.
  struct DigitCase {
    std::u16string text;
    std::u16string number;
  };
  const DigitCase digitCases[] = {
      {u"1,5x", u"1,5"}, {u"1.2.3", u"1.2.3"}, {u"x1", u""},   {u"3.14", u"3.14"}, {u"1,a_2", u"1"},
      {u"12.", u"12"},   {u"1,}", u"1"},       {u"1..2", u"1"}, {u"2,,3", u"2"},    {u"7.,5", u"7"},
  };
  int32_t end = 0;
  for (const DigitCase& c : digitCases) {
    end = -1;
    EXPECT_EQ(TParserChar::ScanLineForDigit(c.text, 0, end), c.number) << Utf16ToUtf8(c.text);
    // Each scan starts at 0, so `end` equals the length of the number: 3 for `1,5x`. For `x1` the
    // scan must still write 0 over the -1.
    EXPECT_EQ(end, static_cast<int32_t>(c.number.size())) << Utf16ToUtf8(c.text);
  }

  // The start is just after a backslash. A name is a run of letters, or else one character; a
  // surrogate pair counts as one character, hence `end` 2 for U+1D465. At the end of the text the
  // name is empty and `end` stays at the start.
  struct NameCase {
    std::u16string text;
    int32_t start;
    std::u16string name;
    int32_t end;
  };
  const NameCase names[] = {
      {u"alpha2", 0, u"alpha", 5}, {u",x", 0, u",", 1},        {u"abc", 0, u"abc", 3},
      {u"ab", 2, u"", 2},          {u"\\\\", 0, u"\\", 1},    {u"\U0001D465y", 0, u"\U0001D465", 2},
      {u"x\\Beta{", 2, u"Beta", 6},
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(U8(c.text));
    EXPECT_EQ(TParserChar::ScanLineForEnitity(c.text, c.start, end), c.name);
    EXPECT_EQ(end, c.end);
  }

  // Blanks and comments before the delimiter are skipped, and a command is returned with its
  // backslash, unlike the names above. In `%.` the comment takes the point too, so nothing is
  // found and `end` keeps its 0.
  struct DelimiterCase {
    std::u16string text;
    bool found;
    std::u16string delimiter;
    int32_t end;
  };
  const DelimiterCase delimiters[] = {
      {u"  (x", true, u"(", 3},
      {u"\\langle x", true, u"\\langle", 7},
      {u"% c\n[", true, u"[", 5},
      {u"\\{", true, u"\\{", 2},
      {u"\U0001D465", true, u"\U0001D465", 2},
      {u"   ", false, u"", 0},
      {u"%.", false, u"", 0},
  };
  for (const DelimiterCase& c : delimiters) {
    SCOPED_TRACE(U8(c.text));
    bool found = !c.found;
    end = 0;
    EXPECT_EQ(TParserChar::ScanLineForDelimiter(c.text, 0, end, found), c.delimiter);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(end, c.end);
  }
}

// The text starts inside the environment, as if after its `\begin`. Only the given name nests: a
// `\begin{matrix}` raises the depth and needs an end of its own, so `\begin{matrix}\end{matrix}`
// alone is not enough, while a stray `\end{pmatrix}` is just body text.
TEST(LatexScanners, EnvironmentEnd) {
  struct Case {
    std::u16string text;
    std::u16string body;  // empty with `found` false
    bool found;
  };
  const Case cases[] = {
      {uR"(a\begin{matrix}b\end{matrix}c\end{matrix}d)", uR"(a\begin{matrix}b\end{matrix}c)", true},
      {uR"(x\begin{pmatrix}\end{pmatrix}\end{matrix})", uR"(x\begin{pmatrix}\end{pmatrix})", true},
      {uR"(a\end {matrix})", u"a", true},
      {u"a%\\end{matrix}\n\\end{matrix}", u"a%\\end{matrix}\n", true},
      {uR"(\verb|\end{matrix}|\end{matrix})", uR"(\verb|\end{matrix}|)", true},
      {uR"(\end{pmatrix}\end{matrix})", uR"(\end{pmatrix})", true},
      // A command of one other character stands for that character: "\%" starts no comment,
      // "\\" before "end" is a line break.
      {uR"(a\%b\end{matrix})", uR"(a\%b)", true},
      {uR"(a\\end{matrix}\end{matrix})", uR"(a\\end{matrix})", true},
      {uR"(\begin{matrix}\end{matrix})", u"", false},
      {uR"(a\end{matrix)", u"", false},
      {u"abc", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    int32_t end = 0;
    bool found = !c.found;
    std::u16string_view body = TParserChar::ScanLineForEnvironmentEnd(c.text, u"matrix", 0, end, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(std::u16string(body), c.body);
    if (c.found) {
      // `end` must lie past the brace of the closing `\end{matrix}`. Only the first row has text
      // after it, the single `d`.
      EXPECT_EQ(c.text.substr(static_cast<size_t>(end)), c.text.ends_with(u"d") ? u"d" : u"");
    }
  }
}

struct DimensionCase {
  std::u16string text;
  // These permit, in order, relative sizes such as `\height`, named constants such as
  // `\axisheight`, and the short form `def` of `default`.
  bool allowRelative, allowSizeEntity, processDefault;
  // When this is false the fields below are filler and are not compared.
  bool ok;
  TTexSizeType type;
  double value;
  TMathValueType valueType;
  int which;  // unit, constant or base dimension, by kind
};

// The whole text must be one dimension. A sign makes the value an increment, no sign makes it
// exact. Units are case-sensitive, `default` is not. A missing closing brace is forgiven, a
// surplus one is not. The largest size is 2^30 scaled points: 16384pt * 65536 = 1073741824sp
// passes, and one more of either unit fails. After a bare constant a further dimension replaces
// it, so `\axisheight 2pt` is 2pt.
TEST(LatexDimensions, ParseDimension) {
  using enum TTexSizeType;
  using enum TMathValueType;
  // `which` holds values of three different enums, so units are stored, and later compared, as
  // plain integers.
  auto unit = [](TSizeDimension d) { return static_cast<int>(d); };
  using D = TSizeDimension;
  const DimensionCase cases[] = {
      {u"2pt", false, false, false, true, sztDimension, 2, mvtExact, unit(D::sdPoint)},
      {u"3pc", false, false, false, true, sztDimension, 3, mvtExact, unit(D::sdPica)},
      {u"1in", false, false, false, true, sztDimension, 1, mvtExact, unit(D::sdInch)},
      {u"72bp", false, false, false, true, sztDimension, 72, mvtExact, unit(D::sdBigPoint)},
      {u"2.54cm", false, false, false, true, sztDimension, 2.54, mvtExact, unit(D::sdCentimeter)},
      {u"10mm", false, false, false, true, sztDimension, 10, mvtExact, unit(D::sdMillimeter)},
      {u"4dd", false, false, false, true, sztDimension, 4, mvtExact, unit(D::sdDidotPoint)},
      {u"1cc", false, false, false, true, sztDimension, 1, mvtExact, unit(D::sdCicero)},
      {u"65536sp", false, false, false, true, sztDimension, 65536, mvtExact, unit(D::sdScaledPoint)},
      {u".5ex", false, false, false, true, sztDimension, 0.5, mvtExact, unit(D::sdEx)},
      {u"{-1.5em}", false, false, false, true, sztDimension, -1.5, mvtIncrement, unit(D::sdEm)},
      {u"+3mu", false, false, false, true, sztDimension, 3, mvtIncrement, unit(D::sdMu)},
      {u"-2pt", false, false, false, true, sztDimension, -2, mvtIncrement, unit(D::sdPoint)},
      {u"12px", false, false, false, true, sztDimension, 12, mvtExact, unit(D::sdPixel)},
      {u"  2pt  ", false, false, false, true, sztDimension, 2, mvtExact, unit(D::sdPoint)},
      {u"{ 2pt }", false, false, false, true, sztDimension, 2, mvtExact, unit(D::sdPoint)},
      {u"{2pt", false, false, false, true, sztDimension, 2, mvtExact, unit(D::sdPoint)},
      {u"2.pt", false, false, false, true, sztDimension, 2, mvtExact, unit(D::sdPoint)},
      {u"16384pt", false, false, false, true, sztDimension, 16384, mvtExact, unit(D::sdPoint)},
      {u"1073741824sp", false, false, false, true, sztDimension, 1073741824, mvtExact, unit(D::sdScaledPoint)},
      {u"1.5\\axisheight", false, true, false, true, sztEntity, 1.5, mvtExact, 15},
      {u"\\axisheight", false, true, false, true, sztEntity, 1, mvtExact, 15},
      {u"2\\fracrulethick", false, true, false, true, sztEntity, 2, mvtExact, 20},
      {u"-1\\baselineskip", false, true, false, true, sztEntity, -1, mvtIncrement, 50},
      {u"{0.5\\height}", true, false, false, true, sztRelative, 0.5, mvtExact, 2},
      {u"\\totalheight", true, true, false, true, sztRelative, 1, mvtExact, 4},
      {u"\\axisheight 2pt", false, true, false, true, sztDimension, 2, mvtExact, unit(D::sdPoint)},
      {u"\\axisheight\\height", true, true, false, true, sztRelative, 1, mvtExact, 2},
      {u"2pt%comment", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"2 pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"2em}", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"2", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"2PT", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"2xy", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"1.2.3pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"+pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"2pt 3pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"{{2pt}}", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"\\axisheight", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"0.5\\height", false, true, false, false, sztDimension, 0, mvtExact, 0},
      {u"2\\alpha", true, true, false, false, sztDimension, 0, mvtExact, 0},
      {u"99999999999999pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"16385pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"1073741825sp", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"20000\\axisheight", false, true, false, false, sztDimension, 0, mvtExact, 0},
      {u"\u0662pt", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"default", false, false, false, true, sztDefault, 0, mvtExact, 0},
      {u" DEFAULT ", false, false, false, true, sztDefault, 0, mvtExact, 0},
      {u"Def", false, false, true, true, sztDefault, 0, mvtExact, 0},
      {u"def", false, false, false, false, sztDimension, 0, mvtExact, 0},
      {u"defaults", false, false, true, false, sztDimension, 0, mvtExact, 0},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TTeXSize size = TTeXSize::Empty();
    ASSERT_EQ(TParserChar::ParseDimension(c.allowRelative, c.allowSizeEntity, c.text, c.processDefault, size), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(size.SizeType, c.type);
    // A default size carries no number or unit to compare.
    if (c.type == sztDefault) continue;
    EXPECT_DOUBLE_EQ(size.Value, c.value);
    EXPECT_EQ(size.ValueType, c.valueType);
    // Only the field that belongs to the size type is checked; the row says nothing about the
    // other two.
    if (c.type == sztDimension) {
      EXPECT_EQ(static_cast<int>(size.Dimension), c.which);
    }
    if (c.type == sztEntity) {
      EXPECT_EQ(static_cast<int>(size.SizeEntity), c.which);
    }
    if (c.type == sztRelative) {
      EXPECT_EQ(static_cast<int>(size.RelativeEntity), c.which);
    }
  }
}

// Unlike `ParseDimension`, the scan may leave text behind. `\kern2pt x` from 5 ends at 8, before
// the space, and `2\axisheight 3pt` ends at 12 without touching the 3pt. Blanks that run to the
// end of the text are taken, as in the row ending at 13, and an unmatched closing brace is left
// for the caller.
TEST(LatexDimensions, ScanStopsAfterTheDimension) {
  struct Case {
    std::u16string text;
    int32_t start;
    bool ok;
    int32_t end;
  };
  const Case cases[] = {
      {u"\\kern2pt x", 5, true, 8},
      {u"2\\axisheight 3pt", 0, true, 12},
      {u"\\axisheight  ", 0, true, 13},
      {u"{2pt} x", 0, true, 5},
      {u" 3mu}", 0, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TTeXSize size = TTeXSize::Empty();
    int32_t end = 0;
    EXPECT_EQ(TParserChar::ScanLineForDimension(false, true, c.text, c.start, end, size), c.ok);
    EXPECT_EQ(end, c.end);
  }
}

// The string is changed in place: blanks are dropped, so `t b` becomes `tb`. Error positions count
// from 1, so the `x` at index 1 is reported as 2. Letters must match in case.
TEST(LatexParams, CheckAndPrepareParam) {
  std::u16string s = u"t b";
  char16_t errorChar = 0;
  int32_t errorPosition = 0;
  EXPECT_TRUE(TParserChar::CheckAndPrepareParam(s, u"tbd", errorChar, errorPosition));
  EXPECT_EQ(s, u"tb");
  s = u"tx";
  EXPECT_FALSE(TParserChar::CheckAndPrepareParam(s, u"tbd", errorChar, errorPosition));
  EXPECT_EQ(errorChar, u'x');
  EXPECT_EQ(errorPosition, 2);
  s = u"T";
  EXPECT_FALSE(TParserChar::CheckAndPrepareParam(s, u"tbd", errorChar, errorPosition));
  EXPECT_EQ(errorChar, u'T');
}

// `*{n}{columns}` is written out n times, with braces optional around a single item. Positions
// count from 1 and depend on the error: a bad count points just after it (3 for `*0c`), an
// unclosed brace at the brace itself, and a missing column one past the end (3 for `*2`).
TEST(LatexParams, ColumnSpecifications) {
  struct Case {
    std::u16string spec;
    bool ok;
    std::u16string result;  // the expanded text, or the error text
    TMathErrorId error;
    int32_t position;
  };
  using enum TMathErrorId;
  const Case cases[] = {
      {u"*{3}{c}|l", true, u"ccc|l", meInvalidChar, 0},
      {u"*{2}{lc}r", true, u"lclcr", meInvalidChar, 0},
      {u"*3c:", true, u"ccc:", meInvalidChar, 0},
      {u"* { 2 } l", true, u"ll", meInvalidChar, 0},
      {u"l c .", true, u"lc.", meInvalidChar, 0},
      {u"", true, u"", meInvalidChar, 0},
      {u"*0c", false, u"0", mePositiveNumberRequired, 3},
      {u"*{-1}c", false, u"-1", mePositiveNumberRequired, 6},
      {u"*c", false, u"", mePositiveNumberRequired, 2},
      {u"lx", false, u"x", meInvalidCharInParam, 2},
      {u"*2{lx}", false, u"x", meInvalidCharInParam, 5},
      {u"*2x", false, u"x", meInvalidCharInParam, 3},
      {u"*2", false, u"", meInvalidCharInParam, 3},
      {u"*{2", false, u"", meBraceDoNotClose, 2},
      {u"*2{l", false, u"", meBraceDoNotClose, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.spec));
    std::u16string s = c.spec;
    TMathErrorId error = meInvalidChar;
    // A text no row expects, so rows with an empty error text show that it was really cleared.
    std::u16string errorStr = u"?";
    int32_t position = 0;
    ASSERT_EQ(TParserChar::CheckAndPrepareAlings(s, u"lrc:|.", error, errorStr, position), c.ok);
    if (c.ok) {
      EXPECT_EQ(s, c.result);
    } else {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(errorStr, c.result);
      EXPECT_EQ(position, c.position);
      // Expansion must not be written back until the whole specification has passed.
      EXPECT_EQ(s, c.spec);
    }
  }
}

// Excessive counts are cut down, not refused, which keeps a short input from producing a huge
// string. The repeated part has two letters, hence twice the cap.
TEST(LatexParams, RepeatCountsAreCapped) {
  std::u16string s = u"*{1000000}{lc}";
  TMathErrorId error = TMathErrorId::meInvalidChar;
  std::u16string errorStr;
  int32_t position = 0;
  ASSERT_TRUE(TParserChar::CheckAndPrepareAlings(s, u"lrc:|.", error, errorStr, position));
  EXPECT_EQ(s.size(), 2u * kMaxColumnRepeatCount);

  std::u16string many;
  // Taken as written, these repeats would give 100 * 256 * 3 = 76800 letters. A limit on each
  // count does not bound their sum, so the total length has its own; where exactly the cut falls
  // is left open.
  for (int i = 0; i < 100; ++i) many += u"*{256}{lrc}";
  ASSERT_TRUE(TParserChar::CheckAndPrepareAlings(many, u"lrc:|.", error, errorStr, position));
  EXPECT_LE(many.size(), kMaxColumnSpecLength);
}

// Hexadecimal is marked by `$`, `x` or `0x`, so `$1F` is 31, and a bare prefix is refused. Blanks
// may lead but not trail. Overflow is refused instead of wrapping, yet -2147483648 must pass
// although its magnitude does not fit an `int32_t`, so the sign has to count in the range check.
TEST(LatexParams, Integers) {
  struct Case {
    std::u16string text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {u"12", true, 12},         {u"$1F", true, 31},         {u"x1D400", true, 0x1D400},
      {u"0x10", true, 16},       {u"-5", true, -5},          {u"+7", true, 7},
      {u" 3", true, 3},          {u"-2147483648", true, INT32_MIN}, {u"2147483647", true, INT32_MAX},
      {u"3 ", false, 0},         {u"", false, 0},            {u"0x", false, 0},
      {u"2147483648", false, 0}, {u"1.5", false, 0},         {u"a", false, 0},
      {u"\u0663", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    int32_t value = -99;
    EXPECT_EQ(TryParseLatexInteger(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace
}  // namespace formulant
