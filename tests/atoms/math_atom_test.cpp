/*
 * Checks how the base atom owns, exchanges, walks, copies and normalises its scripts and its
 * formula tool tip. The tests build small trees from the character, list and run test kinds, note
 * raw pointers before handing ownership over, and then compare those pointers, the owners and the
 * character codes. Tests on the MathAtomScripts fixture also compare Live(), which shows whether
 * an atom was freed, kept or handed back. Where the four script slots must behave alike, a table
 * of member function pointers runs one loop body against each of them.
 */
#include "atoms/core/math_atom.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;
using testing::TTestListAtom;
using testing::TTestRunAtom;

// Lets EXPECT_EQ compare addresses while the unique_ptr keeps ownership. Given a temporary, as in
// Raw(atom.RemoveChild(t, 0)), the pointer is good only until the end of that full expression.
TMathAtom* Raw(const std::unique_ptr<TMathAtom>& p) { return p.get(); }

// Every atom below a root is reached once by each walk, and each child's owner is its holder.
void ExpectConsistentOwners(TMathAtom& root) {
  // Returning false keeps the walk going to its end. Only the four script slots are checked, so
  // tests with lists compare the owner of an item separately.
  root.IterateAtoms([](TMathAtom* a) {
    for (TMathChildType t : {TMathChildType::mctSuperscript, TMathChildType::mctSubscript,
                             TMathChildType::mctPreSuperscript, TMathChildType::mctPreSubscript})
      if (TMathAtom* s = a->GetChild(t, -1)) {
        EXPECT_EQ(s->GetOwner(), a);
      }
    return false;
  });
}

// Live() counts the character atoms that exist. A plain TMathAtom does not count, so one Char in a
// slot of a local TMathAtom gives 1.
class MathAtomScripts : public testing::CharAtomLeakTest {};

TEST_F(MathAtomScripts, AddFreesWhatItReplacesAndAdoptsTheNewAtom) {
  struct Slot {
    const char* name;
    void (TMathAtom::*add)(std::unique_ptr<TMathAtom>);
    TMathAtom* (TMathAtom::*get)() const;
    TMathChildType type;
  };
  // Each row pairs the named methods of a slot with its child type, so the loop also shows that
  // the named and the generic access reach the same slot.
  const Slot slots[] = {
      {"super", &TMathAtom::AddSuperscript, &TMathAtom::GetSuperscript, TMathChildType::mctSuperscript},
      {"sub", &TMathAtom::AddSubscript, &TMathAtom::GetSubscript, TMathChildType::mctSubscript},
      {"presuper", &TMathAtom::AddPreSuperscript, &TMathAtom::GetPreSuperscript, TMathChildType::mctPreSuperscript},
      {"presub", &TMathAtom::AddPreSubscript, &TMathAtom::GetPreSubscript, TMathChildType::mctPreSubscript},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    TMathAtom atom;
    auto first = Char('a');
    TMathAtom* firstRaw = first.get();
    (atom.*s.add)(std::move(first));
    EXPECT_EQ((atom.*s.get)(), firstRaw);
    EXPECT_EQ(firstRaw->GetOwner(), &atom);
    EXPECT_EQ(atom.GetChild(s.type, -1), firstRaw);
    EXPECT_EQ(atom.GetChildCount(s.type), 1);
    EXPECT_EQ(Live(), 1);

    // Re-adding the occupant changes nothing (no self-free).
    (atom.*s.add)(std::unique_ptr<TMathAtom>(firstRaw));
    // The temporary unique_ptr in the call above is a second owner of an atom the slot already
    // holds. Had either of them freed it, Live() would now be 0.
    EXPECT_EQ((atom.*s.get)(), firstRaw);
    EXPECT_EQ(Live(), 1);

    // A new atom frees the old one.
    (atom.*s.add)(Char('b'));
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(static_cast<TTestCharAtom*>((atom.*s.get)())->Code(), uint32_t{'b'});

    // nullptr empties the slot and frees the occupant.
    (atom.*s.add)(nullptr);
    EXPECT_EQ((atom.*s.get)(), nullptr);
    EXPECT_EQ(Live(), 0);
  }
}

