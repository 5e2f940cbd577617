/*
 * Tests an atom that holds four optional branches, one for each style level, and lets the current
 * style pick the one that speaks for it. The current branch supplies the atom class and, unless
 * the choice sets its own, the limits position, while normalising, sizing, freeing infos, cloning,
 * walking and storing deal with the whole set. Tests start from a choice with all four branches or
 * fill just a few, so absent branches are covered as well. Each branch carries its own letter,
 * which lets a character code tell which branch was reached. The choice owns its branches, and the
 * tests follow that through owner pointers and the live count.
 */
#include "atoms/kinds/choice/choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "tests/support/atom_records.h"
#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;

// Adds nothing of its own; it lets the tests here share the base fixture under their own suite
// name.
class ChoiceAtom : public testing::CharAtomLeakTest {};

// A choice whose branches are the characters D, T, S and s, the text one of class Bin.
std::unique_ptr<TMathChoiceAtom> FullChoice() {
  auto choice = std::make_unique<TMathChoiceAtom>();
  choice->AddDisplay(Char('D'));
  auto text = std::make_unique<TTestCharAtom>(nullptr, 'T');
  // The other three branches report macOrd, so this one class shows whether an answer really came
  // from the text branch.
  text->SetAtomClassForTest(TMathAtomClass::macBin);
  choice->AddText(std::move(text));
  choice->AddScript(Char('S'));
  choice->AddScriptScript(Char('s'));
  return choice;
}

TEST_F(ChoiceAtom, TheStylePicksTheBranch) {
  struct Case {
    TMathStyle style;
    uint32_t branch;
  };
  using St = TMathStyle;
  // Each plain style shares its branch with its cramped form, so eight styles map onto four
  // branches: both script styles, for example, expect 'S'.
  const Case cases[] = {
      {St::msDisplayStyle, 'D'},      {St::msDisplayStyleCramped, 'D'},      {St::msTextStyle, 'T'},
      {St::msTextStyleCramped, 'T'},  {St::msScriptStyle, 'S'},             {St::msScriptStyleCramped, 'S'},
      {St::msScriptScriptStyle, 's'}, {St::msScriptScriptStyleCramped, 's'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << int(c.style));
    // A new choice for each case, so no style or cached state carries over from the case before.
    std::unique_ptr<TMathChoiceAtom> choice = FullChoice();
    choice->SetParentStyle(false);
    choice->SetStyle(c.style);
    ASSERT_NE(choice->CurrentBranch(), nullptr);
    EXPECT_EQ(choice->CurrentBranch()->GetCharCode(), c.branch);
    // The branches take the choice's own style.
    EXPECT_EQ(choice->CurrentBranch()->GetStyle(), c.style);
    EXPECT_EQ(choice->GetAtomClass(0), c.branch == 'T' ? TMathAtomClass::macBin : TMathAtomClass::macOrd);
  }
}

TEST_F(ChoiceAtom, InsideAScriptTheScriptBranchIsCurrent) {
  TTestCharAtom root(nullptr, 'r');
  // No style is set by hand here: being attached as a superscript is enough to make 'S' current
  // instead of 'D'.
  root.AddSuperscript(FullChoice());
  auto* choice = static_cast<TMathChoiceAtom*>(root.GetSuperscript());
  ASSERT_NE(choice->CurrentBranch(), nullptr);
  EXPECT_EQ(choice->CurrentBranch()->GetCharCode(), uint32_t{'S'});
  // With no branches there is nothing to ask, so the choice must cope with a null current branch
  // and fall back to macOrd.
  root.AddSubscript(std::make_unique<TMathChoiceAtom>());
  auto* empty = static_cast<TMathChoiceAtom*>(root.GetSubscript());
  EXPECT_EQ(empty->CurrentBranch(), nullptr);
  EXPECT_EQ(empty->GetAtomClass(0), TMathAtomClass::macOrd);
  EXPECT_FALSE(empty->IsBreakAlignOperator());
}

TEST_F(ChoiceAtom, LimitsFollowTheCurrentBranchUnlessSetOnTheChoice) {
  auto choice = std::make_unique<TMathChoiceAtom>();
  auto op = std::make_unique<TTestCharAtom>(nullptr, 0x2211);
  op->SetAtomClassForTest(TMathAtomClass::macOp);
  op->SetLimits(TMathLimitsPosition::mlpAfter);
  // No style has been set yet, and the display branch is already current, so its mlpAfter shows
  // through the choice.
  choice->AddDisplay(std::move(op));
  EXPECT_EQ(choice->GetLimitsPosition(), TMathLimitsPosition::mlpAfter);
  EXPECT_EQ(choice->GetStaticLimitsPosition(), TMathLimitsPosition::mlpAfter);
  // A position set on the choice itself wins over the mlpAfter of the current branch, in both
  // getters.
  choice->SetLimits(TMathLimitsPosition::mlpOver);
  EXPECT_EQ(choice->GetLimitsPosition(), TMathLimitsPosition::mlpOver);
  EXPECT_EQ(choice->GetStaticLimitsPosition(), TMathLimitsPosition::mlpOver);
  // In text style the display branch is not current: the choice answers for itself.
  choice->SetLimits(TMathLimitsPosition::mlpDefault);
  choice->SetParentStyle(false);
  choice->SetStyle(TMathStyle::msTextStyle);
  EXPECT_EQ(choice->GetLimitsPosition(), TMathLimitsPosition::mlpAfter);
}

