// Rows of loose delimiters nested in one another, as typed text gives them: the office flavour
// groups them into fenced elements inside fenced elements, and each item must be written once,
// in its place, as well-formed MathML.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundations/text/unicode.h"
#include "tests/support/xml_check.h"
#include "latex_document.h"

namespace formulant {
namespace {

size_t Count(const std::string& AText, const std::string& APiece) {
  size_t n = 0;
  for (size_t at = AText.find(APiece); at != std::string::npos; at = AText.find(APiece, at + 1)) ++n;
  return n;
}

TEST(LooseDelimiterRuns, NestedRunsWriteEveryItemOnceAsWellFormedOfficeMathML) {
  // Each row names its letters once; the runs of bars, double bars and open brackets nest, and
  // the inner rows pair bars the outer rows leave alone.
  struct Case {
    const char16_t* Latex;
    const char* Letters;
  };
  const Case cases[] = {
      {u"\\|(a|\\|x\\|((", "ax"},
      {u"|[l|\\|x\\|[[", "lx"},
      {u"(a|b|(c\\|d\\|(e", "abcde"},
      {u"[|a|\\|b\\|[|c|(d", "abcd"},
      {u"\\|(|a|(\\|b\\|(|c|", "abc"},
      {u"((((|a|\\|b\\|", "ab"},
      {u"(|(\\|(|a|\\|(b", "ab"},
      {u"|(a|b)|(c|d\\|e\\|", "abcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Latex));
    const std::u16string written = test::DocumentOfLatex(c.Latex)->AsMathML(false, true, true);
    EXPECT_TRUE(testing::Parses(written));
    const std::string text = Utf16ToUtf8(written);
    EXPECT_GT(Count(text, "<mfenced"), 1u) << text;  // the runs nest
    for (const char* letter = c.Letters; *letter; ++letter)
      EXPECT_EQ(Count(text, std::string("<mi>") + *letter + "</mi>"), 1u) << *letter << " in " << text;
    // Every item is a letter or a delimiter: no other identifier, and nothing of the writer's own.
    EXPECT_EQ(Count(text, "<mi>"), std::string(c.Letters).size()) << text;
    EXPECT_EQ(written.find(char16_t{0xFFFF}), std::u16string::npos) << text;
  }
}

}  // namespace
}  // namespace formulant
