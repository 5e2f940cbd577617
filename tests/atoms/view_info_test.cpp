// Script placement, bounds, hit testing and drawing of the view-info base, on boxes of fixed
// size laid out with the MATH constants of Latin Modern Math.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "foundations/writers/svg_writer.h"
#include "tests/support/ink_canvas.h"

namespace formulant {
namespace {

using testing_ink::InkCanvas;

// A base of fixed size, side bearings and cut-in kern that draws its box in the text colour.
class TBoxViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;
  // The size handed back as the base layout. It starts as a copy of the atom's box, and a test may
  // overwrite it before laying out.
  TLayoutData Box;
  int32_t LeftSpace = 0, RightSpace = 0, Kern = 0;
  int Draws = 0;
  bool Paint = true;

  // Style and maximum width are ignored, so the base keeps one size in every layout and a test can
  // work out the expected numbers by hand.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) override { return Box; }
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override {
    ALeft = LeftSpace;
    ARight = RightSpace;
  }
  // The same kern is returned for every height and corner asked about, so the kern a script gets
  // does not depend on how far it was raised or lowered.
  int32_t GetKernHeight(int32_t, TMathKernArea, const TEquationLayoutInfo&) const override { return Kern; }
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& L, bool, bool, const TRect&, bool) override {
    // Counted before the early return, so the counter shows that drawing reached this box even
    // when it paints nothing.
    ++Draws;
    if (!L.DC || !Paint) return;
    // The rectangle is relative to the drawing origin and has to be moved by it: a 10, 3, 20 box
    // at offset zero, drawn at (50, 60), fills (50, 50, 70, 63).
    TRect r = GetBaseRect();
    L.FillRectByColor({r.Left + AX, r.Top + AY, r.Right + AX, r.Bottom + AY}, L.DC->GetTextColor());
  }
};

// A leaf atom whose look is wholly given by its numbers; it serves both as the base and as each of
// the scripts hung on it.
class TBoxAtom : public TMathAtom {
 public:
  // The arguments follow the field order of TLayoutData: height above the baseline, depth below
  // it, width, italic correction.
  TBoxAtom(int32_t H, int32_t D, int32_t W, int32_t IC = 0) : FBox{H, D, W, IC} {}
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override {
    auto info = std::make_unique<TBoxViewInfo>(this);
    info->Box = FBox;
    return info;
  }
  // This flag also picks the class returned below, so the two answers agree; a test sets it before
  // the layout that should treat the box as an operator.
  bool IsOpClass() const override { return FOp; }
  // Only operators take limits over and under.
  TMathAtomClass GetAtomClass(int) const override { return FOp ? TMathAtomClass::macOp : TMathAtomClass::macOrd; }
  bool IsLeaf() const override { return true; }
  // The static cast holds because CreateViewInfo above makes nothing but a TBoxViewInfo.
  TBoxViewInfo* Info() { return static_cast<TBoxViewInfo*>(GetViewInfo()); }
  bool FOp = false;

 private:
  TLayoutData FBox;
};

// The member pointer picks the script slot to fill. The owner takes over the box, so the returned
// pointer is for looking and adjusting only and must not outlive the owner.
TBoxAtom* AddBox(TMathAtom& AOwner, void (TMathAtom::*AAdd)(std::unique_ptr<TMathAtom>), int32_t H, int32_t D,
                 int32_t W) {
  auto box = std::make_unique<TBoxAtom>(H, D, W);
  // Taken before the move, which leaves the unique pointer empty.
  TBoxAtom* raw = box.get();
  (AOwner.*AAdd)(std::move(box));
  return raw;
}

