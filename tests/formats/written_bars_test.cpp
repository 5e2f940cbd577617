// Every bar of a formula as the office flavours write it, counted as an office suite draws it:
// a pair of bars is one delimiter structure (OMML) or fenced element (office MathML) with a bar
// on each side, at the top level and inside brackets alike; a bar left alone is a separator of
// its brackets or the divides sign, which suites draw as a bar (a bare "|" in an OMML run is
// their logical "or", an office MathML operator "|" a word). No bar is lost and none is added,
// and our reader reads each spelling back to the same bars.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "atoms/core/documents.h"
#include "atoms/kinds/operator/operator.h"
#include "latex_document.h"
#include "mathml_test_util.h"
#include "platform/xml_document.h"

namespace formulant {
namespace {

constexpr char16_t kBar = u'|';
constexpr char16_t kDoubleBar = 0x2016;
constexpr char16_t kDivides = 0x2223;

// A formula and the pairs of bars (single or double) it holds.
struct Case {
  const char16_t* latex;
  size_t pairs;
};

// One, two, three and four bars at the top level and inside \left(\right), ( ) and [ ], and
// bars that stay alone.
constexpr Case kCases[] = {
    // top level
    {u"a|b", 0},
    {u"|x|", 1},
    {u"|a|b|", 1},
    {u"|x|+|y|\\le 1", 2},
    {u"|a|+|b|+|c|", 3},
    {u"||x|+1|", 2},
    {u"a\\mid b", 0},
    {u"\\|x\\|", 1},
    {u"\\|u\\|+|v|", 2},
    // single and double bars mixed: a bar of the other character inside a pair is a factor
    {u"|a\\|b\\||", 2},
    {u"\\|a|b|\\|", 2},
    {u"|a\\|b|", 0},
    {u"\\|a|b\\|", 0},
    {u"|\\|x\\||+\\|x|y|\\|", 4},
    // \left( \right)
    {u"\\left(a|\\right)", 0},
    {u"\\left(|x|\\right)", 1},
    {u"\\left(|a|b|\\right)", 1},
    {u"\\left(|a|+|b|\\right)", 2},
    {u"\\left(a\\middle|b\\right)", 0},
    {u"\\left(|x|\\middle|y\\right)", 1},
    {u"\\left(\\int|f|^p\\,d\\mu\\right)", 1},
    // ( )
    {u"P(A|B)", 0},
    {u"(a|)", 0},
    {u"(|x|)", 1},
    {u"(|a|b|)", 1},
    {u"(|x|+|y|)^2", 2},
    {u"f(|x|,|y|,|z|)", 3},
    // [ ]
    {u"[a|b]", 0},
    {u"[|x|]", 1},
    {u"[|a|b|]", 1},
    {u"[\\,|a|,|b|\\,]", 2},
    {u"[a|b|c|d]", 0},
    // brackets of other kinds
    {u"\\langle a|b\\rangle", 0},
    {u"\\{x\\mid |x|<1\\}", 1},
    // bars with scripts: a closing one takes its pair with it, one left alone keeps them
    {u"|x|^2+1", 1},
    {u"f(x)|_0^1", 0},
    {u"a|^2", 0},
};

// The bars of each character in the formula's plain text (the divides sign of "\mid" counts
// as a single bar).
struct Bars {
  size_t single = 0;
  size_t doubled = 0;
  size_t pairs = 0;
  // Bars spelled as a suite misreads them: "|" in an OMML run, an office MathML operator "|" or
  // a stretched divides sign marked a fence.
  size_t misread = 0;
};

void CountText(std::u16string_view AText, Bars& ABars) {
  for (const char16_t c : AText) {
    if (c == kBar || c == kDivides) ++ABars.single;
    if (c == kDoubleBar) ++ABars.doubled;
  }
}

Bars BarsOfText(const std::u16string& AText) {
  Bars bars;
  CountText(AText, bars);
  return bars;
}

void CountChar(std::u16string_view AValue, Bars& ABars, size_t ATimes = 1) {
  if (AValue == u"|") ABars.single += ATimes;
  if (AValue == u"\u2016") ABars.doubled += ATimes;
}

std::u16string_view Attribute(const platform::XmlNode& ANode, std::u16string_view AName) {
  for (const platform::XmlAttribute& attribute : ANode.Attributes())
    if (attribute.LocalName() == AName) return attribute.Value();
  return {};
}

const platform::XmlNode* Child(const platform::XmlNode& ANode, std::u16string_view AName) {
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement() && child->LocalName() == AName) return child;
  return nullptr;
}

// The bars an office suite draws from OMML: the two sides of a delimiter structure, a separator
// between each two of its arguments, and the bars in the text of runs.
void CountOMML(const platform::XmlNode& ANode, Bars& ABars) {
  if (!ANode.IsElement()) return;
  const std::u16string_view name = ANode.LocalName();
  if (name == u"d") {
    const platform::XmlNode* properties = Child(ANode, u"dPr");
    std::u16string_view open = u"(", close = u")", separator = u"|";
    if (properties) {
      if (const auto* p = Child(*properties, u"begChr")) open = Attribute(*p, u"val");
      if (const auto* p = Child(*properties, u"endChr")) close = Attribute(*p, u"val");
      if (const auto* p = Child(*properties, u"sepChr")) separator = Attribute(*p, u"val");
    }
    size_t parts = 0;
    for (const platform::XmlNode* child : ANode.ChildNodes()) parts += child->IsElement() && child->LocalName() == u"e";
    CountChar(open, ABars);
    CountChar(close, ABars);
    if (parts > 1) CountChar(separator, ABars, parts - 1);
    if (open == close && (open == u"|" || open == u"\u2016")) ++ABars.pairs;
  } else if (name == u"t") {
    const std::u16string text = ANode.Text();
    CountText(text, ABars);
    for (const char16_t c : text) ABars.misread += c == kBar;
  }
  for (const platform::XmlNode* child : ANode.ChildNodes()) CountOMML(*child, ABars);
}

// The bars an office suite draws from office MathML: the two sides of a fenced element, the
// separators it names between its children, and the bars of operators.
void CountOfficeMathML(const platform::XmlNode& ANode, Bars& ABars) {
  if (!ANode.IsElement()) return;
  const std::u16string_view name = ANode.LocalName();
  if (name == u"mfenced") {
    const std::u16string_view open = Attribute(ANode, u"open"), close = Attribute(ANode, u"close");
    size_t children = 0;
    for (const platform::XmlNode* child : ANode.ChildNodes()) children += child->IsElement();
    CountChar(open, ABars);
    CountChar(close, ABars);
    if (children > 1) CountChar(Attribute(ANode, u"separators"), ABars, children - 1);
    if (open == close && (open == u"|" || open == u"\u2016")) ++ABars.pairs;
  } else if (name == u"mo") {
    const std::u16string text = ANode.Text();
    CountText(text, ABars);
    // A fence marked stretching between its parts is their middle line, which suites draw
    // only outside a row.
    ABars.misread += text == u"|" || (text == u"\u2223" && Attribute(ANode, u"fence") == u"true" &&
                                      Attribute(ANode, u"form") == u"infix");
  }
  for (const platform::XmlNode* child : ANode.ChildNodes()) CountOfficeMathML(*child, ABars);
}

template <typename TCount>
Bars Drawn(const std::u16string& AText, const char16_t* AOpen, const char16_t* AClose, TCount ACount) {
  platform::XmlDocument document;
  const std::u16string wrapped = AOpen + AText + AClose;
  EXPECT_TRUE(document.LoadFromString(wrapped)) << Utf16ToUtf8(AText);
  Bars bars;
  if (document.DocumentElement()) ACount(*document.DocumentElement(), bars);
  return bars;
}

Bars DrawnOMML(const TMathDocument& ADoc) {
  return Drawn(ADoc.AsOMML(false, false, u"Cambria Math", 24),
               u"<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
               u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">",
               u"</m:oMath>", CountOMML);
}

Bars DrawnOfficeMathML(const TMathDocument& ADoc) {
  return Drawn(ADoc.AsMathML(false, true, true), u"", u"", CountOfficeMathML);
}

TEST(WrittenBars, OMMLDrawsEveryBarAndPairsTheBarsThatPair) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const auto doc = test::DocumentOfLatex(c.latex);
    const Bars expected = BarsOfText(doc->AsText());
    const Bars drawn = DrawnOMML(*doc);
    EXPECT_EQ(drawn.single, expected.single) << Utf16ToUtf8(doc->AsOMML(false, false, u"Cambria Math", 24));
    EXPECT_EQ(drawn.doubled, expected.doubled);
    EXPECT_EQ(drawn.pairs, c.pairs) << Utf16ToUtf8(doc->AsOMML(false, false, u"Cambria Math", 24));
    EXPECT_EQ(drawn.misread, 0u) << Utf16ToUtf8(doc->AsOMML(false, false, u"Cambria Math", 24));
  }
}

