// Runs of loose brackets and bars as the office MathML writer writes them: open brackets that
// no closing one matches and long runs of bars, read back by our MathML reader. Whatever the
// counts, up to the levels the reader takes and past them, the text is taken and the formula
// read back draws the same; the items between the bars of a run stay items of the row, not a
// group of their own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"
#include "latex_document.h"
#include "read_back_util.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

std::u16string Repeated(std::u16string_view AText, size_t ACount) {
  std::u16string s;
  for (size_t k = 0; k < ACount; ++k) s += AText;
  return s;
}

// The office text of the formula is taken by our reader and draws the same read back.
void ExpectOfficeReadsBack(const TMathDocument& AFormula, const std::string& ACase) {
  const fuzz::TReadBack back = fuzz::ReadBack(AFormula, TWrittenForm::MathMLOffice);
  const std::string text = Utf16ToUtf8(back.Text);
  EXPECT_FALSE(back.Refused) << ACase << ": " << back.Difference.value_or("") << "\n" << text.substr(0, 400);
  EXPECT_FALSE(back.Difference && !back.Refused) << ACase << ": " << *back.Difference << "\n" << text.substr(0, 400);
}

// Every item in every shape (each "#" of a shape stands for the item) reads back from the office
// text drawn the same.
void ExpectEveryShapeReadsBack(const std::vector<std::u16string>& AItems,
                               std::initializer_list<const char16_t*> AShapes) {
  for (const std::u16string& item : AItems)
    for (const char16_t* shape : AShapes) {
      const std::u16string latex = test::Replaced(shape, item);
      const auto formula = test::DocumentOfLatex(latex);
      if (formula == nullptr) {
        ADD_FAILURE() << "not read: " << Utf16ToUtf8(latex);
        continue;
      }
      ExpectOfficeReadsBack(*formula, Utf16ToUtf8(latex));
    }
}

// Open brackets that no closing one matches, then items and a run of bars, at counts around
// the levels our MathML reader takes (the generated LaTeX reads as loose items at any count).
TEST(WrittenOfficeFenceRuns, OpenBracketsAndBarsReadBackAtEveryCount) {
  constexpr size_t limit = TMathMLParser::kMaxNesting;
  const size_t counts[] = {0, 1, 2, 70, limit - 1, limit + 1};
  struct Shape {
    const char16_t* head;     // before the brackets
    const char16_t* bracket;  // repeated as many times as the first count says
    const char16_t* middle;
    const char16_t* bar;      // repeated as many times as the second count says
    const char16_t* tail;
  };
  const Shape shapes[] = {
      {u"a", u"(", u"x=y", u"|", u"z"},
      {u"", u"[", u"a+b", u"\\|", u""},
      {u"\\frac{", u"(", u"x}{y", u"|", u"z}"},
      {u"", u"(|", u"x", u"|", u")"},
      {u"", u"(x|y", u"", u"|", u"z"},
  };
  for (const Shape& shape : shapes)
    for (size_t brackets : counts)
      for (size_t bars : counts) {
        const std::u16string latex = shape.head + Repeated(shape.bracket, brackets) + shape.middle +
                                     Repeated(shape.bar, bars) + shape.tail;
        const std::string name = Utf16ToUtf8(shape.bracket) + " x" + std::to_string(brackets) + ", " + Utf16ToUtf8(shape.bar) +
                                 " x" + std::to_string(bars) + ": " + Utf16ToUtf8(latex).substr(0, 80);
        const auto formula = test::DocumentOfLatexTaken(latex);
        ASSERT_NE(formula, nullptr) << name;
        ExpectOfficeReadsBack(*formula, name);
      }
}

// A run parted by bars writes each part's items in the run's one row: the items of a part
// read back as items, not as a group (which is spaced as an ordinary item).
TEST(WrittenOfficeFenceRuns, PartsBetweenBarsAreNoGroups) {
  const char16_t* formulas[] = {u"(x=y|z", u"(x=y||z", u"((a+b|c-d|e", u"[a|b+c|d=e]",
                                u"\\left(a+b\\middle|c=d\\right)", u"\\langle a+b|c+d\\rangle"};
  for (const char16_t* latex : formulas) {
    const std::string name = Utf16ToUtf8(latex);
    const auto formula = test::DocumentOfLatex(latex);
    ASSERT_NE(formula, nullptr) << name;
    ExpectOfficeReadsBack(*formula, name);
    // The fenced element holds one row, and no row in that row.
    const std::string text = Utf16ToUtf8(fuzz::WrittenText(*formula, TWrittenForm::MathMLOffice));
    const size_t fenced = text.find("<mfenced");
    ASSERT_NE(fenced, std::string::npos) << text;
    const size_t row = text.find("<mrow>", fenced);
    ASSERT_NE(row, std::string::npos) << text;
    EXPECT_EQ(text.find("<mrow>", row + 1), std::string::npos) << name << ": " << text;
  }
}

