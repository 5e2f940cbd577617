// mtable, mtr, mlabeledtr and mtd into a matrix atom: cells, alignments, spacings, lines and
// frame.
#include <gtest/gtest.h>

#include "atoms/kinds/matrix/matrix.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

using namespace mathml_test;

// Wraps the single atom that One makes of the body as a matrix atom. The result is null when the
// atom is of another type; that atom is then freed here.
std::unique_ptr<TMathMatrixAtom> Table(const std::string& body) {
  std::unique_ptr<TMathAtom> atom = One(body);
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(atom.get());
  if (matrix == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded. Without the release both smart pointers
  // would delete the same object.
  atom.release();
  return std::unique_ptr<TMathMatrixAtom>(matrix);
}

// Rows of n cells, each "aN", the table made of them with the given attributes.
std::string Rows(int rows, int cells, const std::string& attributes = "") {
  // The attributes are pasted straight after the tag name, so a non-empty string has to begin with
  // a space. Every cell holds the same letter "a", so tests using this table tell cells apart by
  // position, not by content.
  std::string text = "<mtable" + attributes + ">";
  for (int r = 0; r < rows; ++r) {
    text += "<mtr>";
    for (int c = 0; c < cells; ++c) text += "<mtd><mi>a</mi></mtd>";
    text += "</mtr>";
  }
  return text + "</mtable>";
}

// The row entries: "R" and its cell count for a row, "-" for a solid line, "~" for a dashed one.
std::string Entries(const TMathMatrixAtom& matrix) {
  std::string text;
  for (int32_t i = 0; i < matrix.RowEntryCount(); ++i) {
    // Rows and lines share one index, and RowAt gives null where the entry is a line. In "R3-R3"
    // the rows are entries 0 and 2, and the line is entry 1.
    if (TMathMatrixRow* row = matrix.RowAt(i)) {
      text += "R" + std::to_string(row->CellCount());
    } else {
      TMathMatrixLine* line = matrix.LineAt(i);
      // Any other style shows up as "?", so an unexpected line fails the string comparison instead
      // of passing unnoticed.
      text += line->LineType() == TMatrixLineStyle::mlsSolidLine  ? "-"
              : line->LineType() == TMatrixLineStyle::mlsDashLine ? "~"
                                                                  : "?";
    }
  }
  return text;
}

// The column preamble: "c" for a column (with "l", "r" or "c" of its alignment), "|" for a
// solid line, ":" for a dashed one.
std::string Preamble(const TMathMatrixAtom& matrix) {
  std::string text;
  // Only explicit column definitions are walked. An empty result means that the matrix has none,
  // not that its rows have no cells.
  for (const auto& def : matrix.Columns().Items()) {
    if (def->IsLine()) {
      text += def->LineStyle() == TMatrixLineStyle::mlsDashLine ? ":" : "|";
    } else {
      // Every alignment other than left and right is written as "c".
      text += def->Align() == TAtomAlign::aaLeft ? "l" : def->Align() == TAtomAlign::aaRight ? "r" : "c";
    }
  }
  return text;
}

bool SameSize(const TTeXSize& size, double value, TSizeDimension dimension) {
  return size.IsEqual(TTeXSize::GetSize(value, dimension));
}

TEST(MathMLTablesTest, PlainTableTakesTheDefaults) {
  auto matrix = Table(Rows(2, 2));
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(Entries(*matrix), "R2R2");
  EXPECT_EQ(matrix->Producer(), TMatrixProducer::mpMathMLMTable);
  EXPECT_EQ(matrix->LeftDelimiter(), 0u);
  EXPECT_FALSE(matrix->IsCases());
  EXPECT_EQ(matrix->VAlign(), TMatrixAlign::maCenter);
  EXPECT_EQ(matrix->DefAlign(), TAtomAlign::aaCenter);
  EXPECT_EQ(matrix->StyleConversion(), TMatrixStyleConversion::mscText);
  EXPECT_TRUE(SameSize(matrix->RowGap(), 1.0, TSizeDimension::sdEx));
  EXPECT_TRUE(SameSize(matrix->HorzGap(), 0.8, TSizeDimension::sdEm));
  EXPECT_FALSE(matrix->OddEvenColsSpacing());
  // With neither column alignments nor vertical lines no column definitions are made, although
  // each row has two cells.
  EXPECT_EQ(matrix->Columns().Count(), 0);
  EXPECT_EQ(Code(matrix->RowAt(1)->Cell(1)), static_cast<uint32_t>(u'a'));
  // A cell's owner is the matrix itself, not the row that holds it.
  EXPECT_EQ(matrix->RowAt(1)->Cell(1)->GetOwner(), matrix.get());
}

TEST(MathMLTablesTest, RowsAndCells) {
  // The label of a labelled row is dropped; an empty cell is no atom; rows keep their own
  // lengths; only mtr and mlabeledtr make rows and only mtd cells.
  auto matrix = Table(
      "<mtable><mlabeledtr><mtd><mtext>(1)</mtext></mtd><mtd><mi>x</mi></mtd><mtd><mi>y</mi></mtd></mlabeledtr>"
      "<mtd><mi>z</mi></mtd><mtr><mtd/><mi>w</mi><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr></mtable>");
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(Entries(*matrix), "R2R3");
  EXPECT_EQ(Code(matrix->RowAt(0)->Cell(0)), static_cast<uint32_t>(u'x'));
  // The empty mtd still takes up a place, as a null cell, which is why the row counts three cells.
  // The bare mi beside it adds none.
  EXPECT_EQ(matrix->RowAt(1)->Cell(0), nullptr);
  // The widest row decides: the rows have two and three cells.
  EXPECT_EQ(matrix->GetMaxColumnCount(), 3);

  auto display = Table(Rows(1, 1, " displaystyle=\"true\""));
  EXPECT_EQ(display->StyleConversion(), TMatrixStyleConversion::mscDisplay);
}

TEST(MathMLTablesTest, ColumnAlignments) {
  // A single value becomes the default alignment of the matrix and makes no column definitions.
  // Several values make one definition per column and leave the default at centre.
  struct Case {
    const char* attributes;
    const char* preamble;
    TAtomAlign defAlign;
  } cases[] = {
      {"", "", TAtomAlign::aaCenter},
      {" columnalign=\"left\"", "", TAtomAlign::aaLeft},
      // The last value repeats for the third column.
      {" columnalign=\"left right\"", "lrr", TAtomAlign::aaCenter},
  };
  for (const Case& c : cases) {
    auto matrix = Table(Rows(2, 3, c.attributes));
    EXPECT_EQ(Preamble(*matrix), c.preamble) << c.attributes;
    EXPECT_EQ(matrix->DefAlign(), c.defAlign) << c.attributes;
  }

  // Several values on a row align its cells, except a cell with an alignment of its own; one
  // value is the row's alignment.
  auto matrix = Table("<mtable><mtr columnalign=\"left center\"><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd>"
                      "<mtd columnalign=\"right\"><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr>"
                      "<mtr columnalign=\"right\"><mtd><mi>e</mi></mtd></mtr></mtable>");
  TMathMatrixRow* row = matrix->RowAt(0);
  // The third cell's own "right" still uses up its position in the list, and the last value
  // repeats. "left center" over four cells therefore gives left, centre, the cell's own right,
  // then centre.
  const TAtomAlign expected[] = {TAtomAlign::aaLeft, TAtomAlign::aaCenter, TAtomAlign::aaRight, TAtomAlign::aaCenter};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(row->Cell(i)->ParentAlign()) << i;
    EXPECT_EQ(row->Cell(i)->Align(), expected[i]) << i;
  }
  EXPECT_EQ(matrix->RowAt(1)->RowAlign(), TAtomAlign::aaRight);
  // A single row value is kept on the row, and the cell goes on following its parent. With several
  // values, as in the loop above, each cell has its own alignment.
  EXPECT_TRUE(matrix->RowAt(1)->Cell(0)->ParentAlign());
}

