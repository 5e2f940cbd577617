// The editing primitives of the matrix, each with the inverse the editor's undo records use:
// doing and undoing a primitive must give back the matrix byte for byte, with the very atoms
// that were taken out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "atoms/core/atom_array.h"
#include "atoms/kinds/matrix/matrix.h"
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

using testing::Pt;

// Runs small matrices, written as strings such as "abc;-;def", through the row and column editing
// calls and compares the text, the stored bytes and the atom pointers before and after. Indexes
// passed to these calls count lines as entries too, so in "l|cr" the column c is entry 2 although
// its cells are the second in their rows. Atoms move between matrix and caller through a
// TMathAtomArray: extraction leaves them without an owner, filling or inserting makes the matrix
// their owner again. An edit that removes cells therefore has to extract them first and delete the
// row or column afterwards. The last tests check the comparisons of spacing and line properties.
class MatrixEdit : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the registration has to bear being repeated within
  // one process.
  void SetUp() override { testing::RegisterTestAtomClasses(); }

  // A normalised 3 x 3 matrix with lines between rows and columns, as the editor holds it.
  static std::unique_ptr<TMathMatrixAtom> Edited() {
    auto m = MakeMatrix("abc;-;def;ghi", "l|cr");
    m->Normalize(false);
    // Entry 1 is the line, so index 2 is the row "def" and index 3 is "ghi". The alignment, extra
    // space and line properties set here do not show in RowsOf or PreambleOf: the dotted column
    // line still prints as "|". An undo that loses one of them is caught by the comparison of
    // StoredBytes, not by the strings.
    m->RowAt(2)->SetRowAlign(TAtomAlign::aaRight);
    m->RowAt(3)->SetExtraSpace(Pt(4));
    m->LineAt(1)->SetLineProp({TMatrixLineStyle::mlsDashLine, Pt(1), false, 0x00336699});
    m->Columns().Item(1)->SetLineProp({TMatrixLineStyle::mlsDotLine, Pt(2), false, 0x00996633});
    return m;
  }
};

// Keeps plain addresses without ownership, so that identity can be checked after the array has
// given its atoms away. Empty entries stay in the list as null, which keeps the positions aligned
// with the array.
std::vector<TMathAtom*> Pointers(const TMathAtomArray& AAtoms) {
  std::vector<TMathAtom*> out;
  for (const auto& atom : AAtoms) out.push_back(atom.get());
  return out;
}

// Writes one character per entry: an empty entry gives "_" and a placeholder atom gives "#", so
// the two stay distinguishable in the expected strings.
std::string Letters(const TMathAtomArray& AAtoms) {
  std::string text;
  for (const auto& atom : AAtoms) text += testing::CellChar(atom.get());
  return text;
}

// ---- rows ----

TEST_F(MatrixEdit, ExtractCellsHandsOverEveryCellKeepingPositions) {
  auto m = MakeMatrix("a_c");
  TMathAtomArray cells;
  cells.push_back(Char('z'));  // whatever the array held is replaced
  m->RowAt(0)->ExtractCells(cells);
  EXPECT_EQ(Letters(cells), "a_c");
  // Entry 1 is left out because it is the empty slot and there is no atom to ask for its owner.
  EXPECT_EQ(cells[0]->GetOwner(), nullptr);
  EXPECT_EQ(cells[2]->GetOwner(), nullptr);
  EXPECT_TRUE(m->RowAt(0)->IsEmpty());
}

