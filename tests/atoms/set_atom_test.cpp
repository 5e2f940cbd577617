/*
 * Checks the atom that holds a base with one part over it and one under it, from ownership and
 * child access to styles, tree walks, copies and its native record. The three parts are owned and
 * optional. The base decides the set's spacing class, limits and break alignment and shares its
 * style, while the other two take script styles. The base is not offered through the typed child
 * slots, yet it counts as position 1, between over and under. Most tests start from Full() and
 * read the parts back as text through Labels().
 */
#include "atoms/kinds/set_atom/set_atom.h"

#include <gtest/gtest.h>

#include "atoms/core/atom_registry.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::Label;
using testing::Labels;
using testing::TLabelAtom;
using AC = TMathAtomClass;
using CT = TMathChildType;
using LP = TMathLimitsPosition;
using S = TMathStyle;

// Labels stand in for real content: each has a text to recognise it by, and TLabelAtom::LiveCount
// lets the ownership tests see whether one was leaked.
class SetAtom : public ::testing::Test {
 protected:
  // Runs before each test, so the registration is repeated many times in one process. Loading a
  // record finds classes by tag, and a label nested in a set could not be read back without it.
  void SetUp() override {
    testing::RegisterLabelAtomClass();
    testing::RegisterTestAtomClasses();
  }

  // x with a over it and b under it.
  static std::unique_ptr<TMathSetAtom> Full() {
    auto set = std::make_unique<TMathSetAtom>();
    set->AddBase(Label(u"x"));
    set->AddOver(Label(u"a"));
    set->AddUnder(Label(u"b"));
    return set;
  }
};

TEST_F(SetAtom, StartsEmptyAndIsFoundByItsTag) {
  TMathAtom owner;
  TMathSetAtom set(&owner);
  EXPECT_EQ(set.GetOwner(), &owner);
  EXPECT_EQ(set.GetClassTag(), u"set");
  EXPECT_EQ(set.GetBase(), nullptr);
  EXPECT_EQ(set.GetOver(), nullptr);
  EXPECT_EQ(set.GetUnder(), nullptr);
  EXPECT_FALSE(set.CanExtractBase());
  bool isChild = false;
  EXPECT_EQ(set.GetExtractBase(isChild), nullptr);
  // The tag is given with a capital although the atom reports it in lower case, so the lookup
  // ignores case.
  TMathClass cls = FindAtomClassByTag(u"Set");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathSetAtom*>(cls->Create(nullptr).get()), nullptr);
}

// Adding to a filled place frees the old part, replacing or removing hands it back to the caller
// with its owner cleared. An owner left in place would point to a set that may be destroyed first.
TEST_F(SetAtom, PartsAreOwnedAddedReplacedAndRemoved) {
  // Taken as a starting value because the counter is shared by the whole process; the test
  // compares against it and not against zero.
  const int live = TLabelAtom::LiveCount;
  {
    auto set = Full();
    for (TMathAtom* part : {set->GetBase(), set->GetOver(), set->GetUnder()}) EXPECT_EQ(part->GetOwner(), set.get());
    set->AddBase(Label(u"y"));  // frees x
    // Full() made three labels, y is a fourth and x is gone, which leaves three.
    EXPECT_EQ(TLabelAtom::LiveCount, live + 3);
    std::unique_ptr<TMathAtom> oldBase = set->ReplaceBase(Label(u"z"));
    std::unique_ptr<TMathAtom> oldOver = set->ReplaceOver(Label(u"c"));
    // Replacing with null is allowed and simply takes the part out.
    std::unique_ptr<TMathAtom> oldUnder = set->ReplaceUnder(nullptr);
    EXPECT_EQ(Labels({oldBase.get(), oldOver.get(), oldUnder.get()}), u"y a b");
    for (TMathAtom* old : {oldBase.get(), oldOver.get(), oldUnder.get()}) EXPECT_EQ(old->GetOwner(), nullptr);
    EXPECT_EQ(set->GetUnder(), nullptr);
    std::unique_ptr<TMathAtom> over = set->RemoveOver();
    EXPECT_EQ(Labels({over.get()}), u"c");
    EXPECT_EQ(over->GetOwner(), nullptr);
    EXPECT_EQ(set->GetOver(), nullptr);
    // The place is already empty, and removing from it again returns null without an error.
    EXPECT_EQ(set->RemoveUnder(), nullptr);
    EXPECT_EQ(Labels({set->GetBase()}), u"z");
  }
  // The set and the parts handed back have gone out of scope with the block, so a difference here
  // means a part was lost or is still held.
  EXPECT_EQ(TLabelAtom::LiveCount, live);
}

