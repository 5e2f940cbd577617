// The run writer of OMML: a run's opening from kept texts and its text element escaped on the
// stack give what the properties and the XML escaping give one by one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/core/export_omml.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/mathml_writer.h"
#include "tests/support/test_kinds.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// The text element as the general XML escaper writes it.
std::u16string EscapedTextElement(std::u16string_view AText) {
  bool preserve = false;
  for (char16_t c : AText) preserve = preserve || IsOMMLWhiteSpace(c);
  return (preserve ? u"<m:t xml:space=\"preserve\">" : u"<m:t>") + EscapeXmlText(AText) + u"</m:t>";
}

TEST(OMMLRun, TextElementsEscapeLikeTheXmlWriter) {
  const std::u16string sixteen(16, u'x');
  const std::u16string sixteenWide(16, u'\u2212');
  const std::u16string longer = sixteen + u"<y z";
  const std::u16string longWide = sixteenWide + u"\u00A0";
  const std::u16string texts[] = {
      u"", u"x", u"sin", u"a<b&c>\"'", u"\u007F", u"\u0080", u"\u00E9", u"\u00A0", u"a b", u"\u2003x", u"\u2212",
      u"\u0FFF", u"\u1000", u"\uFFFD", u"\uFFFE", u"\uFFFF", u"a\uFFFFb",
      // A surrogate pair, a lone high and a lone low surrogate, a pair split by a letter.
      u"\xD835\xDC65", u"\xD835", u"\xDC65x", u"\xD835x\xDC65",
      // Controls: the three XML keeps (escaped) and one it forbids (dropped).
      u"\t", u"a\nb", u"\r", u"\x01", sixteen, sixteenWide, longer, longWide,
      // Zero-width spaces and joiners, which readers strip like white space.
      u"\u200B", u"a\u200Bb", u"\uFEFF", u"\u2060x"};
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(U8(EscapeXmlText(text)));
    std::u16string element = u"<m:r>";
    AppendOMMLTextElement(element, text);
    EXPECT_EQ(U8(element), U8(u"<m:r>" + EscapedTextElement(text)));
    EXPECT_EQ(U8(OMMLTextElement(text)), U8(EscapedTextElement(text)));
    std::u16string end = u"<m:r>";
    AppendOMMLRunEnd(end, text);
    EXPECT_EQ(U8(end), U8(u"<m:r>" + EscapedTextElement(text) + u"</m:r>"));
  }
  // A few written out: characters outside ASCII as hexadecimal references of at least two
  // digits, a lone surrogate as the replacement character, a noncharacter left out.
  EXPECT_EQ(U8(OMMLTextElement(u"\u00E9\u2212")), "<m:t>&#xE9;&#x2212;</m:t>");
  EXPECT_EQ(U8(OMMLTextElement(u"\u00A0")), "<m:t xml:space=\"preserve\">&#xA0;</m:t>");
  EXPECT_EQ(U8(OMMLTextElement(u"\xD835y")), "<m:t>&#xFFFD;y</m:t>");
  EXPECT_EQ(U8(OMMLTextElement(u"a\uFFFE")), "<m:t>a</m:t>");
  EXPECT_EQ(U8(OMMLTextElement(u"\u200B")), "<m:t xml:space=\"preserve\">&#x200B;</m:t>");
}

