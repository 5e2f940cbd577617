/*
 * Checks the text pieces that MathML output is built from: escaped characters and strings, style
 * tags, attributes, and hexadecimal or decimal digits. Many pieces exist in more than one form,
 * returning a string, appending to one or writing into a caller's buffer, and the tests hold these
 * forms to the same expected text. Appending forms start from a string that already holds
 * something, so that overwriting it would show. Enumeration values are partly produced by casting
 * loop counters, which ties those arrays of expected texts to the numeric order of the
 * enumerations.
 */
#include "foundations/writers/mathml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "foundations/text/unicode.h"
#include "foundations/writers/writer_text.h"

namespace formulant {
namespace {

using namespace std::string_view_literals;

TEST(MathMLWriter, EscapeXmlText) {
  struct Case {
    std::u16string Text, Expected;
  };
  // The five XML special characters get named references, while tab, line feed, carriage return
  // and everything tested from U+0080 up get hexadecimal ones. U+007F still passes unchanged. The
  // row with a zero character gives its length, 3, because the string would otherwise end at that
  // zero.
  const Case cases[] = {
      {u"a<b", u"a&lt;b"},
      {u"\"&'<>", u"&quot;&amp;&apos;&lt;&gt;"},
      {u"\u00E9", u"&#xE9;"},
      {u"\t", u"&#x09;"},
      {u"a\nb\r", u"a&#x0A;b&#x0D;"},
      {u"\U0001D400", u"&#x1D400;"},
      {u"\u03B1+1", u"&#x3B1;+1"},
      {u"\u0080\u00A0", u"&#x80;&#xA0;"},
      {u" ~\u007F", u" ~\u007F"},
      {u"", u""},
      {std::u16string(u"a\0b", 3), u"ab"},
      // XML 1.0 has no character for the other C0 controls, nor for U+FFFE and U+FFFF.
      {u"a\u0001\u0008\u000B\u000C\u000E\u001Fb", u"ab"},
      {u"x\uFFFE\uFFFFy\uFFFD", u"xy&#xFFFD;"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeXmlText(c.Text), c.Expected) << Utf16ToUtf8(c.Text);
}

TEST(MathMLWriter, EscapeXmlTextWritesUnpairedSurrogatesAsReplacementCharacter) {
  // Together these are the two halves of U+1D400: 0xD835 - 0xD800 is 0x35, times 0x400 is 0xD400,
  // plus 0x10000.
  const char16_t high = 0xD835, low = 0xDC00;
  EXPECT_EQ(EscapeXmlText(std::u16string{u'a', high}), u"a&#xFFFD;");
  EXPECT_EQ(EscapeXmlText(std::u16string{low, u'b'}), u"&#xFFFD;b");
  EXPECT_EQ(EscapeXmlText(std::u16string{low, high}), u"&#xFFFD;&#xFFFD;");
  // The first high half has no low half after it and is replaced alone. The second must still be
  // read afresh and paired with the low one, so a failed pairing may use up only one unit.
  EXPECT_EQ(EscapeXmlText(std::u16string{high, high, low}), u"&#xFFFD;&#x1D400;");
}

TEST(MathMLWriter, EscapeXmlChar) {
  struct Case {
    uint32_t Code;
    std::u16string Expected;
  };
  // Two kinds of bad code are told apart: characters XML cannot hold, such as 0x1F and 0xFFFE,
  // vanish, whereas surrogates and numbers above 0x10FFFF leave a visible U+FFFD.
  const Case cases[] = {
      {0, u""},           {U'a', u"a"},            {U'&', u"&amp;"},          {U'\t', u"&#x09;"},
      {0x1F, u""},        {0x7F, u"\u007F"},       {0x3B1, u"&#x3B1;"},       {0x1D400, u"&#x1D400;"},
      {0x10FFFF, u"&#x10FFFF;"}, {0xFFFE, u""},     {0xD800, u"&#xFFFD;"},     {0xDFFF, u"&#xFFFD;"},
      {0x110000, u"&#xFFFD;"},   {0xFFFFFFFF, u"&#xFFFD;"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeXmlChar(c.Code), c.Expected) << std::hex << c.Code;
}

TEST(MathMLWriter, CharacterReferencesHaveTheirDigitsWhereverTheyAreWritten) {
  // At least two upper-case digits, as many as the code point needs: the lengths change at
  // each power of sixteen.
  struct Case {
    uint32_t Code;
    std::u16string Expected;
  };
  // Neighbours on both sides of a power of sixteen, such as 0xFFF and 0x1000, catch a digit count
  // that is one off. 0x0A keeps its leading zero because of the minimum of two.
  const Case cases[] = {
      {0x0A, u"&#x0A;"},       {0x80, u"&#x80;"},       {0xFF, u"&#xFF;"},         {0x100, u"&#x100;"},
      {0xFFF, u"&#xFFF;"},     {0x1000, u"&#x1000;"},   {0xFFFD, u"&#xFFFD;"},     {0x10000, u"&#x10000;"},
      {0x10FFFF, u"&#x10FFFF;"}, {U'"', u"&quot;"},     {U'\'', u"&apos;"},       {U'>', u"&gt;"},
      {U' ', u" "},            {0xFFFF, u""},           {0xDC00, u"&#xFFFD;"},
  };
  for (const Case& c : cases) {
    // In place: the text from the given start, its end handed back, nothing beyond it touched.
    char16_t buffer[kXmlCharMaxLength + 2];
    // The array has one unit more than the longest reference on either side; filled with a known
    // mark, these show a write before the start or past the end.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    char16_t* end = PutXmlChar(buffer + 1, c.Code);
    // This one stops the test on failure, because the reads through end below stay inside the
    // buffer only if the length is within the limit.
    ASSERT_LE(end - (buffer + 1), static_cast<std::ptrdiff_t>(kXmlCharMaxLength)) << std::hex << c.Code;
    EXPECT_EQ(std::u16string(buffer + 1, end), c.Expected) << std::hex << c.Code;
    EXPECT_EQ(buffer[0], u'#');
    // The mark is still there at the end, so no terminating zero is written; a caller has to use
    // the pointer handed back.
    EXPECT_EQ(*end, u'#');
    // Appended: after what the text holds.
    std::u16string out = u"<mi>";
    AppendXmlChar(out, c.Code);
    EXPECT_EQ(out, u"<mi>" + c.Expected) << std::hex << c.Code;
    EXPECT_EQ(EscapeXmlChar(c.Code), c.Expected) << std::hex << c.Code;
  }
}

TEST(MathMLWriter, ShortTextsAreAppendedWhole) {
  TShortText<32> text;
  text.Add(u"<mo"sv);
  text.Add(u'>');
  // The character is written straight at the text's end. SetEnd then takes over the pointer handed
  // back, so that the closing tag follows the reference.
  text.SetEnd(PutXmlChar(text.End(), 0x2212));
  text.Add(u"</mo>"sv);
  std::u16string out = u"<mrow>";
  text.AppendTo(out);
  EXPECT_EQ(out, u"<mrow><mo>&#x2212;</mo>");
  // Emptied, it is put together anew; appending twice appends twice.
  text.Clear();
  text.Add(u"ab"sv);
  text.AppendTo(out);
  text.AppendTo(out);
  EXPECT_EQ(out, u"<mrow><mo>&#x2212;</mo>abab");
  text.Clear();
  // A cleared text appends nothing, and the string keeps what it received earlier.
  text.AppendTo(out);
  EXPECT_EQ(out, u"<mrow><mo>&#x2212;</mo>abab");
}

TEST(MathMLWriter, MathStyleToMathML) {
  const std::u16string display = u"<mstyle displaystyle=\"true\" scriptlevel=\"0\">";
  const std::u16string text = u"<mstyle displaystyle=\"false\" scriptlevel=\"0\">";
  const std::u16string script = u"<mstyle displaystyle=\"false\" scriptlevel=\"1\">";
  const std::u16string scriptScript = u"<mstyle displaystyle=\"false\" scriptlevel=\"2\">";
  // Neighbouring values share a tag: 0 and 1 are display, 2 and 3 text, 4 and 5 script, 6 and 7
  // script of level 2. Value 8 gives no tag at all.
  const std::u16string expected[] = {display, display, text, text, script, script, scriptScript, scriptScript, u""};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(MathStyleToMathML(static_cast<TMathStyle>(i)), expected[i]) << i;
}

TEST(MathMLWriter, MathSizeToMathML) {
  const std::u16string sizes[] = {u"0.5em", u"0.6em",  u"0.6em",   u"0.7em",   u"0.73em",  u"0.85em", u"0.9em",
                                  u"1em",   u"1.2em",  u"1.44em",  u"1.728em", u"2.074em", u"2.488em"};
  // The text 3pt is handed in with each fixed size and must not appear in the result; the size's
  // own em value is written instead.
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(MathSizeToMathML(static_cast<TMathSize>(i), u"3pt"), u"<mstyle mathsize=\"" + sizes[i] + u"\">") << i;
  // Only here does the second argument count, and it is copied as given, whatever its unit.
  EXPECT_EQ(MathSizeToMathML(TMathSize::msCustom, u"1.5em"), u"<mstyle mathsize=\"1.5em\">");
  EXPECT_EQ(MathSizeToMathML(TMathSize::msCustom, u"150%"), u"<mstyle mathsize=\"150%\">");
  // A number with no size behind it gives no tag, even though a usable text is supplied.
  EXPECT_EQ(MathSizeToMathML(static_cast<TMathSize>(14), u"1em"), u"");
}

TEST(MathMLWriter, AtomClassToMathML) {
  const std::u16string names[] = {u"ord", u"op", u"bin", u"rel", u"open", u"fence", u"close", u"punct", u"inner"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(AtomClassToMathML(static_cast<TMathAtomClass>(i)), u"fml-texclass=\"" + names[i] + u"\"") << i;
  // A space atom has no class name, so the whole attribute is left out.
  EXPECT_EQ(AtomClassToMathML(TMathAtomClass::macSpace), u"");
  EXPECT_EQ(AtomClassToMathML(static_cast<TMathAtomClass>(10)), u"");
}

TEST(MathMLWriter, MathVariantToMathML) {
  using enum TMathVariant;
  struct Case {
    TMathVariant Variant;
    std::u16string Upright, Italic;  // with the upright and the italic default
  };
  // Only mvDefaultBold depends on the default slant, being bold beside upright and bold-italic
  // beside italic. mvDefault writes nothing in either case, and the explicit variants ignore the
  // flag.
  const Case cases[] = {
      {mvDefault, u"", u""},
      {mvDefaultBold, u"bold", u"bold-italic"},
      {mvNormal, u"normal", u"normal"},
      {mvBold, u"bold", u"bold"},
      {mvItalic, u"italic", u"italic"},
      {mvBoldItalic, u"bold-italic", u"bold-italic"},
      {mvDoubleStruck, u"double-struck", u"double-struck"},
      {mvBoldFraktur, u"bold-fraktur", u"bold-fraktur"},
      {mvScript, u"script", u"script"},
      {mvBoldScript, u"bold-script", u"bold-script"},
      {mvFraktur, u"fraktur", u"fraktur"},
      {mvSansSerif, u"sans-serif", u"sans-serif"},
      {mvBoldSansSerif, u"bold-sans-serif", u"bold-sans-serif"},
      {mvSansSerifItalic, u"sans-serif-italic", u"sans-serif-italic"},
      {mvSansSerifBoldItalic, u"sans-serif-bold-italic", u"sans-serif-bold-italic"},
      {mvMonospace, u"monospace", u"monospace"},
  };
  // An empty name stands for no attribute at all, as opposed to a mathvariant with an empty value.
  auto attribute = [](const std::u16string& name) {
    return name.empty() ? name : u"mathvariant=\"" + name + u"\"";
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathVariantToMathML(c.Variant, false), attribute(c.Upright)) << static_cast<int>(c.Variant);
    EXPECT_EQ(MathVariantToMathML(c.Variant, true), attribute(c.Italic)) << static_cast<int>(c.Variant);
  }
  EXPECT_EQ(MathVariantToMathML(static_cast<TMathVariant>(16), false), u"");
}

TEST(MathMLWriter, EscapeXmlTokenTextKeepsOnlyInnerSingleSpaces) {
  struct Case {
    std::u16string Text, Expected;
  };
  // MathML trims spaces at the ends of token text and collapses runs of them, so those spaces are
  // written as no-break spaces to survive. In "a b  c d" the single space stays plain and both of
  // the double one are replaced. A no-break space in the input does not count as a neighbouring
  // space, so the one after it stays plain.
  const Case cases[] = {
      {u"", u""},
      {u"a b", u"a b"},
      {u" ", u"&#xA0;"},
      {u" a", u"&#xA0;a"},
      {u"a ", u"a&#xA0;"},
      {u"a  b", u"a&#xA0;&#xA0;b"},
      {u"a b  c d", u"a b&#xA0;&#xA0;c d"},
      {u"  ", u"&#xA0;&#xA0;"},
      {u"<a & b>", u"&lt;a &amp; b&gt;"},
      {u"\U0001D400 \U0001D401", u"&#x1D400; &#x1D401;"},
      {u"\u00A0 x", u"&#xA0; x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeXmlTokenText(c.Text), c.Expected) << Utf16ToUtf8(c.Text);
    // The appending form writes the same after what the text already holds.
    std::u16string out = u"<mtext>";
    AppendXmlTokenText(out, c.Text);
    EXPECT_EQ(out, u"<mtext>" + c.Expected) << Utf16ToUtf8(c.Text);
  }
  // A surrogate cut off by a trimmed space stays an unpaired one.
  EXPECT_EQ(EscapeXmlTokenText(std::u16string{char16_t{0xD835}, u' '}), u"&#xFFFD;&#xA0;");
}

TEST(MathMLWriter, AppendingFormsKeepWhatIsThere) {
  std::u16string out = u"x";
  AppendXmlChar(out, U'<');
  AppendXmlChar(out, 0x1D400);
  // The zero character adds nothing, so the text that follows joins directly to the reference
  // before it.
  AppendXmlChar(out, 0);
  AppendXmlText(out, u"&b");
  EXPECT_EQ(out, u"x&lt;&#x1D400;&amp;b");

  out = u"<mo";
  // The last argument is a separator that is written only when an attribute follows, so callers
  // need not test for one first.
  AppendAtomClassToMathML(out, TMathAtomClass::macRel, u" ");
  EXPECT_EQ(out, u"<mo fml-texclass=\"rel\"");
  AppendAtomClassToMathML(out, TMathAtomClass::macSpace, u" ");
  EXPECT_EQ(out, u"<mo fml-texclass=\"rel\"") << "no blank for a class without a name";

  out = u"<mi";
  AppendMathVariantToMathML(out, TMathVariant::mvDefault, true, u" ");
  EXPECT_EQ(out, u"<mi");
  AppendMathVariantToMathML(out, TMathVariant::mvDefaultBold, true, u" ");
  EXPECT_EQ(out, u"<mi mathvariant=\"bold-italic\"");
}

TEST(WriterText, HexAndDecimalDigits) {
  struct HexCase {
    uint32_t Value;
    int MinDigits;
    std::u16string Expected;
  };
  // The minimum pads with zeros but never cuts: 0x1D400 with a minimum of 2 keeps its five digits.
  // Zero with a minimum of 0 gives no digit at all. Minimums above 8 exceed what 32 bits can need
  // and must still be filled up.
  const HexCase hexCases[] = {
      {0, 0, u""},          {0, 2, u"00"},          {0xA, 1, u"A"},          {0xE9, 4, u"00E9"},
      {0x1D400, 4, u"1D400"}, {0x1D400, 2, u"1D400"}, {0xFFFFFFFF, 0, u"FFFFFFFF"}, {0x10, 8, u"00000010"},
      {0x80000000, 2, u"80000000"}, {0xAB, 10, u"00000000AB"}, {0, 9, u"000000000"}, {0x12345678, 12, u"000012345678"},
  };
  for (const HexCase& c : hexCases) {
    EXPECT_EQ(HexText(c.Value, c.MinDigits), c.Expected) << std::hex << c.Value;
    std::u16string out = u"&#x";
    AppendHexText(out, c.Value, c.MinDigits);
    EXPECT_EQ(out, u"&#x" + c.Expected) << std::hex << c.Value;
    // Written in place: the digits from the start given, the end handed back.
    char16_t buffer[16];
    const char16_t* end = PutHexText(buffer, c.Value, c.MinDigits);
    // The cast gives both pointers the same type, which the string's constructor from a range
    // requires.
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(buffer), end), c.Expected) << std::hex << c.Value;
  }

  struct IntCase {
    int32_t Value;
    std::u16string Expected;
  };
  // The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int
  // literal. It has no positive counterpart in int32_t either, so code that negates first and then
  // writes digits would overflow on it.
  const IntCase intCases[] = {
      {0, u"0"}, {7, u"7"}, {-1, u"-1"}, {24, u"24"}, {1000000, u"1000000"},
      {2147483647, u"2147483647"}, {-2147483647 - 1, u"-2147483648"},
  };
  for (const IntCase& c : intCases) {
    std::u16string out = u"=";
    AppendIntText(out, c.Value);
    EXPECT_EQ(out, u"=" + c.Expected) << c.Value;
  }
}

}  // namespace
}  // namespace formulant