// Over and under have a typed slot each, the base has none. Code that walks only the typed slots
// will miss the base and has to use GetBase or GetSubAtom.
TEST_F(SetAtom, ChildSlotsAreOverAndUnderNotTheBase) {
  auto set = Full();
  TMathAtom* base = set->GetBase();
  EXPECT_EQ(set->GetChild(CT::mctOver, 0), set->GetOver());
  EXPECT_EQ(set->GetChild(CT::mctUnder, 0), set->GetUnder());
  for (CT type : {CT::mctItem, CT::mctDegree, CT::mctSuperscript}) EXPECT_NE(set->GetChild(type, 0), base);
  EXPECT_EQ(set->GetChildCount(CT::mctOver), 1);
  EXPECT_EQ(set->GetChildCount(CT::mctItem), 0);
  std::unique_ptr<TMathAtom> refused = Label(u"r");
  EXPECT_FALSE(set->AddChild(CT::mctItem, 0, std::move(refused)));
  // A refused atom stays with the caller, although it was passed with std::move. The pointer is
  // emptied only when the set accepts it.
  EXPECT_NE(refused, nullptr);
  // The slot was occupied by a, so adding through a slot replaces, just as AddOver does.
  EXPECT_TRUE(set->AddChild(CT::mctOver, 0, Label(u"o")));
  EXPECT_EQ(Labels({set->GetOver()}), u"o");
  std::unique_ptr<TMathAtom> under = set->RemoveChild(CT::mctUnder, 0);
  EXPECT_EQ(Labels({under.get()}), u"b");
  EXPECT_FALSE(set->HaveChild(CT::mctUnder, 0));
  EXPECT_EQ(set->RemoveChild(CT::mctItem, 0), nullptr);
  EXPECT_EQ(set->GetBase(), base);
  // Script slots still work and lead to the set's own scripts, not to those of the base.
  EXPECT_TRUE(set->AddChild(CT::mctSubscript, 0, Label(u"s")));
  EXPECT_EQ(Labels({set->GetSubscript()}), u"s");

  EXPECT_EQ(set->GetSubAtom(0), set->GetOver());
  EXPECT_EQ(set->GetSubAtom(1), base);
  // The under part was removed above, so it has to be put back before index 2 can be checked. The
  // order by index is over, base, under, from top to bottom.
  set->AddUnder(Label(u"u"));
  EXPECT_EQ(set->GetSubAtom(2), set->GetUnder());
  EXPECT_EQ(set->GetSubAtom(3), nullptr);
}

// The replacement is passed by reference: on success the set takes it and leaves the pointer null,
// and for an atom that is not found the caller keeps it. The set's own scripts are searched as
// well as the three parts.
TEST_F(SetAtom, ReplaceAtomFindsScriptsAndAllThreeParts) {
  auto set = Full();
  set->AddPreSuperscript(Label(u"p"));
  // The four targets are read before the loop starts, so replacing one does not disturb the list.
  // Each old atom is freed at the end of its turn.
  for (TMathAtom* target : {set->GetPreSuperscript(), set->GetBase(), set->GetOver(), set->GetUnder()}) {
    std::unique_ptr<TMathAtom> replacement = Label(u"n");
    std::unique_ptr<TMathAtom> old = set->ReplaceAtom(target, replacement);
    EXPECT_EQ(old.get(), target);
    EXPECT_EQ(old->GetOwner(), nullptr);
    EXPECT_EQ(replacement, nullptr);
  }
  EXPECT_EQ(Labels({set->GetPreSuperscript(), set->GetBase(), set->GetOver(), set->GetUnder()}), u"n n n n");
  TLabelAtom stranger;
  std::unique_ptr<TMathAtom> replacement = Label(u"x");
  EXPECT_EQ(set->ReplaceAtom(&stranger, replacement), nullptr);
  EXPECT_NE(replacement, nullptr);
}

