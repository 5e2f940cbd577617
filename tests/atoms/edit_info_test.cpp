// Caret stops of the edit-info base: counts, numbering and its inverse on generated trees,
// normal forms, nearest stops and moves between base and scripts.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "foundations/text/math_error.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;
using testing::TTestListAtom;

// A run of text whose caret can stop between its characters.
class TTextLikeEditInfo : public TCustomMathAtomEditInfo {
 public:
  using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
  // Inside stops make the base count follow the text: "abc" is three code points and gives three
  // base steps instead of a letter's one.
  bool HasInsideStops() const override { return true; }
};

// Leaf atom with no children in its base. The count is taken from GetBaseText, so the tests choose
// the number of stops by choosing the string.
class TTextLikeAtom : public TMathAtom {
 public:
  explicit TTextLikeAtom(std::u16string AText) : FText(std::move(AText)) {}
  bool IsLeaf() const override { return true; }
  std::u16string GetBaseText() const override { return FText; }
  std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override { return std::make_unique<TTextLikeEditInfo>(this); }

 private:
  std::u16string FText;
};

// Numbers the stops below AAtom and returns its edit info. The tests call it once the tree is
// complete and before they read a count or a stop number. The returned pointer is not for the
// caller to delete.
TCustomMathEditInfo* Count(TMathAtom& AAtom) {
  AAtom.GetEditInfo()->UpdateAllStopProperties(nullptr);
  return AAtom.GetEditInfo();
}

TEST(EditInfo, SimpleLetterHasTwoStopsThatNormalizeToItemStops) {
  auto letter = Char('x');
  TCustomMathEditInfo* info = Count(*letter);
  // Stops() is the highest stop number, not how many stops there are: 1 means stops 0 and 1. Loops
  // over the stops therefore run up to and including Stops().
  EXPECT_EQ(info->Stops(), 1);
  TStopProperties first = info->GetStopProperties(0);
  TStopProperties last = info->GetStopProperties(1);
  EXPECT_EQ(first.StopType, TStopType::stBeforeBase);
  EXPECT_EQ(last.StopType, TStopType::stAfterBase);
  // Normalize rewrites the stop in place. Without scripts nothing separates the base from the
  // item, so the base stops turn into item stops.
  first.Normalize();
  last.Normalize();
  EXPECT_TRUE(first.IsEqual({letter.get(), TStopType::stBeforeItem, 0}));
  EXPECT_TRUE(last.IsEqual({letter.get(), TStopType::stAfterItem, 0}));
  EXPECT_TRUE(first.StartItem() && first.StartBase());
}

TEST(EditInfo, LetterWithSubscriptNumbersItemBaseScriptItem) {
  auto letter = Char('x');
  letter->AddSubscript(Char('i'));
  TMathAtom* sub = letter->GetSubscript();
  TCustomMathEditInfo* info = Count(*letter);
  EXPECT_EQ(info->GetBaseStops(), 1);
  // The subscript pulls item and base stops apart, and its own two stops come between the letter's
  // after-base and after-item stops. That makes six stops, numbered 0 to 5.
  EXPECT_EQ(info->Stops(), 5);
  const TStopProperties expected[] = {{letter.get(), TStopType::stBeforeItem, 0}, {letter.get(), TStopType::stBeforeBase, 0},
                                      {letter.get(), TStopType::stAfterBase, 0},  {sub, TStopType::stBeforeBase, 0},
                                      {sub, TStopType::stAfterBase, 0},           {letter.get(), TStopType::stAfterItem, 0}};
  for (int n = 0; n <= 5; ++n) EXPECT_TRUE(info->GetStopProperties(n).IsEqual(expected[n])) << n;
}