// Unlike Add, which frees the occupant, Replace and Remove return it without an owner, and the
// returned unique_ptr decides how long it lives.
TEST_F(MathAtomScripts, ReplaceAndRemoveDetachAndHandOwnershipBack) {
  struct Slot {
    const char* name;
    std::unique_ptr<TMathAtom> (TMathAtom::*replace)(std::unique_ptr<TMathAtom>);
    std::unique_ptr<TMathAtom> (TMathAtom::*remove)();
    TMathChildType type;
  };
  const Slot slots[] = {
      {"super", &TMathAtom::ReplaceSuperscript, &TMathAtom::RemoveSuperscript, TMathChildType::mctSuperscript},
      {"sub", &TMathAtom::ReplaceSubscript, &TMathAtom::RemoveSubscript, TMathChildType::mctSubscript},
      {"presuper", &TMathAtom::ReplacePreSuperscript, &TMathAtom::RemovePreSuperscript, TMathChildType::mctPreSuperscript},
      {"presub", &TMathAtom::ReplacePreSubscript, &TMathAtom::RemovePreSubscript, TMathChildType::mctPreSubscript},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    TMathAtom atom;
    ASSERT_TRUE(atom.AddChild(s.type, -1, Char('a')));
    TMathAtom* a = atom.GetChild(s.type, -1);

    auto b = Char('b');
    TMathAtom* bRaw = b.get();
    std::unique_ptr<TMathAtom> old = (atom.*s.replace)(std::move(b));
    EXPECT_EQ(Raw(old), a);
    EXPECT_EQ(a->GetOwner(), nullptr);
    EXPECT_EQ(atom.GetChild(s.type, -1), bRaw);
    EXPECT_EQ(bRaw->GetOwner(), &atom);
    // Both are alive: 'a' in old and 'b' in the slot.
    EXPECT_EQ(Live(), 2);

    // Replacing with the occupant itself changes nothing.
    EXPECT_EQ(Raw((atom.*s.replace)(std::unique_ptr<TMathAtom>(bRaw))), nullptr);
    // The call above returned null because nothing left the slot; returning the occupant would
    // have given it two owners.
    EXPECT_EQ(atom.GetChild(s.type, -1), bRaw);

    // Replacing with nullptr detaches and leaves the slot empty, without freeing.
    std::unique_ptr<TMathAtom> detached = (atom.*s.replace)(nullptr);
    EXPECT_EQ(Raw(detached), bRaw);
    EXPECT_EQ(bRaw->GetOwner(), nullptr);
    EXPECT_FALSE(atom.HaveChild(s.type, -1));
    EXPECT_EQ(Live(), 2);

    // Puts 'b' back, since the removal below needs an occupied slot. The second removal then finds
    // the slot empty and yields null.
    ASSERT_TRUE(atom.AddChild(s.type, -1, std::move(detached)));
    std::unique_ptr<TMathAtom> removed = (atom.*s.remove)();
    EXPECT_EQ(Raw(removed), bRaw);
    EXPECT_EQ(bRaw->GetOwner(), nullptr);
    EXPECT_EQ(Raw((atom.*s.remove)()), nullptr);

    ASSERT_TRUE(atom.AddChild(s.type, -1, std::move(removed)));
    std::unique_ptr<TMathAtom> child = atom.RemoveChild(s.type, -1);
    EXPECT_EQ(Raw(child), bRaw);
    EXPECT_EQ(bRaw->GetOwner(), nullptr);
    // Still two after the whole round: 'a' in old and 'b' in child. No step freed or copied an
    // atom.
    EXPECT_EQ(Live(), 2);
  }
}

TEST_F(MathAtomScripts, ChildSlotsTheBaseDoesNotHaveRefuseAndLeaveTheAtomWithTheCaller) {
  TMathAtom atom;
  for (TMathChildType t : {TMathChildType::mctDegree, TMathChildType::mctUnder, TMathChildType::mctOver,
                           TMathChildType::mctItem}) {
    auto c = Char('c');
    // std::move is only a cast, so a refusing AddChild can leave c filled, as long as it takes the
    // pointer by reference and moves from it on success alone. The assertion on c must come before
    // it is dereferenced.
    EXPECT_FALSE(atom.AddChild(t, 0, std::move(c)));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetOwner(), nullptr);
    EXPECT_EQ(atom.GetChildCount(t), 0);
    EXPECT_FALSE(atom.HaveChild(t, 0));
    EXPECT_EQ(Raw(atom.RemoveChild(t, 0)), nullptr);
  }
  // The refused atoms did not end up in one of the script slots either.
  EXPECT_EQ(atom.CountScripts(), 0);
}