TEST(MathMLTablesTest, VerticalAlignment) {
  struct Case {
    const char* align;
    TMatrixAlign expected;
  } cases[] = {
      {"top", TMatrixAlign::maTopRow},      {"bottom", TMatrixAlign::maBottomRow},
      {"center", TMatrixAlign::maCenter},   {"baseline", TMatrixAlign::maCenter},
      {"axis 2", TMatrixAlign::maCenter},   {"axis 1", TMatrixAlign::maTopRow},
      {"baseline -1", TMatrixAlign::maBottomRow}, {"top 3", TMatrixAlign::maBottomRow},
      {"bottom -3", TMatrixAlign::maTopRow},
  };
  for (const Case& c : cases) {
    // Three rows give each row number a distinct result: 1 is the top row, 2 the centre and 3 the
    // bottom. Negative numbers count from the end, so -1 is the bottom row and -3 the top. A row
    // number overrides the keyword, as in "top 3".
    auto matrix = Table(Rows(3, 1, std::string(" align=\"") + c.align + "\""));
    EXPECT_EQ(matrix->VAlign(), c.expected) << c.align;
  }
}

TEST(MathMLTablesTest, RowAndColumnLines) {
  struct Case {
    const char* attributes;
    const char* entries;
    const char* preamble;
  } cases[] = {
      // Four rows: the last value repeats.
      {" rowlines=\"solid none\"", "R3-R3R3R3", ""},
      {" rowlines=\"none solid\"", "R3R3-R3-R3", ""},
      {" rowlines=\"dashed\"", "R3~R3~R3~R3", ""},
      {" rowlines=\"none\"", "R3R3R3R3", ""},
      {" columnlines=\"solid none\"", "R3R3R3R3", "c|cc"},
      {" columnlines=\"none dashed\"", "R3R3R3R3", "cc:c"},
      {" frame=\"dashed\"", "~R3R3R3R3~", ":ccc:"},
      {" frame=\"none\"", "R3R3R3R3", ""},
      {" frame=\"solid\" rowlines=\"dashed none\" columnlines=\"solid\"", "-R3~R3R3R3-", "|c|c|c|"},
      {" columnalign=\"left right\" columnlines=\"solid\"", "R3R3R3R3", "l|r|r"},
  };
  for (const Case& c : cases) {
    // Four rows have three gaps and three columns have two, and the line lists fill only these
    // inner gaps. "solid none" on the rows thus draws one line and leaves the other two gaps
    // empty. The frame alone adds the outer entries, at both ends of the rows and of the preamble.
    auto matrix = Table(Rows(4, 3, c.attributes));
    EXPECT_EQ(Entries(*matrix), c.entries) << c.attributes;
    EXPECT_EQ(Preamble(*matrix), c.preamble) << c.attributes;
  }
  // A table of one column has no room for column lines.
  EXPECT_EQ(Preamble(*Table(Rows(2, 1, " columnlines=\"solid\""))), "");
}