// The count limits how many atoms are taken and is also the length up to which the row is padded;
// it is not the number of cells to add. With row "x", atoms "ab" and count 2, both atoms are taken
// and the row ends with three cells and no padding. With "xyz" and no atoms the row is already
// longer than 2, so nothing is added. A count of -1 takes nothing.
TEST_F(MatrixEdit, FillCellsTakesUpToTheCountAndPads) {
  struct Case {
    const char* row;    // cells the row already has
    const char* atoms;  // the array
    int32_t count;
    const char* result;
    const char* left;   // what stays in the array
  };
  const Case cases[] = {
      {"", "", 3, "###", ""},
      {"", "abcd", 3, "abc", "d"},
      {"", "a_c", 3, "a#c", ""},
      {"", "ab", 4, "ab##", ""},
      {"x", "ab", 2, "xab", ""},
      {"xyz", "", 2, "xyz", ""},
      {"", "ab", -1, "", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " + " + c.atoms + " to " + std::to_string(c.count));
    auto m = MakeMatrix(c.row);
    // An empty notation string can give a matrix without any row entry, and the calls below need a
    // row 0 to work on.
    if (m->RowEntryCount() == 0) m->AddRow(TTeXSize::Default());
    const int32_t had = m->RowAt(0)->CellCount();
    TMathAtomArray atoms;
    for (const char* p = c.atoms; *p; ++p) atoms.push_back(testing::NotationCell(*p));
    // The addresses are noted before FillCells, because afterwards the array holds just the atoms
    // that were not taken.
    const std::vector<TMathAtom*> given = Pointers(atoms);
    ASSERT_TRUE(m->RowAt(0)->FillCells(atoms, c.count));
    EXPECT_EQ(RowsOf(*m), c.result);
    EXPECT_EQ(Letters(atoms), c.left);
    for (const auto& cell : m->RowAt(0)->Columns()) EXPECT_EQ(cell->GetOwner(), m.get());
    // The atoms taken are the very ones given, appended after the cells the row had.
    for (int32_t i = had; i < m->RowAt(0)->CellCount() && static_cast<size_t>(i - had) < given.size(); ++i) {
      // An empty entry has no atom to compare: FillCells puts a new placeholder in its place, as
      // "a_c" becoming "a#c" shows.
      if (given[i - had]) {
        EXPECT_EQ(m->RowAt(0)->Cell(i), given[i - had]);
      }
    }
  }
}

// Taking the list into a row of the matrix it contains would close a ring of ownership. The
// refusal has to come before anything is moved: the harmless "b" stands first in the array, yet it
// must still be there afterwards and the row must stay empty.
TEST_F(MatrixEdit, FillCellsRefusesAnAtomThatHoldsTheMatrix) {
  auto list = std::make_unique<TMathAtomList>();
  auto inner = MakeMatrix("a;");
  // The matrix moves into the list and the list into the array, so this plain pointer is valid as
  // long as the array keeps the list.
  TMathMatrixAtom* m = inner.get();
  list->AddAtom(std::move(inner));
  TMathAtomArray atoms;
  atoms.push_back(Char('b'));
  atoms.push_back(std::move(list));
  EXPECT_FALSE(m->RowAt(1)->FillCells(atoms, 2));
  EXPECT_EQ(RowsOf(*m), "a;");
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_NE(atoms[0], nullptr);
  EXPECT_NE(atoms[1], nullptr);
}

// ---- columns ----

TEST_F(MatrixEdit, GetColumnCellsTakesOneColumnOutOfEveryRow) {
  auto m = Edited();
  const TBytes before = StoredBytes(*m);
  TMathAtomArray cells;
  cells.push_back(Char('z'));
  // A column line has no cells, so the call succeeds, but it still clears what the array held
  // before.
  EXPECT_TRUE(m->Columns().GetColumnCells(1, cells));  // a line: nothing
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(StoredBytes(*m), before);

  EXPECT_TRUE(m->Columns().GetColumnCells(2, cells));
  // Entry 2 is the column c, whose cells are second in their rows: b, e and h. The line row
  // between them adds no entry to the array.
  EXPECT_EQ(Letters(cells), "beh");
  for (const auto& cell : cells) EXPECT_EQ(cell->GetOwner(), nullptr);
  EXPECT_EQ(RowsOf(*m), "a_c;-;d_f;g_i");  // the slots wait for DeleteColumnDef
  EXPECT_EQ(PreambleOf(*m), "l|cr");

  // The entries run from 0 to 3, so 4 is refused. The array is emptied even on refusal, so a
  // caller must not leave atoms in it that it wants to keep.
  EXPECT_FALSE(m->Columns().GetColumnCells(4, cells));
  EXPECT_TRUE(cells.empty());
}

