/*
 * Checks how TMathMLParser turns MathML text into a list of formula atoms, and with which messages
 * it refuses bad input. Most tests send markup through one path: the UTF-8 text becomes UTF-16, is
 * loaded into an XML document, parsed, and handed back as an atom list that the test owns. The
 * tests then cast items of that list to the expected atom kind and look at their properties.
 * Refusals come back as message text, so they can be compared word for word. No state is shared
 * between tests, since each read builds its own document and parser.
 */
#include "formats/mathml/mathml_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atoms/core/atom_stream.h"
#include "atoms/core/documents.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "formats/mathml/mathml_exception.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/unicode.h"
#include "latex_atom_dump.h"

namespace formulant {
namespace {

// Holds only the opening tag, so whoever uses it must append the closing one.
constexpr char kNs[] = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";

// Runs the whole read with a local document and parser; the returned list belongs to the caller
// and outlives both. With allowEmpty left false, a root without content is refused by an
// exception. With readFenced false, an mfenced element comes back as a plain row of atoms instead
// of one fence atom.
std::unique_ptr<TMathAtomList> Parse(const std::string& text, bool allowEmpty = false, bool readFenced = true) {
  platform::XmlDocument doc;
  platform::XmlLoadResult loaded = TMathMLParser::LoadDocument(doc, U16(text));
  // A load failure is deliberately a different exception type from the parser's own. ErrorOf does
  // not catch it, so markup that fails to load makes the test fail instead of passing for a parser
  // message.
  if (!loaded) throw std::runtime_error("xml load failed");
  TMathMLParser parser;
  parser.SetAllowEmptyMathML(allowEmpty);
  parser.SetReadFenced(readFenced);
  // EXPECT is needed here because the ASSERT macros return without a value and so cannot be used
  // in a function that returns one.
  EXPECT_TRUE(parser.ParseDocument(&doc));
  return parser.ExtractList();
}

// The body may hold several sibling elements; their atoms land side by side in the one returned
// list.
std::unique_ptr<TMathAtomList> Math(const std::string& body) { return Parse(std::string(kNs) + body + "</math>"); }

// The character of a leaf atom as written (a letter without its italic form).
uint32_t Code(const TMathAtom* atom) {
  // The atom must not be null: a null pointer fails the cast and is then dereferenced by the
  // fallback.
  if (const auto* alpha = dynamic_cast<const TMathAlphaAtom*>(atom)) return alpha->Value();
  return atom->GetCharCode();
}

// Returns the parser's message as UTF-8, or "no error" when the text reads, so an unexpected
// success shows up as a readable mismatch.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const EMathMLException& e) {
    return Utf16ToUtf8(e.Message());
  }
  return "no error";
}

