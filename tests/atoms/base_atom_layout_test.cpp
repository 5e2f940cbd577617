// The base atom's companions: the wrapper lays out, draws, writes SVG, hit-tests, kerns and
// numbers its caret stops exactly as its base, and is an empty box with two stops without one.
#include "atoms/kinds/base_atom/base_atom_layout.h"

#include <gtest/gtest.h>

#include "atoms/kinds/base_atom/base_atom.h"
#include "tests/atoms/decoration_layout_util.h"

namespace formulant {
namespace {

using testing_layout::FixedBox;
using testing_layout::LayoutFixture;
using testing_layout::TFixedBoxAtom;

using BaseAtomLayout = LayoutFixture;

TEST_F(BaseAtomLayout, TheWrapperIsItsBasesBoxAndCarriesItAlong) {
  TMathBaseAtom w;
  w.AddBase(FixedBox(10, 4, 20));
  EXPECT_EQ(Layout(w), (TLayoutData{10, 4, 20, 0}));
  TCustomMathViewInfo* base = w.GetBase()->GetViewInfo();
  w.GetViewInfo()->Offset(5, 30);
  EXPECT_EQ(w.GetViewInfo()->GetPosition(), (TPoint{5, 30}));
  EXPECT_EQ(base->GetPosition(), (TPoint{5, 30}));
  EXPECT_EQ(w.GetViewInfo()->GetRect(), (TRect{5, 20, 25, 34}));

  // A point on the base finds the base, not the wrapper; right and bottom edges miss.
  TMathAtom* hit = nullptr;
  EXPECT_TRUE(w.GetViewInfo()->HitTest(6, 25, hit));
  EXPECT_EQ(hit, w.GetBase());
  EXPECT_FALSE(w.GetViewInfo()->HitTest(25, 25, hit));
  EXPECT_EQ(hit, nullptr);

  // The wrapper's own scripts sit around the base's box.
  TMathBaseAtom s;
  s.AddBase(FixedBox(10, 4, 20));
  s.AddSubscript(FixedBox(5, 1, 6));
  const TLayoutData L = Layout(s);
  EXPECT_GT(L.Width, 26);
  EXPECT_EQ(s.GetSubscript()->GetViewInfo()->GetPosition().X, 20);
}

TEST_F(BaseAtomLayout, WithoutABaseAnEmptyBoxThatDrawsOnlyItsScripts) {
  TMathBaseAtom w;
  EXPECT_EQ(Layout(w), (TLayoutData{0, 0, 0, 0}));
  EXPECT_EQ(w.GetViewInfo()->GetTopAlignPoint().HasPoint, false);
  int32_t left = -1, right = -1;
  w.GetViewInfo()->GetSpaces(left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(w.GetViewInfo()->GetKernHeight(5, TMathKernArea::mkaTopRight, c.layout), 0);
  TMathAtom* hit = &w;
  EXPECT_FALSE(w.GetViewInfo()->HitTest(0, 0, hit));

  w.AddSuperscript(FixedBox(6, 2, 8));
  Layout(w);
  c.Clear();
  w.GetViewInfo()->Draw(50, 60, c.layout, true, true, {}, false);
  const TPoint sup = w.GetSuperscript()->GetViewInfo()->GetPosition();
  EXPECT_EQ(c.InkBox(), (TRect{50 + sup.X, 60 + sup.Y - 6, 50 + sup.X + 8, 60 + sup.Y + 2}));
}

TEST_F(BaseAtomLayout, DrawingSvgKernSpacesAndAttachmentComeFromTheBase) {
  TMathBaseAtom w;
  w.AddBase(FixedBox(10, 4, 20));
  auto* base = static_cast<TFixedBoxAtom*>(w.GetBase());
  base->Info()->Kern = -3;
  base->Info()->LeftSpace = 2;
  base->Info()->RightSpace = 5;
  base->Info()->Top = {7, true, true};
  Layout(w);

  c.Clear();
  w.GetViewInfo()->Draw(40, 50, c.layout, true, true, {}, false);
  EXPECT_EQ(c.InkBox(), (TRect{40, 40, 60, 54}));
  TMathStringList defs;
  EXPECT_EQ(w.GetViewInfo()->AsSVG(40, 50, c.layout, defs), u"<box x=40 y=50/>");

  EXPECT_EQ(w.GetViewInfo()->GetKernHeight(5, TMathKernArea::mkaTopRight, c.layout), -3);
  int32_t left = 0, right = 0;
  w.GetViewInfo()->GetSpaces(left, right);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 5);
  const TTopAlignPoint top = w.GetViewInfo()->GetTopAlignPoint();
  EXPECT_EQ(top.Position, 7);
  EXPECT_TRUE(top.HasPoint);
  EXPECT_TRUE(top.IsGlyph);

  // A base with a superscript covers its right corners and side from outside.
  base->AddSuperscript(FixedBox(4, 1, 4));
  Layout(w);
  EXPECT_EQ(w.GetViewInfo()->GetKernHeight(5, TMathKernArea::mkaTopRight, c.layout), 0);
  EXPECT_EQ(w.GetViewInfo()->GetKernHeight(5, TMathKernArea::mkaTopLeft, c.layout), -3);
  w.GetViewInfo()->GetSpaces(left, right);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 0);
}

TEST_F(BaseAtomLayout, CaretStopsAreTheBasesBetweenTwoOfTheWrappers) {
  using ST = TStopType;
  struct Stop {
    int owner;  // 0 the wrapper, 1 the base, 2 the subscript
    ST type;
  };
  struct Case {
    const char* name;
    bool base;
    bool subscript;
    int32_t stops;
    std::vector<Stop> expected;
  };
  const Case cases[] = {
      {"no base", false, false, 1, {{0, ST::stBeforeBase}, {0, ST::stAfterBase}}},
      {"a base", true, false, 3, {{0, ST::stBeforeBase}, {1, ST::stBeforeBase}, {1, ST::stAfterBase}, {0, ST::stAfterBase}}},
      {"a base and a subscript",
       true,
       true,
       7,
       {{0, ST::stBeforeItem},
        {0, ST::stBeforeBase},
        {1, ST::stBeforeBase},
        {1, ST::stAfterBase},
        {0, ST::stAfterBase},
        {2, ST::stBeforeBase},
        {2, ST::stAfterBase},
        {0, ST::stAfterItem}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TMathBaseAtom w;
    if (k.base) w.AddBase(FixedBox(10, 4, 20));
    if (k.subscript) w.AddSubscript(FixedBox(5, 1, 6));
    Layout(w, Editor());
    TCustomMathEditInfo* info = w.GetEditInfo();
    EXPECT_EQ(info->Stops(), k.stops);
    ASSERT_EQ(k.expected.size(), static_cast<size_t>(k.stops + 1));
    const TMathAtom* owners[] = {&w, w.GetBase(), w.GetSubscript()};
    for (int32_t n = 0; n <= k.stops; ++n) {
      const TStopProperties stop = info->GetStopProperties(n);
      EXPECT_EQ(stop.Atom, owners[k.expected[n].owner]) << n;
      EXPECT_EQ(stop.StopType, k.expected[n].type) << n;
      EXPECT_EQ(info->GetStopValue(stop), n) << n;
    }
  }
}

TEST_F(BaseAtomLayout, NestedWrappersCountTheInnerStopsOnce) {
  TMathBaseAtom outer;
  auto inner = std::make_unique<TMathBaseAtom>();
  inner->AddBase(FixedBox(10, 4, 20));
  TMathBaseAtom* innerRaw = inner.get();
  outer.AddBase(std::move(inner));
  Layout(outer, Editor());
  // outer before, inner before, box before, box after, inner after, outer after
  EXPECT_EQ(innerRaw->GetEditInfo()->Stops(), 3);
  EXPECT_EQ(outer.GetEditInfo()->Stops(), 5);
  for (int32_t n = 0; n <= 5; ++n)
    EXPECT_EQ(outer.GetEditInfo()->GetStopValue(outer.GetEditInfo()->GetStopProperties(n)), n) << n;
  EXPECT_EQ(outer.GetEditInfo()->GetStopProperties(2).Atom, innerRaw->GetBase());
}

TEST_F(BaseAtomLayout, TheNearestStopPrefersTheWrapperOnTies) {
  TMathBaseAtom w;
  w.AddBase(FixedBox(10, 4, 20));
  w.AddSuperscript(FixedBox(5, 1, 6));
  Layout(w, Editor());
  w.GetViewInfo()->Offset(100, 0);
  TStopProperties stop;
  int32_t distance = -1;
  // At the left edge the wrapper's own before-item stop and the base's before stop tie.
  w.GetEditInfo()->GetNearestStop(101, 0, stop, distance, true, true, true);
  EXPECT_EQ(stop.Atom, &w);
  EXPECT_EQ(stop.StopType, TStopType::stBeforeItem);
  EXPECT_EQ(distance, 1);
  // Between base and superscript the wrapper's after-base stop, again on a tie with the base.
  w.GetEditInfo()->GetNearestStop(119, 0, stop, distance, false, true, true);
  EXPECT_EQ(stop.Atom, &w);
  EXPECT_EQ(stop.StopType, TStopType::stAfterBase);
  EXPECT_EQ(distance, 1);
}

}  // namespace
}  // namespace formulant
