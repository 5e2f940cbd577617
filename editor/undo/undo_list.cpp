/*
 * Builds one undo action per outermost command and keeps the finished ones in a queue with the
 * newest at the back. Begin and End calls must pair up, since the action closes only when End
 * brings the depth back to zero. Trimming frees from the front, while Pop hands over from the
 * back.
 */
#include "editor/undo/undo_list.h"

namespace formulant {

TMathUndoList::TMathUndoList(TMathEditDocument* ADocument) : FDocument(ADocument) {}

TMathUndoList::~TMathUndoList() {
  FCurrentAction.reset();
  Trim(0);
}

void TMathUndoList::SetLimit(int32_t AValue) {
  FLimit = AValue;
  if (FLimit >= 0) Trim(static_cast<size_t>(FLimit));
}

TMathUndoAction* TMathUndoList::Item(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FItems[static_cast<size_t>(AIndex)].get() : nullptr;
}

void TMathUndoList::BeginUndoAction(TMathUndoType AUndoType, std::u16string_view ACaption) {
  // Also with a limit of 0: a command that raises is taken back through its records.
  if (FGroupCount == 0) FCurrentAction = std::make_unique<TMathUndoAction>(this, AUndoType, ACaption);
  ++FGroupCount;
}

TMathUndoAction* TMathUndoList::EndUndoAction() {
  if (FGroupCount > 0) --FGroupCount;
  if (FGroupCount > 0 || !FCurrentAction) return nullptr;
  std::unique_ptr<TMathUndoAction> action = std::move(FCurrentAction);
  action->StoreSelectionAfter();
  // Counted before the limit check, so a change made under a limit of 0 still registers.
  if (action->Count() > 0) ++FClosedWithRecords;
  if (action->Count() == 0 || FLimit == 0) return nullptr;
  // Room is made before the push: with a limit of 3 and 3 stored, this trims to 2.
  if (FLimit > 0) Trim(static_cast<size_t>(FLimit - 1));
  FItems.push_back(std::move(action));
  return FItems.back().get();
}

std::unique_ptr<TMathUndoAction> TMathUndoList::Pop() {
  if (FItems.empty()) return nullptr;
  std::unique_ptr<TMathUndoAction> action = std::move(FItems.back());
  FItems.pop_back();
  return action;
}

void TMathUndoList::Clear() {
  if (FCurrentAction) FCurrentAction->ClearRecords();
  Trim(0);
}

void TMathUndoList::Trim(size_t AKeep) {
  while (FItems.size() > AKeep) FItems.pop_front();
}

}  // namespace formulant
