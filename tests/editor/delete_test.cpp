// Deleting in the editing document: each type of selection, one atom, and Delete and
// Backspace by character and by word.
#include <gtest/gtest.h>

#include "atoms/kinds/fraction/fraction.h"
#include "tests/editor/edit_commands_fixture.h"

namespace formulant::testing {
namespace {

using ST = TStopType;
using SelT = TSelectionType;

// Adds no state of its own, so the tests share only what EditCommandsTest gives them. A typical
// test loads LaTeX, places the caret or builds a selection, deletes, and then compares the LaTeX,
// the undo count and the caret.
class DeleteTest : public EditCommandsTest {};

TEST_F(DeleteTest, ItemsOfAListGoAndTheCaretTakesTheirPlace) {
  struct Case {
    const char16_t* Latex;
    int32_t First, Last;
    const char* Expected;
    const char* Typed;  // after typing x where the items were
  };
  const Case cases[] = {
      {u"abcd", 1, 2, "a d", "a x d"},
      {u"abcd", 0, 1, "c d", "x c d"},
      {u"abcd", 2, 3, "a b", "a b x"},
      {u"abcd", 0, 3, "", "x"},
  };
  // First and Last are both inclusive: 1 to 2 of abcd takes b and c and leaves "a d". Deleting 0
  // to 3 empties the root list, which gets no placeholder.
  for (const Case& c : cases) {
    Load(c.Latex);
    const std::string before = Latex();
    Doc.DeleteSelection(TSelectionProperties::Create(&Root(), SelT::stItemsInList, c.First, c.Last), true);
    EXPECT_EQ(Latex(), c.Expected);
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastAction()->UndoType(), TMathUndoType::mutDelete);
    // Typing lands where the items were.
    Doc.InsertChar('x');
    EXPECT_EQ(Latex(), c.Typed);
    // Two undos are needed because typing and deleting are separate actions: the first takes back
    // the x, the second brings the items back.
    Doc.Undo();
    Doc.Undo();
    EXPECT_EQ(Latex(), before);
  }
}

TEST_F(DeleteTest, AWholeListThatHoldsAPlaceGivesWayToAPlaceholder) {
  // The numerator as a whole: a placeholder keeps its place.
  Load(u"\\frac{ab}{c}");
  // The cast is unchecked and holds only because the loaded LaTeX makes a fraction the first root
  // item.
  auto* fraction = static_cast<TMathFracAtom*>(Item(0));
  TMathAtom* numerator = fraction->GetSubAtom(0);
  ASSERT_TRUE(numerator->IsAtomList());
  Doc.DeleteSelection(TSelectionProperties::Create(numerator, SelT::stItemsInList, 0, 1), true);
  // The numerator is fetched again because the deletion put another atom in its place; the old
  // pointer is not used past this point.
  ASSERT_NE(fraction->GetSubAtom(0), nullptr);
  EXPECT_TRUE(fraction->GetSubAtom(0)->IsPlaceholder());
  // The caret is on the placeholder: typing replaces it.
  Doc.InsertChar('x');
  EXPECT_EQ(Latex(), "\\frac{x}{c}");

  // A group with scripts: the placeholder takes the scripts.
  Load(u"{ab}^{2}c");
  Doc.DeleteSelection(TSelectionProperties::Create(Item(0), SelT::stItemsInList, 0, 1), true);
  EXPECT_TRUE(Item(0)->IsPlaceholder());
  EXPECT_NE(Item(0)->GetSuperscript(), nullptr);
  // The two root items are the placeholder with its superscript and the c.
  EXPECT_EQ(Root().Count(), 2);

  // A script-less group among other items simply goes.
  Load(u"a{bc}d");
  // The selection below counts items inside the group, so the test first makes sure that {bc}
  // stayed one nested list at index 1 and was not merged into the root.
  ASSERT_TRUE(Item(1)->IsAtomList());
  Doc.DeleteSelection(TSelectionProperties::Create(Item(1), SelT::stItemsInList, 0, 1), true);
  EXPECT_EQ(Latex(), "a d");
  Doc.InsertChar('x');
  EXPECT_EQ(Latex(), "a x d");
}

// Character ranges end before To, unlike item ranges: 1 to 3 of abcde takes b and c and leaves
// "ade" with the caret at index 1. When the cut touches an end of the text, the caret stands
// before or after the base and its index is 0.
TEST_F(DeleteTest, CharactersOfABaseGoAndTheCaretStaysInTheText) {
  struct Case {
    int32_t From, To;
    const char* Expected;
    ST CaretType;
    int32_t CaretIndex;
  };
  const Case cases[] = {
      {0, 2, "\\text{cde}", ST::stBeforeBase, 0},
      {1, 3, "\\text{ade}", ST::stInsideBase, 1},
      {3, 5, "\\text{abc}", ST::stAfterBase, 0},
  };
  for (const Case& c : cases) {
    Load(u"\\text{abcde}^{2}");
    Doc.DeleteSelection(TSelectionProperties::Create(Item(0), SelT::stCharsInBase, c.From, c.To), true);
    EXPECT_EQ(Latex(), std::string(c.Expected) + "^{2}");
    EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(Item(0), c.CaretType, c.CaretIndex))) << c.Expected;
  }
}