// The limits position is settled in three steps: the set's own setting, then the base's, then the
// style, where an operator goes over in display style and after otherwise. The static position
// leaves out the style, so the first row gives over for the one and after for the other.
TEST_F(SetAtom, ClassLimitsAndBreakAlignComeFromTheBase) {
  auto set = Full();
  static_cast<TLabelAtom*>(set->GetBase())->SetClasses(AC::macRel, AC::macPunct);
  EXPECT_EQ(set->GetAtomClass(0), AC::macRel);  // "x over =" spaced as a relation
  EXPECT_EQ(set->GetAtomClass(1), AC::macRel);
  // The label was given one class for its left side and another for its right. Side 2 reports the
  // right one, while sides 0 and 1 both report the left.
  EXPECT_EQ(set->GetAtomClass(2), AC::macPunct);
  EXPECT_FALSE(set->IsBreakAlignOperator());
  static_cast<TLabelAtom*>(set->GetBase())->SetBreakAlign(true);
  EXPECT_TRUE(set->IsBreakAlignOperator());

  struct Case {
    S style;
    LP baseLimits;
    LP setLimits;
    LP position;
    LP staticPosition;
  };
  // An operator base: over in display styles, after otherwise, unless a limits position is set.
  const Case cases[] = {
      {S::msDisplayStyle, LP::mlpDefault, LP::mlpDefault, LP::mlpOver, LP::mlpAfter},
      {S::msTextStyle, LP::mlpDefault, LP::mlpDefault, LP::mlpAfter, LP::mlpAfter},
      {S::msTextStyle, LP::mlpOver, LP::mlpDefault, LP::mlpOver, LP::mlpOver},
      {S::msDisplayStyle, LP::mlpAfter, LP::mlpDefault, LP::mlpAfter, LP::mlpAfter},
      // The set's own position wins over the base's.
      {S::msDisplayStyle, LP::mlpDefault, LP::mlpAfter, LP::mlpAfter, LP::mlpAfter},
      {S::msTextStyle, LP::mlpAfter, LP::mlpOver, LP::mlpOver, LP::mlpOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.style) << " " << static_cast<int>(c.baseLimits) << " "
                                      << static_cast<int>(c.setLimits));
    auto op = std::make_unique<TMathSetAtom>();
    // Without this the atom would take its style from its parent, and the style set next would not
    // count.
    op->SetParentStyle(false);
    op->SetStyle(c.style);
    auto base = Label(u"sum");
    base->SetClasses(AC::macOp, AC::macOp);
    base->SetLimits(c.baseLimits);
    op->AddBase(std::move(base));
    op->SetLimits(c.setLimits);
    EXPECT_EQ(op->GetLimitsPosition(), c.position);
    EXPECT_EQ(op->GetStaticLimitsPosition(), c.staticPosition);
  }
  // Without a base: an ordinary atom with its own limits answer.
  TMathSetAtom empty;
  for (int side : {0, 1, 2}) EXPECT_EQ(empty.GetAtomClass(side), AC::macOrd);
  EXPECT_EQ(empty.GetLimitsPosition(), LP::mlpAfter);
  EXPECT_FALSE(empty.IsBreakAlignOperator());
}

