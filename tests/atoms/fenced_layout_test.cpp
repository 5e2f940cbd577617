// Layout, drawing and caret stops of the fenced atom, on items of fixed size with the
// delimiters, separators, variants and assemblies of Latin Modern Math.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fenced/fenced_layout.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/fraction/fraction_layout.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "tests/atoms/layout_boxes.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;
using testing_layout::Box;
using testing_layout::LayoutRoot;
using testing_layout::TBoxAtom;

class FencedLayout : public ::testing::Test {
 protected:
  InkCanvas c{400, 500};
  TMathSizeEx em = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  int32_t Axis() {
    return c.layout.GetMathConst(c.Manager(), TMathConst::mcAxisHeight, TMathStyle::msDisplayStyle,
                                 TMathSize::msNormal, em);
  }
  int32_t Mu(int32_t AMu, TMathStyle AStyle = TMathStyle::msDisplayStyle) {
    return c.Manager()->GetMuSpace(c.layout.SizeContext(AStyle, TMathSize::msNormal, em), AMu);
  }
  std::unique_ptr<TMathDrawInfo> Record(uint32_t ACode) {
    return TMathDrawInfo::CreateInfoByChar(ACode, false, TMathStyle::msDisplayStyle, TMathSize::msNormal, em, c.layout,
                                           c.Manager());
  }
  // The record of a delimiter stretched on its own to ASize with ADepth.
  std::unique_ptr<TMathDrawInfo> Stretched(uint32_t ACode, int32_t ASize, int32_t ADepth) {
    std::unique_ptr<TMathDrawInfo> r = Record(ACode);
    VertStretchDrawInfo(ASize, ADepth, TMathStyle::msDisplayStyle, TMathSize::msNormal, em, c.layout, c.Manager(), r,
                        TVertStretchFit::vsfEnclose);
    return r;
  }
  static TMathFencedViewInfo* View(TMathFencedAtom& f) { return static_cast<TMathFencedViewInfo*>(f.GetViewInfo()); }
};

TEST_F(FencedLayout, StretchedDelimitersAroundAFractionSpanTwiceTheReachFromTheAxis) {
  const int32_t a = Axis();
  ASSERT_GT(a, 0);
  TMathFencedAtom fence;
  fence.SetDelimiterSize(TDelimiterSizeType::dstStretch);
  auto frac = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
  frac->AddNominator(Box(20, 4, 30));
  frac->AddDenominator(Box(9, 30, 30));
  TMathFracAtom* f = frac.get();
  ASSERT_TRUE(fence.AddAtom(std::move(frac)));
  const TLayoutData L = LayoutRoot(fence, c.layout);
  const TLayoutData F = f->GetViewInfo()->LayoutData();
  const int32_t T = 2 * std::max(F.Height - a, F.Depth + a);
  ASSERT_NE(F.Height - a, F.Depth + a) << "the fraction must be lopsided about the axis";
  for (TMathDrawInfo* record : {View(fence)->LeftDrawInfo(), View(fence)->RightDrawInfo()}) {
    ASSERT_NE(record, nullptr);
    const std::unique_ptr<TMathDrawInfo> expected = Stretched(record == View(fence)->LeftDrawInfo() ? '(' : ')', T,
                                                              Div(T, 2) - a);
    EXPECT_EQ(record->GetLayout(), expected->GetLayout());
    EXPECT_GT(record->GetHeight(), Record('(')->GetHeight()) << "the delimiter grew";
  }
  // The fraction sits right after the left delimiter; the box holds all three.
  const int32_t lw = View(fence)->LeftDrawInfo()->GetLayout().Width;
  EXPECT_EQ(f->GetViewInfo()->GetPosition().X, lw);
  EXPECT_EQ(View(fence)->RightOffsetX(), lw + F.Width);
  EXPECT_EQ(L.Width, lw + F.Width + View(fence)->RightDrawInfo()->GetLayout().Width);
  EXPECT_EQ(L.Height, std::max(F.Height, View(fence)->LeftDrawInfo()->GetLayout().Height));

  // A delimiter that is already tall enough keeps its size.
  TMathFencedAtom small;
  small.SetDelimiterSize(TDelimiterSizeType::dstStretch);
  small.AddAtom(Box(2, 0, 5));
  LayoutRoot(small, c.layout);
  EXPECT_EQ(View(small)->LeftDrawInfo()->GetLayout(), Record('(')->GetLayout());
}

