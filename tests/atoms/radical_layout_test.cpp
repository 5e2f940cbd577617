// Layout, drawing and caret stops of the radical atom, on parts of fixed size with the sign,
// its variants and its assembly from Latin Modern Math.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/radical/radical_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "tests/atoms/layout_boxes.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;
using testing_layout::TBoxAtom;

class RadicalLayout : public ::testing::Test {
 protected:
  InkCanvas c{300, 400};
  TMathSizeEx em = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  int32_t K(TMathConst AConst) {
    return c.layout.GetMathConst(c.Manager(), AConst, TMathStyle::msDisplayStyle, TMathSize::msNormal, em);
  }
  static TMathSqrtViewInfo* View(TMathSqrtAtom& r) { return static_cast<TMathSqrtViewInfo*>(r.GetViewInfo()); }
  std::unique_ptr<TMathSqrtAtom> Make(int32_t H, int32_t D, int32_t W) {
    auto r = std::make_unique<TMathSqrtAtom>();
    r->AddValue(Box(H, D, W));
    return r;
  }
  uint16_t SignGlyph() {
    auto info = TMathDrawInfo::CreateInfoByChar(0x221A, false, TMathStyle::msDisplayStyle, TMathSize::msNormal, em,
                                                c.layout, c.Manager());
    return info->GetGlyphId();
  }
  // The smallest variant of the sign that is at least ATarget pixels tall; 0 when none.
  int32_t VariantSize(int32_t ATarget) {
    uint16_t glyph = 0;
    int32_t real = 0;
    bool assembly = false;
    if (!c.Manager()->FindGlyphByMinSize(c.layout.SizeContext(TMathStyle::msDisplayStyle, TMathSize::msNormal, em),
                                         SignGlyph(), true, ATarget, glyph, real, assembly))
      return 0;
    return real;
  }
};

TEST_F(RadicalLayout, VariantExcessIsSplitBetweenGapAndDepth) {
  ASSERT_NE(SignGlyph(), 0);
  const int32_t g = K(TMathConst::mcRadicalVerticalGap);
  const int32_t t = K(TMathConst::mcRadicalRuleThickness);
  // Find a variant R such that targets R, R - 4 and R - 5 all choose it.
  int32_t R = 0;
  for (int32_t target = 20; target < 200 && R == 0; ++target) {
    const int32_t r = VariantSize(target);
    if (r == target && VariantSize(target - 5) == r) R = r;
  }
  ASSERT_GT(R, 0) << "no variant of the sign fits the cases";
  struct Case {
    int32_t Excess, Lower;
  } cases[] = {{0, 0}, {4, 2}, {5, 2}};
  const int32_t depth = 6;
  int32_t snugSign = 0, snugGap = 0, snugDepth = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Excess);
    // target = V.Height + V.Depth + g + t = R - excess.
    const int32_t height = R - k.Excess - g - t - depth;
    auto r = Make(height, depth, 30);
    const TLayoutData L = LayoutRoot(*r, c.layout);
    const TMathSqrtViewInfo* view = View(*r);
    ASSERT_EQ(view->SqrtRect().Height(), t);
    // From the bar's bottom down to the radicand's top.
    const int32_t gap = -height - (view->SqrtRect().Bottom + view->SignOffsetY());
    if (k.Excess == 0) {
      snugSign = view->SignOffsetY();
      snugGap = gap;
      snugDepth = L.Depth;
      EXPECT_EQ(L.Depth, depth) << "a snug sign ends at the radicand's depth";
      continue;
    }
    EXPECT_EQ(view->SignOffsetY(), snugSign + k.Lower) << "the sign hangs lower";
    EXPECT_EQ(L.Depth, snugDepth + k.Lower);
    // The radicand's top came down by the whole excess, the bar by the part below.
    EXPECT_EQ(gap, snugGap + k.Excess - k.Lower);
  }
}