class ScriptPlacement : public ::testing::Test {
 protected:
  InkCanvas c{200, 120};
  // Expected positions are computed from the font's own constants, rounded as the layout code
  // rounds them, rather than written down as numbers tied to one font size.
  int32_t K(TMathConst AConst) {
    return c.layout.GetMathConst(c.Manager(), AConst, TMathStyle::msDisplayStyle, TMathSize::msNormal,
                                 TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  }
  // The order matters: the view infos are initialised first, then old offsets are cleared, so that
  // positions read afterwards come from this layout alone.
  TLayoutData Layout(TMathAtom& AAtom, int32_t AMaxWidth = 0) {
    AAtom.InitViewInfo(c.layout, {});
    AAtom.GetViewInfo()->ResetOffsets();
    return AAtom.GetViewInfo()->CalcLayout(c.layout, {AMaxWidth, true});
  }
};

TEST_F(ScriptPlacement, FontGivesTheConstantsTheCasesRelyOn) {
  // The cases below choose boxes around these values; they must be real, positive numbers.
  EXPECT_GT(K(TMathConst::mcSuperScriptShiftUp), 0);
  EXPECT_GT(K(TMathConst::mcSubScriptShiftDown), 0);
  EXPECT_GT(K(TMathConst::mcSubSuperScriptGapMin), 0);
  EXPECT_GT(K(TMathConst::mcScriptAfterSpace), 0);
  EXPECT_GT(K(TMathConst::mcUpperLimitGapMin), 0);
}

TEST_F(ScriptPlacement, NoScriptsGiveTheBaseBoxItalicCorrectionIncluded) {
  TBoxAtom base(10, 3, 20, 2);
  const TLayoutData L = Layout(base);
  // The italic correction is reported in its own field and not added to the width: the width stays
  // 20 and the rectangle below ends at 20, not 22.
  EXPECT_EQ(L, (TLayoutData{10, 3, 20, 2}));
  EXPECT_EQ(base.GetViewInfo()->BaseOffsetX(), 0);
  EXPECT_EQ(base.GetViewInfo()->GetRect(), (TRect{0, -10, 20, 3}));
}

TEST_F(ScriptPlacement, SuperscriptOnlyWidthAndRaise) {
  TBoxAtom base(10, 3, 20, 2);
  TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
  sup->Info()->Box = {6, 2, 8, 0};
  // A script's right space is taken off the total width, hence the "- 1" in the width expected
  // below.
  sup->Info()->RightSpace = 1;
  const TLayoutData L = Layout(base);
  // The raise is the larger of the font's shift and the base height less the permitted drop, so a
  // tall base carries its superscript up with it.
  int32_t u = std::max(K(TMathConst::mcSuperScriptShiftUp), 10 - K(TMathConst::mcSuperScriptBaselineDropMax));
  // The script's bottom lies u - 2 above the baseline. If that is under the font's minimum, the
  // raise grows until it is met exactly.
  if (u - 2 < K(TMathConst::mcSuperScriptBottomMin)) u = K(TMathConst::mcSuperScriptBottomMin) + 2;
  // width = base + italic correction + script - its right space + space after scripts
  EXPECT_EQ(L.Width, 20 + 2 + 8 - 1 + K(TMathConst::mcScriptAfterSpace));
  // The correction has already been spent between base and script, so it must not be reported to
  // the outside a second time.
  EXPECT_EQ(L.ItalicCorrection, 0);
  EXPECT_EQ(L.Height, std::max(10, u + 6));
  // Since the shift constant is positive, u is at least 1 and 2 - u at most 1, so the base's depth
  // of 3 decides here.
  EXPECT_EQ(L.Depth, std::max(3, 2 - u));
  // The script starts after base and correction, 20 + 2 = 22. Y grows downwards, so a raise is a
  // negative offset.
  EXPECT_EQ(sup->GetViewInfo()->GetPosition(), (TPoint{22, -u}));
  // The script's right side is covered no more; the base's right outer space is gone.
  int32_t left = -1, right = -1;
  // Set after the layout, which shows that the outer spaces are worked out when asked for. The -1
  // start value proves that the call wrote the zero.
  base.Info()->RightSpace = 4;
  base.GetViewInfo()->GetOuterSpaces(left, right);
  EXPECT_EQ(right, 0);
}

TEST_F(ScriptPlacement, SubAndSuperKeepTheMinimumGap) {
  // Tall scripts squeeze the gap: the superscript rises up to its limit, the rest goes down.
  TBoxAtom base(10, 3, 20);
  TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 12, 8);
  TBoxAtom* sub = AddBox(base, &TMathAtom::AddSubscript, 14, 2, 5);
  const TLayoutData L = Layout(base);
  int32_t u = std::max(K(TMathConst::mcSuperScriptShiftUp), 10 - K(TMathConst::mcSuperScriptBaselineDropMax));
  if (u - 12 < K(TMathConst::mcSuperScriptBottomMin)) u = K(TMathConst::mcSuperScriptBottomMin) + 12;
  int32_t d = std::max(K(TMathConst::mcSubScriptShiftDown), 3 + K(TMathConst::mcSubScriptBaselineDropMin));
  // The subscript's top lies 14 - d above the baseline; when that exceeds the limit the subscript
  // is lowered until its top just touches it.
  if (14 - d > K(TMathConst::mcSubscriptTopMax)) d = 14 - K(TMathConst::mcSubscriptTopMax);
  // Height of the superscript's bottom less height of the subscript's top; negative when the two
  // boxes overlap.
  const int32_t gap = (u - 12) - (14 - d);
  // A fatal check, because with a wide enough natural gap the rest would pass without exercising
  // the rule.
  ASSERT_LT(gap, K(TMathConst::mcSubSuperScriptGapMin)) << "the boxes must force the gap rule";
  int32_t need = K(TMathConst::mcSubSuperScriptGapMin) - gap;
  if (u - 12 < K(TMathConst::mcSuperScriptBottomMaxWithSubScript)) {
    // The raise takes what it can up to the limit and leaves the remainder for the subscript. With
    // a limit of 10, a bottom at 4 and 8 needed, the superscript rises 6 and the subscript drops
    // 2.
    const int32_t up = std::min(K(TMathConst::mcSuperScriptBottomMaxWithSubScript) - (u - 12), need);
    u += up;
    need -= up;
  }
  d += need;
  // Offsets point to the scripts' baselines, so adding the depth 12 gives one's bottom and
  // subtracting the height 14 the other's top. Bottom minus top is negative when there is space
  // between them.
  EXPECT_EQ((sup->GetViewInfo()->OffsetY() + 12) - (sub->GetViewInfo()->OffsetY() - 14),
            -K(TMathConst::mcSubSuperScriptGapMin))
      << "superscript bottom and subscript top are exactly the minimum gap apart";
  EXPECT_EQ(sup->GetViewInfo()->GetPosition(), (TPoint{20, -u}));
  // The narrower subscript (default alignment left) stays at the base's edge.
  EXPECT_EQ(sub->GetViewInfo()->GetPosition(), (TPoint{20, d}));
  // The wider script alone counts for the width: 20 + 8 = 28 plus the space after scripts.
  EXPECT_EQ(L, (TLayoutData{std::max(10, u + 6), std::max(3, d + 2), 28 + K(TMathConst::mcScriptAfterSpace), 0}));
}

