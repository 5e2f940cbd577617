/*
 * Checks an atom that holds several alternatives and shows one of them. Two indexes run through
 * the tests: the stored selection, which goes into the record, and the current selection, which
 * Toggle moves and which decides the item that answers for the whole atom. SetSelection can write
 * both, the simple property writes only the stored one, and loading starts both from the stored
 * value. The other tests cover ownership when alternatives are added, removed, replaced or cloned,
 * and the rule that tidying or loading keeps every position, since the indexes count positions.
 */
#include "atoms/kinds/toggle/toggle.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "tests/support/atom_records.h"
#include "tests/support/leak_check.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Char;
using testing::Concat;
using testing::TTestCharAtom;

// Adds nothing to its base; it gives the suite its name and lets each TEST_F run with the set-up
// of CharAtomLeakTest.
class ToggleAtom : public testing::CharAtomLeakTest {};

// A toggle of the characters 'a', 'b', ... (count of them).
std::unique_ptr<TMathToggleAtom> Toggle(int count) {
  auto toggle = std::make_unique<TMathToggleAtom>();
  // A refused character is reported as a failure here but does not stop the loop, so the toggle
  // may then come back shorter than asked.
  for (int i = 0; i < count; ++i) EXPECT_TRUE(toggle->AddAtom(Char('a' + i)));
  return toggle;
}