TEST(EditInfo, TextCountedFromItsCodePointsIncludesItsAfterItemStop) {
  struct Case {
    std::u16string text;
    // Counted in code points, not UTF-16 units: the second text has three units, one of them a
    // surrogate pair's second half, but only two code points.
    int32_t baseStops;
  } cases[] = {{u"ab", 2}, {u"a\U0001D44E", 2}, {u"", 0}};
  for (const Case& k : cases) {
    TTextLikeAtom text(k.text);
    TCustomMathEditInfo* info = Count(text);
    EXPECT_EQ(info->GetBaseStops(), k.baseStops);
    // For "ab" this is 4, so the numbers run from 0 to 4. The empty text still has 0 to 2.
    EXPECT_EQ(info->Stops(), k.baseStops + 2);
    EXPECT_TRUE(info->AfterItemStopInclude());
    EXPECT_EQ(info->Span(), k.baseStops + 2);
  }
  // In a holder the text takes one number less than its stops.
  auto letter = Char('x');
  letter->AddSuperscript(std::make_unique<TTextLikeAtom>(u"ab"));
  // One step for the letter's base, the text's span of 4 and two more for the holder give 7. The
  // text has five stops but takes four numbers, while the plain subscript letter of the test above
  // takes two: 1 + 2 + 2 = 5.
  EXPECT_EQ(Count(*letter)->Stops(), 1 + 4 + 2);
}

// A random tree of letters, texts and lists with scripts down to a few levels.
std::unique_ptr<TMathAtom> RandomAtom(std::mt19937& rng, int depth) {
  std::unique_ptr<TMathAtom> atom;
  switch (rng() % 3) {
    case 0: atom = Char('a' + rng() % 26); break;
    // The length is 0 to 3, so empty texts also turn up in the trees.
    case 1: atom = std::make_unique<TTextLikeAtom>(std::u16string(rng() % 4, u'q')); break;
    default: {
      auto list = std::make_unique<TTestListAtom>();
      list->AddItem(Char('z'));
      atom = std::move(list);
    }
  }
  // Each level passes on one less, so recursion ends at depth 0. A root made with depth 3 has at
  // most three levels of scripts below it.
  if (depth > 0) {
    // The draws come from one shared generator in a fixed order. Adding, removing or reordering a
    // draw changes the trees that follow for the same seed.
    if (rng() % 2) atom->AddSuperscript(RandomAtom(rng, depth - 1));
    if (rng() % 2) atom->AddSubscript(RandomAtom(rng, depth - 1));
    if (rng() % 3 == 0) atom->AddPreSuperscript(RandomAtom(rng, depth - 1));
    if (rng() % 3 == 0) atom->AddPreSubscript(RandomAtom(rng, depth - 1));
  }
  return atom;
}

TEST(EditInfo, StopValueInvertsStopPropertiesOnGeneratedTrees) {
  // The output of mt19937 is fixed by the standard, so this seed gives the same 200 trees on each
  // run, and a reported tree number can be found again.
  std::mt19937 rng(4711);
  for (int tree = 0; tree < 200; ++tree) {
    std::unique_ptr<TMathAtom> root = RandomAtom(rng, 3);
    TCustomMathEditInfo* info = Count(*root);
    // Every stop is distinct and comes back to its number.
    std::vector<TStopProperties> seen;
    for (int32_t n = 0; n <= info->Stops(); ++n) {
      const TStopProperties stop = info->GetStopProperties(n);
      ASSERT_NE(stop.Atom, nullptr);
      // A stop may name the root itself, so IsOwner has to hold for an atom and itself as well as
      // for its descendants.
      EXPECT_TRUE(root->IsOwner(stop.Atom));
      ASSERT_EQ(info->GetStopValue(stop), n) << "tree " << tree << " stop " << n;
      for (const TStopProperties& s : seen) EXPECT_FALSE(s.IsEqual(stop)) << "tree " << tree << " stop " << n;
      seen.push_back(stop);
    }
  }
}

