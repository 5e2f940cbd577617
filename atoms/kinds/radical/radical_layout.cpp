/*
 * Fits a root sign around the radicand, places the degree, and draws or exports the result.
 * Initialize makes the plain sign, and CalcBaseLayout then swaps its glyph or replaces it by an
 * assembly, so Initialize has to run before each fresh layout. The layout leaves the bar, the
 * sign's offsets and the sign itself in the view info, and bounds, drawing and SVG read them from
 * there. The parts carry their own offsets. The edit info relies on the same degree and radicand
 * for caret moves.
 */
#include "atoms/kinds/radical/radical_layout.h"

#include <algorithm>
#include <vector>

#include "atoms/core/container_layout.h"
#include "atoms/kinds/radical/radical.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

constexpr uint32_t kSquareRoot = 0x221A;

// A shift of the degree in pixels; a default or zero size moves nothing.
int32_t ShiftPixels(const TTeXSize& AShift, const TEquationLayoutInfo& ALayoutInfo, TEquationManager* AManager,
                    const TMathAtom* AAtom) {
  if (AShift.IsDefault() || AShift.IsZero()) return 0;
  return container::ClampLength(
      AShift.Size(ALayoutInfo, AManager, AAtom->GetStyle(), AAtom->GetAtomSize(), AAtom->GetAtomSizeEx()));
}

}  // namespace

// ---- atom hooks ----