TEST(OMMLRun, RunStartIsTheMathAndWordPropertiesOfTheRun) {
  // One export writes every run below: what it keeps of one font and size must not leak into
  // the runs of another.
  TOMMLWriter omml(nullptr);
  struct Case {
    const char* name;
    std::function<void(TOMMLRunProperties&)> set;
    bool brk = false;
    bool alignPoint = false;
    // The run has a look of its own in its word-processing properties, which it keeps also
    // where the plain ones are left out.
    bool look = false;
  };
  auto none = [](TOMMLRunProperties&) {};
  std::vector<Case> cases = {
      {"plain", none},
      {"break", none, true},
      {"align point", none, false, true},
      {"normal text", [](TOMMLRunProperties& r) { r.Normal = true; }},
      {"bold normal text", [](TOMMLRunProperties& r) { r.Normal = true; r.StyleType = TOMMLStyleType::oltBold; },
       false, false, true},
      {"colour", [](TOMMLRunProperties& r) { r.ParentColor = false; r.Color = 0x00FF00; }, false, false, true},
      {"size", [](TOMMLRunProperties& r) { r.DefaultSize = false; r.AtomSize = TMathSize::msSmall; }, false, false,
       true},
      {"background", [](TOMMLRunProperties& r) { r.ParentBackground = false; r.Background = 0x0000FF; }, false,
       false, true},
  };
  // Every script type with every style type.
  for (int script = 0; script <= static_cast<int>(TOMMLSciptType::ostMonospace); ++script)
    for (int style = 0; style <= static_cast<int>(TOMMLStyleType::oltNormal); ++style)
      cases.push_back({"script and style", [script, style](TOMMLRunProperties& r) {
                         r.ScriptType = static_cast<TOMMLSciptType>(script);
                         r.StyleType = static_cast<TOMMLStyleType>(style);
                       }});
  // Fonts change between runs and come back: a kept opening never outlives its font and size.
  struct Font {
    std::u16string_view name;
    int32_t size;
  };
  const Font fonts[] = {{u"A", 24}, {u"B", 24}, {u"A", 24}, {u"A", 20}, {u"", 24}, {u"C&D", 24}, {u"A", 24}};
  for (const Font& font : fonts)
    for (const Case& c : cases)
      for (bool top : {false, true})
        for (bool omit : {false, true}) {
          SCOPED_TRACE(std::string(c.name) + " font " + U8(font.name) + " size " + std::to_string(font.size) +
                       (top ? " top" : "") + (omit ? " omit" : ""));
          TOMMLRunProperties run = InitOMMLRunProperties();
          c.set(run);
          // Twice: the second comes from what the first kept.
          for (int pass = 0; pass < 2; ++pass) {
            std::u16string start;
            AppendOMMLRunStart(start, omml, run, c.brk, 2, c.alignPoint, omit, top, font.name, font.size);
            const std::u16string expected =
                u"<m:r>" + GetOMMLMathRunProperties(run, c.brk, 2, c.alignPoint) +
                (omit && !c.look ? std::u16string()
                                 : GetWordRunProperties(TOneCallOMML(), run, top, font.name, font.size));
            EXPECT_EQ(U8(start), U8(expected));
          }
        }
  // The fonts element names the font of the call, also after another font was kept.
  std::u16string a, b, again;
  const TOMMLRunProperties plain = InitOMMLRunProperties();
  AppendOMMLRunStart(a, omml, plain, false, 0, false, false, false, u"A", 24);
  AppendOMMLRunStart(b, omml, plain, false, 0, false, false, false, u"B", 24);
  AppendOMMLRunStart(again, omml, plain, false, 0, false, false, false, u"A", 24);
  EXPECT_NE(U8(a).find("w:ascii=\"A\""), std::string::npos);
  EXPECT_NE(U8(b).find("w:ascii=\"B\""), std::string::npos);
  EXPECT_EQ(again, a);
}

TEST(OMMLRun, CodePointTextIsTheCharacterOrTheReplacement) {
  // Around the ends of the surrogates, the plane and the code space.
  for (uint32_t code : {0u, 0x41u, 0x7Fu, 0xE9u, 0x2212u, 0xD7FFu, 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0xE000u, 0xFFFDu,
                        0xFFFFu, 0x10000u, 0x1D465u, 0x10FFFFu, 0x110000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(OMMLCodePointText(code), CodePointText(code));
  }
  EXPECT_EQ(OMMLCodePointText(0), u"");
  EXPECT_EQ(OMMLCodePointText(0x2212), u"\u2212");
  EXPECT_EQ(OMMLCodePointText(0x1D465), u"\U0001D465");
  EXPECT_EQ(OMMLCodePointText(0xD800), u"\uFFFD");
}

}  // namespace
}  // namespace formulant
