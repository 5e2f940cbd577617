#include "glimmet/app/inserted_latex.h"

#include <gtest/gtest.h>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

TEST(InsertedLatex, ACommandNameAtTheEndIsClosedByABlank) {
  struct Case {
    const char16_t* Latex;
    const char* Inserted;
  };
  const Case cases[] = {
      {u"\\surd", "\\surd "},
      {u"x+\\alpha", "x+\\alpha "},
      {u"\\frac{a}{b}", "\\frac{a}{b}"},
      {u"\\left( x \\right)", "\\left( x \\right)"},
      {u"d\\theta", "d\\theta "},
      {u"\\,", "\\,"},                  // a command named by a sign ends by itself
      {u"\\\\x", "\\\\x"},              // a line break, then the letter x
      {u"\\\\\\cdots", "\\\\\\cdots "},  // a line break, then a command
      {u"abc", "abc"},
      {u"", ""},
      {u"\\", "\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(SeparatedLatex(c.Latex)), c.Inserted) << Utf16ToUtf8(c.Latex);
}

}  // namespace
}  // namespace formulant