TEST_F(MathAtomScripts, ReplaceAtomFindsTheSlotThatHoldsTheAtom) {
  TMathAtom atom;
  atom.AddSubscript(Char('s'));
  atom.AddPreSuperscript(Char('p'));
  TMathAtom* pre = atom.GetPreSuperscript();

  std::unique_ptr<TMathAtom> stranger = Char('z');
  std::unique_ptr<TMathAtom> n = Char('n');
  // ReplaceAtom takes the new atom by reference and empties it only on success, so n can be
  // offered again after each refusal.
  EXPECT_EQ(Raw(atom.ReplaceAtom(stranger.get(), n)), nullptr);
  EXPECT_NE(n, nullptr) << "a refused replacement keeps the new atom with the caller";
  // The superscript and presubscript slots are empty here. A search for nullptr must not match
  // them, or n would land in an empty slot.
  EXPECT_EQ(Raw(atom.ReplaceAtom(nullptr, n)), nullptr);
  EXPECT_NE(n, nullptr);

  TMathAtom* nRaw = n.get();
  // On success the three pointers change together: n is emptied, the slot holds the new atom, and
  // the old one comes back without an owner.
  std::unique_ptr<TMathAtom> old = atom.ReplaceAtom(pre, n);
  EXPECT_EQ(Raw(old), pre);
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(pre->GetOwner(), nullptr);
  EXPECT_EQ(atom.GetPreSuperscript(), nRaw);
  EXPECT_EQ(nRaw->GetOwner(), &atom);
}

TEST_F(MathAtomScripts, CountsSwapsAndMovesScripts) {
  TMathAtom atom;
  EXPECT_FALSE(atom.HaveScripts());
  atom.AddPreSubscript(Char('1'));
  EXPECT_EQ(atom.CountScripts(), 1);
  EXPECT_TRUE(atom.HavePreScripts());
  EXPECT_FALSE(atom.HavePostScripts());
  atom.AddSuperscript(Char('2'));
  atom.AddSubscript(Char('3'));
  atom.AddPreSuperscript(Char('4'));
  EXPECT_EQ(atom.CountScripts(), 4);

  TMathAtom* sup = atom.GetSuperscript();
  TMathAtom* sub = atom.GetSubscript();
  TMathAtom* psup = atom.GetPreSuperscript();
  TMathAtom* psub = atom.GetPreSubscript();
  // Swaps across the base, not up and down: '2' and '4' trade places, as do '3' and '1'.
  atom.SwapScripts();
  EXPECT_EQ(atom.GetSuperscript(), psup);
  EXPECT_EQ(atom.GetPreSuperscript(), sup);
  EXPECT_EQ(atom.GetSubscript(), psub);
  EXPECT_EQ(atom.GetPreSubscript(), sub);

  TMathAtom other;
  // Moves the atoms instead of copying them, so the pointers noted earlier turn up in other. The
  // swap above still shows: its superscript is '4', its presubscript '3'.
  other.SetScriptsFrom(&atom);
  EXPECT_EQ(atom.CountScripts(), 0);
  EXPECT_EQ(other.GetSuperscript(), psup);
  EXPECT_EQ(other.GetPreSubscript(), sub);
  ExpectConsistentOwners(other);
  // Taking scripts from itself must leave all four in place; clearing the target first would lose
  // them.
  other.SetScriptsFrom(&other);
  EXPECT_EQ(other.CountScripts(), 4);

  other.ClearScripts();
  EXPECT_EQ(other.CountScripts(), 0);
  // The four characters went through a swap, a move and a self-move, and clearing the last holder
  // frees each of them.
  EXPECT_EQ(Live(), 0);
}

TEST_F(MathAtomScripts, DestroyingAnAtomFreesItsScriptsAndFormulaToolTip) {
  {
    TMathAtom atom;
    atom.AddSuperscript(Char('a'));
    atom.AddPreSubscript(Char('b'));
    atom.AddTooltipMath(Char('c'));
    // The infos are created so that the destructor has them to deal with as well. They do not add
    // to Live(), which is 3 for the two scripts and the tool tip formula.
    atom.GetViewInfo();
    atom.GetEditInfo();
    EXPECT_EQ(Live(), 3);
  }
  EXPECT_EQ(Live(), 0);
}