TEST(MathMLParserTest, RootAndStructureErrorsCarryTheirMessages) {
  // Messages are compared in full. The root name is case-sensitive, and a foreign namespace is
  // refused, while a root with no namespace gets past that check and fails only for being empty. A
  // prefixed element is reported with its prefix, as in "m:mfrac".
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"<Math/>", "Invalid MathML root element name \"Math\""},
      {"<math xmlns=\"urn:other\"/>", "Invalid MathML root element name \"math\""},
      {"<math/>", "Empty MathML document"},
      {"<math><mfrac><mi>a</mi></mfrac></math>", "Incorrect number of children (required: 2, found: 1) for <mfrac/> tag"},
      {"<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:mfrac><m:mi>a</m:mi></m:mfrac></m:math>",
       "Incorrect number of children (required: 2, found: 1) for <m:mfrac/> tag"},
      {"<math><mroot><mi>a</mi><mi>b</mi><mi>c</mi></mroot></math>",
       "Incorrect number of children (required: 2, found: 3) for <mroot/> tag"},
      {"<math><mi>a<mi>b</mi></mi></math>", "Children are not allowed for the token tag"},
      {"<math><mspace><mglyph/></mspace></math>", "Children are not allowed for the token tag"},
      {"<math><mfrac><foo/><mi>b</mi></mfrac></math>", "Unknown MathML tag \"foo\""},
      {"<math><mstyle mathcolor=\"transparent\"><mi>x</mi></mstyle></math>", "Invalid color \"transparent\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

TEST(MathMLParserTest, AcceptedRootsAndDisplay) {
  EXPECT_EQ(Parse("<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:mi>x</m:mi></m:math>")->Count(), 1);
  // The same empty root that is refused by default gives a list of zero atoms once empty input is
  // allowed.
  EXPECT_EQ(Parse("<math/>", true)->Count(), 0);
  struct Case {
    const char* attr;
    // True means inline, which is also the result for an unknown display value; "BLOCK" shows that
    // the value is matched without regard to case. The attribute text is spliced in right after
    // "<math", so it needs its leading space.
    bool inlineMode;
  } cases[] = {{"", true}, {" display=\"BLOCK\"", false}, {" display=\"inline\"", true}, {" display=\"x\"", true}};
  for (const Case& c : cases) {
    platform::XmlDocument doc;
    // The document is loaded by hand here because DisplayInline is asked of the parser, which
    // Parse would have destroyed on return.
    ASSERT_TRUE(doc.LoadFromString(U16(std::string("<math") + c.attr + "><mi>x</mi></math>")));
    TMathMLParser parser;
    parser.ParseDocument(&doc);
    EXPECT_EQ(parser.DisplayInline(), c.inlineMode) << c.attr;
  }
  TMathMLParser parser;
  // A null document is reported as the parser's own exception, not dereferenced.
  EXPECT_THROW(parser.ParseDocument(nullptr), EMathMLException);
}

TEST(MathMLParserTest, NamedEntitiesAreReadThroughTheRetry) {
  for (const char* text : {"<math><mi>&alpha;</mi></math>",
                           "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
                           "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\"><math><mi>&alpha;</mi></math>"}) {
    // XML itself predefines no "alpha" entity, so the character has to come from the reader, both
    // without a DOCTYPE and with one that names an external DTD.
    auto list = Parse(text);
    ASSERT_EQ(list->Count(), 1) << text;
    EXPECT_EQ(Code(list->Item(0)), 0x03B1u) << text;
  }
}

TEST(MathMLParserTest, TokensBecomeTheirAtomKinds) {
  auto list = Math("<mi>x</mi><mi>sin</mi><mn>3.14</mn><mtext>&#xA0;</mtext><mtext>ab</mtext>"
                   "<ms lquote=\"&#xAB;\" rquote=\"&#xBB;\">t</ms><mspace width=\"1em\"/><mspace width=\"0.3em\"/>"
                   "<mi>x&#xFE00;</mi><mi></mi>");
  // Ten elements give nine atoms: the empty mi at the end adds nothing. The variation selector
  // U+FE00 after the x makes no atom of its own either.
  ASSERT_EQ(list->Count(), 9);
  EXPECT_NE(dynamic_cast<TMathAlphaAtom*>(list->Item(0)), nullptr);
  auto* fn = dynamic_cast<TMathFuncOpAtom*>(list->Item(1));
  ASSERT_NE(fn, nullptr);
  // Scripts of a name such as sin go beside it, not above and below.
  EXPECT_EQ(fn->Limits(), TMathLimitsPosition::mlpAfter);
  auto* num = dynamic_cast<TMathNumberAtom*>(list->Item(2));
  ASSERT_NE(num, nullptr);
  EXPECT_EQ(num->Number(), u"3.14");
  auto* nbsp = dynamic_cast<TMathSpaceAtom*>(list->Item(3));
  ASSERT_NE(nbsp, nullptr);
  // A no-break space alone in mtext becomes a space atom, whereas "ab" becomes a text atom.
  EXPECT_EQ(nbsp->SpaceType(), TMathSpaceType::mstNormal);
  ASSERT_NE(dynamic_cast<TMathTextAtom*>(list->Item(4)), nullptr);
  auto* ms = dynamic_cast<TMathTextAtom*>(list->Item(5));
  ASSERT_NE(ms, nullptr);
  // The lquote and rquote values become part of the text itself.
  EXPECT_EQ(ms->Text(), u"\u00ABt\u00BB");
  auto* em = dynamic_cast<TMathSpaceAtom*>(list->Item(6));
  ASSERT_NE(em, nullptr);
  EXPECT_EQ(em->SpaceType(), TMathSpaceType::mstCustom);
  // The size is counted in eighteenths of an em, so 1em gives 18. The 0.3em space that follows
  // would be 5.4 of these units, and it arrives as a kern atom.
  EXPECT_EQ(em->Size(), 18);
  EXPECT_NE(dynamic_cast<TMathKernAtom*>(list->Item(7)), nullptr);
  EXPECT_EQ(Code(list->Item(8)), static_cast<uint32_t>(u'x'));
}

TEST(MathMLParserTest, OperatorsMapAndTakeTheirForm) {
  auto list = Math("<mo>(</mo><mo>-</mo><mo>*</mo><mo>''</mo><mo>&#x2062;</mo><mo>|</mo><mo>&#x2211;</mo>"
                   "<mo movablelimits=\"false\">&#x2211;</mo><mo>)</mo>");
  // Nine operators give eight atoms, because the invisible times U+2062 leaves none; every index
  // after the primes is therefore one lower than the element's position.
  ASSERT_EQ(list->Count(), 8);
  EXPECT_EQ(list->Item(0)->GetDelimiterClass(), TDelimiterClass::dcLeft);
  EXPECT_EQ(dynamic_cast<TMathOperatorAtom*>(list->Item(0))->DelimiterSize(), TDelimiterSizeType::dstStretch);
  // The ASCII hyphen and asterisk are replaced by the mathematical minus U+2212 and asterisk
  // operator U+2217.
  EXPECT_EQ(list->Item(1)->GetCharCode(), 0x2212u);
  EXPECT_EQ(list->Item(2)->GetCharCode(), 0x2217u);
  // Two apostrophes merge into the single double prime U+2033, unlike the run of five below.
  EXPECT_EQ(list->Item(3)->GetCharCode(), 0x2033u);
  EXPECT_EQ(list->Item(4)->GetDelimiterClass(), TDelimiterClass::dcMiddle);
  auto* sum = dynamic_cast<TMathBigOpAtom*>(list->Item(5));
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->Limits(), TMathLimitsPosition::mlpDefault);
  // With movablelimits set to false the sum no longer has default limits: its scripts are placed
  // after it.
  EXPECT_EQ(dynamic_cast<TMathBigOpAtom*>(list->Item(6))->Limits(), TMathLimitsPosition::mlpAfter);
  EXPECT_EQ(list->Item(7)->GetDelimiterClass(), TDelimiterClass::dcRight);

  // A lone parenthesis is not sized; five apostrophes are five primes.
  auto lone = Math("<mrow><mo>(</mo></mrow>");
  EXPECT_EQ(dynamic_cast<TMathOperatorAtom*>(lone->Item(0))->DelimiterSize(), TDelimiterSizeType::dstNormal);
  EXPECT_EQ(Math("<mo>'''''</mo>")->Count(), 5);
  // A line separator has no atom: nothing is appended for it.
  EXPECT_EQ(Math("<mo>a&#x2028;b</mo>")->Count(), 2);
}

