// Caret stops of a container kind built on the child-slot hook alone (testing::TTestPairAtom):
// its edit info is the container edit info as it is, and the stops come from the child slots:
// the count, the order (before the base, each part's stops in slot order, after the base), the
// numbering and its inverse, and the nearest stop after a layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "tests/atoms/layout_boxes.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestPairAtom;
using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;

TCustomMathEditInfo* Count(TMathAtom& AAtom) {
  AAtom.GetEditInfo()->UpdateAllStopProperties(nullptr);
  return AAtom.GetEditInfo();
}

std::string Describe(const TStopProperties& AStop) {
  return std::to_string(reinterpret_cast<uintptr_t>(AStop.Atom)) + "/" +
         std::to_string(static_cast<int>(AStop.StopType)) + "/" + std::to_string(AStop.Index);
}

// Every number of the atom's stops turns into a stop inside the atom and back into the same
// number, and no two numbers give the same stop.
void ExpectRoundTrip(TMathAtom& AAtom) {
  TCustomMathEditInfo* info = AAtom.GetEditInfo();
  std::vector<TStopProperties> seen;
  for (int32_t n = 0; n <= info->Stops(); ++n) {
    const TStopProperties stop = info->GetStopProperties(n);
    ASSERT_NE(stop.Atom, nullptr) << n;
    EXPECT_TRUE(AAtom.IsOwner(stop.Atom)) << n;
    EXPECT_EQ(info->GetStopValue(stop), n) << n << " " << Describe(stop);
    for (const TStopProperties& earlier : seen) EXPECT_FALSE(earlier.IsEqual(stop)) << n;
    seen.push_back(stop);
  }
}

TEST(ContainerEditInfo, TheKindTakesTheContainerEditInfoAsItIs) {
  TTestPairAtom pair;
  EXPECT_EQ(typeid(*pair.GetEditInfo()), typeid(TMathContainerEditInfo));
}

// The six stops of a pair of two letters counted as APair's edit info numbers them: before
// the base, the first part's two, the second part's two, after the base.
void ExpectPartsInOrder(TTestPairAtom& APair, TMathAtom* AFirst, TMathAtom* ASecond) {
  TCustomMathEditInfo* info = Count(APair);
  // Each letter takes two numbers: its stops before and after its base.
  EXPECT_EQ(info->GetBaseStops(), 5);
  EXPECT_EQ(info->Stops(), 5);
  const TStopProperties expected[] = {{&APair, TStopType::stBeforeBase, 0}, {AFirst, TStopType::stBeforeBase, 0},
                                      {AFirst, TStopType::stAfterBase, 0},  {ASecond, TStopType::stBeforeBase, 0},
                                      {ASecond, TStopType::stAfterBase, 0}, {&APair, TStopType::stAfterBase, 0}};
  for (int32_t n = 0; n <= 5; ++n)
    EXPECT_TRUE(info->GetStopProperties(n).IsEqual(expected[n])) << n << " " << Describe(info->GetStopProperties(n));
  ExpectRoundTrip(APair);
}

TEST(ContainerEditInfo, PartsTakeTheirStopsInSlotOrderBetweenTheBaseStops) {
  TTestPairAtom pair;
  TMathAtom* a = pair.SetLeft(Char('a'));
  TMathAtom* b = pair.SetRight(Char('b'));
  ExpectPartsInOrder(pair, a, b);
  // The item stops of a part count as its base stops, and a stop past the end is after the base.
  TCustomMathEditInfo* info = pair.GetEditInfo();
  EXPECT_EQ(info->GetStopValue({b, TStopType::stAfterItem, 0}), 4);
  EXPECT_TRUE(info->GetStopProperties(6).IsEqual({&pair, TStopType::stAfterBase, 0}));
}

