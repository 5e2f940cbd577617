// Fixed sizes and stretching of operator delimiters with Latin Modern Math at 16 pixels per
// em: "(" (glyph 9) has vertical variants of 997 ... 2991 units (16 ... 48 pixels) and an
// assembly beyond; "+" has no vertical construction; AxisHeight is 250 units (4 pixels).
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "atoms/kinds/operator/operator.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_leaf::LeafCanvas;
using testing_leaf::S;
using DS = TDelimiterSizeType;
using DC = TDelimiterClass;

TMathDrawInfo* Record(TMathAtom& atom) {
  return static_cast<TCustomMathAtomViewInfo*>(atom.GetViewInfo())->DrawInfo();
}

std::unique_ptr<TMathOperatorAtom> Paren(DS sizing, DC side, uint32_t ch = '(') {
  auto op = TMathOperatorAtom::CreateAtom(nullptr, ch, TMathAtomClass::macOpen);
  op->SetDelimiterSize(sizing);
  op->SetStretchDelimiter(side);  // stores the class
  op->SetDelimiterSize(sizing);
  return op;
}

// The box's middle above the baseline, doubled (to stay in integers).
int32_t Middle2(const TLayoutData& b) { return b.Height - b.Depth; }

TEST(OperatorLayout, StretchKindByDelimiterClassAndSizing) {
  struct Case {
    DS sizing;
    DC side;
    TStretchKind kind;
  };
  using K = TStretchKind;
  const Case cases[] = {
      {DS::dstNormal, DC::dcLeft, K::skNone},
      {DS::dstStretch, DC::dcLeft, K::skLeftDelimiter},
      {DS::dstStretch, DC::dcMiddle, K::skMiddleDelimiter},
      {DS::dstStretch, DC::dcRight, K::skRightDelimiter},
      {DS::dstStretch, DC::dcNotDefine, K::skNone},
      {DS::dstMatch, DC::dcRight, K::skRightDelimiter},
      {DS::dstCustomSize, DC::dcLeft, K::skNone},
  };
  LeafCanvas t;
  for (const Case& c : cases) {
    auto op = Paren(c.sizing, c.side);
    t.Layout(*op);
    EXPECT_EQ(op->GetViewInfo()->GetStretchKind(), c.kind) << int(c.sizing) << " " << int(c.side);
  }
}

TEST(OperatorLayout, AStretchedDelimiterCoversItsTargetSymmetricallyAboutTheAxis) {
  LeafCanvas t;
  const int32_t a = t.Const(TMathConst::mcAxisHeight);
  ASSERT_EQ(a, 4);
  struct Case {
    TLayoutData target;
    bool assembly;  // beyond the largest variant (48 pixels)
  };
  const Case cases[] = {{{40, 20, 10, 0}, true}, {{14, 2, 10, 0}, false}, {{8, 30, 10, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.Height * 100 + c.target.Depth);
    auto op = Paren(DS::dstStretch, DC::dcLeft);
    t.Layout(*op);
    const TLayoutData box = op->GetViewInfo()->Stretch(t.c.layout, c.target, {0, true});
    EXPECT_EQ(op->GetViewInfo()->LayoutData(), box);
    EXPECT_GE(box.Height, c.target.Height - 1);
    EXPECT_GE(box.Depth, c.target.Depth - 1);
    // Centred on the axis: as far above it as below.
    EXPECT_LE(std::abs((box.Height - a) - (box.Depth + a)), 2);
    EXPECT_EQ(dynamic_cast<TAssemblyDrawInfo*>(Record(*op)) != nullptr, c.assembly);
  }
}

TEST(OperatorLayout, AMatchedDelimiterFollowsTheTargetUnlessItIsBelowTheAxis) {
  LeafCanvas t;
  const int32_t a = t.Const(TMathConst::mcAxisHeight);
  // A tall target: the glyph is moved to the target's middle.
  auto tall = Paren(DS::dstMatch, DC::dcLeft);
  t.Layout(*tall);
  const TLayoutData box = tall->GetViewInfo()->Stretch(t.c.layout, {30, 2, 5, 0}, {0, false});
  EXPECT_NEAR(Middle2(box), 30 - 2, 3);
  EXPECT_NEAR(box.Height + box.Depth, 32, 4);

  // A target lower than the axis height is treated like a stretched one: the plain "(" is
  // already symmetric about the axis, so it keeps exactly its natural box.
  auto normal = Paren(DS::dstNormal, DC::dcLeft);
  const TLayoutData natural = t.Layout(*normal);
  auto low = Paren(DS::dstMatch, DC::dcLeft);
  t.Layout(*low);
  EXPECT_EQ(low->GetViewInfo()->Stretch(t.c.layout, {a - 2, 0, 5, 0}, {0, false}), natural);
}

TEST(OperatorLayout, OperatorsThatDoNotStretchKeepTheirBox) {
  LeafCanvas t;
  const TLayoutData target{60, 60, 10, 0};
  // A normal-size delimiter, a fixed size, and a stretched character without construction.
  auto normal = Paren(DS::dstNormal, DC::dcLeft);
  auto fixed = Paren(DS::dstCustomSize, DC::dcLeft);
  auto plus = Paren(DS::dstStretch, DC::dcLeft, '+');
  for (TMathOperatorAtom* op : {normal.get(), fixed.get(), plus.get()}) {
    const TLayoutData before = t.Layout(*op);
    EXPECT_EQ(op->GetViewInfo()->Stretch(t.c.layout, target, {0, false}), before);
  }
}

TEST(OperatorLayout, FixedSizesGrowFromBigToBiggAndStayOnTheAxis) {
  LeafCanvas t;
  const int32_t a = t.Const(TMathConst::mcAxisHeight);
  // 16 pixels per em scaled by 6/5, 138/85, 174/85 and 42/17.
  const struct {
    TOperatorSize size;
    int32_t pixels;
  } sizes[] = {{TOperatorSize::osLarge1, 19}, {TOperatorSize::osLarge2, 26}, {TOperatorSize::osLarge3, 33},
               {TOperatorSize::osLarge4, 40}};
  int32_t previous = 0;
  for (const auto& s : sizes) {
    SCOPED_TRACE(int(s.size));
    auto op = TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen);
    op->SetCustomSizeDelimiter(s.size, TTeXSize::Empty(), DC::dcLeft);
    const TLayoutData box = t.Layout(*op);
    const int32_t total = box.Height + box.Depth;
    EXPECT_GT(total, previous);
    EXPECT_NEAR(total, s.pixels, 4) << "the variant nearest to the size";
    EXPECT_LE(std::abs((box.Height - a) - (box.Depth + a)), 2);
    previous = total;
  }
  // A size of 3 em is the largest variant, 2991 units: 48 pixels.
  auto custom = TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen);
  custom->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(3, TSizeDimension::sdEm), DC::dcLeft);
  const TLayoutData box = t.Layout(*custom);
  EXPECT_NEAR(box.Height + box.Depth, 48, 1);
  // "+" has no variants: it keeps its natural size.
  auto plus = TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin);
  const TLayoutData natural = t.Layout(*plus);
  plus->SetCustomSizeDelimiter(TOperatorSize::osLarge4, TTeXSize::Empty(), DC::dcNotDefine);
  EXPECT_EQ(t.Layout(*plus), natural);
}