TEST_F(RadicalLayout, ShiftOfTheSignStaysOutOfThePosition) {
  // The atom's position, bounds and caret stops are those of its box; only the sign moves.
  const int32_t R = VariantSize(40);
  ASSERT_GT(R, 0);
  auto r = Make(20, 6, 30);
  const TLayoutData L = LayoutRoot(*r, c.layout, true);
  const TMathSqrtViewInfo* view = View(*r);
  ASSERT_NE(view->SignOffsetY(), 0) << "the sign is moved to end at the radicand's depth";
  EXPECT_EQ(view->GetPosition(), (TPoint{0, 0}));
  EXPECT_EQ(view->GetRect().Bottom, L.Depth);
  EXPECT_EQ(view->GetRect().Top, -L.Height);
  EXPECT_EQ(r->GetEditInfo()->GetStopPoint(TStopType::stAfterItem, 0), (TPoint{L.Width, 0}));
  // Drawn, the ink of the sign ends at the box's depth, not lower.
  r->GetViewInfo()->Offset(10, 200);
  r->GetViewInfo()->Draw(0, 0, c.layout, true, true, {}, false);
  const TRect ink = c.InkBox();
  EXPECT_LE(ink.Bottom, 200 + L.Depth + 1);
  EXPECT_GE(ink.Top, 200 - L.Height - 1);
}

TEST_F(RadicalLayout, RadicandTallerThanEveryVariantGetsAnAssembly) {
  auto r = Make(300, 20, 30);
  const TLayoutData L = LayoutRoot(*r, c.layout);
  const TMathSqrtViewInfo* view = View(*r);
  auto* assembly = dynamic_cast<const TAssemblyDrawInfo*>(view->DrawInfo());
  ASSERT_NE(assembly, nullptr);
  const int32_t target = 320 + K(TMathConst::mcRadicalVerticalGap) + K(TMathConst::mcRadicalRuleThickness);
  const int32_t R = assembly->FullSize();
  EXPECT_GE(R + 2, target);
  const int32_t o = (R > target ? (R - target) / 2 : 0) + 20;
  EXPECT_EQ(assembly->Offset(), o);
  EXPECT_EQ(L.Depth, o);
  EXPECT_EQ(view->SignOffsetY(), 0);
  const int32_t w = assembly->GetLayout().Width;
  EXPECT_EQ(view->SqrtRect(), (TRect{w, o - R, w + 30, o - R + K(TMathConst::mcRadicalRuleThickness)}));
  EXPECT_EQ(r->Value()->GetViewInfo()->GetPosition(), (TPoint{w, 0}));
  EXPECT_EQ(L.Height, K(TMathConst::mcRadicalExtraAscender) + R - o);
  EXPECT_EQ(L.Width, w + 30);
}