TEST(ContainerEditInfo, CountsAndNumberingFollowTheFilledSlots) {
  struct Case {
    const char* name;
    std::unique_ptr<TTestPairAtom> (*build)();
    int32_t baseStops;
    int32_t stops;
  };
  const Case cases[] = {
      {"empty", [] { return std::make_unique<TTestPairAtom>(); }, 1, 1},
      {"right slot empty",
       [] {
         auto pair = std::make_unique<TTestPairAtom>();
         pair->SetLeft(Char('a'));
         return pair;
       },
       3, 3},
      {"left slot empty",
       [] {
         auto pair = std::make_unique<TTestPairAtom>();
         pair->SetRight(Char('b'));
         return pair;
       },
       3, 3},
      // The inner pair takes its six stops (its own after-item stop too).
      {"nested pair",
       [] {
         auto pair = std::make_unique<TTestPairAtom>();
         auto* inner = static_cast<TTestPairAtom*>(pair->SetLeft(std::make_unique<TTestPairAtom>()));
         inner->SetLeft(Char('p'));
         inner->SetRight(Char('q'));
         pair->SetRight(Char('c'));
         return pair;
       },
       9, 9},
      // Scripts number around the container's base: item, base stops, script, item.
      {"with a subscript and a part with a superscript",
       [] {
         auto pair = std::make_unique<TTestPairAtom>();
         pair->SetLeft(Char('a'))->AddSuperscript(Char('2'));
         pair->SetRight(Char('b'));
         pair->AddSubscript(Char('i'));
         return pair;
       },
       // a with its superscript: item, base, base, 2, 2, item = six numbers.
       1 + 6 + 2, 1 + 6 + 2 + 2 + 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<TTestPairAtom> pair = k.build();
    TCustomMathEditInfo* info = Count(*pair);
    EXPECT_EQ(info->GetBaseStops(), k.baseStops);
    EXPECT_EQ(info->Stops(), k.stops);
    ExpectRoundTrip(*pair);
  }
}

// A kind whose stop order differs from its slot order names its parts in stop order.
class TRightFirstEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

 protected:
  bool ForEachStopPart(TMathPartProc AProc) override {
    const auto* pair = static_cast<const TTestPairAtom*>(FAtom);
    return VisitParts({pair->Right(), pair->Left()}, AProc);
  }
};

class TRightFirstPairAtom : public TTestPairAtom {
 public:
  std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override { return std::make_unique<TRightFirstEditInfo>(this); }
};

TEST(ContainerEditInfo, AKindNamesItsPartsInItsOwnStopOrder) {
  TRightFirstPairAtom pair;
  TMathAtom* a = pair.SetLeft(Char('a'));
  TMathAtom* b = pair.SetRight(Char('b'));
  ExpectPartsInOrder(pair, b, a);
}

TEST(ContainerEditInfo, NearestStopTakesAPartOnlyWhenStrictlyNearer) {
  InkCanvas c{120, 120, 60};
  TTestPairAtom pair;
  TMathAtom* left = pair.SetLeft(Box(10, 2, 20));   // x 0 .. 20
  TMathAtom* right = pair.SetRight(Box(12, 0, 30)); // x 20 .. 50
  LayoutRoot(pair, c.layout, true);
  TCustomMathEditInfo* info = pair.GetEditInfo();

  struct Case {
    int32_t x;
    bool includeAfterItem;
    TStopProperties stop;
    int32_t distance;
  };
  const Case cases[] = {
      // The pair's own stop before it comes first.
      {3, true, {&pair, TStopType::stBeforeItem, 0}, 3},
      {15, true, {left, TStopType::stAfterItem, 0}, 5},
      // The stop between the parts: the left part's after-item stop is offered first.
      {22, true, {left, TStopType::stAfterItem, 0}, 2},
      // At the end the pair's own after-item stop ties with the right part's and stays ...
      {44, true, {&pair, TStopType::stAfterItem, 0}, 6},
      // ... unless the search leaves it out; the parts still offer theirs.
      {44, false, {right, TStopType::stAfterItem, 0}, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    TStopProperties stop;
    int32_t distance = -1;
    info->GetNearestStop(k.x, -5, stop, distance, k.includeAfterItem, true, true);
    EXPECT_TRUE(stop.IsEqual(k.stop)) << Describe(stop);
    EXPECT_EQ(distance, k.distance);
  }
}

}  // namespace
}  // namespace formulant