// ---- tree queries ----

TEST(MathAtomTree, OwnerQueries) {
  TTestListAtom list;
  list.AddItem(Char('a'));
  TMathAtom* item = list.Item(0);
  item->AddSuperscript(Char('b'));
  TMathAtom* sup = item->GetSuperscript();

  EXPECT_TRUE(list.IsRoot());
  EXPECT_FALSE(item->IsRoot());
  // An atom counts as its own owner, and the relation reaches through levels: the list owns the
  // superscript by way of the item. It does not hold in the other direction.
  EXPECT_TRUE(list.IsOwner(&list));
  EXPECT_TRUE(list.IsOwner(sup));
  EXPECT_FALSE(sup->IsOwner(&list));
  EXPECT_FALSE(list.IsOwner(nullptr));

  // Only a direct item is in a list. The superscript's owner is the item, so it is not, although
  // the list is further up its chain.
  EXPECT_TRUE(item->IsInList());
  EXPECT_FALSE(sup->IsInList());
  EXPECT_FALSE(list.IsInList());

  // The chain runs from the root down and ends with the atom itself, so a root gives a chain of
  // one.
  std::vector<TMathAtom*> chain = sup->GetOwners();
  EXPECT_EQ(chain, (std::vector<TMathAtom*>{&list, item, sup}));
  EXPECT_EQ(list.GetOwners(), (std::vector<TMathAtom*>{&list}));
  EXPECT_EQ(sup->GetTopToggle(), nullptr);
}

// ---- iteration ----

// A tree whose atoms are named by their character: root r with all four scripts, each
// script with a subscript of its own.
struct NamedTree {
  std::unique_ptr<TTestCharAtom> root = std::make_unique<TTestCharAtom>(nullptr, 'r');
  NamedTree() {
    // The capital names the script and the small letter its subscript, so the strings below show
    // both the slot order and whether a parent comes before its child.
    auto withSub = [](char16_t c, char16_t s) {
      auto a = Char(c);
      a->AddSubscript(Char(s));
      return a;
    };
    root->AddSuperscript(withSub('P', 'p'));
    root->AddSubscript(withSub('B', 'b'));
    root->AddPreSuperscript(withSub('Q', 'q'));
    root->AddPreSubscript(withSub('C', 'c'));
  }
  static std::string Names(const std::vector<TMathAtom*>& atoms) {
    std::string s;
    for (TMathAtom* a : atoms) s += static_cast<char>(a->GetCharCode());
    return s;
  }
};

TEST(MathAtomIteration, WalksVisitInTheirOwnOrders) {
  NamedTree tree;
  std::vector<TMathAtom*> collected;
  // The root is left out. The slots come as subscript, superscript, presubscript, presuperscript,
  // each script ahead of its own subscript.
  tree.root->CollectAtoms(collected);
  EXPECT_EQ(NamedTree::Names(collected), "BbPpCcQq");

  std::vector<TMathAtom*> pre;
  // The root comes first, then presubscript, presuperscript, subscript and superscript, a parent
  // ahead of its child. The walk returns false because no callback returned true.
  EXPECT_FALSE(tree.root->IterateAtoms([&](TMathAtom* a) {
    pre.push_back(a);
    return false;
  }));
  EXPECT_EQ(NamedTree::Names(pre), "rCcQqBbPp");

  std::vector<TMathAtom*> post;
  // The exact reverse of the walk above: children before parents, superscript first, root last.
  EXPECT_FALSE(tree.root->IterateAtomsBottomUp([&](TMathAtom* a) {
    post.push_back(a);
    return false;
  }));
  EXPECT_EQ(NamedTree::Names(post), "pPbBqQcCr");
}

