// The matrix actions on a real editor control: which are enabled and checked where the caret
// stands in a 2 x 2 matrix and in a ruled one, what each does to the matrix, undo giving the
// formula back, the dialogs answered OK or Cancel, and Insert Matrix with its defaults.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "tests/ui/editor_action_fixture.h"
#include "ui/actions/action_factory.h"
#include "ui/actions/matrix/insert_matrix_action.h"
#include "ui/actions/matrix/matrix_align_actions.h"
#include "ui/actions/matrix/matrix_delimiter_actions.h"
#include "ui/actions/matrix/matrix_properties_actions.h"
#include "ui/actions/matrix/matrix_row_column_actions.h"
#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/matrix/line_style_form.h"
#include "ui/dialogs/matrix/matrix_new_form.h"
#include "ui/dialogs/matrix/matrix_spacing_form.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {
namespace {

using testing::FormulaBytes;

// The environment brings parentheses as delimiters, which the delimiter cases below rely on; the
// array in kRuled has none.
constexpr std::u16string_view kTwoByTwo = uR"(\begin{pmatrix}a&b\\c&d\end{pmatrix})";
// Rows: a b (entry 0), a line (entry 1), c d (entry 2). Columns: c (0), a line (1), l (2).
constexpr std::u16string_view kRuled = uR"(\begin{array}{c|l}a&b\\\hline c&d\end{array})";
// Its only row is the one a deletion removes, which tests what becomes of a matrix left without
// entries.
constexpr std::u16string_view kOneRow = uR"(\begin{pmatrix}a&b\end{pmatrix})";
// One row entry and one line entry.
constexpr std::u16string_view kRowAndLine = uR"(\begin{array}{cc}a&b\\\hline\end{array})";

// Adds to the editor fixture access to the matrix under test and a way to run an action by its
// type.
class MatrixActions : public testing::EditorActionTest {
 protected:
  TMathMatrixAtom* Matrix() {
    // Gives null when the formula is empty or its first item is no matrix, so a test can also
    // check that the matrix is gone. Fetch it anew after an action or undo, since the atom may
    // have been deleted or replaced.
    return Doc().List().Count() ? dynamic_cast<TMathMatrixAtom*>(Item(0)) : nullptr;
  }

