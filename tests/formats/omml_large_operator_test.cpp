// Large operators in OMML as office suites draw them. A suite reads an n-ary structure as one
// of its operator keywords (sum, product, coproduct, the integrals up to three, plain or with a
// contour) and drops any other character there, drawing its limits and operand alone: every
// large operator must reach the suite as a character it draws, in every place it stands.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/tables/math_tables.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "platform/xml_document.h"
#include "tests/formats/dictionary_formulas.h"
#include "tests/formats/latex_document.h"

namespace formulant {
namespace {

// The characters an office suite takes as n-ary operators, as it was seen to read them: any
// other character of an n-ary structure it leaves out.
constexpr char16_t kSuiteNaryChars[] = u"\u2211\u220F\u2210\u222B\u222C\u222D\u222E\u222F\u2230";

bool SuiteTakesNary(std::u16string_view AChar) {
  return AChar.size() == 1 && std::u16string_view(kSuiteNaryChars).find(AChar[0]) != std::u16string_view::npos;
}

// The character of an n-ary structure's properties, empty when it has none.
std::u16string NaryCharOf(const platform::XmlNode& ANary) {
  for (const platform::XmlNode* part : ANary.ChildNodes())
    if (part->NodeName() == u"m:naryPr")
      for (const platform::XmlNode* p : part->ChildNodes())
        if (p->NodeName() == u"m:chr")
          if (const platform::XmlAttribute* value = p->FindAttributeByName(u"m:val")) return std::u16string(value->Value());
  return u"\u222B";  // the structure's default
}

// What a suite draws of the OMML below ANode, in document order: the texts of the runs, the
// characters of delimiters, and the characters of the n-ary structures it takes. AFaults
// receives each n-ary character it drops.
void CollectSuiteDrawn(const platform::XmlNode& ANode, std::u16string& ADrawn, std::vector<std::string>& AFaults) {
  const std::u16string_view name = ANode.NodeName();
  if (name == u"m:t") {
    ADrawn += ANode.Text();
    return;
  }
  if (name == u"m:nary") {
    const std::u16string c = NaryCharOf(ANode);
    if (SuiteTakesNary(c))
      ADrawn += c;
    else
      AFaults.push_back("an n-ary structure of " + Utf16ToUtf8(c));
  }
  if (name == u"m:begChr" || name == u"m:sepChr" || name == u"m:endChr")
    if (const platform::XmlAttribute* value = ANode.FindAttributeByName(u"m:val")) ADrawn += value->Value();
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) CollectSuiteDrawn(*child, ADrawn, AFaults);
}

struct TSuiteReading {
  std::u16string Drawn;
  std::vector<std::string> Faults;
};

TSuiteReading SuiteReading(const std::u16string& AOmml) {
  TSuiteReading reading;
  platform::XmlDocument doc;
  if (!doc.LoadFromString(AOmml)) {
    reading.Faults.push_back("not XML");
    return reading;
  }
  CollectSuiteDrawn(*doc.DocumentElement(), reading.Drawn, reading.Faults);
  return reading;
}

std::u16string OperatorOmml(std::u16string_view ALatex) {
  return test::DocumentOfLatex(ALatex)->AsOMML(false, true, u"Cambria Math", 24);
}

size_t CountOf(std::u16string_view AText, std::u16string_view APiece) {
  size_t n = 0;
  for (size_t at = AText.find(APiece); at != std::u16string_view::npos; at = AText.find(APiece, at + APiece.size()))
    ++n;
  return n;
}

// Whether a command is read as a large operator: its MathML is a large operator element.
bool IsLargeOperator(std::u16string_view ACommand) {
  try {
    return test::DocumentOfLatex(ACommand)->AsMathML(false, true, false).find(u"largeop=\"true\"") !=
           std::u16string::npos;
  } catch (const EMathException&) {
    return false;
  }
}

// Every large operator of the dictionary, in every place it stands ("#" marks it): each use
// reaches the suite as its character, and no n-ary structure holds one the suite drops.
TEST(OmmlLargeOperators, EveryLargeOperatorIsDrawnBySuites) {
  const char16_t* places[] = {
      u"#",
      u"# x",
      u"#_{i} x",
      u"#_{i}^{n} x",
      u"#\\limits_{i}^{n} x",
      u"#\\nolimits_{i}^{n} x",
      u"#^{n}",
      u"a+#_{i}",
      u"x^{#_{i} y}",
      u"\\frac{#_{k} x}{2}",
      u"\\sqrt{# x}",
      u"\\begin{pmatrix}#_{i} x&a\\\\b&#\\end{pmatrix}",
      u"#_{i}#_{j} x_{ij}",
      u"\\left(#_{i}^{n} x\\right)",
      u"\\displaystyle #_{i=1}^{n} x",
      u"\\sideset{_a}{^b}# x",
  };
  size_t operators = 0, checked = 0;
  for (int i = 0; i < kMathEntityCount; ++i) {
    const TEntityRecord& entity = MathEntities[i];
    const std::u16string command = u"\\" + std::u16string(entity.Entity) + u" ";
    if (!IsLargeOperator(command)) continue;
    ++operators;
    const std::u16string character = UCS4ToString(entity.Char);
    for (const char16_t* place : places) {
      const std::u16string latex = testing::Filled(place, command);
      const auto uses = static_cast<size_t>(std::count(place, place + std::char_traits<char16_t>::length(place), u'#'));
      std::u16string omml;
      try {
        omml = OperatorOmml(latex);
      } catch (const EMathException&) {
        continue;  // a place the reader refuses for this command
      }
      ++checked;
      const TSuiteReading reading = SuiteReading(omml);
      for (const std::string& fault : reading.Faults) ADD_FAILURE() << Utf16ToUtf8(latex) << ": " << fault << "\n" << Utf16ToUtf8(omml);
      EXPECT_EQ(CountOf(reading.Drawn, character), uses) << Utf16ToUtf8(latex) << "\n" << Utf16ToUtf8(omml);
    }
  }
  EXPECT_GT(operators, 50u);
  EXPECT_GT(checked, operators * 10);
}

// Over the formulas of the whole dictionary: no n-ary structure of a character suites drop.
TEST(OmmlLargeOperators, NoFormulaHoldsAnOperatorSuitesDrop) {
  size_t written = 0;
  for (const std::u16string& latex : testing::DictionaryFormulas()) {
    std::u16string omml;
    try {
      omml = OperatorOmml(latex);
    } catch (const EMathException&) {
      continue;
    }
    ++written;
    for (const std::string& fault : SuiteReading(omml).Faults)
      ADD_FAILURE() << Utf16ToUtf8(latex) << ": " << fault << "\n" << Utf16ToUtf8(omml);
  }
  EXPECT_GT(written, 3000u);
}

}  // namespace
}  // namespace formulant