TEST(MathAtomIteration, WalksStopAtTheFirstTrue) {
  NamedTree tree;
  struct Case {
    char stopAt;
    const char* pre;
    const char* post;
  };
  // The atom that stops the walk is itself visited: stopping at 'Q' gives r, C, c, Q from the top
  // and p, P, b, B, q, Q from the bottom. 'r' and 'p' cover a stop at the first and at the last
  // atom.
  const Case cases[] = {{'r', "r", "pPbBqQcCr"}, {'Q', "rCcQ", "pPbBqQ"}, {'p', "rCcQqBbPp", "p"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    std::vector<TMathAtom*> seen;
    auto proc = [&](TMathAtom* a) {
      seen.push_back(a);
      return a->GetCharCode() == static_cast<uint32_t>(c.stopAt);
    };
    EXPECT_TRUE(tree.root->IterateAtoms(proc));
    EXPECT_EQ(NamedTree::Names(seen), c.pre);
    // The callback appends to seen by reference, so the names of the first walk must go before the
    // second.
    seen.clear();
    EXPECT_TRUE(tree.root->IterateAtomsBottomUp(proc));
    EXPECT_EQ(NamedTree::Names(seen), c.post);
  }
}

TEST(MathAtomIteration, TheFormulaToolTipIsNotPartOfTheTree) {
  TMathAtom atom;
  atom.AddTooltipMath(Char('t'));
  std::vector<TMathAtom*> collected;
  atom.CollectAtoms(collected);
  EXPECT_TRUE(collected.empty());
  int visits = 0;
  // The comma operator counts the visit and then yields false, so the walk goes on. The single
  // visit is the atom itself.
  atom.IterateAtoms([&](TMathAtom*) { return ++visits, false; });
  EXPECT_EQ(visits, 1);
  // The atom frees its tool tip formula on destruction, yet the formula has no owner, so upward
  // queries from it end there.
  EXPECT_EQ(atom.GetTooltipMath()->GetOwner(), nullptr);
}

// ---- copying ----

TEST(MathAtomCopy, CloneCopiesClassScriptsPropertiesAndToolTip) {
  TMathAtom owner;
  TTestCharAtom src(nullptr, 'q');
  src.AddSuperscript(Char('s'));
  // A list with an item in a script slot makes the clone go through a container as well as through
  // scripts.
  src.AddPreSubscript(std::make_unique<TTestListAtom>());
  static_cast<TTestListAtom*>(src.GetPreSubscript())->AddItem(Char('i'));
  src.SetAlignScripts(true);
  src.SetLimits(TMathLimitsPosition::mlpOver);
  src.SetColor(0x123456);
  src.SetParentColor(false);
  src.SetFontname(u"Font");
  src.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(2.5, TSizeDimension::sdPoint));
  src.SetHyperlink(u"http://x");
  src.SetStatusLine(u"status");
  src.AddTooltipMath(Char('t'));
  src.SetTooltip(u"tip");  // hides the formula, keeps it

  std::unique_ptr<TMathAtom> clone = owner.CloneAtom(&src);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetOwner(), &owner);
  // The clone has to be of the source's own kind; a plain TMathAtom with the same scripts would
  // fail here.
  auto* c = dynamic_cast<TTestCharAtom*>(clone.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Code(), uint32_t{'q'});
  ASSERT_NE(c->GetSuperscript(), nullptr);
  // A different address with the same character shows a deep copy, which leaves source and clone
  // free to be destroyed in either order.
  EXPECT_NE(c->GetSuperscript(), src.GetSuperscript());
  EXPECT_EQ(c->GetSuperscript()->GetCharCode(), uint32_t{'s'});
  auto* list = dynamic_cast<TTestListAtom*>(c->GetPreSubscript());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 1u);
  // ExpectConsistentOwners looks at script slots only, so the owner of the list item is compared
  // here.
  EXPECT_EQ(list->Item(0)->GetOwner(), list);
  ExpectConsistentOwners(*c);
  EXPECT_TRUE(c->AlignScripts());
  EXPECT_EQ(c->Limits(), TMathLimitsPosition::mlpOver);
  EXPECT_FALSE(c->ParentColor());
  EXPECT_EQ(c->Color(), 0x123456);
  EXPECT_EQ(c->GetFontname(u"d"), u"Font");
  EXPECT_EQ(c->GetAtomSize(), TMathSize::msCustom);
  EXPECT_TRUE(c->GetAtomSizeEx().IsEqual(TMathSizeEx::GetSizeEx(2.5, TSizeDimension::sdPoint)));
  EXPECT_EQ(c->GetHyperlink(), u"http://x");
  EXPECT_EQ(c->GetStatusLine(), u"status");
  EXPECT_EQ(c->GetTooltip(), u"tip");
  EXPECT_EQ(c->GetProperties(), src.GetProperties());
  // The formula is copied even though the later text hides it in the source.
  ASSERT_NE(c->GetTooltipMath(), nullptr);
  EXPECT_NE(c->GetTooltipMath(), src.GetTooltipMath());
  EXPECT_EQ(c->GetTooltipMath()->GetCharCode(), uint32_t{'t'});

  // The unowned clone is a temporary that is freed at the end of this statement.
  EXPECT_EQ(TMathAtom::CloneWithoutOwner(&src)->GetOwner(), nullptr);
  EXPECT_EQ(owner.CloneAtom(nullptr), nullptr);
}

