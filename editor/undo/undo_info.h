// The elementary undo records. A recording primitive of the editing document stores one of
// these in the open action before (or, for changes that can be refused, right after) it
// changes the tree; replaying a record calls the opposite primitive, which records the
// inverse of the inverse into the other history.
//
// Ownership: atoms that a change took out of the tree (FItems, FOldAtom, FChildAtom, the
// emptied list of an ungroup or unwrap) belong to the record that took them until a replay
// hands them back; their view and edit infos are dropped. Every other atom pointer here is a
// non-owning link into the live tree; it stays valid while the record can be replayed,
// because every later change of the tree is recorded too and is undone first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/math_list.h"
#include "editor/undo/atom_look.h"
#include "editor/undo/undo_types.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathUndoAction;
class TMathEditDocument;

// A sub-list taken out of the tree by an ungroup or an unwrap, with the look its items had
// inside it; grouping or wrapping again puts the same list object back and gives the items
// their look again, so that records that point at the list stay valid.
struct TMathListShell {
  std::unique_ptr<TMathAtomList> List;
  std::vector<TMathAtomLook> Looks;
};

class TMathUndoInfo {
 public:
  explicit TMathUndoInfo(TMathUndoAction* AOwner, TMathUndoInfoType AUndoType = TMathUndoInfoType::muitUndefined)
      : FOwner(AOwner), FUndoType(AUndoType) {}
  virtual ~TMathUndoInfo() = default;
  TMathUndoInfo(const TMathUndoInfo&) = delete;
  TMathUndoInfo& operator=(const TMathUndoInfo&) = delete;

  TMathUndoAction* Owner() const { return FOwner; }
  TMathUndoInfoType UndoType() const { return FUndoType; }
  // Applies the inverse through the document's primitives; the base does nothing.
  virtual void PerformUndo() {}

 protected:
  // The document the record belongs to (through its action and list).
  TMathEditDocument& Document() const;

  TMathUndoAction* FOwner;
  TMathUndoInfoType FUndoType;
};

// ---- text and properties ----

class TMathUndoChangeBaseTextInfo : public TMathUndoInfo {
 public:
  TMathUndoChangeBaseTextInfo(TMathUndoAction* AOwner, TMathAtom* AAtom, std::u16string AValue)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitChangeBaseText), FAtom(AAtom), FValue(std::move(AValue)) {}
  void PerformUndo() override;
  TMathAtom* FAtom;
  std::u16string FValue;  // the old base text
};

class TMathUndoChangeRootPropertyInfo : public TMathUndoInfo {
 public:
  TMathUndoChangeRootPropertyInfo(TMathUndoAction* AOwner, TMathAtom* AAtom, TMathAtomRootProperty AProperty,
                                  bool AIsProperty, TBytes AValue)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitChangeRootProperty), FAtom(AAtom), FProperty(AProperty),
        FIsProperty(AIsProperty), FValue(std::move(AValue)) {}
  void PerformUndo() override;
  TMathAtom* FAtom;
  TMathAtomRootProperty FProperty;
  bool FIsProperty;  // the old Parent flag
  TBytes FValue;     // the old value
};

class TMathUndoChangeSimplePropertyInfo : public TMathUndoInfo {
 public:
  TMathUndoChangeSimplePropertyInfo(TMathUndoAction* AOwner, TMathAtom* AAtom, TMathAtomSimpleProperty AProperty,
                                    int32_t AIndex, TBytes AValue)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitChangeSimpleProperty), FAtom(AAtom), FProperty(AProperty),
        FIndex(AIndex), FValue(std::move(AValue)) {}
  void PerformUndo() override;
  TMathAtom* FAtom;
  TMathAtomSimpleProperty FProperty;
  int32_t FIndex;
  TBytes FValue;  // the old value, replayed with all parts
};

// ---- list items ----

class TMathUndoDeleteItemsInListInfo : public TMathUndoInfo {
 public:
  TMathUndoDeleteItemsInListInfo(TMathUndoAction* AOwner, TMathAtomList* AList, int32_t AStart)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitDeleteInList), FList(AList), FStart(AStart) {}
  void PerformUndo() override;
  TMathAtomList* FList;
  TMathAtomArray FItems;  // the removed atoms (owned)
  int32_t FStart;
};

