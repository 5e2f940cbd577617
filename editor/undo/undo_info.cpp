/*
 * Turns each kind of record back into a call on the editing document, passing the old state that
 * the record kept. The document is reached through the owning action and its list, so both must
 * still exist during a replay. Records that own atoms move them out as they replay, which leaves
 * them empty and fit for a single replay.
 */
#include "editor/undo/undo_info.h"

#include <utility>

#include "editor/document/edit_document.h"
#include "editor/undo/undo_action.h"
#include "editor/undo/undo_list.h"

namespace formulant {

TMathEditDocument& TMathUndoInfo::Document() const { return *FOwner->Owner()->Document(); }

void TMathUndoChangeBaseTextInfo::PerformUndo() { Document().DoChangeBaseText(FAtom, FValue); }

void TMathUndoChangeRootPropertyInfo::PerformUndo() {
  // Flag and value are both written back, whichever half the change had touched.
  Document().DoChangeRootProperty(FAtom, FProperty, BothRootPropertyParts(), FValue, FIsProperty);
}

void TMathUndoChangeSimplePropertyInfo::PerformUndo() {
  Document().DoChangeSimpleProperty(FAtom, FProperty, FValue, 0, FIndex);
}

void TMathUndoDeleteItemsInListInfo::PerformUndo() { Document().DoInsertItems(FList, FStart, std::move(FItems)); }

void TMathUndoInsertItemsInListInfo::PerformUndo() { Document().DoDeleteItems(FList, FStart, FCount); }

void TMathGroupItemsInListInfo::PerformUndo() { Document().DoUngroupItems(FList, FStart); }

// The count has to come from the record, because the sub-list kept in FGroup has already been
// emptied.
void TMathUngroupItemsInListInfo::PerformUndo() { Document().DoGroupItems(FList, FStart, FCount, &FGroup); }

void TMathUndoReplaceAtomInfo::PerformUndo() {
  Document().DoReplaceAtom(FRepOwner, FNewAtom, FScriptSlots, std::move(FOldAtom));
}

void TMathUndoReplaceItemWithListInfo::PerformUndo() {
  // The look is passed along because moving the item out of the list can alter its root
  // properties.
  Document().DoReplaceListWithItem(FRepOwner, FList, FScriptSlots, &FLook);
}

void TMathUndoReplaceListWithItemInfo::PerformUndo() {
  Document().DoReplaceItemWithList(FRepOwner, FAtom, FScriptSlots, &FList);
}

void TMathUndoAddChildInfo::PerformUndo() { Document().DoRemoveChild(FAtom, FChildType, FIndex); }

void TMathUndoRemoveChildInfo::PerformUndo() {
  Document().DoAddChild(FAtom, FChildType, std::move(FChildAtom), FIndex);
}

void TMathUndoSwapScriptsInfo::PerformUndo() { Document().DoSwapScripts(FAtom); }

void TMathUndoAddRowInfo::PerformUndo() { Document().DoDeleteRow(FAtom, FIndex); }

void TMathUndoDeleteRowInfo::PerformUndo() {
  // Alignment and extra space return together with the cells, which do not carry these row
  // settings themselves.
  Document().DoAddRow(FAtom, FIndex, std::move(FItems), FRowAlign, FExtraSpace);
}

void TMathUndoAddColumnInfo::PerformUndo() { Document().DoDeleteColumn(FAtom, FIndex); }

void TMathUndoDeleteColumnInfo::PerformUndo() {
  Document().DoAddColumn(FAtom, FIndex, std::move(FItems), FColunmnAlign);
}

void TMathUndoAddRowLineInfo::PerformUndo() { Document().DoDeleteRowLine(FAtom, FIndex); }

void TMathUndoDeleteRowLineInfo::PerformUndo() {
  // The line comes back with its recorded properties and spacing, not with those of a newly added
  // line.
  Document().DoAddRowLineEx(FAtom, FIndex, FLineProperties, FExtraSpace);
}

void TMathUndoAddColumnLineInfo::PerformUndo() { Document().DoDeleteColumnLine(FAtom, FIndex); }

void TMathUndoDeleteColumnLineInfo::PerformUndo() {
  Document().DoAddColumnLineEx(FAtom, FIndex, FLineProperties);
}

}  // namespace formulant