TEST_F(FencedLayout, TallFenceIsBuiltAsAnAssembly) {
  const int32_t a = Axis();
  TMathFencedAtom fence;
  fence.SetDelimiterSize(TDelimiterSizeType::dstStretch);
  fence.AddAtom(Box(300, 100, 20));
  LayoutRoot(fence, c.layout);
  const int32_t T = 2 * std::max(300 - a, 100 + a);
  auto* left = dynamic_cast<TAssemblyDrawInfo*>(View(fence)->LeftDrawInfo());
  ASSERT_NE(left, nullptr) << "no variant of the parenthesis is that tall";
  EXPECT_NEAR(left->FullSize(), T, 2);
  // Centred on the axis: the assembly reaches as far above it as below.
  const TLayoutData A = left->GetLayout();
  EXPECT_LE(std::abs((A.Height - a) - (A.Depth + a)), 2);
  EXPECT_EQ(A.Height + A.Depth, left->FullSize());
}

TEST_F(FencedLayout, MatchedFences) {
  const int32_t a = Axis();
  // Content no higher than the axis: natural delimiters.
  TMathFencedAtom low;
  low.SetDelimiterSize(TDelimiterSizeType::dstMatch);
  low.AddAtom(Box(a, 0, 5));
  LayoutRoot(low, c.layout);
  EXPECT_EQ(View(low)->LeftDrawInfo()->GetLayout(), Record('(')->GetLayout());

  // Tall content: an assembly from depth D to height H (centred when it comes out longer).
  TMathFencedAtom tall;
  tall.SetDelimiterSize(TDelimiterSizeType::dstMatch);
  tall.AddAtom(Box(330, 70, 5));
  LayoutRoot(tall, c.layout);
  auto* asm_ = dynamic_cast<TAssemblyDrawInfo*>(View(tall)->LeftDrawInfo());
  ASSERT_NE(asm_, nullptr);
  EXPECT_EQ(asm_->GetLayout().Depth, 70 - Div(400 - asm_->FullSize(), 2));

  // Medium content: a single variant, raised from the axis to the middle of the content.
  TMathFencedAtom mid;
  mid.SetDelimiterSize(TDelimiterSizeType::dstMatch);
  mid.AddAtom(Box(25, 3, 5));
  LayoutRoot(mid, c.layout);
  auto* glyph = dynamic_cast<TGlyphDrawInfo*>(View(mid)->LeftDrawInfo());
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->GetOffsetY(), Div(28, 2) - 3 - a);
  EXPECT_EQ(glyph->GetGlyphId(), Stretched('(', 28, 3)->GetGlyphId());
}

TEST_F(FencedLayout, SeparatorsByGapAndSpacingLikeARow) {
  TMathFencedAtom fence;
  fence.SetSeparators({',', ';'});
  for (int i = 0; i < 4; ++i) fence.AddAtom(Box(8, 2, 10));
  LayoutRoot(fence, c.layout);
  TMathFencedViewInfo* view = View(fence);
  ASSERT_EQ(view->SepDrawInfoCount(), 2);
  const uint16_t comma = Record(',')->GetGlyphId();
  const uint16_t semicolon = Record(';')->GetGlyphId();
  ASSERT_NE(comma, semicolon);
  EXPECT_EQ(view->GetSepDrawInfo(0)->GetGlyphId(), comma);
  EXPECT_EQ(view->GetSepDrawInfo(1)->GetGlyphId(), semicolon);
  EXPECT_EQ(view->GetSepDrawInfo(2)->GetGlyphId(), semicolon);
  // Each separator stands between its items, spaced as a fence-class atom (no space).
  ASSERT_EQ(view->SepOffsetX().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const int32_t itemEnd = fence.Item(i)->GetViewInfo()->GetPosition().X + 10;
    EXPECT_EQ(view->SepOffsetX()[i], itemEnd) << i;
    EXPECT_EQ(fence.Item(i + 1)->GetViewInfo()->GetPosition().X,
              itemEnd + view->GetSepDrawInfo(i)->GetLayout().Width) << i;
  }

  // Without separators the gap is the ordinary spacing: a + b as in a row, none in scripts.
  for (TMathStyle style : {TMathStyle::msTextStyle, TMathStyle::msScriptStyle}) {
    TMathFencedAtom row;
    row.SetSeparators({});
    row.SetParentStyle(false);
    row.SetStyle(style);
    row.AddAtom(Box(8, 2, 10));
    row.AddAtom(Box(8, 2, 10, TMathAtomClass::macBin));
    row.AddAtom(Box(8, 2, 10));
    LayoutRoot(row, c.layout);
    const int32_t space = style == TMathStyle::msTextStyle ? Mu(4, style) : 0;
    if (style == TMathStyle::msTextStyle) {
      ASSERT_GT(space, 0);
    }
    const int32_t lw = View(row)->LeftDrawInfo()->GetLayout().Width;
    EXPECT_EQ(row.Item(1)->GetViewInfo()->GetPosition().X, lw + 10 + space);
    EXPECT_EQ(row.Item(2)->GetViewInfo()->GetPosition().X, lw + 20 + 2 * space);
  }
}

