/*
 * Tests the matrix atom through its public interface, mostly with tables of cases run on small
 * matrices that MakeMatrix builds and RowsOf and PreambleOf turn back into strings. The tests take
 * a matrix through building, normalising, styles, tree walks and cloning, then through its native
 * record and the packed bytes of its simple properties. Reload joins writing and reading, so a
 * stored matrix can be compared with the one read back. Rows and lines share one run of entry
 * indexes, as columns and lines do in the preamble. The last tests cover the space CorrectSpacing
 * adds between cells without a column gap.
 */
#include "atoms/kinds/matrix/matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"
#include "foundations/text/math_error.h"
#include "tests/atoms/matrix_notation.h"
#include "tests/support/test_kinds.h"
#include "tests/support/tex_sizes.h"

namespace formulant {
namespace {

using testing::Char;
using testing::ColumnNumbersOf;
using testing::MakeMatrix;
using testing::PreambleOf;
using testing::RowsOf;
using testing::StoredBytes;
using testing::StoredRecord;
using testing::TTestCharAtom;
using S = TMathAtomSimpleProperty;

using testing::Pt;
using testing::Em;

class MathMatrix : public ::testing::Test {
 protected:
  // Runs before each test of this fixture and of MatrixSpacing, which derives from it. The cells
  // of the test matrices are test atoms, and LoadAtom can only rebuild a record whose cell classes
  // are registered.
  void SetUp() override { testing::RegisterTestAtomClasses(); }
};

// Reads a record back; the matrix's own record reader is what is tested.
std::unique_ptr<TMathAtom> Reload(const TBytes& ARecord) {
  // The reader works on ARecord for the whole call, and the atom is returned only after the end
  // check. A reader that stopped early would leave bytes behind and fail at AtEnd, so each test
  // that calls Reload also checks that the whole record was consumed. The expectation does not
  // stop the test, so the caller still gets the atom.
  TMathReader reader(ARecord);
  std::unique_ptr<TMathAtom> atom = LoadAtom(reader);
  EXPECT_TRUE(reader.AtEnd());
  return atom;
}

// ---- a new matrix ----

TEST_F(MathMatrix, ANewMatrixHasTheDocumentedDefaults) {
  TMathMatrixAtom m;
  EXPECT_EQ(m.GetClassTag(), u"mat");
  EXPECT_EQ(m.Producer(), TMatrixProducer::mpUnknown);
  EXPECT_EQ(m.RowEntryCount(), 0);
  EXPECT_EQ(m.Columns().Count(), 0);
  EXPECT_EQ(m.Columns().ColumnsCount(), 0);
  EXPECT_EQ(m.VAlign(), TMatrixAlign::maCenter);
  EXPECT_EQ(m.DefAlign(), TAtomAlign::aaCenter);
  EXPECT_EQ(m.StyleConversion(), TMatrixStyleConversion::mscDisplay);
  EXPECT_TRUE(m.ShowPlaceholders());
  EXPECT_FALSE(m.IsCases());
  EXPECT_FALSE(m.OddEvenColsSpacing());
  EXPECT_FALSE(m.StrickColsDefinition());
  EXPECT_TRUE(m.LineColorAsTextColor());
  EXPECT_EQ(m.LineColor(), 0);
  EXPECT_EQ(m.LeftDelimiter(), 0u);
  EXPECT_EQ(m.RightDelimiter(), 0u);
  EXPECT_EQ(m.GetAtomClass(0), TMathAtomClass::macInner);

  using Getter = const TTeXSize& (TMathMatrixAtom::*)() const;
  // Pointers to the thirteen size getters, so one loop can check that a new matrix has no size of
  // its own. A size added to the matrix is only covered once its getter is listed here.
  const Getter sizes[] = {&TMathMatrixAtom::RowShift,           &TMathMatrixAtom::RowGap,
                          &TMathMatrixAtom::HorzShift,          &TMathMatrixAtom::HorzGap,
                          &TMathMatrixAtom::RowLineGap,         &TMathMatrixAtom::RowBetweenLinesGap,
                          &TMathMatrixAtom::HorzLineGap,        &TMathMatrixAtom::HorzBetweenLinesGap,
                          &TMathMatrixAtom::OddHorzShift,       &TMathMatrixAtom::OddHorzGap,
                          &TMathMatrixAtom::EvenHorzShift,      &TMathMatrixAtom::EvenHorzGap,
                          &TMathMatrixAtom::LineThickness};
  for (Getter size : sizes) EXPECT_TRUE((m.*size)().IsDefault());
}

TEST_F(MathMatrix, CreateAtomKeepsDelimitersCasesAndProducer) {
  // The second and third arguments are the left and right delimiters, with 0 for none. The class
  // becomes macOpen on all three sides asked, where a new matrix has macInner. The delimiter, the
  // cases flag and the producer are set together here, so this test does not tell which of them
  // decides the class.
  auto m = TMathMatrixAtom::CreateAtom(nullptr, '{', 0, true, TMatrixProducer::mpTeXCmdCase);
  EXPECT_EQ(m->LeftDelimiter(), uint32_t{'{'});
  EXPECT_EQ(m->RightDelimiter(), 0u);
  EXPECT_TRUE(m->IsCases());
  EXPECT_EQ(m->Producer(), TMatrixProducer::mpTeXCmdCase);
  for (int side : {0, 1, 2}) EXPECT_EQ(m->GetAtomClass(side), TMathAtomClass::macOpen);
}

// ---- spacing ----

TEST_F(MathMatrix, WritingAColumnSpacingChoosesTheSpacingMode) {
  using Setter = void (TMathMatrixAtom::*)(const TTeXSize&);
  struct Case {
    const char* name;
    Setter set;
    bool oddEvenAfter;
  };
  // HorzShift and HorzGap belong to plain mode, the four odd and even sizes to odd/even mode.
  // Writing a size of one mode must switch the matrix to that mode.
  const Case cases[] = {
      {"HorzShift", &TMathMatrixAtom::SetHorzShift, false},       {"HorzGap", &TMathMatrixAtom::SetHorzGap, false},
      {"OddHorzShift", &TMathMatrixAtom::SetOddHorzShift, true},  {"OddHorzGap", &TMathMatrixAtom::SetOddHorzGap, true},
      {"EvenHorzShift", &TMathMatrixAtom::SetEvenHorzShift, true}, {"EvenHorzGap", &TMathMatrixAtom::SetEvenHorzGap, true},
  };
  for (const Case& c : cases) {
    // Both starting modes are needed: a setter that left the flag alone would still pass from the
    // mode it is meant to choose, and only fail from the other one.
    for (bool before : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (before ? " from odd/even" : " from plain"));
      TMathMatrixAtom m;
      m.SetOddEvenColsSpacing(before);
      (m.*c.set)(Pt(3));
      EXPECT_EQ(m.OddEvenColsSpacing(), c.oddEvenAfter);
    }
  }
  // Row sizes only store.
  TMathMatrixAtom m;
  // Odd/even mode is switched on first because the row setters must leave it on. Starting from
  // plain mode would not show a setter that wrongly cleared the flag.
  m.SetOddEvenColsSpacing(true);
  m.SetRowShift(Pt(1));
  m.SetRowGap(Pt(1));
  EXPECT_TRUE(m.OddEvenColsSpacing());
}

TEST_F(MathMatrix, TheStreamHoldsOnlyTheColumnSizesOfTheModeInUse) {
  TMathMatrixAtom m;
  // The order matters. The first setter switches to odd/even mode and the second back to plain, so
  // the matrix holds an odd gap of 1 pt in memory while the mode in use is plain. Only HorzGap may
  // then reach the record, and the odd gap comes back as a default size.
  m.SetOddHorzGap(Pt(1));
  m.SetHorzGap(Pt(2));
  ASSERT_FALSE(m.OddEvenColsSpacing());
  std::unique_ptr<TMathAtom> back = Reload(StoredRecord(&m));
  auto* read = dynamic_cast<TMathMatrixAtom*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->HorzGap().IsEqual(Pt(2)));
  EXPECT_TRUE(read->OddHorzGap().IsDefault());

  // This write switches to odd/even mode again without touching the other sizes. The odd gap of 1
  // pt set at the start is still in memory, so it is now stored, while the HorzGap of 2 pt is left
  // out.
  m.SetEvenHorzShift(Em(0.5));
  ASSERT_TRUE(m.OddEvenColsSpacing());
  // Assigning to back destroys the atom read before, so read points at freed memory until the next
  // line takes the new pointer.
  back = Reload(StoredRecord(&m));
  read = dynamic_cast<TMathMatrixAtom*>(back.get());
  EXPECT_TRUE(read->OddHorzGap().IsEqual(Pt(1)));
  EXPECT_TRUE(read->EvenHorzShift().IsEqual(Em(0.5)));
  EXPECT_TRUE(read->HorzGap().IsDefault());
  // Only the four odd/even sizes and not HorzShift/HorzGap: two sizes more than plain mode.
  TMathMatrixAtom plain;
  TMathMatrixAtom oddEven;
  oddEven.SetOddEvenColsSpacing(true);
  // A default size takes one byte. Plain mode writes two column sizes and odd/even mode four, so
  // the record grows by 4 - 2 = 2 bytes.
  EXPECT_EQ(oddEven.SizeOfData(), plain.SizeOfData() + 2);
}

TEST_F(MathMatrix, ZeroColumnGapsFollowTheSpacingMode) {
  TMathMatrixAtom m;
  EXPECT_FALSE(m.IsZeroColumnGap(1));  // default sizes stand for the font's constants
  // A zero shift alone is not enough, because the gap is still default. The boundary counts as
  // zero only when shift and gap are both zero, and the unit does not matter: Em(0) and Pt(0) both
  // qualify.
  m.SetHorzShift(Em(0));
  EXPECT_FALSE(m.IsZeroColumnGap(1));
  m.SetHorzGap(Pt(0));
  EXPECT_TRUE(m.IsZeroColumnGap(1));
  EXPECT_TRUE(m.IsZeroColumnGap(2));
  // Writing an odd size switches the mode, so from here the plain pair no longer counts.
  // Boundaries are numbered from 1, the one between the first two cells, so 1 and 3 use the odd
  // pair and 2 the even pair.
  m.SetOddHorzShift(Em(0));
  m.SetOddHorzGap(Em(0));
  EXPECT_TRUE(m.IsZeroColumnGap(1));
  EXPECT_TRUE(m.IsZeroColumnGap(3));
  EXPECT_FALSE(m.IsZeroColumnGap(2));  // the even pair is still default
}

// ---- building ----