 public:
  // Updates the action (made for the control and set up) and runs it; it must be enabled.
  template <class A>
  void RunAction(const std::function<void(A&)>& ASetUp) {
    auto action = Make<A>();
    // The fields are set before the action is updated and run, because it reads them while doing
    // so. An empty function means the defaults are tested.
    if (ASetUp) ASetUp(*action);
    // A fatal assertion leaves only this helper, not the test that called it, so the caller's own
    // checks still run.
    ASSERT_TRUE(Run(*action));
  }
};

// Where the caret stands for a case.
enum class Where { kOutside, kOnMatrix, kCellA, kCellD };

// Turns a place into the atom that CaretAt takes. The matrix must not be null for the places on or
// in it.
TMathAtom* CaretAtom(TMathMatrixAtom* AMatrix, Where AWhere) {
  switch (AWhere) {
    case Where::kOnMatrix:
      return AMatrix;
    case Where::kCellA:
      return AMatrix->RowAt(0)->Cell(0);
    case Where::kCellD: {
      // The last entry has to be a row. In kRuled there are 3 entries and the last, index 2, is
      // the row c d after the line; kRowAndLine ends in a line, so only kCellA suits it.
      const int32_t last = AMatrix->RowEntryCount() - 1;
      return AMatrix->RowAt(last)->Cell(AMatrix->RowAt(last)->CellCount() - 1);
    }
    case Where::kOutside:
      break;
  }
  return nullptr;
}

// One row of the table: a formula, a caret place and an action, with the enabled state expected
// there. The action is held as a maker so that each case gets a new one.
struct EnableCase {
  const char* Name;
  std::function<std::unique_ptr<TCustomMathAction>()> Make;
  std::u16string_view Formula;
  Where Caret;
  bool Enabled;
};

// Wraps the construction of an action type in a function without arguments, so that actions of
// different types fit in one table. The action has no owner; the returned pointer deletes it.
template <class A>
std::function<std::unique_ptr<TCustomMathAction>()> Maker() {
  return [] { return std::make_unique<A>(); };
}

TEST_F(MatrixActions, EnabledByWhereTheCaretStands) {
  // The pattern behind the table: inserting a first row or column needs the caret on the matrix
  // itself, while inserting before or after, and deleting, need a cell to start from. Deleting a
  // line also needs a line as the direct neighbour: from d in kRuled entry 1 lies before entry 2
  // and is a line, but nothing lies before a. A delimiter can be removed only if present and added
  // only if absent.
  const EnableCase cases[] = {
      {"insert first row on the matrix", Maker<TMathMatrixAddRowAction>(), kTwoByTwo, Where::kOnMatrix, true},
      {"insert first row in a cell", Maker<TMathMatrixAddRowAction>(), kTwoByTwo, Where::kCellA, false},
      {"insert row before on the matrix", Maker<TMathMatrixAddRowBeforeAction>(), kTwoByTwo, Where::kOnMatrix, false},
      {"insert row after in a cell", Maker<TMathMatrixAddRowAfterAction>(), kTwoByTwo, Where::kCellD, true},
      {"insert first row line on the matrix", Maker<TMathMatrixAddRowLineAction>(), kTwoByTwo, Where::kOnMatrix, true},
      {"insert row line before in a cell", Maker<TMathMatrixAddRowLineBeforeAction>(), kTwoByTwo, Where::kCellA, true},
      {"insert first column in a cell", Maker<TMathMatrixAddColumnAction>(), kTwoByTwo, Where::kCellA, false},
      {"insert first column on the matrix", Maker<TMathMatrixAddColumnAction>(), kTwoByTwo, Where::kOnMatrix, true},
      {"insert column after in a cell", Maker<TMathMatrixAddColumnAfterAction>(), kTwoByTwo, Where::kCellA, true},
      {"insert column line after on the matrix", Maker<TMathMatrixAddColumnLineAfterAction>(), kTwoByTwo,
       Where::kOnMatrix, false},
      {"delete row in a cell", Maker<TMathMatrixDeleteRowAction>(), kTwoByTwo, Where::kCellA, true},
      {"delete row on the matrix", Maker<TMathMatrixDeleteRowAction>(), kTwoByTwo, Where::kOnMatrix, false},
      {"delete row of a one-row matrix", Maker<TMathMatrixDeleteRowAction>(), kOneRow, Where::kCellA, true},
      {"delete column on the matrix", Maker<TMathMatrixDeleteColumnAction>(), kTwoByTwo, Where::kOnMatrix, false},
      {"delete row line before: a row there", Maker<TMathMatrixDeleteRowLineBeforeAction>(), kTwoByTwo, Where::kCellD,
       false},
      {"delete row line before: a line there", Maker<TMathMatrixDeleteRowLineBeforeAction>(), kRuled, Where::kCellD, true},
      {"delete row line before: first row", Maker<TMathMatrixDeleteRowLineBeforeAction>(), kRuled, Where::kCellA, false},
      {"delete row line after: a line there", Maker<TMathMatrixDeleteRowLineAfterAction>(), kRuled, Where::kCellA, true},
      {"delete row line after: last row", Maker<TMathMatrixDeleteRowLineAfterAction>(), kRuled, Where::kCellD, false},
      {"delete column line before: a line there", Maker<TMathMatrixDeleteColumnLineBeforeAction>(), kRuled,
       Where::kCellD, true},
      {"delete column line before: a column there", Maker<TMathMatrixDeleteColumnLineBeforeAction>(), kTwoByTwo,
       Where::kCellD, false},
      {"delete column line after: a line there", Maker<TMathMatrixDeleteColumnLineAfterAction>(), kRuled, Where::kCellA,
       true},
      {"delete column line after: a column there", Maker<TMathMatrixDeleteColumnLineAfterAction>(), kTwoByTwo,
       Where::kCellA, false},
      {"delete column line after: last column", Maker<TMathMatrixDeleteColumnLineAfterAction>(), kRuled, Where::kCellD,
       false},
      {"column alignment in a cell", Maker<TMathMatrixLeftColumnAlignAction>(), kTwoByTwo, Where::kCellD, true},
      {"column alignment on the matrix", Maker<TMathMatrixLeftColumnAlignAction>(), kTwoByTwo, Where::kOnMatrix, false},
      {"cell alignment in a cell", Maker<TMathMatrixCellRightAlignAction>(), kTwoByTwo, Where::kCellA, true},
      {"cell alignment on the matrix", Maker<TMathMatrixCellParentAlignAction>(), kTwoByTwo, Where::kOnMatrix, false},
      {"matrix alignment on the matrix", Maker<TMathMatrixTopVAlignAction>(), kTwoByTwo, Where::kOnMatrix, true},
      {"remove the left delimiter there is", Maker<TMathMatrixRemoveLeftDelimAction>(), kTwoByTwo, Where::kCellA, true},
      {"remove a left delimiter there is not", Maker<TMathMatrixRemoveLeftDelimAction>(), kRuled, Where::kCellA, false},
      {"add a right delimiter there is not", Maker<TMathMatrixAddRightDelimAction>(), kRuled, Where::kCellA, true},
      {"add a right delimiter there is", Maker<TMathMatrixAddRightDelimAction>(), kTwoByTwo, Where::kCellA, false},
      {"placeholders in a cell", Maker<TMathMatrixPlaceholdersAction>(), kTwoByTwo, Where::kCellA, true},
      {"spacing on the matrix", Maker<TMathMatrixPropertiesAction>(), kTwoByTwo, Where::kOnMatrix, true},
  };
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Formula);
    // The matrix is fetched after loading, since each load makes a new formula and an earlier
    // pointer would be stale.
    CaretAt(CaretAtom(Matrix(), c.Caret));
    std::unique_ptr<TCustomMathAction> action = c.Make();
    action->SetControl(control.get());
    // The state is computed only on an update. The control was given through SetControl, so no
    // target is passed.
    action->UpdateTarget(nullptr);
    EXPECT_EQ(action->isEnabled(), c.Enabled);
    // A read-only control disables every matrix action.
    control->Model().SetReadOnly(true);
    action->UpdateTarget(nullptr);
    EXPECT_FALSE(action->isEnabled());
    // The same control serves all the cases, so the flag must be reset, or the next case would
    // start read-only.
    control->Model().SetReadOnly(false);
  }
}

