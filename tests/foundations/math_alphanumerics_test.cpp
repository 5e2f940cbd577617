/*
 * Checks the mapping between plain characters and their styled mathematical forms in both
 * directions, per character and over UTF-16 text, together with the arithmetic on TMathVariant
 * that goes with it. Two tests compare the library with the system's UnicodeData.txt, which
 * LoadUcd parses once and shares between them; both are skipped when it yields no entries. The
 * remaining tests need no outside data and run fixed tables of inputs and expected results.
 * Several checks preload output arguments with values that differ from the expected ones, so a
 * function that leaves them unwritten is caught.
 */
#include "foundations/tables/math_alphanumerics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace formulant {
namespace {

using enum TMathVariant;
using enum TFontStyle;

// ---------------------------------------------------------------------------------------
// Cross-check against the Unicode Character Database shipped by the system: every styled
// character of the block decomposes (<font>) to its base, and its name gives its alphabet.

struct TUcdEntry {
  std::string Name;
  uint32_t FontBase = 0;  // 0 when the decomposition is not <font>
};

// Parses the database on the first call and keeps the map in a function-local static, so the
// returned pointer stays valid for later callers. An unreadable file leaves the map empty, which
// is reported as nullptr and lets the tests skip instead of fail.
const std::map<uint32_t, TUcdEntry>* LoadUcd() {
  static const std::map<uint32_t, TUcdEntry> ucd = [] {
    std::map<uint32_t, TUcdEntry> m;
    std::ifstream in("/usr/share/unicode/UnicodeData.txt");
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> f;
      std::stringstream ss(line);
      std::string part;
      while (std::getline(ss, part, ';')) f.push_back(part);
      // Field 5, the decomposition, is read below, so a line with fewer than six fields cannot be
      // used.
      if (f.size() < 6) continue;
      uint32_t code = std::stoul(f[0], nullptr, 16);
      // Only the letter-like symbols and the mathematical alphanumerics are kept. A lookup of any
      // other code point, even an assigned one, finds nothing in this map.
      if (!((code >= 0x2100 && code <= 0x214F) || (code >= 0x1D400 && code <= 0x1D7FF))) continue;
      TUcdEntry e;
      e.Name = f[1];
      // The tag with its trailing space is 7 characters long, hence substr(7). For "<font> 0041"
      // the rest is "0041", giving 0x41; entries with another tag or none keep FontBase at 0.
      if (f[5].rfind("<font> ", 0) == 0) e.FontBase = std::stoul(f[5].substr(7), nullptr, 16);
      m[code] = e;
    }
    return m;
  }();
  return ucd.empty() ? nullptr : &ucd;
}

// The alphabet named by "MATHEMATICAL <styles> ...".
TMathVariant VariantFromName(const std::string& name) {
  // Collects the style words that follow the first word and stops at the first word that is not a
  // style. "MATHEMATICAL BOLD ITALIC SMALL H" gives {BOLD, ITALIC}, because SMALL ends the loop,
  // and so mvBoldItalic.
  std::stringstream ss(name);
  std::string word;
  ss >> word;  // MATHEMATICAL
  std::set<std::string> styles;
  // Keyed by sets, the lookup does not depend on the order in which a name lists its styles. A new
  // style word has to be added both here and in kMap, or the loop stops early on it and reports
  // the wrong alphabet.
  static const std::set<std::string> kStyles = {"BOLD", "ITALIC", "SCRIPT", "FRAKTUR",
                                                "DOUBLE-STRUCK", "SANS-SERIF", "MONOSPACE"};
  while (ss >> word && kStyles.count(word)) styles.insert(word);
  static const std::map<std::set<std::string>, TMathVariant> kMap = {
      {{"BOLD"}, mvBold},
      {{"ITALIC"}, mvItalic},
      {{"BOLD", "ITALIC"}, mvBoldItalic},
      {{"SCRIPT"}, mvScript},
      {{"BOLD", "SCRIPT"}, mvBoldScript},
      {{"FRAKTUR"}, mvFraktur},
      {{"BOLD", "FRAKTUR"}, mvBoldFraktur},
      {{"DOUBLE-STRUCK"}, mvDoubleStruck},
      {{"SANS-SERIF"}, mvSansSerif},
      {{"SANS-SERIF", "BOLD"}, mvBoldSansSerif},
      {{"SANS-SERIF", "ITALIC"}, mvSansSerifItalic},
      {{"SANS-SERIF", "BOLD", "ITALIC"}, mvSansSerifBoldItalic},
      {{"MONOSPACE"}, mvMonospace},
  };
  // A name without style words, or with a combination not in the table, yields mvDefault. The
  // block test treats that value as an unrecognised name.
  auto it = kMap.find(styles);
  return it == kMap.end() ? mvDefault : it->second;
}