TEST_F(MatrixEdit, DeleteColumnDefRemovesTheColumnAndRenumbers) {
  auto m = MakeMatrix("abc;-;def", "l|cr");
  EXPECT_TRUE(m->Columns().DeleteColumnDef(2));
  // Deleting entry 2 drops the second cell of both rows, b and e. The column r then moves from
  // number 2 to number 1, while the line keeps -1, the number that marks an entry without cells.
  EXPECT_EQ(RowsOf(*m), "ac;-;df");
  EXPECT_EQ(PreambleOf(*m), "l|r");
  EXPECT_EQ(ColumnNumbersOf(*m), "0,-1,1");

  EXPECT_TRUE(m->Columns().DeleteColumnDef(1));  // the line: only the line goes
  EXPECT_EQ(RowsOf(*m), "ac;-;df");
  EXPECT_EQ(PreambleOf(*m), "lr");

  const TBytes before = StoredBytes(*m);
  // Two entries are left at this point, so 2 is the first index past the end. For deletion the
  // count itself is no valid index, unlike for insertion.
  EXPECT_FALSE(m->Columns().DeleteColumnDef(2));
  EXPECT_FALSE(m->Columns().DeleteColumnDef(-1));
  EXPECT_EQ(StoredBytes(*m), before);
}

TEST_F(MatrixEdit, InsertColumnGivesEveryRowACell) {
  auto m = MakeMatrix("ab;-;cd", "lr");
  TMathAtomArray none;
  // An empty array is allowed: the new column is then made of placeholders, one in each row that
  // has cells, and the line row is passed over.
  EXPECT_TRUE(m->Columns().InsertColumn(0, TAtomAlign::aaRight, none));
  EXPECT_EQ(RowsOf(*m), "#ab;-;#cd");
  EXPECT_EQ(PreambleOf(*m), "rlr");
  EXPECT_EQ(ColumnNumbersOf(*m), "0,1,2");
  EXPECT_TRUE(m->Columns().Item(0)->Defined());

  // The j-th row takes the j-th atom; what the rows do not need stays with the caller.
  TMathAtomArray atoms;
  for (char c : std::string("xy_z")) atoms.push_back(testing::NotationCell(c));
  TMathAtom* x = atoms[0].get();
  // Index 3 equals the number of entries and means insertion after the last one. The atoms are
  // dealt out to rows with cells only: x goes to the first row, y to the row behind the line, and
  // the two remaining entries stay in the array, the empty one included.
  EXPECT_TRUE(m->Columns().InsertColumn(3, TAtomAlign::aaLeft, atoms));
  EXPECT_EQ(RowsOf(*m), "#abx;-;#cdy");
  EXPECT_EQ(Letters(atoms), "_z");
  EXPECT_EQ(m->RowAt(0)->Cell(3), x);
  EXPECT_EQ(x->GetOwner(), m.get());

  const TBytes before = StoredBytes(*m);
  TMathAtomArray more;
  more.push_back(Char('q'));
  // There are four columns now, so 4 would be the last valid place. A refused insertion leaves
  // both the matrix and the caller's atom untouched.
  EXPECT_FALSE(m->Columns().InsertColumn(5, TAtomAlign::aaLeft, more));
  EXPECT_FALSE(m->Columns().InsertColumn(-1, TAtomAlign::aaLeft, more));
  EXPECT_EQ(StoredBytes(*m), before);
  EXPECT_EQ(more.size(), 1u);
}

