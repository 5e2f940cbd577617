// Resolving the two numbers into stops, deriving what they select, and setting them from
// stops and from a derived selection.
#include <gtest/gtest.h>

#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/radical/radical.h"
#include "tests/editor/selection_fixture.h"

namespace formulant {
namespace {

using namespace selection_testing;

using SelectionResolve = SelectionFixture;

// Checks the path between a selection's two numbers, the stops they name and the part of the
// formula between those stops, in both directions. Each test loads a formula first, because stops
// are numbered on the laid-out atoms and atom pointers belong to that load. The SelectionResolve
// tests go from numbers or stops to the derived selection; the SelectionSet tests go back through
// the setters and check their answer, the stored numbers and what a refused or throwing call
// leaves behind.
TEST_F(SelectionResolve, EveryNumberResolvesToTheStopItNames) {
  Load(uR"(a+\frac{12}{x^2}-\sqrt{y})");
  for (int32_t n = 0; n < Total(); ++n) {
    sel.SetNumbers(n, n);
    const TStopProperties stop = sel.ToPosition(true, false);
    ASSERT_NE(stop.Atom, nullptr) << n;
    EXPECT_EQ(sel.StopValue(stop), n);
    // Normalizing a copy must change nothing: ToPosition already hands out the canonical spelling
    // of a place, so its stops can be compared field by field.
    TStopProperties canonical = stop;
    canonical.Normalize();
    EXPECT_TRUE(Same(stop, canonical)) << n;
  }
}

TEST_F(SelectionResolve, NormalizedPositionsComeInAscendingOrder) {
  Load(u"abc");
  // The first argument of ToPosition picks the start or the end, the second asks for sorted order.
  // With 3 and 1 the unsorted start is stop 3 and the sorted start is stop 1. The derived
  // selection ignores direction: the stops 1 and 3 enclose items 1 and 2.
  sel.SetNumbers(3, 1);
  EXPECT_TRUE(Same(sel.ToPosition(true, false), StopAt(3)));
  EXPECT_TRUE(Same(sel.ToPosition(false, false), StopAt(1)));
  EXPECT_TRUE(Same(sel.ToPosition(true, true), StopAt(1)));
  EXPECT_TRUE(Same(sel.ToPosition(false, true), StopAt(3)));
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 1, 2)));
}

TEST_F(SelectionResolve, StopsAreResolvedAfreshAfterLoadData) {
  Load(u"abc");
  // The stop before item 1 has number 1, so the stream holds 1 and 1 and no reference to an atom.
  ASSERT_TRUE(sel.SetPosition({Item(1), T::stBeforeItem, 0}));
  TMathWriter w;
  sel.StoreData(w);
  // A new formula under the same numbers: the stops cached for the old atoms are gone.
  Load(u"xyz");
  TMathReader r(w.Bytes());
  sel.LoadData(r);
  // Item(1) is looked up after the second load, so the expected atom is y of the new formula, not
  // b of the old one.
  EXPECT_TRUE(Same(sel.ToPosition(true, false), {Item(1), T::stBeforeItem, 0}));
}

// From the lower stop to the higher one, by numbers in the formula.
struct DeriveCase {
  const char* name;
  std::u16string_view latex;
  // Both ends as atoms reached from the root, and the expected selection.
  TStopProperties (*start)(TMathAtomList&);
  // These are functions rather than ready stops because the atoms exist only once the case's
  // formula is loaded; the loop calls them with the root after Load. The lambdas capture nothing,
  // which lets them convert to plain function pointers.
  TStopProperties (*end)(TMathAtomList&);
  TSelectionProperties (*expected)(TMathAtomList&);
};

// The cast is unchecked, so a case may use this only with an index where its formula has a
// fraction, such as item 1 of the first case. Sqrt needs a radical in the same way.
TMathFracAtom* Frac(TMathAtomList& R, int32_t AItem) { return static_cast<TMathFracAtom*>(R.Item(AItem)); }
TMathSqrtAtom* Sqrt(TMathAtomList& R, int32_t AItem) { return static_cast<TMathSqrtAtom*>(R.Item(AItem)); }