// Walks all 1024 positions of the block. A position absent from the database must be rejected and
// left as itself; a present one must decompose to the database's base and alphabet and then be
// rebuilt from them.
TEST(MathAlphanumerics, BlockAgreesWithUnicodeData) {
  const auto* ucd = LoadUcd();
  if (!ucd) GTEST_SKIP() << "UnicodeData.txt not installed";
  int styled = 0;
  for (uint32_t code = 0x1D400; code <= 0x1D7FF; ++code) {
    SCOPED_TRACE(testing::Message() << std::hex << code);
    // Neither starting value is what a rejected position should produce, so the checks below prove
    // that a false return still resets base to 0 and the variant to mvDefault.
    uint32_t base = 1;
    TMathVariant v = mvNormal;
    auto it = ucd->find(code);
    if (it == ucd->end()) {
      EXPECT_FALSE(DecomposeMathAlphanumeric(code, base, v));
      EXPECT_EQ(base, 0u);
      EXPECT_EQ(v, mvDefault);
      // Unlike the decomposing call, which reports failure with base 0, the per-character getters
      // fall back to the character itself and mvDefault.
      EXPECT_EQ(GetMathBaseChar(code), code);
      EXPECT_EQ(GetMathCharVariant(code), mvDefault);
      continue;
    }
    // The assertions stop the test at the first bad entry, since a zero base or an unknown name
    // would make the comparisons that follow meaningless.
    ASSERT_NE(it->second.FontBase, 0u);
    TMathVariant expected = VariantFromName(it->second.Name);
    ASSERT_NE(expected, mvDefault) << it->second.Name;
    ASSERT_TRUE(DecomposeMathAlphanumeric(code, base, v));
    EXPECT_EQ(base, it->second.FontBase);
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(IsMathAlphanumericBase(base));
    // Round trip: base and variant together must lead back to the same code point, so no two
    // styled characters may share a pair. Changing to mvNormal must strip the style and give the
    // bare base.
    EXPECT_EQ(ApplyMathVariant(base, v), code);
    EXPECT_EQ(ChangeCharMathVariant(code, mvNormal), base);
    ++styled;
  }
  // The total is made up of 13 Latin alphabets of 52 letters less 24 holes (652), 2 dotless
  // letters, 5 Greek alphabets of 58 (290), 2 digammas and 50 digits.
  EXPECT_EQ(styled, 996);  // 1024 positions less 28 reserved ones
}

