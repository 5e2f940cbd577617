// The classic MathML flavour spaced as we draw, for renderers that space every operator element
// by their operator dictionary and read lengths as lengths: a symbol we draw as an ordinary
// character gets no space, a large operator (with its scripts around it or not) carries the
// space its row gives it, and the box of a raised rule is told in lengths of its own. Our
// reader reads these back to the atoms they were written from.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_values.h"
#include "foundations/units/mathml_size.h"
#include "latex_atom_dump.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

std::string Written(const std::u16string& latex, bool office) {
  return Utf16ToUtf8(test::DocumentOfLatex(latex)->AsMathML(false, office, true));
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

TEST(MathMLClassicSpacing, OrdinarySymbolsInOperatorElementsTakeNoSpace) {
  struct Case {
    const char16_t* latex;
    const char* unspaced;  // the element of the symbol, without space
    size_t count;
  };
  const Case cases[] = {
      {u"\\frac{\\partial^2 f}{\\partial x\\,\\partial y}", "<mo lspace=\"0em\" rspace=\"0em\">&#x2202;</mo>", 3},
      {u"\\nabla\\cdot E", "<mo lspace=\"0em\" rspace=\"0em\">&#x2207;</mo>", 1},
      // An operator of class Ord is spaced by its row.
      {u"\\forall x\\exists y", "lspace=\"0em\" rspace=\"0em\">&#x2200;</mo>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string classic = Written(c.latex, false);
    EXPECT_EQ(Count(classic, c.unspaced), c.count) << classic;
    // No operator element of an ordinary symbol is left to the dictionary's spacing.
    EXPECT_EQ(Count(classic, "<mo>"), 0u) << classic;
    // The office flavour keeps its spelling.
    EXPECT_EQ(Count(Written(c.latex, true), "lspace"), 0u);
  }
}

// The space before and after a large operator, as written on its operator element.
struct TSpaces {
  std::string Left, Right;
};

TSpaces SpacesOfOperator(const std::string& text, const std::string& character) {
  const size_t at = text.find(character + "</mo>");
  const size_t open = text.rfind("<mo ", at);
  if (at == std::string::npos || open == std::string::npos) return {"missing", "missing"};
  const std::string element = text.substr(open, at - open);
  auto attribute = [&](const std::string& name) {
    const size_t found = element.find(" " + name + "=\"");
    if (found == std::string::npos) return std::string("none");
    const size_t value = found + name.size() + 3;
    return element.substr(value, element.find('"', value) - value);
  };
  return {attribute("lspace"), attribute("rspace")};
}

TEST(MathMLClassicSpacing, LargeOperatorsCarryTheirRowsSpace) {
  struct Case {
    const char16_t* latex;
    const char* left;   // the operator's lspace: none after a relation, which carries the space
    const char* right;  // its rspace: a thin space before an ordinary item
  };
  const Case cases[] = {
      {u"\\Gamma(z)=\\int_0^\\infty t^{z-1}e^{-t}\\,dt", "0em", "0.1667em"},
      {u"x=\\int f", "0em", "0.1667em"},
      {u"x=\\sum_{i=1}^n a_i", "0em", "0.1667em"},
      {u"\\sum_i a_i", "0em", "0.1667em"},
      // Between two ordinary items a thin space on each side.
      {u"a\\int_0^1 b", "0.1667em", "0.1667em"},
      // Before a relation the operator carries the thick space: a gap belongs to the operator on
      // its left.
      {u"\\int_0^1=c", "0em", "0.2778em"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string classic = Written(c.latex, false);
    const std::string character = Count(classic, "&#x222B;") ? "&#x222B;" : "&#x2211;";
    const TSpaces spaces = SpacesOfOperator(classic, character);
    EXPECT_EQ(spaces.Left, c.left) << classic;
    EXPECT_EQ(spaces.Right, c.right) << classic;
  }
}

// An operator made of several in a group is an element without space of its own: the operators
// at its two ends carry the space its row gives the group, the last one a thin space before an
// ordinary item, as we draw it.
TEST(MathMLClassicSpacing, OperatorsBuiltFromAGroupCarryTheirRowsSpace) {
  struct Case {
    const char16_t* latex;
    const char* character;
    const char* left;   // the first operator's lspace
    const char* right;  // the last operator's rspace
  };
  const Case cases[] = {
      {u"\\mathop{\\sum\\sum} a", "&#x2211;", "0em", "0.1667em"},
      {u"\\mathop{\\sum\\sum\\sum} a", "&#x2211;", "0em", "0.1667em"},
      {u"\\mathop{\\int\\!\\!\\int}_D g", "&#x222B;", "0em", "0.1667em"},
      {u"\\mathop{\\int\\!\\!\\int\\!\\!\\int}_V g", "&#x222B;", "0em", "0.1667em"},
      // Between two ordinary items a thin space on each side; after a relation none (the
      // relation carries it); before a relation the thick space.
      {u"a\\mathop{\\sum\\sum} b", "&#x2211;", "0.1667em", "0.1667em"},
      {u"x=\\mathop{\\sum\\sum} a", "&#x2211;", "0em", "0.1667em"},
      {u"\\mathop{\\sum\\sum}=c", "&#x2211;", "0em", "0.2778em"},
      // In a script, as its row spaces it there.
      {u"e^{\\mathop{\\sum\\sum} a}", "&#x2211;", "0em", "0.1667em"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string classic = Written(c.latex, false);
    ASSERT_GE(Count(classic, c.character), 2u) << classic;
    EXPECT_EQ(SpacesOfOperator(classic, c.character).Left, c.left) << classic;
    // The last operator of the group: the text from it on holds the character once.
    const size_t last = classic.rfind(std::string(c.character) + "</mo>");
    const std::string tail = classic.substr(classic.rfind("<mo ", last));
    EXPECT_EQ(SpacesOfOperator(tail, c.character).Right, c.right) << classic;
  }
}

// The attribute of an element that begins at AFrom, as a length.
TMathMLSize LengthAttribute(const std::string& text, size_t AFrom, const std::string& name, std::string& AText) {
  const size_t end = text.find('>', AFrom);
  const size_t found = text.find(" " + name + "=\"", AFrom);
  TMathMLSize size;
  if (found == std::string::npos || found > end) {
    ADD_FAILURE() << "no " << name << " in " << text.substr(AFrom, end - AFrom);
    return size;
  }
  const size_t value = found + name.size() + 3;
  AText = text.substr(value, text.find('"', value) - value);
  EXPECT_TRUE(ParsePaddedLength(Utf8ToUtf16(AText), size)) << AText;
  size.ConvertToBaseType();
  return size;
}

TEST(MathMLClassicSpacing, ARaisedRulesBoxIsToldInLengthsOfItsOwn) {
  const char16_t* const formulas[] = {
      u"\\cfrac{1}{1+\\cfrac{1}{x}}",
      u"a\\rule[-2pt]{1pt}{5pt}b",
      u"a\\rule[3pt]{1pt}{5pt}b",
      u"a\\rule[0.5em]{1em}{1em}b",
  };
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::string classic = Written(latex, false);
    size_t boxes = 0;
    for (size_t at = classic.find("<mpadded"); at != std::string::npos; at = classic.find("<mpadded", at + 1)) {
      ++boxes;
      std::string voffsetText, heightText, depthText, ruleText;
      const TMathMLSize up = LengthAttribute(classic, at, "voffset", voffsetText);
      const TMathMLSize height = LengthAttribute(classic, at, "height", heightText);
      const TMathMLSize depth = LengthAttribute(classic, at, "depth", depthText);
      const TMathMLSize rule = LengthAttribute(classic, classic.find("<mspace", at), "height", ruleText);
      // A length of its own: never a change of the content's box.
      EXPECT_NE(heightText.front(), '+') << classic;
      EXPECT_NE(depthText.front(), '+') << classic;
      EXPECT_EQ(height.SizeUnit, rule.SizeUnit);
      EXPECT_EQ(depth.SizeUnit, up.SizeUnit);
      EXPECT_NEAR(height.Value, rule.Value + up.Value, 1e-3) << classic;
      EXPECT_NEAR(depth.Value, -up.Value, 1e-3) << classic;
    }
    EXPECT_GT(boxes, 0u) << classic;
  }
}

// The classic spelling reads back as the atoms written; a raised rule (which reads back with
// its raise as a change of position) as the office spelling, which keeps its relative lengths.
TEST(MathMLClassicSpacing, ReadsBackToTheSameAtoms) {
  test::CollapseSingleLists() = true;
  for (const char16_t* latex : {u"\\frac{\\partial^2 f}{\\partial x\\partial y}", u"\\nabla\\cdot E+\\forall x",
                                u"x=\\sum_{i=1}^n a_i+y", u"\\sum_i a_i=\\prod_j b_j", u"\\mathop{\\sum\\sum} a",
                                u"a\\mathop{\\sum\\sum} b=c"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::unique_ptr<TMathAtomList> classic = mathml_test::Parse(Written(latex, false));
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(test::DumpAtom(classic.get()), test::DumpAtom(ReadLatex(latex).get()));
  }
  for (const char16_t* latex : {u"\\cfrac{1}{1+\\cfrac{1}{x}}", u"a\\rule[-2pt]{1pt}{5pt}b\\rule[3pt]{1pt}{5pt}",
                                u"a\\rule[0.5em]{1em}{1em}b"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const std::unique_ptr<TMathAtomList> classic = mathml_test::Parse(Written(latex, false));
    const std::unique_ptr<TMathAtomList> office = mathml_test::Parse(Written(latex, true));
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(test::DumpAtom(classic.get()), test::DumpAtom(office.get()));
    EXPECT_NE(test::DumpAtom(classic.get()).find("rul("), std::string::npos);
  }
  test::CollapseSingleLists() = false;
}

}  // namespace
}  // namespace formulant