TEST(MathMLParserTest, RowsFractionsAndRadicals) {
  auto frac = Math("<mrow><mi>a</mi><mo>/</mo><mi>b</mi></mrow>");
  ASSERT_EQ(frac->Count(), 1);
  auto* linear = dynamic_cast<TMathFracAtom*>(frac->Item(0));
  ASSERT_NE(linear, nullptr);
  // A row of the form a / b with an ASCII slash is folded into one linear fraction. The division
  // slash U+2215 does not trigger this, so that row stays three atoms.
  EXPECT_EQ(linear->FractionType(), TFractionType::ftLinearFraction);
  EXPECT_EQ(Code(linear->Nominator()), static_cast<uint32_t>(u'a'));
  EXPECT_EQ(Math("<mrow><mi>a</mi><mo>&#x2215;</mo><mi>b</mi></mrow>")->Count(), 3);
  EXPECT_EQ(Math("<mrow/>")->Count(), 0);
  // Only the first child of semantics is read into the list; the annotation adds no atom.
  EXPECT_EQ(Math("<semantics><mi>x</mi><annotation>x</annotation></semantics>")->Count(), 1);

  // A zero line thickness alone makes a stack, but bevelled takes precedence over it and makes a
  // skewed fraction.
  struct Case {
    const char* body;
    TFractionType type;
  } cases[] = {{"<mfrac><mi>a</mi><mi>b</mi></mfrac>", TFractionType::ftFraction},
               {"<mfrac linethickness=\"0\"><mi>a</mi><mi>b</mi></mfrac>", TFractionType::ftStack},
               {"<mfrac linethickness=\"0\" bevelled=\"true\"><mi>a</mi><mi>b</mi></mfrac>",
                TFractionType::ftSkewedFraction}};
  for (const Case& c : cases) {
    auto list = Math(c.body);
    auto* f = dynamic_cast<TMathFracAtom*>(list->Item(0));
    ASSERT_NE(f, nullptr) << c.body;
    EXPECT_EQ(f->FractionType(), c.type) << c.body;
  }

  auto roots = Math("<msqrt/><mroot><mi>x</mi><mrow/></mroot>");
  auto* sqrt = dynamic_cast<TMathSqrtAtom*>(roots->Item(0));
  ASSERT_NE(sqrt, nullptr);
  // An empty msqrt has a null value, whereas the empty mrow given as a degree below becomes an
  // atom list. Code that walks radicals has to expect both.
  EXPECT_EQ(sqrt->Value(), nullptr);
  auto* root = dynamic_cast<TMathSqrtAtom*>(roots->Item(1));
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->Degree(), nullptr);
  EXPECT_TRUE(root->Degree()->IsAtomList());
}