// Both parts go one level down and stop at script-script style. The over part keeps the set's
// cramping, the under part is cramped in each case: text style gives script over and cramped
// script under.
TEST_F(SetAtom, PartsTakeScriptStylesAndTheBaseTheSetsStyle) {
  struct Case {
    S set, over, under;
  };
  const Case cases[] = {
      {S::msDisplayStyle, S::msScriptStyle, S::msScriptStyleCramped},
      {S::msTextStyle, S::msScriptStyle, S::msScriptStyleCramped},
      {S::msDisplayStyleCramped, S::msScriptStyleCramped, S::msScriptStyleCramped},
      {S::msTextStyleCramped, S::msScriptStyleCramped, S::msScriptStyleCramped},
      {S::msScriptStyle, S::msScriptScriptStyle, S::msScriptScriptStyleCramped},
      {S::msScriptScriptStyle, S::msScriptScriptStyle, S::msScriptScriptStyleCramped},
      {S::msScriptStyleCramped, S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped},
      {S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    auto set = Full();
    set->SetParentStyle(false);
    set->SetStyle(c.set);
    EXPECT_EQ(set->GetOver()->GetStyle(), c.over);
    EXPECT_EQ(set->GetUnder()->GetStyle(), c.under);
    EXPECT_EQ(set->GetBase()->GetStyle(), c.set);
  }
}

TEST_F(SetAtom, StylesSizesAndInfosReachAllThreeParts) {
  auto set = Full();
  set->SetParentStyle(false);
  set->SetStyle(S::msTextStyle);
  EXPECT_EQ(set->GetBase()->GetStyle(), S::msTextStyle);
  EXPECT_EQ(set->GetOver()->GetStyle(), S::msScriptStyle);
  set->SetStyle(S::msScriptStyleCramped);
  // The parts have already answered for text style, so a style remembered from then would show up
  // in the checks that follow.
  set->ResetStyle();
  EXPECT_EQ(set->GetBase()->GetStyle(), S::msScriptStyleCramped);
  EXPECT_EQ(set->GetOver()->GetStyle(), S::msScriptScriptStyleCramped);
  EXPECT_EQ(set->GetUnder()->GetStyle(), S::msScriptScriptStyleCramped);

  const TMathSizeEx ex = TMathSizeEx::GetSizeEx(3, TSizeDimension::sdPoint);
  set->GetBase()->SetAtomSize(TMathSize::msLarge2, ex);
  // The Try form fills in the size only where none was set, so the base keeps msLarge2 while over
  // and under take msTiny1. SetAtomSize further down overwrites all three.
  set->TrySetAtomSize(TMathSize::msTiny1, ex);
  EXPECT_EQ(set->GetBase()->GetAtomSize(), TMathSize::msLarge2);
  EXPECT_EQ(set->GetOver()->GetAtomSize(), TMathSize::msTiny1);
  EXPECT_EQ(set->GetUnder()->GetAtomSize(), TMathSize::msTiny1);
  set->SetAtomSize(TMathSize::msHuge2, ex);
  for (TMathAtom* part : {set->GetBase(), set->GetOver(), set->GetUnder()}) EXPECT_EQ(part->GetAtomSize(), TMathSize::msHuge2);

  // Asks for the infos first, since the check after FreeInfos would prove little if there had been
  // none to free.
  for (TMathAtom* part : {set->GetBase(), set->GetOver(), set->GetUnder()}) part->GetViewInfo();
  set->FreeInfos();
  for (TMathAtom* part : {set->GetBase(), set->GetOver(), set->GetUnder()}) EXPECT_FALSE(part->HasViewInfo());
}

// Despite the name, only the collecting and bottom-up walks put the set's own scripts last; the
// top-down walk visits them before the parts. In each of them the parts come as base, over, under,
// which is not the order of the positions.
TEST_F(SetAtom, WalksVisitBaseThenOverThenUnder) {
  auto set = Full();
  set->AddSuperscript(Label(u"sup"));
  set->GetBase()->AddSubscript(Label(u"xs"));

  std::vector<TMathAtom*> all;
  set->CollectAtoms(all);
  EXPECT_EQ(Labels(all), u"x xs a b sup");
  std::vector<TMathAtom*> pre;
  set->IterateAtoms([&](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  // The dot is the set itself, which is not a label. It comes first here and last in the bottom-up
  // walk, and CollectAtoms leaves it out.
  EXPECT_EQ(Labels(pre), u". sup x xs a b");
  std::vector<TMathAtom*> post;
  set->IterateAtomsBottomUp([&](TMathAtom* a) {
    post.push_back(a);
    return false;
  });
  EXPECT_EQ(Labels(post), u"xs x a b sup .");
  std::vector<TMathAtom*> stopped;
  // A callback that returns true ends the walk at once, and the walk passes that true on. Neither
  // b nor the set is reached.
  EXPECT_TRUE(set->IterateAtomsBottomUp([&](TMathAtom* a) {
    stopped.push_back(a);
    return a == set->GetOver();
  }));
  EXPECT_EQ(Labels(stopped), u"xs x a");

  EXPECT_EQ(set->FindChildPos(set->GetOver()).X, 0);
  // FindChildPos looks inside the parts, so a script of the base is found at the base's position
  // 1. GetChildPos accepts only the parts themselves and gives -1 for the same atom.
  EXPECT_EQ(set->FindChildPos(set->GetBase()->GetSubscript()).X, 1);
  EXPECT_EQ(set->FindChildPos(set->GetUnder()).X, 2);
  // The set's own superscript belongs to none of the three parts and therefore has no position.
  EXPECT_EQ(set->FindChildPos(set->GetSuperscript()).X, -1);
  EXPECT_EQ(set->GetChildPos(set->GetBase()).X, 1);
  EXPECT_EQ(set->GetChildPos(set->GetBase()->GetSubscript()).X, -1);
  EXPECT_EQ(set->GetChildPos(set->GetUnder()).X, 2);

  bool isChild = false;
  EXPECT_TRUE(set->CanExtractBase());
  EXPECT_EQ(set->GetExtractBase(isChild), set->GetBase());
  EXPECT_TRUE(isChild);
}

// Only the base is required. A missing one becomes a placeholder owned by the set, a missing over
// or under stays null, and an over that is present but an empty list turns into a placeholder.
TEST_F(SetAtom, NormalizeGivesAMissingBaseAPlaceholderOnly) {
  TMathSetAtom set;
  set.AddOver(std::make_unique<TMathAtomList>());
  set.Normalize(false);
  ASSERT_NE(set.GetBase(), nullptr);
  EXPECT_TRUE(set.GetBase()->IsPlaceholder());
  EXPECT_EQ(set.GetBase()->GetOwner(), &set);
  ASSERT_NE(set.GetOver(), nullptr);
  EXPECT_TRUE(set.GetOver()->IsPlaceholder());
  EXPECT_EQ(set.GetUnder(), nullptr);

  // A splittable base becomes its list of characters; a base that is there stays.
  TMathSetAtom split;
  split.AddBase(std::make_unique<testing::TTestRunAtom>(nullptr, u"ab"));
  split.AddUnder(Label(u"u"));
  // Kept to show that normalizing leaves a part that needs no change as the same object.
  TMathAtom* under = split.GetUnder();
  split.Normalize(false);
  ASSERT_TRUE(split.GetBase()->IsAtomList());
  EXPECT_EQ(split.GetBase()->GetOwner(), &split);
  EXPECT_EQ(split.GetBase()->GetChildCount(CT::mctItem), 2);
  EXPECT_EQ(split.GetUnder(), under);
  EXPECT_EQ(split.GetOver(), nullptr);
}

// The clones must be new atoms owned by the copy. Assigning from another set also clears the parts
// the source does not have, while a plain atom, which has no such parts, leaves them as they are.
TEST_F(SetAtom, CopiesCloneAllThreeParts) {
  auto set = Full();
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(set.get());
  auto* copy = dynamic_cast<TMathSetAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Labels({copy->GetBase(), copy->GetOver(), copy->GetUnder()}), u"x a b");
  for (TMathAtom* part : {copy->GetBase(), copy->GetOver(), copy->GetUnder()}) EXPECT_EQ(part->GetOwner(), copy);
  EXPECT_NE(copy->GetBase(), set->GetBase());
  TMathSetAtom onlyBase;
  onlyBase.AddBase(Label(u"y"));
  copy->Assign(onlyBase);
  EXPECT_EQ(Labels({copy->GetBase()}), u"y");
  EXPECT_EQ(copy->GetOver(), nullptr);
  EXPECT_EQ(copy->GetUnder(), nullptr);
  TMathAtom plain;
  copy->Assign(plain);
  EXPECT_EQ(Labels({copy->GetBase()}), u"y");
}

// The text reads from top to bottom, so a over x over b gives axb, unlike the native record, which
// stores the base first.
TEST_F(SetAtom, PlainTextIsOverBaseUnder) {
  auto set = Full();
  EXPECT_EQ(set->ToText(), u"axb");
  set->RemoveOver().reset();
  EXPECT_EQ(set->ToText(), u"xb");
  TMathSetAtom empty;
  EXPECT_EQ(empty.ToText(), u"");
}

// ---- native record ----

TEST_F(SetAtom, RecordHoldsBaseOverAndUnder) {
  TMathSetAtom set;
  set.AddOver(Label(u"a"));
  const TBytes over = Concat({testing::RecordHead("xlb"), testing::kDefaultAtomData, Bytes({0x06, 0x01, 'a'})});
  // The parts follow in the order base, over, under. A missing one is the single byte 0x08, a
  // present one its complete record, here 6 + 18 + 3 = 27 bytes, which makes the data 18 + 1 + 27
  // + 1 = 47 bytes.
  const TBytes expected =
      Concat({testing::RecordHead("set"), testing::kDefaultAtomData, Bytes({0x08}), over, Bytes({0x08})});
  EXPECT_EQ(testing::StoreRecord(&set), expected);
  EXPECT_EQ(set.SizeOfData(), 18u + 1 + over.size() + 1);
  std::unique_ptr<TMathAtom> atom = testing::LoadRecord(expected);
  auto* back = dynamic_cast<TMathSetAtom*>(atom.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetBase(), nullptr);
  EXPECT_EQ(Labels({back->GetOver()}), u"a");
  EXPECT_EQ(back->GetOver()->GetOwner(), back);
  EXPECT_EQ(back->GetUnder(), nullptr);
}

// The bits of the counter choose the parts: 1 for the base, 2 for over, 4 for under, so 5 is a set
// with base and under. The eight values cover each combination, including the empty set.
TEST_F(SetAtom, EveryPartCombinationSurvivesARoundTrip) {
  for (int parts = 0; parts < 8; ++parts) {
    SCOPED_TRACE(parts);
    TMathSetAtom set;
    if (parts & 1) set.AddBase(Label(u"base"));
    if (parts & 2) set.AddOver(Label(u"over"));
    if (parts & 4) {
      // The under part is itself a set with a gap in the middle, so reading has to return to the
      // outer record at the right byte.
      auto inner = std::make_unique<TMathSetAtom>();
      inner->AddBase(Label(u"ib"));
      inner->AddUnder(Label(u"iu"));
      set.AddUnder(std::move(inner));
    }
    if (parts == 7) {
      set.SetLimits(LP::mlpOver);
      set.SetParentAlign(false);
      set.SetAlign(TAtomAlign::aaRight);
    }
    std::unique_ptr<TMathAtom> atom = testing::ExpectRecordRoundTrip(set);
    auto* back = dynamic_cast<TMathSetAtom*>(atom.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBase() != nullptr, (parts & 1) != 0);
    EXPECT_EQ(back->GetOver() != nullptr, (parts & 2) != 0);
    EXPECT_EQ(back->GetUnder() != nullptr, (parts & 4) != 0);
    testing::ExpectEveryCutRaises(testing::StoreRecord(&set));
  }
}

// Loading can fail after some parts were already built. Those have to be freed on the way out,
// which the label count shows at the end.
TEST_F(SetAtom, DamagedRecordsRaiseWithoutLeaks) {
  const int live = TLabelAtom::LiveCount;
  {
    auto set = Full();
    const TBytes good = testing::StoreRecord(set.get());
    const size_t own = 6 + 18;
    testing::ExpectDamageRaises(good, own, 0x02);  // base record flag not a Boolean
    // The under part names no registered class: base and over were read already.
    const size_t underTag = good.size() - (18 + 3) - 3;
    // Counted from the end: the last label's data are 18 bytes of base data and 3 of its own, and
    // the 3 letters of its tag stand just before them.
    testing::ExpectDamageRaises(good, underTag, 'q');
    // Trailing parts missing altogether.
    testing::ExpectEveryCutRaises(good);
  }
  EXPECT_EQ(TLabelAtom::LiveCount, live);
}

}  // namespace
}  // namespace formulant
