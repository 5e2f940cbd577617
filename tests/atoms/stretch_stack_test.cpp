/*
 * Exercises TMathStretchStackAtom, an atom holding one character code plus an optional over part
 * and an optional under part beside the scripts of its base. The tests go from ownership and child
 * slots through styles, tree walks and normalising to copying, plain text and the stored record.
 * Parts pass in and out as unique_ptr, so owner pointers and the label atoms' live counter show
 * who holds what after each call. Loading a record or finding a class by tag depends on the class
 * registry, which the fixture prepares before each test.
 */
#include "atoms/kinds/stretch_stack/stretch_stack.h"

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
using CT = TMathChildType;
using S = TMathStyle;

class StretchStack : public ::testing::Test {
 protected:
  // gtest calls this before each test, so within one process both registrations run many times and
  // have to tolerate being repeated.
  void SetUp() override {
    testing::RegisterLabelAtomClass();
    testing::RegisterTestAtomClasses();
  }
};

TEST_F(StretchStack, StartsWithoutPartsAndIsARelation) {
  TMathAtom owner;
  TMathStretchStackAtom plain(&owner);
  EXPECT_EQ(plain.GetOwner(), &owner);
  EXPECT_EQ(plain.StretchChar(), 0u);
  EXPECT_EQ(plain.GetOver(), nullptr);
  EXPECT_EQ(plain.GetUnder(), nullptr);
  EXPECT_FALSE(plain.IsOneChild());
  auto arrow = TMathStretchStackAtom::CreateAtom(&owner, 0x2192);
  EXPECT_EQ(arrow->StretchChar(), 0x2192u);
  EXPECT_EQ(arrow->GetOwner(), &owner);
  // The atom reports its tag in lower case while the lookup below asks in upper case, so finding
  // the class must ignore case.
  EXPECT_EQ(arrow->GetClassTag(), u"sst");
  for (int side : {0, 1, 2}) EXPECT_EQ(arrow->GetAtomClass(side), TMathAtomClass::macRel);
  TMathClass cls = FindAtomClassByTag(u"SST");
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(dynamic_cast<TMathStretchStackAtom*>(cls->Create(nullptr).get()), nullptr);
}

TEST_F(StretchStack, PartsAreOwnedAddedReplacedAndRemoved) {
  // The counter is shared by all label atoms, so the test compares against the value at its start
  // instead of against zero.
  const int live = TLabelAtom::LiveCount;
  TMathStretchStackAtom stack;
  stack.AddOver(Label(u"o1"));
  stack.AddUnder(Label(u"u1"));
  EXPECT_EQ(stack.GetOver()->GetOwner(), &stack);
  EXPECT_EQ(stack.GetUnder()->GetOwner(), &stack);
  EXPECT_FALSE(stack.IsOneChild());
  // Adding frees what it replaces.
  stack.AddOver(Label(u"o2"));
  // Of the three labels made so far, u1 and o2 are alive and o1 is gone.
  EXPECT_EQ(TLabelAtom::LiveCount, live + 2);
  EXPECT_EQ(static_cast<TLabelAtom*>(stack.GetOver())->Text(), u"o2");
  // Replacing and removing hand the old part back, detached.
  std::unique_ptr<TMathAtom> old = stack.ReplaceOver(Label(u"o3"));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetOwner(), nullptr);
  EXPECT_EQ(static_cast<TLabelAtom*>(old.get())->Text(), u"o2");
  EXPECT_EQ(stack.GetOver()->GetOwner(), &stack);
  std::unique_ptr<TMathAtom> under = stack.RemoveUnder();
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->GetOwner(), nullptr);
  EXPECT_EQ(stack.GetUnder(), nullptr);
  // True needs exactly one of the two parts: here only o3 is left. With both parts, or with
  // neither as a few lines below, the answer is false.
  EXPECT_TRUE(stack.IsOneChild());
  // Replacing in an empty slot with null is allowed and returns null, since there was no old part.
  std::unique_ptr<TMathAtom> none = stack.ReplaceUnder(nullptr);
  EXPECT_EQ(none, nullptr);
  std::unique_ptr<TMathAtom> over = stack.RemoveOver();
  EXPECT_FALSE(stack.IsOneChild());
  EXPECT_EQ(stack.RemoveOver(), nullptr);
  // The handed-back atoms o2, u1 and o3 belong to the test now. Only after it releases them can
  // the counter return to its start value, which shows that the stack kept or leaked none.
  old.reset();
  under.reset();
  over.reset();
  EXPECT_EQ(TLabelAtom::LiveCount, live);
}

