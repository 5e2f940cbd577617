// The editing document as an object: creation, data, replacing the tree, input modes.
#include "editor/document/edit_document.h"

#include <utility>

#include "foundations/core/equation_properties.h"

namespace formulant {

TMathEditDocument::TMathEditDocument()
    : FSelection(std::make_unique<TMathSelection>(this, 0, 0)),
      FUndoList(std::make_unique<TMathUndoList>(this)),
      FRedoList(std::make_unique<TMathUndoList>(this)) {}

TMathEditDocument::~TMathEditDocument() {
  // The histories first: their records point into the tree and the selection.
  FRedoList.reset();
  FUndoList.reset();
}

std::unique_ptr<TMathDocument> TMathEditDocument::NewInstance() const { return std::make_unique<TMathEditDocument>(); }

void TMathEditDocument::Assign(const TMathBaseDocument& ASource) {
  if (&ASource == this) return;
  // An editing document passes the first cast too, being derived from TMathDocument. A source of
  // neither kind leaves tree, histories, selection and input mode untouched.
  const bool replacesTree =
      dynamic_cast<const TMathDocument*>(&ASource) || dynamic_cast<const TMathParaDocument*>(&ASource);
  if (!replacesTree) return;
  TMathDocument::Assign(ASource);
  // The records point at atoms of the tree that went.
  ClearUndo();
  ClearRedo();
  // The numbers fit here because the tree was just taken from the same source.
  if (const auto* source = dynamic_cast<const TMathEditDocument*>(&ASource))
    FSelection->Assign(*source->FSelection);
  else
    FSelection->SetNumbers(0, 0);
  EndOneShotInputMode();
  UpdateStops(&List());
}

void TMathEditDocument::StoreData(TMathWriter& AWriter) const {
  TMathDocument::StoreData(AWriter);
  FSelection->StoreData(AWriter);
}

void TMathEditDocument::LoadData(TMathReader& AReader) {
  // All or nothing: the tree and both numbers are read before anything changes.
  TMathDocument loaded;
  loaded.LoadData(AReader);
  // A scratch selection bound to this document: its numbers belong to the loaded tree, so they are
  // only carried over by Assign once that tree is in place.
  TMathSelection selection(this, 0, 0);
  selection.LoadData(AReader);
  // The stream is not read past this point, so damaged data can no longer raise halfway through
  // the replacement.
  SetRootList(loaded.ExtractList());
  SetText(loaded.Text());
  ClearUndo();
  ClearRedo();
  FSelection->Assign(selection);
  EndOneShotInputMode();
  UpdateStops(&List());
}

// Must add up the same two parts that StoreData writes.
size_t TMathEditDocument::SizeOfData() const { return TMathDocument::SizeOfData() + FSelection->SizeOfData(); }

void TMathEditDocument::SetList(std::unique_ptr<TMathAtomList> AList, bool AFindFenced) {
  // A list that is not a root is refused as well. AList is held by value, so a refused list is
  // freed on return and the document stays as it was.
  if (!AList || !AList->IsRoot()) return;
  ClearUndo();
  ClearRedo();
  SetRootList(std::move(AList));
  // Normalising can change the items, so it comes before the caret is set and the stops are
  // counted.
  List().Normalize(AFindFenced);
  FSelection->SetNumbers(0, 0);
  EndOneShotInputMode();
  UpdateStops(&List());
}

void TMathEditDocument::ClearAll() { SetList(std::make_unique<TMathAtomList>(), false); }

void TMathEditDocument::SetCustomInputMode(int32_t AIndex) {
  FInputMode = TMathInputMode::mimCustom;
  FCustomInputMode = AIndex;
}

void TMathEditDocument::RegisterInputMode(int32_t AMode, const TMathCustomInputMode& AProperties) {
  FCustomInputModes[AMode] = AProperties;
}

// If AMode is the custom mode in force, the mode stays on but now counts as one-shot, since
// FindInputMode no longer finds it.
void TMathEditDocument::UnregisterInputMode(int32_t AMode) { FCustomInputModes.erase(AMode); }

// The pointer leads into the map: it stays valid while other modes are added or removed, but not
// after AMode itself is unregistered.
const TMathCustomInputMode* TMathEditDocument::FindInputMode(int32_t AMode) const {
  const auto it = FCustomInputModes.find(AMode);
  return it == FCustomInputModes.end() ? nullptr : &it->second;
}

bool TMathEditDocument::IsOneShotInputMode() const {
  if (FInputMode == TMathInputMode::mimNormal) return false;
  // FAutoResetInputMode governs the built-in modes only; a custom mode follows its own properties.
  if (FInputMode != TMathInputMode::mimCustom) return FAutoResetInputMode;
  const TMathCustomInputMode* mode = FindInputMode(FCustomInputMode);
  // For example, after SetCustomInputMode(7) with nothing registered under 7, mode is nullptr and
  // the answer is true, so an unknown mode cannot stay on.
  return !mode || mode->Properties.Contains(TMathInputModeProperty::mimpAutoReset);
}

void TMathEditDocument::EndOneShotInputMode() {
  if (IsOneShotInputMode()) FInputMode = TMathInputMode::mimNormal;
}

bool TMathEditDocument::IsOneKeyInputMode() const {
  // Narrower than IsOneShotInputMode: a built-in mode that resets itself is one-shot there but
  // gives false here.
  return FInputMode == TMathInputMode::mimCustom && IsOneShotInputMode();
}

bool TMathEditDocument::EndOneKeyInputMode() {
  if (!IsOneKeyInputMode()) return false;
  FInputMode = TMathInputMode::mimNormal;
  return true;
}

TMathAtom* TMathEditDocument::GetInsertAtomsOwner() {
  const TStopProperties stop = FSelection->ToPosition(false, false);
  if (!stop.Atom) return nullptr;
  if (TMathAtom* owner = stop.Atom->GetOwner()) return owner;
  // A root list has no owner, so it takes the atoms itself.
  return stop.Atom->IsAtomList() ? stop.Atom : nullptr;
}

void TMathEditDocument::UpdateStops(TMathAtom* AAtom) {
  if (AAtom) AAtom->GetEditInfo()->UpdateAllStopProperties(FProperties);
  // Done even for a null AAtom, so the selection keeps nothing cached from the earlier stops.
  FSelection->ResetCache();
}

}  // namespace formulant