TEST(EditInfo, StopOutsideTheSubtreeRaises) {
  auto letter = Char('x');
  letter->AddSubscript(Char('i'));
  auto other = Char('y');
  // Only the letter's tree is numbered. The other atom belongs to no part of it, so there is no
  // number that its stop could map to.
  Count(*letter);
  try {
    letter->GetEditInfo()->GetStopValue({other.get(), TStopType::stBeforeItem, 0});
    // Reached only when GetStopValue returns normally, which would otherwise let the test pass
    // without checking anything.
    FAIL() << "no exception";
  } catch (const EMathEditException& e) {
    EXPECT_EQ(e.Message(), u"Invalid GetStopValue");
  }
}

// No stops are counted here: the normal forms are asked for without a preceding
// UpdateAllStopProperties.
TEST(EditInfo, NormalizeMovesListStopsOntoItems) {
  TTestListAtom list;
  list.AddItem(Char('a'));
  list.AddItem(Char('b'));
  TMathAtom* a = list.Item(0);
  TMathAtom* b = list.Item(1);
  TStopProperties before{&list, TStopType::stBeforeItem, 0};
  before.Normalize();
  EXPECT_TRUE(before.IsEqual({a, TStopType::stBeforeItem, 0}));
  TStopProperties after{&list, TStopType::stAfterItem, 0};
  after.Normalize();
  EXPECT_TRUE(after.IsEqual({b, TStopType::stAfterItem, 0}));

  list.AddSuperscript(Char('s'));
  TStopProperties afterBase{&list, TStopType::stAfterBase, 0};
  afterBase.Normalize();
  // Even with a superscript the end of the list's base is still the end of its last item, whereas
  // the before-base stop below stays on the list. The two ends are not treated alike.
  EXPECT_TRUE(afterBase.IsEqual({b, TStopType::stAfterItem, 0}));
  TStopProperties beforeBase{&list, TStopType::stBeforeBase, 0};
  beforeBase.Normalize();
  EXPECT_TRUE(beforeBase.IsEqual({&list, TStopType::stBeforeBase, 0}));

  // EndNormalize: the before-item stop of the second item is the after-item stop of the first.
  TStopProperties second{b, TStopType::stBeforeItem, 0};
  second.EndNormalize();
  EXPECT_TRUE(second.IsEqual({a, TStopType::stAfterItem, 0}));
  TStopProperties firstStop{a, TStopType::stBeforeItem, 0};
  firstStop.EndNormalize();
  // The first item has no predecessor to hand the stop to, so EndNormalize leaves it unchanged.
  EXPECT_TRUE(firstStop.IsEqual({a, TStopType::stBeforeItem, 0}));
  EXPECT_TRUE(firstStop.StartItemInList(&list));
  // Being on the last item is not enough: the stop lies before b, not after it.
  EXPECT_FALSE(TStopProperties({b, TStopType::stBeforeItem, 0}).EndItemInList(&list));
}

TEST(EditInfo, SimpleSelections) {
  TTestListAtom list;
  list.AddItem(Char('a'));
  list.AddItem(std::make_unique<TTextLikeAtom>(u"abc"));
  Count(list);
  EXPECT_TRUE(TSelectionProperties::Create(&list, TSelectionType::stItemsInList, 0, 0).IsSimpleSelection());
  // A single item, but item 1 is the text with its inside stops, so selecting it whole is not
  // simple, unlike the letter at index 0.
  EXPECT_FALSE(TSelectionProperties::Create(&list, TSelectionType::stItemsInList, 1, 1).IsSimpleSelection());
  EXPECT_FALSE(TSelectionProperties::Create(&list, TSelectionType::stItemsInList, 0, 1).IsSimpleSelection());
  // Indices past the two items must give false, not an error.
  EXPECT_FALSE(TSelectionProperties::Create(&list, TSelectionType::stItemsInList, 5, 5).IsSimpleSelection());
  // Item bounds are inclusive, but character bounds act as stops: 1 to 2 encloses just "b", while
  // 0 to 2 encloses two characters.
  EXPECT_TRUE(TSelectionProperties::Create(list.Item(1), TSelectionType::stCharsInBase, 1, 2).IsSimpleSelection());
  EXPECT_FALSE(TSelectionProperties::Create(list.Item(1), TSelectionType::stCharsInBase, 0, 2).IsSimpleSelection());
  EXPECT_FALSE(TSelectionProperties::Create(&list, TSelectionType::stNone, 0, 0).IsSimpleSelection());
}