TEST_F(StretchStack, ChildSlotsAreTheTwoPartsBesideTheScripts) {
  TMathStretchStackAtom stack;
  struct Case {
    CT type;
    bool accepted;
  };
  // Each slot type is tried with index 0. The stack's own two slots and the four script slots take
  // a child; degree and item do not exist on this kind.
  const Case cases[] = {{CT::mctOver, true},        {CT::mctUnder, true},          {CT::mctSuperscript, true},
                        {CT::mctSubscript, true},   {CT::mctPreSuperscript, true}, {CT::mctPreSubscript, true},
                        {CT::mctDegree, false},     {CT::mctItem, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    std::unique_ptr<TMathAtom> atom = Label(u"c");
    // A successful AddChild empties the unique_ptr, so the raw address is kept to recognise the
    // atom afterwards.
    TMathAtom* raw = atom.get();
    EXPECT_EQ(stack.AddChild(c.type, 0, std::move(atom)), c.accepted);
    EXPECT_EQ(stack.HaveChild(c.type, 0), c.accepted);
    EXPECT_EQ(stack.GetChildCount(c.type), c.accepted ? 1 : 0);
    EXPECT_EQ(stack.GetChild(c.type, 0), c.accepted ? raw : nullptr);
    if (!c.accepted) {
      EXPECT_NE(atom, nullptr);  // refused: still the caller's
      continue;
    }
    EXPECT_EQ(raw->GetOwner(), &stack);
    // Taking the child out again returns the very same atom with its owner cleared, and leaves the
    // slot empty.
    std::unique_ptr<TMathAtom> back = stack.RemoveChild(c.type, 0);
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(raw->GetOwner(), nullptr);
    EXPECT_FALSE(stack.HaveChild(c.type, 0));
  }
  stack.AddChild(CT::mctOver, 0, Label(u"o"));
  stack.AddChild(CT::mctUnder, 0, Label(u"u"));
  // Sub-atom indexes are fixed: 0 is the over part and 1 the under part. An index outside that
  // range gives null instead of failing.
  EXPECT_EQ(stack.GetSubAtom(0), stack.GetOver());
  EXPECT_EQ(stack.GetSubAtom(1), stack.GetUnder());
  EXPECT_EQ(stack.GetSubAtom(2), nullptr);
  EXPECT_EQ(stack.GetSubAtom(-1), nullptr);
}

TEST_F(StretchStack, ReplaceAtomFindsScriptsAndParts) {
  TMathStretchStackAtom stack;
  stack.AddSuperscript(Label(u"sup"));
  stack.AddOver(Label(u"o"));
  stack.AddUnder(Label(u"u"));
  // The three addresses are read once, before the loop starts. That is sound because each pass
  // swaps out only its own target, so the later ones are still held by the stack.
  for (TMathAtom* target : {stack.GetSuperscript(), stack.GetOver(), stack.GetUnder()}) {
    std::unique_ptr<TMathAtom> replacement = Label(u"new");
    TMathAtom* raw = replacement.get();
    // On success the new atom is taken out of the caller's variable, which becomes null, and the
    // old one is returned. Holding it in old also keeps target alive for the comparison.
    std::unique_ptr<TMathAtom> old = stack.ReplaceAtom(target, replacement);
    EXPECT_EQ(old.get(), target);
    EXPECT_EQ(old->GetOwner(), nullptr);
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(raw->GetOwner(), &stack);
  }
  EXPECT_EQ(Labels({stack.GetSuperscript(), stack.GetOver(), stack.GetUnder()}), u"new new new");
  // An atom the stack does not hold: nothing changes, the new atom stays with the caller.
  TLabelAtom stranger;
  std::unique_ptr<TMathAtom> replacement = Label(u"x");
  EXPECT_EQ(stack.ReplaceAtom(&stranger, replacement), nullptr);
  EXPECT_NE(replacement, nullptr);
  // The stack has no subscript here, so a null target must not be taken as matching that empty
  // slot.
  EXPECT_EQ(stack.ReplaceAtom(nullptr, replacement), nullptr);
  EXPECT_NE(replacement, nullptr);
}

TEST_F(StretchStack, OverPartTakesTheSuperscriptStyleAndUnderPartTheSubscriptStyle) {
  struct Case {
    S stack, over, under;
  };
  // The over part goes one step down in size and keeps the cramped state; the under part goes down
  // likewise but is cramped in every row. Text style gives script over and cramped script under.
  // Script-script is the smallest size, so it stays where it is.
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
    SCOPED_TRACE(static_cast<int>(c.stack));
    TMathStretchStackAtom stack;
    stack.SetParentStyle(false);
    stack.SetStyle(c.stack);
    // These parts arrive after the style was set, so adding a part must already give it the right
    // style without a separate reset.
    stack.AddOver(Label(u"o"));
    stack.AddUnder(Label(u"u"));
    stack.AddSuperscript(Label(u"s"));
    EXPECT_EQ(stack.GetOver()->GetStyle(), c.over);
    EXPECT_EQ(stack.GetUnder()->GetStyle(), c.under);
    // A superscript is the base's business: the same as over the stack, here.
    EXPECT_EQ(stack.GetSuperscript()->GetStyle(), c.over);
    // Null is neither of the parts, so the answer is the stack's own style, not a reduced one.
    EXPECT_EQ(stack.GetChildStyle(nullptr), c.stack);
  }
}