TEST_F(SelectionResolve, DerivedSelections) {
  const DeriveCase cases[] = {
      {"numerator start to denominator end selects the fraction as its list item", uR"(a\frac{bc}{de}f)",
       [](TMathAtomList& R) { return TStopProperties{Frac(R, 1)->Nominator(), T::stBeforeBase, 0}; },
       [](TMathAtomList& R) { return TStopProperties{Frac(R, 1)->Denominator(), T::stAfterBase, 0}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(&R, ST::stItemsInList, 1, 1); }},
      {"characters inside a text", uR"(\hbox{abcd}+x)",
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stInsideBase, 1}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stInsideBase, 3}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(R.Item(0), ST::stCharsInBase, 1, 3); }},
      {"characters up to the end of a text", uR"(\hbox{abcd}+x)",
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stInsideBase, 2}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stAfterBase, 0}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(R.Item(0), ST::stCharsInBase, 2, 4); }},
      {"a whole text without scripts is its list item", uR"(x+\hbox{abcd})",
       [](TMathAtomList& R) { return TStopProperties{R.Item(2), T::stBeforeBase, 0}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(2), T::stAfterBase, 0}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(&R, ST::stItemsInList, 2, 2); }},
      {"the base of an atom with scripts", u"x^2+y",
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stBeforeBase, 0}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stAfterBase, 0}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(R.Item(0), ST::stBase, 0, 0); }},
      {"a run of items of the root", u"a+b-c",
       [](TMathAtomList& R) { return TStopProperties{R.Item(1), T::stBeforeItem, 0}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(4), T::stBeforeItem, 0}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(&R, ST::stItemsInList, 1, 3); }},
      {"a stop inside a structure widens to the structure's item", uR"(a+\sqrt{bc}d)",
       [](TMathAtomList& R) { return TStopProperties{R.Item(1), T::stBeforeItem, 0}; },
       [](TMathAtomList& R) {
         // The stop lies between b and c under the root. The other end is before the plus, item 1,
         // so the common list is the root list and the radical, item 2, is taken whole: items 1 to
         // 2.
         return TStopProperties{ItemOf(Sqrt(R, 2)->Value(), 1), T::stBeforeItem, 0};
       },
       [](TMathAtomList& R) { return TSelectionProperties::Create(&R, ST::stItemsInList, 1, 2); }},
      {"the base end of an atom with scripts up to the script's end", u"x^{23}+y",
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stAfterBase, 0}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(0)->GetSuperscript(), T::stAfterBase, 0}; },
       [](TMathAtomList& R) { return TSelectionProperties::Create(&R, ST::stItemsInList, 0, 0); }},
      {"the same stop twice selects nothing", u"ab",
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stBeforeItem, 0}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stBeforeItem, 0}; },
       [](TMathAtomList&) { return TSelectionProperties{}; }},
      {"the stop after an item and the stop before the next one are the same place", u"ab",
       [](TMathAtomList& R) { return TStopProperties{R.Item(0), T::stAfterItem, 0}; },
       [](TMathAtomList& R) { return TStopProperties{R.Item(1), T::stBeforeItem, 0}; },
       [](TMathAtomList&) { return TSelectionProperties{}; }},
  };
  for (const DeriveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.latex);
    TStopProperties s = c.start(Root());
    TStopProperties e = c.end(Root());
    ASSERT_NE(s.Atom, nullptr);
    ASSERT_NE(e.Atom, nullptr);
    // The table may spell a place in more than one way, as its last case does on purpose. Both
    // ends are brought to the canonical form first, the same form in which ToPosition returns
    // stops.
    s.Normalize();
    e.Normalize();
    const TSelectionProperties expected = c.expected(Root());
    EXPECT_TRUE(Same(sel.CalcSelectionProperties(s, e), expected));
    // The same through the numbers, and back from the derived selection.
    if (expected.SelectionType == ST::stNone) continue;
    sel.SetSelectionPos(s, e);
    EXPECT_TRUE(Same(sel.GetSelectionProperties(), expected));
    // A fresh selection at 0, 0 shows that the result comes from the expected selection alone.
    // Only the derived selections are compared, not the numbers: in the first case s and e lie
    // inside the fraction, yet the selection they give is an item of the root. Empty selections
    // are skipped above, since SetSelectionProperties refuses them.
    TMathSelection other(&doc, 0, 0);
    EXPECT_TRUE(other.SetSelectionProperties(expected));
    EXPECT_TRUE(Same(other.GetSelectionProperties(), expected));
  }
}

