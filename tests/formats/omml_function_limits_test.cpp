// Limits over and under a function's name in OMML: office suites put the limit of a limit
// structure whose base is a function structure under or over the function's argument, beside
// the name. A mark over or under the name (the arrows of the projective and injective limits)
// is a limit of the name inside the function structure, and a limit over or under a whole
// function stands on a group that holds it.
#include <gtest/gtest.h>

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

// The paths of the limit structures below ANode whose base argument holds a function structure.
void CollectFunctionBases(const platform::XmlNode& ANode, const std::string& APath, std::vector<std::string>& AOut) {
  const std::u16string_view name = ANode.NodeName();
  if (name == u"m:limLow" || name == u"m:limUpp")
    for (const platform::XmlNode* part : ANode.ChildNodes())
      if (part->NodeName() == u"m:e")
        for (const platform::XmlNode* child : part->ChildNodes())
          if (child->NodeName() == u"m:func") AOut.push_back(APath);
  for (const platform::XmlNode* child : ANode.ChildNodes())
    if (child->IsElement()) CollectFunctionBases(*child, APath + "/" + Utf8Of(child->NodeName()), AOut);
}

TEST(OmmlFunctionLimits, NoLimitStandsBesideAFunctionsName) {
  const char16_t* functions[] = {u"\\varprojlim", u"\\varinjlim", u"\\lim",  u"\\sin",
                                 u"\\max",        u"\\log",       u"\\det", u"\\operatorname{foo}"};
  const char16_t* constructs[] = {u"\\underset{a}{#}", u"\\overset{a}{#}", u"\\underset{a}{#} x",
                                  u"\\underset{a}{\\overset{b}{#}}", u"\\stackrel{a}{#}", u"#"};
  size_t written = 0;
  for (const char16_t* function : functions) {
    for (const char16_t* construct : constructs) {
      for (const std::u16string& latex : testing::DictionaryShapes(testing::Filled(construct, function))) {
        std::u16string omml;
        try {
          omml = test::DocumentOfLatex(latex)->AsOMML(false, true, u"Cambria Math", 24);
        } catch (const EMathException&) {
          continue;
        }
        ++written;
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadFromString(omml)) << Utf8Of(omml);
        std::vector<std::string> faults;
        CollectFunctionBases(*doc.DocumentElement(), "m:oMath", faults);
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << Utf8Of(latex) << "\n" << all << Utf8Of(omml);
      }
    }
  }
  EXPECT_GT(written, 300u);
}

}  // namespace
}  // namespace formulant
