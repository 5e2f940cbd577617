// Bars inside brackets as the office MathML and OMML writers write them. A bar between the
// parts of a fenced row is an operator of its own in one child row of the office flavour's
// fenced element (clients draw no separator that element names). Inside brackets, two bars
// that pair ("\left(\int|f|^p\,d\mu\right)") are a fence of their own and never a separator:
// only "\middle" or a bar that pairs with none separates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "atoms/core/documents.h"
#include "latex_document.h"
#include "mathml_test_util.h"
#include "tests/support/mathml_marks.h"

namespace formulant {
namespace {

std::string Office(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsMathML(false, true, true)); }
std::string OMML(const TMathDocument& ADoc) { return Utf16ToUtf8(ADoc.AsOMML(false, true, u"Cambria Math", 24)); }

std::unique_ptr<TMathDocument> Read(const char16_t* ALatex) { return test::DocumentOfLatex(ALatex); }

// The text of the first fenced element that opens with AOpen (escaped), up to its end.
std::string FencedElement(const std::string& AText, const std::string& AOpen) {
  const size_t start = AText.find("<mfenced open=\"" + AOpen + "\"");
  if (start == std::string::npos) return {};
  int depth = 0;
  for (size_t at = start; (at = AText.find("mfenced", at)) != std::string::npos; at += 7) {
    depth += AText[at - 1] == '/' ? -1 : 1;
    if (depth == 0) return AText.substr(start, AText.find('>', at) + 1 - start);
  }
  return {};
}

// The office flavour: the bars between the parts are operators inside the fenced element, in
// one row; no fenced element names a bar as its separator. A single bar there is written as
// the divides sign, which office suites draw as a bar.
TEST(WrittenBarsInBrackets, OfficeBarsAreOperatorsInOneRow) {
  struct Case {
    const char16_t* latex;
    const char* open;  // the fenced element's opening character
    const char* bar;   // the bar, escaped
    size_t bars;       // how many stand in it
  };
  const Case cases[] = {
      {u"P(A|B)", "(", "&#x2223;", 1},
      {u"\\langle a|b\\rangle", "&#x27E8;", "&#x2223;", 1},
      {u"\\left(a\\middle|b\\right)", "(", "&#x2223;", 1},
      {u"\\left\\langle a\\middle\\|b\\middle\\|c\\right\\rangle", "&#x27E8;", "&#x2016;", 2},
      {u"\\{x\\mid x>0\\}", "{", "&#x2223;", 1},
      {u"[a|b|c|d]", "[", "&#x2223;", 3},
      {u"(a|)", "(", "&#x2223;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string text = Office(*Read(c.latex));
    EXPECT_EQ(text.find("separators=\"" + std::string(c.bar) + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find("separators=\"|\""), std::string::npos) << text;
    const std::string fenced = FencedElement(text, c.open);
    ASSERT_FALSE(fenced.empty()) << text;
    // The element names no separator and holds one row.
    const std::string tag = fenced.substr(0, fenced.find('>') + 1);
    EXPECT_NE(tag.find(" separators=\"\""), std::string::npos) << tag;
    EXPECT_EQ(fenced.compare(tag.size(), 6, "<mrow>"), 0) << fenced;
    EXPECT_EQ(fenced.compare(fenced.size() - 17, 17, "</mrow></mfenced>"), 0) << fenced;
    size_t bars = 0;
    for (size_t at = 0; (at = fenced.find(">" + std::string(c.bar) + "</mo>", at)) != std::string::npos; ++at) ++bars;
    EXPECT_EQ(bars, c.bars) << fenced;
  }
  // Separators other than bars are still named by the element.
  EXPECT_NE(Office(*Read(u"\\left(a\\middle/b\\right)")).find("separators=\"/\""), std::string::npos);
}

// Two bars that pair inside brackets are a delimiter pair of their own, never a separator; a
// "\middle" bar, or a bar that pairs with none, still separates.
TEST(WrittenBarsInBrackets, PairedBarsAreNoSeparators) {
  struct Case {
    const char16_t* latex;
    bool pairedBars;  // a pair of single bars is a fence of its own
    bool separator;   // a single bar separates the brackets' parts
  };
  const Case cases[] = {
      {u"\\left(\\int|f|^p\\,d\\mu\\right)", true, false},
      {u"\\left(|x|+1\\right)", true, false},
      {u"(a+|b|)", true, false},
      {u"\\left[\\|u\\|+|v|\\right]", true, false},
      {u"\\left(a\\middle|b\\right)", false, true},
      {u"\\left[a|b\\right]", false, true},
      {u"\\left(|x|\\middle|y\\right)", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.latex));
    const std::string omml = OMML(*Read(c.latex));
    EXPECT_EQ(omml.find("<m:begChr m:val=\"|\"/>") != std::string::npos, c.pairedBars) << omml;
    EXPECT_EQ(omml.find("<m:sepChr m:val=\"|\"/>") != std::string::npos, c.separator) << omml;
    const std::string office = testing::WithoutLooseRunMarks(Office(*Read(c.latex)));
    EXPECT_EQ(office.find("<mfenced open=\"|\" separators=\"\" close=\"|\">") != std::string::npos, c.pairedBars)
        << office;
  }
}

// What the office flavour writes reads back to the same bars: the plain text of the formula
// read from it holds the bars of the plain text written, and written again it is the same.
TEST(WrittenBarsInBrackets, OfficeSpellingsReadBack) {
  const char16_t* formulas[] = {u"P(A|B)", u"\\langle a|b\\rangle", u"\\left(a\\middle|b\\right)",
                                u"\\left(\\int|f|^p\\,d\\mu\\right)", u"[a|b|c|d]",
                                u"\\left\\langle a\\middle\\|b\\right\\rangle"};
  auto barsOf = [](const std::u16string& AText) {
    return std::count_if(AText.begin(), AText.end(), [](char16_t c) { return c == u'|' || c == u'\u2016'; });
  };
  for (const char16_t* latex : formulas) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    const auto doc = Read(latex);
    const std::string first = Office(*doc);
    const auto again = mathml_test::DocumentOf(first);
    EXPECT_EQ(barsOf(again->AsText()), barsOf(doc->AsText())) << first;
    const std::string second = Office(*again);
    EXPECT_EQ(Office(*mathml_test::DocumentOf(second)), second);
  }
}

}  // namespace
}  // namespace formulant