TEST_F(SelectionResolve, StopsAtOnePlaceBetweenGroupsSelectNothing) {
  Load(u"{ab}{cd}");
  TMathAtom* left = Item(0);
  TMathAtom* right = Item(1);
  ASSERT_TRUE(left->IsAtomList());
  ASSERT_TRUE(right->IsAtomList());
  // The root's start and the start of its first group; the end of a group and the start of
  // the next.
  const TStopProperties rootStart = StopAt(0);
  const TStopProperties groupStart{ItemOf(left, 0), T::stBeforeItem, 0};
  // The root's start and the group's start have the different numbers 0 and 1, so the empty result
  // below cannot come from comparing numbers; the derivation has to see that nothing lies between
  // them.
  ASSERT_EQ(sel.StopValue(groupStart), 1);
  EXPECT_TRUE(Same(sel.CalcSelectionProperties(rootStart, groupStart), TSelectionProperties{}));
  const TStopProperties leftEnd{ItemOf(left, 1), T::stAfterItem, 0};
  const TStopProperties rightStart{ItemOf(right, 0), T::stBeforeItem, 0};
  ASSERT_EQ(sel.StopValue(rightStart), sel.StopValue(leftEnd) + 1);
  EXPECT_TRUE(Same(sel.CalcSelectionProperties(leftEnd, rightStart), TSelectionProperties{}));
  // One stop further on either side crosses into the other group: that group whole.
  EXPECT_TRUE(Same(sel.CalcSelectionProperties(leftEnd, StopAt(sel.StopValue(rightStart) + 1)), Items(&Root(), 1, 1)));
  // With leftEnd at n, rightStart is n + 1. Stop n - 1 lies between a and b, so the range up to
  // rightStart holds b and widens to the left group, item 0. In the check above, n + 2 lies
  // between c and d and gives item 1.
  EXPECT_TRUE(Same(sel.CalcSelectionProperties(StopAt(sel.StopValue(leftEnd) - 1), rightStart), Items(&Root(), 0, 0)));
}

TEST_F(SelectionResolve, WholeRootFromItsOuterStops) {
  Load(uR"(\frac{a}{b})");
  sel.SelectAll();
  EXPECT_EQ(sel.Start(), 0);
  // Stops count from 0, so the last one is Total() - 1.
  EXPECT_EQ(sel.End(), Total() - 1);
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 0)));
  // The numbers already span the formula, so a second call changes nothing and answers false.
  EXPECT_FALSE(sel.SelectAll());
}

using SelectionSet = SelectionFixture;

TEST_F(SelectionSet, SettersAnswerWhetherTheNumbersChanged) {
  Load(u"abc");
  const TStopProperties b{Item(1), T::stBeforeItem, 0};
  EXPECT_TRUE(sel.SetPosition(b));
  EXPECT_EQ(sel.Start(), 1);
  EXPECT_EQ(sel.End(), 1);
  EXPECT_FALSE(sel.SetPosition(b));
  // The same place spelled otherwise is the same number.
  EXPECT_FALSE(sel.SetPosition({Item(0), T::stAfterItem, 0}));

  // Only the moving end changes: the anchor stays at 1 and the stop after c is 3, which selects
  // items 1 and 2.
  EXPECT_TRUE(sel.SetSelectionEnd({Item(2), T::stAfterItem, 0}));
  EXPECT_EQ(sel.Start(), 1);
  EXPECT_EQ(sel.End(), 3);
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 1, 2)));
  EXPECT_FALSE(sel.SetSelectionEnd({Item(2), T::stAfterItem, 0}));

  // The order of the arguments is kept, so the start may be the higher number; the derived
  // selection is the same as for 0 and 3.
  EXPECT_TRUE(sel.SetSelectionPos({Item(2), T::stAfterItem, 0}, {Item(0), T::stBeforeItem, 0}));
  EXPECT_EQ(sel.Start(), 3);
  EXPECT_EQ(sel.End(), 0);
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 2)));
}