TEST(MathAtomCopy, AssignKeepsTheOwnerAndClearsButKeepsTheInfos) {
  TMathAtom owner;
  owner.AddSubscript(std::make_unique<TMathAtom>());
  TMathAtom* target = owner.GetSubscript();
  target->AddSuperscript(Char('o'));
  // Both infos are created before the copy, so that the comparison at the end can tell kept ones
  // from new ones.
  TCustomMathViewInfo* view = target->GetViewInfo();
  TCustomMathEditInfo* edit = target->GetEditInfo();

  TMathAtom src;
  src.AddSuperscript(Char('n'));
  src.SetStyle(TMathStyle::msTextStyle);
  src.SetParentStyle(false);
  target->Assign(src);

  EXPECT_EQ(target->GetOwner(), &owner);
  EXPECT_EQ(target->GetSuperscript()->GetCharCode(), uint32_t{'n'});
  EXPECT_NE(target->GetSuperscript(), src.GetSuperscript());
  EXPECT_EQ(target->GetStyle(), TMathStyle::msTextStyle);
  // Pointers to the infos taken before Assign stay valid after it.
  EXPECT_EQ(target->GetViewInfo(), view);
  EXPECT_EQ(target->GetEditInfo(), edit);
}

TEST(MathAtomCopy, AssignFromItselfOrFromInsideItselfIsSafe) {
  TMathAtom atom;
  atom.AddSuperscript(Char('a'));
  atom.GetSuperscript()->AddSubscript(Char('b'));
  // Dropping the scripts before reading the source would lose 'a' and 'b', since source and target
  // are the same atom here.
  atom.Assign(atom);
  ASSERT_NE(atom.GetSuperscript(), nullptr);
  EXPECT_EQ(atom.GetSuperscript()->GetSubscript()->GetCharCode(), uint32_t{'b'});

  // The source is the atom's own script: it would be freed while being copied.
  atom.Assign(*atom.GetSuperscript());
  // The source 'a' had the subscript 'b' and no superscript, and the atom now has just that. A
  // copy replaces the script slots, empty ones included, and does not merge them.
  ASSERT_NE(atom.GetSubscript(), nullptr);
  EXPECT_EQ(atom.GetSubscript()->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(atom.GetSuperscript(), nullptr);
  ExpectConsistentOwners(atom);

  // The source lies inside the atom's formula tool tip, which the copy replaces.
  auto tip = Char('t');
  tip->AddSuperscript(Char('u'));
  atom.AddTooltipMath(std::move(tip));
  atom.Assign(*atom.GetTooltipMath());
  // The source 't' carried the superscript 'u' and no tool tip of its own, so the atom gains 'u'
  // and loses the tool tip it was copied from.
  ASSERT_NE(atom.GetSuperscript(), nullptr);
  EXPECT_EQ(atom.GetSuperscript()->GetCharCode(), uint32_t{'u'});
  EXPECT_EQ(atom.GetTooltipMath(), nullptr);
}

// The link, tool tip and status line texts and the formula tool tip are kept apart from the
// other fields: a copy from an atom without them clears all four, and one with them brings
// them back.
TEST_F(MathAtomScripts, AssignCarriesOrClearsTheLinkTextsAndFormulaTooltip) {
  TTestCharAtom rich(nullptr, 'r');
  rich.SetHyperlink(u"http://x");
  rich.SetStatusLine(u"status");
  rich.SetTooltip(u"tip");
  rich.AddTooltipMath(Char('t'));  // the formula wins over the text
  const TTestCharAtom plain(nullptr, 'p');

  TTestCharAtom atom(nullptr, 'a');
  atom.Assign(rich);
  EXPECT_EQ(atom.GetHyperlink(), u"http://x");
  EXPECT_EQ(atom.GetStatusLine(), u"status");
  EXPECT_EQ(atom.GetTooltip(), u"tip");
  ASSERT_NE(atom.GetTooltipMath(), nullptr);
  EXPECT_NE(atom.GetTooltipMath(), rich.GetTooltipMath());
  EXPECT_EQ(atom.GetProperties(), rich.GetProperties());

  atom.Assign(plain);
  EXPECT_EQ(atom.GetHyperlink(), u"");
  EXPECT_EQ(atom.GetStatusLine(), u"");
  EXPECT_EQ(atom.GetTooltip(), u"");
  EXPECT_EQ(atom.GetTooltipMath(), nullptr);
  // Empty texts are not enough: the property set must be empty as well, or the atom would still
  // report a link or a tool tip.
  EXPECT_TRUE(atom.GetProperties().Empty());
  std::u16string found;
  EXPECT_FALSE(atom.IsHyperlink(found));

  // Emptying texts that were never set, or setting one after a clear, behaves as before.
  atom.SetHyperlink(u"");
  // Passing nullptr when no formula was set is allowed and changes nothing.
  atom.AddTooltipMath(nullptr);
  EXPECT_EQ(atom.GetHyperlink(), u"");
  EXPECT_EQ(atom.GetTooltipMath(), nullptr);
  atom.SetStatusLine(u"again");
  EXPECT_TRUE(atom.IsStatusLine(found));
  EXPECT_EQ(found, u"again");
}

TEST(MathAtomCopy, AssignAtomReplacesTheTarget) {
  TMathAtom holder;
  std::unique_ptr<TMathAtom> slot = Char('a');
  slot->AddSuperscript(Char('b'));
  // The source lies inside the atom being replaced.
  holder.AssignAtom(slot, slot->GetSuperscript());
  // The copy must be finished before the old atom goes, because freeing 'a' also frees its
  // superscript, the source.
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetCharCode(), uint32_t{'b'});
  // The copy is owned by holder although it sits in a local pointer and not in one of holder's
  // slots.
  EXPECT_EQ(slot->GetOwner(), &holder);
  // A null source empties the slot and frees what it held.
  holder.AssignAtom(slot, nullptr);
  EXPECT_EQ(slot, nullptr);
}