class TMathUndoInsertItemsInListInfo : public TMathUndoInfo {
 public:
  TMathUndoInsertItemsInListInfo(TMathUndoAction* AOwner, TMathAtomList* AList, int32_t AStart, int32_t ACount)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitInsertInList), FList(AList), FStart(AStart), FCount(ACount) {}
  void PerformUndo() override;
  TMathAtomList* FList;
  int32_t FStart;
  int32_t FCount;
};

class TMathGroupItemsInListInfo : public TMathUndoInfo {
 public:
  TMathGroupItemsInListInfo(TMathUndoAction* AOwner, TMathAtomList* AList, int32_t AStart)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitGroupInList), FList(AList), FStart(AStart) {}
  void PerformUndo() override;
  TMathAtomList* FList;
  int32_t FStart;
};

class TMathUngroupItemsInListInfo : public TMathUndoInfo {
 public:
  TMathUngroupItemsInListInfo(TMathUndoAction* AOwner, TMathAtomList* AList, int32_t AStart, int32_t ACount)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitUngroupInList), FList(AList), FStart(AStart), FCount(ACount) {}
  void PerformUndo() override;
  TMathAtomList* FList;
  int32_t FStart;
  int32_t FCount;         // items of the sub-list, counted when recorded
  TMathListShell FGroup;  // the emptied sub-list (owned) and its items' look
};

// ---- replacing atoms ----

class TMathUndoReplaceAtomInfo : public TMathUndoInfo {
 public:
  TMathUndoReplaceAtomInfo(TMathUndoAction* AOwner, TMathAtom* ARepOwner, TMathAtom* ANewAtom, uint8_t AScriptSlots)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitReplace), FRepOwner(ARepOwner), FNewAtom(ANewAtom),
        FScriptSlots(AScriptSlots) {}
  void PerformUndo() override;
  TMathAtom* FRepOwner;
  std::unique_ptr<TMathAtom> FOldAtom;  // owned
  TMathAtom* FNewAtom;
  uint8_t FScriptSlots;  // the scripts that moved, given back exactly
};

class TMathUndoReplaceItemWithListInfo : public TMathUndoInfo {
 public:
  TMathUndoReplaceItemWithListInfo(TMathUndoAction* AOwner, TMathAtom* ARepOwner, TMathAtomList* AList,
                                   uint8_t AScriptSlots, TMathAtomLook ALook)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitReplaceWithList), FRepOwner(ARepOwner), FList(AList),
        FScriptSlots(AScriptSlots), FLook(std::move(ALook)) {}
  void PerformUndo() override;
  TMathAtom* FRepOwner;
  TMathAtomList* FList;  // the wrapping list
  uint8_t FScriptSlots;  // the scripts that moved, given back exactly
  TMathAtomLook FLook;  // the item's look before it was wrapped
};

class TMathUndoReplaceListWithItemInfo : public TMathUndoInfo {
 public:
  TMathUndoReplaceListWithItemInfo(TMathUndoAction* AOwner, TMathAtom* ARepOwner, TMathAtom* AAtom,
                                   uint8_t AScriptSlots)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitReplaceFromList), FRepOwner(ARepOwner), FAtom(AAtom),
        FScriptSlots(AScriptSlots) {}
  void PerformUndo() override;
  TMathAtom* FRepOwner;
  TMathAtom* FAtom;  // the former single item
  uint8_t FScriptSlots;  // the scripts that moved, given back exactly
  TMathListShell FList;  // the emptied list (owned) and the item's look inside it
};

// ---- children and scripts ----

class TMathUndoAddChildInfo : public TMathUndoInfo {
 public:
  TMathUndoAddChildInfo(TMathUndoAction* AOwner, TMathAtom* AAtom, TMathChildType AChildType, int32_t AIndex)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitAddChild), FAtom(AAtom), FChildType(AChildType), FIndex(AIndex) {}
  void PerformUndo() override;
  TMathAtom* FAtom;
  TMathChildType FChildType;
  int32_t FIndex;
};