TEST(MathMLParserTest, SpaceWithHeightOrDepthIsAnInvisibleStrut) {
  struct Case {
    const char* attributes;
    // A strut is expected once height or depth is non-zero. Explicit zeros such as "0ex" count as
    // absent, and width alone never makes one.
    bool strut;
  } cases[] = {
      {" width=\"1em\" height=\"1ex\"", true},
      {" depth=\"2pt\"", true},
      {" width=\"1em\" height=\"0ex\" depth=\"0pt\"", false},
      {" width=\"1em\"", false},
  };
  for (const Case& c : cases) {
    auto list = Math(std::string("<mspace") + c.attributes + "/>");
    auto* rule = dynamic_cast<TMathRuleAtom*>(list->Item(0));
    EXPECT_EQ(rule != nullptr, c.strut) << c.attributes;
    // Rows that expect no strut have no rule to inspect, so the checks below must be skipped for
    // them.
    if (rule == nullptr) continue;
    EXPECT_FALSE(rule->Visible());
    EXPECT_FALSE(rule->NormalRule());
  }
  auto list = Math("<mspace width=\"3pt\" height=\"1ex\" depth=\"2pt\"/>");
  auto* rule = dynamic_cast<TMathRuleAtom*>(list->Item(0));
  ASSERT_NE(rule, nullptr);
  // Each dimension keeps the unit it was written in: 3pt, 1ex and 2pt are not converted to a
  // common one.
  EXPECT_TRUE(rule->Width().IsEqual(TTeXSize::GetSize(3, TSizeDimension::sdPoint)));
  EXPECT_TRUE(rule->Height().IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdEx)));
  EXPECT_TRUE(rule->Depth().IsEqual(TTeXSize::GetSize(2, TSizeDimension::sdPoint)));
}