TEST_F(ChoiceAtom, NormalizeFillsEveryAbsentBranchWithAPlaceholder) {
  TMathChoiceAtom choice;
  choice.AddText(Char('t'));
  // An empty list is a present branch, yet after Normalize this slot must report a placeholder
  // just like the two absent ones. Only the text branch keeps its content.
  choice.AddScriptScript(std::make_unique<TMathAtomList>());
  choice.Normalize(false);
  for (int i = 0; i < TMathChoiceAtom::kBranchCount; ++i) {
    SCOPED_TRACE(i);
    TMathAtom* branch = choice.Branch(i);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->GetOwner(), &choice);
    EXPECT_EQ(branch->IsPlaceholder(), i != TMathChoiceAtom::kText);
  }
  EXPECT_EQ(choice.TextAtom()->GetCharCode(), uint32_t{'t'});
}

TEST_F(ChoiceAtom, BranchesAreAddedReplacedAndFound) {
  TMathChoiceAtom choice;
  // Counted before the first branch exists: 'a' and 'b' are both created, 'a' is destroyed when
  // 'b' takes its slot, so the count ends one higher.
  const int live = TTestCharAtom::LiveCount;
  choice.AddScript(Char('a'));
  choice.AddScript(Char('b'));
  EXPECT_EQ(TTestCharAtom::LiveCount, live + 1) << "the replaced branch was freed";

  // Unlike AddScript, which frees the old branch, this hands it back to the caller with its owner
  // cleared.
  std::unique_ptr<TMathAtom> old = choice.ReplaceScriptAtom(Char('c'));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(old->GetOwner(), nullptr);

  auto deep = std::make_unique<TMathAtomList>();
  deep->AddAtom(Char('x'));
  // Taken before the move below, which leaves deep null; the item itself stays where it is inside
  // the list.
  TMathAtom* x = deep->Item(0);
  choice.AddScriptScript(std::move(deep));
  // x sits two levels down. FindChildPos climbs to the branch that contains it, while GetChildPos
  // accepts direct children only and answers -1.
  EXPECT_EQ(choice.FindChildPos(x).X, TMathChoiceAtom::kScriptScript);
  EXPECT_EQ(choice.GetChildPos(x).X, -1);
  EXPECT_EQ(choice.GetChildPos(choice.ScriptScriptAtom()).X, TMathChoiceAtom::kScriptScript);
  EXPECT_EQ(choice.FindChildPos(nullptr).X, -1);

  TMathAtom* script = choice.ScriptAtom();
  // ReplaceAtom takes the new atom by reference to a named pointer, so a temporary would not do
  // here.
  std::unique_ptr<TMathAtom> replacement = Char('d');
  std::unique_ptr<TMathAtom> replaced = choice.ReplaceAtom(script, replacement);
  EXPECT_EQ(replaced.get(), script);
  EXPECT_EQ(replaced->GetOwner(), nullptr);
  EXPECT_EQ(choice.ScriptAtom()->GetCharCode(), uint32_t{'d'});
  EXPECT_EQ(choice.ScriptAtom()->GetOwner(), &choice);
}

