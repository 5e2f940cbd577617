/*
 * Checks the entity table from its raw rows up to the rewriting of a whole text. The table tests
 * pin the row order, the row counts and the shape of the definitions. The later tests pass names
 * through FindMathMLEntity and MathMLEntityReplacement, or texts through ReplaceEntities, and
 * compare the results with literals. A small decoder of numeric references reads each row's
 * replacement as an XML parser would, so the row is judged by the characters it yields. The counts
 * in the tests depend on each other, so a row added to the table changes several of them.
 */
#include "formats/mathml/mathml_entities.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "foundations/text/utf16.h"

namespace formulant {
namespace {

// Reads the numeric character references of a text once, as an XML parser does; every other
// character is kept. Returns the code points.
std::vector<uint32_t> DecodeNumericReferences(std::u16string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    // The bound on i + 2 makes s[j] below valid. A "&#" at the very end of the text is therefore
    // kept as two plain characters.
    if (s[i] == u'&' && i + 2 < s.size() && s[i + 1] == u'#') {
      size_t j = i + 2;
      int base = 10;
      if (s[j] == u'x') {
        base = 16;
        ++j;
      }
      uint32_t v = 0;
      size_t digits = 0;
      // After "&#x" j may already be at the end, so the bound is tested before each read. For
      // "3C;" v goes 3, then 3 * 16 + 12 = 60.
      for (; j < s.size() && s[j] != u';'; ++j, ++digits) {
        char16_t c = s[j];
        // 99 is above both bases, so a character that is no digit stops the loop. A letter in a
        // decimal reference stops it too, since "A" gives 10, which is not below 10.
        int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : c >= u'a' && c <= u'f' ? c - u'a' + 10 : 99;
        if (d >= base) break;
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
      }
      // Only a reference with at least one digit and its ";" is decoded. In any other case i has
      // not moved, and the "&" is kept below as an ordinary character.
      if (j < s.size() && s[j] == u';' && digits > 0) {
        out.push_back(v);
        // Reading goes on after the ";", so decoded characters are never read again: "&#38;#38;"
        // gives "&" and then the four characters "#38;", not a single "&".
        i = j + 1;
        continue;
      }
    }
    // Plain text is copied by UTF-16 unit, so a surrogate pair written directly would give two
    // entries. Only references yield code points above 0xFFFF.
    out.push_back(s[i]);
    ++i;
  }
  return out;
}

std::u16string Concat(std::initializer_list<std::u16string_view> parts) {
  std::u16string s;
  for (auto part : parts) s.append(part);
  return s;
}

// Takes its text by value because ReplaceEntities changes its argument in place; the caller's
// string stays as the input to compare with.
std::u16string Replaced(std::u16string s) {
  ReplaceEntities(s);
  return s;
}

TEST(MathMLEntities, TableHoldsTheNamesSortedByCodeUnits) {
  auto table = MathMLEntityTable();
  // A fatal check, so that the indexing from both ends of the table below stays in range.
  ASSERT_EQ(table.size(), 2125u);
  for (size_t i = 1; i < table.size(); ++i)
    ASSERT_LT(table[i - 1].Entity, table[i].Entity) << "row " << i;  // sorted and unique
  // Order by code units puts capitals before small letters: "AMP" comes before "Aacute" because
  // "M" is 0x4D and "a" is 0x61.
  const char16_t* first[] = {u"AElig", u"AMP", u"Aacute", u"Abreve"};
  for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(table[i].Entity, first[i]);
  EXPECT_EQ(table[table.size() - 3].Entity, u"zscr");
  EXPECT_EQ(table[table.size() - 2].Entity, u"zwj");
  EXPECT_EQ(table[table.size() - 1].Entity, u"zwnj");
}

// Every definition is one or two references of five upper-case hexadecimal digits, except
// the doubly escaped rows of "&" and "<".
TEST(MathMLEntities, DefinitionsAreFiveDigitHexReferences) {
  auto isReference = [](std::u16string_view d) {
    // Nine units are the three of "&#x", five digits and the ";". The size is tested first, so
    // d[8] and the substr calls cannot go out of range.
    if (d.size() != 9 || d.substr(0, 3) != u"&#x" || d[8] != u';') return false;
    for (char16_t c : d.substr(3, 5))
      if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
    return true;
  };
  int single = 0, pair = 0;
  std::vector<std::u16string_view> escaped;
  for (const auto& row : MathMLEntityTable()) {
    std::u16string_view d = row.Definition;
    if (isReference(d))
      ++single;
    else if (d.size() == 18 && isReference(d.substr(0, 9)) && isReference(d.substr(9)))
      ++pair;
    else
      escaped.push_back(row.Entity);
  }
  // The three groups cover the whole table: 2028 + 92 + 5 = 2125 rows.
  EXPECT_EQ(single, 2028);
  EXPECT_EQ(pair, 92);
  // The names stand in table order, since the loop collects them as it meets them.
  EXPECT_EQ(escaped, (std::vector<std::u16string_view>{u"AMP", u"LT", u"amp", u"lt", u"nvlt"}));
}

TEST(MathMLEntities, Definitions) {
  struct Case {
    std::u16string_view Name;
    std::u16string_view Definition;
  };
  const Case cases[] = {
      {u"AElig", u"&#x000C6;"},
      {u"alpha", u"&#x003B1;"},
      {u"Alpha", u"&#x00391;"},
      {u"InvisibleTimes", u"&#x02062;"},
      {u"ThickSpace", u"&#x0205F;&#x0200A;"},
      {u"fjlig", u"&#x00066;&#x0006A;"},
      {u"NotEqualTilde", u"&#x02242;&#x00338;"},
      {u"Sum", u"&#x02211;"},
      {u"fopf", u"&#x1D557;"},
      {u"gt", u"&#x0003E;"},
      {u"zwnj", u"&#x0200C;"},
      {u"AMP", u"&#38;#38;"},
      {u"amp", u"&#38;#38;"},
      {u"LT", u"&#38;#60;"},
      {u"lt", u"&#38;#60;"},
      {u"nvlt", u"&#38;#x0003C;&#x020D2;"},
  };
  for (const auto& c : cases) {
    // A pointer to the row comes back, null for an unknown name, hence the fatal check before it
    // is used.
    const TMathMLEntityRecord* row = FindMathMLEntity(c.Name);
    ASSERT_NE(row, nullptr) << std::string(c.Name.begin(), c.Name.end());
    EXPECT_EQ(row->Entity, c.Name);
    EXPECT_EQ(row->Definition, c.Definition) << std::string(c.Name.begin(), c.Name.end());
  }
}

TEST(MathMLEntities, LookupIsExact) {
  // A name of 1048576 units, far longer than any in the table, must simply not be found.
  const std::u16string huge(1 << 20, u'a');
  for (std::u16string_view name : {std::u16string_view(u""), std::u16string_view(u"alph"), std::u16string_view(u"alphaa"),
                                   std::u16string_view(u"alpha;"), std::u16string_view(u"&alpha"), std::u16string_view(u"ALPHA"),
                                   std::u16string_view(u"Amp"), std::u16string_view(u"#x3B1"), std::u16string_view(huge)})
    EXPECT_EQ(FindMathMLEntity(name), nullptr);
  EXPECT_NE(FindMathMLEntity(u"AElig"), nullptr);  // first row
  EXPECT_NE(FindMathMLEntity(u"zwnj"), nullptr);   // last row
  EXPECT_NE(FindMathMLEntity(u"CounterClockwiseContourIntegral"), nullptr);  // longest name
}

// What a row stands for once its replacement is read as XML: the doubly escaped rows give
// their characters, not the text of a reference.
TEST(MathMLEntities, ReplacementsReadAsTheirCharacters) {
  struct Case {
    std::u16string_view Name;
    std::vector<uint32_t> Characters;
  };
  const Case cases[] = {
      {u"AMP", {0x26}},       {u"amp", {0x26}},          {u"LT", {0x3C}},        {u"lt", {0x3C}},
      {u"nvlt", {0x3C, 0x20D2}}, {u"alpha", {0x3B1}},    {u"fopf", {0x1D557}},  {u"fjlig", {0x66, 0x6A}},
  };
  // The replacement is the definition with its outer escape already undone:
  // "&#38;#x0003C;&#x020D2;" becomes "&#x0003C;&#x020D2;", which decodes to 0x3C and 0x20D2.
  for (const auto& c : cases)
    EXPECT_EQ(DecodeNumericReferences(MathMLEntityReplacement(*FindMathMLEntity(c.Name))), c.Characters)
        << std::string(c.Name.begin(), c.Name.end());
  int one = 0, two = 0;
  for (const auto& row : MathMLEntityTable()) {
    auto chars = DecodeNumericReferences(MathMLEntityReplacement(row));
    // Rejects zero and surrogate code points, which XML does not allow as characters.
    for (uint32_t ch : chars) EXPECT_TRUE(ch > 0 && IsScalarValue(ch));
    if (chars.size() == 1)
      ++one;
    else if (chars.size() == 2)
      ++two;
    else
      ADD_FAILURE() << "row with " << chars.size() << " characters";
  }
  // The 2028 single references and the rows AMP, LT, amp and lt make 2032; the 92 pairs and nvlt
  // make 93.
  EXPECT_EQ(one, 2032);
  EXPECT_EQ(two, 93);
}

TEST(MathMLEntities, ReplaceEntities) {
  struct Case {
    std::u16string_view Input;
    std::u16string_view Expected;
  };
  // In "&foo &alpha;&beta;" the first name is "foo &alpha", which is unknown, so the scan goes on
  // behind its ";" and only beta is rewritten. In "<![CDATA[]]]]>" the section ends at the last
  // "]]>"; the two brackets before that are its content.
  const Case cases[] = {
      {u"<mi>&alpha;</mi>", u"<mi>&#x003B1;</mi>"},
      {u"&Alpha;&alpha;", u"&#x00391;&#x003B1;"},
      {u"&ThickSpace;x", u"&#x0205F;&#x0200A;x"},
      {u"&InvisibleTimes;", u"&#x02062;"},
      // The five references of XML stay; so do numeric references and unknown names.
      {u"&amp;&lt;&gt;&apos;&quot;", u"&amp;&lt;&gt;&apos;&quot;"},
      {u"&alpha;&amp;", u"&#x003B1;&amp;"},
      {u"&amp;alpha;", u"&amp;alpha;"},
      {u"&#x3B1;&#945;&foo;&;", u"&#x3B1;&#945;&foo;&;"},
      {u"&ALPHA; &Amp; &alpha", u"&ALPHA; &Amp; &alpha"},
      // The other spellings of amp and lt are rewritten, to references of "&" and "<".
      {u"&AMP;&LT;&nvlt;", u"&#38;&#60;&#x0003C;&#x020D2;"},
      // Inserted text is not scanned again.
      {u"&AMP;alpha;", u"&#38;alpha;"},
      // A "&" without ";" after it ends the rewriting.
      {u"a & b", u"a & b"},
      {u"&alpha; & b &beta", u"&#x003B1; & b &beta"},
      {u"&", u"&"},
      // A name runs to the next ";", whatever it holds.
      {u"a & b; &alpha;", u"a & b; &#x003B1;"},
      {u"&foo &alpha;&beta;", u"&foo &alpha;&#x003B2;"},
      // CDATA sections are left alone; an unterminated one ends the rewriting.
      {u"<![CDATA[&alpha;]]>&beta;", u"<![CDATA[&alpha;]]>&#x003B2;"},
      {u"&alpha;<![CDATA[&beta;", u"&#x003B1;<![CDATA[&beta;"},
      {u"<![CDATA[]]]]>&beta;", u"<![CDATA[]]]]>&#x003B2;"},
      {u"<![CDATA&alpha;", u"<![CDATA&#x003B1;"},
      {u"<![cdata[&alpha;]]>", u"<![cdata[&#x003B1;]]>"},
      // Other text passes through unchanged.
      {u"", u""},
      {u"\u03B1 \U0001D557 &beta; \u20AC", u"\u03B1 \U0001D557 &#x003B2; \u20AC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Replaced(std::u16string(c.Input)), c.Expected) << std::string(c.Input.begin(), c.Input.end());
}

// Large and hostile texts: a quadratic pass would not finish.
TEST(MathMLEntities, ReplaceEntitiesOnLargeTexts) {
  constexpr size_t kSize = 10u << 20;
  // No ";" follows any of the 10485760 ampersands. A search to the end of the text from each of
  // them would be quadratic, so the first failed search has to settle the rest.
  std::u16string ampersands(kSize, u'&');
  EXPECT_EQ(Replaced(ampersands), ampersands);

  std::u16string longName = Concat({u"&", std::u16string(kSize, u'a'), u";&alpha;"});
  std::u16string expected = Concat({u"&", std::u16string(kSize, u'a'), u";&#x003B1;"});
  EXPECT_EQ(Replaced(longName), expected);

  std::u16string manyNames;
  for (size_t i = 0; manyNames.size() < kSize; ++i) manyNames += u"&alpha;&foo;&amp;";
  std::u16string result = Replaced(manyNames);
  // One copy is 7 + 5 + 5 = 17 units, and the loop adds whole copies, so the division leaves no
  // remainder. Only "&alpha;" grows, from 7 units to 9, which makes 19 per copy.
  const size_t copies = manyNames.size() / 17;
  ASSERT_EQ(result.size(), copies * (9 + 5 + 5));
  EXPECT_EQ(result.substr(0, 19), u"&#x003B1;&foo;&amp;");
  EXPECT_EQ(result.substr(result.size() - 19), u"&#x003B1;&foo;&amp;");

  std::u16string openSections;
  while (openSections.size() < kSize) openSections += u"<![CDATA[&alpha;";
  // The first section never closes, so the text stays as it is, and no later opening may start
  // another search for an end.
  EXPECT_EQ(Replaced(openSections), openSections);

  std::u16string semicolons = Concat({u"&alpha;", std::u16string(kSize, u';')});
  EXPECT_EQ(Replaced(semicolons), Concat({u"&#x003B1;", std::u16string(kSize, u';')}));
}

}  // namespace
}  // namespace formulant
