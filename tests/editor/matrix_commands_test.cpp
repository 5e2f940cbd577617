// The matrix commands of the editing document: rows, columns and their lines in the two
// interleaved index spaces, where the caret goes when its row or column goes, and the
// properties of one row or column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "editor/document/edit_document.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::EditDocument;
using testing::OwnersConsistent;
using testing::StreamBytes;

// Rows: a b (entry 0), a line (entry 1), c d (entry 2). Columns: c (0), a line (1), l (2).
constexpr std::u16string_view kRuled = uR"(\begin{array}{c|l}a&b\\\hline c&d\end{array})";

// Works just for formulas that begin with the matrix. The cast is to a reference, so another kind
// of atom raises std::bad_cast instead of giving null.
TMathMatrixAtom& MatrixOf(TMathEditDocument& ADoc) { return dynamic_cast<TMathMatrixAtom&>(*ADoc.List().Item(0)); }

// Expected stops go through Normalize before IsEqual compares them with the caret. Build new
// expectations with this helper and not with a bare Create.
TStopProperties Canonical(TMathAtom* AAtom, TStopType AType) {
  TStopProperties stop = TStopProperties::Create(AAtom, AType, 0);
  stop.Normalize();
  return stop;
}

TStopProperties CaretOf(TMathEditDocument& ADoc) { return ADoc.Selection().ToPosition(false, false); }

// Undo gives back the bytes from before the command, redo those from after it.
void ExpectUndoRedo(TMathEditDocument& ADoc, const TBytes& ABefore) {
  // Call this straight after the command, because the present bytes are taken as its result. A
  // single Undo has to bring back the earlier bytes, so the command must be one undo step. The
  // document is left in the redone state.
  const TBytes after = StreamBytes(ADoc);
  ADoc.Undo();
  EXPECT_EQ(StreamBytes(ADoc), ABefore);
  // The bytes would not reveal an atom that came back with the wrong owner, so the owners are
  // checked separately.
  EXPECT_TRUE(OwnersConsistent(ADoc.List()));
  ADoc.Redo();
  EXPECT_EQ(StreamBytes(ADoc), after);
}

struct AddCase {
  std::string Name;
  // Picks the index space for the case. Both row cases and row line cases use the row entries, and
  // both kinds of column case use the column entries, since lines and content share one numbering.
  std::function<int32_t(TMathMatrixAtom&)> Count;
  std::function<bool(TMathEditDocument&, TMathMatrixAtom&, int32_t)> Add;
};

TEST(MatrixCommands, AddingAtTheCountAppendsAndOneFurtherIsRefused) {
  auto rows = [](TMathMatrixAtom& m) { return m.RowEntryCount(); };
  auto columns = [](TMathMatrixAtom& m) { return m.Columns().Count(); };
  TMatrixLinePropRecord dashed{TMatrixLineStyle::mlsDashLine, TTeXSize::Default(), true, 0};
  const std::vector<AddCase> cases{
      {"row", rows, [](TMathEditDocument& d, TMathMatrixAtom& m, int32_t i) { return d.AddMatrixRow(&m, i); }},
      {"row line", rows,
       [](TMathEditDocument& d, TMathMatrixAtom& m, int32_t i) {
         return d.AddMatrixRowLine(&m, i, TMatrixLineStyle::mlsDotLine);
       }},
      {"row line with properties", rows,
       [dashed](TMathEditDocument& d, TMathMatrixAtom& m, int32_t i) { return d.AddMatrixRowLineEx(&m, i, dashed); }},
      {"column", columns, [](TMathEditDocument& d, TMathMatrixAtom& m, int32_t i) { return d.AddMatrixColumn(&m, i); }},
      {"column line", columns,
       [](TMathEditDocument& d, TMathMatrixAtom& m, int32_t i) {
         return d.AddMatrixColumnLine(&m, i, TMatrixLineStyle::mlsSolidLine);
       }},
      {"column line with properties", columns,
       [dashed](TMathEditDocument& d, TMathMatrixAtom& m, int32_t i) { return d.AddMatrixColumnLineEx(&m, i, dashed); }},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(kRuled);
    TMathMatrixAtom& m = MatrixOf(*doc);
    const int32_t count = c.Count(m);
    const TBytes before = StreamBytes(*doc);
    // kRuled has three row entries and three column entries, so 4 and -1 are refused while 3, the
    // count itself, appends.
    EXPECT_FALSE(c.Add(*doc, m, count + 1));
    EXPECT_FALSE(c.Add(*doc, m, -1));
    // A refused command must not leave an empty step in the undo list.
    EXPECT_EQ(doc->UndoList().Count(), 0);
    EXPECT_EQ(StreamBytes(*doc), before);

    EXPECT_TRUE(c.Add(*doc, m, count));
    EXPECT_EQ(c.Count(m), count + 1);
    EXPECT_TRUE(OwnersConsistent(doc->List()));
    ExpectUndoRedo(*doc, before);
  }
}

