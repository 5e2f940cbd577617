// One undo action: the records of one command, oldest first, with the selection before and
// after it. Replaying an action applies its records newest first and restores the selection
// it had before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/undo/undo_info.h"
#include "editor/undo/undo_types.h"

namespace formulant {

class TMathUndoList;

class TMathUndoAction {
 public:
  // Takes the document selection's numbers as the selection before; the one after is 0, 0.
  TMathUndoAction(TMathUndoList* AOwner, TMathUndoType AUndoType, std::u16string_view ACaption);
  ~TMathUndoAction();
  TMathUndoAction(const TMathUndoAction&) = delete;
  TMathUndoAction& operator=(const TMathUndoAction&) = delete;

  TMathUndoList* Owner() const { return FOwner; }
  TMathUndoType UndoType() const { return FUndoType; }
  const std::u16string& Caption() const { return FCaption; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TMathUndoInfo* Item(int32_t AIndex) const;

  int32_t SelStart() const { return FSelStart; }
  int32_t SelEnd() const { return FSelEnd; }
  int32_t SelStart2() const { return FSelStart2; }
  int32_t SelEnd2() const { return FSelEnd2; }
  void SetSelectionBefore(int32_t AStart, int32_t AEnd) {
    FSelStart = AStart;
    FSelEnd = AEnd;
  }
  void SetSelectionAfter(int32_t AStart, int32_t AEnd) {
    FSelStart2 = AStart;
    FSelEnd2 = AEnd;
  }
  // The document selection's numbers become the selection after.
  void StoreSelectionAfter();
  // The selections of this action taken crosswise from a replayed one: its after-selection
  // becomes this one's before-selection and the other way round.
  void TakeSelectionsCrosswise(const TMathUndoAction& AReplayed);

  // A new record of kind T owned by this action, with room kept for it, so that Add after the
  // change cannot fail: a primitive makes the record, changes the tree, then adds it.
  template <typename T, typename... TArgs>
  std::unique_ptr<T> NewRecord(TArgs&&... AArgs) {
    auto record = std::make_unique<T>(this, std::forward<TArgs>(AArgs)...);
    FItems.reserve(FItems.size() + 1);
    return record;
  }
  void Add(std::unique_ptr<TMathUndoInfo> AInfo);
  // Frees every record (the action stays open when it was).
  void ClearRecords();

  // Replays the records newest first, then restores the selection before.
  void PerformUndo();

 private:
  TMathUndoList* FOwner;
  TMathUndoType FUndoType;
  std::u16string FCaption;
  int32_t FSelStart = 0;
  int32_t FSelEnd = 0;
  int32_t FSelStart2 = 0;
  int32_t FSelEnd2 = 0;
  std::vector<std::unique_ptr<TMathUndoInfo>> FItems;
};

}  // namespace formulant