TEST_F(ScriptPlacement, KernsMoveScriptsUnlessAlignScripts) {
  for (bool align : {false, true}) {
    TBoxAtom base(10, 3, 20);
    // Aligned scripts ignore the kerns and stay at the base's edge, 20; otherwise they move to 20
    // - 3 + 1 = 18.
    base.SetAlignScripts(align);
    TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
    TBoxAtom* sub = AddBox(base, &TMathAtom::AddSubscript, 6, 2, 8);
    base.Info()->Kern = -3;
    sup->Info()->Kern = 1;
    sub->Info()->Kern = 1;
    Layout(base);
    // base kern + script kern at both heights: -3 + 1
    EXPECT_EQ(sup->GetViewInfo()->OffsetX(), align ? 20 : 18) << align;
    EXPECT_EQ(sub->GetViewInfo()->OffsetX(), align ? 20 : 18) << align;
  }
}

TEST_F(ScriptPlacement, OperatorsSplitTheItalicCorrection) {
  TBoxAtom base(10, 3, 20, 6);
  base.FOp = true;
  // Keeps the operator's scripts beside it; placed over and under, they would not use the split
  // correction this way.
  base.SetLimits(TMathLimitsPosition::mlpAfter);
  TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
  TBoxAtom* sub = AddBox(base, &TMathAtom::AddSubscript, 6, 2, 2);
  sub->SetParentAlign(false);
  sub->SetAlign(TAtomAlign::aaRight);
  Layout(base);
  // Half of the correction of 6 goes to each side: the superscript starts at 20 + 3 = 23, the
  // subscript at 20 - 3 = 17 before its alignment.
  EXPECT_EQ(sup->GetViewInfo()->OffsetX(), 23);
  // The subscript starts at 17, its edge (19) matched to the superscript's (31) by a right move.
  EXPECT_EQ(sub->GetViewInfo()->OffsetX(), 17 + 12);
}