TEST(MathMLTablesTest, Spacings) {
  auto rows = Table(Rows(3, 1, " rowspacing=\"1ex 2ex\""));
  // Several values cannot be held in one common gap, so that gap becomes zero and each value is
  // stored as extra space on the entry below its gap. Entry 0 has no gap above it and keeps the
  // default.
  EXPECT_TRUE(SameSize(rows->RowGap(), 0, TSizeDimension::sdEm));
  EXPECT_TRUE(rows->RowEntry(0)->ExtraSpace().IsDefault());
  EXPECT_TRUE(SameSize(rows->RowEntry(1)->ExtraSpace(), 1, TSizeDimension::sdEx));
  EXPECT_TRUE(SameSize(rows->RowEntry(2)->ExtraSpace(), 2, TSizeDimension::sdEx));

  // With lines, the spacing below a row goes to the line under it.
  auto lined = Table(Rows(3, 1, " rowspacing=\"1ex 2ex\" rowlines=\"solid\""));
  // The indices below rely on this layout: the lines are entries 1 and 3, the rows 0, 2 and 4. A
  // different layout has to stop the test here.
  ASSERT_EQ(Entries(*lined), "R1-R1-R1");
  EXPECT_TRUE(SameSize(lined->RowEntry(1)->ExtraSpace(), 1, TSizeDimension::sdEx));
  EXPECT_TRUE(lined->RowEntry(2)->ExtraSpace().IsDefault());
  EXPECT_TRUE(SameSize(lined->RowEntry(3)->ExtraSpace(), 2, TSizeDimension::sdEx));

  // One value for all gaps goes into the common gap, and the odd and even column spacing stays
  // off.
  auto one = Table(Rows(2, 2, " rowspacing=\"3pt\" columnspacing=\"2em\""));
  EXPECT_TRUE(SameSize(one->RowGap(), 3, TSizeDimension::sdPoint));
  EXPECT_TRUE(SameSize(one->HorzGap(), 2, TSizeDimension::sdEm));
  EXPECT_FALSE(one->OddEvenColsSpacing());

  auto columns = Table(Rows(1, 3, " columnspacing=\"1em 2em 3em\""));
  // With several values the first is used for odd gaps and the second for even ones. Three columns
  // have just two gaps, so the third value has no gap to apply to.
  EXPECT_TRUE(columns->OddEvenColsSpacing());
  EXPECT_TRUE(SameSize(columns->OddHorzGap(), 1, TSizeDimension::sdEm));
  EXPECT_TRUE(SameSize(columns->EvenHorzGap(), 2, TSizeDimension::sdEm));
}