TEST_F(MatrixActions, WithoutAMatrixAroundTheCaretAllButInsertAreDisabled) {
  Load(u"x+y");
  CaretAt(Doc().List().Item(0));
  QObject owner;
  std::vector<TCustomMathAction*> actions;
  // Walks the factory table instead of a list of its own, so an action added there is covered here
  // without a change to the test.
  for (const TMathActionFactoryEntry& entry : MatrixActionFactories()) actions.push_back(entry.Create(&owner));
  // Without this an empty table would let the loop below pass with nothing checked.
  ASSERT_FALSE(actions.empty());
  for (TCustomMathAction* action : actions) {
    action->SetControl(control.get());
    action->UpdateTarget(nullptr);
    // Inserting is the one action that needs no matrix around the caret, so it is expected to be
    // enabled in a plain formula.
    const bool isInsert = dynamic_cast<TInsertMatrixMathAction*>(action) != nullptr;
    EXPECT_EQ(action->isEnabled(), isInsert) << action->ActionId();
    // Also holds for the alignment and placeholder actions: without a matrix there is no state
    // that a check mark could show.
    EXPECT_FALSE(action->isChecked()) << action->ActionId();
  }
}

// A change made by an action, checked on the matrix; undo gives back the formula's bytes.
struct ChangeCase {
  const char* Name;
  std::u16string_view Formula;
  Where Caret;
  // Receives the fixture because the action has to be made for its control and run there.
  std::function<void(MatrixActions&)> Run;
  // Receives null when the action removed the matrix, so a check that goes on to use it asserts
  // this first where that can happen.
  std::function<void(TMathMatrixAtom*)> Check;
};

// Packs an action type and its settings into a function for the table. The settings are captured
// by copy because the closure outlives this call. RunAction is public in the fixture so that this
// code outside the class can call it.
template <class A>
std::function<void(MatrixActions&)> Runs(std::function<void(A&)> ASetUp = {}) {
  return [ASetUp](MatrixActions& AFixture) { AFixture.RunAction<A>(ASetUp); };
}

