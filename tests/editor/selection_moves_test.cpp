// Caret moves, selection moves and the ranges Delete and Backspace remove.
#include <gtest/gtest.h>

#include "atoms/kinds/fraction/fraction.h"
#include "tests/editor/selection_fixture.h"

namespace formulant {
namespace {

using namespace selection_testing;

using SelectionCaret = SelectionFixture;

TEST_F(SelectionCaret, CharacterMoveCollapsesASelectionFirst) {
  Load(u"abcd");
  struct Case {
    int32_t start, end;
    bool right;
    int32_t caret;
  };
  for (const Case c : {Case{1, 3, true, 3}, Case{3, 1, true, 3}, Case{1, 3, false, 1}, Case{3, 1, false, 1},
                       Case{0, Total() - 1, true, Total() - 1}, Case{Total() - 1, 0, false, 0}}) {
    sel.SetNumbers(c.start, c.end);
    // True even where no further stop exists: the selection went away.
    EXPECT_TRUE(sel.MoveCaret(c.right)) << c.start << ".." << c.end;
    EXPECT_EQ(sel.Start(), c.caret);
    EXPECT_EQ(sel.End(), c.caret);
  }
  sel.SetNumbers(1, 3);
  ASSERT_TRUE(sel.MoveCaret(true));
  EXPECT_TRUE(sel.MoveCaret(true));
  EXPECT_EQ(sel.End(), 4);
}

TEST_F(SelectionCaret, CharacterMoveStopsAtTheEnds) {
  Load(uR"(a+\frac{1}{2})");
  sel.SetNumbers(Total() - 1, Total() - 1);
  EXPECT_FALSE(sel.MoveCaret(true));
  EXPECT_EQ(sel.End(), Total() - 1);
  sel.SetNumbers(0, 0);
  EXPECT_FALSE(sel.MoveCaret(false));
  EXPECT_EQ(sel.End(), 0);
  // Every stop on the way is visited once.
  int32_t moves = 0;
  while (sel.MoveCaret(true)) ++moves;
  EXPECT_EQ(moves, Total() - 1);
}

TEST_F(SelectionCaret, WordMoveStopsBeforeAnOperator) {
  // Letters and a space are word parts, the plus operator is not.
  Load(uR"(ab\,c+d)");
  ASSERT_EQ(Root().Count(), 6);
  sel.SetNumbers(0, 0);
  ASSERT_TRUE(sel.MoveCaretWord(true));
  EXPECT_EQ(sel.End(), Number(Item(4), T::stBeforeItem));
  EXPECT_FALSE(sel.IsSelection());
  // No word part to the right of the caret now: one stop.
  const int32_t before = sel.End();
  ASSERT_TRUE(sel.MoveCaretWord(true));
  EXPECT_EQ(sel.End(), before + 1);
  // Back over d, then the operator alone, then the whole word to the start.
  ASSERT_TRUE(sel.MoveCaretWord(true));
  EXPECT_EQ(sel.End(), Total() - 1);
  ASSERT_TRUE(sel.MoveCaretWord(false));
  EXPECT_EQ(sel.End(), Number(Item(5), T::stBeforeItem));
  ASSERT_TRUE(sel.MoveCaretWord(false));
  EXPECT_EQ(sel.End(), Number(Item(4), T::stBeforeItem));
  ASSERT_TRUE(sel.MoveCaretWord(false));
  EXPECT_EQ(sel.End(), 0);
  EXPECT_FALSE(sel.MoveCaretWord(false));
}

TEST_F(SelectionCaret, WordStops) {
  Load(uR"(x^2ab+\hbox{xyz})");
  TMathAtom* text = Item(4);
  struct Case {
    const char* name;
    TStopProperties from;
    bool right;
    bool found;
    TStopProperties to;
  };
  const Case cases[] = {
      {"an atom with scripts is no word part", {Item(1), T::stBeforeItem, 0}, false, false, {}},
      {"right from before a", {Item(1), T::stBeforeItem, 0}, true, true, {Item(3), T::stBeforeItem, 0}},
      {"left from after b", {Item(2), T::stAfterItem, 0}, false, true, {Item(1), T::stBeforeItem, 0}},
      {"inside a text to its end", {text, T::stInsideBase, 1}, true, true, {text, T::stAfterBase, 0}},
      {"inside a text to its start", {text, T::stInsideBase, 2}, false, true, {text, T::stBeforeBase, 0}},
      {"the last word ends after the last item", {Item(3), T::stBeforeItem, 0}, true, false, {}},
      {"a part of a structure is no list item", {Item(0)->GetSuperscript(), T::stBeforeItem, 0}, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStopProperties to;
    ASSERT_EQ(sel.FindWordStop(c.from, c.right, to), c.found);
    if (c.found) {
      EXPECT_TRUE(Same(to, c.to));
    }
  }
  // Over the last item of the list: the stop after it.
  Load(u"x+ab");
  TStopProperties to;
  ASSERT_TRUE(sel.FindWordStop({Item(2), T::stBeforeItem, 0}, true, to));
  EXPECT_TRUE(Same(to, {Item(3), T::stAfterItem, 0}));
}

TEST_F(SelectionCaret, DocumentEnds) {
  Load(u"a+b");
  sel.SetNumbers(1, 2);
  EXPECT_TRUE(sel.SetCaretStart(false));
  EXPECT_EQ(sel.Start(), Total() - 1);
  EXPECT_EQ(sel.End(), Total() - 1);
  EXPECT_FALSE(sel.SetCaretStart(false));
  EXPECT_TRUE(sel.SetCaretStart(true));
  EXPECT_EQ(sel.End(), 0);
  // One line: the line's ends are the formula's.
  sel.SetNumbers(2, 2);
  EXPECT_TRUE(sel.SetCaretLineStart(false));
  EXPECT_EQ(sel.End(), Total() - 1);
}

TEST_F(SelectionCaret, VerticalMovesBetweenNumeratorAndDenominator) {
  Load(uR"(a+\frac{xy}{z})");
  auto* frac = static_cast<TMathFracAtom*>(Item(2));
  ASSERT_TRUE(sel.SetPosition({ItemOf(frac->Nominator(), 1), T::stBeforeItem, 0}));
  ASSERT_TRUE(sel.MoveCaretVert(false));
  EXPECT_TRUE(frac->Denominator()->IsOwner(sel.ToPosition(false, false).Atom));
  EXPECT_FALSE(sel.IsSelection());
  ASSERT_TRUE(sel.MoveCaretVert(true));
  EXPECT_TRUE(frac->Nominator()->IsOwner(sel.ToPosition(false, false).Atom));
  // Nothing above the numerator.
  const int32_t at = sel.End();
  EXPECT_FALSE(sel.MoveCaretVert(true));
  EXPECT_EQ(sel.End(), at);
}

// A sum broken into lines by a narrow width.
class SelectionLines : public SelectionFixture {
 protected:
  void SetUp() override {
    Load(u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t", 120);
    lines = Root().GetListEditInfo()->Lines();
    ASSERT_NE(lines, nullptr);
    ASSERT_GE(lines->Count(), 3);
  }
  // The root index of the first atom of a line.
  int32_t FirstOf(int32_t ALine) { return Root().IndexOf(lines->Line(ALine)->GetFirstAtom()); }
  int32_t LastOf(int32_t ALine) { return Root().IndexOf(lines->Line(ALine)->GetLastAtom()); }
  const TLines* lines = nullptr;
};

TEST_F(SelectionLines, LineEndsOfTheCaretsLine) {
  const int32_t middle = FirstOf(1) + 1;
  sel.SetNumbers(middle, middle);
  ASSERT_TRUE(sel.SetCaretLineStart(true));
  EXPECT_EQ(sel.End(), FirstOf(1));
  ASSERT_TRUE(sel.SetCaretLineStart(false));
  EXPECT_EQ(sel.End(), LastOf(1) + 1);
  EXPECT_FALSE(sel.IsSelection());
}

TEST_F(SelectionLines, SelectionLineEndsFollowTheAnchorsLine) {
  // Anchor on the second line, moving end on the third.
  const int32_t anchor = FirstOf(1) + 1;
  const int32_t end = FirstOf(2) + 1;
  sel.SetNumbers(anchor, end);
  ASSERT_TRUE(sel.MoveSelectionLineStart(true));
  EXPECT_EQ(sel.Start(), anchor);
  EXPECT_EQ(sel.End(), FirstOf(1));
  sel.SetNumbers(anchor, end);
  ASSERT_TRUE(sel.MoveSelectionLineStart(false));
  EXPECT_EQ(sel.Start(), anchor);
  EXPECT_EQ(sel.End(), LastOf(1) + 1);
}

TEST_F(SelectionLines, UpAndDownGoFromLineToLine) {
  const int32_t middle = FirstOf(1) + 2;
  sel.SetNumbers(middle, middle);
  const int32_t y = Point(sel.ToPosition(false, false)).Y;
  ASSERT_TRUE(sel.MoveCaretVert(false));
  const int32_t below = sel.End();
  EXPECT_GE(below, FirstOf(2));
  EXPECT_LE(below, LastOf(2) + 1);
  EXPECT_GT(Point(sel.ToPosition(false, false)).Y, y);
  ASSERT_TRUE(sel.MoveCaretVert(true));
  EXPECT_GE(sel.End(), FirstOf(1));
  EXPECT_LE(sel.End(), LastOf(1) + 1);

  // A selection down: the anchor stays.
  sel.SetNumbers(middle, middle);
  ASSERT_TRUE(sel.MoveSelectionVert(false));
  EXPECT_EQ(sel.Start(), middle);
  EXPECT_EQ(sel.End(), below);
}

TEST_F(SelectionLines, PageMovesNeedALineFarEnoughAway) {
  const int32_t first = FirstOf(0) + 2;
  sel.SetNumbers(first, first);
  const TPoint p = Point(sel.ToPosition(false, false));
  const int32_t lineHeight = lines->Line(1)->OffsetY - lines->Line(0)->OffsetY;
  ASSERT_GT(lineHeight, 0);
  ASSERT_TRUE(sel.MoveCaretPageVert(false, 2 * lineHeight));
  EXPECT_GE(sel.End(), FirstOf(2));
  EXPECT_LE(sel.End(), LastOf(2) + 1);
  EXPECT_GT(Point(sel.ToPosition(false, false)).Y, p.Y);
  // Up again by the same amount: back on the first line.
  ASSERT_TRUE(sel.MoveCaretPageVert(true, 2 * lineHeight));
  EXPECT_LE(sel.End(), LastOf(0) + 1);
  // Nothing above the first line.
  EXPECT_FALSE(sel.MoveCaretPageVert(true, 2 * lineHeight));
  // The selection form keeps the anchor.
  const int32_t anchor = sel.End();
  ASSERT_TRUE(sel.MoveSelectionPageVert(false, lineHeight));
  EXPECT_EQ(sel.Start(), anchor);
  EXPECT_GE(sel.End(), FirstOf(1));
}

using SelectionExtend = SelectionFixture;

TEST_F(SelectionExtend, EveryStepChangesTheSelection) {
  Load(uR"(a\frac{bc}{d}e)");
  const int32_t beforeFrac = Number(Item(1), T::stBeforeItem);
  sel.SetNumbers(beforeFrac, beforeFrac);
  ASSERT_TRUE(sel.MoveSelection(true));
  // One step into the fraction selects it whole.
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 1, 1)));
  EXPECT_EQ(sel.Start(), beforeFrac);
  // The next step leaves it at once and takes e.
  ASSERT_TRUE(sel.MoveSelection(true));
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 1, 2)));
  EXPECT_EQ(sel.End(), Total() - 1);
  EXPECT_FALSE(sel.MoveSelection(true));
  // Back: each step differs from the one before, down to nothing selected.
  TSelectionProperties last = sel.GetSelectionProperties();
  while (sel.IsSelection()) {
    ASSERT_TRUE(sel.MoveSelection(false));
    const TSelectionProperties now = sel.GetSelectionProperties();
    EXPECT_FALSE(now.IsEqual(last));
    last = now;
  }
  EXPECT_EQ(sel.End(), beforeFrac);
  // Further left the anchor is the higher end.
  ASSERT_TRUE(sel.MoveSelection(false));
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 0)));
}