TEST_F(SelectionSet, NextPositionStopsAtTheLastStop) {
  Load(u"ab");
  // The caret goes to the stop after the given one, with both ends together: stop 0 gives 1.
  EXPECT_TRUE(sel.SetNextPosition({Item(0), T::stBeforeItem, 0}));
  EXPECT_EQ(sel.End(), 1);
  EXPECT_FALSE(sel.IsSelection());
  // The stop after b is already the last, so there is no next one and the caret lands on it. The
  // answer is still true because the caret came from 1.
  EXPECT_TRUE(sel.SetNextPosition({Item(1), T::stAfterItem, 0}));
  EXPECT_EQ(sel.End(), Total() - 1);
  EXPECT_EQ(sel.Start(), Total() - 1);
}

TEST_F(SelectionSet, AStopOutsideTheFormulaRaisesAndKeepsTheSelection) {
  Load(u"ab");
  sel.SetNumbers(0, 2);
  // The list is never put into the document, so its stop has no number there. The unique_ptr keeps
  // the atom alive through all four calls.
  auto stray = std::make_unique<TMathAtomList>();
  const TStopProperties outside{stray.get(), T::stBeforeItem, 0};
  EXPECT_THROW(sel.SetPosition(outside), EMathEditException);
  EXPECT_THROW(sel.SetSelectionPos({Item(0), T::stBeforeItem, 0}, outside), EMathEditException);
  EXPECT_THROW(sel.SetSelectionEnd(outside), EMathEditException);
  EXPECT_THROW(sel.SetNextPosition(outside), EMathEditException);
  // A setter has to get the number of its stop before it stores anything; otherwise a throw could
  // leave the selection half changed.
  EXPECT_EQ(sel.Start(), 0);
  EXPECT_EQ(sel.End(), 2);
  EXPECT_TRUE(Same(sel.GetSelectionProperties(), Items(&Root(), 0, 1)));
}

TEST_F(SelectionSet, NoneSelectionIsRefusedAndChangesNothing) {
  Load(u"abc");
  sel.SetNumbers(1, 3);
  EXPECT_FALSE(sel.SetSelectionProperties({}));
  // The type alone decides: a real atom with a plausible range is still refused when the type is
  // stNone.
  EXPECT_FALSE(sel.SetSelectionProperties(TSelectionProperties::Create(&Root(), ST::stNone, 0, 2)));
  // A range past the list's end is refused as well.
  EXPECT_FALSE(sel.SetSelectionProperties(Items(&Root(), 1, 7)));
  EXPECT_EQ(sel.Start(), 1);
  EXPECT_EQ(sel.End(), 3);
}

TEST_F(SelectionSet, CharactersSelectionEndsBeforeOrAfterTheBase) {
  Load(uR"(\hbox{abcd})");
  TMathAtom* text = Item(0);
  ASSERT_TRUE(sel.SetSelectionProperties(TSelectionProperties::Create(text, ST::stCharsInBase, 0, 2)));
  // Index 0 has no inside stop of its own and becomes the stop before the base. Likewise index 4,
  // the length of abcd, becomes the stop after the base below, while 1 and 2 stay inside stops.
  EXPECT_EQ(sel.Start(), Number(text, T::stBeforeBase));
  EXPECT_EQ(sel.End(), Number(text, T::stInsideBase, 2));
  ASSERT_TRUE(sel.SetSelectionProperties(TSelectionProperties::Create(text, ST::stCharsInBase, 1, 4)));
  EXPECT_EQ(sel.Start(), Number(text, T::stInsideBase, 1));
  EXPECT_EQ(sel.End(), Number(text, T::stAfterBase));
}

}  // namespace
}  // namespace formulant