TEST_F(MatrixActions, ChangesTheMatrixAndUndoRestoresIt) {
  const ChangeCase cases[] = {
      {"insert row after the first", kTwoByTwo, Where::kCellA, Runs<TMathMatrixAddRowAfterAction>(),
       [](TMathMatrixAtom* m) {
         // Entries count rows and lines alike. The two rows become three: a b, the new row, c d.
         ASSERT_EQ(m->RowEntryCount(), 3);
         // Entry 1 must be a row; the cell could not be read from a line.
         ASSERT_NE(m->RowAt(1), nullptr);
         EXPECT_TRUE(m->RowAt(1)->Cell(0)->IsPlaceholder());
         // The old second row has moved from entry 1 to entry 2 with its content intact.
         EXPECT_EQ(m->RowAt(2)->Cell(0)->ToText(), u"c");
       }},
      {"insert first row", kTwoByTwo, Where::kOnMatrix, Runs<TMathMatrixAddRowAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->RowEntryCount(), 3);
         EXPECT_TRUE(m->RowAt(0)->Cell(0)->IsPlaceholder());
       }},
      {"insert column before the last", kTwoByTwo, Where::kCellD, Runs<TMathMatrixAddColumnBeforeAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->Columns().Count(), 3);
         // GetCellAtom takes the column first and the row second. The new column is at index 1, so
         // d moves from (1, 1) to (2, 1).
         EXPECT_TRUE(m->GetCellAtom(1, 1)->IsPlaceholder());
         EXPECT_EQ(m->GetCellAtom(2, 1)->ToText(), u"d");
       }},
      {"delete the first row", kTwoByTwo, Where::kCellA, Runs<TMathMatrixDeleteRowAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_NE(m, nullptr);
         ASSERT_EQ(m->RowEntryCount(), 1);
         // With a b gone, c d moves up and c is now at column 0 of row 0.
         EXPECT_EQ(m->GetCellAtom(0, 0)->ToText(), u"c");
       }},
      {"delete the row of a one-row matrix deletes the matrix", kOneRow, Where::kCellA,
       Runs<TMathMatrixDeleteRowAction>(), [](TMathMatrixAtom* m) { EXPECT_EQ(m, nullptr); }},
      {"delete the row of a matrix with a row and a line keeps the line", kRowAndLine, Where::kCellA,
       Runs<TMathMatrixDeleteRowAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_NE(m, nullptr);
         ASSERT_EQ(m->RowEntryCount(), 1);
         // The line still counts as an entry, so the matrix is not empty and is kept, unlike the
         // one-row matrix above, which goes away with its row.
         EXPECT_TRUE(m->RowEntry(0)->IsLine());
       }},
      {"delete the last column", kTwoByTwo, Where::kCellD, Runs<TMathMatrixDeleteColumnAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->Columns().Count(), 1);
         // Only column 0 is left; its second row still holds c, so b and d went and a and c
         // stayed.
         EXPECT_EQ(m->GetCellAtom(0, 1)->ToText(), u"c");
       }},
      {"insert a row line after, without the dialog", kTwoByTwo, Where::kCellA,
       Runs<TMathMatrixAddRowLineAfterAction>([](TMathMatrixAddRowLineAfterAction& a) {
         // With the dialog off the action takes the line from its own fields, so the style set
         // here must show up in the matrix.
         a.UserInterface = false;
         a.LineStyle = TMatrixLineStyle::mlsDashLine;
       }),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->RowEntryCount(), 3);
         // The entries are now a b, the line, c d: the line sits at index 1, right after the
         // caret's row.
         ASSERT_NE(m->LineAt(1), nullptr);
         EXPECT_EQ(m->LineAt(1)->LineType(), TMatrixLineStyle::mlsDashLine);
       }},
      {"insert a column line before, without the dialog", kTwoByTwo, Where::kCellD,
       Runs<TMathMatrixAddColumnLineBeforeAction>([](TMathMatrixAddColumnLineBeforeAction& a) { a.UserInterface = false; }),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->Columns().Count(), 3);
         // The caret's column had index 1. The line takes that index and pushes the column to 2.
         EXPECT_TRUE(m->Columns().Item(1)->IsLine());
         EXPECT_FALSE(m->Columns().Item(2)->IsLine());
       }},
      {"delete the row line before", kRuled, Where::kCellD, Runs<TMathMatrixDeleteRowLineBeforeAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->RowEntryCount(), 2);
         // Only the line went, leaving a b and c d as entries 0 and 1.
         EXPECT_TRUE(m->RowEntry(0)->IsRow() && m->RowEntry(1)->IsRow());
       }},
      {"delete the column line after", kRuled, Where::kCellA, Runs<TMathMatrixDeleteColumnLineAfterAction>(),
       [](TMathMatrixAtom* m) {
         ASSERT_EQ(m->Columns().Count(), 2);
         // The vertical line was the only one, so no line may remain among the columns.
         EXPECT_FALSE(m->Columns().IsLines());
       }},
      {"matrix to the top row", kTwoByTwo, Where::kCellA, Runs<TMathMatrixTopVAlignAction>(),
       [](TMathMatrixAtom* m) { EXPECT_EQ(m->VAlign(), TMatrixAlign::maTopRow); }},
      {"cells to the right by default", kTwoByTwo, Where::kCellA, Runs<TMathMatrixRightDefAlignAction>(),
       [](TMathMatrixAtom* m) { EXPECT_EQ(m->DefAlign(), TAtomAlign::aaRight); }},
      {"the caret's column to the left", kTwoByTwo, Where::kCellD, Runs<TMathMatrixLeftColumnAlignAction>(),
       [](TMathMatrixAtom* m) {
         // d stands in column 1, and the other column must keep its alignment.
         EXPECT_EQ(m->Columns().Item(1)->Align(), TAtomAlign::aaLeft);
         EXPECT_NE(m->Columns().Item(0)->Align(), TAtomAlign::aaLeft);
       }},
      {"the caret's cell to the right", kTwoByTwo, Where::kCellA, Runs<TMathMatrixCellRightAlignAction>(),
       [](TMathMatrixAtom* m) {
         // An alignment of its own ends a cell's inheritance from its column. The neighbour b, at
         // column 1 of row 0, must still inherit.
         EXPECT_FALSE(m->GetCellAtom(0, 0)->ParentAlign());
         EXPECT_EQ(m->GetCellAtom(0, 0)->Align(), TAtomAlign::aaRight);
         EXPECT_TRUE(m->GetCellAtom(1, 0)->ParentAlign());
       }},
      {"remove the left delimiter", kTwoByTwo, Where::kCellA, Runs<TMathMatrixRemoveLeftDelimAction>(),
       [](TMathMatrixAtom* m) {
         // Zero stands for no delimiter. The other side stays, so the two are independent.
         EXPECT_EQ(m->LeftDelimiter(), 0u);
         EXPECT_EQ(m->RightDelimiter(), uint32_t(u')'));
       }},
      {"add the stored right delimiter", kRuled, Where::kCellA,
       Runs<TMathMatrixAddRightDelimAction>([](TMathMatrixAddRightDelimAction& a) {
         // Without the dialog the character is taken from the action's Delimiter field, which must
         // therefore be set first.
         a.UserInterface = false;
         a.Delimiter = u']';
       }),
       [](TMathMatrixAtom* m) { EXPECT_EQ(m->RightDelimiter(), uint32_t(u']')); }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Formula);
    CaretAt(CaretAtom(Matrix(), c.Caret));
    // Taken after the caret is placed and just before the run, so that only the action lies
    // between the two states.
    const TBytes before = FormulaBytes(Doc());
    c.Run(*this);
    EXPECT_TRUE(control->Model().Modified());
    // Fetches the matrix again, because the action may have deleted it.
    c.Check(Matrix());
    // A single undo must be enough: however many changes an action makes, they form one step.
    ASSERT_TRUE(control->Model().Undo());
    // Compares the stored bytes, which also catches a property that the checks above do not look
    // at.
    EXPECT_EQ(FormulaBytes(Doc()), before);
  }
}