std::unique_ptr<TCustomMathViewInfo> TMathSqrtAtom::CreateViewInfo() { return std::make_unique<TMathSqrtViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathSqrtAtom::CreateEditInfo() { return std::make_unique<TMathSqrtEditInfo>(this); }

// ---- view info ----

TMathSqrtAtom* TMathSqrtViewInfo::Radical() const { return static_cast<TMathSqrtAtom*>(FAtom); }

void TMathSqrtViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  // Every layout starts again from the plain sign.
  FDrawInfo = TMathDrawInfo::CreateInfoByChar(kSquareRoot, false, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                              FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
}

void TMathSqrtViewInfo::Clear() {
  TCustomMathAtomViewInfo::Clear();
  FSqrtRect = {};
  FRadicalOffsetX = 0;
  FSignOffsetY = 0;
}

TRect TMathSqrtViewInfo::GetRect() const {
  // The bar is stored relative to the sign, so it is moved here by the same origin that drawing
  // uses.
  return UniteBounds(UniteChildBounds(TCustomMathAtomViewInfo::GetRect()), MoveRect(FSqrtRect, SignX(), SignY()));
}

TLayoutData TMathSqrtViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  // Reset ahead of the early return below, so that a radical without a radicand keeps no bar or
  // offset of an earlier layout.
  FSqrtRect = {};
  FRadicalOffsetX = 0;
  FSignOffsetY = 0;
  TMathSqrtAtom* radical = Radical();
  TMathAtom* value = radical->Value();
  if (!value || !FDrawInfo) return TCustomMathAtomViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);

  TEquationManager* manager = GetManager(ALayoutInfo);
  const TMathStyle style = FAtom->GetStyle();
  const TMathSize size = FAtom->GetAtomSize();
  const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
  auto K = [&](TMathConst c) { return GetMathConst(ALayoutInfo, c); };
  const int32_t t = K(TMathConst::mcRadicalRuleThickness);
  const int32_t g = K(TMathConst::mcRadicalVerticalGap);
  const TLayoutData V = container::LayoutStackedPart(value, ALayoutInfo, AWidth);
  // The sign has to span the radicand, the gap and the bar: with height 14, depth 4, gap 2 and
  // rule 1 the target is 21.
  const int32_t target = V.Height + V.Depth + g + t;

  const TMathSizeContext context = ALayoutInfo.SizeContext(style, size, sizeEx);
  const uint16_t glyph = FDrawInfo->GetGlyphId();
  uint16_t variant = 0;
  int32_t R = 0;
  bool canAssembly = false;
  std::vector<TGlyphAssemblyPosition> assembly;
  int32_t italic = 0;
  int32_t w = 0;
  int32_t depth = 0;
  // The excess of the sign over the target is shared between the gap above the radicand and
  // the depth below it.
  auto excess = [&](int32_t ARealSize) { return ARealSize > target ? Div(ARealSize - target, 2) : 0; };
  // Places a single glyph. For the target 21, a glyph of height 20 and depth 5 has an excess of
  // (25 - 21) / 2 = 2, so it is drawn 2 + 4 - 5 = 1 below the baseline. Its depth is then 6, and
  // the bar's top stands 19 above the baseline, leaving a gap of 4 over the radicand instead of 2.
  auto placeGlyph = [&](int32_t ARealSize) {
    const TLayoutData G = FDrawInfo->GetLayout();
    w = G.Width;
    const int32_t s = excess(ARealSize) + V.Depth - G.Depth;
    FSqrtRect = {w, -G.Height, w + V.Width, t - G.Height};
    depth = s + G.Depth;
    FSignOffsetY = s;
  };

  if (manager && glyph != 0 && manager->FindGlyphByMinSize(context, glyph, true, target, variant, R, canAssembly)) {
    // The glyph is swapped before placeGlyph, which measures whatever FDrawInfo holds at that
    // moment.
    FDrawInfo->UpdateGlyphId(variant, style, size, sizeEx, ALayoutInfo, manager);
    placeGlyph(R);
  } else if (manager && glyph != 0 && canAssembly && dynamic_cast<TGlyphDrawInfo*>(FDrawInfo.get()) &&
             manager->GetAssembly(context, glyph, true, target, R, italic, assembly) && !assembly.empty()) {
    // The glyph's info is copied out because FDrawInfo itself is replaced below.
    TGlyphInfo info = static_cast<TGlyphDrawInfo*>(FDrawInfo.get())->DrawInfo();
    w = manager->GetGlyphMetric(context, assembly.front().Glyph).CellIncX;
    info.ItalicCorrection = italic;
    info.NextBaselinePoint.X = w;  // as wide as the bottom part
    for (TGlyphAssemblyPosition& part : assembly) {
      // A part whose ink reaches below its own baseline is lifted by that much.
      const TGlyphMetrics m = manager->GetGlyphMetric(context, part.Glyph);
      // An ink top 10 above the baseline and an ink height of 13 give -3; ink that ends at or
      // above the baseline gives 0.
      part.Delta = std::min<int32_t>(0, m.OriginY - m.BlackBoxY);
    }
    // Here the offset goes into the assembly and the bar's rectangle, so FSignOffsetY stays 0.
    // With R 25 and radicand depth 4, o is 6 and the bar's top lies at -19, the same place as for
    // a glyph.
    const int32_t o = excess(R) + V.Depth;
    FDrawInfo = TAssemblyDrawInfo::CreateByInfo(info, true, o, R, std::move(assembly));
    FSqrtRect = {w, o - R, w + V.Width, o - R + t};
    depth = o;
  } else {
    // The present glyph serves even when it is shorter than the target; the excess is then 0. R is
    // set from its measure because the failed searches may have written to it, and the box and the
    // degree below depend on it.
    const TLayoutData G = FDrawInfo->GetLayout();
    placeGlyph(G.Height + G.Depth);
    R = G.Height + G.Depth;
  }

  container::OffsetPart(value, w, 0);
  // R - depth is the height of the bar's top above the baseline; the extra ascender adds room over
  // it.
  TLayoutData box{K(TMathConst::mcRadicalExtraAscender) + R - depth, depth, w + V.Width, 0};

  if (TMathAtom* degree = radical->Degree()) {
    const TLayoutData Dg = container::LayoutStackedPart(degree, ALayoutInfo, AWidth);
    const int32_t percent = ALayoutInfo.GetMathConst2(manager, TMathConst2::mcRadicalDegreeBottomRaisePercent);
    // The sign's bottom lies depth below the baseline, and the degree's bottom is raised from
    // there by a share of R. With R 25, 60 percent, depth 6 and a degree depth of 1, the degree's
    // baseline is 15 - 6 + 1 = 10 above the radical's.
    int32_t u = MulDiv(R, percent, 100) - depth + Dg.Depth;
    u += ShiftPixels(radical->UpShift(), ALayoutInfo, manager, FAtom);
    const int32_t kb = K(TMathConst::mcRadicalKernBeforeDegree);
    const int32_t ka = K(TMathConst::mcRadicalKernAfterDegree);
    const int32_t ls = ShiftPixels(radical->LeftShift(), ALayoutInfo, manager, FAtom);
    int32_t x = 0;
    // The kern after the degree is usually negative and tucks it into the sign. With kerns 5 and
    // -10 and no shift, a degree 8 wide gives 3: it starts at 5 and the sign moves to 3. A degree
    // 4 wide gives -1, so the sign stays at 0 and the degree starts at 6.
    const int32_t push = kb + Dg.Width + ls + ka;
    if (push > 0) {
      // A wide degree pushes the sign and the radicand to the right.
      x = kb;
      FRadicalOffsetX = push;
      box.Width += push;
      // Comes on top of the earlier move by w, so the radicand stays under the bar, which follows
      // FRadicalOffsetX.
      container::OffsetPart(value, push, 0);
    } else {
      x = -ka - Dg.Width - ls;
    }
    container::OffsetPart(degree, x, -u);
    // Y grows downwards, hence the -u above; a raised degree may stand higher than the sign and
    // then sets the box height.
    box.Height = std::max(box.Height, u + Dg.Height);
    box.Depth = std::max(box.Depth, Dg.Depth - u);
  }
  return box;
}

void TMathSqrtViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                      TMathStringList& ADefs, std::u16string& AText) {
  if (FDrawInfo) {
    AppendFilledRecord(*FDrawInfo, AX + SignX(), AY + SignY(), ALayoutInfo, GetManager(ALayoutInfo), FAtom->GetColor(),
                       AText);
  }
  // The parts get AX and AY without the sign's offsets, since the layout has already moved them by
  // their own.
  for (TMathAtom* part : {Radical()->Degree(), Radical()->Value()})
    if (part) part->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  if (Radical()->Value()) AText += SvgFillRect(MoveRect(FSqrtRect, AX + SignX(), AY + SignY()), FAtom->GetColor());
}

void TMathSqrtViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                                 bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  if (FDrawInfo)
    FDrawInfo->Draw(AX + SignX(), AY + SignY(), FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                    ALayoutInfo, GetManager(ALayoutInfo));
  for (TMathAtom* part : {Radical()->Degree(), Radical()->Value()})
    if (part) part->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  // The bar needs a device context, also because its text colour stands in when the atom's colour
  // is not used.
  if (ALayoutInfo.DC) {
    const TColor color = AUseAtomColor ? FAtom->GetColor() : static_cast<TColor>(ALayoutInfo.DC->GetTextColor());
    ALayoutInfo.DrawHorzLine(MoveRect(FSqrtRect, AX + SignX(), AY + SignY()), color, TMatrixLineStyle::mlsSolidLine);
  }
}

// ---- edit info ----

TMathSqrtAtom* TMathSqrtEditInfo::Radical() const { return static_cast<TMathSqrtAtom*>(FAtom); }

void TMathSqrtEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                       bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  // AStop and ADistance run through all three searches, so the order matters only for ties.
  // AWithScripts reaches the base call alone; the parts are searched with true in its place.
  TCustomMathEditInfo::GetNearestStop(AX, AY, AStop, ADistance, AIncludeAfterItem, AWithScripts, AIntoChildren);
  container::TakeNearerStop(Radical()->Value(), AX, AY, AIncludeAfterItem, true, AIntoChildren, AStop, ADistance);
  container::TakeNearerStop(Radical()->Degree(), AX, AY, AIncludeAfterItem, true, AIntoChildren, AStop, ADistance);
}

bool TMathSqrtEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild,
                                         int32_t AY) {
  // The container is asked only when no move between the degree and the radicand was found.
  return container::StackedPartStopVert(AUp, AX, AY, AChild, Radical()->Degree(), nullptr, Radical()->Value(), true,
                                        AStop) ||
         TMathContainerEditInfo::GetChildStopVert(AUp, AX, AStop, AChild, AY);
}

}  // namespace formulant
