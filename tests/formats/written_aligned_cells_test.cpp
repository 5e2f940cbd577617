// Tables and aligned equations, what they hold beside their cells' items. The space TeX puts
// before a relation across an alignment point stays where the left cell ends in a fence it does
// not close (an unpaired "\left", a null delimiter), which the client texts close with
// "\right.". The odd and even columns' shifts of their own, and dotted lines, read back through
// MathML, which has no word for either. Each text reads back drawn the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/math_list.h"
#include "read_back_util.h"

namespace formulant {
namespace {

// A left cell that ends inside a fence: its opening (a stretching or fixed-size one, or a null
// delimiter), what follows it in the cell, and the right cell after the alignment point.
constexpr std::u16string_view kOpenFenceOpenings[] = {u"\\left(",  u"\\left\\langle", u"\\left.",
                                                      u"\\mleft.", u"\\mleft|",       u"\\opsizel1em ."};
constexpr std::u16string_view kOpenFenceItems[] = {u"x", u"\\frac{a}{b}", u"x^{2}", u""};
constexpr std::u16string_view kOpenFenceRightCells[] = {u"=b", u"=\\star", u"\\le\\frac{1}{2}", u"+b"};
// The cells stand in the first row or the last, of aligned equations or of pairs of columns.
constexpr std::u16string_view kOpenFenceShapes[] = {
    u"\\begin{aligned}#\\\\a&=b\\end{aligned}",
    u"\\begin{aligned}a&=b\\\\#\\end{aligned}",
    u"\\begin{alignedat}{2}#&c&=d\\end{alignedat}",
};

TEST(WrittenAlignedCells, AFenceOpenAtTheEndOfALeftCellKeepsTheSpaceAcrossTheAlignment) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kOpenFenceShapes)
    for (std::u16string_view opening : kOpenFenceOpenings)
      for (std::u16string_view item : kOpenFenceItems)
        for (std::u16string_view right : kOpenFenceRightCells)
          formulas.push_back(test::Replaced(shape, std::u16string(opening) + u" " + std::u16string(item) + u"&" +
                                                       std::u16string(right)));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

// Shifts of the odd or the even columns of their own, set before the table's cells or inside
// one, shorter and longer than the gaps.
constexpr std::u16string_view kColumnShiftCommands[] = {u"\\oddcolshift", u"\\evencolshift"};
constexpr std::u16string_view kColumnShiftLengths[] = {u"0em", u"1em", u"3em", u"12pt", u"30mu"};
constexpr std::u16string_view kColumnShiftShapes[] = {
    u"\\begin{aligned}#x&=y\\\\a&=b\\end{aligned}",
    u"\\begin{aligned}x&=y#\\\\aaaa&=bbbbbb\\end{aligned}",
    u"\\begin{alignedat}{2}#a&=b&c&=d\\end{alignedat}",
    u"\\begin{align*}x&=y&a&=b#\\end{align*}",
};

TEST(WrittenAlignedCells, ColumnShiftsOfTheirOwnReadBackThroughMathML) {
  std::vector<std::u16string> formulas;
  for (std::u16string_view shape : kColumnShiftShapes)
    for (std::u16string_view command : kColumnShiftCommands)
      for (std::u16string_view length : kColumnShiftLengths)
        formulas.push_back(test::Replaced(shape, std::u16string(command) + std::u16string(length) + u" "));
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

// Dotted lines between rows (at a row's start, or set inside a cell) and between columns, beside
// dashed and solid ones, and a frame of dotted lines or of lines of several styles.
constexpr std::u16string_view kDottedRowLineTables[] = {
    u"\\begin{pmatrix}a&b\\\\\\hdotline c&d\\end{pmatrix}",
    u"\\begin{pmatrix}a&\\hdotline\\\\c&\\end{pmatrix}",
    u"\\begin{aligned}x&=\\hdotline\\\\a&=b\\end{aligned}",
    u"\\begin{array}{|c|}\\hdotline a\\\\\\hline b\\\\\\hdotline\\end{array}",
};
constexpr std::u16string_view kDottedColumnLineTables[] = {
    u"\\begin{array}{c.c}a&b\\\\c&d\\end{array}",
    u"\\begin{array}{c.c:c|c}a&b&c&d\\\\\\hdotline e&f&g&h\\\\\\hdashline i&j&k&l\\end{array}",
    u"\\begin{array}{.c.}\\hdotline a\\\\\\hline b\\\\\\hdotline\\end{array}",
    u"\\begin{array}{.c.}\\hdotline a\\\\\\hdotline\\end{array}",
    u"\\begin{array}{.cc|}\\hline a&b\\\\\\hdashline\\end{array}",
};

TEST(WrittenAlignedCells, DottedLinesReadBackAndAreDottedForTheClients) {
  std::vector<std::u16string> formulas(std::begin(kDottedRowLineTables), std::end(kDottedRowLineTables));
  formulas.insert(formulas.end(), std::begin(kDottedColumnLineTables), std::end(kDottedColumnLineTables));
  constexpr test::TReadBackWriter kAllButMathJax[] = {test::TReadBackWriter::LatexNative, test::TReadBackWriter::LatexClassic,
                                                      test::TReadBackWriter::MathMLClassic, test::TReadBackWriter::MathMLOffice};
  constexpr test::TReadBackWriter kMathJax[] = {test::TReadBackWriter::LatexMathJax};
  test::ExpectTextsDrawTheSame(formulas, kAllButMathJax);
  test::ExpectTextsDrawTheSame(std::vector<std::u16string>(std::begin(kDottedRowLineTables), std::end(kDottedRowLineTables)),
                               kMathJax);
  for (const std::u16string& formula : formulas) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(formula, false, error);
    ASSERT_NE(document, nullptr) << test::Shown(formula) << ": " << error;
    // The classic MathML's clients draw the cells' borders: a dotted line is a dotted border.
    const std::u16string mathml = test::Written(*document, test::TReadBackWriter::MathMLClassic);
    EXPECT_NE(mathml.find(u" dotted"), std::u16string::npos) << test::Shown(formula) << ": " << test::Shown(mathml);
  }
}

// A table's lines at its sides, of every style and of several styles around one table, with
// one column or more: a frame of one style, or an enclosure of its sides.
constexpr std::u16string_view kSideColumnLines[] = {u"", u"|", u":", u"."};
constexpr std::u16string_view kSideRowLines[][2] = {
    {u"", u""}, {u"\\hline ", u"\\hline "}, {u"\\hdotline ", u"\\hdotline "}, {u"\\hline ", u"\\hdashline "},
    {u"\\hdotline ", u"\\hline "}};
constexpr std::u16string_view kSideColumns[] = {u"c", u"lr"};

TEST(WrittenAlignedCells, LinesAtATablesSidesReadBack) {
  std::vector<std::u16string> formulas;
  std::vector<std::u16string> undotted;
  for (std::u16string_view columns : kSideColumns)
    for (std::u16string_view left : kSideColumnLines)
      for (std::u16string_view right : kSideColumnLines)
        for (const auto& [top, bottom] : kSideRowLines) {
          const std::u16string cells = columns.size() == 1 ? u"a\\\\b" : u"a&b\\\\c&d";
          formulas.push_back(u"\\begin{array}{" + std::u16string(left) + std::u16string(columns) + std::u16string(right) +
                             u"}" + std::u16string(top) + cells + (bottom.empty() ? u"" : u"\\\\") + std::u16string(bottom) +
                             u"\\end{array}");
          if (left != u"." && right != u".") undotted.push_back(formulas.back());
        }
  constexpr test::TReadBackWriter kAllButMathJax[] = {test::TReadBackWriter::LatexNative, test::TReadBackWriter::LatexClassic,
                                                      test::TReadBackWriter::MathMLClassic, test::TReadBackWriter::MathMLOffice};
  constexpr test::TReadBackWriter kMathJax[] = {test::TReadBackWriter::LatexMathJax};
  test::ExpectTextsDrawTheSame(formulas, kAllButMathJax);
  test::ExpectTextsDrawTheSame(undotted, kMathJax);
}

// Classic documents draw lines of a dash pattern of their own (";{DASH/GAP}"): the reader takes
// one of dashes shorter than their gaps for a dotted line, any other for a dashed one, and
// refuses a pattern it cannot read, naming the character.
TEST(WrittenAlignedCells, DashPatternsReadAsDottedOrDashedLines) {
  constexpr std::u16string_view kPatterns[][2] = {
      {u"c;{0.5pt/2pt}c", u"c.c"}, {u"c;{1pt/3pt}c|c", u"c.c|c"}, {u"c;{4pt/2pt}c", u"c:c"},
      {u"c;{ 2mm / 2mm }c", u"c:c"}, {u";{1pt/2pt}c;{3pt/1pt}", u".c:"}, {u"c;{1em/2pt}c", u"c:c"}};
  for (const auto& [pattern, plain] : kPatterns) {
    std::string error;
    const std::unique_ptr<TMathDocument> read =
        test::ReadBack(u"\\begin{array}{" + std::u16string(pattern) + u"}a&b&c\\end{array}", false, error);
    ASSERT_NE(read, nullptr) << test::Shown(std::u16string(pattern)) << ": " << error;
    const std::unique_ptr<TMathDocument> expected =
        test::ReadBack(u"\\begin{array}{" + std::u16string(plain) + u"}a&b&c\\end{array}", false, error);
    ASSERT_NE(expected, nullptr) << error;
    EXPECT_TRUE(fuzz::FormulaPicture(*read) == fuzz::FormulaPicture(*expected)) << test::Shown(std::u16string(pattern));
  }
  for (std::u16string_view bad : {u"c;c", u"c;{1pt}c", u"c;{a/b}c", u"c;{1pt/2pt "}) {
    std::string error;
    EXPECT_EQ(test::ReadBack(u"\\begin{array}{" + std::u16string(bad) + u"}a&b\\end{array}", false, error), nullptr)
        << test::Shown(std::u16string(bad));
    // The unclosed brace is the brace's error.
    if (bad.back() != u' ') {
      EXPECT_NE(error.find(';'), std::string::npos) << test::Shown(std::u16string(bad)) << ": " << error;
    }
  }
}

// The client of the MathJax dialect has no dotted line between columns: it is written as its
// dashed one, and reads back as a dashed line, drawn as the formula with dashed lines there.
TEST(WrittenAlignedCells, MathJaxTradesADottedColumnLineForADashedOne) {
  for (std::u16string_view formula : kDottedColumnLineTables) {
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(std::u16string(formula), false, error);
    ASSERT_NE(document, nullptr) << test::Shown(std::u16string(formula)) << ": " << error;
    std::u16string text;
    const std::unique_ptr<TMathDocument> back = test::WrittenAndReadBack(*document, test::TReadBackWriter::LatexMathJax, text);
    ASSERT_NE(back, nullptr);
    // The preamble with its dotted lines dashed.
    std::u16string traded(formula);
    const size_t open = traded.find(u"}{") + 2;
    const size_t close = traded.find(u'}', open);
    for (size_t i = open; i < close; ++i)
      if (traded[i] == u'.') traded[i] = u':';
    const std::unique_ptr<TMathDocument> dashed = test::ReadBack(traded, false, error);
    ASSERT_NE(dashed, nullptr) << test::Shown(traded) << ": " << error;
    EXPECT_TRUE(fuzz::FormulaPicture(*back) == fuzz::FormulaPicture(*dashed))
        << test::Shown(std::u16string(formula)) << " written " << test::Shown(text);
  }
}

// A table's lines of a colour of their own, apart from its text's (as the editor sets it, or a
// line colour in force where the table stands): the native text says it, the clients' texts set
// their rule colour around the table, the MathML says it for our reader and, in the classic
// flavour, as the colour of the cells' borders. Each reads back drawn the same.
TEST(WrittenAlignedCells, AColourOfATablesOwnLinesReadsBack) {
  constexpr std::u16string_view kLinedTables[] = {
      u"\\begin{pmatrix}a&b\\\\\\hline c&d\\end{pmatrix}",
      u"\\begin{array}{c|c}a&b\\\\\\hdashline c&d\\end{array}",
      u"\\begin{aligned}x&=y\\\\\\hline a&=b\\end{aligned}",
      u"\\begin{array}{|c|}\\hline a\\\\\\hline\\end{array}",
      u"\\begin{array}{|c:c|}\\hdotline a&b\\end{array}",
  };
  std::vector<std::u16string> formulas;
  for (std::u16string_view table : kLinedTables) {
    // The colour in force where the table stands, and a text colour besides.
    for (std::u16string_view before : {u"\\linecolor{blue}", u"\\color{red}\\linecolor{blue}", u"x+\\linecolor{#336699}"})
      formulas.push_back(std::u16string(before) + std::u16string(table));
    // A colour of the table's lines alone, as the editor gives it.
    std::string error;
    const std::unique_ptr<TMathDocument> document = test::ReadBack(std::u16string(table), false, error);
    ASSERT_NE(document, nullptr) << error;
    auto* matrix = dynamic_cast<TMathMatrixAtom*>(document->List().Item(0));
    ASSERT_NE(matrix, nullptr) << test::Shown(std::u16string(table));
    matrix->SetLineColorAsTextColor(false);
    matrix->SetOwnLineColor(0x00336699);
    const std::u16string picture = fuzz::FormulaPicture(*document);
    for (const test::TReadBackWriter writer : test::kReadBackWriters) {
      const fuzz::TReadBack back = fuzz::ReadBack(*document, picture, writer);
      EXPECT_FALSE(back.Difference) << test::Shown(std::u16string(table)) << " as " << test::WriterName(writer) << ": "
                                    << test::Shown(back.Text);
    }
    // The classic flavour's clients draw the cells' borders in the lines' colour.
    const std::u16string mathml = test::Written(*document, test::TReadBackWriter::MathMLClassic);
    EXPECT_NE(mathml.find(u"border-color: #996633"), std::u16string::npos) << test::Shown(mathml);
  }
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