TEST_F(FencedLayout, ABareFenceItemIsSpacedAsAnOrdinarySymbol) {
  // "|" "=" "x" as items: the bar is no delimiter of the fence, so the relation after it is
  // spaced as after an ordinary symbol; the fence's own separators keep their class.
  TMathFencedAtom row;
  row.SetSeparators({});
  row.SetParentStyle(false);
  row.SetStyle(TMathStyle::msTextStyle);
  row.AddAtom(Box(8, 2, 10, TMathAtomClass::macFence));
  row.AddAtom(Box(8, 2, 10, TMathAtomClass::macRel));
  row.AddAtom(Box(8, 2, 10));
  LayoutRoot(row, c.layout);
  const int32_t space = Mu(5, TMathStyle::msTextStyle);
  ASSERT_GT(space, 0);
  const int32_t lw = View(row)->LeftDrawInfo()->GetLayout().Width;
  EXPECT_EQ(row.Item(1)->GetViewInfo()->GetPosition().X, lw + 10 + space);
  EXPECT_EQ(row.Item(2)->GetViewInfo()->GetPosition().X, lw + 20 + 2 * space);
}

TEST_F(FencedLayout, TrailingSpaceOnlyBeforeARightDelimiter) {
  // A punctuation item before the right delimiter gets 3 mu.
  TMathFencedAtom punct;
  punct.AddAtom(Box(8, 2, 10, TMathAtomClass::macPunct));
  const TLayoutData P = LayoutRoot(punct, c.layout);
  const int32_t lw = View(punct)->LeftDrawInfo()->GetLayout().Width;
  EXPECT_EQ(View(punct)->RightOffsetX(), lw + 10 + Mu(3));
  EXPECT_EQ(P.Width, lw + 10 + Mu(3) + View(punct)->RightDrawInfo()->GetLayout().Width);
  // Without a right delimiter the box ends at the last item.
  TMathFencedAtom open;
  open.SetRightDelimiter(0);
  open.AddAtom(Box(8, 2, 10, TMathAtomClass::macPunct));
  const TLayoutData O = LayoutRoot(open, c.layout);
  EXPECT_EQ(O.Width, View(open)->LeftDrawInfo()->GetLayout().Width + 10);
  EXPECT_EQ(View(open)->RightDrawInfo(), nullptr);
  // Without delimiters and items the box is empty.
  TMathFencedAtom none;
  none.SetLeftDelimiter(0);
  none.SetRightDelimiter(0);
  EXPECT_EQ(LayoutRoot(none, c.layout), TLayoutData{});
}

TEST_F(FencedLayout, EmptyItemSlotTakesTheSeparatorGapOnBothSides) {
  // Without separators, a missing item is an empty box with the default gap of the separator
  // class on both sides (here the class is an operator: 3 mu in every style).
  TMathFencedAtom fence;
  fence.SetSeparators({});
  fence.SetSeparatorClass(TMathAtomClass::macOp);
  fence.AddAtom(Box(8, 2, 10));
  fence.AddAtom(Box(8, 2, 10));
  fence.AddAtom(Box(8, 2, 10));
  std::unique_ptr<TMathAtom> none;
  std::unique_ptr<TMathAtom> taken = fence.ReplaceAtom(fence.Item(1), none);
  ASSERT_NE(taken, nullptr);
  ASSERT_EQ(fence.Item(1), nullptr);
  LayoutRoot(fence, c.layout, true);
  const int32_t G = Mu(3);
  ASSERT_GT(G, 0);
  const int32_t lw = View(fence)->LeftDrawInfo()->GetLayout().Width;
  EXPECT_EQ(fence.Item(2)->GetViewInfo()->GetPosition().X, lw + 10 + 2 * G);
  // The empty slot takes no caret stops.
  EXPECT_EQ(fence.GetEditInfo()->Stops(), 1 + 2 + 2);
}