TEST_F(ChoiceAtom, WalksVisitThePresentBranchesInOrder) {
  TMathChoiceAtom choice;
  choice.AddDisplay(Char('D'));
  choice.AddScriptScript(Char('s'));
  choice.AddSubscript(Char('b'));
  auto codes = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    // The choice has no character code of its own, so it shows up as 'C' in the strings below.
    for (TMathAtom* a : atoms) out += a->GetCharCode() ? static_cast<char>(a->GetCharCode()) : 'C';
    return out;
  };
  std::vector<TMathAtom*> collected;
  choice.CollectAtoms(collected);
  EXPECT_EQ(codes(collected), "Dsb");
  std::vector<TMathAtom*> pre;
  choice.IterateAtoms([&](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  // The choice comes first, then its subscript, then the branches; the bottom-up walk puts
  // branches before the subscript and the choice last. CollectAtoms leaves the choice itself out.
  EXPECT_EQ(codes(pre), "CbDs");
  std::vector<TMathAtom*> post;
  choice.IterateAtomsBottomUp([&](TMathAtom* a) {
    post.push_back(a);
    return false;
  });
  EXPECT_EQ(codes(post), "DsbC");
}

TEST_F(ChoiceAtom, CommandsReachEveryBranch) {
  std::unique_ptr<TMathChoiceAtom> choice = FullChoice();
  choice->SetAtomSize(TMathSize::msHuge1, {});
  for (int i = 0; i < TMathChoiceAtom::kBranchCount; ++i) EXPECT_EQ(choice->Branch(i)->GetAtomSize(), TMathSize::msHuge1);
  // Asking for the view info creates it, so FreeInfos has something to remove from each branch,
  // not just the current one.
  for (int i = 0; i < TMathChoiceAtom::kBranchCount; ++i) (void)choice->Branch(i)->GetViewInfo();
  choice->FreeInfos();
  for (int i = 0; i < TMathChoiceAtom::kBranchCount; ++i) EXPECT_FALSE(choice->Branch(i)->HasViewInfo());
}

TEST_F(ChoiceAtom, CloneCopiesEveryBranch) {
  std::unique_ptr<TMathChoiceAtom> choice = FullChoice();
  (void)choice->ReplaceTextAtom(nullptr);
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(choice.get());
  auto* copy = dynamic_cast<TMathChoiceAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // A clone keeps the gap: an absent branch is not filled with a placeholder, as Normalize would
  // do.
  EXPECT_EQ(copy->TextAtom(), nullptr);
  for (int i : {TMathChoiceAtom::kDisplay, TMathChoiceAtom::kScript, TMathChoiceAtom::kScriptScript}) {
    ASSERT_NE(copy->Branch(i), nullptr);
    EXPECT_NE(copy->Branch(i), choice->Branch(i));
    EXPECT_EQ(copy->Branch(i)->GetCharCode(), choice->Branch(i)->GetCharCode());
    EXPECT_EQ(copy->Branch(i)->GetOwner(), copy);
  }
}

TEST_F(ChoiceAtom, TheRecordHoldsFourBranchRecordsInOrder) {
  TMathChoiceAtom choice;
  choice.AddText(Char('t'));
  const TBytes text = testing::StoreDataOf(*choice.TextAtom());
  // Only the text branch is present, so one single-byte entry precedes its record for display and
  // two follow it for script and script-script. Position alone tells the branches apart.
  EXPECT_EQ(testing::StoreDataOf(choice),
            testing::Concat({testing::kDefaultBaseData, testing::Bytes({0x08}), testing::Record(u"xch", text),
                             testing::Bytes({0x08, 0x08})}));
  std::unique_ptr<TMathAtom> copy = testing::RoundTrip(choice);
  ASSERT_NE(copy, nullptr);
  auto* c = static_cast<TMathChoiceAtom*>(copy.get());
  EXPECT_EQ(c->DisplayAtom(), nullptr);
  ASSERT_NE(c->TextAtom(), nullptr);
  EXPECT_EQ(c->TextAtom()->GetOwner(), c);
  EXPECT_EQ(c->ScriptAtom(), nullptr);

  std::unique_ptr<TMathChoiceAtom> full = FullChoice();
  full->AddSuperscript(Char('2'));
  testing::RoundTrip(*full);
  testing::ExpectDamageIsAReadError(testing::Store(full.get()));
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

TEST_F(ChoiceAtom, ThePresentBranchesJoinIntoOneNewRow) {
  TMathChoiceAtom empty;
  EXPECT_FALSE(empty.CanExtractBase());
  EXPECT_EQ(empty.JoinAlternatives(), nullptr);

  TMathChoiceAtom choice;
  choice.AddDisplay(Char('D'));
  choice.AddScript(Char('S'));
  EXPECT_TRUE(choice.CanExtractBase());
  bool isChild = true;
  EXPECT_EQ(choice.GetExtractBase(isChild), nullptr) << "no own child stands for the choice";
  // The caller owns the new row. Absent branches add neither an item nor a space, so two present
  // branches give 2 + 1 = 3 items.
  std::unique_ptr<TMathAtomList> row = choice.JoinAlternatives();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOwner(), nullptr);
  // D, a space, S: copies, the branches stay where they are.
  ASSERT_EQ(row->Count(), 3);
  EXPECT_EQ(row->Item(0)->GetCharCode(), uint32_t{'D'});
  EXPECT_NE(row->Item(0), choice.DisplayAtom());
  EXPECT_EQ(row->Item(1)->GetAtomClass(0), TMathAtomClass::macSpace);
  EXPECT_EQ(row->Item(2)->GetCharCode(), uint32_t{'S'});
  EXPECT_EQ(choice.DisplayAtom()->GetOwner(), &choice);
}

}  // namespace
}  // namespace formulant
