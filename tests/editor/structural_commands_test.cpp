// The structural commands of the editing document: what each does to the tree and the caret,
// and that its one undo action gives back the tree it found.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/space/space.h"
#include "atoms/list/list_layout.h"
#include "editor/document/edit_document.h"
#include "foundations/text/unicode.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/support/edit_properties.h"
#include "tests/support/ink_canvas.h"

namespace formulant {
namespace {

using testing::EditDocument;
using testing::OwnersConsistent;
using testing::ReadLatex;
using testing::StreamBytes;
using T = TStopType;

// The index is fixed at 0, which suits stops before or after an item or its base; a stop inside a
// text would need its character index.
TStopProperties Stop(TMathAtom* AAtom, TStopType AType) { return TStopProperties::Create(AAtom, AType, 0); }

// The caret's canonical stop.
TStopProperties Caret(TMathEditDocument& ADoc) { return ADoc.Selection().ToPosition(false, false); }

// Works on its own copy, so the caller's stop stays as it was. Several stops can name one caret
// place, and Caret returns the canonical one, so an expected stop has to pass through here before
// the two are compared.
TStopProperties Canonical(TStopProperties AStop) {
  AStop.Normalize();
  return AStop;
}

// Undo gives back the bytes before, redo those after, and again.
void ExpectUndoRedoRoundTrip(TMathEditDocument& ADoc, const TBytes& ABefore) {
  // Call it right after a single command on a document with no earlier actions, with ABefore taken
  // just before that command. It ends on a redo, so the document is left in the state after the
  // command and the caller can go on from there. A failed assertion here ends only this helper,
  // not the test that called it.
  const TBytes after = StreamBytes(ADoc);
  ASSERT_EQ(ADoc.UndoList().Count(), 1) << "one command, one action";
  // The second round shows that an action which has been undone and redone can still be undone, so
  // neither direction uses up what the other needs.
  for (int round = 0; round < 2; ++round) {
    ADoc.Undo();
    EXPECT_EQ(StreamBytes(ADoc), ABefore);
    // The links from children to their owners are checked apart from the bytes, because a tree can
    // hold the right content and still have an atom pointing to the wrong owner.
    EXPECT_TRUE(OwnersConsistent(ADoc.List()));
    ADoc.Redo();
    EXPECT_EQ(StreamBytes(ADoc), after);
    EXPECT_TRUE(OwnersConsistent(ADoc.List()));
  }
}

// ---- grouping ----

TEST(StructuralGroup, GroupCurrentGroupsEvenOneItemAndUngroupCurrentDissolvesTheGroup) {
  // CanGroupCurrent refuses a range of one item, yet GroupCurrent carries it out all the same. The
  // row 1..1 pins down this difference, and the CanGroup column serves again for CanUngroupCurrent
  // further down.
  struct Case {
    int32_t From, To;
    bool CanGroup;
  };
  for (const Case c : {Case{1, 1, false}, Case{0, 2, true}, Case{1, 2, true}}) {
    SCOPED_TRACE(c.From * 10 + c.To);
    auto doc = EditDocument(u"a+b");
    TMathAtomList& root = doc->List();
    // The item pointers are kept so that later checks can demand the very same atoms, moved into
    // the group and back, and not equal copies.
    std::vector<TMathAtom*> items(root.List().size());
    for (size_t i = 0; i < items.size(); ++i) items[i] = root.Item(static_cast<int32_t>(i));
    ASSERT_TRUE(doc->Selection().SetSelectionProperties(
        TSelectionProperties::Create(&root, TSelectionType::stItemsInList, c.From, c.To)));
    const TBytes before = StreamBytes(*doc);
    EXPECT_EQ(doc->CanGroupCurrent(), c.CanGroup);
    ASSERT_TRUE(doc->GroupCurrent());
    auto* group = dynamic_cast<TMathAtomList*>(root.Item(c.From));
    ASSERT_NE(group, nullptr);
    // Both ends of the range are included: 0..2 gives a group of 3 items, 1..1 a group of one.
    EXPECT_EQ(group->Count(), c.To - c.From + 1);
    EXPECT_EQ(group->Item(0), items[static_cast<size_t>(c.From)]);
    // The group is selected: as a list item, or, holding one item, through that item.
    const TSelectionProperties grouped = doc->Selection().GetSelectionProperties();
    EXPECT_EQ(grouped.SelectionType, TSelectionType::stItemsInList);
    EXPECT_TRUE((grouped.Atom == &root && grouped.StartIndex == c.From && grouped.EndIndex == c.From) ||
                (grouped.Atom == group && grouped.StartIndex == 0 && grouped.EndIndex == group->Count() - 1));
    // The group pointer is used again after this round trip, so the redo inside it has to put back
    // the same group object.
    ExpectUndoRedoRoundTrip(*doc, before);

    // CanUngroupCurrent refuses a group of one item just as CanGroupCurrent did, so that row names
    // the group directly to dissolve it.
    EXPECT_EQ(doc->CanUngroupCurrent(), c.CanGroup);
    if (c.CanGroup)
      ASSERT_TRUE(doc->UngroupCurrent());
    else
      ASSERT_TRUE(doc->Ungroup(group, true));
    // Once the group is gone the root has its three original items in their old places, and the
    // selection is again the range that was grouped.
    EXPECT_EQ(root.Count(), 3);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(root.Item(static_cast<int32_t>(i)), items[i]);
    const TSelectionProperties selection = doc->Selection().GetSelectionProperties();
    EXPECT_EQ(selection.SelectionType, TSelectionType::stItemsInList);
    EXPECT_EQ(selection.StartIndex, c.From);
    EXPECT_EQ(selection.EndIndex, c.To);
    // Undo of the ungroup puts the very same group object back.
    doc->Undo();
    EXPECT_EQ(root.Item(c.From), group);
    EXPECT_EQ(group->Item(0), items[static_cast<size_t>(c.From)]);
  }
}

// The root list has no owner to take its items, so it cannot be dissolved. The refused call must
// not leave an empty action behind.
TEST(StructuralGroup, CanUngroupRefusesTheRootAndSubListsThatWouldLoseScripts) {
  auto doc = EditDocument(u"a");
  EXPECT_FALSE(doc->CanUngroup(&doc->List()));
  EXPECT_FALSE(doc->Ungroup(&doc->List(), false));
  EXPECT_FALSE(doc->CanUndo());

  // A sub-list with a superscript and two items.
  auto list = std::make_unique<TMathAtomList>();
  // The superscript belongs to x and y together. With the list gone no single atom could carry it
  // with the same meaning, so ungrouping is refused; with one item the script can move to that
  // item, as the next test shows.
  list->AddAtom(CreateInputAtomByChar('x'));
  list->AddAtom(CreateInputAtomByChar('y'));
  list->AddSuperscript(CreateInputAtomByChar('2'));
  // Taken before the move: afterwards the unique_ptr is empty and the document owns the list.
  TMathAtomList* raw = list.get();
  doc->List().AddAtom(std::move(list));
  EXPECT_FALSE(doc->CanUngroup(raw));
  EXPECT_FALSE(doc->Ungroup(raw, false));
}

TEST(StructuralGroup, UngroupingASubListWithASuperscriptGivesTheScriptToItsOnlyItem) {
  auto doc = EditDocument(u"a");
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(CreateInputAtomByChar('x'));
  list->AddSuperscript(CreateInputAtomByChar('2'));
  TMathAtomList* sub = list.get();
  // x and its future superscript are remembered by address, so the checks can tell a script that
  // moved from one that was rebuilt.
  TMathAtom* x = sub->Item(0);
  TMathAtom* two = sub->GetSuperscript();
  doc->List().AddAtom(std::move(list));
  doc->List().AddAtom(CreateInputAtomByChar('b'));
  // The items were added to the tree directly and not by a command, so the stops are brought up to
  // date before the caret is used. No action was recorded for them either, which the round trip
  // below relies on when it expects exactly one.
  doc->UpdateStops(&doc->List());
  const TBytes before = StreamBytes(*doc);

  ASSERT_TRUE(doc->CanUngroup(sub));
  ASSERT_TRUE(doc->Ungroup(sub, false));
  EXPECT_EQ(doc->List().Item(1), x);
  EXPECT_EQ(x->GetSuperscript(), two);
  EXPECT_TRUE(Caret(*doc).IsEqual(Canonical(Stop(x, T::stAfterItem))));
  ExpectUndoRedoRoundTrip(*doc, before);
  // The round trip ended on a redo, so one more undo is needed to look at the restored sub-list.
  // The superscript must be back on the sub-list and gone from x, or it would be there twice.
  doc->Undo();
  EXPECT_EQ(doc->List().Item(1), sub) << "the same sub-list is back";
  EXPECT_EQ(sub->Item(0), x);
  EXPECT_EQ(sub->GetSuperscript(), two);
  EXPECT_EQ(x->GetSuperscript(), nullptr);
}

// ---- break alignment ----

// a = b + c, a break aligned under the second operator, then d: laid out for an editor.
class StructuralBreakAlign : public ::testing::Test {
 protected:
  // The root holds a, =, b, + and c as items 0 to 4, the break as item 5 and d as item 6. The
  // pointer to the break is taken before the list becomes its owner.
  void SetUp() override {
    doc = EditDocument(u"a=b+c");
    auto breakAtom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, 2, true);
    breakAtom_ = breakAtom.get();
    doc->List().AddAtom(std::move(breakAtom));
    doc->List().AddAtom(CreateInputAtomByChar('d'));
    // The edit properties have to be in the layout data before the list is prepared, since the
    // layout is made for editing and the test reads line information from it.
    canvas.layout.EditProperties = &edit;
    TLayoutData box;
    TRect ink;
    doc->List().GetListViewInfo()->PrepareList(canvas.layout, true, TTeXSize::Default(), box, ink);
    // The caret goes after d, on the line that the break begins, which is the line whose alignment
    // the commands change.
    doc->Selection().SetPosition(Stop(doc->List().Item(doc->List().Count() - 1), T::stAfterItem));
  }
  // Reads the alignment from the atom itself, where it is stored as bytes, so the checks do not
  // depend on a layout made before the command.
  int32_t AlignAt() {
    TBytes value;
    breakAtom_->GetSimpleProperty(TMathAtomSimpleProperty::mspBreakAlignAt, 0, value);
    return BytesToInt32(value);
  }