TEST_F(MatrixActions, DeleteRowKeepsTheEmptiedMatrixWhenAskedTo) {
  Load(kOneRow);
  CaretAt(CaretAtom(Matrix(), Where::kCellA));
  auto action = Make<TMathMatrixDeleteRowAction>();
  // With the default setting the same deletion removes the whole matrix, as the one-row case of
  // the table above shows.
  action->DeleteMatrixIfZeroRows = false;
  action->UpdateTarget(nullptr);
  ASSERT_TRUE(action->isEnabled());
  action->ExecuteTarget(nullptr);
  EXPECT_NE(Matrix(), nullptr);
}

TEST_F(MatrixActions, CheckMarksFollowTheMatrix) {
  Load(kTwoByTwo);
  CaretAt(CaretAtom(Matrix(), Where::kCellA));
  auto top = Make<TMathMatrixTopVAlignAction>();
  auto center = Make<TMathMatrixCenterVAlignAction>();
  auto placeholders = Make<TMathMatrixPlaceholdersAction>();
  auto parentCell = Make<TMathMatrixCellParentAlignAction>();
  auto leftCell = Make<TMathMatrixCellLeftAlignAction>();
  auto updateAll = [&] {
    // The explicit list gives the pointers one common base type; they point to different action
    // classes.
    for (TCustomMathAction* a : std::initializer_list<TCustomMathAction*>{top.get(), center.get(), placeholders.get(),
                                                                          parentCell.get(), leftCell.get()})
      a->UpdateTarget(nullptr);
  };
  updateAll();
  // The starting marks are compared with the matrix itself, not with fixed values, so this part
  // holds whatever the defaults are.
  EXPECT_EQ(top->isChecked(), Matrix()->VAlign() == TMatrixAlign::maTopRow);
  EXPECT_EQ(center->isChecked(), Matrix()->VAlign() == TMatrixAlign::maCenter);
  EXPECT_EQ(placeholders->isChecked(), Matrix()->ShowPlaceholders());
  EXPECT_TRUE(parentCell->isChecked());
  EXPECT_FALSE(leftCell->isChecked());

  const bool shown = Matrix()->ShowPlaceholders();
  // The three run one after another without an update between them, so each acts on the matrix as
  // the previous one left it.
  placeholders->ExecuteTarget(nullptr);
  top->ExecuteTarget(nullptr);
  leftCell->ExecuteTarget(nullptr);
  // Running an action changes the matrix; the marks of the others follow only after an update.
  updateAll();
  // The placeholder action is a switch: it turns the setting to the opposite of what it was, so
  // the value from before the run is needed here.
  EXPECT_EQ(Matrix()->ShowPlaceholders(), !shown);
  EXPECT_EQ(placeholders->isChecked(), !shown);
  EXPECT_TRUE(top->isChecked());
  // Vertical alignments exclude each other, as do the cell alignments checked next: setting one
  // must clear the mark of the one that held before.
  EXPECT_FALSE(center->isChecked());
  EXPECT_FALSE(parentCell->isChecked());
  EXPECT_TRUE(leftCell->isChecked());
}

TEST_F(MatrixActions, InsertMatrixWithoutTheDialogTakesTheDefaults) {
  Load(u"x");
  // With the caret behind x the matrix becomes item 1 of the list, which is where the checks below
  // look for it.
  CaretAt(Doc().List().Item(0), TStopType::stAfterItem);
  auto action = Make<TInsertMatrixMathAction>();
  action->UserInterface = false;
  action->UpdateTarget(nullptr);
  ASSERT_TRUE(action->isEnabled());
  action->ExecuteTarget(nullptr);
  ASSERT_EQ(Doc().List().Count(), 2);
  auto* m = dynamic_cast<TMathMatrixAtom*>(Doc().List().Item(1));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetRowCount(), 2);
  EXPECT_EQ(m->GetMaxColumnCount(), 2);
  EXPECT_EQ(m->Columns().Count(), 2);
  EXPECT_EQ(m->LeftDelimiter(), uint32_t(u'('));
  EXPECT_EQ(m->RightDelimiter(), uint32_t(u')'));
  EXPECT_TRUE(m->ShowPlaceholders());
  EXPECT_EQ(m->DefAlign(), TAtomAlign::aaCenter);
  EXPECT_EQ(m->VAlign(), TMatrixAlign::maCenter);
  EXPECT_FALSE(m->IsCases());
  // Columns come first in GetCellAtom, while a failure prints row and then column.
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 2; ++c) EXPECT_TRUE(m->GetCellAtom(c, r)->IsPlaceholder()) << r << "," << c;
}

