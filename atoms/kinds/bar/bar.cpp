#include "atoms/kinds/bar/bar.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

void RegisterMathBarAtomClass() { RegisterAtomClass(TMathBarAtom::kClassTag, &CreateAtomOfKind<TMathBarAtom>); }

namespace {

// Plain and cramped styles alternate: setting the lowest bit of the ordinal cramps.
TMathStyle Cramped(TMathStyle AStyle) { return static_cast<TMathStyle>(static_cast<uint8_t>(AStyle) | 1); }

}  // namespace

void TMathBarAtom::SetBarType(TBarType AValue) {
  FField = AValue;
  FieldChanged();
}

void TMathBarAtom::FieldChanged() {
  // The base may have cached the style of the other kind of bar.
  if (FBase) FBase->ResetStyle();
}

TMathStyle TMathBarAtom::GetChildStyle(const TMathAtom* AChild) const {
  if (AChild && AChild == FBase.get() && FField == TBarType::btOverbar) return Cramped(GetStyle());
  return TMathBaseAtom::GetChildStyle(AChild);
}

}  // namespace formulant