// The reserved positions of the Latin alphabets are filled by letter-like symbols whose
// database decomposition is the same letter.
TEST(MathAlphanumerics, ReservedPositionsMapToLetterlikeSymbols) {
  const auto* ucd = LoadUcd();
  if (!ucd) GTEST_SKIP() << "UnicodeData.txt not installed";
  struct Alphabet {
    TMathVariant Variant;
    uint32_t First;
  };
  // Each First is the code of the alphabet's capital A. The 26 capitals and 26 small letters
  // follow without a break, so letter i sits at First + i even where that position is reserved.
  const Alphabet kLatin[] = {{mvBold, 0x1D400},         {mvItalic, 0x1D434},        {mvBoldItalic, 0x1D468},
                             {mvScript, 0x1D49C},       {mvBoldScript, 0x1D4D0},    {mvFraktur, 0x1D504},
                             {mvDoubleStruck, 0x1D538}, {mvBoldFraktur, 0x1D56C},   {mvSansSerif, 0x1D5A0},
                             {mvBoldSansSerif, 0x1D5D4}, {mvSansSerifItalic, 0x1D608},
                             {mvSansSerifBoldItalic, 0x1D63C}, {mvMonospace, 0x1D670}};
  int holes = 0;
  for (const auto& a : kLatin)
    for (uint32_t i = 0; i < 52; ++i) {
      // Indexes 0 to 25 are the capitals and 26 to 51 the small letters. Italic h is i = 33, so
      // its position is 0x1D434 + 33 = 0x1D455, a reserved one that must map to 0x210E.
      uint32_t letter = i < 26 ? u'A' + i : u'a' + (i - 26);
      uint32_t code = a.First + i;
      // Assigned positions are covered by the block test; only the gaps matter here.
      if (ucd->count(code)) continue;
      ++holes;
      uint32_t symbol = ApplyMathVariant(letter, a.Variant);
      SCOPED_TRACE(testing::Message() << std::hex << code << " -> " << symbol);
      // The range and presence checks must come before at(), which throws for a missing key. A
      // symbol outside this range would not have been loaded by LoadUcd.
      ASSERT_TRUE(symbol >= 0x2100 && symbol <= 0x214F);
      ASSERT_TRUE(ucd->count(symbol));
      EXPECT_EQ(ucd->at(symbol).FontBase, letter);
      uint32_t base = 0;
      TMathVariant v = mvDefault;
      // The way back goes through the letter-like decomposition, since the symbol lies outside the
      // alphanumerics block.
      EXPECT_TRUE(DecomposeMathLetterlike(symbol, base, v));
      EXPECT_EQ(base, letter);
      EXPECT_EQ(v, a.Variant);
    }
  // One hole in italic, 11 in script, 5 in fraktur and 7 in double-struck; the other nine
  // alphabets are complete.
  EXPECT_EQ(holes, 24);
}

// ---------------------------------------------------------------------------------------

TEST(MathAlphanumerics, ApplyMathVariantExamples) {
  struct Case {
    uint32_t Base;
    TMathVariant Variant;
    uint32_t Expected;
  };
  // A character with no form in the requested alphabet comes back unchanged: italic 0, sans-serif
  // alpha without bold, or plus. Bold x is 0x1D400 + 26 + 23 = 0x1D431. U+03A2 stays as it is
  // although it falls between the Greek capitals, and an already styled 0x1D400 is not restyled,
  // because ApplyMathVariant expects a base character.
  const Case cases[] = {
      {u'h', mvItalic, 0x210E},        {u'C', mvDoubleStruck, 0x2102}, {u'A', mvDoubleStruck, 0x1D538},
      {u'0', mvItalic, u'0'},          {u'0', mvDoubleStruck, 0x1D7D8}, {u'9', mvMonospace, 0x1D7FF},
      {u'x', mvBold, 0x1D431},         {u'R', mvFraktur, 0x211C},      {u'e', mvScript, 0x212F},
      {u'e', mvBoldScript, 0x1D4EE},   {u'h', mvBoldItalic, 0x1D489},  {0x03C0, mvDoubleStruck, 0x213C},
      {0x03B3, mvDoubleStruck, 0x213D}, {0x0393, mvDoubleStruck, 0x213E}, {0x03A0, mvDoubleStruck, 0x213F},
      {0x03A3, mvDoubleStruck, 0x2140}, {0x03B1, mvDoubleStruck, 0x03B1}, {0x03B1, mvScript, 0x03B1},
      {0x03B1, mvSansSerif, 0x03B1},   {0x03B1, mvBoldSansSerif, 0x1D770}, {0x2207, mvBold, 0x1D6C1},
      {0x2202, mvItalic, 0x1D715},     {0x03DC, mvBold, 0x1D7CA},      {0x03DC, mvItalic, 0x03DC},
      {0x0131, mvItalic, 0x1D6A4},     {0x0237, mvItalic, 0x1D6A5},    {0x0131, mvBold, 0x0131},
      {0x03A2, mvBold, 0x03A2},        {u'x', mvDefault, u'x'},        {u'x', mvDefaultBold, u'x'},
      {u'x', mvNormal, u'x'},          {u'+', mvBold, u'+'},           {0x1D400, mvItalic, 0x1D400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Base << " " << static_cast<int>(c.Variant));
    EXPECT_EQ(ApplyMathVariant(c.Base, c.Variant), c.Expected);
  }
}