TEST(MatrixCommands, ANewRowOrColumnIsFilledWithPlaceholdersAndTheSelectionStays) {
  auto doc = EditDocument(kRuled);
  TMathMatrixAtom& m = MatrixOf(*doc);
  // Both indices count the lines as well: entry 2 is the row c d and column 2 is the l column, so
  // this is the d.
  TMathAtom* d = m.GetCellAtom(2, 2);
  doc->Selection().SetPosition(TStopProperties::Create(d, TStopType::stBeforeItem, 0));
  const TStopProperties caret = CaretOf(*doc);

  ASSERT_TRUE(doc->AddMatrixRow(&m, 0));
  const TMathMatrixRow* row = m.RowAt(0);
  ASSERT_NE(row, nullptr);
  // Cells are numbered without the column lines. The matrix has three column entries, but a row
  // holds two cells.
  ASSERT_EQ(row->CellCount(), 2);
  for (int32_t k = 0; k < 2; ++k) EXPECT_NE(dynamic_cast<TMathPlaceholderAtom*>(row->Cell(k)), nullptr);
  // The caret belongs to the atom d, so it is unchanged although the row of d moved from entry 2
  // to entry 3.
  EXPECT_TRUE(CaretOf(*doc).IsEqual(caret));

  ASSERT_TRUE(doc->AddMatrixColumn(&m, 0));
  // With the new row on top the entries are the new row, a b, the line and c d. Entry 2 is the
  // line and has no cells, so it is left out.
  for (int32_t y : {0, 1, 3}) {
    SCOPED_TRACE(y);
    ASSERT_NE(m.RowAt(y), nullptr);
    EXPECT_EQ(m.RowAt(y)->CellCount(), 3);
  }
  EXPECT_TRUE(CaretOf(*doc).IsEqual(caret));
}