TEST_F(ScriptPlacement, LimitsCentreTheNarrowerPart) {
  struct Case {
    int32_t baseWidth;
    TAtomAlign align;
    // Where the base should start inside the common width: for a base of 10 under a limit of 20,
    // half the spare 10 when centred, all of it when right-aligned, none when left-aligned.
    int32_t baseOffset;
  } cases[] = {{30, TAtomAlign::aaDefault, 0}, {10, TAtomAlign::aaDefault, 5}, {10, TAtomAlign::aaRight, 10},
               {10, TAtomAlign::aaLeft, 0}};
  for (const Case& k : cases) {
    TBoxAtom base(10, 3, k.baseWidth);
    base.FOp = true;
    base.SetLimits(TMathLimitsPosition::mlpOver);
    base.SetParentAlign(false);
    base.SetAlign(k.align);
    TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 20);
    TBoxAtom* sub = AddBox(base, &TMathAtom::AddSubscript, 5, 1, 12);
    sup->SetParentAlign(false);
    sub->SetParentAlign(false);
    sup->SetAlign(TAtomAlign::aaCenter);
    sub->SetAlign(TAtomAlign::aaCenter);
    const TLayoutData L = Layout(base);
    // The lower limit is 12 wide and so never sets the width.
    const int32_t W = std::max(k.baseWidth, 20);
    // Two minimums compete: the rise of the limit's baseline above the base's top at 10, and the
    // clear gap, to which the limit's own depth of 2 is added.
    const int32_t u = std::max(10 + K(TMathConst::mcUpperLimitBaselineRiseMin), 10 + K(TMathConst::mcUpperLimitGapMin) + 2);
    // The same below the base, where the limit's height of 5 has to fit between the gap and its
    // baseline.
    const int32_t d = std::max(3 + K(TMathConst::mcLowerLimitBaselineDropMin), 3 + K(TMathConst::mcLowerLimitGapMin) + 5);
    EXPECT_EQ(L, (TLayoutData{std::max(10, u + 6), std::max(3, d + 1), W, 0})) << k.baseWidth;
    EXPECT_EQ(base.GetViewInfo()->BaseOffsetX(), k.baseOffset);
    EXPECT_EQ(base.GetViewInfo()->OffsetX(), k.baseOffset);
    // Both limits are centred in the whole width: at 30 they start at 5 and 9, at 20 they start at
    // 0 and 4.
    EXPECT_EQ(sup->GetViewInfo()->GetPosition(), (TPoint{(W - 20) / 2, -u}));
    EXPECT_EQ(sub->GetViewInfo()->GetPosition(), (TPoint{(W - 12) / 2, d}));
  }
}

TEST_F(ScriptPlacement, PreScriptsOffsetTheBaseAndAlignRight) {
  TBoxAtom base(10, 3, 20);
  base.SetSamePreAlign(false);
  TBoxAtom* psup = AddBox(base, &TMathAtom::AddPreSuperscript, 6, 2, 4);
  TBoxAtom* psub = AddBox(base, &TMathAtom::AddPreSubscript, 6, 2, 9);
  const TLayoutData L = Layout(base);
  // The wider pre-script, 9, decides how far the base moves right.
  EXPECT_EQ(base.GetViewInfo()->BaseOffsetX(), 9);
  EXPECT_EQ(base.GetViewInfo()->OffsetX(), 9);
  // No space after scripts is added when there are only pre-scripts.
  EXPECT_EQ(L.Width, 20 + 9);
  // The narrower one ends where the base begins: 9 - 4 = 5.
  EXPECT_EQ(psup->GetViewInfo()->OffsetX(), 5);  // right-aligned by default
  EXPECT_EQ(psub->GetViewInfo()->OffsetX(), 0);
  // The atom's rectangle starts at the pre-scripts.
  EXPECT_EQ(base.GetViewInfo()->GetRect().Left, 0);
}

TEST_F(ScriptPlacement, SamePreAlignBringsScriptsToOneHeight) {
  for (bool same : {true, false}) {
    TBoxAtom base(10, 3, 20);
    base.SetSamePreAlign(same);
    TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
    TBoxAtom* psup = AddBox(base, &TMathAtom::AddPreSuperscript, 6, 9, 8);  // deep: raised higher
    Layout(base);
    // Offsets grow downwards, so the greater offset in the second case means that the right
    // superscript sits lower than the deep pre-superscript.
    if (same)
      EXPECT_EQ(sup->GetViewInfo()->OffsetY(), psup->GetViewInfo()->OffsetY());
    else
      EXPECT_GT(sup->GetViewInfo()->OffsetY(), psup->GetViewInfo()->OffsetY());
    // The atom's height must reach the top of the raised pre-superscript, its raise plus its
    // height of 6.
    EXPECT_GE(base.GetViewInfo()->LayoutData().Height, -psup->GetViewInfo()->OffsetY() + 6);
    EXPECT_EQ(sup->GetViewInfo()->OffsetX(), 8 + 20);
  }
}

