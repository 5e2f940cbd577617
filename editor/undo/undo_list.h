// A history of undo actions, oldest first: the undo list or the redo list of one editing
// document. Actions open and nest here: a command that calls other commands makes one
// action, whose kind and caption are those of the outermost.
//
// Limit: 1024 by default; a positive limit keeps at most that many actions (the oldest are
// freed first), 0 keeps none (and frees what was kept; the open action still records, so
// that a command that raises can be taken back), a negative limit keeps all.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "editor/undo/undo_action.h"
#include "editor/undo/undo_types.h"

namespace formulant {

class TMathEditDocument;

class TMathUndoList {
 public:
  static constexpr int32_t kDefaultLimit = 1024;

  explicit TMathUndoList(TMathEditDocument* ADocument);
  ~TMathUndoList();
  TMathUndoList(const TMathUndoList&) = delete;
  TMathUndoList& operator=(const TMathUndoList&) = delete;

  TMathEditDocument* Document() const { return FDocument; }
  int32_t Limit() const { return FLimit; }
  void SetLimit(int32_t AValue);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // The stored action at AIndex (0 the oldest); nullptr outside the list.
  TMathUndoAction* Item(int32_t AIndex) const;
  // Nesting depth of open actions, and the open action (nullptr when nothing is open).
  int32_t GroupCount() const { return FGroupCount; }
  TMathUndoAction* CurrentAction() const { return FCurrentAction.get(); }

  // Opens an action (at the outermost level) or nests one more level.
  void BeginUndoAction(TMathUndoType AUndoType, std::u16string_view ACaption);
  // Closes one level. At the outermost level the action takes the selection after and is
  // stored when it holds a record (the oldest actions give way to the limit first); an empty
  // action is freed. Returns the stored action, else nullptr.
  TMathUndoAction* EndUndoAction();
  // Takes the newest action out of the list and hands it over; nullptr when empty.
  [[nodiscard]] std::unique_ptr<TMathUndoAction> Pop();
  bool CanUndo() const { return !FItems.empty(); }
  // How many outermost actions have closed holding a record, stored or not (a limit of 0
  // stores none): each is a change to the tree.
  uint64_t ClosedWithRecords() const { return FClosedWithRecords; }
  // Frees every stored action and the records of the open action (which stays open).
  void Clear();

 private:
  // Frees the oldest actions until at most AKeep remain.
  void Trim(size_t AKeep);

  TMathEditDocument* FDocument;
  int32_t FLimit = kDefaultLimit;
  int32_t FGroupCount = 0;
  uint64_t FClosedWithRecords = 0;
  std::unique_ptr<TMathUndoAction> FCurrentAction;
  std::deque<std::unique_ptr<TMathUndoAction>> FItems;
};

}  // namespace formulant