TEST(OperatorLayout, AnAssemblyIsDrawnOverItsWholeBox) {
  LeafCanvas t;
  auto op = Paren(DS::dstStretch, DC::dcLeft);
  t.Layout(*op);
  const TLayoutData box = op->GetViewInfo()->Stretch(t.c.layout, {70, 50, 10, 0}, {0, false});
  ASSERT_NE(dynamic_cast<TAssemblyDrawInfo*>(Record(*op)), nullptr);
  t.Draw(*op, 30, 120);
  const TRect ink = t.c.InkBox();
  EXPECT_NEAR(ink.Top, 120 - box.Height, 2);
  EXPECT_NEAR(ink.Bottom, 120 + box.Depth, 2);
  EXPECT_GE(ink.Left, 30);
  EXPECT_LE(ink.Right, 30 + box.Width + 1);
  // No gap between the parts: every row of the middle third has ink.
  for (int y = 120 - box.Height / 3; y < 120 + box.Depth / 3; ++y) {
    bool any = false;
    for (int x = ink.Left; x < ink.Right && !any; ++x) any = t.c.A(x, y) > 0;
    EXPECT_TRUE(any) << "row " << y;
  }
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

TEST(OperatorLayout, AbsurdSizesAndTargetsStayBounded) {
  // Sizes a damaged stream or an extreme rule can produce: the delimiter still lays out,
  // without overflow and without building an endless assembly.
  LeafCanvas t;
  auto huge = TMathOperatorAtom::CreateAtom(nullptr, '(', TMathAtomClass::macOpen);
  huge->SetCustomSizeDelimiter(TOperatorSize::osCustom, TTeXSize::GetSize(1e12, TSizeDimension::sdEm), DC::dcLeft);
  const TLayoutData big = t.Layout(*huge);
  EXPECT_GT(big.Height + big.Depth, 48);
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  for (DS sizing : {DS::dstStretch, DS::dstMatch}) {
    auto op = Paren(sizing, DC::dcRight);
    t.Layout(*op);
    const TLayoutData box = op->GetViewInfo()->Stretch(t.c.layout, {kMax, kMax, 10, 0}, {0, false});
    EXPECT_GT(box.Height + box.Depth, 48) << "as large as the font's assembly goes";
    auto low = Paren(sizing, DC::dcRight);
    t.Layout(*low);
    low->GetViewInfo()->Stretch(t.c.layout, {-kMax, std::numeric_limits<int32_t>::min(), 10, 0}, {0, false});
  }
}

}  // namespace
}  // namespace formulant
