// The document's undo brackets and the replay of one history into the other.
#include "editor/document/edit_document.h"

namespace formulant {

TMathUndoAction* TMathEditDocument::GetUndoAction() const {
  switch (FUndoSource) {
    case TMathUndoSource::musUndo: return FUndoList->CurrentAction();
    case TMathUndoSource::musRedo: return FRedoList->CurrentAction();
    case TMathUndoSource::musNone: break;
  }
  return nullptr;
}

void TMathEditDocument::BeginUndo(TMathUndoType AUndoType, std::u16string_view ACaption) {
  if (FUndoList->GroupCount() == 0) FNestingRefused = false;
  FUndoSource = TMathUndoSource::musUndo;
  FUndoList->BeginUndoAction(AUndoType, ACaption);
}

void TMathEditDocument::EndUndo(bool AClearRedo, const TMathUndoAction* AReplayed) {
  TMathUndoAction* action = FUndoList->EndUndoAction();
  if (!action) return;
  if (AClearRedo) ClearRedo();
  if (AReplayed) action->TakeSelectionsCrosswise(*AReplayed);
}

void TMathEditDocument::EndFailedUndo() noexcept {
  const bool outermost = FUndoList->GroupCount() == 1;
  TMathUndoAction* action = outermost ? FUndoList->CurrentAction() : nullptr;
  if (outermost && !FNestingRefused) {
    // What the command did before it raised stays, and is one step of the history.
    const bool changed = action && action->Count() > 0;
    try {
      EndUndo(true, nullptr);
      if (changed) UpdateStops(&List());
    } catch (...) {
    }
    CommandFailed(changed);
    return;
  }
  if (outermost) FNestingRefused = false;
  // Records that are not played back leave their changes in the tree.
  bool changed = action && action->Count() > 0;
  if (action && FUndoSource == TMathUndoSource::musUndo) {
    FUndoSource = TMathUndoSource::musNone;
    try {
      action->PerformUndo();
      action->ClearRecords();
    } catch (...) {
      action->ClearRecords();
      FUndoList->EndUndoAction();
      try {
        ResetAfterFailedReplay();
      } catch (...) {
        FUndoSource = TMathUndoSource::musUndo;
      }
      CommandFailed(true);
      return;
    }
    FUndoSource = TMathUndoSource::musUndo;
    changed = false;
  }
  // An emptied action is not stored.
  FUndoList->EndUndoAction();
  if (action) {
    try {
      UpdateStops(&List());
    } catch (...) {
    }
  }
  if (outermost) CommandFailed(changed);
}

void TMathEditDocument::CommandFailed(bool AChanged) noexcept {
  try {
    OnCommandFailed(AChanged);
  } catch (...) {
  }
}

void TMathEditDocument::BeginRedo(const TMathUndoAction& AReplayed) {
  FUndoSource = TMathUndoSource::musRedo;
  FRedoList->BeginUndoAction(AReplayed.UndoType(), AReplayed.Caption());
}

void TMathEditDocument::EndRedo(const TMathUndoAction& AReplayed) {
  if (TMathUndoAction* action = FRedoList->EndUndoAction()) action->TakeSelectionsCrosswise(AReplayed);
}

void TMathEditDocument::ClearRedo() { FRedoList->Clear(); }

void TMathEditDocument::ClearUndo() { FUndoList->Clear(); }

// A mode armed for the next key is not kept for the formula that undo or redo brings back.
void TMathEditDocument::Undo() {
  EndOneShotInputMode();
  Replay(true);
}

void TMathEditDocument::Redo() {
  EndOneShotInputMode();
  Replay(false);
}

void TMathEditDocument::Replay(bool AUndo) {
  TMathUndoList& source = AUndo ? *FUndoList : *FRedoList;
  // Not from inside a command: its open action would take the replay's records.
  if (!source.CanUndo() || FUndoList->GroupCount() > 0 || FRedoList->GroupCount() > 0) return;
  std::unique_ptr<TMathUndoAction> action = source.Pop();
  if (AUndo)
    BeginRedo(*action);
  else
    BeginUndo(action->UndoType(), action->Caption());
  try {
    action->PerformUndo();
  } catch (...) {
    if (AUndo)
      EndRedo(*action);
    else
      EndUndo(false, action.get());
    action.reset();
    ResetAfterFailedReplay();
    CommandFailed(true);
    throw;
  }
  if (AUndo)
    EndRedo(*action);
  else
    EndUndo(false, action.get());
  FUndoSource = TMathUndoSource::musUndo;
  UpdateStops(&List());
}

void TMathEditDocument::ResetAfterFailedReplay() {
  // Part of the action went back and part did not: neither history matches the tree now.
  FUndoSource = TMathUndoSource::musUndo;
  ClearUndo();
  ClearRedo();
  FSelection->SetNumbers(0, 0);
  UpdateStops(&List());
}

}  // namespace formulant
