// Plain text of every atom, the extras the writers wrap around a body, and the atom that
// carries ready-made output.
#include "atoms/core/atom_export.h"

namespace formulant {

bool TMathAtom::HasOwnHyperlink() const {
  return FProperties.Contains(TMathAtomProperty::mapHyperlink) && !GetHyperlink().empty();
}

bool TMathAtom::HasOwnTextTooltip() const { return FProperties.Contains(TMathAtomProperty::mapTooltip); }

bool TMathAtom::HasOwnMathTooltip() const {
  return FProperties.Contains(TMathAtomProperty::mapTooltipMath) && !FProperties.Contains(TMathAtomProperty::mapTooltip);
}

std::u16string TMathAtom::BaseToText() const { return {}; }

std::u16string TMathAtom::ToText() const {
  std::u16string s;
  if (FPreSuperscript) s += FPreSuperscript->ToText();
  if (FPreSubscript) s += FPreSubscript->ToText();
  AppendOwned(s, BaseToText());
  if (FSuperscript) s += FSuperscript->ToText();
  if (FSubscript) s += FSubscript->ToText();
  return s;
}

void TMathOOMLDelimitersAtom::DoAssign(const TMathAtom& ASource) {
  TMathAtom::DoAssign(ASource);
  if (auto* src = dynamic_cast<const TMathOOMLDelimitersAtom*>(&ASource)) FContent = src->FContent;
}

}  // namespace formulant
