/*
 * Computes the boxes and base offsets of shifted, moved and resized atoms. A raise or lower
 * finishes its work inside CalcBaseLayout. A move or resize there only stores its base's box in
 * FBaseSize and zeroes FApplied; ApplyMoves later asks GetDisplacement for a target measured
 * against that box, so layout has to come first. Offsets are positive to the right and downwards,
 * and sums are widened to 64 bits before being saturated to 32.
 */
#include "atoms/kinds/shift_atoms/shift_atoms_layout.h"

#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "foundations/fonts/edit_equation_properties.h"
#include "foundations/units/math_round.h"

namespace formulant {

std::unique_ptr<TCustomMathViewInfo> TMathRaiseLowerAtom::CreateViewInfo() {
  return std::make_unique<TMathRaiseLowerViewInfo>(this);
}
std::unique_ptr<TCustomMathViewInfo> TMathMoveCommandAtom::CreateViewInfo() { return std::make_unique<TMathMoveViewInfo>(this); }
std::unique_ptr<TCustomMathViewInfo> TMathResizeBoxAtom::CreateViewInfo() {
  return std::make_unique<TMathResizeViewInfo>(this);
}

namespace {

// ABaseSize is the dimension that ASize may build on: callers pass 0 for a plain distance and the
// current width, height or depth for a resize.
int32_t SizeWith(const TTeXSize& ASize, const TCustomMathViewInfo& AInfo, const TEquationLayoutInfo& ALayoutInfo,
                 const TLayoutData& ABox, int32_t ABaseSize) {
  const TMathAtom* atom = AInfo.GetAtom();
  return ASize.SizeRelative(ALayoutInfo, AInfo.GetManager(ALayoutInfo), ABaseSize, ABox, atom->GetStyle(),
                            atom->GetAtomSize(), atom->GetAtomSizeEx());
}

// Widening comes first because negating the smallest int32_t in 32 bits would overflow.
int32_t Negate(int32_t v) { return SaturateToInt32(-int64_t{v}); }

}  // namespace

// ---- raise or lower ----

TLayoutData TMathRaiseLowerViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                    const TLayoutWidth& AWidth) {
  TLayoutData L = TMathReboxingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  TCustomMathViewInfo* base = GetBaseViewInfo();
  if (!base) return L;
  const auto* atom = static_cast<const TMathRaiseLowerAtom*>(FAtom);
  // The shift is measured against L before its height and depth change, so a shift expressed
  // through the box does not feed on itself.
  int32_t b = SizeWith(atom->Shift(), *this, ALayoutInfo, L, 0);
  if (atom->ShiftType() == TShiftType::stLower) b = Negate(b);
  // Height and depth change by opposite amounts, which keeps their sum. With b = 3, a height of 10
  // and depth of 2 become 13 and -1, and the base gets a y offset of -3.
  L.Height = SaturateToInt32(int64_t{L.Height} + b);
  L.Depth = SaturateToInt32(int64_t{L.Depth} - b);
  base->Offset(0, Negate(b));
  return L;
}

// ---- move and resize ----

int32_t TMathDisplacingViewInfo::SizeOf(const TTeXSize& ASize, const TEquationLayoutInfo& ALayoutInfo,
                                        const TLayoutData& ABox, int32_t ABaseSize) const {
  return SizeWith(ASize, *this, ALayoutInfo, ABox, ABaseSize);
}

void TMathDisplacingViewInfo::ResetOffsets() {
  TMathReboxingViewInfo::ResetOffsets();
  // Forgetting the applied amount makes the next ApplyMoves give the full displacement again
  // instead of a difference.
  FApplied = {};
}

void TMathDisplacingViewInfo::ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) {
  if (TCustomMathViewInfo* base = GetBaseViewInfo()) {
    const TCustomEditEquationProperties* edit = ALayoutInfo.EditProperties;
    // Switching moves off gives a zero target rather than skipping the step, so an earlier
    // displacement is taken back: with FApplied at (5, 0) the base is offset by (-5, 0).
    const TPoint target = edit && edit->EDisableAtomsMove() ? TPoint{} : GetDisplacement(ALayoutInfo);
    base->Offset(SaturateToInt32(int64_t{target.X} - FApplied.X), SaturateToInt32(int64_t{target.Y} - FApplied.Y));
    FApplied = target;
  }
  TMathReboxingViewInfo::ApplyMoves(ALayoutInfo);
}

void TMathDisplacingViewInfo::Clear() {
  TMathReboxingViewInfo::Clear();
  FBaseSize = TLayoutData::Empty();
  FApplied = {};
}

TLayoutData TMathMoveViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  const TLayoutData L = TMathReboxingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  FBaseSize = L;
  FApplied = {};
  return L;
}

TPoint TMathMoveViewInfo::GetDisplacement(const TEquationLayoutInfo& ALayoutInfo) const {
  const auto* atom = static_cast<const TMathMoveCommandAtom*>(FAtom);
  // A negative size gives a negative d, which reverses the direction named by the move type.
  const int32_t d = SizeOf(atom->MoveSize(), ALayoutInfo, FBaseSize, 0);
  switch (atom->MoveType()) {
    case TMoveType::mtRight: return {d, 0};
    case TMoveType::mtLeft: return {Negate(d), 0};
    case TMoveType::mtUp: return {0, Negate(d)};
    case TMoveType::mtDown: return {0, d};
  }
  return {};
}

TLayoutData TMathResizeViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TLayoutData L = TMathReboxingViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  FBaseSize = L;
  FApplied = {};
  // Both early returns come after FBaseSize is stored, because GetDisplacement still measures
  // against it. Keeping the size does not stop the displacement, which depends on
  // EDisableAtomsMove alone.
  if (!GetBaseAtom()) return L;
  if (ALayoutInfo.EditProperties && ALayoutInfo.EditProperties->EDisableSizeChange()) return L;
  const auto* atom = static_cast<const TMathResizeBoxAtom*>(FAtom);
  // All three dimensions are measured against this unchanged copy. Reading L instead would let the
  // new width influence a height or depth that refers to the width.
  const TLayoutData base = L;
  L.Width = SizeOf(atom->Width(), ALayoutInfo, base, base.Width);
  L.Height = SizeOf(atom->Height(), ALayoutInfo, base, base.Height);
  L.Depth = SizeOf(atom->Depth(), ALayoutInfo, base, base.Depth);
  return L;
}

TPoint TMathResizeViewInfo::GetDisplacement(const TEquationLayoutInfo& ALayoutInfo) const {
  const auto* atom = static_cast<const TMathResizeBoxAtom*>(FAtom);
  const int32_t dx = SizeOf(atom->LSpace(), ALayoutInfo, FBaseSize, 0);
  const int32_t dy = SizeOf(atom->VOffset(), ALayoutInfo, FBaseSize, 0);
  // A positive vertical offset raises the base, hence the negation: dy = 4 yields a y of -4.
  return {dx, Negate(dy)};
}

}  // namespace formulant