TEST_F(SelectionExtend, AStepBetweenGroupsGoesOnToTheNextGroup) {
  // The stops at one place between the groups select nothing; the step goes on into the
  // next group and so takes it whole.
  Load(u"{ab}{cd}");
  sel.SetPosition({ItemOf(Item(0), 1), T::stAfterItem, 0});
  const int32_t anchor = sel.Start();
  ASSERT_TRUE(sel.MoveSelection(true));
  EXPECT_EQ(sel.End(), anchor + 2);
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 1, 1)));
  sel.SetNumbers(0, 0);
  ASSERT_TRUE(sel.MoveSelection(true));
  EXPECT_EQ(sel.End(), 2);
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 0)));
}

TEST_F(SelectionExtend, WordAndEnds) {
  Load(u"ab+cd");
  sel.SetNumbers(0, 0);
  ASSERT_TRUE(sel.MoveSelectionWord(true));
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 1)));
  // No word at the operator: a single step.
  ASSERT_TRUE(sel.MoveSelectionWord(true));
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 2)));
  ASSERT_TRUE(sel.MoveSelectionStart(false));
  EXPECT_EQ(sel.Start(), 0);
  EXPECT_EQ(sel.End(), Total() - 1);
  EXPECT_FALSE(sel.MoveSelectionStart(false));
  ASSERT_TRUE(sel.MoveSelectionWord(false));
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 2)));
  sel.SetNumbers(2, 2);
  ASSERT_TRUE(sel.MoveSelectionStart(true));
  EXPECT_EQ(sel.Start(), 2);
  EXPECT_EQ(sel.End(), 0);
}