TEST(WrittenBars, OfficeMathMLDrawsEveryBarAndPairsTheBarsThatPair) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const auto doc = test::DocumentOfLatex(c.latex);
    const Bars expected = BarsOfText(doc->AsText());
    const Bars drawn = DrawnOfficeMathML(*doc);
    const std::string text = Utf16ToUtf8(doc->AsMathML(false, true, true));
    EXPECT_EQ(drawn.single, expected.single) << text;
    EXPECT_EQ(drawn.doubled, expected.doubled) << text;
    EXPECT_EQ(drawn.pairs, c.pairs) << text;
    EXPECT_EQ(drawn.misread, 0u) << text;
  }
}

// Formulas of single and double bars that pair, nested in one another, in brackets and scripts,
// beside operators, and as factors inside a pair of the other character ("|a\\|b\\||"): made
// from a fixed seed, each with the number of pairs it holds.
class BarFormulas {
 public:
  explicit BarFormulas(uint32_t ASeed) : FRandom(ASeed) {}

  // A formula: the text and the pairs in it.
  Case Next(std::u16string& AText) {
    FPairs = 0;
    AText = Expression(4, 0);
    return {nullptr, FPairs};
  }

 private:
  static std::u16string Spelt(char16_t ABar) { return ABar == u'|' ? u"|" : u"\\|"; }
  char16_t AnyBar() { return Pick(2) == 0 ? u'|' : kDoubleBar; }
  static char16_t Other(char16_t ABar) { return ABar == u'|' ? kDoubleBar : u'|'; }
  size_t Pick(size_t AChoices) { return std::uniform_int_distribution<size_t>(0, AChoices - 1)(FRandom); }