TEST_F(StretchStack, StylesSizesAndInfosReachBothParts) {
  TMathStretchStackAtom stack;
  stack.SetParentStyle(false);
  stack.SetStyle(S::msDisplayStyle);
  stack.AddOver(Label(u"o"));
  stack.AddUnder(Label(u"u"));
  EXPECT_EQ(stack.GetOver()->GetStyle(), S::msScriptStyle);
  EXPECT_EQ(stack.GetUnder()->GetStyle(), S::msScriptStyleCramped);
  // Here the parts are already in place, unlike in the table test above. Their styles are checked
  // once SetStyle and ResetStyle have both run.
  stack.SetStyle(S::msScriptStyle);
  stack.ResetStyle();
  EXPECT_EQ(stack.GetOver()->GetStyle(), S::msScriptScriptStyle);
  EXPECT_EQ(stack.GetUnder()->GetStyle(), S::msScriptScriptStyleCramped);

  const TMathSizeEx ex = TMathSizeEx::GetSizeEx(2, TSizeDimension::sdPoint);
  stack.GetUnder()->SetAtomSize(TMathSize::msLarge1, ex);  // the under part has its own size
  // TrySetAtomSize fills in the size only where none was set: the over part becomes msHuge1 while
  // the under part keeps msLarge1. SetAtomSize further down overrides both.
  stack.TrySetAtomSize(TMathSize::msHuge1, ex);
  EXPECT_EQ(stack.GetAtomSize(), TMathSize::msHuge1);
  EXPECT_EQ(stack.GetOver()->GetAtomSize(), TMathSize::msHuge1);
  EXPECT_EQ(stack.GetUnder()->GetAtomSize(), TMathSize::msLarge1);
  stack.SetAtomSize(TMathSize::msSmall, ex);
  EXPECT_EQ(stack.GetOver()->GetAtomSize(), TMathSize::msSmall);
  EXPECT_EQ(stack.GetUnder()->GetAtomSize(), TMathSize::msSmall);

  // One part is asked for view info and the other for edit info, so a single FreeInfos on the
  // stack has to reach both parts and both kinds.
  stack.GetOver()->GetViewInfo();
  stack.GetUnder()->GetEditInfo();
  stack.FreeInfos();
  EXPECT_FALSE(stack.GetOver()->HasViewInfo());
  EXPECT_FALSE(stack.GetUnder()->HasEditInfo());
}

