// A container kind of its own (testing::TTestPairAtom) that reports its two part slots through
// ForEachChildSlot and overrides nothing else of the child plumbing: the atom base and the
// container view info give it replacing, positions, copying, normalising, info set-up, moves
// and hit tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "tests/atoms/layout_boxes.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;

using TPairAtom = testing::TTestPairAtom;

std::unique_ptr<TMathAtom> Ord(uint32_t ACode) { return TMathOrdinaryAtom::CreateAtom(nullptr, ACode); }

// A kind with a row of optional slots as long as the test asks, to copy rows shorter and
// longer than the few slots a copy pairs up without the heap. A new instance has as many
// slots as the atom it comes from.
class TSlotRowAtom : public TMathAtom {
 public:
  explicit TSlotRowAtom(TMathAtom* AOwner = nullptr, size_t ACount = 0) : TMathAtom(AOwner), FSlots(ACount) {}

  std::u16string_view GetClassTag() const override { return u"xsr"; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TSlotRowAtom>(AOwner, FSlots.size());
  }
  bool ForEachChildSlot(TMathChildSlotProc AProc) override {
    return VisitItemSlots(FSlots, TMathSlotNormalize::msnOptional, AProc);
  }

  size_t Count() const { return FSlots.size(); }
  TMathAtom* At(size_t AIndex) const { return FSlots[AIndex].get(); }
  void Set(size_t AIndex, std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FSlots[AIndex], std::move(AAtom)); }

 private:
  std::vector<std::unique_ptr<TMathAtom>> FSlots;
};

// Slot i holds the letter 'a' + i, every third slot (from the second) left empty.
void FillRow(TSlotRowAtom& ARow) {
  for (size_t i = 0; i < ARow.Count(); ++i)
    if (i % 3 != 1) ARow.Set(i, Ord(u'a' + static_cast<uint32_t>(i)));
}

TEST(ChildSlots, ReplaceHandsBackTheOldChildAndLeavesOthersAlone) {
  TPairAtom pair;
  TMathAtom* left = pair.SetLeft(Ord(u'a'));
  TMathAtom* right = pair.SetRight(Ord(u'b'));

  std::unique_ptr<TMathAtom> fresh = Ord(u'c');
  TMathAtom* freshRaw = fresh.get();
  std::unique_ptr<TMathAtom> old = pair.ReplaceAtom(right, fresh);
  EXPECT_EQ(old.get(), right);
  EXPECT_EQ(old->GetOwner(), nullptr);
  EXPECT_EQ(fresh, nullptr);
  EXPECT_EQ(pair.Right(), freshRaw);
  EXPECT_EQ(freshRaw->GetOwner(), &pair);
  EXPECT_EQ(pair.Left(), left);

  // An atom no slot holds: nothing changes and the new atom stays with the caller.
  std::unique_ptr<TMathAtom> spare = Ord(u'd');
  EXPECT_EQ(pair.ReplaceAtom(old.get(), spare), nullptr);
  EXPECT_NE(spare, nullptr);
  // The atom already in the slot: nothing changes.
  std::unique_ptr<TMathAtom> same(pair.Left());
  EXPECT_EQ(pair.ReplaceAtom(left, same), nullptr);
  EXPECT_EQ(same, nullptr);
  EXPECT_EQ(pair.Left(), left);
  // The base slots accept emptying.
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> gone = pair.ReplaceAtom(freshRaw, none);
  EXPECT_EQ(gone.get(), freshRaw);
  EXPECT_EQ(pair.Right(), nullptr);
}

TEST(ChildSlots, PositionsComeFromTheSlots) {
  TPairAtom pair;
  auto* inner = static_cast<TPairAtom*>(pair.SetLeft(std::make_unique<TPairAtom>()));
  TMathAtom* deep = inner->SetRight(Ord(u'x'));
  TMathAtom* right = pair.SetRight(Ord(u'y'));

  EXPECT_EQ(pair.GetChildPos(inner), (TMathChildPos{0, -1}));
  EXPECT_EQ(pair.GetChildPos(right), (TMathChildPos{1, -1}));
  EXPECT_EQ(pair.GetChildPos(deep), TMathChildPos{});
  EXPECT_EQ(pair.FindChildPos(deep), (TMathChildPos{0, -1}));
  EXPECT_EQ(inner->FindChildPos(deep), (TMathChildPos{1, -1}));
  EXPECT_EQ(pair.FindChildPos(nullptr), TMathChildPos{});
  EXPECT_EQ(pair.FindChildPos(&pair), TMathChildPos{});

  std::vector<TMathAtom*> children;
  pair.ForEachChild([&children](TMathAtom& AChild) {
    children.push_back(&AChild);
    return false;
  });
  EXPECT_EQ(children, (std::vector<TMathAtom*>{inner, right}));
}

TEST(ChildSlots, CloneCopiesEverySlotDeeply) {
  TPairAtom pair;
  auto* inner = static_cast<TPairAtom*>(pair.SetLeft(std::make_unique<TPairAtom>()));
  inner->SetLeft(Ord(u'p'));
  pair.AddSuperscript(Ord(u'q'));

  std::unique_ptr<TMathAtom> copy = TMathAtom::CloneWithoutOwner(&pair);
  auto* clone = dynamic_cast<TPairAtom*>(copy.get());
  ASSERT_NE(clone, nullptr);
  auto* cloneInner = dynamic_cast<TPairAtom*>(clone->Left());
  ASSERT_NE(cloneInner, nullptr);
  EXPECT_NE(cloneInner, inner);
  EXPECT_EQ(cloneInner->GetOwner(), clone);
  EXPECT_EQ(clone->Right(), nullptr);
  ASSERT_NE(cloneInner->Left(), nullptr);
  EXPECT_NE(cloneInner->Left(), inner->Left());
  EXPECT_EQ(cloneInner->Left()->GetOwner(), cloneInner);
  EXPECT_EQ(cloneInner->Left()->GetCharCode(), u'p');
  EXPECT_EQ(cloneInner->Right(), nullptr);
  ASSERT_NE(clone->GetSuperscript(), nullptr);

  // Assigning over a filled pair replaces its children; the source keeps its own.
  TPairAtom target;
  target.SetRight(Ord(u'z'));
  target.Assign(pair);
  EXPECT_EQ(target.Right(), nullptr);
  ASSERT_NE(dynamic_cast<TPairAtom*>(target.Left()), nullptr);
  EXPECT_EQ(target.Left()->GetOwner(), &target);
  EXPECT_EQ(pair.Left(), inner);
}

