// The undo and redo histories of the editing document: limits, what empties the redo list,
// the row records that give back the very cells, the histories after the tree was replaced,
// a replay that fails part way, and what a command that raised tells whatever shows the formula.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/matrix/matrix.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/support/leak_check.h"

namespace formulant {
namespace {

using testing::EditDocument;
using testing::OwnersConsistent;
using testing::StreamBytes;

// One command that appends the character to the root list.
void AppendChar(TMathEditDocument& ADoc, char16_t AChar) {
  // The guard has to outlive the insertion: the command closes when it leaves scope at the end of
  // the function. The caption is the character itself, so a stored action can later be matched to
  // the command that made it.
  TUndoActionGuard guard(ADoc, TMathUndoType::mutInsert, std::u16string(1, AChar));
  TMathAtomArray atoms;
  atoms.push_back(CreateInputAtomByChar(AChar));
  ADoc.DoInsertItems(&ADoc.List(), ADoc.List().Count(), std::move(atoms));
}

// Limit 0 stores nothing and -1 sets no bound, so all 1100 actions stay. For limit 3 and the
// commands a to e, firstKept is 5 - 3 = 2: the oldest kept action is captioned "c", and undoing
// all three leaves "ab" in the list.
TEST(UndoLimit, KeepsAsManyActionsAsTheLimitSaysAndNoneAtZero) {
  struct Case {
    int32_t Limit;
    int Commands;
    int32_t Kept;
  };
  for (const Case c : {Case{TMathUndoList::kDefaultLimit, 1025, 1024}, Case{0, 5, 0}, Case{-1, 1100, 1100},
                       Case{3, 5, 3}}) {
    SCOPED_TRACE(c.Limit);
    auto doc = EditDocument(u"");
    EXPECT_EQ(doc->UndoList().Limit(), TMathUndoList::kDefaultLimit);
    doc->UndoList().SetLimit(c.Limit);
    // The letters wrap after z, so the caption check below has to take firstKept modulo 26 in the
    // same way.
    for (int i = 0; i < c.Commands; ++i) AppendChar(*doc, static_cast<char16_t>(u'a' + i % 26));
    EXPECT_EQ(doc->UndoList().Count(), c.Kept);
    EXPECT_EQ(doc->CanUndo(), c.Kept > 0);
    if (c.Kept == 0) continue;
    // The oldest went first: the first kept action is the one of command Commands - Kept.
    const int firstKept = c.Commands - c.Kept;
    EXPECT_EQ(doc->UndoList().Item(0)->Caption(), std::u16string(1, static_cast<char16_t>(u'a' + firstKept % 26)));
    // Undoing everything kept leaves the atoms of the commands that fell out of the history.
    while (doc->CanUndo()) doc->Undo();
    EXPECT_EQ(doc->List().Count(), firstKept);
  }
}

class UndoEviction : public testing::CharAtomLeakTest {};

// Live atoms are those in the list plus those held by delete records. After two deletions that is
// 1 + 2 = 3; the third empties the list and would make three records, but the limit of 2 drops the
// oldest with its atom, leaving 2.
TEST_F(UndoEviction, AnEvictedActionFreesTheAtomsItHeld) {
  TMathEditDocument doc;
  // The atoms go straight into the list without a command, so the history starts empty and later
  // holds nothing but deletions.
  for (int i = 0; i < 3; ++i) doc.List().AddAtom(std::make_unique<testing::TTestCharAtom>(nullptr, 'a' + i));
  doc.UndoList().SetLimit(2);
  // Each call is a command of its own, since the guard closes at the end of the lambda. Position 0
  // is valid for three calls, as the list shrinks by one each time.
  auto deleteFirst = [&doc] {
    TUndoActionGuard guard(doc, TMathUndoType::mutDelete);
    doc.DoDeleteItems(&doc.List(), 0, 1);
  };
  deleteFirst();
  deleteFirst();
  EXPECT_EQ(Live(), 3) << "both deleted atoms are held by their records";
  deleteFirst();
  EXPECT_EQ(Live(), 2) << "the first action gave way and freed its atom";
  // A lowered limit trims the stored actions at once, without waiting for the next command.
  doc.UndoList().SetLimit(1);
  EXPECT_EQ(Live(), 1);
  doc.UndoList().SetLimit(0);
  EXPECT_EQ(Live(), 0);
  EXPECT_FALSE(doc.CanUndo());
}

TEST(UndoRedo, RedoSurvivesACommandThatChangedNothingAndGoesWithANewOne) {
  auto doc = EditDocument(u"ab");
  AppendChar(*doc, u'c');
  doc->Undo();
  ASSERT_TRUE(doc->CanRedo());
  {
    // This command opens and closes with no record in it. It must neither be stored nor count as
    // new work, or the redo checked below would be lost.
    TUndoActionGuard nothing(*doc, TMathUndoType::mutInsert);
  }
  EXPECT_FALSE(doc->CanUndo()) << "an empty action is not stored";
  EXPECT_TRUE(doc->CanRedo());
  doc->Redo();
  EXPECT_TRUE(doc->CanUndo());
  EXPECT_FALSE(doc->CanRedo());
  doc->Undo();
  ASSERT_TRUE(doc->CanRedo());
  AppendChar(*doc, u'd');
  EXPECT_FALSE(doc->CanRedo()) << "a new command empties the redo list";
}

// The guards inside AppendChar join the action that is already open, so their kind and caption
// give way to the outer ones. Each insertion still adds its own record, hence a count of 2 within
// one action.
TEST(UndoRedo, NestedCommandsMakeOneActionOfTheOutermostKind) {
  auto doc = EditDocument(u"");
  {
    TUndoActionGuard outer(*doc, TMathUndoType::mutReplace, u"outer");
    AppendChar(*doc, u'a');
    AppendChar(*doc, u'b');
  }
  ASSERT_EQ(doc->UndoList().Count(), 1);
  EXPECT_EQ(doc->UndoList().Item(0)->UndoType(), TMathUndoType::mutReplace);
  EXPECT_EQ(doc->UndoList().Item(0)->Count(), 2);
  doc->Undo();
  EXPECT_TRUE(doc->List().IsEmpty());
  // The action made for redo takes over the kind of the one undone, not that of the insertions
  // inside it.
  EXPECT_EQ(doc->RedoList().Item(0)->UndoType(), TMathUndoType::mutReplace);
}

// Undo restores the selection from before the command (1, 2) and redo the one in force when the
// undo ran (0, 0). The second undo shows that redo handed the first pair back again.
TEST(UndoRedo, SelectionsTravelCrosswiseBetweenTheHistories) {
  auto doc = EditDocument(u"ab");
  doc->Selection().SetNumbers(1, 2);
  {
    TUndoActionGuard guard(*doc, TMathUndoType::mutDelete);
    doc->DoDeleteItems(&doc->List(), 0, 1);
    doc->Selection().SetNumbers(0, 0);
  }
  doc->Undo();
  EXPECT_EQ(doc->Selection().Start(), 1);
  EXPECT_EQ(doc->Selection().End(), 2);
  doc->Redo();
  EXPECT_EQ(doc->Selection().Start(), 0);
  EXPECT_EQ(doc->Selection().End(), 0);
  doc->Undo();
  EXPECT_EQ(doc->Selection().Start(), 1);
  EXPECT_EQ(doc->Selection().End(), 2);
}

TEST(UndoRedo, UndoingARowDeletionGivesBackTheSameCellsWithSpaceAndAlignment) {
  auto doc = EditDocument(u"\\begin{matrix}a&b\\\\c&d\\\\e&f\\end{matrix}");
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(doc->List().Item(0));
  ASSERT_NE(matrix, nullptr);
  TMathMatrixRow* row = matrix->RowAt(1);
  ASSERT_NE(row, nullptr);
  const TTeXSize space = TTeXSize::GetSize(3.5, TSizeDimension::sdPoint);
  row->SetExtraSpace(space);
  row->SetRowAlign(TAtomAlign::aaLeft);
  // These pointers are kept for comparing identity. Cells rebuilt as equal copies would give the
  // same bytes but fail the comparison, and other records may refer to the original objects.
  const std::vector<TMathAtom*> cells = {row->Cell(0), row->Cell(1)};
  const TBytes before = StreamBytes(*doc);
  {
    TUndoActionGuard guard(*doc, TMathUndoType::mutDelete);
    ASSERT_TRUE(doc->DoDeleteRow(matrix, 1));
  }
  ASSERT_EQ(matrix->GetRowCount(), 2);
  // The first round undoes the record made by the command, the second the one made by the redo, so
  // a loss on the way back between the histories shows up too.
  for (int round = 0; round < 2; ++round) {
    doc->Undo();
    // The row is looked up afresh in each round because only its cells are required to be the same
    // objects, not the row itself.
    TMathMatrixRow* back = matrix->RowAt(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Cell(0), cells[0]);
    EXPECT_EQ(back->Cell(1), cells[1]);
    EXPECT_TRUE(back->ExtraSpace().IsEqual(space));
    EXPECT_EQ(back->RowAlign(), TAtomAlign::aaLeft);
    EXPECT_EQ(StreamBytes(*doc), before);
    doc->Redo();
    EXPECT_EQ(matrix->GetRowCount(), 2);
  }
}

// Lines and rows share one numbering: the \hline is entry 0 and the row a&b is entry 1. Each
// delete method returns false for an entry of the other sort and leaves no record.
TEST(UndoRedo, DeleteRowRefusesALineEntry) {
  auto doc = EditDocument(u"\\begin{array}{cc}\\hline a&b\\end{array}");
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(doc->List().Item(0));
  ASSERT_NE(matrix, nullptr);
  ASSERT_NE(matrix->LineAt(0), nullptr);
  TUndoActionGuard guard(*doc, TMathUndoType::mutDelete);
  EXPECT_FALSE(doc->DoDeleteRow(matrix, 0));
  EXPECT_FALSE(doc->DoDeleteRowLine(matrix, 1));
  // The guard is still open here, so this is the action being filled; a refused deletion must not
  // have added to it.
  EXPECT_EQ(doc->GetUndoAction()->Count(), 0);
}

// A sub-list that a command made and a later command filled: undoing both and redoing both
// must fill the list that is in the tree again, so the list that goes with an undo is the
// one that comes back with the redo.
TEST(UndoRedo, AListThatGoesAndComesBackIsTheSameObject) {
  struct Case {
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It returns
    // the list that the command put into the tree.
    TMathAtomList* (*Make)(TMathEditDocument&);
  };
  const Case cases[] = {
      {"group", [](TMathEditDocument& d) { return d.DoGroupItems(&d.List(), 0, 2); }},
      {"wrap", [](TMathEditDocument& d) { return d.DoReplaceItemWithList(&d.List(), d.List().Item(1), false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(u"abc");
    const TBytes start = StreamBytes(*doc);
    TMathAtomList* list = nullptr;
    {
      TUndoActionGuard guard(*doc, TMathUndoType::mutGroup);
      list = c.Make(*doc);
    }
    ASSERT_NE(list, nullptr);
    {
      // Filling the list is a separate command, so its record refers to a list that the earlier
      // action takes out of the tree. If the first redo brought back a new list, the second would
      // fill one that is no longer in the tree.
      TUndoActionGuard guard(*doc, TMathUndoType::mutInsert);
      TMathAtomArray atoms;
      atoms.push_back(CreateInputAtomByChar('z'));
      ASSERT_TRUE(doc->DoInsertItems(list, list->Count(), std::move(atoms)));
    }
    const TBytes end = StreamBytes(*doc);
    for (int round = 0; round < 2; ++round) {
      doc->Undo();
      doc->Undo();
      EXPECT_EQ(StreamBytes(*doc), start);
      doc->Redo();
      doc->Redo();
      EXPECT_EQ(StreamBytes(*doc), end);
      EXPECT_TRUE(doc->List().IsOwner(list)) << "the list in the tree is the one the records know";
      EXPECT_TRUE(OwnersConsistent(doc->List()));
    }
  }
}

// ---- the tree replaced ----

TEST(UndoHistories, AssignAndLoadDataEmptyBothHistories) {
  struct Case {
    const char* Name;
    void (*Replace)(TMathEditDocument&);
    // The selection expected afterwards: 0, 0 when the source has none, otherwise the source's own
    // numbers, even with the start after the end as in 2, 1.
    int32_t Start, End;
  };
  const Case cases[] = {
      {"Assign from a formula document",
       [](TMathEditDocument& d) {
         TMathDocument source;
         source.List().AddAtom(CreateInputAtomByChar('z'));
         d.Assign(source);
       },
       0, 0},
      {"Assign from an editing document",
       [](TMathEditDocument& d) {
         auto source = EditDocument(u"zz");
         source->Selection().SetNumbers(2, 1);
         d.Assign(*source);
       },
       2, 1},
      {"LoadData",
       [](TMathEditDocument& d) {
         auto source = EditDocument(u"zzz");
         source->Selection().SetNumbers(3, 3);
         const TBytes bytes = StreamBytes(*source);
         TMathReader reader(bytes);
         d.LoadData(reader);
       },
       3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(u"ab");
    AppendChar(*doc, u'c');
    AppendChar(*doc, u'd');
    // Undoing one of the two commands leaves one action in each history, so both have something to
    // lose.
    doc->Undo();
    // No case expects 5, 4, so a selection left over from the old tree would be noticed.
    doc->Selection().SetNumbers(5, 4);
    ASSERT_TRUE(doc->CanUndo());
    ASSERT_TRUE(doc->CanRedo());
    c.Replace(*doc);
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->CanRedo());
    EXPECT_EQ(doc->Selection().Start(), c.Start);
    EXPECT_EQ(doc->Selection().End(), c.End);
    // Nothing is left to replay into the atoms that went.
    const TBytes bytes = StreamBytes(*doc);
    doc->Undo();
    doc->Redo();
    EXPECT_EQ(StreamBytes(*doc), bytes);
  }
}

// The cut is at the very end of the stream, so the formula xyz is complete before reading fails.
// Loading therefore must not touch the tree, selection or histories until everything has been
// read.
TEST(UndoHistories, ADamagedStreamChangesNothing) {
  auto doc = EditDocument(u"ab");
  AppendChar(*doc, u'c');
  doc->Selection().SetNumbers(1, 2);
  const TBytes before = StreamBytes(*doc);
  auto source = EditDocument(u"xyz");
  TBytes bytes = StreamBytes(*source);
  ASSERT_FALSE(bytes.empty());
  bytes.pop_back();  // the last selection number is cut
  TMathReader reader(bytes);
  EXPECT_ANY_THROW(doc->LoadData(reader));
  EXPECT_EQ(StreamBytes(*doc), before);
  EXPECT_TRUE(doc->CanUndo());
  // The kept history still fits the kept tree: undoing the insertion of c takes the count from 3
  // to 2.
  doc->Undo();
  EXPECT_EQ(doc->List().Count(), 2);
}

TEST(UndoHistories, StreamDataIsTheDocumentThenBothSelectionNumbers) {
  auto doc = EditDocument(u"a+b");
  doc->Selection().SetNumbers(3, 1);
  const TBytes bytes = StreamBytes(*doc);
  EXPECT_EQ(bytes.size(), doc->SizeOfData());
  TMathWriter plain;
  // The qualified call picks the base class's version, which writes the formula without the
  // selection numbers.
  doc->TMathDocument::StoreData(plain);
  TMathWriter numbers;
  doc->Selection().StoreData(numbers);
  TBytes expected = plain.Bytes();
  expected.insert(expected.end(), numbers.Bytes().begin(), numbers.Bytes().end());
  EXPECT_EQ(bytes, expected);
}

TEST(UndoHistories, SetListAndClearAllEmptyBothHistoriesAndPutTheCaretAtZero) {
  auto doc = EditDocument(u"ab");
  AppendChar(*doc, u'c');
  AppendChar(*doc, u'd');
  doc->Undo();
  doc->Selection().SetNumbers(2, 3);
  doc->SetList(nullptr, false);
  EXPECT_TRUE(doc->CanUndo()) << "nullptr is ignored";
  doc->ClearAll();
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->CanRedo());
  EXPECT_TRUE(doc->List().IsEmpty());
  EXPECT_EQ(doc->Selection().Start(), 0);
  EXPECT_EQ(doc->Selection().End(), 0);
}

// ---- a replay that fails ----

class TThrowingUndoInfo : public TMathUndoInfo {
 public:
  using TMathUndoInfo::TMathUndoInfo;
  // Redo replays its records through PerformUndo as well, so this one class can make either
  // direction fail.
  void PerformUndo() override { throw std::runtime_error("replay failed"); }
};

TEST(UndoReplayFailure, LeavesAConsistentTreeAndNoHistory) {
  for (const bool failInRedo : {false, true}) {
    SCOPED_TRACE(failInRedo ? "redo" : "undo");
    auto doc = EditDocument(u"abc");
    // An earlier command gives the history a second action. It has to go as well when a replay
    // fails, because its record was made for a tree that no longer exists in that form.
    AppendChar(*doc, u'x');
    {
      TUndoActionGuard guard(*doc, TMathUndoType::mutDelete);
      doc->DoDeleteItems(&doc->List(), 0, 2);
      // Placed between the two deletions, so from whichever end the replay starts, one is already
      // undone and the other is not when this raises. The open action is reachable only while the
      // guard stands.
      if (!failInRedo) doc->GetUndoAction()->Add(std::make_unique<TThrowingUndoInfo>(doc->GetUndoAction()));
      doc->DoDeleteItems(&doc->List(), 0, 1);
      doc->Selection().SetNumbers(1, 1);
    }
    if (failInRedo) {
      doc->Undo();
      ASSERT_TRUE(doc->CanRedo());
      TMathUndoAction* redo = doc->RedoList().Item(0);
      redo->Add(std::make_unique<TThrowingUndoInfo>(redo));
      EXPECT_THROW(doc->Redo(), std::runtime_error);
    } else {
      EXPECT_THROW(doc->Undo(), std::runtime_error);
    }
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->CanRedo());
    // The command had set 1, 1; after a failure the caret goes to 0, a position that exists in
    // whatever tree is left.
    EXPECT_EQ(doc->Selection().Start(), 0);
    EXPECT_EQ(doc->Selection().End(), 0);
    EXPECT_TRUE(OwnersConsistent(doc->List()));
    // The tree still writes and reads back, and takes new commands.
    const TBytes bytes = StreamBytes(*doc);
    TMathEditDocument copy;
    TMathReader reader(bytes);
    copy.LoadData(reader);
    EXPECT_EQ(StreamBytes(copy), bytes);
    AppendChar(*doc, u'y');
    doc->Undo();
    EXPECT_EQ(StreamBytes(*doc), bytes);
  }
}

// ---- commands that raise ----

// Whatever shows the formula hears once, when the outermost command that raised has closed,
// whether the tree stands changed; a command that ends normally says nothing.
TEST(UndoFailedCommand, TellsOnceWhetherTheTreeStandsChanged) {
  struct Case {
    const char* Name;
    // A std::function, because some of the commands capture deleteThenRaise by reference, which a
    // function pointer could not hold.
    std::function<void(TMathEditDocument&)> Command;
    // What the listener hears: nothing, or whether the tree stands changed.
    std::optional<bool> Changed;
  };
  // One item deleted (or none) in one command, nested in another with ANested, then raising.
  const auto deleteThenRaise = [](TMathEditDocument& ADoc, int32_t ACount, bool ANested) {
    TUndoActionGuard guard(ADoc, TMathUndoType::mutDelete);
    ADoc.DoDeleteItems(&ADoc.List(), 0, ACount);
    // Declared after the outer guard, so it is destroyed first while the exception unwinds. The
    // nested close must stay silent and leave the telling to the outermost one.
    std::optional<TUndoActionGuard> inner;
    if (ANested) inner.emplace(ADoc, TMathUndoType::mutDelete);
    throw std::runtime_error("command");
  };
  const Case cases[] = {
      {"a command that ends normally", [](TMathEditDocument& ADoc) { AppendChar(ADoc, u'x'); }, std::nullopt},
      {"raising before any change", [&](TMathEditDocument& ADoc) { deleteThenRaise(ADoc, 0, false); }, false},
      {"raising after a change", [&](TMathEditDocument& ADoc) { deleteThenRaise(ADoc, 1, false); }, true},
      {"raising in a nested command", [&](TMathEditDocument& ADoc) { deleteThenRaise(ADoc, 1, true); }, true},
      {"refused as too deep after a change",
       [](TMathEditDocument& ADoc) {
         TUndoActionGuard guard(ADoc, TMathUndoType::mutInsert);
         ADoc.DoDeleteItems(&ADoc.List(), 0, 2);
         // Unlike a runtime_error, which leaves the deletion standing, this refusal has the
         // command taken back: both deleted atoms return, and the listener hears false.
         ADoc.RefuseNestingPast(ADoc.List(), kMaxAtomNestingDepth);
       },
       false},
      {"an undo that fails part way",
       [](TMathEditDocument& ADoc) {
         AppendChar(ADoc, u'x');
         ADoc.UndoList().Item(ADoc.UndoList().Count() - 1)->Add(
             std::make_unique<TThrowingUndoInfo>(ADoc.UndoList().Item(ADoc.UndoList().Count() - 1)));
         ADoc.Undo();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(u"abc");
    const TBytes before = StreamBytes(*doc);
    std::vector<bool> heard;
    TConnection listener = doc->OnCommandFailed.Connect([&](bool AChanged) { heard.push_back(AChanged); });
    try {
      c.Command(*doc);
    } catch (const std::exception&) {
    }
    // This asks whether a value is present, not what it is: a case that expects false holds a
    // value and goes on to the checks below.
    if (!c.Changed) {
      EXPECT_TRUE(heard.empty());
      continue;
    }
    // A list of exactly one element is expected, so being told twice fails just as silence does.
    EXPECT_EQ(heard, std::vector<bool>{*c.Changed});
    // What was told has to agree with the tree itself, judged by its bytes before and after.
    EXPECT_EQ(StreamBytes(*doc) != before, *c.Changed);
    EXPECT_TRUE(OwnersConsistent(doc->List()));
  }
}

}  // namespace
}  // namespace formulant
