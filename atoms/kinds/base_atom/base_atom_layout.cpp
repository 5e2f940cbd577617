/*
 * Makes a wrapper behave like the atom inside it by sending layout, bounds, kerning, spacing and
 * painting to that atom's view info. Each operation goes through GetBaseViewInfo, which looks the
 * base up afresh, and a null answer selects the empty-wrapper result. Derived views call these
 * bodies first and then add their own marks.
 */
#include "atoms/kinds/base_atom/base_atom_layout.h"

#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/core/container_layout.h"

namespace formulant {

// ---- TMathBaseViewInfo ----

TMathAtom* TMathBaseViewInfo::GetBaseAtom() const {
  const auto* wrapper = dynamic_cast<const TMathBaseAtom*>(FAtom);
  // An atom that is not a base atom is treated like a wrapper without a base.
  return wrapper ? wrapper->GetBase() : nullptr;
}

TCustomMathViewInfo* TMathBaseViewInfo::GetBaseViewInfo() const {
  TMathAtom* base = GetBaseAtom();
  return base ? base->GetViewInfo() : nullptr;
}

TTopAlignPoint TMathBaseViewInfo::GetTopAlignPoint() const {
  TCustomMathViewInfo* base = GetBaseViewInfo();
  return base ? base->GetTopAlignPoint() : TTopAlignPoint{};
}

// The wrapper's own box alone may be too small, as the base's scripts and marks can reach outside
// it.
TRect TMathBaseViewInfo::GetRect() const { return UniteChildBounds(TCustomMathViewInfo::GetRect()); }

int32_t TMathBaseViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                         const TEquationLayoutInfo& ALayoutInfo) const {
  TCustomMathViewInfo* base = GetBaseViewInfo();
  // The outer variant is asked for because a neighbour meets the base together with its scripts,
  // not its bare body.
  return base ? base->GetOuterKernHeight(AHeight, AArea, ALayoutInfo) : 0;
}

TLayoutData TMathBaseViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  TCustomMathViewInfo* base = GetBaseViewInfo();
  if (!base) return TCustomMathViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  // CalcLayout, not CalcBaseLayout: the base's scripts have to be measured too, while the
  // wrapper's own scripts are outside this step.
  return base->CalcLayout(ALayoutInfo, AWidth);
}

void TMathBaseViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  // Both results are set first, so a missing base leaves defined zeros rather than the caller's
  // old values.
  ALeft = 0;
  ARight = 0;
  if (TCustomMathViewInfo* base = GetBaseViewInfo()) base->GetOuterSpaces(ALeft, ARight);
}

void TMathBaseViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                      TMathStringList& ADefs, std::u16string& AText) {
  TCustomMathViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  // The base receives the wrapper's coordinates unchanged; a decoration that shifts its base has
  // to do so in its own override.
  if (TCustomMathViewInfo* base = GetBaseViewInfo()) base->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

void TMathBaseViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                                 bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TCustomMathViewInfo::DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  // The base is drawn after the wrapper's own part, and the clip and colour choices pass through
  // untouched.
  if (TCustomMathViewInfo* base = GetBaseViewInfo())
    base->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

std::unique_ptr<TCustomMathViewInfo> TMathBaseAtom::CreateViewInfo() { return std::make_unique<TMathBaseViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathBaseAtom::CreateEditInfo() { return std::make_unique<TMathBaseEditInfo>(this); }

}  // namespace formulant