TEST_F(FencedLayout, DrawsDelimitersInsideTheBox) {
  TMathFencedAtom fence;
  fence.SetDelimiterSize(TDelimiterSizeType::dstStretch);
  auto item = Box(40, 20, 30);
  item->SetPaint(false);
  fence.AddAtom(std::move(item));
  const TLayoutData L = LayoutRoot(fence, c.layout);
  fence.GetViewInfo()->Offset(50, 200);
  fence.GetViewInfo()->Draw(0, 0, c.layout, true, true, {}, false);
  const TRect ink = c.InkBox();
  ASSERT_NE(ink, TRect{});
  EXPECT_GE(ink.Left, 50 - 1);
  EXPECT_LE(ink.Right, 50 + L.Width + 1);
  EXPECT_GE(ink.Top, 200 - L.Height - 1);
  EXPECT_LE(ink.Bottom, 200 + L.Depth + 1);
  // Nothing is drawn over the item between the delimiters.
  const int32_t lw = View(fence)->LeftDrawInfo()->GetLayout().Width;
  for (int x = 50 + lw + 1; x < 50 + lw + 29; ++x) EXPECT_EQ(c.A(x, 200 - 10), 0) << x;
  TMathStringList defs;
  const std::u16string svg = fence.GetViewInfo()->AsSVG(0, 0, c.layout, defs);
  EXPECT_EQ(std::count(svg.begin(), svg.end(), u'<'), 2) << "two delimiter paths";
}

TEST_F(FencedLayout, CaretStopsRunAcrossTheItems) {
  TMathFencedAtom fence;
  fence.AddAtom(Box(8, 2, 10));
  fence.AddAtom(Box(8, 2, 10));
  LayoutRoot(fence, c.layout, true);
  TCustomMathEditInfo* info = fence.GetEditInfo();
  // Before the base, the stops of the first item, those of the second, after the base.
  ASSERT_EQ(info->Stops(), 5);
  EXPECT_TRUE(info->GetStopProperties(0).IsEqual({&fence, TStopType::stBeforeBase, 0}));
  EXPECT_EQ(info->GetStopProperties(1).Atom, fence.Item(0));
  EXPECT_EQ(info->GetStopProperties(2).Atom, fence.Item(0));
  EXPECT_EQ(info->GetStopProperties(3).Atom, fence.Item(1));
  EXPECT_TRUE(info->GetStopProperties(5).IsEqual({&fence, TStopType::stAfterBase, 0}));
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;
  // The nearest stop to the start of the second item is its before-item stop.
  TStopProperties stop;
  int32_t distance = 0;
  const int32_t x = fence.Item(1)->GetViewInfo()->GetPosition().X;
  info->GetNearestStop(x + 1, 0, stop, distance, true, true, false);
  EXPECT_TRUE(stop.IsEqual({fence.Item(1), TStopType::stBeforeItem, 0}));
  EXPECT_EQ(distance, 1);
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

// The same rules with real digits of Latin Modern Math in place of fixed boxes.
class ContainersWithDigits : public ::testing::Test {
 protected:
  testing_ink::InkCanvas c{400, 400};
  TMathSizeEx em = TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm);
  static std::unique_ptr<TMathAtom> Digit(uint32_t ACode) {
    return TMathNumberAtom::CreateAtomChar(nullptr, ACode, TMathVariant::mvDefault);
  }
};