  std::u16string Operand() {
    static constexpr const char16_t* kOperands[] = {u"x", u"y", u"2", u"\\alpha", u"f(t)"};
    return kOperands[Pick(std::size(kOperands))];
  }

  // A pair of bars of ABar around an expression.
  std::u16string Pair(size_t ADepth, char16_t ABar) {
    ++FPairs;
    return Spelt(ABar) + Expression(ADepth == 0 ? 0 : ADepth - 1, ABar) + Spelt(ABar);
  }

  // An expression inside a pair of AInside (0: outside every pair, or in a bracket).
  std::u16string Expression(size_t ADepth, char16_t AInside) {
    if (ADepth == 0) return Operand();
    switch (Pick(AInside != 0 ? 8 : 7)) {
      case 0: return Operand();
      case 1: return Pair(ADepth, AnyBar());
      case 2: {
        static constexpr const char16_t* kSigns[] = {u"+", u"-", u"=", u"\\le ", u"\\cdot "};
        return Expression(ADepth - 1, AInside) + kSigns[Pick(std::size(kSigns))] + Expression(ADepth - 1, AInside);
      }
      case 3: {
        static constexpr const char16_t* kBrackets[][2] = {{u"(", u")"}, {u"[", u"]"}, {u"\\{", u"\\}"},
                                                           {u"\\left(", u"\\right)"}};
        const auto& b = kBrackets[Pick(std::size(kBrackets))];
        return b[0] + Expression(ADepth - 1, 0) + b[1];
      }
      case 4: return Pair(ADepth, AnyBar()) + (Pick(2) == 0 ? u"^2" : u"_p");
      case 5: return u"x^{" + Expression(ADepth - 1, 0) + u"}";
      case 6: {
        // Two pairs side by side: the second may not be of the character it stands in.
        const std::u16string first = Pair(ADepth, AnyBar());
        return first + Pair(ADepth, AInside != 0 ? Other(AInside) : AnyBar());
      }
      default: return Operand() + Pair(ADepth, Other(AInside));
    }
  }

  std::mt19937 FRandom;
  size_t FPairs = 0;
};