TEST(MathMLTablesTest, CommonAttributesReachTheCells) {
  auto matrix = Table("<mtable mathbackground=\"yellow\"><mtr mathcolor=\"red\"><mtd><mi>a</mi></mtd>"
                      "<mtd mathcolor=\"blue\"><mi>b</mi></mtd><mtd><mi mathcolor=\"lime\">c</mi></mtd></mtr></mtable>");
  TMathMatrixRow* row = matrix->RowAt(0);
  // Colours keep red in the lowest byte, so red is 0x0000FF and blue 0xFF0000. The first cell
  // takes the row's colour, the second that of its mtd, and the third that of the mi inside it:
  // the innermost setting wins.
  EXPECT_EQ(row->Cell(0)->Color(), 0x0000FFu);
  EXPECT_EQ(row->Cell(1)->Color(), 0xFF0000u);
  EXPECT_EQ(row->Cell(2)->Color(), 0x00FF00u);
  EXPECT_FALSE(matrix->ParentBackground());
  EXPECT_EQ(matrix->Background(), 0x00FFFFu);
}

TEST(MathMLTablesTest, BadValuesNameTheirAttribute) {
  // The message quotes the whole attribute value, even if just one word of it is bad. The tables
  // here have no cell content, and some have no rows, yet their values are still checked. A list
  // such as "left right" is accepted on mtable but refused on mtd, which takes one alignment.
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {"<mtable align=\"middle\"/>", "Invalid attribute align value \"middle\""},
      {"<mtable align=\"top x\"/>", "Invalid attribute align value \"top x\""},
      {"<mtable columnalign=\"left up\"/>", "Invalid attribute columnalign value \"left up\""},
      {"<mtable><mtr columnalign=\"up\"/></mtable>", "Invalid attribute columnalign value \"up\""},
      {"<mtable><mtr><mtd columnalign=\"left right\"/></mtr></mtable>",
       "Invalid attribute columnalign value \"left right\""},
      {"<mtable rowlines=\"solid dotted\"/>", "Invalid attribute rowlines value \"solid dotted\""},
      {"<mtable frame=\"thick\"/>", "Invalid attribute frame value \"thick\""},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyError(c.body), c.message) << c.body;
}

}  // namespace
}  // namespace formulant
