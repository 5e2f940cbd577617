// Layout, drawing and caret stops of the fraction atom, on parts of fixed size and the MATH
// constants of Latin Modern Math. At 30 points on a 96 dpi screen the font has 40 pixels per
// em, which makes its axis height exactly 10 pixels.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/fraction/fraction_layout.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/svg_writer.h"
#include "tests/atoms/layout_boxes.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;
using testing_layout::TBoxAtom;

constexpr int32_t kThirtyPoints = 60;

class FractionLayout : public ::testing::Test {
 protected:
  InkCanvas c{240, 240, kThirtyPoints};
  int32_t K(TMathConst AConst, TMathStyle AStyle = TMathStyle::msDisplayStyle) {
    return c.layout.GetMathConst(c.Manager(), AConst, AStyle, TMathSize::msNormal,
                                 TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  }
  static TMathFracViewInfo* View(TMathFracAtom& f) { return static_cast<TMathFracViewInfo*>(f.GetViewInfo()); }
  // A fraction of the kind with parts of the given boxes (a height below 0 leaves the part out).
  std::unique_ptr<TMathFracAtom> Make(TFractionType AType, TLayoutData N, TLayoutData D) {
    auto f = TMathFracAtom::CreateAtom(nullptr, AType);
    if (N.Height >= 0) f->AddNominator(Box(N.Height, N.Depth, N.Width));
    if (D.Height >= 0) f->AddDenominator(Box(D.Height, D.Depth, D.Width));
    return f;
  }
};

TEST_F(FractionLayout, FontGivesAxisTen) { ASSERT_EQ(K(TMathConst::mcAxisHeight), 10); }

TEST_F(FractionLayout, ASignOpeningTheNumeratorIsUnary) {
  // \frac{-1}{2}: no gap after the minus; in \frac{1-2}{3} the minus is binary.
  auto fraction = [](std::initializer_list<TMathAtomClass> ANumerator) {
    auto row = std::make_unique<TMathAtomList>();
    for (TMathAtomClass k : ANumerator) row->AddAtom(Box(10, 3, 20, k));
    auto f = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
    f->AddNominator(std::move(row));
    f->AddDenominator(Box(10, 3, 20));
    return f;
  };
  using K = TMathAtomClass;
  auto unary = fraction({K::macBin, K::macOrd});
  LayoutRoot(*unary, c.layout);
  auto* numerator = static_cast<TMathAtomList*>(unary->Nominator());
  EXPECT_EQ(numerator->Item(1)->GetViewInfo()->GetPosition().X - numerator->Item(0)->GetViewInfo()->GetPosition().X,
            20);
  EXPECT_EQ(numerator->GetViewInfo()->LayoutData().Width, 40);

  auto binary = fraction({K::macOrd, K::macBin, K::macOrd});
  LayoutRoot(*binary, c.layout);
  EXPECT_GT(binary->Nominator()->GetViewInfo()->LayoutData().Width, 60);
}

TEST_F(FractionLayout, RuleRowsAndShiftsForThreeAndFourPixelRules) {
  ASSERT_EQ(K(TMathConst::mcAxisHeight), 10);
  struct Case {
    int32_t Thickness, Top, Bottom, NumeratorOnlyDepth;
  } cases[] = {
      // h = t div 2, r = t - 2h: the rule is t rows around the axis at y = -10.
      {3, -11, -8, -8},
      {4, -11, -7, -8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Thickness);
    auto f = Make(TFractionType::ftFraction, {12, 4, 30, 0}, {14, 5, 20, 0});
    f->SetRuleThick(TTeXSize::GetSize(k.Thickness, TSizeDimension::sdPixel));
    const TLayoutData L = LayoutRoot(*f, c.layout);
    EXPECT_EQ(View(*f)->FractionBarRect(), (TRect{0, k.Top, 30, k.Bottom}));
    EXPECT_EQ(View(*f)->FractionBarRect().Height(), k.Thickness);
    const int32_t h = k.Thickness / 2;
    const int32_t u = std::max(K(TMathConst::mcFractionNumeratorShiftUp),
                               K(TMathConst::mcFractionNumeratorGapMin) + 10 + h + 4);
    const int32_t v = std::max(K(TMathConst::mcFractionDenominatorShiftDown),
                               K(TMathConst::mcFractionDenominatorGapMin) + (k.Thickness - h) + 14 - 10);
    EXPECT_EQ(View(*f)->NomShiftUp(), u);
    EXPECT_EQ(View(*f)->DenomShiftDown(), v);
    EXPECT_EQ(L, (TLayoutData{u + 12, v + 5, 30, 0}));
    // The narrower denominator is centred under the numerator.
    EXPECT_EQ(f->Denominator()->GetViewInfo()->GetPosition(), (TPoint{5, v}));
    EXPECT_EQ(f->Nominator()->GetViewInfo()->GetPosition(), (TPoint{0, -u}));

    // A numerator alone: the box ends at the rule, not at the numerator.
    auto only = Make(TFractionType::ftFraction, {12, 4, 30, 0}, {-1, 0, 0, 0});
    only->SetRuleThick(TTeXSize::GetSize(k.Thickness, TSizeDimension::sdPixel));
    EXPECT_EQ(LayoutRoot(*only, c.layout).Depth, k.NumeratorOnlyDepth);
    // A denominator alone reaches up to the rule's top half.
    auto den = Make(TFractionType::ftFraction, {-1, 0, 0, 0}, {14, 5, 20, 0});
    den->SetRuleThick(TTeXSize::GetSize(k.Thickness, TSizeDimension::sdPixel));
    EXPECT_EQ(LayoutRoot(*den, c.layout).Height, 10 + h);
  }
}

TEST_F(FractionLayout, NumeratorGapPushesATallDepthUp) {
  // A numerator with a deep descent is raised so that the gap above the rule holds.
  auto f = Make(TFractionType::ftFraction, {5, 40, 10, 0}, {5, 0, 10, 0});
  f->SetRuleThick(TTeXSize::GetSize(3, TSizeDimension::sdPixel));
  LayoutRoot(*f, c.layout);
  const int32_t u = K(TMathConst::mcFractionNumeratorGapMin) + 10 + 1 + 40;
  ASSERT_GT(u, K(TMathConst::mcFractionNumeratorShiftUp));
  EXPECT_EQ(View(*f)->NomShiftUp(), u);
  // The numerator's bottom stands exactly the gap above the rule's top (y = -11).
  EXPECT_EQ(-u + 40, -11 - K(TMathConst::mcFractionNumeratorGapMin) + 0);
}

TEST_F(FractionLayout, StackGapShortfallIsSplitBetweenBothShifts) {
  const int32_t u0 = K(TMathConst::mcStackTopShiftUp);
  const int32_t v0 = K(TMathConst::mcStackBottomShiftDown);
  const int32_t gapMin = K(TMathConst::mcStackGapMin);
  struct Case {
    int32_t Shortfall, Growth, LeftShort;
  } cases[] = {{5, 2, 1}, {4, 2, 0}, {0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Shortfall);
    // Gap = (u - N.Depth) + (v - D.Height) = gapMin - shortfall.
    const int32_t denHeight = u0 + v0 - (gapMin - k.Shortfall);
    ASSERT_GE(denHeight, 0);
    auto f = Make(TFractionType::ftStack, {8, 0, 10, 0}, {denHeight, 3, 10, 0});
    const TLayoutData L = LayoutRoot(*f, c.layout);
    EXPECT_EQ(View(*f)->NomShiftUp(), u0 + k.Growth);
    EXPECT_EQ(View(*f)->DenomShiftDown(), v0 + k.Growth);
    const int32_t gap = (View(*f)->NomShiftUp() - 0) + (View(*f)->DenomShiftDown() - denHeight);
    EXPECT_EQ(gap, gapMin - k.LeftShort);
    EXPECT_EQ(View(*f)->FractionBarRect(), TRect{}) << "a stack has no rule";
    EXPECT_EQ(L.Height, u0 + k.Growth + 8);
  }
  // A stack's numerator alone keeps its own depth below its raised baseline.
  auto only = Make(TFractionType::ftStack, {8, 3, 10, 0}, {-1, 0, 0, 0});
  EXPECT_EQ(LayoutRoot(*only, c.layout).Depth, 3 - u0);
}

TEST_F(FractionLayout, PartsAlignByTheirOwnAlignment) {
  struct Case {
    TAtomAlign Align;
    int32_t X;
  } cases[] = {{TAtomAlign::aaDefault, 4}, {TAtomAlign::aaCenter, 4}, {TAtomAlign::aaLeft, 0}, {TAtomAlign::aaRight, 9}};
  for (const Case& k : cases) {
    // Width difference 9: centring leaves the odd pixel on the right.
    auto f = Make(TFractionType::ftFraction, {5, 1, 11, 0}, {5, 1, 20, 0});
    f->Nominator()->SetParentAlign(false);
    f->Nominator()->SetAlign(k.Align);
    LayoutRoot(*f, c.layout);
    EXPECT_EQ(f->Nominator()->GetViewInfo()->GetPosition().X, k.X);
    EXPECT_EQ(f->Denominator()->GetViewInfo()->GetPosition().X, 0);
  }
}

TEST_F(FractionLayout, SlashKinds) {
  // Linear: the box is three rule thicknesses wider than numerator, slash and denominator.
  auto lin = Make(TFractionType::ftLinearFraction, {10, 2, 12, 0}, {9, 3, 7, 0});
  lin->SetRuleThick(TTeXSize::GetSize(3, TSizeDimension::sdPixel));
  const TLayoutData L = LayoutRoot(*lin, c.layout);
  const TMathDrawInfo* slash = View(*lin)->DrawInfo();
  ASSERT_NE(slash, nullptr);
  ASSERT_NE(slash->GetGlyphId(), 0) << "the font has a fraction slash";
  const int32_t sw = slash->GetLayout().Width;
  EXPECT_EQ(L.Width, 12 + sw + 7 + 3 * 3);
  EXPECT_EQ(View(*lin)->BarOffsetX(), 12 + 3);
  EXPECT_EQ(lin->Denominator()->GetViewInfo()->GetPosition(), (TPoint{12 + 3 + sw + 3, 0}));
  EXPECT_EQ(L.Height, std::max(10, slash->GetLayout().Height));

  // Skewed: the slash is centred on the horizontal gap; the parts sit above and below the axis.
  auto sk = Make(TFractionType::ftSkewedFraction, {10, 2, 12, 0}, {9, 3, 8, 0});
  LayoutRoot(*sk, c.layout);
  const int32_t g = K(TMathConst::mcSkewedFractionHorizontalGap);
  const int32_t k = K(TMathConst::mcSkewedFractionVerticalGap);
  const TMathDrawInfo* s2 = View(*sk)->DrawInfo();
  ASSERT_NE(s2, nullptr);
  EXPECT_LE(std::abs(View(*sk)->BarOffsetX() + s2->GetLayout().Width / 2 - (12 + g / 2)), 1);
  EXPECT_EQ(sk->Nominator()->GetViewInfo()->GetPosition(), (TPoint{0, -(10 + k / 2 + 2)}));
  EXPECT_EQ(sk->Denominator()->GetViewInfo()->GetPosition(), (TPoint{12 + g, 9 - 10 + k - k / 2}));
  EXPECT_EQ(View(*sk)->BarOffsetY(), (12 - 12) / 2);
}

TEST_F(FractionLayout, DrawsTheRuleWhereTheLayoutPutsIt) {
  auto f = Make(TFractionType::ftFraction, {12, 4, 30, 0}, {14, 5, 20, 0});
  static_cast<TBoxAtom*>(f->Nominator())->SetPaint(false);
  static_cast<TBoxAtom*>(f->Denominator())->SetPaint(false);
  f->SetRuleThick(TTeXSize::GetSize(3, TSizeDimension::sdPixel));
  LayoutRoot(*f, c.layout);
  f->GetViewInfo()->Offset(20, 100);
  f->GetViewInfo()->Draw(0, 0, c.layout, true, true, {}, false);
  EXPECT_EQ(c.InkBox(), (TRect{20, 89, 50, 92}));
  TMathStringList defs;
  const std::u16string svg = f->GetViewInfo()->AsSVG(0, 0, c.layout, defs);
  EXPECT_NE(svg.find(SvgFillRect({20, 89, 50, 92}, 0)), std::u16string::npos) << std::string(svg.begin(), svg.end());
  // Hit testing reaches the parts first, then the fraction itself.
  TMathAtom* hit = nullptr;
  const TPoint n = f->Nominator()->GetViewInfo()->GetPosition();
  ASSERT_TRUE(f->GetViewInfo()->HitTest(n.X + 1, n.Y - 1, hit));
  EXPECT_EQ(hit, f->Nominator());
  ASSERT_TRUE(f->GetViewInfo()->HitTest(21, 90, hit));
  EXPECT_EQ(hit, f.get());
}

TEST_F(FractionLayout, CaretStopsWalkNumeratorThenDenominator) {
  auto f = Make(TFractionType::ftFraction, {12, 4, 30, 0}, {14, 5, 20, 0});
  LayoutRoot(*f, c.layout, true);
  TCustomMathEditInfo* info = f->GetEditInfo();
  // Before the base, two stops of each part, after the base.
  ASSERT_EQ(info->Stops(), 5);
  EXPECT_TRUE(info->GetStopProperties(0).IsEqual({f.get(), TStopType::stBeforeBase, 0}));
  EXPECT_EQ(info->GetStopProperties(1).Atom, f->Nominator());
  EXPECT_EQ(info->GetStopProperties(2).Atom, f->Nominator());
  EXPECT_EQ(info->GetStopProperties(3).Atom, f->Denominator());
  EXPECT_TRUE(info->GetStopProperties(5).IsEqual({f.get(), TStopType::stAfterBase, 0}));
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;
  // A fraction with scripts counts them around its base.
  f->AddSuperscript(Box(5, 1, 5));
  f->GetEditInfo()->UpdateAllStopProperties(nullptr);
  EXPECT_EQ(f->GetEditInfo()->Stops(), 5 + 2 + 2);

  // Up from the denominator lands in the numerator, down from the numerator in the denominator.
  auto g = Make(TFractionType::ftFraction, {12, 4, 30, 0}, {14, 5, 20, 0});
  LayoutRoot(*g, c.layout, true);
  TStopProperties stop;
  ASSERT_TRUE(g->GetEditInfo()->GetChildStopVert(true, 0, stop, g->Denominator(), 0));
  EXPECT_EQ(stop.Atom, g->Nominator());
  ASSERT_TRUE(g->GetEditInfo()->GetChildStopVert(false, 100, stop, g->Nominator(), 0));
  EXPECT_EQ(stop.Atom, g->Denominator());
  EXPECT_EQ(stop.StopType, TStopType::stAfterItem);
  // Only the part on the pointer's side of the axis is asked: the narrow numerator (x 5..15)
  // offers its after-item stop at x 15 above the axis, but not below it.
  auto h = Make(TFractionType::ftFraction, {12, 4, 10, 0}, {14, 5, 20, 0});
  LayoutRoot(*h, c.layout, true);
  int32_t distance = 0;
  h->GetEditInfo()->GetNearestStop(14, -30, stop, distance, true, true, true);
  EXPECT_TRUE(stop.IsEqual({h->Nominator(), TStopType::stAfterItem, 0}));
  EXPECT_EQ(distance, 1);
  h->GetEditInfo()->GetNearestStop(14, 20, stop, distance, true, true, true);
  EXPECT_NE(stop.Atom, h->Nominator());
  EXPECT_EQ(distance, 6);
}

}  // namespace
}  // namespace formulant