TEST_F(DeleteTest, ABaseOrAnItemBecomesAPlaceholder) {
  Load(u"\\frac{a^{2}}{b}");
  const std::string before = Latex();
  auto* fraction = static_cast<TMathFracAtom*>(Item(0));
  TMathAtom* numerator = fraction->GetSubAtom(0);
  // A single atom with a script fills the numerator directly, without a list around it, so the
  // selection can name the atom itself.
  ASSERT_FALSE(numerator->IsAtomList());
  // The base alone: the scripts stay on the placeholder.
  Doc.DeleteSelection(TSelectionProperties::Create(numerator, SelT::stBase, 0, 0), true);
  TMathAtom* placeholder = fraction->GetSubAtom(0);
  ASSERT_TRUE(placeholder->IsPlaceholder());
  EXPECT_NE(placeholder->GetSuperscript(), nullptr);
  EXPECT_TRUE(CaretStop().IsEqual(TStopProperties::Create(placeholder, ST::stBeforeBase)));
  Doc.Undo();
  EXPECT_EQ(Latex(), before);
  // The whole item: the scripts go with it.
  Doc.DeleteSelection(TSelectionProperties::Create(fraction->GetSubAtom(0), SelT::stItem, 0, 0), true);
  EXPECT_TRUE(fraction->GetSubAtom(0)->IsPlaceholder());
  EXPECT_FALSE(fraction->GetSubAtom(0)->HaveScripts());
}

// Covers both entry points: an empty selection passed in, and the document's own selection, which
// is only a caret after loading.
TEST_F(DeleteTest, NothingSelectedDeletesNothingAndLeavesNoAction) {
  Load(u"ab");
  Doc.DeleteSelection({}, true);
  Doc.DeleteCurrentSelection();
  EXPECT_EQ(Latex(), "a b");
  EXPECT_EQ(Actions(), 0);
}

TEST_F(DeleteTest, DeletingWithoutMovingTheCaretKeepsItsNumbers) {
  Load(u"abc");
  Caret(Item(2), ST::stAfterItem);
  const int32_t caret = Doc.Selection().End();
  // With false as the second argument the caret's stored number stays the same although the
  // formula before it got shorter by one item. The test compares that number, not the place it
  // denotes.
  Doc.DeleteSelection(TSelectionProperties::Create(&Root(), SelT::stItemsInList, 0, 0), false);
  EXPECT_EQ(Latex(), "b c");
  EXPECT_EQ(Doc.Selection().End(), caret);
}

TEST_F(DeleteTest, DeleteAtomChoosesTheSelectionThatFitsTheAtom) {
  Load(u"a^{2}b");
  // No atom and the root list itself are both refused with false, so neither call changes the
  // formula.
  EXPECT_FALSE(Doc.DeleteAtom(nullptr, true, true));
  EXPECT_FALSE(Doc.DeleteAtom(&Root(), true, true));
  // Keeping the scripts leaves a placeholder that carries them.
  EXPECT_TRUE(Doc.DeleteAtom(Item(0), false, true));
  EXPECT_TRUE(Item(0)->IsPlaceholder());
  EXPECT_NE(Item(0)->GetSuperscript(), nullptr);
  Doc.Undo();
  // The second argument decides about the scripts: true removes them with the atom, so only b is
  // left, while false above kept them.
  EXPECT_TRUE(Doc.DeleteAtom(Item(0), true, true));
  EXPECT_EQ(Latex(), "b");
}

