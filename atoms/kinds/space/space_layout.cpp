// Layout, marks and caret stop of the space atom, and the space mark that kerns share.
#include <algorithm>
#include <cstdlib>

#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/space/space_layout.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/text/float_format.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

// Null properties count as showing nothing, so callers may pass the pointer unchecked. After a
// true result they can also use it without a further null test, which the align-point code relies
// on.
bool ShowsSymbol(const TCustomEquationProperties* AProperties, TMathNonPrintingSymbol ASymbol) {
  return AProperties && AProperties->GetShowNonPrintingSymbols() &&
         AProperties->GetVisibleNonPrintingSymbols().Contains(ASymbol);
}

// The mark glyph of a break or zero space, and the symbol that shows it; 0 for none.
uint32_t MarkCharOf(const TMathSpaceAtom& AAtom, TMathNonPrintingSymbol& ASymbol) {
  // ASymbol is written only on the paths that return a glyph. Callers therefore test the returned
  // code first and look at the symbol only when it is not 0.
  switch (AAtom.SpaceType()) {
    case TMathSpaceType::mstBreak:
      ASymbol = TMathNonPrintingSymbol::mpsBreak;
      return 0x21B5;
    case TMathSpaceType::mstDisplayBreak:
      ASymbol = TMathNonPrintingSymbol::mpsDisplayBreak;
      return 0x21A9;
    case TMathSpaceType::mstSoftBreak:
      ASymbol = TMathNonPrintingSymbol::mpsSoftBreak;
      return 0x00AC;
    case TMathSpaceType::mstCustom:
      // Only a custom space of size 0 needs a glyph, because it has no width in which to draw
      // anything. A custom space of any other size gets its mark from TSpaceMark.
      if (AAtom.Size() != 0) return 0;
      ASymbol = TMathNonPrintingSymbol::mpsZeroSpace;
      return 0x00A6;
    default:
      return 0;
  }
}

std::u16string Num(int32_t v) { return FloatToInvariantStr(static_cast<double>(v)); }

}  // namespace

// ---- TSpaceMark ----

void TSpaceMark::Prepare(const TCustomMathViewInfo& AView, const TEquationLayoutInfo& ALayoutInfo, int32_t AWidth,
                         bool AMirror) {
  // Clearing comes before the tests, so that an early return leaves no mark behind from an earlier
  // layout.
  Clear();
  const TEquationProperties* properties = ALayoutInfo.Properties;
  if (AWidth == 0 || !ShowsSymbol(properties, TMathNonPrintingSymbol::mpsSpace)) return;
  TEquationManager* manager = AView.GetManager(ALayoutInfo);
  const TMathAtom* atom = AView.GetAtom();
  const TMathStyle style = atom->GetStyle();
  const TMathSize size = atom->GetAtomSize();
  const TMathSizeEx sizeEx = atom->GetAtomSizeEx();
  // Converts math units at the atom's own style and size. Without a manager it yields 0, which
  // flattens the box and leaves no fixed arrow length.
  auto mu = [&](int32_t AMu) {
    return manager ? manager->GetMuSpace(ALayoutInfo.SizeContext(style, size, sizeEx), AMu) : 0;
  };

  DrawSpace = true;
  Thickness = AView.GetMathConst(ALayoutInfo, TMathConst::mcFractionRuleThickness);
  const int32_t width = std::abs(AWidth);
  const int32_t sign = AWidth < 0 ? -1 : 1;
  // The inset keeps the mark clear of its neighbours while there is room for it. With a thickness
  // of 10, a width of 60 or more is inset by 20 at both ends, 40 to 59 by 10, and anything below
  // 40 by nothing. A space at least four thicknesses wide thus keeps a mark at least two
  // thicknesses long.
  int32_t inset = 0;
  if (width >= 6 * Thickness) inset = 2 * Thickness;
  else if (width < 4 * Thickness) inset = 0;
  else inset = Thickness;
  switch (properties->GetSpaceDrawStyle()) {
    case TMathSpaceDrawStyle::msdsOpenBox:
    case TMathSpaceDrawStyle::msdsArrowBox:
      // Y grows downwards, so the start lies 2 mu above the baseline and the end on it. The sign
      // makes the inset point inwards for negative widths too: a width of -100 with an inset of 20
      // runs from -20 to -80.
      SpaceStart = {sign * inset, -mu(2)};
      SpaceEnd = {AWidth - sign * inset, 0};
      break;
    case TMathSpaceDrawStyle::msdsArrow:
    case TMathSpaceDrawStyle::msdsFixedArrow: {
      if (properties->GetSpaceDrawStyle() == TMathSpaceDrawStyle::msdsFixedArrow) {
        // An arrow of 5 mu, centred, when the space is wider than that.
        const int32_t five = mu(5);
        // With a width of 100, an inset of 20 and 5 mu equal to 50, 50 is less than 60, so the
        // inset becomes 25 and the arrow runs from 25 to 75. In a narrower space the arrow keeps
        // the ordinary inset and fills what is left.
        if (five < width - 2 * inset) inset = (width - five) / 2;
      }
      const int32_t axis = AView.GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
      SpaceStart = {sign * inset, -axis};
      SpaceEnd = {AWidth - sign * inset, -axis};
      break;
    }
  }
  // Only X is swapped, which reverses the arrow. Y must stay as it is, because the box shapes take
  // the start's Y as their top and the end's Y as their bottom.
  if (AMirror) std::swap(SpaceStart.X, SpaceEnd.X);
}

