// Caret stops of the atom list: numbering, and the caret moves Home, End, Up and Down across
// the lines of a broken formula.
#include <gtest/gtest.h>

#include "tests/atoms/list_test_kinds.h"

namespace formulant {
namespace {

using list_testing::ListFixture;
using list_testing::TListBoxAtom;
using T = TStopType;

// a(40) b(40) | br(10) c(30) d(30): the break starts the second line, which is narrower.
class ListStops : public ListFixture {
 protected:
  void SetUp() override {
    Add(40);
    Add(40);
    TListBoxAtom& br = Add(10);
    br.NewLine = true;
    br.Style = TLineBreakStyle::lbsBefore;
    Add(30);
    Add(30);
    c.properties.SetLineShift(TTeXSize::GetSize(40, TSizeDimension::sdPixel));
    Layout(0, true);
  }
  TMathAtom* At(int32_t i) { return list.Item(i); }
  TMathListEditInfo* Info() { return list.GetListEditInfo(); }
  TPoint Point(const TStopProperties& s) { return s.Atom->GetEditInfo()->GetStopPoint(s.StopType, s.Index); }
};

TEST_F(ListStops, NumberingCountsEachItemsStopsOnce) {
  EXPECT_EQ(Info()->Stops(), 5);
  EXPECT_EQ(Info()->GetTotalStopsCount(), 6);
  for (int32_t n = 0; n <= 5; ++n) EXPECT_EQ(Info()->GetStopValue(Info()->GetStopProperties(n)), n) << n;
  EXPECT_EQ(Info()->GetStopProperties(2).Atom, At(2));
  EXPECT_EQ(Info()->GetStopProperties(5).StopType, T::stAfterBase);
  EXPECT_EQ(Info()->GetStopProperties(-1).Atom, nullptr);
}

TEST_F(ListStops, AFirstNestedListAddsAStopBeforeIt) {
  TMathAtomList outer;
  auto inner = std::make_unique<TMathAtomList>();
  inner->AddAtom(std::make_unique<TListBoxAtom>());
  TMathAtomList* innerRaw = inner.get();
  outer.AddAtom(std::move(inner));
  outer.AddAtom(std::make_unique<TListBoxAtom>());
  c.layout.EditProperties = &edit;
  TLayoutData box;
  outer.GetListViewInfo()->PrepareList(c.layout, true, TTeXSize::Empty(), box, ink);
  // The inner list: its item (1) and its after stop (an item of a list without scripts).
  EXPECT_EQ(innerRaw->GetEditInfo()->Stops(), 2);
  TCustomMathEditInfo* info = outer.GetEditInfo();
  EXPECT_EQ(info->Stops(), 1 + 2 + 1);
  EXPECT_TRUE(info->GetStopProperties(0).IsEqual({&outer, T::stBeforeBase, 0}));
  for (int32_t n = 0; n <= info->Stops(); ++n) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(n)), n) << n;
}

TEST_F(ListStops, HomeAndEndStayOnTheLine) {
  TStopProperties stop;
  ASSERT_TRUE(At(4)->GetEditInfo()->GetStopToLine(true, stop));
  EXPECT_TRUE(stop.IsEqual({At(2), T::stBeforeBase, 0}));
  ASSERT_TRUE(At(0)->GetEditInfo()->GetStopToLine(false, stop));
  EXPECT_TRUE(stop.IsEqual({At(1), T::stAfterBase, 0}));
  EXPECT_EQ(Point(stop).X, 80);
}

TEST_F(ListStops, DownGoesToTheNearestStopOnTheNextLine) {
  TStopProperties stop;
  ASSERT_TRUE(At(1)->GetEditInfo()->GetStopVert(false, {At(1), T::stBeforeItem, 0}, stop));
  EXPECT_EQ(stop.Atom->GetOwner(), &list);
  const TPoint p = Point(stop);
  EXPECT_EQ(p.X, 40);  // the end of c, under the start of b
  EXPECT_EQ(p.Y, Pos(3).Y);
}

TEST_F(ListStops, UpDoesNotOfferTheStopAfterTheUpperLinesLastAtom) {
  TStopProperties stop;
  ASSERT_TRUE(At(4)->GetEditInfo()->GetStopVert(true, {At(4), T::stAfterItem, 0}, stop));
  // x 70 lies nearest to b's end (80), which is the next line's start: b's start is taken.
  EXPECT_EQ(Point(stop).X, 40);
  EXPECT_EQ(Point(stop).Y, 0);
  EXPECT_FALSE(stop.IsEqual({At(1), T::stAfterItem, 0}));
  // Up from the first line: no line above, and no scripts to go to.
  EXPECT_FALSE(At(0)->GetEditInfo()->GetStopVert(true, {At(0), T::stAfterItem, 0}, stop));
}

TEST_F(ListStops, StopAfterTheListFollowsTheLastLine) {
  const TPoint p = Info()->GetStopPoint(T::stAfterBase, 0);
  EXPECT_EQ(p.X, 70);  // not 80, the end of the wider first line
  EXPECT_EQ(p.Y, Pos(4).Y);
}

TEST_F(ListStops, NearestStopOnTheLineUnderThePoint) {
  TStopProperties stop;
  int32_t distance = -1;
  Info()->GetNearestStop(12, Pos(3).Y - 2, stop, distance, true, true, false);
  EXPECT_TRUE(stop.IsEqual({At(3), T::stBeforeItem, 0}));
  EXPECT_EQ(distance, 2);
  Info()->GetNearestStop(78, -5, stop, distance, true, true, false);
  EXPECT_TRUE(stop.IsEqual({At(1), T::stAfterItem, 0}));
}

TEST_F(ListStops, LineInfoOfAChild) {
  int32_t y = -1;
  const TLayoutData line = At(3)->GetEditInfo()->GetLineInfo(y);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(line.Height, 10);
  const TLineInfo* first = nullptr;
  const TLineInfo* breakLine = nullptr;
  // The break alignment information of the second line (aligned left by default).
  ASSERT_TRUE(At(3)->GetEditInfo()->FindLineBreakInfo(first, breakLine));
  EXPECT_EQ(breakLine->BreakAlignAtom, At(2));
  EXPECT_EQ(first, Info()->Lines()->Line(0));
}

}  // namespace
}  // namespace formulant