TEST_F(ContainersWithDigits, FenceAroundAFractionOfDigits) {
  TMathFencedAtom fence;
  fence.SetDelimiterSize(TDelimiterSizeType::dstStretch);
  auto frac = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
  frac->AddNominator(Digit('1'));
  frac->AddDenominator(Digit('2'));
  TMathFracAtom* f = frac.get();
  fence.AddAtom(std::move(frac));
  testing_layout::LayoutRoot(fence, c.layout, true);
  const TLayoutData one = f->Nominator()->GetViewInfo()->LayoutData();
  ASSERT_GT(one.Height, 0) << "digits are measured";
  const TLayoutData F = f->GetViewInfo()->LayoutData();
  const int32_t a = c.layout.GetMathConst(c.Manager(), TMathConst::mcAxisHeight, TMathStyle::msDisplayStyle,
                                          TMathSize::msNormal, em);
  const int32_t T = 2 * std::max(F.Height - a, F.Depth + a);
  auto paren = TMathDrawInfo::CreateInfoByChar('(', false, TMathStyle::msDisplayStyle, TMathSize::msNormal, em,
                                               c.layout, c.Manager());
  ASSERT_LT(paren->GetHeight(), T) << "a fraction is taller than a plain parenthesis";
  VertStretchDrawInfo(T, Div(T, 2) - a, TMathStyle::msDisplayStyle, TMathSize::msNormal, em, c.layout, c.Manager(),
                      paren, TVertStretchFit::vsfEnclose);
  auto* view = static_cast<TMathFencedViewInfo*>(fence.GetViewInfo());
  EXPECT_EQ(view->LeftDrawInfo()->GetLayout(), paren->GetLayout());
  EXPECT_EQ(view->LeftDrawInfo()->GetGlyphId(), paren->GetGlyphId());
  // The fraction's parts in text style sit on the numerator and denominator shifts.
  EXPECT_GE(static_cast<TMathFracViewInfo*>(f->GetViewInfo())->NomShiftUp(),
            c.layout.GetMathConst(c.Manager(), TMathConst::mcFractionNumeratorShiftUp, TMathStyle::msDisplayStyle,
                                  TMathSize::msNormal, em));
  // Caret stops: the digits' after-item stops coincide with the next stop of their holder.
  TCustomMathEditInfo* fi = f->GetEditInfo();
  EXPECT_EQ(fi->Stops(), 1 + f->Nominator()->GetEditInfo()->Span() + f->Denominator()->GetEditInfo()->Span());
  TCustomMathEditInfo* info = fence.GetEditInfo();
  EXPECT_EQ(info->Stops(), 1 + fi->Span());
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;
}

TEST_F(ContainersWithDigits, TwoByTwoMatrixOfDigits) {
  auto m = TMathMatrixAtom::CreateAtom(nullptr, 0, 0, false, TMatrixProducer::mpTeXEnvMatrix);
  for (uint32_t r : {'1', '3'}) {
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    m->AddColumnToRow(row, Digit(r));
    m->AddColumnToRow(row, Digit(r + 1));
  }
  const TLayoutData L = testing_layout::LayoutRoot(*m, c.layout, true);
  auto K = [&](TMathConst k) {
    return c.layout.GetMathConst(c.Manager(), k, TMathStyle::msDisplayStyle, TMathSize::msNormal, em);
  };
  auto box = [&](int r, int k) { return m->RowAt(r)->Cell(k)->GetViewInfo()->LayoutData(); };
  auto pos = [&](int r, int k) { return m->RowAt(r)->Cell(k)->GetViewInfo()->GetPosition(); };
  const int32_t H1 = std::max(box(1, 0).Height, box(1, 1).Height);
  const int32_t D0 = std::max(box(0, 0).Depth, box(0, 1).Depth);
  EXPECT_EQ(pos(1, 0).Y - pos(0, 0).Y,
            std::max(K(TMathConst::mcMatrixVerticalShift), K(TMathConst::mcMatrixVerticalGapMin) + H1 + D0));
  const int32_t W0 = std::max(box(0, 0).Width, box(1, 0).Width);
  const int32_t W1 = std::max(box(0, 1).Width, box(1, 1).Width);
  const int32_t x1 = std::max(K(TMathConst::mcMatrixHorzShift), W0 + K(TMathConst::mcMatrixHorzGapMin));
  EXPECT_EQ(pos(0, 1).X, x1 + (W1 - box(0, 1).Width) / 2);
  EXPECT_EQ(L.Width, x1 + W1);
  // The middle of the rows lies on the axis.
  const int32_t top = pos(0, 0).Y - std::max(box(0, 0).Height, box(0, 1).Height);
  const int32_t bottom = pos(1, 0).Y + std::max(box(1, 0).Depth, box(1, 1).Depth);
  EXPECT_LE(std::abs((top + bottom) / 2 + K(TMathConst::mcAxisHeight)), 1);
  // One stop before the base, each digit's share, one after.
  int32_t spans = 0;
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 2; ++k) spans += m->RowAt(r)->Cell(k)->GetEditInfo()->Span();
  EXPECT_EQ(m->GetEditInfo()->Stops(), 1 + spans);
}

}  // namespace
}  // namespace formulant