  testing_ink::InkCanvas canvas{200, 100};
  testing::TTestEditProperties edit;
  std::unique_ptr<TMathEditDocument> doc;
  // Owned by the document's list; valid as long as the break stays in it.
  TMathAtom* breakAtom_ = nullptr;
};

// The first line offers two positions, one for each operator, and the break already stands at 2. A
// step of 1 would lead to 3, so it is refused and leaves no action; a step of -1 leads to 1, and
// its undo returns to 2.
TEST_F(StructuralBreakAlign, AtTheLargestPositionAShiftRightChangesNothing) {
  const TLineInfo* first = nullptr;
  const TLineInfo* line = nullptr;
  ASSERT_TRUE(doc->List().Item(doc->List().Count() - 1)->GetEditInfo()->FindLineBreakInfo(first, line));
  // These two checks secure the starting point: if the layout found another number of positions,
  // the refusal below would prove nothing about the upper limit.
  ASSERT_EQ(first->CalculateBreaks(), 2);
  ASSERT_EQ(line->BreakAlignAt, 2);
  EXPECT_FALSE(doc->CanChangeBreakAlign(1));
  EXPECT_FALSE(doc->ChangeBreakAlign(1));
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_EQ(AlignAt(), 2);

  EXPECT_TRUE(doc->CanChangeBreakAlign(-1));
  ASSERT_TRUE(doc->ChangeBreakAlign(-1));
  EXPECT_EQ(AlignAt(), 1);
  EXPECT_EQ(doc->UndoList().Item(0)->UndoType(), TMathUndoType::mutChangeProperty);
  doc->Undo();
  EXPECT_EQ(AlignAt(), 2);
}

// ---- children ----

TEST(StructuralChildren, RemoveChildSafetyKeepsTheSelectionUnlessItWasInsideTheChild) {
  // A caret inside the superscript would be left on an atom that is no longer in the tree, so it
  // moves to the place before the base of x. A caret after y is not touched by the removal and
  // stays.
  struct Case {
    const char* Name;
    bool CaretInside;
  };
  for (const Case c : {Case{"caret inside the superscript", true}, Case{"caret after y", false}}) {
    SCOPED_TRACE(c.Name);
    auto doc = EditDocument(u"x^{ab}+y");
    TMathAtom* x = doc->List().Item(0);
    TMathAtom* y = doc->List().Item(2);
    ASSERT_NE(x->GetSuperscript(), nullptr);
    // Takes b, the second item, when the script is a list, and the script itself when it is a
    // single atom.
    TMathAtom* inside = x->GetSuperscript()->IsAtomList() ? static_cast<TMathAtomList*>(x->GetSuperscript())->Item(1)
                                                          : x->GetSuperscript();
    doc->Selection().SetPosition(c.CaretInside ? Stop(inside, T::stBeforeItem) : Stop(y, T::stAfterItem));
    const TBytes before = StreamBytes(*doc);
    ASSERT_TRUE(doc->RemoveChildSafety(x, TMathChildType::mctSuperscript));
    EXPECT_EQ(x->GetSuperscript(), nullptr);
    const TStopProperties expected = c.CaretInside ? Canonical(Stop(x, T::stBeforeBase)) : Canonical(Stop(y, T::stAfterItem));
    EXPECT_TRUE(Caret(*doc).IsEqual(expected));
    EXPECT_EQ(doc->UndoList().Item(0)->UndoType(), TMathUndoType::mutDelete);
    ExpectUndoRedoRoundTrip(*doc, before);
  }
}

// An index equal to the count appends, so with two arguments 0 to 2 are accepted, and 3 and -1 are
// refused without an action or a change in the bytes. The new argument is a placeholder standing
// at the given index.
TEST(StructuralChildren, AddArgumentAcceptsIndexesUpToTheArgumentCount) {
  struct Case {
    int32_t Index;
    bool Added;
  };
  for (const Case c : {Case{2, true}, Case{0, true}, Case{3, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.Index);
    auto doc = EditDocument(u"a{bc}");
    auto* args = dynamic_cast<TMathAtomList*>(doc->List().Item(1));
    ASSERT_NE(args, nullptr);
    // The limits in the table count on exactly two arguments.
    ASSERT_EQ(args->GetChildCount(TMathChildType::mctItem), 2);
    const TBytes before = StreamBytes(*doc);
    EXPECT_EQ(doc->AddArgument(args, c.Index), c.Added);
    if (!c.Added) {
      EXPECT_FALSE(doc->CanUndo());
      EXPECT_EQ(StreamBytes(*doc), before);
      continue;
    }
    ASSERT_EQ(args->Count(), 3);
    EXPECT_TRUE(args->Item(c.Index)->IsPlaceholder());
    EXPECT_EQ(doc->UndoList().Item(0)->UndoType(), TMathUndoType::mutInsert);
    ExpectUndoRedoRoundTrip(*doc, before);
  }
}

TEST(StructuralChildren, EachCommandIsOneActionThatUndoesExactly) {
  struct Case {
    const char16_t* Latex;
    std::function<bool(TMathEditDocument&)> Run;
  };
  // Each row names a formula and one command to run on it. The last three ExtractBase rows have
  // content in several parts, some of them empty, and adding a superscript is tried on an atom
  // that already has one.
  const Case cases[] = {
      {u"x_1^2+y", [](TMathEditDocument& d) { return d.SwapScripts(d.List().Item(0)); }},
      {u"x_1^2+y", [](TMathEditDocument& d) { return d.RemoveChild(d.List().Item(0), TMathChildType::mctSubscript); }},
      {u"x_1^2+y",
       [](TMathEditDocument& d) {
         // Both scripts go into one set, so that their removal is a single command and a single
         // action.
         TMathChildTypes types;
         types.Include(TMathChildType::mctSuperscript);
         types.Include(TMathChildType::mctSubscript);
         return d.RemoveChilds(d.List().Item(0), types);
       }},
      {u"x^2+y", [](TMathEditDocument& d) { return d.AddChild(d.List().Item(0), TMathChildType::mctSuperscript); }},
      {u"x+y", [](TMathEditDocument& d) { return d.AddChild(d.List().Item(0), TMathChildType::mctPreSubscript); }},
      {u"\\sqrt[3]{x}+y",
       [](TMathEditDocument& d) { return d.RemoveDegree(dynamic_cast<TMathSqrtAtom*>(d.List().Item(0))); }},
      {u"a{bcd}", [](TMathEditDocument& d) { return d.DeleteArgument(d.List().Item(1), 1); }},
      {u"\\sqrt{x+1}", [](TMathEditDocument& d) { return d.ExtractBase(d.List().Item(0)); }},
      // Content of several parts: the fence's items, the toggle's alternatives, the choice's branches.
      {u"a\\fenced{b}{c} \\endfenced", [](TMathEditDocument& d) { return d.ExtractBase(d.List().Item(1)); }},
      {u"a\\toggle{b}{c} \\endtoggle", [](TMathEditDocument& d) { return d.ExtractBase(d.List().Item(1)); }},
      {u"a\\mathchoice{b}{}{c}{}", [](TMathEditDocument& d) { return d.ExtractBase(d.List().Item(1)); }},
      {u"x_{ab}+c",
       [](TMathEditDocument& d) { return d.ExtractChild(d.List().Item(0), TMathChildType::mctSubscript, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Latex));
    // A new document for each row keeps the undo list empty before the command, as the round trip
    // requires.
    auto doc = EditDocument(c.Latex);
    const TBytes before = StreamBytes(*doc);
    ASSERT_TRUE(c.Run(*doc));
    // A command that answered true without changing the tree would pass the round trip, so a
    // difference is demanded first.
    EXPECT_NE(StreamBytes(*doc), before);
    ExpectUndoRedoRoundTrip(*doc, before);
  }
}

// x has no scripts to swap or remove, no degree and no base to extract, the root list cannot be
// extracted from, and an empty selection gives nothing to group. The single CanUndo check at the
// end covers all six calls.
TEST(StructuralChildren, CommandsThatCannotApplyLeaveNoAction) {
  auto doc = EditDocument(u"x+y");
  TMathAtom* x = doc->List().Item(0);
  EXPECT_FALSE(doc->SwapScripts(x));
  EXPECT_FALSE(doc->RemoveChild(x, TMathChildType::mctSuperscript));
  EXPECT_FALSE(doc->RemoveChildSafety(x, TMathChildType::mctDegree));
  EXPECT_FALSE(doc->ExtractBase(x));
  EXPECT_FALSE(doc->ExtractBase(&doc->List()));
  EXPECT_FALSE(doc->Group(TSelectionProperties{}, true));
  EXPECT_FALSE(doc->CanUndo());
}

// ---- extracting ----

TEST(StructuralExtract, ExtractingTheBaseOfABoxPutsItsItemsIntoTheList) {
  auto doc = EditDocument(u"a\\boxed{xy}b");
  auto* box = dynamic_cast<TMathBoxedAtom*>(doc->List().Item(1));
  ASSERT_NE(box, nullptr);
  bool isChild = false;
  auto* base = dynamic_cast<TMathAtomList*>(box->GetExtractBase(isChild));
  ASSERT_NE(base, nullptr);
  ASSERT_EQ(base->Count(), 2);
  // The codes are read while the box still holds its base. Comparing codes and not addresses
  // leaves open whether the extraction moves the atoms or copies them.
  const uint32_t x = base->Item(0)->GetCharCode();
  const uint32_t y = base->Item(1)->GetCharCode();
  const TBytes before = StreamBytes(*doc);
  ASSERT_TRUE(doc->ExtractBase(box));
  TMathAtomList& root = doc->List();
  // The box was one item of three; its two items take its place, which makes a, x, y, b. The caret
  // goes before the first of them.
  ASSERT_EQ(root.Count(), 4);
  EXPECT_EQ(root.Item(1)->GetCharCode(), x);
  EXPECT_EQ(root.Item(2)->GetCharCode(), y);
  EXPECT_TRUE(Caret(*doc).IsEqual(Canonical(Stop(root.Item(1), T::stBeforeItem))));
  EXPECT_EQ(doc->UndoList().Item(0)->UndoType(), TMathUndoType::mutReplace);
  ExpectUndoRedoRoundTrip(*doc, before);
}

// Undo of an extraction gives back the atom with its own scripts only, and the base with its
// own: the atom's scripts and its base's used to merge on the way back whenever each had one.
TEST(StructuralExtract, UndoOfAnExtractionKeepsTheScriptsOfTheAtomAndOfItsBaseApart) {
  const char16_t* const formulas[] = {
      u"\\hat{u^{2}}_{n}",        u"\\sqrt{y_{k}}^{2}",       u"\\underbrace{x+y}_{n}",
      u"\\overline{a}_{1}^{2}",   u"\\boxed{b_{1}}^{2}",      u"\\left(c_{1}\\right)",
      u"\\hat{u^{2}}^{3}",        u"\\mathop{d}\\limits_{i}", u"\\overbrace{p}^{q}",
  };
  // The inner loop uses added as an index into this array; -1 stands for the round in which the
  // base gets no extra script.
  const TMathChildType scripts[] = {TMathChildType::mctSuperscript, TMathChildType::mctSubscript,
                                    TMathChildType::mctPreSuperscript, TMathChildType::mctPreSubscript};
  for (const char16_t* formula : formulas) {
    // As read, then with each script added to the base first (where the kind has a base).
    for (int added = -1; added < 4; ++added) {
      SCOPED_TRACE(Utf16ToUtf8(formula) + " base script " + std::to_string(added));
      // Fence matching on, for the fence.
      auto doc = std::make_unique<TMathEditDocument>();
      doc->SetList(ReadLatex(formula), true);
      // Taken before scripts are added, and so distinct from the bytes taken just before the
      // extraction. It is the state that undoing all the actions has to reach.
      const TBytes original = StreamBytes(*doc);
      TMathAtom* atom = doc->List().Item(0);
      ASSERT_NE(atom, nullptr);
      // A script on a fence is typed after the matching (the reader gives it to the closing
      // delimiter).
      if (!atom->HaveScripts()) {
        ASSERT_TRUE(doc->AddChild(atom, TMathChildType::mctSuperscript));
      }
      if (added >= 0) {
        bool isChild = false;
        TMathAtom* base = atom->GetExtractBase(isChild);
        // A kind without a base has nothing to receive a script; its extraction has already been
        // tried in the round with -1.
        if (!base) continue;
        // A script that the base already has is left alone, so \hat{u^{2}} may enter the
        // extraction as it was read.
        if (!base->GetChild(scripts[added], 0)) {
          ASSERT_TRUE(doc->AddChild(base, scripts[added]));
        }
      }
      const TBytes before = StreamBytes(*doc);
      const int scriptsBefore = atom->CountScripts();
      ASSERT_TRUE(doc->ExtractBase(atom));
      const TBytes after = StreamBytes(*doc);
      // Nothing is lost: the atom's scripts are all on what took its place.
      EXPECT_EQ(doc->List().Item(0)->CountScripts() >= scriptsBefore, true);
      // The loop is written out here because the shared round trip expects a single action, while
      // adding scripts may have put one or two more before the extraction.
      for (int round = 0; round < 2; ++round) {
        doc->Undo();
        EXPECT_EQ(StreamBytes(*doc), before);
        EXPECT_TRUE(OwnersConsistent(doc->List()));
        doc->Redo();
        EXPECT_EQ(StreamBytes(*doc), after);
      }
      while (doc->CanUndo()) doc->Undo();
      // All actions are undone by now, the added scripts included, so the tree must equal the
      // formula as it was read.
      EXPECT_EQ(StreamBytes(*doc), original);
      EXPECT_TRUE(OwnersConsistent(doc->List()));
    }
  }
}

}  // namespace
}  // namespace formulant