TEST_F(MatrixEdit, InsertColumnLinesKeepColumnNumbers) {
  auto m = MakeMatrix("ab", "lr");
  EXPECT_TRUE(m->Columns().InsertColumnLine(1, TMatrixLineStyle::mlsDashLine));
  const TMatrixLinePropRecord props{TMatrixLineStyle::mlsDotLine, Pt(3), false, 0x00ABCDEF};
  // The first line raised the number of entries to three, so index 3 puts this one at the end.
  // Then four entries exist and 5 is out of range.
  EXPECT_TRUE(m->Columns().InsertColumnLineEx(3, props));
  EXPECT_FALSE(m->Columns().InsertColumnLine(5, TMatrixLineStyle::mlsSolidLine));
  EXPECT_FALSE(m->Columns().InsertColumnLineEx(-1, props));
  EXPECT_EQ(PreambleOf(*m), "l:r|");
  EXPECT_EQ(ColumnNumbersOf(*m), "0,-1,1,-1");
  EXPECT_TRUE(m->Columns().Item(3)->IsEqualLineProp(props));
  // InsertColumnLine is given a style alone, and the line it makes takes its colour from the
  // parent; the Ex form carries its own colour.
  EXPECT_TRUE(m->Columns().Item(1)->ParentLineColor());
  EXPECT_EQ(RowsOf(*m), "ab");
}

// ---- shapes that are not normalised ----

TEST_F(MatrixEdit, ShortRowsAndEmptySlotsArePaddedOrPassedOver) {
  // A reader's matrix: rows of different lengths, an empty slot, a preamble of three columns.
  auto m = MakeMatrix("ab_;d;", "lcr");
  TMathAtomArray cells;
  EXPECT_TRUE(m->Columns().GetColumnCells(1, cells));
  // The array still gets one entry per row, empty for a row that ends before the column, so that
  // the j-th entry keeps belonging to the j-th row.
  EXPECT_EQ(Letters(cells), "b__");  // the short rows give nothing
  EXPECT_EQ(RowsOf(*m), "a__;d;");
  EXPECT_TRUE(m->Columns().DeleteColumnDef(1));
  EXPECT_EQ(RowsOf(*m), "a_;d;");
  EXPECT_EQ(PreambleOf(*m), "lr");

  // Inserting after the last column pads the short rows so that every new cell stands in its
  // own column.
  TMathAtomArray atoms;
  atoms.push_back(Char('x'));
  EXPECT_TRUE(m->Columns().InsertColumn(2, TAtomAlign::aaLeft, atoms));
  // Row "d" gets one placeholder to reach column 2 and another as its new cell, because the single
  // atom went to the first row; the empty row gets three. The empty slot that the first row
  // already had is not filled by the insertion.
  EXPECT_EQ(RowsOf(*m), "a_x;d##;###");

  // A row with an empty slot hands it over as an empty entry; filling puts a placeholder there.
  TMathAtomArray row;
  m->RowAt(0)->ExtractCells(row);
  EXPECT_EQ(Letters(row), "a_x");
  ASSERT_TRUE(m->RowAt(0)->FillCells(row, 3));
  EXPECT_EQ(RowsOf(*m), "a#x;d##;###");
}

// ---- undo: every primitive and its inverse ----

struct TUndoCase {
  // Shown by SCOPED_TRACE, so a failure inside the loop tells which case it belongs to.
  const char* name;
  // Does the edit and keeps what the undo record would keep; false when refused.
  std::function<bool(TMathMatrixAtom&, TMathAtomArray&, std::vector<TMathAtom*>&)> act;
  // Receives the array that act filled and has to use it up; the cases that keep no atoms leave
  // the parameter unnamed.
  std::function<void(TMathMatrixAtom&, TMathAtomArray&)> undo;
  // This string and the next describe the matrix after act and before undo, so a case cannot pass
  // with an edit that did nothing.
  const char* rowsAfter;
  const char* preambleAfter;
};