TEST(MathMLParserTest, RootDegreeShiftsComeBack) {
  // The shape the radical writes: the degree in an mpadded with a width and a voffset equal
  // to its height gives the shifts of the radical.
  auto list = Math("<mroot><mi>x</mi><mpadded width=\"+0.5em\" voffset=\"-0.25em\" height=\"-0.25em\">"
                   "<mn>3</mn></mpadded></mroot>");
  auto* root = dynamic_cast<TMathSqrtAtom*>(list->Item(0));
  ASSERT_NE(root, nullptr);
  // The mpadded wrapper is dissolved: the degree is the bare 3, with width moved into the left
  // shift and voffset into the up shift, signs included.
  EXPECT_EQ(Code(root->Degree()), static_cast<uint32_t>(u'3'));
  EXPECT_TRUE(root->LeftShift().IsEqual(TTeXSize::GetSize(0.5, TSizeDimension::sdEm)));
  EXPECT_TRUE(root->UpShift().IsEqual(TTeXSize::GetSize(-0.25, TSizeDimension::sdEm)));
  auto empty = Math("<mroot><mi>x</mi><mpadded width=\"0em\"/></mroot>");
  root = dynamic_cast<TMathSqrtAtom*>(empty->Item(0));
  // The wrapper is recognised by its width alone and without content; the degree is then an atom
  // list, not null.
  ASSERT_NE(root->Degree(), nullptr);
  EXPECT_TRUE(root->Degree()->IsAtomList());
  // Any other mpadded is an ordinary degree.
  for (const char* attributes : {" depth=\"1pt\"", " voffset=\"1pt\" height=\"2pt\"", " voffset=\"1pt\"",
                                 " width=\"1pt\" mathcolor=\"red\""}) {
    // Each variant breaks the shape in one way: a depth, a height that differs from the voffset, a
    // voffset without a height, or an extra colour. The shift then stays zero and the degree is
    // something other than the bare 3.
    auto other = Math(std::string("<mroot><mi>x</mi><mpadded") + attributes + "><mn>3</mn></mpadded></mroot>");
    root = dynamic_cast<TMathSqrtAtom*>(other->Item(0));
    ASSERT_NE(root, nullptr) << attributes;
    EXPECT_TRUE(root->LeftShift().IsEqual(TTeXSize::GetSize(0, TSizeDimension::sdEm))) << attributes;
    EXPECT_NE(Code(root->Degree()), static_cast<uint32_t>(u'3')) << attributes;
  }
}

TEST(MathMLParserTest, StylesAndFences) {
  auto styled = Math("<mstyle displaystyle=\"true\" mathcolor=\"red\"><mi>x</mi>"
                     "<mi mathcolor=\"blue\">y</mi></mstyle><mstyle scriptlevel=\"+2\"><mi>z</mi></mstyle>");
  // A style element makes no atom of its own; its children join the outer list and carry the style
  // themselves, so 2 + 1 items result.
  ASSERT_EQ(styled->Count(), 3);
  EXPECT_FALSE(styled->Item(0)->ParentStyle());
  EXPECT_EQ(styled->Item(0)->Style(), TMathStyle::msDisplayStyle);
  // Red is stored in the low byte, so it reads as 0x0000FF. The next item's own mathcolor
  // overrides this inherited one.
  EXPECT_EQ(styled->Item(0)->Color(), 0x0000FF);
  EXPECT_NE(styled->Item(1)->Color(), 0x0000FF);
  // The relative "+2" counts from level 0 at the root, which gives the script-script style.
  EXPECT_EQ(styled->Item(2)->Style(), TMathStyle::msScriptScriptStyle);
  // The inner style element's style is the item's.
  auto nested = Math("<mstyle displaystyle=\"true\" scriptlevel=\"0\"><mstyle displaystyle=\"false\" scriptlevel=\"1\">"
                     "<mi>a</mi></mstyle><mi>b</mi></mstyle>");
  ASSERT_EQ(nested->Count(), 2);
  EXPECT_EQ(nested->Item(0)->Style(), TMathStyle::msScriptStyle);
  // The outer style must be back in force after the inner element closes, or b would keep a's
  // script style.
  EXPECT_EQ(nested->Item(1)->Style(), TMathStyle::msDisplayStyle);

  auto fenced = Math("<mfenced><mi>a</mi><mi>b</mi></mfenced>");
  auto* fence = dynamic_cast<TMathFencedAtom*>(fenced->Item(0));
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->Count(), 2);
  EXPECT_EQ(fence->LeftDelimiter(), static_cast<uint32_t>(u'('));

  // Three separators are needed for four items but only two are given, so the last one repeats:
  // ";", ",", ",". With the two delimiters that makes 4 + 3 + 2 = 9 atoms.
  auto row = Parse(std::string(kNs) + "<mfenced separators=\";,\"><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi></mfenced></math>",
                   false, false);
  const char16_t expected[] = u"(a;b,c,d)";
  ASSERT_EQ(row->Count(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Code(row->Item(i)), static_cast<uint32_t>(expected[i])) << i;
  EXPECT_EQ(row->Item(0)->GetDelimiterClass(), TDelimiterClass::dcLeft);
  // Separators in such a row carry the middle delimiter class.
  EXPECT_EQ(row->Item(2)->GetDelimiterClass(), TDelimiterClass::dcMiddle);
}