// A delimiter stretched or matched without a side is drawn at its own size, as the office run
// says of it: read back, it does not grow to the tall items of its run.
TEST(WrittenOfficeFenceRuns, DelimitersWithoutASideKeepTheirOwnSize) {
  std::vector<std::u16string> delimiters;
  for (const char16_t* size : {u"\\stretchfenced", u"\\matchfenced"})
    for (const char16_t* delimiter : {u"\\langle", u"(", u"\\lfloor", u"|"})
      delimiters.push_back(std::u16string(size) + delimiter);
  ExpectEveryShapeReadsBack(
      delimiters, {u"# x\\bigg\\langle x", u"\\left(# x\\right)^{\\frac{a}{b}}", u"a=# x+\\frac{a}{\\frac{b}{c}}",
                   u"# x\\begin{aligned}a&b\\\\c&d\\end{aligned}", u"\\left[# x\\middle| \\sum y\\right]"});
}

// A bar of a size of its own stays a loose item of its row, as a sized bracket does: it pairs
// with no other bar (a fenced element would stretch both to what they enclose).
TEST(WrittenOfficeFenceRuns, SizedBarsPairWithNone) {
  ExpectEveryShapeReadsBack({u"\\Bigg|", u"\\big\\|", u"\\opsize2em |", u"\\Bigg\\vert"},
                            {u"# x|", u"|x#", u"# x#", u"a+# x\\vert+b", u"|a|# x|", u"\\left(# x|\\right)",
                             u"x^{# a|}", u"|# x||", u"# \\frac{a}{b}|"});
}

// A group that is one run of loose delimiters (a fence whose closing delimiter takes a look of
// the items it encloses) stays a group: its items would stand in the row around it, and what
// follows would be spaced at the size or in the style of the closing delimiter.
TEST(WrittenOfficeFenceRuns, GroupsOfOneRunStayGroups) {
  ExpectEveryShapeReadsBack({u"\\tiny", u"\\Huge", u"\\scriptstyle", u"\\scriptscriptsize", u"\\textstyle"},
                            {u"{\\left(# x\\right)^{b}}\\csc x", u"{\\left(# x\\right)^{b}}\\ngeq",
                             u"{\\left(#\\right)^{b}}+a", u"a={\\left[# x\\right]_{i}}\\sum",
                             u"{\\left(# x\\right)}\\le"});
}

// A part of a run between bars that is an empty group stands in the run's row as an item, as
// it does in the formula ("{}" before a bar is an ordinary atom the bar is spaced against).
TEST(WrittenOfficeFenceRuns, EmptyGroupsBetweenBarsAreItems) {
  ExpectEveryShapeReadsBack({u"{}", u"{{}}", u"{\\stretch}", u"{\\color{red}}"},
                            {u"\\left(#\\middle| x\\right)", u"\\left(x\\middle|#\\right)^{2}",
                             u"\\left(a\\middle|#\\middle|b\\right)", u"\\left[#\\middle\\| #\\right]",
                             u"a+\\left(#\\mid x\\right)"});
}

// A group of lines (written as a table of its lines) alone between the delimiters of a run
// stays a group: the run's part would stand in the run's row, whose lines it would become,
// laid out from the delimiters' row around them.
TEST(WrittenOfficeFenceRuns, GroupsOfLinesAloneInARunStayGroups) {
  ExpectEveryShapeReadsBack({u"{\\begin{equation}a&b\\\\c&d\\end{equation}}", u"{{a\\\\b}}",
                             u"{\\begin{displaymath}x\\\\\\frac{1}{2}\\end{displaymath}}", u"{a\\\\b\\\\c}"},
                            {u"\\left(#\\right)", u"\\left[#\\right]^{2}", u"\\left(#\\Biggr. x\\right)",
                             u"\\left(#\\middle|#\\right)", u"a\\left\\{#\\right.+b"});
}

}  // namespace
}  // namespace formulant