namespace formulant {
namespace {

// A whole formula through the list's layout entry: a stretched fence around a fraction whose
// numerator is the row "1+2", next to a square root of 3 and a 2 x 2 matrix, as an editor lays
// it out.
TEST(ContainersInARow, LayoutDrawingAndStopsThroughTheListEntry) {
  testing_ink::InkCanvas c{600, 200};
  testing_layout::TQuietEditProperties edit;
  TEquationLayoutInfo layout = c.layout;
  layout.EditProperties = &edit;
  auto digit = [](uint32_t ch) { return TMathNumberAtom::CreateAtomChar(nullptr, ch, TMathVariant::mvDefault); };

  TMathAtomList root;
  auto fence = std::make_unique<TMathFencedAtom>();
  fence->SetDelimiterSize(TDelimiterSizeType::dstStretch);
  auto frac = TMathFracAtom::CreateAtom(nullptr, TFractionType::ftFraction);
  auto num = std::make_unique<TMathAtomList>();
  num->AddAtom(digit('1'));
  num->AddAtom(TMathOperatorAtom::CreateAtom(nullptr, '+', TMathAtomClass::macBin));
  num->AddAtom(digit('2'));
  frac->AddNominator(std::move(num));
  frac->AddDenominator(digit('3'));
  TMathFracAtom* f = frac.get();
  fence->AddAtom(std::move(frac));
  TMathFencedAtom* fp = fence.get();
  root.AddAtom(std::move(fence));
  auto sqrt = std::make_unique<TMathSqrtAtom>();
  sqrt->AddValue(digit('3'));
  TMathSqrtAtom* sp = sqrt.get();
  root.AddAtom(std::move(sqrt));
  auto m = TMathMatrixAtom::CreateAtom(nullptr, '[', ']', false, TMatrixProducer::mpTeXEnvBMatix);
  for (uint32_t r : {'1', '3'}) {
    TMathMatrixRow* row = m->AddRow(TTeXSize::Default());
    m->AddColumnToRow(row, digit(r));
    m->AddColumnToRow(row, digit(r + 1));
  }
  TMathMatrixAtom* mp = m.get();
  root.AddAtom(std::move(m));

  TLayoutData box;
  TRect ink;
  root.GetListViewInfo()->PrepareList(layout, true, TTeXSize::Default(), box, ink);
  ASSERT_GT(box.Width, 0);
  // The items stand one after the other, each inside the formula's box.
  const int32_t fx = fp->GetViewInfo()->GetPosition().X;
  const int32_t sx = sp->GetViewInfo()->GetPosition().X;
  const int32_t mx = mp->GetViewInfo()->GetPosition().X;
  EXPECT_LT(fx, sx);
  EXPECT_LT(sx, mx);
  EXPECT_GE(box.Height, f->GetViewInfo()->LayoutData().Height);
  // The numerator row is laid out as a row: "+" is spaced from both digits.
  const auto* numList = static_cast<TMathAtomList*>(f->Nominator());
  ASSERT_EQ(numList->GetChildCount(TMathChildType::mctItem), 3);
  const int32_t x0 = numList->GetChild(TMathChildType::mctItem, 0)->GetViewInfo()->GetPosition().X;
  const int32_t x1 = numList->GetChild(TMathChildType::mctItem, 1)->GetViewInfo()->GetPosition().X;
  EXPECT_GT(x1 - x0, numList->GetChild(TMathChildType::mctItem, 0)->GetViewInfo()->LayoutData().Width);

  // Every stop of the formula turns into a stop and back.
  TCustomMathEditInfo* info = root.GetEditInfo();
  ASSERT_GT(info->Stops(), 10);
  for (int32_t i = 0; i <= info->Stops(); ++i) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(i)), i) << i;

  root.GetListViewInfo()->DrawList(10, 100, layout);
  const TRect drawn = c.InkBox();
  EXPECT_FALSE(drawn.IsEmpty());
  EXPECT_GE(drawn.Left, 10 + ink.Left - 1);
  EXPECT_LE(drawn.Right, 10 + ink.Right + 1);
  EXPECT_GE(drawn.Top, 100 + ink.Top - 1);
  EXPECT_LE(drawn.Bottom, 100 + ink.Bottom + 1);
  TMathStringList defs;
  EXPECT_FALSE(root.GetListViewInfo()->ListAsSVG(10, 100, layout, defs).empty());
}

}  // namespace
}  // namespace formulant