using SelectionDelete = SelectionFixture;

TEST_F(SelectionDelete, NoRangeBeyondTheEnds) {
  Load(u"ab");
  TSelectionProperties range;
  sel.SetNumbers(0, 0);
  EXPECT_FALSE(sel.GetDeleteSelection(true, range));
  EXPECT_TRUE(sel.GetDeleteSelection(false, range));
  sel.SetNumbers(Total() - 1, Total() - 1);
  EXPECT_FALSE(sel.GetDeleteSelection(false, range));
  EXPECT_TRUE(sel.GetDeleteSelection(true, range));
  // Only without a selection.
  sel.SetNumbers(0, 1);
  EXPECT_FALSE(sel.GetDeleteSelection(true, range));
  EXPECT_FALSE(sel.GetDeleteSelection(false, range));
  EXPECT_FALSE(sel.GetDeleteWordSelection(true, range));
}

TEST_F(SelectionDelete, RangesTouchOneItemNextToTheCaret) {
  // Each key takes the item on its own side of the caret; a stop at a structure's edge takes
  // the whole structure.
  Load(uR"(x\frac{a}{b}y)");
  auto* frac = static_cast<TMathFracAtom*>(Item(1));
  struct Case {
    const char* name;
    TStopProperties caret;
    bool backspace;
    TSelectionProperties range;
  };
  const Case cases[] = {
      {"backspace after x", {Item(1), T::stBeforeItem, 0}, true, Items(&Root(), 0, 0)},
      {"delete before y", {Item(2), T::stBeforeItem, 0}, false, Items(&Root(), 2, 2)},
      {"delete before the fraction selects it", {Item(1), T::stBeforeItem, 0}, false, Items(&Root(), 1, 1)},
      {"backspace in the numerator start selects the fraction", {frac->Nominator(), T::stBeforeItem, 0}, true,
       Items(&Root(), 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(sel.IsSelection());
    sel.SetPosition(c.caret);
    TSelectionProperties range;
    ASSERT_TRUE(sel.GetDeleteSelection(c.backspace, range));
    EXPECT_TRUE(Same(range, c.range));
  }
}

TEST_F(SelectionDelete, KeysReachOverStopsAtOnePlace) {
  // Between the groups the caret has two stops at one place; either key still takes the
  // letter on its side.
  Load(u"{ab}{cd}");
  TMathAtom* left = Item(0);
  TMathAtom* right = Item(1);
  TSelectionProperties range;
  sel.SetPosition({ItemOf(right, 0), T::stBeforeItem, 0});
  ASSERT_TRUE(sel.GetDeleteSelection(true, range));
  EXPECT_TRUE(Same(range, Items(left, 1, 1)));
  sel.SetPosition({ItemOf(left, 1), T::stAfterItem, 0});
  ASSERT_TRUE(sel.GetDeleteSelection(false, range));
  EXPECT_TRUE(Same(range, Items(right, 0, 0)));
  // The start of the first group is the formula's start: nothing before it.
  sel.SetPosition({ItemOf(left, 0), T::stBeforeItem, 0});
  ASSERT_EQ(sel.End(), 1);
  EXPECT_FALSE(sel.GetDeleteSelection(true, range));
}

TEST_F(SelectionDelete, WordRanges) {
  Load(u"ab+cd");
  TSelectionProperties range;
  sel.SetNumbers(Total() - 1, Total() - 1);
  ASSERT_TRUE(sel.GetDeleteWordSelection(true, range));
  EXPECT_TRUE(Same(range, Items(&Root(), 3, 4)));
  EXPECT_FALSE(sel.GetDeleteWordSelection(false, range));
  sel.SetNumbers(0, 0);
  ASSERT_TRUE(sel.GetDeleteWordSelection(false, range));
  EXPECT_TRUE(Same(range, Items(&Root(), 0, 1)));
  // Next to the operator there is no word.
  sel.SetPosition({Item(2), T::stBeforeItem, 0});
  EXPECT_FALSE(sel.GetDeleteWordSelection(false, range));
  ASSERT_TRUE(sel.GetDeleteWordSelection(true, range));
  EXPECT_TRUE(Same(range, Items(&Root(), 0, 1)));
}

}  // namespace
}  // namespace formulant