// The points are relative to the atom's origin, which AX and AY supply. Both are compared with all
// four sides because the start may lie to the right of the end, as in a negative or mirrored
// space.
TRect TSpaceMark::Grow(TRect ARect, int32_t AX, int32_t AY) const {
  if (!DrawSpace) return ARect;
  for (const TPoint& p : {SpaceStart, SpaceEnd}) {
    ARect.Left = std::min(ARect.Left, AX + p.X);
    ARect.Right = std::max(ARect.Right, AX + p.X);
    ARect.Top = std::min(ARect.Top, AY + p.Y);
    ARect.Bottom = std::max(ARect.Bottom, AY + p.Y);
  }
  return ARect;
}

// The points were computed for the style in force during Prepare, while the style is read again
// here. A change of style therefore needs a new layout before drawing.
void TSpaceMark::Draw(const TEquationLayoutInfo& ALayoutInfo, int32_t AX, int32_t AY, TColor AColor) const {
  if (!DrawSpace || !ALayoutInfo.Properties) return;
  const TPoint p1{AX + SpaceStart.X, AY + SpaceStart.Y};
  const TPoint p2{AX + SpaceEnd.X, AY + SpaceEnd.Y};
  switch (ALayoutInfo.Properties->GetSpaceDrawStyle()) {
    case TMathSpaceDrawStyle::msdsOpenBox:
      ALayoutInfo.DrawOpenBox(p1, p2, AColor, Thickness, false);
      break;
    case TMathSpaceDrawStyle::msdsArrowBox:
      ALayoutInfo.DrawOpenBox(p1, p2, AColor, Thickness, true);
      break;
    case TMathSpaceDrawStyle::msdsArrow:
    case TMathSpaceDrawStyle::msdsFixedArrow:
      ALayoutInfo.DrawSpaceArrow(p1, p2, Thickness, AColor);
      break;
  }
}

