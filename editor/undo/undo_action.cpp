/*
 * Holds the records of one command and the selection numbers on both sides of it. The constructor
 * reads the numbers before the change, so it must run first, and StoreSelectionAfter reads them
 * once the change is done.
 */
#include "editor/undo/undo_action.h"

#include "editor/document/edit_document.h"
#include "editor/undo/undo_list.h"

namespace formulant {

TMathUndoAction::TMathUndoAction(TMathUndoList* AOwner, TMathUndoType AUndoType, std::u16string_view ACaption)
    : FOwner(AOwner), FUndoType(AUndoType), FCaption(ACaption) {
  const TMathSelection& selection = FOwner->Document()->Selection();
  FSelStart = selection.Start();
  FSelEnd = selection.End();
}

TMathUndoAction::~TMathUndoAction() { ClearRecords(); }

TMathUndoInfo* TMathUndoAction::Item(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[static_cast<size_t>(AIndex)].get() : nullptr;
}

void TMathUndoAction::StoreSelectionAfter() {
  const TMathSelection& selection = FOwner->Document()->Selection();
  FSelStart2 = selection.Start();
  FSelEnd2 = selection.End();
}

// A replayed action with 3, 5 before and 7, 7 after gives this one 7, 7 before and 3, 5 after.
void TMathUndoAction::TakeSelectionsCrosswise(const TMathUndoAction& AReplayed) {
  SetSelectionBefore(AReplayed.FSelStart2, AReplayed.FSelEnd2);
  SetSelectionAfter(AReplayed.FSelStart, AReplayed.FSelEnd);
}

void TMathUndoAction::Add(std::unique_ptr<TMathUndoInfo> AInfo) {
  if (AInfo) FItems.push_back(std::move(AInfo));
}

void TMathUndoAction::ClearRecords() {
  // Newest first: a later record may hold atoms that an earlier one points into.
  while (!FItems.empty()) FItems.pop_back();
}

void TMathUndoAction::PerformUndo() {
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) (*it)->PerformUndo();
  // These numbers were read before the command changed the tree, so they are set only after the
  // last record is replayed.
  FOwner->Document()->Selection().SetNumbers(FSelStart, FSelEnd);
}

}  // namespace formulant