TEST_F(RadicalLayout, NarrowDegreeSitsInTheKernWideDegreePushesTheSign) {
  const int32_t kb = K(TMathConst::mcRadicalKernBeforeDegree);
  const int32_t ka = K(TMathConst::mcRadicalKernAfterDegree);
  ASSERT_LT(kb + ka, 0) << "the kern after the degree is negative and larger";
  auto plain = Make(20, 6, 30);
  const TLayoutData P = LayoutRoot(*plain, c.layout);

  // A degree as narrow as the kerns allow leaves the sign at x 0 and the box as it was wide.
  const int32_t narrow = -(kb + ka);
  auto r = Make(20, 6, 30);
  r->AddDegree(Box(5, 1, narrow));
  const TLayoutData L = LayoutRoot(*r, c.layout);
  EXPECT_EQ(View(*r)->RadicalOffsetX(), 0);
  EXPECT_EQ(L.Width, P.Width);
  EXPECT_EQ(r->Degree()->GetViewInfo()->GetPosition().X, -ka - narrow);

  // A wide degree pushes sign and radicand right by kb + width + ka.
  auto wide = Make(20, 6, 30);
  wide->AddDegree(Box(5, 1, 40));
  const TLayoutData W = LayoutRoot(*wide, c.layout);
  const int32_t push = kb + 40 + ka;
  EXPECT_EQ(View(*wide)->RadicalOffsetX(), push);
  EXPECT_EQ(W.Width, P.Width + push);
  EXPECT_EQ(wide->Degree()->GetViewInfo()->GetPosition().X, kb);
  EXPECT_EQ(wide->Value()->GetViewInfo()->GetPosition().X,
            plain->Value()->GetViewInfo()->GetPosition().X + push);
  // A left shift adds to the push; shifts of 0 em move nothing.
  auto shifted = Make(20, 6, 30);
  shifted->AddDegree(Box(5, 1, 40));
  shifted->SetLeftShift(TTeXSize::GetSize(7, TSizeDimension::sdPixel));
  LayoutRoot(*shifted, c.layout);
  EXPECT_EQ(View(*shifted)->RadicalOffsetX(), push + 7);

  // The degree's bottom stands the font's percentage of the sign's size above its bottom.
  const int32_t percent = c.layout.GetMathConst2(c.Manager(), TMathConst2::mcRadicalDegreeBottomRaisePercent);
  ASSERT_GT(percent, 0);
  const int32_t R = VariantSize(26 + K(TMathConst::mcRadicalVerticalGap) + K(TMathConst::mcRadicalRuleThickness));
  ASSERT_GT(R, 0);
  const TPoint d = wide->Degree()->GetViewInfo()->GetPosition();
  EXPECT_EQ(d.Y, -(MulDiv(R, percent, 100) - P.Depth + 1));
  auto raised = Make(20, 6, 30);
  raised->AddDegree(Box(5, 1, 40));
  raised->SetUpShift(TTeXSize::GetSize(9, TSizeDimension::sdPixel));
  LayoutRoot(*raised, c.layout);
  EXPECT_EQ(raised->Degree()->GetViewInfo()->GetPosition().Y, d.Y - 9);
}

TEST_F(RadicalLayout, WithoutRadicandTheBareSignIsLaidOut) {
  TMathSqrtAtom r;
  r.AddDegree(Box(5, 1, 40));
  const TLayoutData L = LayoutRoot(r, c.layout);
  ASSERT_NE(View(r)->DrawInfo(), nullptr);
  EXPECT_EQ(L, View(r)->DrawInfo()->GetLayout());
  EXPECT_EQ(View(r)->SqrtRect(), TRect{});
}

TEST_F(RadicalLayout, CaretStopsWalkDegreeThenRadicand) {
  auto r = Make(20, 6, 30);
  r->AddDegree(Box(5, 1, 40));
  LayoutRoot(*r, c.layout, true);
  TCustomMathEditInfo* info = r->GetEditInfo();
  ASSERT_EQ(info->Stops(), 5);
  EXPECT_EQ(info->GetStopProperties(1).Atom, r->Degree());
  EXPECT_EQ(info->GetStopProperties(3).Atom, r->Value());
  EXPECT_TRUE(info->GetStopProperties(5).IsEqual({r.get(), TStopType::stAfterBase, 0}));
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;
  // A square root: before, the radicand's two stops, after.
  auto s = Make(20, 6, 30);
  LayoutRoot(*s, c.layout, true);
  EXPECT_EQ(s->GetEditInfo()->Stops(), 3);
  // The nearest stop to a point inside the radicand is the radicand's.
  TStopProperties stop;
  int32_t distance = 0;
  const TPoint v = s->Value()->GetViewInfo()->GetPosition();
  s->GetEditInfo()->GetNearestStop(v.X + 1, -5, stop, distance, true, true, true);
  EXPECT_TRUE(stop.IsEqual({s->Value(), TStopType::stBeforeItem, 0}));
  EXPECT_EQ(distance, 1);
}

}  // namespace
}  // namespace formulant