TEST_F(ScriptPlacement, OffsetMovesScriptsAndBoundsFollow) {
  TBoxAtom base(10, 3, 20);
  TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
  Layout(base);
  const TRect before = base.GetViewInfo()->GetBoundsRect();
  const TPoint supBefore = sup->GetViewInfo()->GetPosition();
  base.GetViewInfo()->Offset(7, 5);
  const TRect after = base.GetViewInfo()->GetBoundsRect();
  EXPECT_EQ(after, (TRect{before.Left + 7, before.Top + 5, before.Right + 7, before.Bottom + 5}));
  EXPECT_EQ(sup->GetViewInfo()->GetPosition(), (TPoint{supBefore.X + 7, supBefore.Y + 5}));
  // This clears the scripts' positions altogether, not just the last move, so a new layout is
  // needed before they can be used again.
  base.GetViewInfo()->ResetOffsets();
  EXPECT_EQ(sup->GetViewInfo()->GetPosition(), (TPoint{0, 0}));
}

TEST_F(ScriptPlacement, HitTestPrefersScriptsAndExcludesFarEdges) {
  TBoxAtom base(10, 3, 20);
  TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
  Layout(base);
  TMathAtom* hit = nullptr;
  // The top left corner belongs to the box, while the bottom and right edges do not.
  EXPECT_TRUE(base.GetViewInfo()->HitTest(0, -10, hit));
  EXPECT_EQ(hit, &base);
  // A miss also clears the result, which still held the base from the call before.
  EXPECT_FALSE(base.GetViewInfo()->HitTestBase(0, 3, hit));  // bottom edge
  EXPECT_EQ(hit, nullptr);
  const TPoint p = sup->GetViewInfo()->GetPosition();
  EXPECT_TRUE(base.GetViewInfo()->HitTest(p.X + 1, p.Y - 1, hit));
  EXPECT_EQ(hit, sup);
  const TRect bounds = base.GetViewInfo()->GetBoundsRect();
  EXPECT_FALSE(base.GetViewInfo()->HitTest(bounds.Right, 0, hit));
}

TEST_F(ScriptPlacement, DrawPutsInkWhereTheLayoutSaysAndClipSkipsTheSubtree) {
  TBoxAtom base(10, 3, 20);
  TBoxAtom* sup = AddBox(base, &TMathAtom::AddSuperscript, 6, 2, 8);
  Layout(base);
  base.SetParentColor(false);
  // Colours keep red in the lowest byte, while a pixel is read with alpha first and then red,
  // hence 0xFFFF0000 below.
  base.SetColor(0x0000FF);  // red
  const int32_t x0 = 50, y0 = 60;
  base.GetViewInfo()->Draw(x0, y0, c.layout, true, true, {}, false);
  const TRect baseInk{x0, y0 - 10, x0 + 20, y0 + 3};
  const TPoint sp = sup->GetViewInfo()->GetPosition();
  const TRect supInk{x0 + sp.X, y0 + sp.Y - 6, x0 + sp.X + 8, y0 + sp.Y + 2};
  EXPECT_EQ(c.InkBox(), (TRect{baseInk.Left, supInk.Top, supInk.Right, baseInk.Bottom}));
  EXPECT_EQ(c.image.Pixel(x0 + 1, y0 - 1), 0xFFFF0000u);  // the base in its own colour
  EXPECT_EQ(c.image.Pixel(supInk.Left, supInk.Top), 0xFFFF0000u) << "scripts inherit the colour";
  EXPECT_EQ(c.dc->GetTextColor(), 0u) << "the text colour is put back";

  c.Clear();
  const TRect bounds = base.GetViewInfo()->GetBoundsRect();
  // The clip starts exactly at the right bound, which is outside the atom, so nothing overlaps it.
  base.GetViewInfo()->Draw(x0, y0, c.layout, true, true, {bounds.Right, -100, bounds.Right + 50, 100}, true);
  EXPECT_TRUE(c.Blank());
  // Still the one call from the first drawing: the clipped one never reached the script.
  EXPECT_EQ(sup->Info()->Draws, 1);
}

TEST_F(ScriptPlacement, OwnBackgroundIsFilledAndWrittenToSvg) {
  TBoxAtom base(10, 3, 20);
  Layout(base);
  base.SetParentBackground(false);
  base.SetBackground(0x00FF00);
  // The base adds no ink of its own, so what is found below can only be the background.
  base.Info()->Paint = false;
  base.GetViewInfo()->Draw(5, 20, c.layout, true, true, {}, false);
  EXPECT_EQ(c.InkBox(), (TRect{5, 10, 25, 23}));
  // The last column and the first row still inside the rectangle.
  EXPECT_EQ(c.image.Pixel(24, 10), 0xFF00FF00u);
  TMathStringList defs;
  const std::u16string svg = base.GetViewInfo()->AsSVG(5, 20, c.layout, defs);
  EXPECT_EQ(svg, SvgFillRect({5, 10, 25, 23}, 0x00FF00));
}

}  // namespace
}  // namespace formulant
