/*
 * Measures how deep atoms would reach in the tree and raises an error when an insertion would pass
 * the nesting limit. Callers add the height of what they insert to the owner's level, using
 * NestingBelow when only part of an atom moves.
 */
#include "editor/document/nesting_room.h"

#include <algorithm>

#include "atoms/core/atom_stream.h"
#include "atoms/core/math_atom.h"
#include "editor/document/edit_document.h"
#include "foundations/text/math_error.h"

namespace formulant {

void TMathEditDocument::RefuseNestingPast(const TMathAtom& AOwner, int32_t AHeight) {
  // Reaching the limit exactly is still allowed.
  if (NestingLevel(AOwner) + AHeight <= kMaxAtomNestingDepth) return;
  FNestingRefused = true;
  throw EMathEditException(TMathErrorId::meNestedTooDeeply);
}

int32_t NestingBelow(TMathAtom& AAtom, uint8_t AScriptSlots, bool AWithRest) {
  int32_t below = 0;
  const struct {
    TMathAtom* Script;
    uint8_t Slot;
  } scripts[] = {{AAtom.GetSuperscript(), 1}, {AAtom.GetSubscript(), 2}, {AAtom.GetPreSuperscript(), 4},
                 {AAtom.GetPreSubscript(), 8}};
  // The slots are bits, so 5 measures the superscript and the pre-superscript only.
  for (const auto& script : scripts)
    if (script.Script && (AScriptSlots & script.Slot) != 0)
      below = std::max(below, NestingHeight(*script.Script));
  if (!AWithRest) return below;
  if (TMathAtom* tooltip = AAtom.GetTooltipMath()) below = std::max(below, NestingHeight(*tooltip));
  AAtom.ForEachChild([&below](TMathAtom& AChild) {
    below = std::max(below, NestingHeight(AChild));
    return false;
  });
  return below;
}

}  // namespace formulant