TEST(MathAtomCopy, AKindWithoutItsOwnVirtualConstructorIsCaught) {
  // Inherits NewInstance, so a clone would come out as a plain TMathAtom and lose its kind;
  // cloning throws instead.
  struct Forgetful : TMathAtom {
    using TMathAtom::TMathAtom;
  };
  Forgetful f;
  EXPECT_THROW(TMathAtom::CloneWithoutOwner(&f), EMathDebugException);
}

// ---- infos ----

TEST(MathAtomInfos, CreatedOnFirstUseAndFreedWithTheScripts) {
  TMathAtom atom;
  atom.AddSubscript(Char('s'));
  // HasViewInfo only asks, while GetViewInfo creates on demand. Using the latter here would defeat
  // the check.
  EXPECT_FALSE(atom.HasViewInfo());
  TCustomMathViewInfo* v = atom.GetViewInfo();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetAtom(), &atom);
  EXPECT_EQ(atom.GetViewInfo(), v);
  EXPECT_EQ(atom.GetEditInfo()->GetAtom(), &atom);
  // Gives the script an info of its own, so the last check shows that FreeInfos goes down into the
  // scripts.
  atom.GetSubscript()->GetViewInfo();
  atom.FreeInfos();
  EXPECT_FALSE(atom.HasViewInfo());
  EXPECT_FALSE(atom.HasEditInfo());
  EXPECT_FALSE(atom.GetSubscript()->HasViewInfo());
}

// ---- normalisation ----