class TMathUndoRemoveChildInfo : public TMathUndoInfo {
 public:
  TMathUndoRemoveChildInfo(TMathUndoAction* AOwner, TMathAtom* AAtom, TMathChildType AChildType, int32_t AIndex)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitRemoveChild), FAtom(AAtom), FChildType(AChildType),
        FIndex(AIndex) {}
  void PerformUndo() override;
  TMathAtom* FAtom;
  std::unique_ptr<TMathAtom> FChildAtom;  // owned
  TMathChildType FChildType;
  int32_t FIndex;
};

class TMathUndoSwapScriptsInfo : public TMathUndoInfo {
 public:
  TMathUndoSwapScriptsInfo(TMathUndoAction* AOwner, TMathAtom* AAtom)
      : TMathUndoInfo(AOwner, TMathUndoInfoType::muitSwapScripts), FAtom(AAtom) {}
  void PerformUndo() override;
  TMathAtom* FAtom;
};

// ---- matrix rows, columns and lines ----

// A record about one entry of a matrix: a row entry (rows and lines count) or a preamble
// position.
class TMathUndoMatrixEntryInfo : public TMathUndoInfo {
 public:
  TMathUndoMatrixEntryInfo(TMathUndoAction* AOwner, TMathUndoInfoType AUndoType, TMathMatrixAtom* AAtom, int32_t AIndex)
      : TMathUndoInfo(AOwner, AUndoType), FAtom(AAtom), FIndex(AIndex) {}
  TMathMatrixAtom* FAtom;
  int32_t FIndex;
};

class TMathUndoAddRowInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoAddRowInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitAddRow, AAtom, AIndex) {}
  void PerformUndo() override;
};

class TMathUndoDeleteRowInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoDeleteRowInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex, const TTeXSize& AExtraSpace,
                         TAtomAlign ARowAlign)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitDeleteRow, AAtom, AIndex), FExtraSpace(AExtraSpace),
        FRowAlign(ARowAlign) {}
  void PerformUndo() override;
  TTeXSize FExtraSpace;
  TAtomAlign FRowAlign;
  TMathAtomArray FItems;  // the row's cells (owned)
};

class TMathUndoAddColumnInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoAddColumnInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitAddColumn, AAtom, AIndex) {}
  void PerformUndo() override;
};

class TMathUndoDeleteColumnInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoDeleteColumnInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex, TAtomAlign AAlign)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitDeleteColumn, AAtom, AIndex), FColunmnAlign(AAlign) {}
  void PerformUndo() override;
  TAtomAlign FColunmnAlign;
  TMathAtomArray FItems;  // the column's cells, one per row (owned)
};

class TMathUndoAddRowLineInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoAddRowLineInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitAddRowLine, AAtom, AIndex) {}
  void PerformUndo() override;
};

class TMathUndoDeleteRowLineInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoDeleteRowLineInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex,
                             const TTeXSize& AExtraSpace, const TMatrixLinePropRecord& ALineProperties)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitDeleteRowLine, AAtom, AIndex),
        FExtraSpace(AExtraSpace), FLineProperties(ALineProperties) {}
  void PerformUndo() override;
  TTeXSize FExtraSpace;
  TMatrixLinePropRecord FLineProperties;
};

class TMathUndoAddColumnLineInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoAddColumnLineInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitAddColumnLine, AAtom, AIndex) {}
  void PerformUndo() override;
};

class TMathUndoDeleteColumnLineInfo : public TMathUndoMatrixEntryInfo {
 public:
  TMathUndoDeleteColumnLineInfo(TMathUndoAction* AOwner, TMathMatrixAtom* AAtom, int32_t AIndex,
                                const TMatrixLinePropRecord& ALineProperties)
      : TMathUndoMatrixEntryInfo(AOwner, TMathUndoInfoType::muitDeleteColumnLine, AAtom, AIndex),
        FLineProperties(ALineProperties) {}
  void PerformUndo() override;
  TMatrixLinePropRecord FLineProperties;
};

}  // namespace formulant