TEST_F(MathMatrix, AddColumnBuildsRowsAsTheReadersNeedThem) {
  struct Case {
    const char* start;  // entries before the call ("" none)
    bool startWithRowBreak;  // then a row opened by a row break with 2 pt extra space
    char atom;  // '_' none
    bool nextLine;
    const char* rows;
    bool extraHandedBack;
  };
  // With nextLine set, an empty atom never opens a row: "a;-" stays as it is. Without nextLine the
  // same call gives "a;-;_". An atom after a line opens a new row in either case, and an existing
  // row that has cells takes even an empty one, so "a" becomes "a_".
  const Case cases[] = {
      {"", false, '_', true, "", false},          // nothing to add, nothing added
      {"", false, '_', false, "_", false},        // an empty cell in a new row
      {"", false, 'a', true, "a", false},
      {"a", true, '_', true, "a", true},          // the row just opened is dropped
      {"a", true, 'b', true, "a;b", false},
      {"a", true, '_', false, "a;_", false},
      {"a", false, '_', true, "a_", false},       // a row with cells takes the empty cell
      {"a;-", false, '_', true, "a;-", false},
      {"a;-", false, '_', false, "a;-;_", false},
      {"a;-", false, 'b', true, "a;-;b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + (c.startWithRowBreak ? "+break" : "") + " " + c.atom + (c.nextLine ? " next" : ""));
    auto m = MakeMatrix(c.start);
    if (c.startWithRowBreak) m->AddRow(Pt(2));
    // The preset 7 em is a value no case expects. AddColumn must therefore write extra each time:
    // the 2 pt of a row it dropped, or else the default size. A call that left the argument
    // untouched would fail the check below.
    TTeXSize extra = Em(7);
    EXPECT_TRUE(m->AddColumn(testing::NotationCell(c.atom), c.nextLine, extra));
    EXPECT_EQ(RowsOf(*m), c.rows);
    EXPECT_TRUE(c.extraHandedBack ? extra.IsEqual(Pt(2)) : extra.IsDefault());
    for (const auto& entry : m->Rows()) {
      if (auto* row = dynamic_cast<TMathMatrixRow*>(entry.get())) {
        for (const auto& cell : row->Columns()) {
          if (cell) {
            // Adding a cell must also set its owner to the matrix, not to the row, since the rows
            // are not atoms in the owner chain. Empty slots have no owner to check and are
            // skipped.
            EXPECT_EQ(cell->GetOwner(), m.get());
          }
        }
      }
    }
  }
}

TEST_F(MathMatrix, AnAtomThatHoldsTheMatrixIsNeverACell) {
  auto list = std::make_unique<TMathAtomList>();
  auto inner = MakeMatrix("a");
  // The raw pointer stays good after the move, because the list, and later holder, keeps the
  // matrix alive. The matrix is now inside the atom that the test tries to put into one of its own
  // cells.
  TMathMatrixAtom* m = inner.get();
  list->AddAtom(std::move(inner));
  std::unique_ptr<TMathAtom> holder = std::move(list);
  TTeXSize extra;
  // Accepting the list would make the matrix own an atom that owns the matrix. std::move only
  // casts here: a refusing call must leave the pointer in holder, and the same holder is therefore
  // offered to three functions in turn.
  EXPECT_FALSE(m->AddColumn(std::move(holder), false, extra));
  ASSERT_NE(holder, nullptr);  // refused: still the caller's
  EXPECT_FALSE(m->AddColumnToRow(m->RowAt(0), std::move(holder)));
  EXPECT_FALSE(m->RowAt(0)->InsertCell(0, std::move(holder)));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(RowsOf(*m), "a");

  // A row of another matrix, or none, is refused too.
  auto other = MakeMatrix("b");
  // One atom is offered twice, first with a row that belongs to another matrix and then with no
  // row. It is still held at the end only if both refusals left it with the caller.
  std::unique_ptr<TMathAtom> c = Char('c');
  EXPECT_FALSE(m->AddColumnToRow(other->RowAt(0), std::move(c)));
  EXPECT_FALSE(m->AddColumnToRow(nullptr, std::move(c)));
  EXPECT_NE(c, nullptr);
}

TEST_F(MathMatrix, RowAndLineBuildersCheckTheirIndexes) {
  auto m = MakeMatrix("a;b");
  // With two entries, an insertion index may be 0 to 2, where 2 appends. 3 and -1 are refused with
  // a null result. The "after" form names an existing entry or -1 for the front, so its range is
  // -1 to 1.
  EXPECT_EQ(m->AddRowByIndex(3, TTeXSize::Default()), nullptr);
  EXPECT_EQ(m->AddRowByIndex(-1, TTeXSize::Default()), nullptr);
  EXPECT_EQ(m->AddLineByIndex(3, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default()), nullptr);
  EXPECT_EQ(m->AddLineAfter(2, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default()), nullptr);
  EXPECT_EQ(m->AddLineAfter(-2, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default()), nullptr);
  EXPECT_FALSE(m->DeleteRow(2));
  EXPECT_FALSE(m->DeleteRow(-1));
  EXPECT_EQ(RowsOf(*m), "a;b");

  // The three calls build on each other. A line after -1 goes to the front and gives "-;a;b". A
  // line after entry 2 goes to the end and gives "-;a;b;-". The row at index 2 then lands between
  // a and b, giving "-;a;;b;-".
  ASSERT_NE(m->AddLineAfter(-1, TMatrixLineStyle::mlsDashLine, Pt(1)), nullptr);
  ASSERT_NE(m->AddLineAfter(2, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default()), nullptr);
  ASSERT_NE(m->AddRowByIndex(2, Pt(3)), nullptr);
  EXPECT_EQ(RowsOf(*m), "-;a;;b;-");
  EXPECT_EQ(m->LineAt(0)->LineType(), TMatrixLineStyle::mlsDashLine);
  EXPECT_TRUE(m->LineAt(0)->ExtraSpace().IsEqual(Pt(1)));
  EXPECT_TRUE(m->RowAt(2)->ExtraSpace().IsEqual(Pt(3)));
  // Five entries hold only three rows, since lines do not count. The row without cells counts as a
  // row, while the widest row has one cell.
  EXPECT_EQ(m->GetRowCount(), 3);
  EXPECT_EQ(m->GetMaxColumnCount(), 1);

  // A line with a colour of its own, and one in the parent colour.
  TMathMatrixLine* own = m->AddLineEx(TMatrixLineStyle::mlsDotLine, Pt(2), 0x0000FF, TTeXSize::Default());
  TMathMatrixLine* parent = m->AddLineEx(TMatrixLineStyle::mlsDotLine, Pt(2), clDefault, TTeXSize::Default());
  EXPECT_FALSE(own->ParentLineColor());
  EXPECT_EQ(own->LineColor(), 0x0000FF);
  EXPECT_TRUE(parent->ParentLineColor());
  EXPECT_EQ(parent->LineColor(), clDefault);
  EXPECT_TRUE(own->LineThickness().IsEqual(Pt(2)));

  // DeleteRow takes an entry index, so here it removes the dashed line at the front, not the row
  // of a.
  EXPECT_TRUE(m->DeleteRow(0));
  EXPECT_EQ(RowsOf(*m), "a;;b;-;-;-");
  // GetLastRow appends a row after a line; DeleteLastEmptyRow takes it away again.
  TMathMatrixRow* last = m->GetLastRow();
  // The trailing ';' is the new empty row. A second GetLastRow finds a row at the end already and
  // returns the same one, so repeated calls do not pile up rows.
  EXPECT_EQ(RowsOf(*m), "a;;b;-;-;-;");
  EXPECT_EQ(m->GetLastRow(), last);
  m->DeleteLastEmptyRow();
  // The repeated call must do nothing: after the first one the last entry is a line, and neither
  // lines nor the rows before them may go.
  m->DeleteLastEmptyRow();
  EXPECT_EQ(RowsOf(*m), "a;;b;-;-;-");
}

TEST_F(MathMatrix, NeighbourRowsSkipLines) {
  auto m = MakeMatrix("a;-;b;-;c");
  struct Case {
    int32_t index;
    char prev;  // '_' none
    char next;
  };
  // The index is an entry index and may point at a line: from entry 1 the neighbours are a and b.
  // An index outside the entries, such as -1 or 5, has no neighbour on either side, even though a
  // row lies next to it.
  const Case cases[] = {{-1, '_', '_'}, {0, '_', 'b'}, {1, 'a', 'b'}, {2, 'a', 'c'}, {3, 'b', 'c'},
                        {4, 'b', '_'},  {5, '_', '_'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TMathMatrixRow* prev = m->GetPrevRow(c.index);
    TMathMatrixRow* next = m->GetNextRow(c.index);
    EXPECT_EQ(prev ? testing::CellChar(prev->Cell(0)) : '_', c.prev);
    EXPECT_EQ(next ? testing::CellChar(next->Cell(0)) : '_', c.next);
  }
  auto lines = MakeMatrix("-;-");
  // In a matrix of lines only, the search must run out at the ends and return null.
  EXPECT_EQ(lines->GetNextRow(0), nullptr);
  EXPECT_EQ(lines->GetPrevRow(1), nullptr);
}

TEST_F(MathMatrix, CellsAreFoundByPreamblePositionAndEntry) {
  auto m = MakeMatrix("ab;-;c", "l|c");
  struct Case {
    int32_t column;
    int32_t row;
    char cell;  // '_' none
  };
  // In "l|c" the second column stands at preamble position 2, because the line takes position 1.
  // So b is at (2, 0) and (1, 0) holds no cell. Rows are entry indexes, so c is at entry 2 after
  // the line. (2, 2) is empty because that row has one cell only.
  const Case cases[] = {{0, 0, 'a'}, {2, 0, 'b'}, {1, 0, '_'}, {0, 1, '_'}, {0, 2, 'c'},
                        {2, 2, '_'}, {3, 0, '_'}, {-1, 0, '_'}, {0, 3, '_'}, {0, -1, '_'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    EXPECT_EQ(testing::CellChar(m->GetCellAtom(c.column, c.row)), c.cell);
  }
}

TEST_F(MathMatrix, CellHelpersOfARow) {
  auto m = MakeMatrix("abc");
  TMathMatrixRow* row = m->RowAt(0);
  EXPECT_EQ(row->IndexOfCell(row->Cell(2)), 2);
  EXPECT_EQ(row->IndexOfCell(nullptr), -1);
  EXPECT_FALSE(row->ContainsCell(m.get()));
  EXPECT_TRUE(m->IsCell(row->Cell(1)));
  EXPECT_FALSE(m->IsCell(m.get()));

  EXPECT_TRUE(row->InsertCell(1, nullptr));  // a placeholder in an empty insertion
  // The row now holds four cells, a#bc, so index 4 appends. That makes five, and the next call
  // with 6 is refused, because 5 is the last index that can be inserted at.
  EXPECT_TRUE(row->InsertCell(4, Char('d')));
  EXPECT_FALSE(row->InsertCell(6, Char('e')));
  EXPECT_EQ(RowsOf(*m), "a#bcd");
  EXPECT_EQ(row->Cell(1)->GetOwner(), m.get());

  // Extracting hands the cell to the caller without an owner and keeps the column positions of the
  // cells after it. Deleting removes the slot and moves them left, which turns "a#_cd" into
  // "a#cd". Code that means to replace a cell by insertion must do both.
  std::unique_ptr<TMathAtom> b = row->ExtractCell(2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetOwner(), nullptr);
  EXPECT_EQ(RowsOf(*m), "a#_cd");  // the slot stays, empty
  EXPECT_EQ(row->ExtractCell(9), nullptr);
  EXPECT_TRUE(row->DeleteCell(2));
  EXPECT_FALSE(row->DeleteCell(4));
  EXPECT_EQ(RowsOf(*m), "a#cd");
}

// ---- normalising ----

TEST_F(MathMatrix, PrepareForEditFitsThePreambleToTheColumnCount) {
  struct Case {
    const char* preamble;
    int32_t count;
    const char* result;
    const char* numbers;
  };
  // Take "ll|l|" cut to two columns: the last line goes, then the third l, and now two columns are
  // left, so the line before it stays. In "|lr|" the count fits from the start, so its closing
  // line is kept. Missing columns are appended with the default alignment.
  const Case cases[] = {
      {"", 2, "dd", "0,1"},
      {"l|c", 3, "l|cd", "0,-1,1,2"},
      {"rcl", 1, "r", "0"},
      {"|lr|", 2, "|lr|", "-1,0,1,-1"},
      // Surplus entries go from the end until the columns fit, lines at the end included.
      {"ll|l|", 2, "ll|", "0,1,-1"},
      {"l:l", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.preamble) + " to " + std::to_string(c.count));
    auto m = MakeMatrix("", c.preamble);
    // The notation makes defined columns. They are set undefined first so that the last loop
    // proves that PrepareForEdit marks the entries it keeps, not only the ones it adds.
    for (const auto& def : m->Columns().Items()) def->SetDefined(false);
    m->Columns().PrepareForEdit(c.count);
    EXPECT_EQ(PreambleOf(*m), c.result);
    EXPECT_EQ(ColumnNumbersOf(*m), c.numbers);
    EXPECT_EQ(m->Columns().ColumnsCount(), c.count);
    for (const auto& def : m->Columns().Items()) EXPECT_TRUE(def->Defined());
  }
}

TEST_F(MathMatrix, NormalizeMakesTheMatrixRectangularAndStrict) {
  struct Case {
    const char* rows;
    const char* preamble;
    const char* result;
    const char* resultPreamble;
  };
  // The widest row sets the column count. In "a;-;;bc" that is 2: the row of a gets one
  // placeholder, the empty row two, the line stays, and the preamble "l|lll" is cut to "l|l". A
  // matrix without rows has no columns, so "ll" becomes empty.
  const Case cases[] = {
      {"a_;abc", "", "a##;abc", "ddd"},
      {"a;-;;bc", "l|lll", "a#;-;##;bc", "l|l"},
      {"_", "", "#", "d"},
      {"", "ll", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    auto m = MakeMatrix(c.rows, c.preamble);
    m->Normalize(false);
    EXPECT_EQ(RowsOf(*m), c.result);
    EXPECT_EQ(PreambleOf(*m), c.resultPreamble);
    EXPECT_EQ(m->Producer(), TMatrixProducer::mpEdit);
    EXPECT_TRUE(m->StrickColsDefinition());
    for (const auto& entry : m->Rows()) {
      if (auto* row = dynamic_cast<TMathMatrixRow*>(entry.get())) {
        // The cell is used without a null check because normalising must have filled each empty
        // slot. A slot left empty would crash here, though the string comparison above reports it
        // first.
        for (const auto& cell : row->Columns()) EXPECT_EQ(cell->GetOwner(), m.get());
      }
    }
  }
}

TEST_F(MathMatrix, PrepareCellsFillsANewRowWithEmptyCells) {
  TMathMatrixAtom m;
  m.Columns().PrepareForEdit(3);
  m.SetStrickColsDefinition(true);
  // AddRow returns a row the matrix still owns. PrepareCells fills it to the count passed in, 3,
  // which is the number of columns just set in the preamble.
  for (int i = 0; i < 2; ++i) m.AddRow(TTeXSize::Default())->PrepareCells(false, 3);
  EXPECT_EQ(RowsOf(m), "###;###");
  // Cells already there are tidied and kept.
  auto n = MakeMatrix("a_");
  n->RowAt(0)->PrepareCells(false, 3);
  EXPECT_EQ(RowsOf(*n), "a##");
}

TEST_F(MathMatrix, MultlineAlignmentSetsOnlyDefaultRows) {
  using A = TAtomAlign;
  struct Case {
    const char* rows;
    std::vector<A> before;  // per row entry (lines ignored)
    std::vector<A> after;
  };
  // The first row goes left, the last right and those between centre, but only where the row is
  // still aaDefault. First and last are counted among rows, not entries: in "-;a;-;b;c;-" row a is
  // left and c right although lines stand outside them. A single row is left, not right.
  const Case cases[] = {
      {"a;b;c;d", {A::aaDefault, A::aaDefault, A::aaRight, A::aaDefault}, {A::aaLeft, A::aaCenter, A::aaRight, A::aaRight}},
      {"a", {A::aaDefault}, {A::aaLeft}},
      {"a;b", {A::aaDefault, A::aaDefault}, {A::aaLeft, A::aaRight}},
      {"-;a;-;b;c;-", {A::aaDefault, A::aaDefault, A::aaDefault, A::aaDefault, A::aaDefault, A::aaDefault},
       {A::aaDefault, A::aaLeft, A::aaDefault, A::aaCenter, A::aaRight, A::aaDefault}},
      {"a;b;c", {A::aaCenter, A::aaLeft, A::aaLeft}, {A::aaCenter, A::aaLeft, A::aaLeft}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    auto m = MakeMatrix(c.rows);
    // The vectors have one value per entry, so the entry index serves both. RowAt gives null for a
    // line, and the value at that index is then ignored.
    for (int32_t i = 0; i < m->RowEntryCount(); ++i)
      if (TMathMatrixRow* row = m->RowAt(i)) row->SetRowAlign(c.before[i]);
    m->SetMultlineAlign();
    for (int32_t i = 0; i < m->RowEntryCount(); ++i) {
      if (TMathMatrixRow* row = m->RowAt(i)) {
        EXPECT_EQ(row->RowAlign(), c.after[i]) << "entry " << i;
      }
    }
  }
}

TEST_F(MathMatrix, GenerateColumnsOnlyFillsAnEmptyPreamble) {
  auto m = MakeMatrix("ab;abc");
  m->SetDefAlign(TAtomAlign::aaRight);
  m->GenerateColumns();
  // The widest row has three cells, so three columns come out, each with the matrix's default
  // alignment at that moment. They are generated as undefined, unlike columns given in a preamble.
  // The second call, with another default, must find the preamble filled and leave it.
  EXPECT_EQ(PreambleOf(*m), "rrr");
  for (const auto& def : m->Columns().Items()) EXPECT_FALSE(def->Defined());
  m->SetDefAlign(TAtomAlign::aaLeft);
  m->GenerateColumns();
  EXPECT_EQ(PreambleOf(*m), "rrr");
}

TEST_F(MathMatrix, PreambleQueries) {
  auto m = MakeMatrix("", "|ld:r");
  m->SetDefAlign(TAtomAlign::aaRight);
  const TMathMatrixColumns& cols = m->Columns();
  EXPECT_EQ(cols.ColumnsCount(), 3);
  EXPECT_EQ(cols.GetLinesCount(), 2);
  EXPECT_TRUE(cols.IsLines());
  EXPECT_EQ(ColumnNumbersOf(*m), "-1,0,1,-1,2");
  // IndexOfColumn turns a column number into a preamble position, the reverse of the numbers
  // checked above. In "|ld:r" column 0 is at position 1 and column 2 at position 4. Numbers that
  // no column has give -1.
  EXPECT_EQ(cols.IndexOfColumn(0), 1);
  EXPECT_EQ(cols.IndexOfColumn(2), 4);
  EXPECT_EQ(cols.IndexOfColumn(3), -1);
  EXPECT_EQ(cols.IndexOfColumn(-1), -1);
  EXPECT_EQ(cols.GetColumnAlign(0), TAtomAlign::aaLeft);
  EXPECT_EQ(cols.GetColumnAlign(1), TAtomAlign::aaRight);  // aaDefault: the matrix's
  // A column number past the preamble falls back to the matrix's default alignment, so a cell
  // beyond the last definition still has one.
  EXPECT_EQ(cols.GetColumnAlign(7), TAtomAlign::aaRight);

  // The second line gets an own colour and a thickness; an index no line has changes nothing.
  m->Columns().SetColumnLineStyle(1, 0x00FF00, Pt(1));
  // The first argument counts lines only, from 0. The preamble has two, so 1 was the ':' at
  // position 3, and 2 and -1 match none. The checks on the first and second line below show that
  // these two calls changed nothing.
  m->Columns().SetColumnLineStyle(2, 0x0000FF, Pt(5));
  m->Columns().SetColumnLineStyle(-1, 0x0000FF, Pt(5));
  const TColumnDef* first = cols.Item(0);
  const TColumnDef* second = cols.Item(3);
  EXPECT_TRUE(first->ParentLineColor());
  EXPECT_FALSE(first->IsExtendedLine());
  EXPECT_FALSE(second->ParentLineColor());
  EXPECT_EQ(second->LineColor(), 0x00FF00);
  EXPECT_TRUE(second->LineThickness().IsEqual(Pt(1)));
  EXPECT_TRUE(second->IsExtendedLine());
  m->Columns().SetColumnLineStyle(1, clDefault, TTeXSize::Default());
  EXPECT_TRUE(second->ParentLineColor());

  // Position 5 is refused while the preamble has five entries, 0 to 4. The line then added at the
  // front makes six, so the same argument is valid two lines later and appends.
  EXPECT_EQ(m->Columns().AddColumnLineAfter(5, TMatrixLineStyle::mlsSolidLine), nullptr);
  ASSERT_NE(m->Columns().AddColumnLineAfter(-1, TMatrixLineStyle::mlsDotLine), nullptr);
  ASSERT_NE(m->Columns().AddColumnLineAfter(5, TMatrixLineStyle::mlsSolidLine), nullptr);
  EXPECT_EQ(PreambleOf(*m), "||ld:r|");
}

// ---- styles, classes, tree ----

TEST_F(MathMatrix, CellStylesFollowTheConversionTable) {
  using St = TMathStyle;
  const St D = St::msDisplayStyle, Dc = St::msDisplayStyleCramped, T = St::msTextStyle, Tc = St::msTextStyleCramped,
           Sc = St::msScriptStyleCramped, SS = St::msScriptScriptStyle, SSc = St::msScriptScriptStyleCramped;
  const St S_ = St::msScriptStyle;
  // Rows: the matrix style; columns: mscDisplay, mscText, mscScript, mscScriptScript.
  const St table[8][4] = {{D, T, T, S_},   {Dc, Tc, Tc, Sc},  {T, T, S_, S_},    {Tc, Tc, Sc, Sc},
                          {S_, S_, SS, SS}, {Sc, Sc, SSc, SSc}, {SS, SS, SS, SS}, {SSc, SSc, SSc, SSc}};
  // The numbers are cast to the enums, so the rows of the table must stand in the order of
  // TMathStyle and its columns in that of TMatrixStyleConversion. The first column repeats the
  // matrix's style, as mscDisplay changes nothing.
  for (int s = 0; s < 8; ++s)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(ConvertMatrixCellStyle(static_cast<St>(s), static_cast<TMatrixStyleConversion>(c)), table[s][c])
          << "style " << s << " conversion " << c;

  // A script-converted matrix in display style lays its cells out in text style; its scripts
  // keep the usual script styles.
  auto m = MakeMatrix("ab");
  // The cells exist already, so changing the conversion must reach them at once. Display style
  // under mscScript is row 0, column 2 of the table, which is text style. The superscript follows
  // the matrix's own style and is not converted.
  m->SetStyleConversion(TMatrixStyleConversion::mscScript);
  m->AddSuperscript(Char('s'));
  EXPECT_EQ(m->RowAt(0)->Cell(1)->GetStyle(), St::msTextStyle);
  EXPECT_EQ(m->GetSuperscript()->GetStyle(), St::msScriptStyle);
  m->SetStyleConversion(TMatrixStyleConversion::mscText);
  // The matrix must stop following its parent's style before its own style counts. ResetStyle then
  // brings the cells up to date: cramped script style under mscText is row 5, column 1 of the
  // table and stays cramped script style.
  m->SetParentStyle(false);
  m->SetStyle(St::msScriptStyleCramped);
  m->ResetStyle();
  EXPECT_EQ(m->RowAt(0)->Cell(0)->GetStyle(), St::msScriptStyleCramped);
}

TEST_F(MathMatrix, PositionsOfCellsArePreamblePositionsAndEntryIndexes) {
  auto m = MakeMatrix("ab;-;cd", "l|c");
  auto sub = std::make_unique<TMathAtomList>();
  sub->AddAtom(Char('x'));
  TMathAtom* x = sub->Item(0);
  std::unique_ptr<TMathAtom> old = m->RowAt(2)->ExtractCell(1);
  // The slot that ExtractCell emptied is removed before the list goes in. Without this step the
  // insertion would push the empty slot to the right and leave the row with three cells.
  ASSERT_TRUE(m->RowAt(2)->DeleteCell(1));
  ASSERT_TRUE(m->RowAt(2)->InsertCell(1, std::move(sub)));
  TMathAtom* d = m->RowAt(2)->Cell(1);
  // The position is a preamble position and an entry index: the second column stands after the
  // line at 2, and the row stands after the line entry at 2. GetChildPos knows only direct cells,
  // so x inside the list gets the empty position, while FindChildPos climbs from x to the cell
  // that holds it.
  EXPECT_EQ(m->GetChildPos(d), (TMathChildPos{2, 2}));
  EXPECT_EQ(m->FindChildPos(x), (TMathChildPos{2, 2}));
  EXPECT_EQ(m->GetChildPos(x), TMathChildPos{});
  EXPECT_EQ(m->GetChildPos(m->RowAt(0)->Cell(0)), (TMathChildPos{0, 0}));
  EXPECT_EQ(m->FindChildPos(nullptr), TMathChildPos{});
  EXPECT_EQ(GetOwnerMatrix(x), m.get());
  EXPECT_TRUE(IsInMatrix(x));
  EXPECT_FALSE(IsInMatrix(m.get()));
}

TEST_F(MathMatrix, WalksVisitRowsInOrder) {
  auto m = MakeMatrix("ab;-;c");
  m->AddSubscript(Char('s'));
  std::string pre;
  m->IterateAtoms([&pre](TMathAtom* a) {
    pre += a == nullptr ? '?' : (dynamic_cast<TMathMatrixAtom*>(a) ? 'M' : testing::CellChar(a));
    return false;
  });
  // Top down, the matrix comes first, then its scripts, then the cells. Bottom up is not the exact
  // reverse: the cells keep their reading order, the scripts follow and the matrix is last. The
  // line between the rows is not visited.
  EXPECT_EQ(pre, "Msabc");
  std::string post;
  m->IterateAtomsBottomUp([&post](TMathAtom* a) {
    post += dynamic_cast<TMathMatrixAtom*>(a) ? 'M' : testing::CellChar(a);
    return false;
  });
  EXPECT_EQ(post, "abcsM");
  std::vector<TMathAtom*> all;
  m->CollectAtoms(all);
  std::string collected;
  for (TMathAtom* a : all) collected += testing::CellChar(a);
  // CollectAtoms gives the cells and then the scripts, but not the matrix itself.
  EXPECT_EQ(collected, "abcs");
  // A walk stops at the first true.
  int visits = 0;
  EXPECT_TRUE(m->IterateAtoms([&visits](TMathAtom* a) {
    ++visits;
    return testing::CellChar(a) == 'b';
  }));
  // The four visits are the matrix, s, a and b. The walk returns true because the callback did,
  // and c is never reached.
  EXPECT_EQ(visits, 4);
  // Empty slots are passed over.
  auto holes = MakeMatrix("_a_");
  std::vector<TMathAtom*> some;
  holes->CollectAtoms(some);
  EXPECT_EQ(some.size(), 1u);
}

TEST_F(MathMatrix, ReplaceAtomDetachesTheCell) {
  auto m = MakeMatrix("ab");
  TMathAtom* b = m->RowAt(0)->Cell(1);
  std::unique_ptr<TMathAtom> none;
  EXPECT_EQ(m->ReplaceAtom(b, none), nullptr);  // an empty slot is never made this way
  std::unique_ptr<TMathAtom> c = Char('c');
  // On success the new atom leaves c and the old one is returned without an owner, so the caller
  // has to keep or drop it. On refusal the result is null and the new atom stays with the caller,
  // as the last lines show for an atom that is no longer a cell.
  std::unique_ptr<TMathAtom> old = m->ReplaceAtom(b, c);
  ASSERT_EQ(old.get(), b);
  EXPECT_EQ(old->GetOwner(), nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(RowsOf(*m), "ac");
  EXPECT_EQ(m->RowAt(0)->Cell(1)->GetOwner(), m.get());
  std::unique_ptr<TMathAtom> d = Char('d');
  EXPECT_EQ(m->ReplaceAtom(old.get(), d), nullptr);
  EXPECT_NE(d, nullptr);
}

TEST_F(MathMatrix, PlaceholdersAskTheMatrixWhetherTheyShow) {
  auto m = MakeMatrix("#a");
  auto* placeholder = dynamic_cast<TMathPlaceholderAtom*>(m->RowAt(0)->Cell(0));
  ASSERT_NE(placeholder, nullptr);
  // The placeholder is asked twice with the same argument, and only the matrix's setting changes
  // in between. The answer therefore has to be looked up through the owner, not stored in the
  // placeholder.
  EXPECT_TRUE(placeholder->IsVisible(true));
  m->SetShowPlaceholders(false);
  EXPECT_FALSE(placeholder->IsVisible(true));
}

TEST_F(MathMatrix, SizesVariantsAndLineColourReachTheCells) {
  auto m = MakeMatrix("ab;-;c");
  m->SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm));
  EXPECT_EQ(m->RowAt(2)->Cell(0)->GetAtomSize(), TMathSize::msLarge1);
  // Clearing first and asking for the view info afterwards makes sure that the cell has one.
  // FreeInfos on the matrix must then reach down to the cell, or it would keep a layout that no
  // longer fits.
  m->RowAt(0)->Cell(0)->FreeInfos();
  m->RowAt(0)->Cell(0)->GetViewInfo();
  m->FreeInfos();
  EXPECT_FALSE(m->RowAt(0)->Cell(0)->HasViewInfo());

  m->LineAt(1)->SetParentLineColor(false);
  m->LineAt(1)->SetOwnLineColor(0x123456);
  // Setting a line colour also switches off the use of the text colour, so the new colour takes
  // effect without a second call. Switching the flag back on makes the effective colour the
  // matrix's own text colour again.
  m->SetLineColor(0x00FF00);
  EXPECT_FALSE(m->LineColorAsTextColor());
  EXPECT_EQ(m->GetLineColor(), 0x00FF00);
  EXPECT_FALSE(m->GetLineColorAsTextColor());
  EXPECT_EQ(m->GetEffectiveLineColor(), 0x00FF00);
  EXPECT_EQ(m->LineAt(1)->LineColor(), 0x123456);  // lines keep their own colours
  m->SetLineColorAsTextColor(true);
  EXPECT_EQ(m->GetEffectiveLineColor(), m->GetColor());
}

TEST_F(MathMatrix, CloneCopiesEverythingDeeply) {
  auto m = MakeMatrix("ab;-;_c", "l|r");
  m->SetProducer(TMatrixProducer::mpTeXEnvAlign);
  m->SetVAlign(TMatrixAlign::maBottomRow);
  m->SetOddHorzGap(Pt(4));
  m->SetLineColor(0x112233);
  m->RowAt(2)->SetRowAlign(TAtomAlign::aaRight);
  m->LineAt(1)->SetLineType(TMatrixLineStyle::mlsDotLine);
  std::unique_ptr<TMathAtom> copy = TMathAtom::CloneWithoutOwner(m.get());
  auto* c = dynamic_cast<TMathMatrixAtom*>(copy.get());
  ASSERT_NE(c, nullptr);
  // Comparing stored bytes covers the stored fields at once. It cannot see pointers, so the checks
  // below make sure that cells are new objects and that cells, rows and column definitions refer
  // to the copy. One still referring to m would dangle once m is gone.
  EXPECT_EQ(StoredBytes(*c), StoredBytes(*m));
  EXPECT_EQ(RowsOf(*c), "ab;-;_c");
  EXPECT_NE(c->RowAt(0)->Cell(0), m->RowAt(0)->Cell(0));
  EXPECT_EQ(c->RowAt(0)->Cell(0)->GetOwner(), c);
  EXPECT_EQ(c->RowAt(0)->Matrix(), c);
  EXPECT_EQ(c->Columns().Item(0)->Matrix(), c);

  // Assigning over an existing matrix replaces its entries.
  auto target = MakeMatrix("xyz;-;-", "lll");
  // The target starts with more columns and entries than the source, so anything left over from it
  // would show up in the bytes.
  target->Assign(*m);
  EXPECT_EQ(StoredBytes(*target), StoredBytes(*m));
}

// ---- plain text ----

// A cell that writes its one letter as plain text.
class TLetterCell : public TMathAtom {
 public:
  explicit TLetterCell(char16_t ALetter) : FLetter(ALetter) {}
  // The copy gets the letter but not the owner, which this class has no use for.
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    auto copy = std::make_unique<TLetterCell>(FLetter);
    (void)AOwner;
    return copy;
  }
  std::u16string BaseToText() const override { return std::u16string(1, FLetter); }

 private:
  char16_t FLetter;
};

TEST_F(MathMatrix, PlainTextHoldsTheRowsInOrder) {
  // This notation gives an empty row, a line and another empty row, so the cells are added to
  // entries 0 and 2. The empty slot and the line add nothing to the text, not even a separator,
  // and the script follows the base.
  auto m = MakeMatrix(";-;");
  m->RowAt(0)->AddCell(std::make_unique<TLetterCell>(u'a'));
  m->RowAt(0)->AddCell(nullptr);
  m->RowAt(0)->AddCell(std::make_unique<TLetterCell>(u'b'));
  m->RowAt(2)->AddCell(std::make_unique<TLetterCell>(u'c'));
  EXPECT_EQ(m->BaseToText(), u"abc");
  m->AddSuperscript(std::make_unique<TLetterCell>(u's'));
  EXPECT_EQ(m->ToText(), u"abcs");
  EXPECT_EQ(TMathMatrixAtom().ToText(), u"");
}

// ---- the native record ----

// The matrix's own fields of a new matrix, as the record lays them out.
const TBytes kEmptyMatrixTail = {
    0x00,                    // producer mpUnknown
    0x09,                    // ShowPlaceholders True
    0x00,                    // style conversion mscDisplay
    0x08, 0x08, 0x08,        // IsCases, OddEvenColsSpacing, StrickColsDefinition False
    0x01, 0x02,              // maCenter, aaCenter
    0x02, 0x00,              // preamble count 0 (Integer)
    0, 0, 0, 0, 0, 0, 0, 0,  // no delimiters
    0x00, 0x00, 0x00, 0x00,  // RowShift, RowGap, HorzShift, HorzGap: default sizes
    0x00, 0x00, 0x00, 0x00,  // the four line gaps
    0x00,                    // LineThickness
    0x09,                    // lines in the text colour
    0x02, 0x00,              // no row entries
};

TEST_F(MathMatrix, TheRecordOfANewMatrixIsByteExact) {
  TMathMatrixAtom m;
  const TBytes bytes = StoredBytes(m);
  // A plain atom stores just the inherited fields. Its bytes must be the start of the matrix's
  // data, with the matrix's own fields directly behind, which lets the tests find those fields
  // without knowing the size of the inherited part.
  TMathAtom plain;
  const TBytes base = StoredBytes(plain);
  ASSERT_EQ(bytes.size(), base.size() + kEmptyMatrixTail.size());
  EXPECT_TRUE(std::equal(base.begin(), base.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(kEmptyMatrixTail.begin(), kEmptyMatrixTail.end(), bytes.begin() + base.size()));
  EXPECT_EQ(m.SizeOfData(), bytes.size());
}

TEST_F(MathMatrix, TheRecordOfEntriesAndDefinitionsIsByteExact) {
  auto m = MakeMatrix("a_", "l");
  m->Columns().AddColumnLine(TMatrixLineStyle::mlsDashLine)->SetParentLineColor(false);
  m->AddLineEx(TMatrixLineStyle::mlsDotLine, TTeXSize::Default(), 0x00ABCDEF, TTeXSize::Default());
  const TBytes bytes = StoredBytes(*m);
  TMathAtom plain;
  const size_t at = StoredBytes(plain).size();
  // The cell is stored as a full record with its class tag, since the reader must learn which
  // class to create. StoredBytes, used for the matrix here, gives the data alone.
  const TBytes cell = StoredRecord(m->RowAt(0)->Cell(0));
  TBytes expected = {0x00, 0x09, 0x00, 0x08, 0x08, 0x08, 0x01, 0x02,
                     0x02, 0x02,                    // two preamble entries
                     0x08, 0x09, 0x01, 0x02, 0x00,  // a column: defined, aaLeft, number 0
                     0x09, 0x02, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00,  // a dashed line with own colour 0
                     0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09,
                     0x02, 0x02,                    // two entries
                     0x01, 0x00, 0x00, 0x02, 0x02}; // a row: default extra space, aaDefault, two cells
  expected.insert(expected.end(), cell.begin(), cell.end());
  expected.push_back(0x08);                                                  // the empty slot
  // In order: entry type 0 for a line, default extra space, line style 3, default thickness, False
  // for the parent colour, then the colour with its low byte first. A line that inherits its
  // colour stores no colour bytes and is four bytes shorter.
  for (uint8_t b : {0x00, 0x00, 0x03, 0x00, 0x08, 0xEF, 0xCD, 0xAB, 0x00}) expected.push_back(b);  // the dotted line
  ASSERT_EQ(bytes.size(), at + expected.size());
  EXPECT_EQ(TBytes(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.end()), expected);
  EXPECT_EQ(m->SizeOfData(), bytes.size());
}

// A matrix with values away from the defaults in many fields, a script, lines with colours of
// their own, an empty slot, a nested matrix and a list cell. The round trip, truncation and failed
// load tests share it, so a newly stored field should be set here too.
std::unique_ptr<TMathMatrixAtom> RichMatrix() {
  auto m = MakeMatrix("ab_;-;c;", "l|c:r|");
  m->SetProducer(TMatrixProducer::mpTeXEnvArray);
  m->SetLeftDelimiter(0x27E8);
  m->SetRightDelimiter(0x1D400);
  m->SetIsCases(true);
  m->SetShowPlaceholders(false);
  m->SetStyleConversion(TMatrixStyleConversion::mscScriptScript);
  m->SetStrickColsDefinition(true);
  m->SetVAlign(TMatrixAlign::maTopRow);
  m->SetDefAlign(TAtomAlign::aaDefault);
  m->SetRowShift(TTeXSize::GetEntity(1.5, TMathConst::mcAxisHeight));
  m->SetRowGap(TTeXSize::GetRelative(0.25, TRelativeSize::rsHeight));
  m->SetHorzGap(Pt(-3));
  m->SetRowLineGap(Em(1));
  m->SetHorzBetweenLinesGap(Pt(0));
  m->SetLineThickness(Pt(0.4));
  m->SetLineColor(0x00FF8000);
  // The index counts lines, so 1 is the ':' in "l|c:r|", not the '|' at position 1.
  m->Columns().SetColumnLineStyle(1, 0x0000FF, Pt(2));
  m->RowAt(0)->SetRowAlign(TAtomAlign::aaRight);
  m->RowAt(2)->SetExtraSpace(Pt(2));
  m->LineAt(1)->SetLineProp({TMatrixLineStyle::mlsDashLine, Pt(1), false, 0x00112233});
  m->AddSuperscript(Char('s'));
  // A nested matrix in a cell, and a list cell.
  auto inner = MakeMatrix("x;y", "c");
  // This puts the nested matrix in odd/even mode while the outer one stays in plain mode, so a
  // single record holds both forms of the column sizes.
  inner->SetOddHorzShift(Em(2));
  m->RowAt(3)->AddCell(std::move(inner));
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(Char('p'));
  list->AddAtom(Char('q'));
  m->RowAt(3)->AddCell(std::move(list));
  return m;
}

TEST_F(MathMatrix, RecordsRoundTripByteForByte) {
  struct Case {
    const char* name;
    std::unique_ptr<TMathMatrixAtom> matrix;
  };
  std::vector<Case> cases;
  cases.push_back({"new", std::make_unique<TMathMatrixAtom>()});
  cases.push_back({"rows and lines", MakeMatrix("ab;-;;c_d", "|l")});
  cases.push_back({"everything set", RichMatrix()});
  {
    auto m = MakeMatrix("a;b");
    m->SetOddEvenColsSpacing(true);
    cases.push_back({"odd/even defaults", std::move(m)});
  }
  {
    auto m = MakeMatrix("ab;cd");
    m->Normalize(false);
    cases.push_back({"normalised", std::move(m)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBytes first = StoredRecord(c.matrix.get());
    EXPECT_EQ(SizeOfAtom(c.matrix.get()), first.size());
    std::unique_ptr<TMathAtom> back = Reload(first);
    ASSERT_NE(dynamic_cast<TMathMatrixAtom*>(back.get()), nullptr);
    EXPECT_EQ(StoredRecord(back.get()), first);
    // A record is one leading byte, the class tag as a string and then the data, which SizeOfData
    // counts alone. The offsets in the tests below start from the same sum.
    EXPECT_EQ(back->SizeOfData() + 1 + SizeOfWriterString(u"mat"), first.size());
  }
}

TEST_F(MathMatrix, LoadingRenumbersColumnsAndOwnsTheCells) {
  auto m = MakeMatrix("ab;_c", "l|r");
  TBytes record = StoredRecord(m.get());
  std::unique_ptr<TMathAtom> back = Reload(record);
  auto* read = dynamic_cast<TMathMatrixAtom*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(RowsOf(*read), "ab;_c");
  EXPECT_EQ(PreambleOf(*read), "l|r");
  EXPECT_EQ(ColumnNumbersOf(*read), "0,-1,1");
  EXPECT_EQ(read->RowAt(1)->Cell(1)->GetOwner(), read);
  EXPECT_EQ(read->RowAt(0)->Matrix(), read);

  // Stored column numbers are recomputed: write a stale number and read it back.
  const size_t numberAt = 1 + SizeOfWriterString(u"mat") + StoredBytes(TMathAtom()).size() + 8 + 2 + 3 + 1;
  // The offset passes the leading byte, the tag, the inherited data, the eight fixed bytes, the
  // two of the preamble count, the column's line flag, defined flag and alignment, and the type
  // byte of the number. Checking that type byte first keeps a change of layout from making the
  // test damage some other field.
  ASSERT_EQ(record[numberAt - 1], 0x02);  // the column's Integer type byte
  record[numberAt] = 0x05;
  back = Reload(record);
  EXPECT_EQ(ColumnNumbersOf(*dynamic_cast<TMathMatrixAtom*>(back.get())), "0,-1,1");
}

TEST_F(MathMatrix, EveryTruncationIsAReadError) {
  auto m = RichMatrix();
  const TBytes record = StoredRecord(m.get());
  for (size_t n = 0; n < record.size(); ++n) {
    // The reader sees only the first n bytes. n runs from 0 to one less than the size, so each
    // incomplete length is tried and must raise a read error rather than give a shortened matrix.
    TMathReader reader(std::span<const uint8_t>(record.data(), n));
    EXPECT_THROW(LoadAtom(reader), EMathReadException) << "length " << n;
  }
}

TEST_F(MathMatrix, DamagedFieldsAreReadErrors) {
  auto m = MakeMatrix("ab;-", "l|");
  const TBytes record = StoredRecord(m.get());
  const size_t tail = 1 + SizeOfWriterString(u"mat") + StoredBytes(TMathAtom()).size();
  struct Case {
    const char* name;
    // The cases below add tail themselves, so this is an index into the whole record.
    size_t offset;  // from the matrix's own fields
    uint8_t value;
  };
  // Fixed fields 8, preamble count 2, a column 5, a line 4, delimiters 8, nine default sizes,
  // the line-colour flag: then the entry count's type byte.
  const size_t entries = tail + 8 + 2 + 5 + 4 + 8 + 9 + 1;
  // With "l|" the fields lie at fixed distances from tail: preamble count at 8, column at 10, line
  // at 15, left delimiter at 19, entries at 37. The line takes four bytes because it inherits its
  // colour. The byte at 20 is the second of the delimiter, so 0xD8 there makes 0xD800. The count
  // byte is signed, so 0xFF reads as -1.
  const Case cases[] = {
      {"producer past the last", tail + 0, 30},
      {"style conversion", tail + 2, 4},
      {"vertical alignment", tail + 6, 3},
      {"default alignment", tail + 7, 4},
      {"preamble count past the bytes left", tail + 9, 120},
      {"preamble count negative", tail + 9, 0xFF},
      {"column alignment", tail + 12, 7},
      {"line style", tail + 16, 4},
      {"left delimiter a surrogate", tail + 20, 0xD8},
      {"entry count past the bytes left", entries + 1, 127},
      {"row type", entries + 2, 2},
      {"row alignment", entries + 4, 9},
      {"cell count past the bytes left", entries + 6, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own copy, so one changed byte cannot hide the effect of the next.
    TBytes damaged = record;
    ASSERT_LT(c.offset, damaged.size());
    damaged[c.offset] = c.value;
    TMathReader reader(damaged);
    EXPECT_THROW(LoadAtom(reader), EMathReadException);
  }
  // The undamaged record reads, so every case above failed for its own byte.
  TMathReader reader(record);
  EXPECT_NE(LoadAtom(reader), nullptr);
}

TEST_F(MathMatrix, AFailedLoadLeavesTheMatrixsOwnPartsAsTheyWere) {
  auto source = RichMatrix();
  const TBytes full = StoredBytes(*source);
  // Cutting only the last three bytes makes the load fail very late, after the fixed fields, the
  // preamble and the first rows have been read. A loader that stored values into the matrix as it
  // went would already have replaced the old ones by then.
  const TBytes data(full.begin(), full.end() - 3);
  auto m = MakeMatrix("ab;-", "l|");
  const std::string rows = RowsOf(*m);
  TMathReader reader(data);
  EXPECT_THROW(m->LoadData(reader), EMathReadException);
  EXPECT_EQ(RowsOf(*m), rows);
  EXPECT_EQ(PreambleOf(*m), "l|");
  EXPECT_EQ(m->Producer(), TMatrixProducer::mpUnknown);
  EXPECT_TRUE(m->HorzGap().IsDefault());
}

TEST_F(MathMatrix, TheRegistryFindsTheMatrixAfterTheList) {
  // The tag is stored as "mat" but asked for in capitals, so the lookup must ignore case.
  TMathClass cls = FindAtomClassByTag(u"MAT");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
  EXPECT_NE(dynamic_cast<TMathMatrixAtom*>(atom.get()), nullptr);
  const auto& classes = GetAtomClasses();
  TMathClass list = FindAtomClassByTag(u"lst");
  size_t listAt = 0, matrixAt = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    // The lookup returns a pointer into the class list itself, so comparing addresses finds the
    // position.
    if (&classes[i] == list) listAt = i;
    if (&classes[i] == cls) matrixAt = i;
  }
  EXPECT_LT(listAt, matrixAt);
}

// ---- simple properties ----

TEST_F(MathMatrix, SimplePropertiesExistWhereIndexAndEntryFit) {
  auto m = MakeMatrix("ab;-;cd", "l|r");
  struct Case {
    S property;
    int32_t index;
    bool has;
  };
  // The index is ignored for properties of the whole matrix, as the left delimiter at 5 shows.
  // Otherwise it is a preamble position or an entry index, and the kind of entry must fit:
  // alignment needs a column or a row, line properties a line. Extra space fits rows and lines
  // alike. The script property appears only once there is a script.
  const Case cases[] = {
      {S::mspPlaceholderVisible, 0, true},      {S::mspLeftDelimiter, 5, true},
      {S::mspRightDelimiter, 0, true},          {S::mspMatrixStyle, 0, true},
      {S::mspMatrixVAlign, 0, true},            {S::mspMatrixDefAlign, 0, true},
      {S::mspMatrixCases, 0, true},             {S::mspMatrixSpacing, 0, true},
      {S::mspMatrixLineProp, 0, true},          {S::mspMatrixColumnAlign, 0, true},
      {S::mspMatrixColumnAlign, 1, false},      {S::mspMatrixColumnAlign, 2, true},
      {S::mspMatrixColumnAlign, 3, false},      {S::mspMatrixColumnAlign, -1, false},
      {S::mspMatrixColumnLineProp, 1, true},    {S::mspMatrixColumnLineProp, 0, false},
      {S::mspMatrixColumnLineProp, 3, false},   {S::mspMatrixRowExtraSpace, 1, true},
      {S::mspMatrixRowExtraSpace, 2, true},     {S::mspMatrixRowExtraSpace, 3, false},
      {S::mspMatrixRowAlign, 0, true},          {S::mspMatrixRowAlign, 1, false},
      {S::mspMatrixRowAlign, -1, false},        {S::mspMatrixRowLineProp, 1, true},
      {S::mspMatrixRowLineProp, 2, false},      {S::mspTransparentSpacing, 0, false},
      {S::mspAlignScrips, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.property)) + " at " + std::to_string(c.index));
    EXPECT_EQ(m->HasSimpleProperty(c.property, c.index), c.has);
  }
  m->AddSubscript(Char('s'));
  EXPECT_TRUE(m->HasSimpleProperty(S::mspAlignScrips));
}

TEST_F(MathMatrix, SimplePropertiesReadAndWriteTheirBytes) {
  auto m = MakeMatrix("ab;-;cd", "l|r");
  struct Case {
    S property;
    int32_t index;
    TBytes value;
    std::function<bool(const TMathMatrixAtom&)> check;
  };
  TMatrixSpacingRecord spacing;
  spacing.OddEvenColsSpacing = true;
  spacing.RowGap = Pt(3);
  spacing.EvenHorzGap = Em(-1);
  TBytes extra;
  AppendTeXSizeBytes(extra, Pt(6));
  const TMatrixLinePropRecord lineProp{TMatrixLineStyle::mlsDotLine, Pt(1), false, 0x00FEDCBA};
  // Values are given as the bytes the property stores, with the low byte first: 0x16, 0x23 is
  // 0x2316, and 0x00, 0xF4, 0x01 is 0x1F400. The fourth byte of a delimiter is 0 in both.
  std::vector<Case> cases = {
      {S::mspPlaceholderVisible, 0, {0}, [](auto& a) { return !a.ShowPlaceholders(); }},
      {S::mspLeftDelimiter, 0, {0x16, 0x23, 0, 0}, [](auto& a) { return a.LeftDelimiter() == 0x2316; }},
      {S::mspRightDelimiter, 0, {0x00, 0xF4, 0x01, 0}, [](auto& a) { return a.RightDelimiter() == 0x1F400; }},
      {S::mspMatrixStyle, 0, {2}, [](auto& a) { return a.StyleConversion() == TMatrixStyleConversion::mscScript; }},
      {S::mspMatrixVAlign, 0, {0}, [](auto& a) { return a.VAlign() == TMatrixAlign::maTopRow; }},
      {S::mspMatrixDefAlign, 0, {3}, [](auto& a) { return a.DefAlign() == TAtomAlign::aaRight; }},
      {S::mspMatrixCases, 0, {1}, [](auto& a) { return a.IsCases(); }},
      {S::mspMatrixSpacing, 0, spacing.ToBytes(), [](auto& a) {
         return a.OddEvenColsSpacing() && a.RowGap().IsEqual(Pt(3)) && a.EvenHorzGap().IsEqual(Em(-1)) &&
                a.HorzGap().IsDefault();
       }},
      {S::mspMatrixColumnAlign, 2, {1}, [](auto& a) { return a.Columns().Item(2)->Align() == TAtomAlign::aaLeft; }},
      {S::mspMatrixColumnLineProp, 1, lineProp.ToBytes(),
       [lineProp](auto& a) { return a.Columns().Item(1)->IsEqualLineProp(lineProp); }},
      {S::mspMatrixRowExtraSpace, 1, extra, [](auto& a) { return a.RowEntry(1)->ExtraSpace().IsEqual(Pt(6)); }},
      {S::mspMatrixRowAlign, 2, {3}, [](auto& a) { return a.RowAt(2)->RowAlign() == TAtomAlign::aaRight; }},
      {S::mspMatrixRowLineProp, 1, lineProp.ToBytes(), [lineProp](auto& a) { return a.LineAt(1)->IsEqualLineProp(lineProp); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.property));
    // The check must fail before the write, or its success afterwards would prove nothing. The
    // cases share one matrix and build up, so a new case needs a value that no earlier one has
    // already set.
    ASSERT_FALSE(c.check(*m));
    m->SetSimpleProperty(c.property, c.index, c.value);
    EXPECT_TRUE(c.check(*m));
    TBytes read;
    m->GetSimpleProperty(c.property, c.index, read);
    EXPECT_EQ(read, c.value);
  }
  // The line property of the matrix itself is the 21-byte record of its thickness and colour.
  const TMatrixLineRecord line{Pt(0.5), false, 0x00010203};
  m->SetSimpleProperty(S::mspMatrixLineProp, 0, line.ToBytes());
  EXPECT_TRUE(m->LineThickness().IsEqual(Pt(0.5)));
  EXPECT_FALSE(m->LineColorAsTextColor());
  EXPECT_EQ(m->LineColor(), 0x00010203);
  TBytes read;
  m->GetSimpleProperty(S::mspMatrixLineProp, 0, read);
  EXPECT_EQ(read.size(), TMatrixLineRecord::kByteSize);
  EXPECT_EQ(read, line.ToBytes());
}

TEST_F(MathMatrix, SimplePropertiesRefuseWhatDoesNotFit) {
  auto m = MakeMatrix("ab;-;cd", "l|r");
  const TBytes before = StoredBytes(*m);
  struct Case {
    const char* name;
    S property;
    int32_t index;
    TBytes value;
    bool raises;
  };
  const TBytes lineProp = TMatrixLinePropRecord{}.ToBytes();
  // There are two kinds of refusal. An index that fits no suitable entry is ignored silently,
  // while bytes that do not form a valid value raise an exception. The short records lack one
  // byte: 192 of 193 and 21 of 22. The delimiters are 0xD800 and 0x110000, and the value ending in
  // 0xF0, 0x7F is an infinite Double.
  const Case cases[] = {
      {"column align on a line", S::mspMatrixColumnAlign, 1, {1}, false},
      {"column align past the preamble", S::mspMatrixColumnAlign, 3, {1}, false},
      {"column line on a column", S::mspMatrixColumnLineProp, 0, lineProp, false},
      {"row align on a line", S::mspMatrixRowAlign, 1, {1}, false},
      {"row align before the entries", S::mspMatrixRowAlign, -1, {1}, false},
      {"row line on a row", S::mspMatrixRowLineProp, 0, lineProp, false},
      {"extra space past the entries", S::mspMatrixRowExtraSpace, 3, TBytes(16, 0), false},
      {"short spacing record", S::mspMatrixSpacing, 0, TBytes(192, 0), true},
      {"short line record", S::mspMatrixRowLineProp, 1, TBytes(21, 0), true},
      {"alignment past aaRight", S::mspMatrixRowAlign, 0, {4}, true},
      {"vertical alignment past the last", S::mspMatrixVAlign, 0, {3}, true},
      {"empty bytes", S::mspMatrixCases, 0, {}, true},
      {"delimiter a surrogate", S::mspLeftDelimiter, 0, {0x00, 0xD8, 0, 0}, true},
      {"delimiter past Unicode", S::mspRightDelimiter, 0, {0x00, 0x00, 0x11, 0}, true},
      {"size kind past the last", S::mspMatrixRowExtraSpace, 0, TBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}, true},
      {"size value not finite", S::mspMatrixRowExtraSpace, 0, TBytes{0, 0, 0, 0, 0, 0, 0xF0, 0x7F, 0, 0, 0, 0, 1, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.raises)
      EXPECT_THROW(m->SetSimpleProperty(c.property, c.index, c.value), EMathDebugException);
    else
      m->SetSimpleProperty(c.property, c.index, c.value);
    // Checked after both kinds, so a value has to be validated completely before any part of it is
    // stored.
    EXPECT_EQ(StoredBytes(*m), before);
  }
  // Reading where nothing fits leaves the caller's bytes alone.
  TBytes value{7, 7};
  // The caller's buffer starts with two bytes that no property would write. A read that finds
  // nothing must not clear it, so a caller cannot take an empty result as the sign of failure.
  m->GetSimpleProperty(S::mspMatrixRowLineProp, 0, value);
  m->GetSimpleProperty(S::mspMatrixColumnAlign, 9, value);
  EXPECT_EQ(value, (TBytes{7, 7}));
  // A colour part the property does not have changes nothing either.
  m->SetSimpleProperty(S::mspMatrixRowLineProp, 1, TMatrixLinePropRecord{TMatrixLineStyle::mlsDotLine, Pt(3), false, 5}.ToBytes(), 3);
  // The call before passed 3 as the colour part, where 0, 1 and 2 are the known ones. Style and
  // thickness must then be left alone as well.
  EXPECT_EQ(StoredBytes(*m), before);
}

TEST_F(MathMatrix, LinePropertiesSetTheColourByParts) {
  struct Case {
    const char* name;
    int32_t parts;
    bool startParent;
    TColor startColor;
    bool newParent;
    TColor newColor;
    bool parentAfter;
    TColor colorAfter;  // kDrawn: the colour the line showed before
  };
  constexpr TColor kDrawn = -1;
  // Parts 0 writes the flag and the colour, 1 only the flag, 2 only the colour. In "flag off keeps
  // the colour shown" the line inherits and has 1 stored. Turning the flag off stores the colour
  // it was drawn in, so its look does not change, and the colour in the value is ignored.
  const Case cases[] = {
      {"both", 0, true, 1, false, 0x0000FF, false, 0x0000FF},
      {"both back to parent", 0, false, 1, true, 0x0000FF, true, 0x0000FF},
      {"flag off keeps the colour shown", 1, true, 1, false, 0x0000FF, false, kDrawn},
      {"flag off when already own", 1, false, 0x00AA00, false, 0x0000FF, false, 0x00AA00},
      {"flag on keeps the stored colour", 1, false, 0x00AA00, true, 0x0000FF, true, 0x00AA00},
      {"colour only", 2, true, 1, false, 0x0000FF, true, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = MakeMatrix("a;-;b", "l|r");
    // This call also turns off the use of the text colour, so inheriting row and column lines are
    // drawn in 0x404040. The text colour differs, which lets the expectations tell the two sources
    // apart.
    m->SetLineColor(0x00404040);  // the matrix's effective line colour
    m->SetColor(0x00C0C0C0);      // its text colour
    m->SetParentColor(false);

    // A row line and a column line draw in the matrix's line colour when they inherit.
    for (bool column : {false, true}) {
      SCOPED_TRACE(column ? "column line" : "row line");
      TMatrixLinePropRecord start{TMatrixLineStyle::mlsSolidLine, TTeXSize::Default(), c.startParent, c.startColor};
      if (column)
        m->Columns().Item(1)->SetLineProp(start);
      else
        m->LineAt(1)->SetLineProp(start);
      const TMatrixLinePropRecord value{TMatrixLineStyle::mlsDashLine, Pt(2), c.newParent, c.newColor};
      m->SetSimpleProperty(column ? S::mspMatrixColumnLineProp : S::mspMatrixRowLineProp, 1, value.ToBytes(), c.parts);
      const TMatrixLinePropRecord after = column ? m->Columns().Item(1)->GetLineProp() : m->LineAt(1)->GetLineProp();
      EXPECT_EQ(after.LineStyle, TMatrixLineStyle::mlsDashLine);  // style and thickness always
      EXPECT_TRUE(after.LineThickness.IsEqual(Pt(2)));
      EXPECT_EQ(after.ParentLineColor, c.parentAfter);
      EXPECT_EQ(after.LineColor, c.colorAfter == kDrawn ? 0x00404040 : c.colorAfter);
    }

    // The matrix's own line property: its lines draw in its text colour when they inherit.
    m->SetLineColorAsTextColor(c.startParent);
    m->SetOwnLineColor(c.startColor);
    const TMatrixLineRecord value{Pt(2), c.newParent, c.newColor};
    m->SetSimpleProperty(S::mspMatrixLineProp, 0, value.ToBytes(), c.parts);
    EXPECT_TRUE(m->LineThickness().IsEqual(Pt(2)));
    EXPECT_EQ(m->LineColorAsTextColor(), c.parentAfter);
    // Here the inherited colour is the text colour, 0xC0C0C0, one level above the 0x404040 the
    // single lines took.
    EXPECT_EQ(m->LineColor(), c.colorAfter == kDrawn ? 0x00C0C0C0 : c.colorAfter);
  }
}

TEST_F(MathMatrix, RecordsHaveTheirPackedLayouts) {
  TMatrixSpacingRecord spacing;
  spacing.OddEvenColsSpacing = true;
  spacing.RowShift = Pt(1.5);
  spacing.EvenHorzGap = TTeXSize::GetEntity(2, TMathConst::mcAxisHeight);
  const TBytes bytes = spacing.ToBytes();
  // One flag byte and twelve sizes of 16 bytes make 193. Size number i, counted from 0, starts at
  // 1 + 16 * i, so the last one, EvenHorzGap, starts at 1 + 16 * 11 = 177.
  ASSERT_EQ(bytes.size(), 193u);
  EXPECT_EQ(bytes[0], 1);
  // RowShift at 1: 1.5 as a little-endian Double, then pt, the constant, exact, base, dimension kind.
  const TBytes rowShift(bytes.begin() + 1, bytes.begin() + 17);
  EXPECT_EQ(rowShift, (TBytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 50, 0, 0, 1, 0, 0, 0}));
  // RowGap at 17 is a default size: kind byte 0 at offset 17 + 12.
  EXPECT_EQ(bytes[17 + 12], 0);
  // EvenHorzGap at 177: an entity size of the axis height.
  EXPECT_EQ(bytes[177 + 9], static_cast<uint8_t>(TMathConst::mcAxisHeight));
  // The kind byte is the thirteenth of a size: 0 for a default size, 1 for a dimension, 2 for a
  // multiple of a font constant. The tenth byte names the constant.
  EXPECT_EQ(bytes[177 + 12], 2);
  const TMatrixSpacingRecord back = TMatrixSpacingRecord::FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);

  const TMatrixLineRecord line{Pt(1), false, 0x00A0B0C0};
  const TBytes lineBytes = line.ToBytes();
  // Sixteen bytes of thickness, one flag and four of colour. The line property record puts a style
  // byte in front, which makes 22 and moves the flag to 17 and the colour to 18.
  ASSERT_EQ(lineBytes.size(), 21u);
  EXPECT_EQ(lineBytes[16], 0);
  EXPECT_EQ(TBytes(lineBytes.begin() + 17, lineBytes.end()), (TBytes{0xC0, 0xB0, 0xA0, 0x00}));
  const TMatrixLinePropRecord prop{TMatrixLineStyle::mlsDashLine, Pt(1), true, 7};
  const TBytes propBytes = prop.ToBytes();
  ASSERT_EQ(propBytes.size(), 22u);
  EXPECT_EQ(propBytes[0], 2);
  EXPECT_EQ(propBytes[17], 1);
  EXPECT_EQ(propBytes[18], 7);
}

// ---- TeX spacing across cell boundaries ----

class MatrixSpacing : public MathMatrix {
 protected:
  // A one-row matrix of atoms of the given classes, with zero column gaps.
  static std::unique_ptr<TMathMatrixAtom> Row(std::initializer_list<TMathAtomClass> AClasses) {
    auto m = std::make_unique<TMathMatrixAtom>();
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    char c = 'a';
    for (TMathAtomClass cls : AClasses) {
      auto atom = std::make_unique<TTestCharAtom>(nullptr, c++);
      atom->SetAtomClassForTest(cls);
      row->AddCell(std::move(atom));
    }
    // Both sizes have to be zero, since CorrectSpacing only works at boundaries where neither
    // leaves a gap. The two setters also keep the matrix in plain mode, so each boundary of the
    // row is affected.
    m->SetHorzShift(Em(0));
    m->SetHorzGap(Em(0));
    return m;
  }

  // The space that CorrectSpacing appended to the list of cell AIndex.
  static TMathSpaceAtom* SpaceAfter(TMathMatrixAtom& AMatrix, int32_t AIndex) {
    // A cell that got no space is either still a single atom or a list ending in something else,
    // and the result is then null. The list must have at least one item.
    auto* list = dynamic_cast<TMathAtomList*>(AMatrix.RowAt(0)->Cell(AIndex));
    return list ? dynamic_cast<TMathSpaceAtom*>(list->Item(list->Count() - 1)) : nullptr;
  }
};

TEST_F(MatrixSpacing, BoundariesWithoutGapGetTheSpaceOfTheirClasses) {
  using C = TMathAtomClass;
  using St = TMathStyle;
  struct Case {
    const char* name;
    C left;
    C right;
    St style;
    int mu;  // 0: no space
  };
  // The numbers are TeX's spaces in mu: 3 thin, 4 medium, 5 thick. The class of the atom left of
  // the boundary and that of the atom right of it decide, as they would inside one formula. Thick
  // and medium spaces vanish in script styles, and so do thin ones except next to an operator.
  const Case cases[] = {
      {"ord rel", C::macOrd, C::macRel, St::msDisplayStyle, 5},
      {"ord bin", C::macOrd, C::macBin, St::msTextStyleCramped, 4},
      {"ord op", C::macOrd, C::macOp, St::msDisplayStyle, 3},
      {"ord ord", C::macOrd, C::macOrd, St::msDisplayStyle, 0},
      {"rel open", C::macRel, C::macOpen, St::msTextStyle, 5},
      {"bin fence", C::macBin, C::macFence, St::msTextStyle, 4},
      {"punct ord", C::macPunct, C::macOrd, St::msTextStyle, 3},
      {"punct bin", C::macPunct, C::macBin, St::msTextStyle, 0},
      {"ord punct", C::macOrd, C::macPunct, St::msTextStyle, 0},
      {"inner punct", C::macInner, C::macPunct, St::msTextStyle, 3},
      {"open ord", C::macOpen, C::macOrd, St::msTextStyle, 0},
      {"close inner", C::macClose, C::macInner, St::msTextStyle, 3},
      // In script styles only the operator pairs count.
      {"ord rel in script", C::macOrd, C::macRel, St::msScriptStyle, 0},
      {"op op in script", C::macOp, C::macOp, St::msScriptScriptStyle, 3},
      {"close op in script", C::macClose, C::macOp, St::msScriptStyleCramped, 3},
      {"inner op in script", C::macInner, C::macOp, St::msScriptStyle, 3},
      {"inner ord in script", C::macInner, C::macOrd, St::msScriptStyle, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Row({c.left, c.right});
    // The matrix must stop following its parent's style first, or the style set next would not be
    // the one CorrectSpacing sees.
    m->SetParentStyle(false);
    m->SetStyle(c.style);
    m->CorrectSpacing();
    if (c.mu == 0) {
      // Without a space the cell must stay the plain atom it was. Wrapping it in a list for
      // nothing would show here as "(a)b".
      EXPECT_EQ(RowsOf(*m), "ab");
      continue;
    }
    // The parentheses show that the left cell has become a list, and '?' is the space, which the
    // notation has no character for. The right cell is not changed.
    EXPECT_EQ(RowsOf(*m), "(a?)b");
    TMathSpaceAtom* space = SpaceAfter(*m, 0);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->SpaceType(), TMathSpaceType::mstCustom);
    EXPECT_EQ(space->Size(), c.mu);
    EXPECT_FALSE(space->CommandSpace());  // the writers put their own spacing
    EXPECT_EQ(m->RowAt(0)->Cell(0)->GetOwner(), m.get());
  }
}

TEST_F(MatrixSpacing, OnlyBoundariesWithoutColumnGapAreTouched) {
  using C = TMathAtomClass;
  auto plain = Row({C::macOrd, C::macRel});
  plain->SetHorzGap(TTeXSize::Default());
  plain->CorrectSpacing();
  EXPECT_EQ(RowsOf(*plain), "ab");

  // Odd/even mode: the odd pair is zero, the even pair the font's.
  auto m = Row({C::macOrd, C::macRel, C::macOrd, C::macRel});
  // The boundaries after a and c are numbers 1 and 3 and use the zero odd pair, so both get a
  // space. Boundary 2, between b and c, uses the even pair and is left alone, although a relation
  // before an ordinary atom would call for a space.
  m->SetOddHorzShift(Em(0));
  m->SetOddHorzGap(Em(0));
  m->CorrectSpacing();
  EXPECT_EQ(RowsOf(*m), "(a?)b(c?)d");

  // The edge atoms of list cells count, and a list cell takes the space itself.
  auto lists = Row({C::macOrd, C::macOrd});
  auto left = std::make_unique<TMathAtomList>();
  auto rel = std::make_unique<TTestCharAtom>(nullptr, 'r');
  rel->SetAtomClassForTest(C::macRel);
  left->AddAtom(Char('x'));
  left->AddAtom(std::move(rel));
  TMathAtomList* leftList = left.get();
  std::unique_ptr<TMathAtom> leftAtom = std::move(left);
  // ReplaceAtom takes a reference to a pointer of the base class, so the list had to be moved into
  // one first. leftList still points to it afterwards.
  std::unique_ptr<TMathAtom> oldCell = lists->ReplaceAtom(lists->RowAt(0)->Cell(0), leftAtom);
  ASSERT_NE(oldCell, nullptr);
  lists->CorrectSpacing();
  // Two ordinary atoms would get no space. It appears because the last atom in the left list is a
  // relation. The space joins that same list, as the pointer comparison below confirms, instead of
  // a new list around it.
  EXPECT_EQ(RowsOf(*lists), "(xr?)b");
  EXPECT_EQ(lists->RowAt(0)->Cell(0), leftList);

  // Empty slots and empty lists are passed over.
  auto holes = Row({C::macOrd});
  holes->RowAt(0)->AddCell(nullptr);
  holes->RowAt(0)->AddCell(std::make_unique<TMathAtomList>());
  holes->CorrectSpacing();
  // Neither an empty slot nor an empty list has an atom whose class could count, so the row comes
  // through with no space and no placeholder.
  EXPECT_EQ(RowsOf(*holes), "a_()");
}

TEST_F(MatrixSpacing, TheSpaceTakesTheSmallerSizeOfItsNeighbours) {
  using C = TMathAtomClass;
  const TMathSizeEx em = TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm);
  struct Case {
    const char* name;
    TMathSize left;  // msNormal with leftDefault: no own size
    bool leftDefault;
    TMathSizeEx leftEx;
    TMathSize right;
    bool rightDefault;
    TMathSizeEx rightEx;
    bool sized;
    TMathSize size;
    TMathSizeEx sizeEx;
  };
  // An atom without its own size counts as normal when its neighbour has one: beside a huge atom
  // the space gets normal size, beside a small one the small size. Custom sizes are compared by
  // value, so 8 pt wins over 10 pt. If neither has a size, the space takes none either.
  const Case cases[] = {
      {"both default", TMathSize::msNormal, true, em, TMathSize::msNormal, true, em, false, TMathSize::msNormal, em},
      {"left small", TMathSize::msSmall, false, em, TMathSize::msNormal, true, em, true, TMathSize::msSmall, em},
      {"right huge", TMathSize::msNormal, true, em, TMathSize::msHuge1, false, em, true, TMathSize::msNormal, em},
      {"both custom", TMathSize::msCustom, false, TMathSizeEx::GetSizeEx(8, TSizeDimension::sdPoint), TMathSize::msCustom,
       false, TMathSizeEx::GetSizeEx(10, TSizeDimension::sdPoint), true, TMathSize::msCustom,
       TMathSizeEx::GetSizeEx(8, TSizeDimension::sdPoint)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Row({C::macOrd, C::macRel});
    TMathAtom* a = m->RowAt(0)->Cell(0);
    TMathAtom* b = m->RowAt(0)->Cell(1);
    // Setting msNormal would already give the atom a size of its own, so the call is left out
    // where the case wants the default.
    if (!c.leftDefault) a->SetAtomSize(c.left, c.leftEx);
    if (!c.rightDefault) b->SetAtomSize(c.right, c.rightEx);
    m->CorrectSpacing();
    TMathSpaceAtom* space = SpaceAfter(*m, 0);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->DefaultSize(), !c.sized);
    if (!c.sized) continue;
    EXPECT_EQ(space->GetAtomSize(), c.size);
    EXPECT_TRUE(space->GetAtomSizeEx().IsEqual(c.sizeEx));
  }
}

// A lone atom of a left cell moves into a list for the space: it is drawn at its own size (an
// atom takes no size from its owner), so it keeps it and the list takes none; the rest of its
// look goes to the list.
TEST_F(MatrixSpacing, ALoneSizedCellKeepsItsSizeInTheListItMovesInto) {
  using C = TMathAtomClass;
  struct Case {
    const char* name;
    TMathSize size;
    TMathSizeEx sizeEx;
  };
  const Case cases[] = {
      {"tiny", TMathSize::msTiny1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm)},
      {"huge", TMathSize::msHuge2, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm)},
      {"custom", TMathSize::msCustom, TMathSizeEx::GetSizeEx(7, TSizeDimension::sdPoint)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = Row({C::macOrd, C::macRel});
    // The pointer stays valid when the atom moves into the list, because the atom is moved and not
    // copied. The comparison with the list's first item relies on that.
    TMathAtom* a = m->RowAt(0)->Cell(0);
    a->SetAtomSize(c.size, c.sizeEx);
    a->SetParentColor(false);
    a->SetColor(0x00102030);
    // The right cell gets the same size, so the smaller of the two is this size and the space must
    // take it. With a default neighbour the huge case would give a space of normal size.
    m->RowAt(0)->Cell(1)->SetAtomSize(c.size, c.sizeEx);
    m->CorrectSpacing();
    auto* list = dynamic_cast<TMathAtomList*>(m->RowAt(0)->Cell(0));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Item(0), a);
    EXPECT_TRUE(list->DefaultSize());
    EXPECT_FALSE(a->DefaultSize());
    EXPECT_EQ(a->GetAtomSize(), c.size);
    EXPECT_TRUE(a->GetAtomSizeEx().IsEqual(c.sizeEx));
    EXPECT_FALSE(list->ParentColor());
    EXPECT_EQ(list->GetColor(), TColor{0x00102030});
    // The colour has moved to the list, so the atom goes back to inheriting it. The space then
    // shares the colour of the cell, while the size stays on the atom and is set on the space
    // separately.
    EXPECT_TRUE(a->ParentColor());
    TMathSpaceAtom* space = SpaceAfter(*m, 0);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetAtomSize(), c.size);
    EXPECT_TRUE(space->GetAtomSizeEx().IsEqual(c.sizeEx));
  }
}

}  // namespace
}  // namespace formulant