// Positions by hand: a letter 10 wide at x 0 with a superscript 6 wide at x 11, raised 8.
struct Placed {
  std::unique_ptr<TMathAtom> letter = Char('x');
  TMathAtom* sup;
  Placed() {
    letter->AddSuperscript(Char('s'));
    sup = letter->GetSuperscript();
    // The item box is 16 wide and the base box 10. The script ends at 11 + 6 = 17, so the
    // after-item stops of letter and script have different x positions.
    letter->GetViewInfo()->SetLayoutData({8, 0, 16, 0}, {8, 0, 10, 0}, 0);
    sup->GetViewInfo()->SetLayoutData({4, 0, 6, 0}, {4, 0, 6, 0}, 0);
    sup->GetViewInfo()->Offset(11, -8);
    Count(*letter);
  }
};

TEST(EditInfo, NearestStopKeepsTheEarlierCandidateOnATie) {
  Placed p;
  TStopProperties stop;
  int32_t distance = -1;
  // before item 0, before base 0, after base 10, after item 16: 5 is as far from 0 as from 10.
  p.letter->GetEditInfo()->GetNearestStop(5, 0, stop, distance, true, false, false);
  // Before-item and before-base both lie at 0, so the tie is three-way, and a later candidate must
  // be strictly nearer to replace an earlier one.
  EXPECT_TRUE(stop.IsEqual({p.letter.get(), TStopType::stBeforeItem, 0}));
  EXPECT_EQ(distance, 5);
  // The script's after-item stop (17) beats the letter's (16) only when scripts take part.
  p.letter->GetEditInfo()->GetNearestStop(17, 0, stop, distance, true, true, true);
  EXPECT_TRUE(stop.IsEqual({p.sup, TStopType::stAfterItem, 0}));
  EXPECT_EQ(distance, 0);
  // The distance comes in as 0 from the previous call, yet the letter's stop at distance 1 is
  // still found: the incoming value is no upper limit.
  p.letter->GetEditInfo()->GetNearestStop(17, 0, stop, distance, true, false, true);
  EXPECT_TRUE(stop.IsEqual({p.letter.get(), TStopType::stAfterItem, 0}));
}

TEST(EditInfo, UpAndDownMoveBetweenBaseAndScript) {
  Placed p;
  TStopProperties stop;
  // From the base up into the superscript, nearest to x 10.
  ASSERT_TRUE(p.letter->GetEditInfo()->GetStopVert(true, {p.letter.get(), TStopType::stAfterBase, 0}, stop));
  EXPECT_EQ(stop.Atom, p.sup);
  // No subscript: down from the base goes nowhere at the root.
  EXPECT_FALSE(p.letter->GetEditInfo()->GetStopVert(false, {p.letter.get(), TStopType::stAfterBase, 0}, stop));
  // From the superscript down to a base stop of the letter.
  ASSERT_TRUE(p.sup->GetEditInfo()->GetStopVert(false, {p.sup, TStopType::stAfterBase, 0}, stop));
  EXPECT_EQ(stop.Atom, p.letter.get());
  // From x 17 the base stops lie at 0 and 10, so after-base wins. The after-item stop at 16 would
  // be nearer but is not a base stop.
  EXPECT_TRUE(stop.StopType == TStopType::stAfterBase) << static_cast<int>(stop.StopType);
  EXPECT_FALSE(p.sup->GetEditInfo()->GetStopVert(true, {p.sup, TStopType::stAfterBase, 0}, stop));
}

}  // namespace
}  // namespace formulant