std::u16string TSpaceMark::AsSVG(const TEquationLayoutInfo& ALayoutInfo, int32_t AX, int32_t AY, TColor AColor,
                                 TMathStringList& ADefs) const {
  if (!DrawSpace || !ALayoutInfo.Properties) return {};
  const int32_t sx = AX + SpaceStart.X, sy = AY + SpaceStart.Y;
  const int32_t ex = AX + SpaceEnd.X, ey = AY + SpaceEnd.Y;
  const TMathSpaceDrawStyle style = ALayoutInfo.Properties->GetSpaceDrawStyle();
  std::u16string text;
  if (style == TMathSpaceDrawStyle::msdsOpenBox || style == TMathSpaceDrawStyle::msdsArrowBox) {
    // The path goes down the start side, along the bottom and up the end side. A start of (10, -4)
    // and an end of (90, 0) give the corners (10, -4), (10, 0), (90, 0) and (90, -4).
    std::u16string data = u"M";
    data += Num(sx) + u" " + Num(sy) + u" L" + Num(sx) + u" " + Num(ey) + u" L" + Num(ex) + u" " + Num(ey) + u" L" +
            Num(ex) + u" " + Num(sy);
    if (style == TMathSpaceDrawStyle::msdsOpenBox) return SvgPath(data, AColor, Thickness);
    text = SvgArrowPath(data, AColor, Thickness, kSvgArrowMarkerId);
  } else {
    text = SvgArrowLine(AColor, Thickness, kSvgArrowMarkerId, static_cast<float>(sx), static_cast<float>(sy),
                        static_cast<float>(ex), static_cast<float>(ey));
  }
  // Both arrow forms refer to the marker by its id, so its definition has to go out with them. The
  // plain open box has returned earlier and adds none.
  ADefs.Add(kSvgArrowMarker);
  return text;
}

// ---- TMathSpaceAtom ----

std::unique_ptr<TCustomMathViewInfo> TMathSpaceAtom::CreateViewInfo() {
  return std::make_unique<TMathSpaceViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathSpaceAtom::CreateEditInfo() {
  return std::make_unique<TMathSpaceEditInfo>(this);
}

// ---- TMathSpaceViewInfo ----

void TMathSpaceViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
  // An align bar from a previous pass is dropped here, so SetAlignMark has to be called after
  // Initialize to have an effect.
  FRect = {};
  FMark.Clear();
  TMathNonPrintingSymbol symbol{};
  // Whether FDrawInfo gets a mark glyph is decided here, and CalcBaseLayout later chooses between
  // glyph and plain width by testing it. Switching a symbol on or off therefore takes effect only
  // after a new Initialize.
  const uint32_t mark = MarkCharOf(*static_cast<const TMathSpaceAtom*>(FAtom), symbol);
  if (mark && ShowsSymbol(ALayoutInfo.Properties, symbol))
    FDrawInfo = CreateAtomDrawInfoByChar(*this, ALayoutInfo, mark, false);
}

TLayoutData TMathSpaceViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  FMark.Clear();
  // A shown break or zero-space mark takes the room of its glyph.
  if (FDrawInfo) return TCustomMathAtomViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  const auto* atom = static_cast<const TMathSpaceAtom*>(FAtom);
  TEquationManager* manager = GetManager(ALayoutInfo);
  // The width stays 0 for breaks, align points and a missing manager, and Prepare makes no mark
  // for a width of 0.
  int32_t width = 0;
  if (manager) {
    switch (atom->SpaceType()) {
      case TMathSpaceType::mstNormal:
      case TMathSpaceType::mstFigure:
      case TMathSpaceType::mstPunct:
        width = manager->GetSpaceSize(atom->SpaceType(), SizeContext(ALayoutInfo));
        break;
      case TMathSpaceType::mstCustom:
        width = manager->GetMuSpace(SizeContext(ALayoutInfo), atom->Size());
        break;
      default:
        break;
    }
  }
  bool mirror = false;
  // When editing disables negative spaces, a width of -30 is laid out as 30 with the mark
  // mirrored, so that an arrow still points backwards. Without edit properties the width stays
  // negative.
  if (width < 0 && ALayoutInfo.EditProperties && ALayoutInfo.EditProperties->EDisableNegativeSpaces()) {
    width = -width;
    mirror = true;
  }
  FMark.Prepare(*this, ALayoutInfo, width, mirror);
  // Only the width is passed on: the mark takes no room in the line, and GetRect adds it to the
  // bounds instead.
  return {0, 0, width, 0};
}

