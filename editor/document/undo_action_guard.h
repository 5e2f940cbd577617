// The bracket of every edit command: one undo action opened on entry and closed on every
// way out, exceptions included.
#pragma once

#include <string_view>

#include "editor/document/edit_document.h"
#include "editor/undo/undo_types.h"

namespace formulant {

// One undo action around a command: opens it (BeginUndo) and closes it (EndUndo(true,
// nullptr)) however the command ends, exceptions included.
class TUndoActionGuard {
 public:
  TUndoActionGuard(TMathEditDocument& ADocument, TMathUndoType AUndoType, std::u16string_view ACaption = {})
      : FDocument(ADocument) {
    FDocument.BeginUndo(AUndoType, ACaption);
  }
  ~TUndoActionGuard() { FDocument.EndUndo(true, nullptr); }
  TUndoActionGuard(const TUndoActionGuard&) = delete;
  TUndoActionGuard& operator=(const TUndoActionGuard&) = delete;

 private:
  TMathEditDocument& FDocument;
};

}  // namespace formulant
