// The bracket of every edit command: one undo action opened on entry and closed on every
// way out, exceptions included.
#pragma once

#include <exception>
#include <string_view>

#include "editor/document/edit_document.h"
#include "editor/undo/undo_types.h"

namespace formulant {

// One undo action around a command: opens it (BeginUndo) and closes it (EndUndo(true,
// nullptr)) when the command ends, also when it raises (EndFailedUndo); a command refused
// for nesting too deeply is taken back whole.
class TUndoActionGuard {
 public:
  TUndoActionGuard(TMathEditDocument& ADocument, TMathUndoType AUndoType, std::u16string_view ACaption = {})
      : FDocument(ADocument), FExceptions(std::uncaught_exceptions()) {
    FDocument.BeginUndo(AUndoType, ACaption);
  }
  ~TUndoActionGuard() {
    if (std::uncaught_exceptions() > FExceptions)
      FDocument.EndFailedUndo();
    else
      FDocument.EndUndo(true, nullptr);
  }
  TUndoActionGuard(const TUndoActionGuard&) = delete;
  TUndoActionGuard& operator=(const TUndoActionGuard&) = delete;

 private:
  TMathEditDocument& FDocument;
  int FExceptions;
};

}  // namespace formulant