TEST_F(MatrixEdit, EveryPrimitiveIsUndoneByItsInverse) {
  const std::vector<TUndoCase> cases = {
      {"delete row",
       [](TMathMatrixAtom& m, TMathAtomArray& kept, std::vector<TMathAtom*>& taken) {
         TMathMatrixRow* row = m.RowAt(2);
         // The cells are extracted while the row still exists. DeleteRow then removes an empty
         // row, and the atoms live on in the kept array.
         row->ExtractCells(kept);
         taken = Pointers(kept);
         FreeAtomsInfos(kept);
         return m.DeleteRow(2);
       },
       [](TMathMatrixAtom& m, TMathAtomArray& kept) {
         TMathMatrixRow* row = m.AddRowByIndex(2, TTeXSize::Default());
         // Cells and alignment are restored separately: AddRowByIndex is given just the position
         // and the extra space, so the right alignment set in Edited has to be put back by hand.
         row->SetRowAlign(TAtomAlign::aaRight);
         row->FillCells(kept, m.GetMaxColumnCount());
       },
       "abc;-;ghi", "l|cr"},
      {"delete row with extra space",
       [](TMathMatrixAtom& m, TMathAtomArray& kept, std::vector<TMathAtom*>& taken) {
         m.RowAt(3)->ExtractCells(kept);
         taken = Pointers(kept);
         return m.DeleteRow(3);
       },
       [](TMathMatrixAtom& m, TMathAtomArray& kept) {
         // The extra space of 4 points belongs to the row, not to its cells, and is passed when
         // the row is made again.
         m.AddRowByIndex(3, Pt(4))->FillCells(kept, m.GetMaxColumnCount());
       },
       "abc;-;def", "l|cr"},
      {"insert row",
       [](TMathMatrixAtom& m, TMathAtomArray&, std::vector<TMathAtom*>&) {
         TMathAtomArray none;
         TMathMatrixRow* row = m.AddRowByIndex(0, TTeXSize::Default());
         // GetMaxColumnCount gives 3 for "l|cr", as lines are not counted, hence the three
         // placeholders in the expected "###".
         return row && row->FillCells(none, m.GetMaxColumnCount());
       },
       [](TMathMatrixAtom& m, TMathAtomArray&) { m.DeleteRow(0); }, "###;abc;-;def;ghi", "l|cr"},
      {"delete column",
       [](TMathMatrixAtom& m, TMathAtomArray& kept, std::vector<TMathAtom*>& taken) {
         // The cells have to be taken out before the definition goes, since afterwards entry 2
         // would be the column r.
         if (!m.Columns().GetColumnCells(2, kept)) return false;
         taken = Pointers(kept);
         return m.Columns().DeleteColumnDef(2);
       },
       [](TMathMatrixAtom& m, TMathAtomArray& kept) { m.Columns().InsertColumn(2, TAtomAlign::aaCenter, kept); },
       "ac;-;df;gi", "l|r"},
      {"delete first column",
       [](TMathMatrixAtom& m, TMathAtomArray& kept, std::vector<TMathAtom*>& taken) {
         if (!m.Columns().GetColumnCells(0, kept)) return false;
         taken = Pointers(kept);
         return m.Columns().DeleteColumnDef(0);
       },
       [](TMathMatrixAtom& m, TMathAtomArray& kept) { m.Columns().InsertColumn(0, TAtomAlign::aaLeft, kept); },
       "bc;-;ef;hi", "|cr"},
      {"insert column",
       [](TMathMatrixAtom& m, TMathAtomArray&, std::vector<TMathAtom*>&) {
         TMathAtomArray none;
         // Index 4 is the number of entries in "l|cr", so the column is appended; default
         // alignment prints as "d".
         return m.Columns().InsertColumn(4, TAtomAlign::aaDefault, none);
       },
       [](TMathMatrixAtom& m, TMathAtomArray&) { m.Columns().DeleteColumnDef(4); }, "abc#;-;def#;ghi#", "l|crd"},
      {"delete column line",
       [](TMathMatrixAtom& m, TMathAtomArray&, std::vector<TMathAtom*>&) { return m.Columns().DeleteColumnDef(1); },
       [](TMathMatrixAtom& m, TMathAtomArray&) {
         m.Columns().InsertColumnLineEx(1, {TMatrixLineStyle::mlsDotLine, Pt(2), false, 0x00996633});
       },
       "abc;-;def;ghi", "lcr"},
      {"insert column line",
       [](TMathMatrixAtom& m, TMathAtomArray&, std::vector<TMathAtom*>&) {
         return m.Columns().InsertColumnLine(3, TMatrixLineStyle::mlsSolidLine);
       },
       [](TMathMatrixAtom& m, TMathAtomArray&) { m.Columns().DeleteColumnDef(3); }, "abc;-;def;ghi", "l|c|r"},
      {"delete row line",
       [](TMathMatrixAtom& m, TMathAtomArray&, std::vector<TMathAtom*>&) { return m.DeleteRow(1); },
       [](TMathMatrixAtom& m, TMathAtomArray&) {
         m.AddLineByIndexEx(1, {TMatrixLineStyle::mlsDashLine, Pt(1), false, 0x00336699}, TTeXSize::Default());
       },
       "abc;def;ghi", "l|cr"},
      {"insert row line",
       [](TMathMatrixAtom& m, TMathAtomArray&, std::vector<TMathAtom*>&) {
         return m.AddLineByIndex(4, TMatrixLineStyle::mlsSolidLine, TTeXSize::Default()) != nullptr;
       },
       [](TMathMatrixAtom& m, TMathAtomArray&) { m.DeleteRow(4); }, "abc;-;def;ghi;-", "l|cr"},
  };
  for (const TUndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh matrix, so the indexes in one case do not depend on the edits
    // of another.
    auto m = Edited();
    const TBytes original = StoredBytes(*m);
    TMathAtomArray kept;
    std::vector<TMathAtom*> taken;
    ASSERT_TRUE(c.act(*m, kept, taken));
    EXPECT_EQ(RowsOf(*m), c.rowsAfter);
    EXPECT_EQ(PreambleOf(*m), c.preambleAfter);
    for (const auto& atom : kept) EXPECT_EQ(atom->GetOwner(), nullptr);
    c.undo(*m, kept);
    // Stored bytes cannot tell an original atom from an equal copy, which is why the pointers in
    // taken are compared as well.
    EXPECT_EQ(StoredBytes(*m), original);
    EXPECT_TRUE(kept.empty());
    // The atoms put back are the ones taken out, owned by the matrix again.
    for (TMathAtom* atom : taken) {
      EXPECT_TRUE(m->IsCell(atom));
      EXPECT_EQ(atom->GetOwner(), m.get());
    }
  }
}