TEST_F(StretchStack, WalksVisitThePartsInTheirOrder) {
  TMathStretchStackAtom stack;
  stack.AddSubscript(Label(u"sub"));
  stack.AddSuperscript(Label(u"sup"));
  auto over = Label(u"o");
  over->AddSubscript(Label(u"os"));
  stack.AddOver(std::move(over));
  stack.AddUnder(Label(u"u"));

  std::vector<TMathAtom*> all;
  stack.CollectAtoms(all);
  // CollectAtoms leaves out the stack itself and lists the parts, with what is nested in them,
  // before the stack's scripts. IterateAtoms below does it the other way round.
  EXPECT_EQ(Labels(all), u"o os u sub sup");

  std::vector<TMathAtom*> pre;
  stack.IterateAtoms([&](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  // The dot stands for the stack, which is no label atom. It comes first, then its scripts, then
  // each part followed by that part's own script.
  EXPECT_EQ(Labels(pre), u". sub sup o os u");

  std::vector<TMathAtom*> post;
  stack.IterateAtomsBottomUp([&](TMathAtom* a) {
    post.push_back(a);
    return false;
  });
  // Children come before their parent and the stack comes last. This is not the top-down order
  // reversed: the over part still precedes the under part, while the superscript now precedes the
  // subscript.
  EXPECT_EQ(Labels(post), u"os o u sup sub .");

  // A walk stops at the first true.
  std::vector<TMathAtom*> stopped;
  EXPECT_TRUE(stack.IterateAtoms([&](TMathAtom* a) {
    stopped.push_back(a);
    return a == stack.GetOver();
  }));
  // Returning true at the over part ends the walk, so neither its subscript nor the under part is
  // visited.
  EXPECT_EQ(Labels(stopped), u". sub sup o");

  TMathAtom* inOver = stack.GetOver()->GetSubscript();
  // FindChildPos accepts an atom at any depth and names the part that contains it, so the over
  // part's subscript gives 0. GetChildPos accepts only the part itself and gives -1 for the same
  // atom. The stack's own scripts lie in neither part.
  EXPECT_EQ(stack.FindChildPos(inOver).X, 0);
  EXPECT_EQ(stack.FindChildPos(stack.GetUnder()).X, 1);
  EXPECT_EQ(stack.FindChildPos(stack.GetSubscript()).X, -1);
  EXPECT_EQ(stack.GetChildPos(stack.GetOver()).X, 0);
  EXPECT_EQ(stack.GetChildPos(stack.GetUnder()).X, 1);
  EXPECT_EQ(stack.GetChildPos(inOver).X, -1);
  EXPECT_EQ(stack.GetChildPos(nullptr).X, -1);
}

TEST_F(StretchStack, NormalizeTidiesThePartsAndKeepsMissingOnesMissing) {
  TMathStretchStackAtom stack;
  stack.AddOver(std::make_unique<TMathAtomList>());
  // An empty list becomes a placeholder owned by the stack, whereas a part that was never set
  // stays null. The part is a different atom afterwards, so pointers fetched before Normalize must
  // not be reused.
  stack.Normalize(false);
  ASSERT_NE(stack.GetOver(), nullptr);
  EXPECT_TRUE(stack.GetOver()->IsPlaceholder());
  EXPECT_EQ(stack.GetOver()->GetOwner(), &stack);
  EXPECT_EQ(stack.GetUnder(), nullptr);

  auto list = std::make_unique<TMathAtomList>();
  list->AddSuperscript(Label(u"s"));
  stack.AddUnder(std::move(list));
  stack.AddSubscript(std::make_unique<testing::TTestRunAtom>(nullptr, u"ab"));
  stack.Normalize(false);
  ASSERT_TRUE(stack.GetUnder()->IsPlaceholder());
  ASSERT_NE(stack.GetUnder()->GetSuperscript(), nullptr);  // the empty list's script moved over
  EXPECT_EQ(stack.GetUnder()->GetSuperscript()->GetOwner(), stack.GetUnder());
  EXPECT_TRUE(stack.GetSubscript()->IsAtomList());  // scripts are normalised too
}

TEST_F(StretchStack, TheCharacterIsFourBytes) {
  TMathStretchStackAtom stack;
  EXPECT_TRUE(stack.HasSimpleProperty(TMathAtomSimpleProperty::mspChar));
  EXPECT_FALSE(stack.HasSimpleProperty(TMathAtomSimpleProperty::mspStretch));
  EXPECT_FALSE(stack.HasSimpleProperty(TMathAtomSimpleProperty::mspAlignScrips));
  // The bytes run from least to most significant: 0x92, 0x21, 0, 0 reads as 0x2192.
  stack.SetSimpleProperty(TMathAtomSimpleProperty::mspChar, 0, Bytes({0x92, 0x21, 0, 0}));
  EXPECT_EQ(stack.StretchChar(), 0x2192u);
  TBytes value;
  stack.GetSimpleProperty(TMathAtomSimpleProperty::mspChar, 0, value);
  EXPECT_EQ(value, Bytes({0x92, 0x21, 0, 0}));
  stack.SetSimpleProperty(TMathAtomSimpleProperty::mspChar, 0, Bytes({0xFF, 0xFF, 0x10, 0}));
  EXPECT_EQ(stack.StretchChar(), 0x10FFFFu);
  // The three rejected values are 0xD800, the first surrogate; 0x110000, one past the highest code
  // point; and a value only three bytes long. After each throw the earlier character must still be
  // there.
  for (const TBytes& bad : {Bytes({0x00, 0xD8, 0, 0}), Bytes({0, 0, 0x11, 0}), Bytes({0x92, 0x21, 0})}) {
    EXPECT_THROW(stack.SetSimpleProperty(TMathAtomSimpleProperty::mspChar, 0, bad), EMathDebugException);
    EXPECT_EQ(stack.StretchChar(), 0x10FFFFu);
  }
}

TEST_F(StretchStack, CopiesCloneThePartsAndTheCharacter) {
  auto stack = TMathStretchStackAtom::CreateAtom(nullptr, 0x21A6);
  stack->AddOver(Label(u"o"));
  stack->AddSuperscript(Label(u"s"));
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(stack.get());
  auto* copy = dynamic_cast<TMathStretchStackAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->StretchChar(), 0x21A6u);
  ASSERT_NE(copy->GetOver(), nullptr);
  EXPECT_NE(copy->GetOver(), stack->GetOver());
  EXPECT_EQ(copy->GetOver()->GetOwner(), copy);
  EXPECT_EQ(copy->GetUnder(), nullptr);
  EXPECT_EQ(copy->GetSuperscript()->GetOwner(), copy);
  // Assigning a stack with an under part only drops the over part.
  auto other = TMathStretchStackAtom::CreateAtom(nullptr, 0x2190);
  other->AddUnder(Label(u"u"));
  copy->Assign(*other);
  EXPECT_EQ(copy->StretchChar(), 0x2190u);
  EXPECT_EQ(copy->GetOver(), nullptr);
  EXPECT_EQ(Labels({copy->GetUnder()}), u"u");
  // From another kind only the base's fields come over.
  TMathAtom plain;
  // A plain TMathAtom has no character and no parts to offer, so those of the target stay as they
  // were instead of being cleared.
  copy->Assign(plain);
  EXPECT_EQ(copy->StretchChar(), 0x2190u);
  EXPECT_NE(copy->GetUnder(), nullptr);
  // Assigning from the stack's own part works on a copy of it.
  stack->AddUnder(TMathStretchStackAtom::CreateAtom(nullptr, 0x2194));
  static_cast<TMathStretchStackAtom*>(stack->GetUnder())->AddOver(Label(u"inner"));
  // The source is owned by the target, so replacing the under part destroys it in mid-assignment.
  // Without the copy, the character 0x2194 and the inner over part could be read from freed
  // memory. The under part ends up null because the source had none.
  stack->Assign(*stack->GetUnder());
  EXPECT_EQ(stack->StretchChar(), 0x2194u);
  EXPECT_EQ(Labels({stack->GetOver()}), u"inner");
  EXPECT_EQ(stack->GetUnder(), nullptr);
}

TEST_F(StretchStack, PlainTextIsTheOverPartThenTheUnderPart) {
  auto stack = TMathStretchStackAtom::CreateAtom(nullptr, 0x2192);
  EXPECT_EQ(stack->ToText(), u"");
  stack->AddOver(Label(u"f"));
  EXPECT_EQ(stack->ToText(), u"f");
  stack->AddUnder(Label(u"g"));
  stack->AddSuperscript(Label(u"s"));
  // The superscript's text follows both parts with no separator or mark.
  EXPECT_EQ(stack->ToText(), u"fgs");
}

// ---- native record ----

TEST_F(StretchStack, RecordHoldsTheCharacterAndBothParts) {
  auto stack = TMathStretchStackAtom::CreateAtom(nullptr, 0x2192);
  // After the head and the common atom data come the character's four bytes, lowest first, and
  // then the over and under places. A missing part takes a single 0x08 byte there.
  const TBytes empty = Concat({testing::RecordHead("sst"), testing::kDefaultAtomData,
                               Bytes({0x92, 0x21, 0x00, 0x00, 0x08, 0x08})});
  EXPECT_EQ(testing::StoreRecord(stack.get()), empty);
  // The 18 bytes of common atom data count towards the size, but the record head does not.
  EXPECT_EQ(stack->SizeOfData(), 18u + 4 + 1 + 1);

  stack->AddUnder(Label(u"u"));
  // A present part is written as a complete record of its own, head included, in the place where
  // the 0x08 byte would stand.
  const TBytes under = Concat({testing::RecordHead("xlb"), testing::kDefaultAtomData, Bytes({0x06, 0x01, 'u'})});
  const TBytes expected = Concat({testing::RecordHead("sst"), testing::kDefaultAtomData,
                                  Bytes({0x92, 0x21, 0x00, 0x00, 0x08}), under});
  EXPECT_EQ(testing::StoreRecord(stack.get()), expected);
  std::unique_ptr<TMathAtom> atom = testing::LoadRecord(expected);
  auto* back = dynamic_cast<TMathStretchStackAtom*>(atom.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->StretchChar(), 0x2192u);
  EXPECT_EQ(back->GetOver(), nullptr);
  ASSERT_NE(back->GetUnder(), nullptr);
  EXPECT_EQ(back->GetUnder()->GetOwner(), back);
  EXPECT_EQ(Labels({back->GetUnder()}), u"u");
}

TEST_F(StretchStack, EveryPartCombinationSurvivesARoundTrip) {
  // The counter is a bit mask: 1 means an over part, 2 an under part, so 0 to 3 cover all four
  // combinations. The last one also carries the highest code point, a pre-subscript and a
  // hyperlink.
  for (int parts = 0; parts < 4; ++parts) {
    SCOPED_TRACE(parts);
    auto stack = TMathStretchStackAtom::CreateAtom(nullptr, parts == 3 ? 0x10FFFF : 0x21C0);
    if (parts & 1) stack->AddOver(Label(u"over"));
    if (parts & 2) {
      auto list = std::make_unique<TMathAtomList>();
      list->AddAtom(Label(u"a"));
      list->AddAtom(TMathPlaceholderAtom::CreateAtom(nullptr, {}));
      stack->AddUnder(std::move(list));
    }
    if (parts == 3) {
      stack->AddPreSubscript(Label(u"p"));
      stack->SetHyperlink(u"https://example.org/");
    }
    std::unique_ptr<TMathAtom> atom = testing::ExpectRecordRoundTrip(*stack);
    auto* back = dynamic_cast<TMathStretchStackAtom*>(atom.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->StretchChar(), stack->StretchChar());
    EXPECT_EQ(back->GetOver() != nullptr, (parts & 1) != 0);
    EXPECT_EQ(back->GetUnder() != nullptr, (parts & 2) != 0);
    testing::ExpectEveryCutRaises(testing::StoreRecord(stack.get()));
  }
}

TEST_F(StretchStack, DamagedRecordsRaiseWithoutLeaks) {
  const int live = TLabelAtom::LiveCount;
  auto stack = TMathStretchStackAtom::CreateAtom(nullptr, 0x2192);
  stack->AddOver(Label(u"o"));
  stack->AddUnder(Label(u"u"));
  const TBytes good = testing::StoreRecord(stack.get());
  // Offset of the character: 6 bytes of record head plus 18 of common atom data. It occupies own
  // to own + 3, so the over part's record starts at own + 4.
  const size_t own = 6 + 18;
  // Surrogates and values past U+10FFFF are no characters.
  testing::ExpectDamageRaises(good, own + 1, 0xD8);
  testing::ExpectDamageRaises(good, own + 1, 0xDF);
  testing::ExpectDamageRaises(good, own + 2, 0x11);
  testing::ExpectDamageRaises(good, own + 3, 0x01);
  // The over part's record is not a Boolean; the under part names no registered class.
  testing::ExpectDamageRaises(good, own + 4, 0x02);
  // The under part's record is the last thing in the data, so its tag is found from the end: step
  // back over its 18 + 3 data bytes, then over the three letters of the tag.
  const size_t underTag = good.size() - (18 + 3) - 3;
  // By the time this tag is read, the over part's label has already been loaded. The failing load
  // must free it, or the final live count comes out too high.
  testing::ExpectDamageRaises(good, underTag, 'q');
  stack.reset();
  EXPECT_EQ(TLabelAtom::LiveCount, live);
}

}  // namespace
}  // namespace formulant