TEST_F(MatrixActions, InsertMatrixMadeFromOtherValuesAndTheLayout) {
  // Has neither control nor owner: building the atom needs only the action's fields and the values
  // passed in.
  TInsertMatrixMathAction action;
  action.Layout.Spacing.OddEvenColsSpacing = false;
  action.Layout.Spacing.OddHorzGap = TTeXSize::GetSize(4, TSizeDimension::sdPoint);  // would switch odd/even on
  action.Layout.Spacing.RowGap = TTeXSize::GetSize(3, TSizeDimension::sdPoint);
  action.Layout.Style = TMatrixStyleConversion::mscScript;
  action.ShowPlaceholders = false;
  // Columns come before rows, so this is one row of three cells. The right delimiter 0 means none,
  // and the last value makes it a cases matrix.
  TMatrixNewValues values{3, 1, TMatrixAlign::maBottomRow, TAtomAlign::aaLeft, u'[', 0, true};
  std::unique_ptr<TMathMatrixAtom> m = action.CreateMatrixAtom(values);
  EXPECT_EQ(m->GetRowCount(), 1);
  EXPECT_EQ(m->GetMaxColumnCount(), 3);
  EXPECT_EQ(m->VAlign(), TMatrixAlign::maBottomRow);
  EXPECT_EQ(m->DefAlign(), TAtomAlign::aaLeft);
  EXPECT_EQ(m->LeftDelimiter(), uint32_t(u'['));
  EXPECT_EQ(m->RightDelimiter(), 0u);
  EXPECT_TRUE(m->IsCases());
  EXPECT_FALSE(m->ShowPlaceholders());
  EXPECT_EQ(m->StyleConversion(), TMatrixStyleConversion::mscScript);
  EXPECT_TRUE(m->RowGap().IsEqual(action.Layout.Spacing.RowGap));
  // The odd gap is kept although the flag next to it must stay off, so the result must not depend
  // on the order in which the two are applied.
  EXPECT_TRUE(m->OddHorzGap().IsEqual(action.Layout.Spacing.OddHorzGap));
  EXPECT_FALSE(m->OddEvenColsSpacing());
  EXPECT_TRUE(m->StrickColsDefinition());
}