TEST(MathAlphanumerics, DecomposesStyledAndLetterlikeCharacters) {
  struct Case {
    uint32_t Code;
    uint32_t Base;
    TMathVariant Variant;
  };
  // The theta symbol U+03F4 occupies the slot that U+03A2 would take by plain offset: 0x1D6B9 is
  // 17 past bold capital alpha at 0x1D6A8, just as 0x03A2 is 17 past 0x0391. Code that derives the
  // base by offset alone would get these rows wrong.
  const Case cases[] = {
      {0x1D6C2, 0x03B1, mvBold},          // bold small alpha
      {0x1D6B9, 0x03F4, mvBold},          // bold capital theta symbol
      {0x1D767, 0x03F4, mvBoldSansSerif}, // sans-serif bold capital theta symbol
      {0x1D455, 0x1D455, mvDefault},      // reserved: itself
      {0x211D, u'R', mvDoubleStruck},
      {0x210E, u'h', mvItalic},
      {0x2140, 0x03A3, mvDoubleStruck},
      {u'x', u'x', mvDefault},
      {u'+', u'+', mvDefault},
      {0x2124, u'Z', mvDoubleStruck},
      {0x1F600, 0x1F600, mvDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Code);
    EXPECT_EQ(GetMathBaseChar(c.Code), c.Base);
    EXPECT_EQ(GetMathCharVariant(c.Code), c.Variant);
  }

  // The preset values show that the outputs are overwritten. A plain letter that can be styled
  // counts as a success with mvDefault, whereas plus, which has no styled form, returns false and
  // sets base to 0.
  uint32_t base = 7;
  TMathVariant v = mvBold;
  EXPECT_TRUE(DecomposeMathLetterlike(u'x', base, v));
  EXPECT_EQ(base, u'x');
  EXPECT_EQ(v, mvDefault);
  EXPECT_TRUE(DecomposeMathLetterlike(0x2207, base, v));  // nabla is a base
  EXPECT_EQ(base, 0x2207u);
  EXPECT_FALSE(DecomposeMathLetterlike(u'+', base, v));
  EXPECT_EQ(base, 0u);
  EXPECT_FALSE(DecomposeMathLetterlike(0x1D400, base, v));  // not below U+10000
  // The block decomposition covers styled characters only, so a plain A is refused here although
  // DecomposeMathLetterlike accepts plain letters. 0x1D800 is the first code after the block.
  EXPECT_FALSE(DecomposeMathAlphanumeric(u'A', base, v));
  EXPECT_FALSE(DecomposeMathAlphanumeric(0x1D6A6, base, v));  // reserved between the alphabets
  EXPECT_FALSE(DecomposeMathAlphanumeric(0x1D7CC, base, v));
  EXPECT_FALSE(DecomposeMathAlphanumeric(0x1D800, base, v));
}

// Text functions work character by character and pass through what cannot be styled, such as the
// plus sign. A styled letter takes two UTF-16 units, so the text can change length in either
// direction.
TEST(MathAlphanumerics, TextConversions) {
  // "x+1" bold, with bold h and a script letter between.
  std::u16string styled = ApplyMathVariantToText(u"x+1", mvBold);
  EXPECT_EQ(styled, u"\U0001D431+\U0001D7CF");
  EXPECT_EQ(GetMathBaseText(styled), u"x+1");
  // Changing a variant first reduces each character to its base, so bold x, plain h and script H
  // all end up italic. The h becomes U+210E, a single unit, because its slot in the block is
  // reserved.
  EXPECT_EQ(ChangeMathVariantOfText(u"\U0001D431h\u210B", mvItalic), u"\U0001D465\u210E\U0001D43B");
  EXPECT_EQ(GetMathBaseText(u"\u2102\u210E"), u"Ch");
  EXPECT_EQ(ApplyMathVariantToText(u"", mvBold), u"");
}