TRect TMathSpaceViewInfo::GetRect() const {
  TRect rect = FMark.Grow(TCustomMathAtomViewInfo::GetRect(), FOffsetX, FOffsetY);
  // The bar counts towards the bounds even while its symbol is hidden; only the drawing methods
  // test for that.
  if (static_cast<const TMathSpaceAtom*>(FAtom)->SpaceType() == TMathSpaceType::mstAlignPoint && !FRect.IsEmpty())
    rect = UnionRect(rect, MoveRect(FRect, FOffsetX, FOffsetY));
  return rect;
}

void TMathSpaceViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                  bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TCustomMathAtomViewInfo::DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  const auto* atom = static_cast<const TMathSpaceAtom*>(FAtom);
  if (atom->IsVisibleSpace() && FMark.DrawSpace) {
    TColor colour = GetDrawColor(ALayoutInfo);
    // Without the atom's colour the mark follows the text colour of the device context, or 0 when
    // there is no context.
    if (!AUseAtomColor) colour = ALayoutInfo.DC ? static_cast<TColor>(ALayoutInfo.DC->GetTextColor()) : 0;
    FMark.Draw(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, colour);
  }
  if (atom->SpaceType() == TMathSpaceType::mstAlignPoint && !FRect.IsEmpty() &&
      ShowsSymbol(ALayoutInfo.Properties, TMathNonPrintingSymbol::mpsAlignPoint))
    ALayoutInfo.DrawVertLine(MoveRect(FRect, AX + FOffsetX, AY + FOffsetY),
                             ALayoutInfo.Properties->GetAlignPointColor(), TMatrixLineStyle::mlsSolidLine);
}

void TMathSpaceViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                       TMathStringList& ADefs, std::u16string& AText) {
  TCustomMathAtomViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  const auto* atom = static_cast<const TMathSpaceAtom*>(FAtom);
  // No test of DrawSpace is needed here, because AsSVG returns an empty text when there is no
  // mark.
  if (atom->IsVisibleSpace())
    AText += FMark.AsSVG(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, GetDrawColor(ALayoutInfo), ADefs);
  if (atom->SpaceType() == TMathSpaceType::mstAlignPoint && !FRect.IsEmpty() &&
      ShowsSymbol(ALayoutInfo.Properties, TMathNonPrintingSymbol::mpsAlignPoint))
    AText += SvgFillRect(MoveRect(FRect, AX + FOffsetX, AY + FOffsetY), ALayoutInfo.Properties->GetAlignPointColor());
}

void TMathSpaceViewInfo::Clear() {
  TCustomMathAtomViewInfo::Clear();
  FRect = {};
  FMark.Clear();
}

void TMathSpaceViewInfo::SetAlignMark(int32_t AX, int32_t ATop, int32_t ABottom) {
  // An empty rectangle stands for no bar, so the width of one keeps a bar of some height from
  // being skipped. Other space types may store a rectangle too, but only align points use it.
  FRect = {AX, ATop, AX + 1, ABottom};
}

// ---- TMathSpaceEditInfo ----

int32_t TMathSpaceEditInfo::CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) {
  const auto* atom = static_cast<const TMathSpaceAtom*>(FAtom);
  TMathNonPrintingSymbol symbol{};
  const bool markShown = MarkCharOf(*atom, symbol) != 0 && ShowsSymbol(AProperties, symbol);
  // A break that ends its line holds the caret at that line's end, shown or not: the stop
  // before it is the end of the line, the one after it the start of the next.
  TLineBreakStyle style = TLineBreakStyle::lbsNone;
  int32_t alignAt = 0;
  // Null properties hide the marks but count as breaks enabled, so a break can still get its stop
  // through this test. The style and alignment that IsNewLine fills in are not used.
  const bool endsLine =
      (!AProperties || AProperties->GetEnableBreaks()) && atom->IsNewLine(AProperties, style, alignAt);
  if (atom->IsVisibleSpace() || markShown || endsLine) return TCustomMathAtomEditInfo::CalcBaseStops(ACanUseViewInfo, AProperties);
  return 0;
}

}  // namespace formulant