TEST(MatrixCommands, TheCaretLeavesADeletedRow) {
  struct Case {
    std::string Name;
    std::u16string Latex;
    int32_t Row;
    // Called after the deletion, so its indices are those of the shortened matrix. In the first
    // case RowAt(1) is e f, which has moved up, and in the second it is c d.
    std::function<TStopProperties(TMathMatrixAtom&)> Expected;
  };
  const std::vector<Case> cases{
      {"to the first cell of the next row", uR"(\begin{matrix}a&b\\c&d\\e&f\end{matrix})", 1,
       [](TMathMatrixAtom& m) { return Canonical(m.RowAt(1)->Cell(0), TStopType::stBeforeItem); }},
      {"after the last row, to the last cell of the previous row", uR"(\begin{matrix}a&b\\c&d\\e&f\end{matrix})", 2,
       [](TMathMatrixAtom& m) { return Canonical(m.RowAt(1)->Cell(1), TStopType::stAfterItem); }},
      {"of the only row, before the matrix", uR"(\begin{matrix}a&b\end{matrix})", 0,
       [](TMathMatrixAtom& m) { return Canonical(&m, TStopType::stBeforeBase); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(c.Latex);
    TMathMatrixAtom& m = MatrixOf(*doc);
    // The caret starts in the second cell. Landing in the first cell of the next row therefore
    // shows that the caret does not keep its column.
    doc->Selection().SetPosition(TStopProperties::Create(m.RowAt(c.Row)->Cell(1), TStopType::stAfterItem, 0));
    const TBytes before = StreamBytes(*doc);
    ASSERT_TRUE(doc->DeleteMatrixRow(&m, c.Row));
    EXPECT_TRUE(CaretOf(*doc).IsEqual(c.Expected(m)));
    ExpectUndoRedo(*doc, before);
  }
}

TEST(MatrixCommands, DeletingARowElsewhereKeepsTheCaret) {
  auto doc = EditDocument(uR"(x+\begin{matrix}a&b\\c&d\end{matrix})");
  TMathAtom* x = doc->List().Item(0);
  doc->Selection().SetPosition(TStopProperties::Create(x, TStopType::stAfterItem, 0));
  const TStopProperties caret = CaretOf(*doc);
  // The list holds x, the plus and then the matrix, so the matrix is item 2 and MatrixOf, which
  // takes item 0, does not fit.
  auto& m = dynamic_cast<TMathMatrixAtom&>(*doc->List().Item(2));
  ASSERT_TRUE(doc->DeleteMatrixRow(&m, 0));
  EXPECT_TRUE(CaretOf(*doc).IsEqual(caret));
}

// The three deletions run on one matrix, and each starts from the caret the one before it left.
// Changing one step changes what the later ones test.
TEST(MatrixCommands, TheCaretLeavesADeletedColumn) {
  auto doc = EditDocument(uR"(\begin{matrix}a&b&c\\d&e&f\end{matrix})");
  TMathMatrixAtom& m = MatrixOf(*doc);
  // In the middle column: to the cell after it.
  doc->Selection().SetPosition(TStopProperties::Create(m.RowAt(1)->Cell(1), TStopType::stBeforeItem, 0));
  ASSERT_TRUE(doc->DeleteMatrixColumn(&m, 1));
  // With b and e gone the second row is d f, so Cell(1) is now f and the caret stands before it.
  EXPECT_TRUE(CaretOf(*doc).IsEqual(Canonical(m.RowAt(1)->Cell(1), TStopType::stBeforeItem)));
  // In the last column: to the cell before it.
  ASSERT_TRUE(doc->DeleteMatrixColumn(&m, 1));
  // The caret was in f, in what had become the last column. With nothing to its right it goes
  // behind d.
  EXPECT_TRUE(CaretOf(*doc).IsEqual(Canonical(m.RowAt(1)->Cell(0), TStopType::stAfterItem)));
  // In the only column: before the matrix.
  ASSERT_TRUE(doc->DeleteMatrixColumn(&m, 0));
  EXPECT_TRUE(CaretOf(*doc).IsEqual(Canonical(&m, TStopType::stBeforeBase)));
}

TEST(MatrixCommands, AnEntryOrDefinitionOfTheWrongKindIsRefused) {
  auto doc = EditDocument(kRuled);
  TMathMatrixAtom& m = MatrixOf(*doc);
  const TMatrixLinePropRecord dotted{TMatrixLineStyle::mlsDotLine, TTeXSize::Default(), true, 0};
  // In kRuled entry 1 is a line in both index spaces, entries 0 and 2 are not, and 3 is past the
  // end. Each command gets an index whose entry is of the wrong kind or does not exist, apart from
  // the last, which gets no matrix.
  const std::vector<std::pair<std::string, std::function<bool()>>> refused{
      {"row on a line", [&] { return doc->DeleteMatrixRow(&m, 1); }},
      {"row line on a row", [&] { return doc->DeleteMatrixRowLine(&m, 0); }},
      {"column on a line", [&] { return doc->DeleteMatrixColumn(&m, 1); }},
      {"column line on a column", [&] { return doc->DeleteMatrixColumnLine(&m, 2); }},
      {"row past the end", [&] { return doc->DeleteMatrixRow(&m, 3); }},
      {"row align on a line", [&] { return doc->ChangeMatrixRowAlign(&m, 1, TAtomAlign::aaRight); }},
      {"row line on a row", [&] { return doc->ChangeMatrixRowLineProperties(&m, 0, dotted, true, true); }},
      {"column align on a line", [&] { return doc->ChangeMatrixColumnAlign(&m, 1, TAtomAlign::aaRight); }},
      {"column line on a column", [&] { return doc->ChangeMatrixColumnLineProperties(&m, 0, dotted, true, true); }},
      {"extra space past the end", [&] { return doc->ChangeMatrixRowExtraSpace(&m, 3, TTeXSize::GetSize(2, TSizeDimension::sdPoint)); }},
      {"no matrix", [&] { return doc->DeleteMatrixRow(nullptr, 0); }},
  };
  const TBytes before = StreamBytes(*doc);
  for (const auto& [name, command] : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(command());
  }
  EXPECT_EQ(doc->UndoList().Count(), 0);
  EXPECT_EQ(StreamBytes(*doc), before);
}

TEST(MatrixCommands, LinesAreDeletedOnlyWhereThereAreLines) {
  auto doc = EditDocument(uR"(\begin{array}{cc|}\hline a&b\end{array})");
  TMathMatrixAtom& m = MatrixOf(*doc);
  // The columns are c, c and the line, at 0, 1 and 2, so last is 2. After the deletion the count
  // equals that same number.
  const int32_t last = m.Columns().Count() - 1;
  ASSERT_TRUE(m.Columns().Item(last)->IsLine());
  const TBytes before = StreamBytes(*doc);
  EXPECT_TRUE(doc->DeleteMatrixColumnLine(&m, last));
  EXPECT_EQ(m.Columns().Count(), last);
  ASSERT_TRUE(m.LineAt(0));
  EXPECT_TRUE(doc->DeleteMatrixRowLine(&m, 0));
  // Entry 0 still exists but is now the row a b, and LineAt gives null for an entry that is not a
  // line.
  EXPECT_EQ(m.LineAt(0), nullptr);
  EXPECT_EQ(doc->UndoList().Count(), 2);
  doc->Undo();
  doc->Undo();
  EXPECT_EQ(StreamBytes(*doc), before);
}

TEST(MatrixCommands, UndoOfAColumnDeletionGivesBackTheSameCellsAndAlignment) {
  auto doc = EditDocument(uR"(\begin{array}{cr}a&b\\c&d\end{array})");
  TMathMatrixAtom& m = MatrixOf(*doc);
  // The atoms are remembered by address. Undo must put back these very objects and not equal
  // copies, so the deletion has to keep them alive for as long as it can be undone.
  TMathAtom* b = m.RowAt(0)->Cell(1);
  TMathAtom* d = m.RowAt(1)->Cell(1);
  ASSERT_EQ(m.Columns().Item(1)->Align(), TAtomAlign::aaRight);
  const TBytes before = StreamBytes(*doc);
  ASSERT_TRUE(doc->DeleteMatrixColumn(&m, 1));
  EXPECT_EQ(m.Columns().Count(), 1);
  doc->Undo();
  EXPECT_EQ(m.RowAt(0)->Cell(1), b);
  EXPECT_EQ(m.RowAt(1)->Cell(1), d);
  // The alignment belongs to the column and not to its cells, so it has to be restored along with
  // them.
  EXPECT_EQ(m.Columns().Item(1)->Align(), TAtomAlign::aaRight);
  EXPECT_EQ(StreamBytes(*doc), before);
}

TEST(MatrixCommands, PropertiesOfOneRowOrColumnChangeOnceAndUndo) {
  const TMatrixLinePropRecord thick{TMatrixLineStyle::mlsDashLine, TTeXSize::GetSize(1.5, TSizeDimension::sdPoint),
                                    false, 0x0000FF};
  // Each value must differ from what the entry has in kRuled, or the first change would already be
  // refused as no change.
  const std::vector<std::pair<std::string, std::function<bool(TMathEditDocument&, TMathMatrixAtom&)>>> cases{
      {"column align", [](TMathEditDocument& d, TMathMatrixAtom& m) { return d.ChangeMatrixColumnAlign(&m, 2, TAtomAlign::aaRight); }},
      {"column line",
       [thick](TMathEditDocument& d, TMathMatrixAtom& m) { return d.ChangeMatrixColumnLineProperties(&m, 1, thick, true, true); }},
      {"row extra space",
       [](TMathEditDocument& d, TMathMatrixAtom& m) {
         return d.ChangeMatrixRowExtraSpace(&m, 2, TTeXSize::GetSize(3, TSizeDimension::sdPoint));
       }},
      {"extra space of a line",
       [](TMathEditDocument& d, TMathMatrixAtom& m) {
         // Extra space is accepted for a line as well as for a row, unlike alignment, which is
         // refused on a line.
         return d.ChangeMatrixRowExtraSpace(&m, 1, TTeXSize::GetSize(3, TSizeDimension::sdPoint));
       }},
      {"row align", [](TMathEditDocument& d, TMathMatrixAtom& m) { return d.ChangeMatrixRowAlign(&m, 0, TAtomAlign::aaLeft); }},
      {"row line",
       [thick](TMathEditDocument& d, TMathMatrixAtom& m) { return d.ChangeMatrixRowLineProperties(&m, 1, thick, true, true); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    auto doc = EditDocument(kRuled);
    TMathMatrixAtom& m = MatrixOf(*doc);
    const TBytes before = StreamBytes(*doc);
    EXPECT_TRUE(change(*doc, m));
    EXPECT_NE(StreamBytes(*doc), before);
    // The same change a second time finds nothing to alter, so it returns false and the undo list
    // stays at one step.
    EXPECT_FALSE(change(*doc, m)) << "the value is the entry's own now";
    EXPECT_EQ(doc->UndoList().Count(), 1);
    ExpectUndoRedo(*doc, before);
  }
}

TEST(MatrixCommands, TheColourPartOfALineIsWrittenAlone) {
  auto doc = EditDocument(kRuled);
  TMathMatrixAtom& m = MatrixOf(*doc);
  TMathMatrixLine* line = m.LineAt(1);
  ASSERT_TRUE(line->ParentLineColor());
  // Type and thickness are copied from the line, so that the colour and the parent flag are the
  // only fields that may differ.
  const TMatrixLinePropRecord red{line->LineType(), line->LineThickness(), false, 0x0000FF};
  // The last two arguments choose which parts are written: false leaves the parent colour flag
  // alone even though the record holds false for it, and true writes the colour.
  ASSERT_TRUE(doc->ChangeMatrixRowLineProperties(&m, 1, red, false, true));
  EXPECT_TRUE(line->ParentLineColor()) << "the flag part was not asked for";
  EXPECT_EQ(line->LineColor(), 0x0000FF);
  doc->Undo();
  EXPECT_TRUE(line->ParentLineColor());
  // Undo has to bring back the stored colour too, although the flag was on the whole time.
  EXPECT_NE(line->LineColor(), 0x0000FF);
}

}  // namespace
}  // namespace formulant