TEST(MathAtomNormalize, ScriptsThatCanSplitBecomeListsCarryingTheirScripts) {
  TMathAtom atom;
  auto run = std::make_unique<TTestRunAtom>(nullptr, u"12");
  run->AddSuperscript(std::make_unique<TTestRunAtom>(nullptr, u"34"));
  atom.AddSubscript(std::move(run));
  atom.AddPreSuperscript(std::make_unique<TTestRunAtom>(nullptr, u"5"));
  // Noted before Normalize to show later that the one-character run is the same object and not an
  // equal copy.
  TMathAtom* single = atom.GetPreSuperscript();

  atom.Normalize(false);

  // Read again from the slot, because the run "12" has been replaced by a list with the items '1'
  // and '2'.
  auto* list = dynamic_cast<TTestListAtom*>(atom.GetSubscript());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetOwner(), &atom);
  ASSERT_EQ(list->Count(), 2u);
  EXPECT_EQ(list->Item(0)->GetCharCode(), uint32_t{'1'});
  EXPECT_EQ(list->Item(1)->GetCharCode(), uint32_t{'2'});
  // The run's own superscript moved to the list and was normalised in turn.
  auto* inner = dynamic_cast<TTestListAtom*>(list->GetSuperscript());
  // "34" became a list of two as well, so normalising goes on below a script that was itself
  // split.
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Count(), 2u);
  ExpectConsistentOwners(atom);
  // A run of one character stays as it is.
  EXPECT_EQ(atom.GetPreSuperscript(), single);
}

TEST(MathAtomNormalize, NormalizeChildPassesOwnershipThrough) {
  TMathAtom atom;
  EXPECT_EQ(atom.NormalizeChild(nullptr, false), nullptr);
  auto plain = Char('a');
  TMathAtom* raw = plain.get();
  // An atom that cannot be split comes back as the same object, without a copy or a wrapper.
  EXPECT_EQ(atom.NormalizeChild(std::move(plain), false).get(), raw);
  std::unique_ptr<TMathAtom> split = atom.NormalizeChild(std::make_unique<TTestRunAtom>(nullptr, u"ab"), false);
  ASSERT_TRUE(split->IsAtomList());
  // The owner is already set although the list is still in the caller's hands and not in a slot of
  // atom.
  EXPECT_EQ(split->GetOwner(), &atom);
}

// ---- class-level answers ----

TEST(MathAtomBase, AnswersOfTheBaseKind) {
  TMathAtom atom;
  EXPECT_EQ(atom.GetClassTag(), u"atm");
  EXPECT_EQ(TMathAtom::GetDataVersion(), 256);
  EXPECT_FALSE(atom.CanSplit());
  EXPECT_FALSE(atom.CanToggle());
  EXPECT_FALSE(atom.Toggle());
  EXPECT_FALSE(atom.IsLeaf());
  EXPECT_FALSE(atom.IsAtomList());
  EXPECT_EQ(atom.GetCharCode(), 0u);
  EXPECT_EQ(atom.GetVariant(), TMathVariant::mvDefault);
  EXPECT_EQ(atom.GetDefVariant(), TMathVariant::mvNormal);
  EXPECT_EQ(atom.FindChildPos(&atom), TMathChildPos{});
  // Starts as false so that the true below proves the method wrote it, even though it returned
  // null.
  bool isChild = false;
  EXPECT_EQ(atom.GetExtractBase(isChild), nullptr);
  EXPECT_TRUE(isChild);
  TMathAtomArray array;
  // The array starts filled: SplitToArray on a kind that cannot split has to empty it, not just
  // add nothing.
  array.push_back(Char('x'));
  atom.SplitToArray(array);
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(atom.SplitToList(nullptr), nullptr);
  // Both start with values other than the defaults, so the checks show that IsNewLine resets its
  // output arguments even when it answers false.
  TLineBreakStyle style = TLineBreakStyle::lbsAfter;
  int32_t alignAt = 5;
  EXPECT_FALSE(atom.IsNewLine(nullptr, style, alignAt));
  EXPECT_EQ(style, TLineBreakStyle::lbsNone);
  EXPECT_EQ(alignAt, 0);
  // IsNewLine has just set the style to lbsNone, so it needs another value again before the same
  // check on CanAutoBreak means anything.
  style = TLineBreakStyle::lbsAfter;
  EXPECT_FALSE(atom.CanAutoBreak(nullptr, style));
  EXPECT_EQ(style, TLineBreakStyle::lbsNone);
  atom.SetCustomSizeDelimiter(TOperatorSize::osLarge2, TTeXSize::GetSize(2, TSizeDimension::sdPoint),
                              TDelimiterClass::dcMiddle);
  EXPECT_EQ(atom.GetDelimiterClass(), TDelimiterClass::dcMiddle);
}

}  // namespace
}  // namespace formulant