// GetUCS4Char reports how many units it consumed. A lone surrogate uses up just 1, so a scan
// resumes at the next unit and loses no following character; an index at the end gives code 0 and
// length 0.
TEST(MathAlphanumerics, BrokenUtf16BecomesReplacementCharacter) {
  struct Case {
    std::u16string Text;
    size_t Index;
    uint32_t Code;
    size_t Length;
  };
  // The broken strings are built from char16_t values because a universal character name in a
  // literal may not denote a surrogate.
  const Case cases[] = {
      {u"a\U0001D400", 1, 0x1D400, 2},
      {std::u16string{u'a', char16_t(0xD835)}, 1, 0xFFFD, 1},              // high at the end
      {std::u16string{char16_t(0xD835), u'x'}, 0, 0xFFFD, 1},              // high, no low after
      {std::u16string{u'x', char16_t(0xDC00)}, 1, 0xFFFD, 1},              // low without high
      {std::u16string{char16_t(0xD835), char16_t(0xDC00)}, 1, 0xFFFD, 1},  // read from the low half
      {u"ab", 2, 0, 0},                                                    // past the end
  };
  for (const auto& c : cases) {
    // No row expects 99, so a length that is never written shows up as a mismatch.
    size_t len = 99;
    EXPECT_EQ(GetUCS4Char(c.Text, c.Index, len), c.Code);
    EXPECT_EQ(len, c.Length);
  }

  // The high surrogate is followed by b, not by a low one. Only the surrogate is replaced, and b
  // survives and is styled as usual.
  std::u16string broken{u'a', char16_t(0xD835), u'b', char16_t(0xDC00)};
  EXPECT_EQ(GetMathBaseText(broken), u"a\uFFFDb\uFFFD");
  EXPECT_EQ(ApplyMathVariantToText(broken, mvBold), u"\U0001D41A\uFFFD\U0001D41B\uFFFD");
  EXPECT_EQ(SetFontStyleOfText(broken, true, fsBold), u"\U0001D41A\uFFFD\U0001D41B\uFFFD");

  // Values above 0x10FFFF and surrogate codes have no UTF-16 encoding, so they turn into U+FFFD
  // when a string is made. The single-character call below does no such replacement.
  EXPECT_EQ(UCS4ToString(0x110000), u"\uFFFD");
  EXPECT_EQ(UCS4ToString(0xD800), u"\uFFFD");
  EXPECT_EQ(UCS4ToString(0x10FFFF), u"\U0010FFFF");
  EXPECT_EQ(ApplyMathVariant(0x110000, mvBold), 0x110000u);  // per character: unchanged
}

// The default is italic for Latin letters and small Greek, upright for capital Greek, digits and
// operators. U+03F4 goes with the capitals, while digamma U+03DC is italic like the small letters.
// A character that is already styled reports mvNormal.
TEST(MathAlphanumerics, DefaultVariants) {
  struct Case {
    uint32_t Code;
    TMathVariant Expected;
  };
  const Case cases[] = {
      {u'A', mvItalic},   {u'z', mvItalic},   {0x0391, mvNormal}, {0x03B1, mvItalic}, {0x03C9, mvItalic},
      {u'0', mvNormal},   {0x0131, mvItalic}, {0x03F4, mvNormal}, {0x03F5, mvItalic}, {0x03DC, mvItalic},
      {0x2202, mvNormal}, {0x2207, mvNormal}, {u'+', mvNormal},   {0x1D400, mvNormal},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDefaultMathVariant(c.Code), c.Expected) << std::hex << c.Code;
}