// Toggle steps the current index by one and wraps at the count: from 2 of 3 it goes to 0, then 1,
// then 2. With one alternative or none there is nowhere to go, so it returns false and the index
// stays at 0.
TEST_F(ToggleAtom, ToggleCyclesThroughTheAlternatives) {
  struct Case {
    int count;
    int32_t selection;
    std::vector<int32_t> shown;  // CurrentSelection after each Toggle
    bool result;
  };
  const Case cases[] = {
      {3, 0, {1, 2, 0, 1}, true},
      {3, 2, {0, 1, 2}, true},
      {2, 1, {0, 1, 0}, true},
      {1, 0, {0, 0}, false},
      {0, 0, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " alternatives from " << c.selection);
    std::unique_ptr<TMathToggleAtom> toggle = Toggle(c.count);
    toggle->SetSelection(c.selection);
    EXPECT_EQ(toggle->CanToggle(), c.count > 1);
    for (int32_t expected : c.shown) {
      EXPECT_EQ(toggle->Toggle(), c.result);
      EXPECT_EQ(toggle->CurrentSelection(), expected);
      EXPECT_EQ(toggle->Selection(), c.selection) << "the stored selection stays";
    }
  }
  // The current alternative answers for the toggle.
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(2);
  // Only the second alternative gets another class, so the answer changes from macOrd to macRel
  // exactly when the toggle moves on to it.
  static_cast<TTestCharAtom*>(toggle->Item(1))->SetAtomClassForTest(TMathAtomClass::macRel);
  EXPECT_EQ(toggle->GetAtomClass(0), TMathAtomClass::macOrd);
  toggle->Toggle();
  EXPECT_EQ(toggle->CurrentItem()->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(toggle->GetAtomClass(2), TMathAtomClass::macRel);
  // A toggle finds itself as the top toggle of its alternatives.
  EXPECT_EQ(toggle->Item(0)->GetTopToggle(), toggle.get());
}

// A negative value becomes 0 and a value past the end becomes count - 1. Without alternatives
// count - 1 is -1, so 1 and 9 give -1 while -4 still gives 0: a value is held against one bound,
// not pushed through both in turn.
TEST_F(ToggleAtom, SetSelectionClampsIntoTheAlternatives) {
  struct Case {
    int count;
    int32_t value;
    int32_t selection;
  };
  const Case cases[] = {
      {3, 5, 2}, {3, -1, 0}, {3, 1, 1}, {3, INT_MAX, 2}, {3, INT_MIN, 0},
      {1, 7, 0}, {0, 1, -1}, {0, 9, -1}, {0, -4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " alternatives, value " << c.value);
    std::unique_ptr<TMathToggleAtom> toggle = Toggle(c.count);
    toggle->SetSelection(c.value);
    EXPECT_EQ(toggle->Selection(), c.selection);
    EXPECT_EQ(toggle->CurrentSelection(), c.selection);
  }
  // Setting the selection it has keeps a toggled current alternative; any other sets both.
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(3);
  // The current index is now 1 and the stored one still 0. SetSelection(0) finds nothing to change
  // and leaves the 1 alone, whereas SetSelection(2) moves both.
  toggle->Toggle();
  toggle->SetSelection(0);
  EXPECT_EQ(toggle->CurrentSelection(), 1);
  toggle->SetSelection(2);
  EXPECT_EQ(toggle->CurrentSelection(), 2);
  // An index outside the alternatives shows none.
  (void)toggle->RemoveAtom(2);
  // Removing an alternative does not adjust the indexes: the current one is still 2 with two items
  // left. The class then falls back to macOrd instead of being asked of a missing item.
  EXPECT_EQ(toggle->CurrentItem(), nullptr);
  EXPECT_EQ(toggle->GetAtomClass(0), TMathAtomClass::macOrd);
}

// The value is the stored selection in four bytes, lowest byte first, so 2 reads as 2, 0, 0, 0.
TEST_F(ToggleAtom, TheSelectionIsASimplePropertyOfFourBytes) {
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(3);
  EXPECT_TRUE(toggle->HasSimpleProperty(TMathAtomSimpleProperty::mspToggleSelected));
  toggle->SetSelection(2);
  TBytes value;
  toggle->GetSimpleProperty(TMathAtomSimpleProperty::mspToggleSelected, 0, value);
  EXPECT_EQ(value, Bytes({2, 0, 0, 0}));
  // This takes the current index from 2 round to 0, so the write of 1 below can be seen to reach
  // the stored selection alone. SetSelection(1) would have moved both.
  toggle->Toggle();
  toggle->SetSimpleProperty(TMathAtomSimpleProperty::mspToggleSelected, 0, Bytes({1, 0, 0, 0}));
  EXPECT_EQ(toggle->Selection(), 1);
  EXPECT_EQ(toggle->CurrentSelection(), 0) << "only the stored selection is written";
  EXPECT_THROW(toggle->SetSimpleProperty(TMathAtomSimpleProperty::mspToggleSelected, 0, Bytes({1, 0})),
               EMathDebugException);
  EXPECT_EQ(toggle->Selection(), 1);
  EXPECT_FALSE(toggle->HasSimpleProperty(TMathAtomSimpleProperty::mspAtomClass));
}

TEST_F(ToggleAtom, AlternativesAreChildrenOfTypeItem) {
  TMathToggleAtom toggle;
  // Position -1 is accepted even while the toggle is empty; position 0 needs an item to be there.
  EXPECT_TRUE(toggle.HaveChild(TMathChildType::mctItem, -1));
  EXPECT_FALSE(toggle.HaveChild(TMathChildType::mctItem, 0));
  EXPECT_TRUE(toggle.AddChild(TMathChildType::mctItem, 0, Char('b')));
  // The second insertion at 0 goes in front of the first, which leaves the order a, b.
  EXPECT_TRUE(toggle.AddChild(TMathChildType::mctItem, 0, Char('a')));
  EXPECT_FALSE(toggle.AddChild(TMathChildType::mctItem, 5, Char('z'))) << "an index past the end is refused";
  EXPECT_FALSE(toggle.AddAtom(nullptr));
  EXPECT_EQ(toggle.GetChildCount(TMathChildType::mctItem), 2);
  EXPECT_EQ(toggle.GetChild(TMathChildType::mctItem, 0)->GetCharCode(), uint32_t{'a'});
  EXPECT_EQ(toggle.GetChild(TMathChildType::mctItem, 2), nullptr);
  EXPECT_TRUE(toggle.AddChild(TMathChildType::mctSubscript, -1, Char('s')));
  EXPECT_EQ(toggle.GetChildCount(TMathChildType::mctSubscript), 1);

  std::unique_ptr<TMathAtom> b = toggle.RemoveChild(TMathChildType::mctItem, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(b->GetOwner(), nullptr);
  // One alternative is left after the removal, so index 1 is now past the end and yields null just
  // as -1 does.
  EXPECT_EQ(toggle.RemoveAtom(1), nullptr);
  EXPECT_EQ(toggle.RemoveAtom(-1), nullptr);

  // An atom that holds the toggle cannot become one of its alternatives.
  auto outer = std::make_unique<TMathAtomList>();
  // The list owns the inner toggle, so letting the toggle own the list would close a ring of
  // owners that nobody outside could free. The raw pointer is kept because the owning one is moved
  // into the list.
  auto inner = std::make_unique<TMathToggleAtom>();
  TMathToggleAtom* innerRaw = inner.get();
  outer->AddAtom(std::move(inner));
  // The holder has the base pointer type so that AddAtom can work on this very variable. Passing
  // the list pointer would convert it into a temporary, and a refused atom would be lost with that
  // instead of staying here.
  std::unique_ptr<TMathAtom> holder = std::move(outer);
  EXPECT_FALSE(innerRaw->AddAtom(std::move(holder)));
  EXPECT_NE(holder, nullptr) << "the refused atom stays with the caller";
}

TEST_F(ToggleAtom, ReplaceAtomHandsTheOldAlternativeOver) {
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(2);
  TMathAtom* a = toggle->Item(0);
  std::unique_ptr<TMathAtom> none;
  EXPECT_EQ(toggle->ReplaceAtom(a, none), nullptr) << "an alternative is never replaced by nothing";
  EXPECT_EQ(toggle->Item(0), a);
  std::unique_ptr<TMathAtom> c = Char('c');
  // The pointers trade places: the new atom moves in and leaves c null, and the old one comes back
  // without an owner. Its position is then -1, while the neighbour keeps index 1.
  std::unique_ptr<TMathAtom> old = toggle->ReplaceAtom(a, c);
  EXPECT_EQ(old.get(), a);
  EXPECT_EQ(old->GetOwner(), nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(toggle->Item(0)->GetCharCode(), uint32_t{'c'});
  EXPECT_EQ(toggle->Item(0)->GetOwner(), toggle.get());
  EXPECT_EQ(toggle->GetChildPos(toggle->Item(1)).X, 1);
  EXPECT_EQ(toggle->GetChildPos(old.get()).X, -1);
}

// An empty list turns into a placeholder, a plain character stays, and a list with only a
// superscript becomes a placeholder that carries the superscript. Nothing is dropped, because a
// removed item would shift what the selection points to.
TEST_F(ToggleAtom, NormalizeTidiesEveryAlternativeInPlace) {
  TMathToggleAtom toggle;
  toggle.AddAtom(std::make_unique<TMathAtomList>());
  toggle.AddAtom(Char('x'));
  auto scripted = std::make_unique<TMathAtomList>();
  scripted->AddSuperscript(Char('2'));
  toggle.AddAtom(std::move(scripted));
  toggle.Normalize(false);
  ASSERT_EQ(toggle.Count(), 3) << "the positions the selection counts stay";
  EXPECT_TRUE(toggle.Item(0)->IsPlaceholder());
  EXPECT_EQ(toggle.Item(1)->GetCharCode(), uint32_t{'x'});
  EXPECT_TRUE(toggle.Item(2)->IsPlaceholder());
  EXPECT_NE(toggle.Item(2)->GetSuperscript(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toggle.Item(i)->GetOwner(), &toggle);
}

TEST_F(ToggleAtom, WalksAndCommandsVisitEveryAlternative) {
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(3);
  toggle->AddSuperscript(Char('s'));
  auto codes = [](const std::vector<TMathAtom*>& atoms) {
    std::string out;
    // The toggle has no character code of its own and is written as T, which makes the visiting
    // order readable as a string.
    for (TMathAtom* a : atoms) out += a->GetCharCode() ? static_cast<char>(a->GetCharCode()) : 'T';
    return out;
  };
  std::vector<TMathAtom*> collected;
  // The walks differ in order. CollectAtoms gives the alternatives and then the script, without
  // the toggle. IterateAtoms starts with the toggle and takes the script before the alternatives.
  // The bottom-up walk starts with the alternatives.
  toggle->CollectAtoms(collected);
  EXPECT_EQ(codes(collected), "abcs");
  std::vector<TMathAtom*> pre;
  toggle->IterateAtoms([&](TMathAtom* a) {
    pre.push_back(a);
    return false;
  });
  EXPECT_EQ(codes(pre), "Tsabc");
  std::vector<TMathAtom*> post;
  toggle->IterateAtomsBottomUp([&](TMathAtom* a) {
    post.push_back(a);
    // Returning true ends the walk, so after b neither c, the script nor the toggle is visited.
    return a->GetCharCode() == 'b';
  });
  EXPECT_EQ(codes(post), "ab");
  toggle->TrySetAtomSize(TMathSize::msSmall, {});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toggle->Item(i)->GetAtomSize(), TMathSize::msSmall);
  EXPECT_EQ(toggle->FindChildPos(toggle->Item(2)).X, 2);
}

TEST_F(ToggleAtom, CloneCopiesAlternativesAndBothIndexes) {
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(3);
  toggle->SetSelection(1);
  // The stored index is 1 and the current one becomes 2, so a copy that mixed them up or left
  // either at 0 would show.
  toggle->Toggle();
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(toggle.get());
  auto* copy = dynamic_cast<TMathToggleAtom*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Selection(), 1);
  EXPECT_EQ(copy->CurrentSelection(), 2);
  ASSERT_EQ(copy->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(copy->Item(i), toggle->Item(i));
    EXPECT_EQ(copy->Item(i)->GetCharCode(), toggle->Item(i)->GetCharCode());
    EXPECT_EQ(copy->Item(i)->GetOwner(), copy);
  }
}

// After the base data come the selection and the count, each behind a 0x02 byte, and then one full
// record for each alternative. The Toggle call takes the current index from 2 to 0, which shows
// that the record holds the stored 2 and that loading sets both indexes from it.
TEST_F(ToggleAtom, TheRecordHoldsTheSelectionTheCountAndTheAlternatives) {
  std::unique_ptr<TMathToggleAtom> toggle = Toggle(3);
  toggle->SetSelection(2);
  toggle->Toggle();
  TBytes items;
  for (int i = 0; i < 3; ++i) items = Concat({items, testing::Record(u"xch", testing::StoreDataOf(*toggle->Item(i)))});
  EXPECT_EQ(testing::StoreDataOf(*toggle), Concat({testing::kDefaultBaseData, Bytes({0x02, 2, 0x02, 3}), items}));
  std::unique_ptr<TMathAtom> copy = testing::RoundTrip(*toggle);
  ASSERT_NE(copy, nullptr);
  auto* t = static_cast<TMathToggleAtom*>(copy.get());
  EXPECT_EQ(t->Selection(), 2);
  EXPECT_EQ(t->CurrentSelection(), 2) << "the shown alternative is not stored";
  EXPECT_EQ(t->Item(1)->GetOwner(), t);

  TMathToggleAtom empty;
  EXPECT_EQ(testing::StoreDataOf(empty), Concat({testing::kDefaultBaseData, Bytes({0x02, 0, 0x02, 0})}));
  testing::RoundTrip(empty);
  // The selection a toggle without alternatives gets is kept.
  empty.SetSelection(4);
  ASSERT_EQ(empty.Selection(), -1);
  // Assigning to copy destroys the toggle loaded before, so t must not be used from here on.
  copy = testing::RoundTrip(empty);
  EXPECT_EQ(static_cast<TMathToggleAtom*>(copy.get())->Selection(), -1);

  testing::ExpectDamageIsAReadError(testing::Store(toggle.get()));
}

// Loading wraps where SetSelection clamps: with three alternatives a stored 3 gives 0, not 2, and
// -1 gives 2, not 0. Negative remainders are lifted by the count, so INT_MIN leaves -2 and ends as
// 1. Without alternatives there is nothing to divide by and the number is kept as read.
TEST_F(ToggleAtom, ADamagedSelectionWrapsIntoTheAlternatives) {
  struct Case {
    int32_t stored;
    int count;
    int32_t selection;
  };
  const Case cases[] = {
      {5, 3, 2}, {3, 3, 0}, {-1, 3, 2}, {-3, 3, 0}, {INT_MAX, 3, 1}, {INT_MIN, 3, 1},
      {7, 1, 0}, {2, 3, 2}, {7, 0, 7}, {-7, 0, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " with " << c.count << " alternatives");
    // The record is written by hand because SetSelection would clamp these numbers before they
    // could be stored.
    TMathWriter w;
    w.WriteInteger(c.stored);
    w.WriteInteger(c.count);
    for (int i = 0; i < c.count; ++i) {
      TTestCharAtom item(nullptr, 'a' + i);
      StoreAtom(w, &item);
    }
    const TBytes record = testing::Record(u"tog", Concat({testing::kDefaultBaseData, w.Bytes()}));
    std::unique_ptr<TMathAtom> atom = testing::Load(record);
    auto* toggle = dynamic_cast<TMathToggleAtom*>(atom.get());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->Count(), c.count);
    EXPECT_EQ(toggle->Selection(), c.selection);
    EXPECT_EQ(toggle->CurrentSelection(), c.selection);
    if (c.count > 0) {
      ASSERT_NE(toggle->CurrentItem(), nullptr);
      EXPECT_EQ(toggle->CurrentItem()->GetCharCode(), uint32_t('a' + c.selection));
    }
  }
}

TEST_F(ToggleAtom, AnAbsentAlternativeRecordReadsAsAPlaceholder) {
  TTestCharAtom a(nullptr, 'a');
  TMathWriter w;
  w.WriteInteger(1);
  w.WriteInteger(2);
  // The null atom leaves an absent record in first place. Were it skipped on loading, a would move
  // to index 0 and the stored selection 1 would point past the end.
  StoreAtom(w, nullptr);
  StoreAtom(w, &a);
  const TBytes record = testing::Record(u"tog", Concat({testing::kDefaultBaseData, w.Bytes()}));
  std::unique_ptr<TMathAtom> atom = testing::Load(record);
  auto* toggle = dynamic_cast<TMathToggleAtom*>(atom.get());
  ASSERT_NE(toggle, nullptr);
  ASSERT_EQ(toggle->Count(), 2);
  EXPECT_TRUE(toggle->Item(0)->IsPlaceholder());
  EXPECT_EQ(toggle->Item(0)->GetOwner(), toggle);
  EXPECT_EQ(toggle->CurrentItem()->GetCharCode(), uint32_t{'a'});
  // The size is measured on the loaded toggle, so it has to count the placeholder that took the
  // absent record's place.
  EXPECT_EQ(SizeOfAtom(toggle), testing::Store(toggle).size());
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

TEST_F(ToggleAtom, TheAlternativesJoinIntoOneNewRow) {
  TMathToggleAtom empty;
  EXPECT_FALSE(empty.CanExtractBase());
  EXPECT_EQ(empty.JoinAlternatives(), nullptr);

  TMathToggleAtom toggle;
  toggle.AddAtom(Char('a'));
  toggle.AddAtom(Char('b'));
  EXPECT_TRUE(toggle.CanExtractBase());
  std::unique_ptr<TMathAtomList> row = toggle.JoinAlternatives();
  ASSERT_NE(row, nullptr);
  // Two alternatives give three items: a and b stand at 0 and 2 with one more item between them.
  // The toggle still has both afterwards, so joining must not move them out of it.
  ASSERT_EQ(row->Count(), 3);
  EXPECT_EQ(row->Item(0)->GetCharCode(), uint32_t{'a'});
  EXPECT_EQ(row->Item(2)->GetCharCode(), uint32_t{'b'});
  EXPECT_EQ(toggle.Count(), 2);
}

}  // namespace
}  // namespace formulant
