/*
 * Decides whether property writes are needed and carries them out as one undo action. ByteWrite
 * prepares a write by comparing byte images; commands with their own test fill the record
 * themselves. ChangeSimpleProperties then filters the writes and hands the remaining ones to the
 * document.
 */
#include "editor/properties/property_channel.h"

#include <algorithm>

#include "atoms/kinds/matrix/matrix.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"

namespace formulant {

bool AtomHasSimpleProperty(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, int32_t AIndex) {
  if (!AAtom) return false;
  if (const auto* matrix = dynamic_cast<const TMathMatrixAtom*>(AAtom)) return matrix->HasSimpleProperty(AProperty, AIndex);
  return AAtom->HasSimpleProperty(AProperty);
}

bool SimplePropertyDiffers(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, const TBytes& AValue,
                           int32_t AIndex) {
  // An atom without the property never differs, so its write is dropped later.
  if (!AtomHasSimpleProperty(AAtom, AProperty, AIndex)) return false;
  TBytes current;
  AAtom->GetSimpleProperty(AProperty, AIndex, current);
  return current != AValue;
}

TSimplePropertyWrite ByteWrite(const TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, TBytes AValue,
                               int32_t AIndex) {
  // Computed before AValue is moved into the result.
  const bool differs = SimplePropertyDiffers(AAtom, AProperty, AValue, AIndex);
  return {AProperty, std::move(AValue), differs, 0, AIndex};
}

bool ChangeSimpleProperties(TMathEditDocument& ADocument, TMathAtom* AAtom,
                            std::initializer_list<TSimplePropertyWrite> AWrites) {
  auto qualifies = [AAtom](const TSimplePropertyWrite& w) {
    return w.Differs && AtomHasSimpleProperty(AAtom, w.Property, w.Index);
  };
  // Checked before the guard exists, so a request that changes nothing opens no action.
  if (!AAtom || std::none_of(AWrites.begin(), AWrites.end(), qualifies)) return false;
  TUndoActionGuard guard(ADocument, TMathUndoType::mutChangeProperty);
  // Filtered again, as the test above only showed that at least one write qualifies.
  for (const TSimplePropertyWrite& w : AWrites)
    if (qualifies(w)) ADocument.DoChangeSimpleProperty(AAtom, w.Property, w.Value, w.Parts, w.Index);
  return true;
}

}  // namespace formulant