// Every slot's child lands in the slot of the same index, as a copy the clone owns, whether
// the row is empty, within the slots paired on the stack, or past them.
TEST(ChildSlots, CopiesRowsOfAnyLengthSlotBySlot) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{8}, size_t{9}, size_t{21}}) {
    SCOPED_TRACE(count);
    TSlotRowAtom source(nullptr, count);
    FillRow(source);

    std::unique_ptr<TMathAtom> copy = TMathAtom::CloneWithoutOwner(&source);
    auto* clone = dynamic_cast<TSlotRowAtom*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Count(), count);
    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      if (source.At(i) == nullptr) {
        EXPECT_EQ(clone->At(i), nullptr);
        continue;
      }
      ASSERT_NE(clone->At(i), nullptr);
      EXPECT_NE(clone->At(i), source.At(i));
      EXPECT_EQ(clone->At(i)->GetOwner(), clone);
      EXPECT_EQ(clone->At(i)->GetCharCode(), source.At(i)->GetCharCode());
    }

    // Over a full row of the same shape, empty source slots empty the target's.
    TSlotRowAtom full(nullptr, count);
    for (size_t i = 0; i < count; ++i) full.Set(i, Ord(u'z'));
    full.Assign(source);
    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      if (source.At(i) == nullptr) {
        EXPECT_EQ(full.At(i), nullptr);
      } else {
        ASSERT_NE(full.At(i), nullptr);
        EXPECT_EQ(full.At(i)->GetCharCode(), source.At(i)->GetCharCode());
        EXPECT_EQ(full.At(i)->GetOwner(), &full);
      }
    }
  }
}

// A row of another length has another shape: its children stay as they are.
TEST(ChildSlots, RowOfAnotherLengthKeepsItsChildren) {
  for (auto [sourceCount, targetCount] : {std::pair<size_t, size_t>{9, 8}, {8, 9}, {21, 20}, {3, 21}}) {
    SCOPED_TRACE(::testing::Message() << sourceCount << " over " << targetCount);
    TSlotRowAtom source(nullptr, sourceCount);
    FillRow(source);
    TSlotRowAtom target(nullptr, targetCount);
    std::vector<TMathAtom*> before;
    for (size_t i = 0; i < targetCount; ++i) {
      target.Set(i, Ord(u'z'));
      before.push_back(target.At(i));
    }
    target.Assign(source);
    for (size_t i = 0; i < targetCount; ++i) EXPECT_EQ(target.At(i), before[i]) << i;
  }
}

TEST(ChildSlots, NormalizeFillsRequiredSlotsOnly) {
  RegisterAtomClasses();
  TPairAtom pair;
  pair.Normalize(false);
  ASSERT_NE(pair.Left(), nullptr);
  EXPECT_TRUE(pair.Left()->IsPlaceholder());
  EXPECT_EQ(pair.Left()->GetOwner(), &pair);
  EXPECT_EQ(pair.Right(), nullptr);
}

TEST(ChildSlots, LayoutMovesAndHitTestsReachTheChildren) {
  InkCanvas c{120, 120, 60};
  TPairAtom pair;
  TMathAtom* left = pair.SetLeft(Box(10, 2, 20));
  TMathAtom* right = pair.SetRight(Box(12, 0, 30));

  const TLayoutData box = LayoutRoot(pair, c.layout, true);
  EXPECT_EQ(box.Width, 50);
  EXPECT_EQ(box.Height, 12);
  EXPECT_TRUE(left->HasEditInfo());
  EXPECT_TRUE(right->HasEditInfo());
  EXPECT_EQ(right->GetViewInfo()->OffsetX(), 20);

  TMathAtom* hit = nullptr;
  EXPECT_TRUE(pair.GetViewInfo()->HitTest(5, -5, hit));
  EXPECT_EQ(hit, left);
  EXPECT_TRUE(pair.GetViewInfo()->HitTest(45, -11, hit));
  EXPECT_EQ(hit, right);
  EXPECT_FALSE(pair.GetViewInfo()->HitTest(60, -5, hit));
  EXPECT_EQ(hit, nullptr);

  // Moving the pair moves both parts; a reset brings them back to the origin.
  pair.GetViewInfo()->Offset(7, 3);
  EXPECT_EQ(left->GetViewInfo()->OffsetX(), 7);
  EXPECT_EQ(right->GetViewInfo()->OffsetX(), 27);
  EXPECT_EQ(right->GetViewInfo()->OffsetY(), 3);
  EXPECT_TRUE(pair.GetViewInfo()->HitTest(12, -3, hit));
  EXPECT_EQ(hit, left);
  pair.GetViewInfo()->ResetOffsets();
  EXPECT_EQ(left->GetViewInfo()->OffsetX(), 0);
  EXPECT_EQ(right->GetViewInfo()->OffsetX(), 0);
}

}  // namespace
}  // namespace formulant