TEST_F(DeleteTest, BackspaceAfterAFractionSelectsItAndASecondDeletesIt) {
  Load(u"a\\frac{1}{2}");
  Caret(Item(1), ST::stAfterItem);
  // The result is true although nothing was deleted: selecting the fraction already counts as
  // handling the key. The LaTeX stays the same and no undo action is made.
  EXPECT_TRUE(Doc.DeleteChar(true));
  EXPECT_EQ(Latex(), "a \\frac{1}{2}");
  EXPECT_EQ(Actions(), 0);
  const TSelectionProperties sel = Selected();
  EXPECT_EQ(sel.SelectionType, SelT::stItemsInList);
  EXPECT_EQ(sel.StartIndex, 1);
  EXPECT_EQ(sel.EndIndex, 1);
  EXPECT_TRUE(Doc.DeleteChar(true));
  EXPECT_EQ(Latex(), "a");
  EXPECT_EQ(Actions(), 1);
  EXPECT_FALSE(Doc.Selection().IsSelection());
}

// Deleting at the outer edge of the formula returns false. With the caret after b, Backspace takes
// b and Delete takes c; inside a text base, index 1 lies between a and b.
TEST_F(DeleteTest, DeleteAndBackspaceTakeOneCharacter) {
  struct Case {
    const char16_t* Latex;
    int32_t Item;
    ST Stop;
    int32_t Index;
    bool Backspace;
    bool Result;
    const char* Expected;
  };
  const Case cases[] = {
      {u"abc", 1, ST::stAfterItem, 0, true, true, "a c"},
      {u"abc", 1, ST::stAfterItem, 0, false, true, "a b"},
      {u"abc", 0, ST::stBeforeItem, 0, true, false, "a b c"},
      {u"abc", 2, ST::stAfterItem, 0, false, false, "a b c"},
      {u"\\text{abc}", 0, ST::stInsideBase, 1, true, true, "\\text{bc}"},
      {u"\\text{abc}", 0, ST::stInsideBase, 1, false, true, "\\text{ac}"},
  };
  for (const Case& c : cases) {
    Load(c.Latex);
    Caret(Item(c.Item), c.Stop, c.Index);
    EXPECT_EQ(Doc.DeleteChar(c.Backspace), c.Result) << c.Expected;
    EXPECT_EQ(Latex(), c.Expected);
    // The result also tells how many undo actions to expect, so a refused deletion must not leave
    // an empty one behind.
    EXPECT_EQ(Actions(), c.Result ? 1 : 0) << c.Expected;
  }
}

TEST_F(DeleteTest, WithASelectionDeleteCharAndDeleteWordDeleteIt) {
  // Runs once through DeleteChar and once through DeleteWord. A selection takes precedence in
  // both, so items 0 and 1 go as one action and only c stays.
  for (bool word : {false, true}) {
    Load(u"abc");
    SelectItems(0, 1);
    EXPECT_TRUE(word ? Doc.DeleteWord(true) : Doc.DeleteChar(false));
    EXPECT_EQ(Latex(), "c");
    EXPECT_EQ(Actions(), 1);
  }
}

// The space in the source makes no item, so the root holds x, =, a, b, c at indexes 0 to 4 and
// item 3 is b.
TEST_F(DeleteTest, DeleteWordTakesTheRunOfWordPartsAtTheCaret) {
  Load(u"x=ab c");
  // After the letters a and b: Backspace takes both; the operator stops the word.
  Caret(Item(3), ST::stAfterItem);
  EXPECT_TRUE(Doc.DeleteWord(true));
  EXPECT_EQ(Latex(), "x = c");
  EXPECT_EQ(Actions(), 1);
  // Item 1 is the operator. With no word part directly before the caret, the call returns false
  // and the action count stays at 1.
  Caret(Item(1), ST::stAfterItem);
  EXPECT_FALSE(Doc.DeleteWord(true));
  EXPECT_EQ(Actions(), 1);
}

}  // namespace
}  // namespace formulant::testing