// Pairs of bars of both characters, nested at any level and mixed, are each drawn as one
// pair by both office flavours, and no bar is lost, added or misread.
TEST(WrittenBars, MixedSingleAndDoubleBarsPairAtAnyLevel) {
  BarFormulas formulas(20261215);
  for (int k = 0; k < 300; ++k) {
    std::u16string latex;
    const Case c = formulas.Next(latex);
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const auto doc = test::DocumentOfLatex(latex);
    const Bars expected = BarsOfText(doc->AsText());
    const std::string omml = Utf16ToUtf8(doc->AsOMML(false, false, u"Cambria Math", 24));
    const std::string office = Utf16ToUtf8(doc->AsMathML(false, true, true));
    const Bars inOMML = DrawnOMML(*doc);
    const Bars inOffice = DrawnOfficeMathML(*doc);
    for (const Bars& drawn : {inOMML, inOffice}) {
      EXPECT_EQ(drawn.single, expected.single) << omml << "\n" << office;
      EXPECT_EQ(drawn.doubled, expected.doubled) << omml << "\n" << office;
      EXPECT_EQ(drawn.pairs, c.pairs) << omml << "\n" << office;
      EXPECT_EQ(drawn.misread, 0u) << omml << "\n" << office;
    }
    const auto again = mathml_test::DocumentOf(office);
    EXPECT_EQ(Utf16ToUtf8(again->AsText()), Utf16ToUtf8(doc->AsText())) << office;
  }
}

// What the office flavour writes reads back to the same bars, in their places: the plain text
// is the same, and the fenced atoms read back write what reads back to them again (grouped
// delimiters name their separators before the closing side, a fenced atom after it).
TEST(WrittenBars, OfficeMathMLReadsBackToTheSameBars) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const auto doc = test::DocumentOfLatex(c.latex);
    const std::string first = Utf16ToUtf8(doc->AsMathML(false, true, true));
    const auto again = mathml_test::DocumentOf(first);
    EXPECT_EQ(Utf16ToUtf8(again->AsText()), Utf16ToUtf8(doc->AsText())) << first;
    const std::string second = Utf16ToUtf8(again->AsMathML(false, true, true));
    const auto third = mathml_test::DocumentOf(second);
    EXPECT_EQ(Utf16ToUtf8(third->AsText()), Utf16ToUtf8(doc->AsText())) << second;
    EXPECT_EQ(Utf16ToUtf8(third->AsMathML(false, true, true)), second);
  }
}

// The divides sign our office flavour writes for a bar of the fence class reads as that bar;
// the sign of any other class, or of none, stays the relation.
TEST(WrittenBars, DividesSignOfTheFenceClassReadsAsABar) {
  struct Spelling {
    const char* mathml;
    char16_t code;
    TMathAtomClass atomClass;
  };
  const Spelling spellings[] = {
      {"<mo fml-texclass=\"fence\" fence=\"true\" stretchy=\"false\">&#x2223;</mo>", kBar, TMathAtomClass::macFence},
      {"<mo fml-texclass=\"fence\">&#x2223;</mo>", kBar, TMathAtomClass::macFence},
      {"<mo fml-texclass=\"rel\">&#x2223;</mo>", kDivides, TMathAtomClass::macRel},
      {"<mo>&#x2223;</mo>", kDivides, TMathAtomClass::macRel},
      {"<mo fml-texclass=\"fence\">|</mo>", kBar, TMathAtomClass::macFence},
  };
  for (const Spelling& s : spellings) {
    SCOPED_TRACE(s.mathml);
    const auto atom = mathml_test::One(s.mathml);
    const auto* op = dynamic_cast<const TMathOperatorAtom*>(atom.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->OpOperator(), static_cast<uint32_t>(s.code));
    EXPECT_EQ(op->OperatorClass(), s.atomClass);
  }
  // A stretched bar between two sides ("\middle|") comes back stretched, as the bar.
  const auto list = mathml_test::Math(
      "<mrow><mo fml-texclass=\"fence\" form=\"infix\" stretchy=\"true\" "
      "symmetric=\"true\">&#x2223;</mo></mrow>");
  ASSERT_EQ(list->Count(), 1);
  const TMathAtom* middle = list->Item(0);
  if (const auto* row = dynamic_cast<const TMathAtomList*>(middle); row && row->Count() == 1) middle = row->Item(0);
  const auto* op = dynamic_cast<const TMathOperatorAtom*>(middle);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->OpOperator(), static_cast<uint32_t>(kBar));
  EXPECT_EQ(op->GetDelimiterClass(), TDelimiterClass::dcMiddle);
}

}  // namespace
}  // namespace formulant