TEST_F(MatrixActions, ACancelledDialogChangesNothing) {
  int shown = 0;
  SetModalRunner([&](QDialog&) {
    ++shown;
    // All paths of a runner must return int, hence the conversion of the enum value here and in
    // the next test.
    return int(QDialog::Rejected);
  });
  struct Case {
    const char* Name;
    std::u16string_view Formula;
    std::function<std::unique_ptr<TCustomMathAction>()> Make;
  };
  // Each action keeps its dialog switched on, the default. The left delimiter uses kRuled because
  // the action is enabled only where that delimiter is absent.
  const Case cases[] = {
      {"insert matrix", u"x", Maker<TInsertMatrixMathAction>()},
      {"spacing", kTwoByTwo, Maker<TMathMatrixPropertiesAction>()},
      {"row line", kTwoByTwo, Maker<TMathMatrixAddRowLineAfterAction>()},
      {"column line", kTwoByTwo, Maker<TMathMatrixAddColumnLineBeforeAction>()},
      {"left delimiter", kRuled, Maker<TMathMatrixAddLeftDelimAction>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Formula);
    // The formula x has no matrix, so the caret goes to its first item; otherwise it stands in the
    // cell a.
    CaretAt(Matrix() ? CaretAtom(Matrix(), Where::kCellA) : Doc().List().Item(0));
    const TBytes before = FormulaBytes(Doc());
    std::unique_ptr<TCustomMathAction> action = c.Make();
    action->SetControl(control.get());
    action->UpdateTarget(nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->ExecuteTarget(nullptr);
    EXPECT_EQ(FormulaBytes(Doc()), before);
    EXPECT_FALSE(control->Model().Modified());
    // A cancelled dialog must not leave an empty undo step either, which the user would see as an
    // undo that does nothing.
    EXPECT_FALSE(control->Model().CanUndo());
  }
}

TEST_F(MatrixActions, TheDelimiterDialogsAnswerIsAppliedAndRemembered) {
  SetModalRunner([](QDialog& ADialog) {
    auto* form = dynamic_cast<TVeDelimiterForm*>(&ADialog);
    // Any other dialog is turned down, so the test fails if the action opens the wrong one.
    if (!form) return int(QDialog::Rejected);
    form->SetDelimiter(u'[');
    return int(QDialog::Accepted);
  });
  // The array has no left delimiter, which the action needs to be enabled.
  Load(kRuled);
  CaretAt(CaretAtom(Matrix(), Where::kCellA));
  const TBytes before = FormulaBytes(Doc());
  auto action = Make<TMathMatrixAddLeftDelimAction>();
  action->UpdateTarget(nullptr);
  ASSERT_TRUE(action->isEnabled());
  action->ExecuteTarget(nullptr);
  EXPECT_EQ(Matrix()->LeftDelimiter(), uint32_t(u'['));
  // The answer goes to two places: the matrix and the action's own field, from which a later run
  // can start.
  EXPECT_EQ(action->Delimiter, uint32_t(u'['));
  ASSERT_TRUE(control->Model().Undo());
  EXPECT_EQ(FormulaBytes(Doc()), before);
}

TEST_F(MatrixActions, TheNewMatrixDialogKeepsItsValuesOnlyWhenAskedTo) {
  for (const bool remember : {false, true}) {
    SCOPED_TRACE(remember);
    Load(u"x");
    CaretAfterAll();
    // A new action for each pass, so that values remembered in one cannot reach the other.
    auto action = Make<TInsertMatrixMathAction>();
    int32_t shownColumns = 0;
    Answer<TVeMatrixNewForm>([&](TVeMatrixNewForm& AForm) {
      // The variables start with values unlike the expected ones. Had the form not filled in the
      // column count, it would read 0 and not 2.
      int32_t cols = 0, rows = 0;
      TMatrixAlign vAlign = TMatrixAlign::maTopRow;
      TAtomAlign cellAlign = TAtomAlign::aaDefault;
      uint32_t left = 0, right = 0;
      bool cases = true, keep = true;
      AForm.GetMatrixProp(cols, rows, vAlign, cellAlign, left, right, cases, keep);
      shownColumns = cols;
      // Set after the form's first values were read, since this overwrites them. The answer
      // differs from the defaults in size, alignment and delimiters.
      AForm.SetMatrixProp(3, 3, TMatrixAlign::maTopRow, TAtomAlign::aaLeft, u'[', u']', false);
      AForm.RememberBox()->setChecked(remember);
    });
    ASSERT_TRUE(Run(*action));
    EXPECT_EQ(shownColumns, 2);
    auto* m = dynamic_cast<TMathMatrixAtom*>(Item(1));
    ASSERT_NE(m, nullptr);
    // The matrix takes the answer in both passes; the box decides only what the action keeps.
    EXPECT_EQ(m->GetRowCount(), 3);
    EXPECT_EQ(m->GetMaxColumnCount(), 3);
    EXPECT_EQ(m->LeftDelimiter(), uint32_t(u'['));
    EXPECT_EQ(m->DefAlign(), TAtomAlign::aaLeft);
    EXPECT_EQ(m->VAlign(), TMatrixAlign::maTopRow);
    // After the answer 3 by 3 the fields read 3 if the box was checked and still 2 if not.
    EXPECT_EQ(action->RowCount, remember ? 3 : 2);
    EXPECT_EQ(action->ColCount, remember ? 3 : 2);
    EXPECT_EQ(action->LeftDelimiter, uint32_t(remember ? u'[' : u'('));
    EXPECT_EQ(action->DefAlign, remember ? TAtomAlign::aaLeft : TAtomAlign::aaCenter);
  }
}

TEST_F(MatrixActions, TheLineDialogsAnswerServesThisInsertionOnly) {
  Load(kTwoByTwo);
  CaretAt(CaretAtom(Matrix(), Where::kCellD));
  auto action = Make<TMathMatrixAddColumnLineBeforeAction>();
  TMatrixLinePropRecord shown;
  Answer<TVeLineStyleForm>([&](TVeLineStyleForm& AForm) {
    // Read before the answer is set, so that it shows what the action offered in the dialog.
    shown = AForm.LineProperties();
    AForm.SetLineProperties({TMatrixLineStyle::mlsDotLine, TTeXSize::Default(), false, 0x00FF00});
  });
  ASSERT_TRUE(Run(*action));
  // The dialog must open with the action's own style, which is a solid line by default.
  EXPECT_EQ(shown.LineStyle, TMatrixLineStyle::mlsSolidLine);
  ASSERT_EQ(Matrix()->Columns().Count(), 3);
  // Placed before the caret's column, as without the dialog.
  const TColumnDef* line = Matrix()->Columns().Item(1);
  ASSERT_TRUE(line->IsLine());
  EXPECT_EQ(line->LineStyle(), TMatrixLineStyle::mlsDotLine);
  EXPECT_FALSE(line->ParentLineColor());
  EXPECT_EQ(line->LineColor(), TColor(0x00FF00));
  // Unlike the delimiter actions, the line action does not take the answer over: the dotted style
  // and own colour went into the matrix, while its fields keep their defaults.
  EXPECT_EQ(action->LineStyle, TMatrixLineStyle::mlsSolidLine);
  EXPECT_TRUE(action->ParentLineColor);
}

TEST_F(MatrixActions, SpacingSetAsDefaultReachesEveryInsertAction) {
  // Both actions share this owner, which is how the spacing action finds the insert action to
  // update.
  QObject owner;
  auto* spacing = new TMathMatrixPropertiesAction(&owner);
  auto* insert = new TInsertMatrixMathAction(&owner);
  spacing->SetControl(control.get());
  insert->SetControl(control.get());
  // The prepared answer is for the spacing form only, so the insertion must run without a dialog.
  insert->UserInterface = false;
  Load(kTwoByTwo);
  CaretAt(CaretAtom(Matrix(), Where::kCellA));
  const TTeXSize gap = TTeXSize::GetSize(6, TSizeDimension::sdPoint);
  // The order matters: once the pass with the box checked has run, the insert action holds the
  // gap, and a later pass with it unchecked could no longer show a difference.
  for (const bool asDefault : {false, true}) {
    SCOPED_TRACE(asDefault);
    Answer<TVeMatrixSpacingForm>([&](TVeMatrixSpacingForm& AForm) {
      TMatrixSpacingRecord record;
      record.RowGap = gap;
      AForm.SetMatrixProp(TMatrixAlign::maBottomRow, TMatrixStyleConversion::mscText, record, TMatrixLineRecord{});
      AForm.DefaultBox()->setChecked(asDefault);
    });
    ASSERT_TRUE(Run(*spacing));
    EXPECT_TRUE(Matrix()->RowGap().IsEqual(gap));
    EXPECT_EQ(Matrix()->VAlign(), TMatrixAlign::maBottomRow);
    // The spacing action remembers the answer in both passes; only the insert action depends on
    // the box.
    EXPECT_TRUE(spacing->Layout.Spacing.RowGap.IsEqual(gap));
    EXPECT_EQ(insert->Layout.Spacing.RowGap.IsEqual(gap), asDefault);
  }
  // The next inserted matrix takes the new spacing.
  CaretAt(Matrix(), TStopType::stAfterItem);
  // The caret was put behind the first matrix, so the new one is item 1.
  ASSERT_TRUE(Run(*insert));
  auto* inserted = dynamic_cast<TMathMatrixAtom*>(Item(1));
  ASSERT_NE(inserted, nullptr);
  EXPECT_TRUE(inserted->RowGap().IsEqual(gap));
  EXPECT_EQ(inserted->VAlign(), TMatrixAlign::maBottomRow);
}

TEST_F(MatrixActions, SpacingWithoutTheDialogAppliesTheKeptValues) {
  Load(kTwoByTwo);
  CaretAt(CaretAtom(Matrix(), Where::kCellA));
  auto action = Make<TMathMatrixPropertiesAction>();
  // With the dialog off the values in Layout are applied as they stand, so they must be set before
  // the run.
  action->UserInterface = false;
  action->Layout.VAlign = TMatrixAlign::maBottomRow;
  action->Layout.Spacing.RowGap = TTeXSize::GetSize(5, TSizeDimension::sdPoint);
  // The matrix can follow the text colour or have a line colour of its own, so both the switch and
  // the colour are set and checked.
  action->Layout.LineColorAsTextColor = false;
  action->Layout.LineColor = 0x0000FF;
  action->SetLineColor = true;
  action->UpdateTarget(nullptr);
  ASSERT_TRUE(action->isEnabled());
  action->ExecuteTarget(nullptr);
  EXPECT_EQ(Matrix()->VAlign(), TMatrixAlign::maBottomRow);
  EXPECT_TRUE(Matrix()->RowGap().IsEqual(TTeXSize::GetSize(5, TSizeDimension::sdPoint)));
  EXPECT_FALSE(Matrix()->LineColorAsTextColor());
  EXPECT_EQ(Matrix()->LineColor(), TColor(0x0000FF));
}

TEST_F(MatrixActions, SpacingDefaultsGoToEveryInsertActionOfTheOwner) {
  QObject owner;
  auto* spacing = new TMathMatrixPropertiesAction(&owner);
  auto* first = new TInsertMatrixMathAction(&owner);
  auto* second = new TInsertMatrixMathAction(&owner);
  // Has no owner in common with the spacing action, so it must be left out of the update.
  TInsertMatrixMathAction elsewhere;
  // The result is expected in the order in which the actions were added to the owner.
  EXPECT_EQ(spacing->GetInsertActions(), (std::vector<TInsertMatrixMathAction*>{first, second}));
  spacing->Layout.Spacing.HorzGap = TTeXSize::GetSize(7, TSizeDimension::sdPoint);
  spacing->Layout.Style = TMatrixStyleConversion::mscDisplay;
  // Called directly, without a control, a matrix or a dialog: handing on the defaults needs only
  // the owner.
  spacing->UpdateInsertActions();
  for (TInsertMatrixMathAction* action : {first, second}) {
    EXPECT_TRUE(action->Layout.Spacing.HorzGap.IsEqual(spacing->Layout.Spacing.HorzGap));
    EXPECT_EQ(action->Layout.Style, TMatrixStyleConversion::mscDisplay);
    // Goes one step further than the stored field and shows that a matrix built from the action
    // really gets the gap.
    EXPECT_TRUE(action->CreateMatrixAtom(action->NewValues())->HorzGap().IsEqual(spacing->Layout.Spacing.HorzGap));
  }
  EXPECT_FALSE(elsewhere.Layout.Spacing.HorzGap.IsEqual(spacing->Layout.Spacing.HorzGap));
  // With the switch off the list is empty although both actions still belong to the owner, so
  // there is nothing for an update to reach.
  spacing->UpdateAllInsertMatrixActions = false;
  EXPECT_TRUE(spacing->GetInsertActions().empty());
}

}  // namespace
}  // namespace formulant
