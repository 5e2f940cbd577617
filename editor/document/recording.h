// Internal to the recording primitives: a record for the open action, and storing it once
// the change is done.
#pragma once

#include <memory>
#include <utility>

#include "editor/undo/undo_action.h"

namespace formulant::recording {

// A record of kind T for the open action, or nullptr when nothing records.
template <typename T, typename... TArgs>
std::unique_ptr<T> NewRecord(TMathUndoAction* AAction, TArgs&&... AArgs) {
  return AAction ? AAction->NewRecord<T>(std::forward<TArgs>(AArgs)...) : nullptr;
}

template <typename T>
void Store(TMathUndoAction* AAction, std::unique_ptr<T>& ARecord) {
  if (AAction && ARecord) AAction->Add(std::move(ARecord));
}

}  // namespace formulant::recording
