/*
 * Gives several wrapper atoms their math class and registers the five kinds under their class
 * tags. Phantom, smash and overlap count as ordinary atoms whatever they contain, while the
 * special class atom reports a stored class, on which its limits position and break alignment
 * depend.
 */
#include "atoms/kinds/class_atoms/class_atoms.h"

#include "atoms/core/atom_registry.h"

namespace formulant {

void RegisterMathClassAtomClasses() {
  RegisterAtomClass(TMathSpecialClassAtom::kClassTag, &CreateAtomOfKind<TMathSpecialClassAtom>);
  RegisterAtomClass(TMathPhantomAtom::kClassTag, &CreateAtomOfKind<TMathPhantomAtom>);
  RegisterAtomClass(TMathSmashAtom::kClassTag, &CreateAtomOfKind<TMathSmashAtom>);
  RegisterAtomClass(TMathVCenterAtom::kClassTag, &CreateAtomOfKind<TMathVCenterAtom>);
  RegisterAtomClass(TMathOverlapAtom::kClassTag, &CreateAtomOfKind<TMathOverlapAtom>);
}

namespace {

bool IsDisplay(TMathStyle AStyle) { return AStyle == TMathStyle::msDisplayStyle || AStyle == TMathStyle::msDisplayStyleCramped; }

}  // namespace

// ---- special class ----

TMathAtomClass TMathSpecialClassAtom::GetAtomClass(int) const { return FField; }

TMathLimitsPosition TMathSpecialClassAtom::GetLimitsPosition() const {
  // Limits can stand over and under only for the operator class, so a stored FLimits has no effect
  // with another class. For an operator an explicit setting wins, and the default gives over in
  // display style and after in text style.
  if (FField != TMathAtomClass::macOp) return TMathLimitsPosition::mlpAfter;
  if (FLimits != TMathLimitsPosition::mlpDefault) return FLimits;
  return IsDisplay(GetStyle()) ? TMathLimitsPosition::mlpOver : TMathLimitsPosition::mlpAfter;
}

// The same choice without looking at the style: a default operator gives over even where
// GetLimitsPosition gives after.
TMathLimitsPosition TMathSpecialClassAtom::GetStaticLimitsPosition() const {
  if (FField != TMathAtomClass::macOp) return TMathLimitsPosition::mlpAfter;
  return FLimits != TMathLimitsPosition::mlpDefault ? FLimits : TMathLimitsPosition::mlpOver;
}

bool TMathSpecialClassAtom::IsBreakAlignOperator() const {
  // An empty atom is no alignment point, even when its class is binary or relation.
  if (!FBase) return false;
  return FBase->IsBreakAlignOperator() || FField == TMathAtomClass::macBin || FField == TMathAtomClass::macRel;
}

// ---- phantom ----

TMathAtomClass TMathPhantomAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

// ---- smash ----

TMathAtomClass TMathSmashAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

// ---- vertical centre ----

// ---- overlap ----

TMathAtomClass TMathOverlapAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

}  // namespace formulant