// ---- equality tests ----

TEST_F(MatrixEdit, SpacingEqualityComparesTheModeInUse) {
  // In plain mode HorzShift and HorzGap count and the odd and even values are ignored; in odd/even
  // mode it is the other way round. A differing mode flag alone makes the spacings unequal,
  // whichever mode the matrix is in.
  struct Case {
    const char* name;
    std::function<void(TMatrixSpacingRecord&)> change;
    bool oddEven;  // the matrix's mode
    bool equal;
  };
  const std::vector<Case> cases = {
      {"same", [](TMatrixSpacingRecord&) {}, false, true},
      {"row shift", [](TMatrixSpacingRecord& r) { r.RowShift = Pt(1); }, false, false},
      {"row gap", [](TMatrixSpacingRecord& r) { r.RowGap = Pt(1); }, true, false},
      {"row line gap", [](TMatrixSpacingRecord& r) { r.RowLineGap = Pt(1); }, false, false},
      {"between row lines", [](TMatrixSpacingRecord& r) { r.RowBetweenLinesGap = Pt(1); }, false, false},
      {"column line gap", [](TMatrixSpacingRecord& r) { r.HorzLineGap = Pt(1); }, true, false},
      {"between column lines", [](TMatrixSpacingRecord& r) { r.HorzBetweenLinesGap = Pt(1); }, false, false},
      {"horz shift, plain", [](TMatrixSpacingRecord& r) { r.HorzShift = Pt(1); }, false, false},
      {"horz gap, plain", [](TMatrixSpacingRecord& r) { r.HorzGap = Pt(1); }, false, false},
      {"horz shift, odd/even", [](TMatrixSpacingRecord& r) { r.HorzShift = Pt(1); }, true, true},
      {"horz gap, odd/even", [](TMatrixSpacingRecord& r) { r.HorzGap = Pt(1); }, true, true},
      {"odd shift, plain", [](TMatrixSpacingRecord& r) { r.OddHorzShift = Pt(1); }, false, true},
      {"even gap, plain", [](TMatrixSpacingRecord& r) { r.EvenHorzGap = Pt(1); }, false, true},
      {"odd shift, odd/even", [](TMatrixSpacingRecord& r) { r.OddHorzShift = Pt(1); }, true, false},
      {"odd gap, odd/even", [](TMatrixSpacingRecord& r) { r.OddHorzGap = Pt(1); }, true, false},
      {"even shift, odd/even", [](TMatrixSpacingRecord& r) { r.EvenHorzShift = Pt(1); }, true, false},
      {"even gap, odd/even", [](TMatrixSpacingRecord& r) { r.EvenHorzGap = Pt(1); }, true, false},
      {"mode flag", [](TMatrixSpacingRecord& r) { r.OddEvenColsSpacing = !r.OddEvenColsSpacing; }, false, false},
      {"mode flag from odd/even", [](TMatrixSpacingRecord& r) { r.OddEvenColsSpacing = !r.OddEvenColsSpacing; }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathMatrixAtom m;
    // The changes in the table write 1 point, so the 2 and 3 points set here make sure that the
    // row shift and the plain gap really differ after the change.
    m.SetRowShift(Pt(2));
    m.SetHorzGap(Pt(3));
    m.SetOddEvenColsSpacing(c.oddEven);
    TMatrixSpacingRecord r = m.GetSpacing();
    c.change(r);
    EXPECT_EQ(m.IsEqualSpacing(r), c.equal);
  }
  // The line thickness is no part of the spacing.
  TMathMatrixAtom m;
  const TMatrixSpacingRecord r = m.GetSpacing();
  m.SetLineThickness(Pt(9));
  EXPECT_TRUE(m.IsEqualSpacing(r));
}

// The colour counts only when both lines have their own: with the parent flag set, 0x00FF0000 and
// 0x000000FF compare equal. A default thickness is not the same as a thickness of 0 points,
// although neither names a visible width.
TEST_F(MatrixEdit, LinePropertyEqualityIgnoresTheColourOfParentColouredLines) {
  struct Case {
    const char* name;
    TMatrixLinePropRecord line;
    TMatrixLinePropRecord asked;
    bool equal;
  };
  using L = TMatrixLineStyle;
  const Case cases[] = {
      {"same", {L::mlsSolidLine, Pt(1), true, 0}, {L::mlsSolidLine, Pt(1), true, 0}, true},
      {"parent colours differ", {L::mlsSolidLine, Pt(1), true, 0x00FF0000}, {L::mlsSolidLine, Pt(1), true, 0x000000FF}, true},
      {"own colours differ", {L::mlsSolidLine, Pt(1), false, 0x00FF0000}, {L::mlsSolidLine, Pt(1), false, 0x000000FF}, false},
      {"own colours equal", {L::mlsDotLine, Pt(1), false, 0x00FF0000}, {L::mlsDotLine, Pt(1), false, 0x00FF0000}, true},
      {"parent flag", {L::mlsSolidLine, Pt(1), true, 0}, {L::mlsSolidLine, Pt(1), false, 0}, false},
      {"style", {L::mlsSolidLine, Pt(1), true, 0}, {L::mlsDashLine, Pt(1), true, 0}, false},
      {"thickness", {L::mlsSolidLine, Pt(1), true, 0}, {L::mlsSolidLine, Pt(2), true, 0}, false},
      {"default thickness", {L::mlsSolidLine, TTeXSize::Default(), true, 0}, {L::mlsSolidLine, Pt(0), true, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathMatrixAtom m;
    TMathMatrixLine* line = m.AddLineByIndexEx(0, c.line, TTeXSize::Default());
    EXPECT_EQ(line->IsEqualLineProp(c.asked), c.equal);
    // Row lines and column lines have separate IsEqualLineProp methods, so the same table is run
    // against both and they must agree. SetLineProp supplies what AddColumnLine does not take:
    // thickness, parent flag and colour.
    TColumnDef* def = m.Columns().AddColumnLine(c.line.LineStyle);
    def->SetLineProp(c.line);
    EXPECT_EQ(def->IsEqualLineProp(c.asked), c.equal);
  }
}

}  // namespace
}  // namespace formulant
