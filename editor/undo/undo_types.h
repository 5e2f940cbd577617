// The kinds of the undo machinery: what a command did (an action's kind), which history the
// recording primitives write into, and the elementary record kinds.
#pragma once

#include <cstdint>

namespace formulant {

// The kind of command an undo action stands for.
enum class TMathUndoType : uint8_t {
  mutUndefine, mutDelete, mutInsert, mutReplace, mutGroup, mutUngroup, mutChangeProperty,
};

// Which list's open action the recording primitives write into.
enum class TMathUndoSource : uint8_t { musNone, musUndo, musRedo };

// The elementary inverse records.
enum class TMathUndoInfoType : uint8_t {
  muitUndefined, muitChangeBaseText, muitChangeRootProperty, muitChangeSimpleProperty, muitDeleteInList,
  muitInsertInList, muitGroupInList, muitUngroupInList, muitReplace, muitReplaceWithList, muitReplaceFromList,
  muitAddChild, muitRemoveChild, muitSwapScripts, muitAddRow, muitDeleteRow, muitAddColumn, muitDeleteColumn,
  muitAddRowLine, muitDeleteRowLine, muitAddColumnLine, muitDeleteColumnLine,
};

}  // namespace formulant