TEST(MathMLParserTest, DeepNestingIsRefused) {
  std::string text = "<math>";
  for (int i = 0; i < 100000; ++i) text += "<mrow>";
  for (int i = 0; i < 100000; ++i) text += "</mrow>";
  text += "</math>";
  // The refusal must arrive as a parser exception; unbounded recursion over this input could
  // exhaust the stack instead.
  EXPECT_EQ(ErrorOf(text), "Formula is nested too deeply");
  // Within the limit the document reads.
  std::string fine = "<math>";
  for (int i = 0; i < 200; ++i) fine += "<mrow>";
  fine += "<mi>x</mi>";
  for (int i = 0; i < 200; ++i) fine += "</mrow>";
  // The nested single-child rows leave just the x at the top level.
  EXPECT_EQ(Parse(fine + "</math>")->Count(), 1);
}

TEST(MathMLParserTest, NestingFarPastTheLimitFailsWithAMessage) {
  std::string text = "<math>";
  for (int i = 0; i < 200000; ++i) text += "<mrow>";
  for (int i = 0; i < 200000; ++i) text += "</mrow>";
  EXPECT_EQ(ErrorOf(text + "</math>"), "Formula is nested too deeply");
}

// The reader takes a formula exactly as deep as the native stream reads back, whatever the
// elements that nest, and refuses one atom level more: what it reads can be saved and
// opened again.
TEST(MathMLParserTest, NestingIsMeasuredAsTheNativeStreamStoresIt) {
  // One level is open plus close around the content. The closing part also supplies the second
  // child where the element needs exactly two, as for mfrac and mroot.
  struct Shape {
    const char* name;
    const char* open;
    const char* close;
  } shapes[] = {
      {"msqrt", "<msqrt>", "</msqrt>"},
      {"msup", "<msup><mi>a</mi>", "</msup>"},
      {"mfrac", "<mfrac>", "<mi>b</mi></mfrac>"},
      {"mroot", "<mroot>", "<mn>3</mn></mroot>"},
      {"mrow in msqrt", "<msqrt><mrow><mi>a</mi>", "</mrow></msqrt>"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // Builds the shape nested the given number of times around a single x.
    const auto text = [&shape](int levels) {
      std::string s = "<math>";
      for (int i = 0; i < levels; ++i) s += shape.open;
      s += "<mi>x</mi>";
      for (int i = 0; i < levels; ++i) s += shape.close;
      return s + "</math>";
    };
    // The atom levels one element level makes, and those around them, from two shallow reads.
    const int perLevel = NestingHeight(*Parse(text(4))) - NestingHeight(*Parse(text(3)));
    // Guards the division below and confirms that each element level really deepens the atom tree.
    ASSERT_GT(perLevel, 0);
    // Say heights 7 and 9 are measured for 3 and 4 levels: then perLevel is 2 and base is 1. With
    // a limit of 100, deepest would be (100 - 1) / 2 = 49, giving height 99, and one more level
    // would pass the limit.
    const int base = NestingHeight(*Parse(text(3))) - 3 * perLevel;
    const int deepest = (kMaxAtomNestingDepth - base) / perLevel;
    std::unique_ptr<TMathAtomList> list = Parse(text(deepest));
    ASSERT_NE(list, nullptr);
    EXPECT_LE(NestingHeight(*list), kMaxAtomNestingDepth);
    // Together with the check above, this proves that deepest is the last level that fits, so the
    // refusal below is tested exactly at the edge.
    EXPECT_GT(NestingHeight(*list) + perLevel, kMaxAtomNestingDepth);
    TMathDocument document;
    // The list is moved into the document, so from here on it is reached only through
    // document.List().
    document.AdoptList(std::move(list));
    TMathWriter writer;
    ASSERT_NO_THROW(document.StoreData(writer));
    const TBytes bytes = writer.TakeBytes();
    TMathReader reader(bytes);
    TMathDocument loaded;
    ASSERT_NO_THROW(loaded.LoadData(reader));
    // The loaded atoms are separate objects, so the two trees are compared by their dumps.
    EXPECT_EQ(test::DumpAtom(&loaded.List()), test::DumpAtom(&document.List()));
    EXPECT_EQ(ErrorOf(text(deepest + 1)), "Formula is nested too deeply");
  }
}

TEST(MathMLParserTest, OtherSpellingsOfAmpAndLtReadAsTheirCharacters) {
  auto list = Parse("<math><mtext>&AMP;&LT;&nvlt;&amp;</mtext></math>");
  ASSERT_EQ(list->Count(), 1);
  auto* text = dynamic_cast<TMathTextAtom*>(list->Item(0));
  ASSERT_NE(text, nullptr);
  // The third reference stands for two characters, "<" and the combining U+20D2. A bare "&" or "<"
  // is not well-formed in XML text, so the reader cannot simply paste these characters into the
  // markup before loading it.
  EXPECT_EQ(text->Text(), u"&<<\u20D2&");
}

TEST(MathMLParserTest, DocumentEntitiesAreNeverExpanded) {
  // Entities a document declares for itself are not expanded, nor fetched: such a text does
  // not load, also after the rewriting of the named references the reader knows.
  for (const char16_t* text : {
           // The three texts try an internal entity, an external one and nested expansion. In the
           // last, a is 10 characters, b 100, c 1000 and d 10000, so its four references would
           // grow to 40000.
           u"<!DOCTYPE math [<!ENTITY e \"expanded\">]><math><mi>&e;</mi></math>",
           u"<!DOCTYPE math [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><math><mi>&ext;</mi></math>",
           u"<!DOCTYPE math [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
           u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
           u"<math><mi>&d;&d;&d;&d;</mi></math>",
       }) {
    platform::XmlDocument doc;
    // Refusal is a false load result, not an exception, so nothing reaches the parser.
    EXPECT_FALSE(TMathMLParser::LoadDocument(doc, text)) << Utf16ToUtf8(text);
  }
  // A name of the reader's table means the table's character, whatever the document declares.
  auto list = Parse("<!DOCTYPE math [<!ENTITY alpha \"evil\">]><math><mi>&alpha;</mi></math>");
  ASSERT_EQ(list->Count(), 1);
  // One alpha, not the four letters the document declares under that name.
  EXPECT_EQ(Code(list->Item(0)), 0x03B1u);
}

TEST(MathMLParserTest, PhantomKeepsItsContent) {
  auto list = Math("<mphantom><mi>x</mi><mi>y</mi></mphantom><mphantom/>");
  ASSERT_EQ(list->Count(), 2);
  auto* phantom = dynamic_cast<TMathPhantomAtom*>(list->Item(0));
  ASSERT_NE(phantom, nullptr);
  EXPECT_TRUE(phantom->PhantomTypes().Empty());
  ASSERT_NE(phantom->GetBase(), nullptr);
  // Several children are gathered into one list that serves as the phantom's base.
  ASSERT_TRUE(phantom->GetBase()->IsAtomList());
  EXPECT_EQ(static_cast<TMathAtomList*>(phantom->GetBase())->Count(), 2);
  auto* empty = dynamic_cast<TMathPhantomAtom*>(list->Item(1));
  ASSERT_NE(empty, nullptr);
  // An empty phantom still yields an atom, but with a null base that callers must check for.
  EXPECT_EQ(empty->GetBase(), nullptr);
}

TEST(MathMLParserTest, CharactersWithoutAtomsAreLeftOut) {
  // Line and paragraph separators and control white space have no atom of their own.
  for (const char* body : {"<mo>&#x2028;</mo>", "<mi>&#x2029;</mi>", "<mo>&#x85;</mo>"}) {
    auto list = Parse(std::string(kNs) + "<mi>a</mi>" + body + "</math>");
    // The a is there as a known neighbour, so a count of 1 shows that the tested element added
    // nothing.
    ASSERT_EQ(list->Count(), 1) << body;
    EXPECT_NE(list->Item(0), nullptr);
  }
}

TEST(MathMLParserTest, OversizedTextIsRefusedBeforeReading) {
  std::u16string text = u"<math>";
  // Each UTF-16 unit takes two bytes, so half the limit in spaces already fills it; the 13
  // characters of the two tags push the text past it.
  text.append(platform::kMaxXmlInputBytes / 2, u' ');
  text += u"</math>";
  platform::XmlDocument doc;
  EXPECT_FALSE(TMathMLParser::LoadDocument(doc, text));
  // Up to the limit a text is read.
  EXPECT_GE(platform::kMaxXmlInputBytes, size_t{64} << 20);
}

}  // namespace
}  // namespace formulant