// The order of arguments matters: the second variant is added to the first. Sans-serif plus bold
// gives bold sans-serif, but bold plus sans-serif stays bold. mvDefault, double-struck and
// monospace absorb what is added to them here.
TEST(MathAlphanumerics, CombineMathVariants) {
  struct Case {
    TMathVariant A, B, Expected;
  };
  const Case cases[] = {
      {mvNormal, mvBold, mvBold},
      {mvNormal, mvDefaultBold, mvBold},
      {mvNormal, mvBoldItalic, mvBoldItalic},
      {mvNormal, mvScript, mvNormal},
      {mvBold, mvItalic, mvBoldItalic},
      {mvBold, mvScript, mvBoldScript},
      {mvBold, mvFraktur, mvBoldFraktur},
      {mvBold, mvSansSerif, mvBold},
      {mvItalic, mvDefaultBold, mvBoldItalic},
      {mvItalic, mvSansSerif, mvSansSerifItalic},
      {mvItalic, mvBoldSansSerif, mvSansSerifBoldItalic},
      {mvScript, mvBold, mvBoldScript},
      {mvFraktur, mvDefaultBold, mvBoldFraktur},
      {mvSansSerif, mvBold, mvBoldSansSerif},
      {mvSansSerif, mvItalic, mvSansSerifItalic},
      {mvSansSerif, mvBoldItalic, mvSansSerifBoldItalic},
      {mvBoldSansSerif, mvItalic, mvSansSerifBoldItalic},
      {mvSansSerifItalic, mvBold, mvSansSerifBoldItalic},
      {mvDefault, mvBold, mvDefault},
      {mvDoubleStruck, mvBold, mvDoubleStruck},
      {mvMonospace, mvItalic, mvMonospace},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CombineMathVariants(c.A, c.B), c.Expected)
        << static_cast<int>(c.A) << " + " << static_cast<int>(c.B);
}

