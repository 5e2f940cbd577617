/*
 * Turns the box of a laid-out base into the box the decoration shows to its surroundings. Each
 * CalcBaseLayout calls its parent class first and then edits the returned Width, Height or Depth;
 * the vertical centre and the overlap also move the base's view info, so that the drawing follows
 * the new box. Without a base the parent's result is returned untouched. The phantom also replaces
 * drawing, SVG output and hit testing.
 */
#include "atoms/kinds/class_atoms/class_atoms_layout.h"

#include "atoms/kinds/class_atoms/class_atoms.h"
#include "foundations/fonts/edit_equation_properties.h"
#include "foundations/units/math_round.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

// In an editor that asks every decoration to keep its base's size.
bool KeepsSize(const TEquationLayoutInfo& ALayoutInfo) {
  // Null EditProperties count as no such request, so the size does change.
  return ALayoutInfo.EditProperties && ALayoutInfo.EditProperties->EDisableSizeChange();
}

}  // namespace

// Each factory pairs an atom kind with its own view info; the static_casts of FAtom in the layouts
// below rely on that pairing.
std::unique_ptr<TCustomMathViewInfo> TMathSpecialClassAtom::CreateViewInfo() {
  return std::make_unique<TMathSpecialClassViewInfo>(this);
}
std::unique_ptr<TCustomMathViewInfo> TMathPhantomAtom::CreateViewInfo() { return std::make_unique<TMathPhantomViewInfo>(this); }
std::unique_ptr<TCustomMathViewInfo> TMathSmashAtom::CreateViewInfo() { return std::make_unique<TMathSmashViewInfo>(this); }
std::unique_ptr<TCustomMathViewInfo> TMathVCenterAtom::CreateViewInfo() { return std::make_unique<TMathVCenterViewInfo>(this); }
std::unique_ptr<TCustomMathViewInfo> TMathOverlapAtom::CreateViewInfo() { return std::make_unique<TMathOverlapViewInfo>(this); }

// ---- phantom ----

TLayoutData TMathPhantomViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TLayoutData L = TMathBaseViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  if (!GetBaseAtom()) return L;
  const TCustomEditEquationProperties* edit = ALayoutInfo.EditProperties;
  // Both settings are needed here: a phantom that is not shown still gives up its dimensions even
  // when sizes are to be kept.
  if (edit && edit->EShowPhantom() && edit->EDisableSizeChange()) return L;
  const TPhantomTypes types = static_cast<const TMathPhantomAtom*>(FAtom)->PhantomTypes();
  if (types.Contains(TPhantomType::ptWidth)) L.Width = 0;
  if (types.Contains(TPhantomType::ptHeight)) L.Height = 0;
  if (types.Contains(TPhantomType::ptDepth)) L.Depth = 0;
  return L;
}

TRect TMathPhantomViewInfo::GetRect() const {
  if (FAtom->HasEditInfo()) return TMathBaseViewInfo::GetRect();
  return {};
}

bool TMathPhantomViewInfo::HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  if (FAtom->HasEditInfo()) return TMathBaseViewInfo::HitTestBase(AX, AY, AHitAtom);
  return TCustomMathViewInfo::HitTestBase(AX, AY, AHitAtom);
}

void TMathPhantomViewInfo::BaseAppendSVG(int32_t, int32_t, const TEquationLayoutInfo&, TMathStringList&,
                                         std::u16string&) {}

void TMathPhantomViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                    bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TCustomMathViewInfo* base = GetBaseViewInfo();
  const TCustomEditEquationProperties* edit = ALayoutInfo.EditProperties;
  if (!base || !edit || !edit->EShowPhantom()) return;
  TColor color = 0;
  if (AUseAtomColor)
    color = edit->EPhantomTextColor();
  else if (ALayoutInfo.DC)
    color = static_cast<TColor>(ALayoutInfo.DC->GetTextColor());
  const TColor background = ADrawBackground ? edit->EPhantomBackground() : clNone;
  base->DrawInColors(AX, AY, ALayoutInfo, true, color, background, AClipRect, AClip);
}

// ---- smash ----

TLayoutData TMathSmashViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TLayoutData L = TMathReboxingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  if (!GetBaseAtom() || KeepsSize(ALayoutInfo)) return L;
  const TSmashType type = static_cast<const TMathSmashAtom*>(FAtom)->SmashType();
  // Each test names the one type that spares the dimension, so stFull passes both; stHeight zeroes
  // the height and keeps the depth, and stDepth does the reverse.
  if (type != TSmashType::stDepth) L.Height = 0;
  if (type != TSmashType::stHeight) L.Depth = 0;
  return L;
}

// ---- vertical centre ----

TLayoutData TMathVCenterViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TLayoutData L = TMathReboxingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  TCustomMathViewInfo* base = GetBaseViewInfo();
  if (!base) return L;
  const int32_t axis = GetMathConst(ALayoutInfo, TMathConst::mcAxisHeight);
  const int32_t oldHeight = L.Height;
  // With height 12, depth 2 and axis 3, half is 7, so the box becomes height 10 and depth 4 and
  // the base is offset by 12 - 10 = 2. The sum is taken in 64 bits because two large int32_t
  // values could overflow.
  const int64_t half = (int64_t{L.Height} + L.Depth) / 2;
  L.Height = SaturateToInt32(half + axis);
  L.Depth = SaturateToInt32(half - axis);
  base->Offset(0, SaturateToInt32(int64_t{oldHeight} - L.Height));
  return L;
}

// ---- overlap ----

TLayoutData TMathOverlapViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TLayoutData L = TMathReboxingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  TCustomMathViewInfo* base = GetBaseViewInfo();
  if (!base || KeepsSize(ALayoutInfo)) return L;
  // The shift reads L.Width, so it has to come before the width is set to 0. For a width of 9,
  // otLeft moves the base by -9 and otCenter by -4, as the division rounds toward zero; otRight
  // leaves it in place.
  switch (static_cast<const TMathOverlapAtom*>(FAtom)->OverlapType()) {
    case TOverlapType::otLeft: base->Offset(SaturateToInt32(-int64_t{L.Width}), 0); break;
    case TOverlapType::otCenter: base->Offset(SaturateToInt32(-int64_t{L.Width} / 2), 0); break;
    default: break;
  }
  L.Width = 0;
  return L;
}

}  // namespace formulant
