// The sides of a delimiter structure in OMML, as office suites read them: a side whose character
// is a letter or a digit they read as text and the other side as a delimiter that nothing opens
// or closes (an error mark). Such a character stands as a run beside the structure, on its own
// side, and the structure leaves that side empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/text/utf16.h"
#include "platform/xml_document.h"
#include "tests/formats/dictionary_formulas.h"
#include "tests/formats/latex_document.h"

namespace formulant {
namespace {

std::string Utf8Of(std::u16string_view AText) { return Utf16ToUtf8(AText); }

bool LetterOrDigit(std::u16string_view AText) {
  if (AText.size() != 1) return false;
  const char16_t c = AText[0];
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         (c >= u'\u03B1' && c <= u'\u03C9');
}

std::u16string ValueOf(const platform::XmlNode& AProperties, std::u16string_view AName) {
  for (const platform::XmlNode* p : AProperties.ChildNodes())
    if (p->NodeName() == AName)
      if (const platform::XmlAttribute* value = p->FindAttributeByName(u"m:val")) return std::u16string(value->Value());
  return {};
}

std::u16string RunText(const platform::XmlNode* ARun) {
  std::u16string text;
  if (ARun == nullptr || ARun->NodeName() != u"m:r") return text;
  for (const platform::XmlNode* part : ARun->ChildNodes())
    if (part->NodeName() == u"m:t") text += part->Text();
  return text;
}

// The faults of the delimiter structures below ANode: a side that is a letter or digit, or a
// side left empty where the written formula has a letter there and no run of it stands beside.
void CollectFaults(const platform::XmlNode& ANode, char16_t ALeft, char16_t ARight, std::vector<std::string>& AOut) {
  const auto children = ANode.ChildNodes();
  std::vector<const platform::XmlNode*> elements;
  for (const platform::XmlNode* child : children)
    if (child->IsElement()) elements.push_back(child);
  for (size_t i = 0; i < elements.size(); ++i) {
    const platform::XmlNode& child = *elements[i];
    if (child.NodeName() == u"m:d") {
      for (const platform::XmlNode* p : child.ChildNodes()) {
        // A structure without a separator is a group of the writer's own, no fence.
        if (p->NodeName() != u"m:dPr" || !std::ranges::any_of(p->ChildNodes(), [](const platform::XmlNode* q) {
              return q->NodeName() == u"m:sepChr";
            }))
          continue;
        const std::u16string begin = ValueOf(*p, u"m:begChr");
        const std::u16string end = ValueOf(*p, u"m:endChr");
        if (LetterOrDigit(begin)) AOut.push_back("opens with " + Utf8Of(begin));
        if (LetterOrDigit(end)) AOut.push_back("closes with " + Utf8Of(end));
        const std::u16string before = RunText(i > 0 ? elements[i - 1] : nullptr);
        const std::u16string after = RunText(i + 1 < elements.size() ? elements[i + 1] : nullptr);
        if (begin.empty() && ALeft != 0 && (before.empty() || before.back() != ALeft))
          AOut.push_back("no " + Utf8Of(std::u16string(1, ALeft)) + " before");
        if (end.empty() && ARight != 0 && (after.empty() || after.front() != ARight))
          AOut.push_back("no " + Utf8Of(std::u16string(1, ARight)) + " after");
      }
    }
    CollectFaults(child, ALeft, ARight, AOut);
  }
}

// Over fences whose sides are letters, digits, brackets and nothing, in every place a construct
// stands (scripted, as a script, under and over, in a fraction and a cell, negated).
TEST(OmmlFenceSides, ALetterAsADelimiterIsARunBesideTheStructure) {
  const char16_t sides[] = {u'b', u'Z', u'7', u'\u03B2', u'(', u')', u'[', u'|', u'.'};
  size_t letters = 0;
  for (char16_t left : sides) {
    for (char16_t right : sides) {
      const std::u16string fence =
          u"\\fenced[" + std::u16string(1, left) + std::u16string(1, right) + u"]{a}{c}\\endfenced";
      const char16_t leftLetter = LetterOrDigit(std::u16string_view(&left, 1)) ? left : 0;
      const char16_t rightLetter = LetterOrDigit(std::u16string_view(&right, 1)) ? right : 0;
      for (const std::u16string& latex : testing::DictionaryShapes(fence)) {
        std::u16string omml;
        try {
          omml = test::DocumentOfLatex(latex)->AsOMML(false, true, u"Cambria Math", 24);
        } catch (const EMathException&) {
          continue;
        }
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadFromString(omml)) << Utf8Of(omml);
        std::vector<std::string> faults;
        CollectFaults(*doc.DocumentElement(), leftLetter, rightLetter, faults);
        letters += leftLetter != 0 || rightLetter != 0;
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << Utf8Of(latex) << "\n" << all << Utf8Of(omml);
      }
    }
  }
  EXPECT_GT(letters, 300u);
}

}  // namespace
}  // namespace formulant