// The flag says whether the character is italic by default. It resolves mvDefault to italic or
// normal and mvDefaultBold to bold italic or bold before the comparison, so the same pair can be
// equal for a letter and different for a digit.
TEST(MathAlphanumerics, SameVariantAndFontStyles) {
  EXPECT_TRUE(SameMathVariant(mvDefault, mvItalic, true));
  EXPECT_TRUE(SameMathVariant(mvItalic, mvDefault, true));
  EXPECT_FALSE(SameMathVariant(mvDefault, mvItalic, false));
  EXPECT_TRUE(SameMathVariant(mvNormal, mvDefault, false));
  EXPECT_TRUE(SameMathVariant(mvDefaultBold, mvBoldItalic, true));
  EXPECT_TRUE(SameMathVariant(mvBold, mvDefaultBold, false));
  EXPECT_FALSE(SameMathVariant(mvBold, mvDefaultBold, true));
  EXPECT_FALSE(SameMathVariant(mvItalic, mvNormal, true));
  EXPECT_TRUE(SameMathVariant(mvScript, mvScript, false));

  struct Case {
    TMathVariant Variant;
    bool ItalicDefault;
    TFontStyles Expected;
  };
  // Only bold and italic carry over to font styles; script, double-struck and the like contribute
  // nothing of their own. ItalicDefault affects just the two default variants, so bold sans-serif
  // stays non-italic even when it is true.
  const Case cases[] = {
      {mvDefault, true, {fsItalic}},          {mvDefault, false, {}},
      {mvDefaultBold, true, {fsBold, fsItalic}}, {mvDefaultBold, false, {fsBold}},
      {mvBoldFraktur, false, {fsBold}},       {mvBoldSansSerif, true, {fsBold}},
      {mvSansSerifItalic, false, {fsItalic}}, {mvSansSerifBoldItalic, false, {fsBold, fsItalic}},
      {mvNormal, true, {}},                   {mvDoubleStruck, true, {}},
      {mvScript, true, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MathVariantToFontStyles(c.Variant, c.ItalicDefault), c.Expected) << static_cast<int>(c.Variant);
}

TEST(MathAlphanumerics, SetMathVariantFontStyle) {
  struct Case {
    TMathVariant Variant;
    bool ItalicDefault;
    bool Include;
    TFontStyle Style;
    TMathVariant Expected;
  };
  // Removing italic from a default-italic letter must give an explicit mvNormal, since mvDefault
  // would still be italic; adding italic to mvNormal leads back to mvDefault. Likewise bold italic
  // without bold is mvDefault for such a letter but mvItalic for a digit. Variants without the
  // requested form, and styles such as underline, leave the value alone.
  const Case cases[] = {
      {mvDefault, true, true, fsBold, mvDefaultBold},
      {mvDefault, true, false, fsBold, mvDefault},
      {mvDefault, false, true, fsItalic, mvItalic},
      {mvDefault, true, true, fsItalic, mvDefault},
      {mvDefault, true, false, fsItalic, mvNormal},
      {mvDefault, false, false, fsItalic, mvDefault},
      {mvDefaultBold, true, false, fsBold, mvDefault},
      {mvDefaultBold, false, true, fsItalic, mvBoldItalic},
      {mvDefaultBold, true, true, fsItalic, mvDefaultBold},
      {mvDefaultBold, true, false, fsItalic, mvBold},
      {mvNormal, true, true, fsBold, mvBold},
      {mvNormal, true, true, fsItalic, mvDefault},
      {mvNormal, false, true, fsItalic, mvItalic},
      {mvNormal, true, false, fsItalic, mvNormal},
      {mvBold, true, false, fsBold, mvNormal},  // a Latin letter
      {mvBold, false, false, fsBold, mvDefault},  // a digit
      {mvBold, true, true, fsItalic, mvBoldItalic},
      {mvItalic, true, true, fsBold, mvBoldItalic},
      {mvItalic, true, false, fsItalic, mvNormal},
      {mvItalic, false, false, fsItalic, mvDefault},
      {mvBoldItalic, true, false, fsBold, mvDefault},
      {mvBoldItalic, false, false, fsBold, mvItalic},
      {mvBoldItalic, true, false, fsItalic, mvBold},
      {mvScript, true, true, fsBold, mvBoldScript},
      {mvBoldScript, true, true, fsBold, mvBoldScript},
      {mvBoldScript, true, false, fsBold, mvScript},
      {mvScript, true, true, fsItalic, mvScript},
      {mvFraktur, false, true, fsBold, mvBoldFraktur},
      {mvBoldFraktur, false, false, fsBold, mvFraktur},
      {mvSansSerif, true, true, fsBold, mvBoldSansSerif},
      {mvSansSerif, true, true, fsItalic, mvSansSerifItalic},
      {mvBoldSansSerif, true, false, fsBold, mvSansSerif},
      {mvBoldSansSerif, true, true, fsItalic, mvSansSerifBoldItalic},
      {mvSansSerifItalic, true, true, fsBold, mvSansSerifBoldItalic},
      {mvSansSerifItalic, true, false, fsItalic, mvSansSerif},
      {mvSansSerifBoldItalic, true, false, fsBold, mvSansSerifItalic},
      {mvSansSerifBoldItalic, true, false, fsItalic, mvBoldSansSerif},
      {mvDoubleStruck, true, true, fsBold, mvDoubleStruck},
      {mvMonospace, false, true, fsItalic, mvMonospace},
      {mvNormal, true, true, fsUnderline, mvNormal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SetMathVariantFontStyle(c.Variant, c.ItalicDefault, c.Include, c.Style), c.Expected)
        << static_cast<int>(c.Variant) << " default italic " << c.ItalicDefault << " include " << c.Include
        << " style " << static_cast<int>(c.Style);
}

// In text, an unstyled character counts as upright: adding bold to x gives upright bold 0x1D431,
// not bold italic. Existing styles are kept and merged, and a character whose alphabet lacks the
// requested style, such as double-struck R, is left unchanged.
TEST(MathAlphanumerics, SetFontStyleOfText) {
  struct Case {
    std::u16string Text;
    bool Include;
    TFontStyle Style;
    std::u16string Expected;
  };
  const Case cases[] = {
      {u"x", true, fsBold, u"\U0001D431"},
      {u"\U0001D431", false, fsBold, u"x"},
      {u"x", true, fsItalic, u"\U0001D465"},
      {u"h", true, fsItalic, u"\u210E"},
      {u"\u210E", true, fsBold, u"\U0001D489"},          // italic h made bold italic
      {u"\U0001D489", false, fsItalic, u"\U0001D421"},   // bold italic h loses italic
      {u"\U0001D489", false, fsBold, u"\u210E"},
      {u"\u211D", true, fsBold, u"\u211D"},              // double-struck has no bold
      {u"\U0001D4B6", true, fsBold, u"\U0001D4EA"},      // script a to bold script a
      {u"A1+", true, fsBold, u"\U0001D400\U0001D7CF+"},
      {u"\u03B1", true, fsItalic, u"\U0001D6FC"},
  };
  for (const auto& c : cases) EXPECT_EQ(SetFontStyleOfText(c.Text, c.Include, c.Style), c.Expected);
}

}  // namespace
}  // namespace formulant
