// The editing document: the formula an editor control edits. A formula document (root list
// and text) with a selection, an undo and a redo history, an input mode that decides what a
// typed character becomes, and the edit commands.
//
// Every command is one undo action (TUndoActionGuard opens it and closes it on every way
// out) and changes the tree only through the recording primitives below, each of which
// stores the record of its inverse in the open action. Undo replays an action through the
// same primitives, recording into the redo list, and redo the other way round: no snapshot
// of the tree is ever taken. A command that changed nothing leaves no action behind.
//
// The tree is replaced only by SetList, ClearAll, Assign and LoadData; each empties both
// histories, since their records point into the tree that went, and ends an input mode that
// was armed for one key.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/core/documents.h"
#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/math_list.h"
#include "editor/document/input_mode.h"
#include "editor/properties/property_records.h"
#include "editor/selection/math_selection.h"
#include "editor/undo/undo_info.h"
#include "editor/undo/undo_list.h"
#include "editor/undo/undo_types.h"
#include "foundations/core/event.h"
#include "foundations/fonts/font_style.h"

namespace formulant {

class TEquationProperties;
class TMathSqrtAtom;
class TMathSpaceAtom;
struct TRuleSizeRecord;

// Turns LaTeX text into atoms for the document's conversion commands; the editor control
// supplies one.
class TCustomEditDocumentHelper {
 public:
  virtual ~TCustomEditDocumentHelper() = default;
  virtual bool ConvertLatex(std::u16string_view S, bool AFindFenced, TMathAtomArray& Atoms) const = 0;
};

class TMathEditDocument : public TMathDocument {
 public:
  TMathEditDocument();
  ~TMathEditDocument() override;
  std::unique_ptr<TMathDocument> NewInstance() const override;

  // ---- object and data ----
  // The source's tree and text; from an editing document also its selection numbers, from
  // any other document the caret goes to 0, 0. Both histories are emptied.
  void Assign(const TMathBaseDocument& ASource) override;
  // The document's data, then the selection's two numbers.
  void StoreData(TMathWriter& AWriter) const override;
  // Reads both in the same order; a damaged stream raises and leaves the document, its
  // selection and its histories as they were. Success empties both histories.
  void LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;
  // AList becomes the root (nullptr is ignored): the old root is freed, both histories are
  // emptied, the list is normalised and the caret goes to 0, 0.
  void SetList(std::unique_ptr<TMathAtomList> AList, bool AFindFenced);
  void ClearAll();

  TMathSelection& Selection() { return *FSelection; }
  const TMathSelection& Selection() const { return *FSelection; }
  const TCustomEditDocumentHelper* Helper() const { return FHelper; }
  void SetHelper(const TCustomEditDocumentHelper* AHelper) { FHelper = AHelper; }
  // The display properties handed to the edit infos when stops are recounted (not owned).
  TEquationProperties* Properties() const { return FProperties; }
  void SetProperties(TEquationProperties* AProperties) { FProperties = AProperties; }

  // ---- input modes ----
  TMathInputMode InputMode() const { return FInputMode; }
  void SetInputMode(TMathInputMode AValue) { FInputMode = AValue; }
  int32_t CustomInputMode() const { return FCustomInputMode; }
  bool AutoResetInputMode() const { return FAutoResetInputMode; }
  void SetAutoResetInputMode(bool AValue) { FAutoResetInputMode = AValue; }
  // mimCustom under the key AIndex (which need not be registered yet).
  void SetCustomInputMode(int32_t AIndex);
  // Adds or replaces the mode under AMode; Unregister removes it.
  void RegisterInputMode(int32_t AMode, const TMathCustomInputMode& AProperties);
  void UnregisterInputMode(int32_t AMode);
  // The mode registered under AMode, nullptr when none.
  const TMathCustomInputMode* FindInputMode(int32_t AMode) const;
  // Whether the mode in force serves one key only: a custom mode that resets itself (or one
  // that nothing is registered under), or the LaTeX, text or function mode while
  // AutoResetInputMode is set.
  bool IsOneShotInputMode() const;
  // A one-shot mode ends (mimNormal); a mode meant to stay is kept. The key of such a mode
  // ends it whatever becomes of the key; so do undo, redo and a new tree.
  void EndOneShotInputMode();
  // Whether the mode in force is a custom mode armed for one key: one that resets itself, or
  // one that nothing is registered under. The keymap modes are such modes.
  bool IsOneKeyInputMode() const;
  // Such a mode ends (mimNormal); every other mode is kept. Answers whether one ended. The
  // control calls it for everything that is not a character typed into the mode.
  bool EndOneKeyInputMode();

  // The atom that would own atoms inserted at the caret: the owner of the caret stop's
  // atom; the atom itself when it is a list without owner; else nullptr.
  TMathAtom* GetInsertAtomsOwner();

  // ---- undo and redo ----
  bool CanUndo() const { return FUndoList->CanUndo(); }
  bool CanRedo() const { return FRedoList->CanUndo(); }
  // Replays the newest action of one history into the other; a one-shot input mode ends.
  // When a replay fails part way the tree cannot be trusted to match either history any
  // more: both are emptied, the caret goes to 0, 0, and the exception goes on to the caller.
  void Undo();
  void Redo();
  TMathUndoList& UndoList() { return *FUndoList; }
  TMathUndoList& RedoList() { return *FRedoList; }
  // Grows with every command, undo and redo that closes having changed the tree. A command
  // may answer false and still have changed it: an insert of nothing deletes the selection.
  uint64_t ChangeCount() const { return FUndoList->ClosedWithRecords() + FRedoList->ClosedWithRecords(); }
  // The open action the primitives record into, nullptr when nothing records.
  TMathUndoAction* GetUndoAction() const;
  void BeginUndo(TMathUndoType AUndoType, std::u16string_view ACaption);
  // Closes one level of the undo list's open action; a stored action empties the redo list
  // with AClearRedo and takes its selections crosswise from AReplayed.
  void EndUndo(bool AClearRedo, const TMathUndoAction* AReplayed);
  // Closes one level of the undo list's open action for a command that raised. When a
  // primitive refused atoms too deep for the native stream (RefuseNestingPast), the
  // outermost level plays the action's records back without recording and drops them: the
  // tree and the selection are as before the command, and both histories as they were (should
  // the play-back fail, it ends as a failed replay does). Any other failure closes the action
  // as EndUndo does, keeping what was done. Never raises.
  void EndFailedUndo() noexcept;
  // Fired once a command that raised (an undo or redo included) has closed its outermost
  // level: AChanged tells whether the tree stands changed (what the command did before it
  // raised is kept, or a replay went part way) or is as before the command (a refused command
  // taken back). Either way the atoms that left the tree and came back lost their view data,
  // and whatever shows the formula must lay it out again. Listeners must not raise; what they
  // raise is dropped.
  TEvent<bool /*AChanged*/> OnCommandFailed;
  void BeginRedo(const TMathUndoAction& AReplayed);
  void EndRedo(const TMathUndoAction& AReplayed);
  void ClearRedo();
  void ClearUndo();

  // ---- recording primitives ----
  void DoChangeBaseText(TMathAtom* AAtom, std::u16string_view AText);
  bool TryChangeBaseText(TMathAtom* AAtom, std::u16string_view AText);
  void DoChangeRootProperty(TMathAtom* AAtom, TMathAtomRootProperty AProperty, TRootPropertyParts AParts,
                            const TBytes& AValue, bool AUseParent);
  bool TryChangeRootProperty(TMathAtom* AAtom, TMathAtomRootProperty AProperty, TRootPropertyParts AParts,
                             const TBytes& AValue, bool AUseParent);
  // AParts: 0 the whole value, 1 or 2 the first or second part of a two-part value (flag and
  // colour). AIndex: the matrix row or column, else 0.
  void DoChangeSimpleProperty(TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, const TBytes& AValue,
                              int32_t AParts, int32_t AIndex);
  bool TryChangeSimpleProperty(TMathAtom* AAtom, TMathAtomSimpleProperty AProperty, const TBytes& AValue,
                               int32_t AParts, int32_t AIndex);
  // Inserts the atoms at AIndex (they leave the array); false, with the atoms left to the
  // caller, when the list refuses them.
  bool DoInsertItems(TMathAtomList* AList, int32_t AIndex, TMathAtomArray&& AAtoms);
  // Removes ACount items from AIndex (at most to the end).
  void DoDeleteItems(TMathAtomList* AList, int32_t AIndex, int32_t ACount);
  // Moves ACount items into a sub-list at AIndex and returns it; nullptr for a bad range.
  // AShell, from an ungroup record, gives back the very list that was ungrouped.
  TMathAtomList* DoGroupItems(TMathAtomList* AList, int32_t AIndex, int32_t ACount, TMathListShell* AShell = nullptr);
  // Dissolves the script-less sub-list at AIndex into its items; false when there is none.
  bool DoUngroupItems(TMathAtomList* AList, int32_t AIndex);
  // ANewAtom takes AOldAtom's place in AOwner (with ASetScripts, and AOldAtom's scripts).
  // False, with nothing changed, when AOwner does not hold AOldAtom or refuses ANewAtom.
  bool DoReplaceAtom(TMathAtom* AOwner, TMathAtom* AOldAtom, bool ASetScripts, std::unique_ptr<TMathAtom> ANewAtom) {
    return DoReplaceAtom(AOwner, AOldAtom, ASetScripts ? TMathAtom::kAllScriptSlots : uint8_t{0}, std::move(ANewAtom));
  }
  // The same, moving only the scripts in AScriptSlots (the bits of TMathAtom::SetScriptsFrom):
  // an undo record gives back exactly the scripts that were moved, not those the new atom had
  // of its own.
  bool DoReplaceAtom(TMathAtom* AOwner, TMathAtom* AOldAtom, uint8_t AScriptSlots, std::unique_ptr<TMathAtom> ANewAtom);
  // A list takes AAtom's place in AOwner and holds it as its only item, with its look (and,
  // with ASetScripts, its scripts). AShell, from an unwrap record, gives back the very list
  // that was there. Returns the list, nullptr when AOwner does not hold AAtom.
  TMathAtomList* DoReplaceItemWithList(TMathAtom* AOwner, TMathAtom* AAtom, bool ASetScripts,
                                       TMathListShell* AShell = nullptr) {
    return DoReplaceItemWithList(AOwner, AAtom, ASetScripts ? TMathAtom::kAllScriptSlots : uint8_t{0}, AShell);
  }
  TMathAtomList* DoReplaceItemWithList(TMathAtom* AOwner, TMathAtom* AAtom, uint8_t AScriptSlots,
                                       TMathListShell* AShell);
  // The only item of AList takes AList's place in AOwner, with the list's style (and, with
  // ASetScripts, its scripts); ALook, from a wrap record, gives the item its look from before
  // the wrap. The emptied list goes to the record, or is freed. Returns the item, nullptr
  // when AList does not hold exactly one item or AOwner does not hold AList.
  TMathAtom* DoReplaceListWithItem(TMathAtom* AOwner, TMathAtomList* AList, bool ASetScripts,
                                   const TMathAtomLook* ALook = nullptr) {
    return DoReplaceListWithItem(AOwner, AList, ASetScripts ? TMathAtom::kAllScriptSlots : uint8_t{0}, ALook);
  }
  TMathAtom* DoReplaceListWithItem(TMathAtom* AOwner, TMathAtomList* AList, uint8_t AScriptSlots,
                                   const TMathAtomLook* ALook);
  // Puts AChild into the child slot (a script or part slot that is taken is emptied through
  // DoRemoveChild first, so that undo gives the old child back); false, with AChild freed,
  // when the atom refuses it.
  bool DoAddChild(TMathAtom* AAtom, TMathChildType AChildType, std::unique_ptr<TMathAtom> AChild, int32_t AIndex);
  bool DoRemoveChild(TMathAtom* AAtom, TMathChildType AChildType, int32_t AIndex);
  void DoSwapScripts(TMathAtom* AAtom);
  // Matrix rows, columns and lines. The delete primitives act only on an entry of their
  // kind and answer whether they did; the add primitives answer whether the matrix took it.
  bool DoDeleteRow(TMathMatrixAtom* AAtom, int32_t AIndex);
  bool DoAddRow(TMathMatrixAtom* AAtom, int32_t AIndex, TMathAtomArray&& AItems, TAtomAlign ARowAlign,
                const TTeXSize& AExtraSpace);
  bool DoDeleteColumn(TMathMatrixAtom* AAtom, int32_t AIndex);
  bool DoAddColumn(TMathMatrixAtom* AAtom, int32_t AIndex, TMathAtomArray&& AItems, TAtomAlign AAlign);
  bool DoDeleteRowLine(TMathMatrixAtom* AAtom, int32_t AIndex);
  bool DoAddRowLine(TMathMatrixAtom* AAtom, int32_t AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
  bool DoAddRowLineEx(TMathMatrixAtom* AAtom, int32_t AIndex, const TMatrixLinePropRecord& ALineProp,
                      const TTeXSize& AExtraSpace);
  bool DoDeleteColumnLine(TMathMatrixAtom* AAtom, int32_t AIndex);
  bool DoAddColumnLine(TMathMatrixAtom* AAtom, int32_t AIndex, TMatrixLineStyle AStyle);
  bool DoAddColumnLineEx(TMathMatrixAtom* AAtom, int32_t AIndex, const TMatrixLinePropRecord& ALineProp);

  // Raises EMathEditException ("Formula is nested too deeply") when a subtree AHeight levels
  // high, held by AOwner, would lie deeper than the native stream reads back; the command
  // that asked is then taken back whole (EndFailedUndo). Every primitive that puts atoms into
  // the tree or moves atoms deeper asks first, before it changes anything.
  void RefuseNestingPast(const TMathAtom& AOwner, int32_t AHeight);

  // Recounts the caret stops of AAtom's subtree and of its owners up to the root.
  void UpdateStops(TMathAtom* AAtom);

  // ---- structural commands ----
  bool CanGroup(const TSelectionProperties& ASelProp) const;
  bool Group(const TSelectionProperties& ASelProp, bool ASetSelection);
  bool CanGroupCurrent();
  bool GroupCurrent();
  bool CanUngroup(const TMathAtomList* AList) const;
  bool Ungroup(TMathAtomList* AList, bool ASetSelection);
  bool CanUngroupCurrent();
  bool UngroupCurrent();
  bool CanChangeBreakAlign(int32_t AShift);
  bool ChangeBreakAlign(int32_t AShift);
  bool SwapScripts(TMathAtom* AAtom);
  bool RemoveChild(TMathAtom* AAtom, TMathChildType AChildType);
  bool RemoveChildSafety(TMathAtom* AAtom, TMathChildType AChildType);
  bool RemoveDegree(TMathSqrtAtom* AAtom);
  bool RemoveChilds(TMathAtom* AAtom, TMathChildTypes AChildTypes);
  bool AddChild(TMathAtom* AAtom, TMathChildType AChildType);
  bool AddArgument(TMathAtom* AAtom, int32_t AIndex);
  bool DeleteArgument(TMathAtom* AAtom, int32_t AIndex);
  bool ExtractBase(TMathAtom* AAtom);
  bool ExtractChild(TMathAtom* AAtom, TMathChildType AChildType, int32_t AIndex);

  // ---- property, matrix and style commands (editor/properties/, matrix_commands.cpp,
  // editor/styles/) ----
  // Property commands: each changes kind-specific properties of AAtom through their byte
  // images (TMathAtomSimpleProperty). A value equal to the atom's, an atom of another kind,
  // or an atom without the property gives false and opens no undo action; otherwise one
  // mutChangeProperty action holds the writes. Caret and selection stay.
  bool ChangeAlignScripts(TMathAtom* AAtom, bool AAlignScripts);
  bool ChangeSamePreAlign(TMathAtom* AAtom, bool ASamePreAlign);
  bool ChangeLimitsLocation(TMathAtom* AAtom, TMathLimitsPosition ALimits);
  bool ChangeKernSize(TMathAtom* AAtom, const TTeXSize& ASize);
  bool ChangeFractionType(TMathAtom* AAtom, TFractionType AFractionType);
  bool ChangeRuleThick(TMathAtom* AAtom, const TTeXSize& ARuleThick);
  bool ChangeSqrtShifts(TMathAtom* AAtom, const TTeXSize& ALeftShift, const TTeXSize& AUpShift);
  bool ChangeFencedDelimiterSize(TMathAtom* AAtom, const TDelimSizeRecord& ASize);
  bool ChangeFencedLeftDelimiter(TMathAtom* AAtom, uint32_t ADelimiter);
  bool ChangeFencedRightDelimiter(TMathAtom* AAtom, uint32_t ADelimiter);
  // An empty array leaves the separators as they are.
  bool ChangeFencedSeparators(TMathAtom* AAtom, const std::vector<uint32_t>& ASeparators);
  bool ChangeFencedDelimiters(TMathAtom* AAtom, uint32_t ALeftDelimiter, uint32_t ARightDelimiter,
                              const std::vector<uint32_t>& ASeparators);
  bool ChangeNAryStretch(TMathAtom* AAtom, TMathStretchType AStretch);
  bool ChangeNAryOperator(TMathAtom* AAtom, uint32_t AOperator);
  bool ChangeNAryProperties(TMathAtom* AAtom, TMathStretchType AStretch, uint32_t AOperator);
  bool ChangeOperatorClass(TMathAtom* AAtom, TMathAtomClass AAtomClass);
  bool ChangeOperatorDelimProp(TMathAtom* AAtom, const TDelimPropRecord& ADelimProp);
  bool ChangeOperatorBreakProp(TMathAtom* AAtom, const TBreakPropRecord& ABreakProp);
  bool ChangeToggleSelection(TMathAtom* AAtom, int32_t ASelection);
  bool ChangeRuleVisible(TMathAtom* AAtom, bool AVisible);
  bool ChangeRuleSize(TMathAtom* AAtom, const TRuleSizeRecord& ARuleSize);
  bool ChangeRuleProperties(TMathAtom* AAtom, bool AVisible, const TRuleSizeRecord& ARuleSize);
  bool ChangeBarType(TMathAtom* AAtom, TBarType ABarType);
  bool ChangeBoxedSides(TMathAtom* AAtom, TBoxedSides ASides);
  // The flag part alone (the colour part keeps its value); the colour part alone; both.
  bool ChangeBoxedUseTextColor(TMathAtom* AAtom, bool AUseTextColor);
  bool ChangeBoxedLineColor(TMathAtom* AAtom, TColor ALineColor);
  bool ChangeBoxedLineProperties(TMathAtom* AAtom, bool AUseTextColor, TColor ALineColor);
  bool ChangeAccentStretch(TMathAtom* AAtom, TMathStretchType AStretch);
  bool ChangeAccentChar(TMathAtom* AAtom, uint32_t AChar);
  bool ChangeAccentProperties(TMathAtom* AAtom, TMathStretchType AStretch, uint32_t AChar);
  bool ChangeSpecialClass(TMathAtom* AAtom, TMathAtomClass AAtomClass);
  bool ChangePhantomTypes(TMathAtom* AAtom, TPhantomTypes APhantomTypes);
  bool ChangeSmashType(TMathAtom* AAtom, TSmashType ASmashType);
  bool ChangeOverlapType(TMathAtom* AAtom, TOverlapType AOverlapType);
  bool ChangeRaiseLower(TMathAtom* AAtom, TShiftType AShiftType, const TTeXSize& AShift);
  bool ChangeMoveValue(TMathAtom* AAtom, TMoveType AMoveType, const TTeXSize& AMoveSize);
  bool ChangeResizeBox(TMathAtom* AAtom, const TResizePropRecord& AResizeBoxProp);
  bool ChangePlaceholderVisible(TMathAtom* AAtom, bool AVisible);
  bool ChangeMatrixVAlign(TMathAtom* AAtom, TMatrixAlign AVAlign);
  bool ChangeMatrixDefAlign(TMathAtom* AAtom, TAtomAlign AAlign);
  bool ChangeMatrixStyle(TMathAtom* AAtom, TMatrixStyleConversion AStyle);
  bool ChangeMatrixSpacing(TMathAtom* AAtom, const TMatrixSpacingRecord& ASpacing);
  bool ChangeMatrixProperties(TMathAtom* AAtom, TMatrixAlign AVAlign, TMatrixStyleConversion AStyle,
                              const TMatrixSpacingRecord& ASpacing);
  // With the line: ASetParent and ASetColor choose the parts of the line colour written.
  bool ChangeMatrixPropertiesEx(TMathAtom* AAtom, TMatrixAlign AVAlign, TMatrixStyleConversion AStyle,
                                const TMatrixSpacingRecord& ASpacing, const TMatrixLineRecord& ALineProp,
                                bool ASetParent, bool ASetColor);
  bool ChangeMatrixLeftDelimiter(TMathAtom* AAtom, uint32_t ADelimiter);
  bool ChangeMatrixRightDelimiter(TMathAtom* AAtom, uint32_t ADelimiter);
  // Always one action: the one-byte variant, or, for an atom without it, the text variant
  // (AVariant, 1). False, with no action kept, when neither changed.
  bool ChangeVariant(TMathAtom* AAtom, TMathVariant AVariant);

  // Matrix rows, columns and lines. Row indexes count the row entries (rows and horizontal
  // lines), column indexes the preamble definitions (columns and vertical lines). An index
  // outside its range, or an entry of the wrong kind, gives false with no action.
  bool AddMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex);
  bool AddMatrixRowLine(TMathMatrixAtom* AAtom, int32_t ARowIndex, TMatrixLineStyle ALineStyle);
  bool AddMatrixRowLineEx(TMathMatrixAtom* AAtom, int32_t ARowIndex, const TMatrixLinePropRecord& ALineProperties);
  // The caret leaves a deleted row or column first.
  bool DeleteMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex);
  bool DeleteMatrixRowLine(TMathMatrixAtom* AAtom, int32_t ARowIndex);
  bool AddMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex);
  bool AddMatrixColumnLine(TMathMatrixAtom* AAtom, int32_t AColumnIndex, TMatrixLineStyle ALineStyle);
  bool AddMatrixColumnLineEx(TMathMatrixAtom* AAtom, int32_t AColumnIndex,
                             const TMatrixLinePropRecord& ALineProperties);
  bool DeleteMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex);
  bool DeleteMatrixColumnLine(TMathMatrixAtom* AAtom, int32_t AColumnIndex);
  bool ChangeMatrixColumnAlign(TMathMatrixAtom* AAtom, int32_t AColumnIndex, TAtomAlign AAlign);
  bool ChangeMatrixColumnLineProperties(TMathMatrixAtom* AAtom, int32_t AColumnIndex,
                                        const TMatrixLinePropRecord& ALineProperties, bool ASetParent,
                                        bool ASetColor);
  bool ChangeMatrixRowExtraSpace(TMathMatrixAtom* AAtom, int32_t ARowIndex, const TTeXSize& AExtraSpace);
  bool ChangeMatrixRowAlign(TMathMatrixAtom* AAtom, int32_t ARowIndex, TAtomAlign AAlign);
  bool ChangeMatrixRowLineProperties(TMathMatrixAtom* AAtom, int32_t ARowIndex,
                                     const TMatrixLinePropRecord& ALineProperties, bool ASetParent, bool ASetColor);

  // Font styles and variants. Only fsBold and fsItalic have an effect; they change the
  // alphabet variant of atoms, or the code points of a selected character range. Without a
  // selection the Apply forms act on the caret atom only with AApplyToCurrentAtom.
  TFontStyles GetCurrentFontStyles();
  bool ApplyFontStyle(bool AApplyToCurrentAtom, bool ASet, TFontStyle AFontStyle);
  bool ChangeFontStyle(TMathAtom* AAtom, bool ASet, TFontStyle AFontStyle);
  bool ApplySelectionFontStyle(const TSelectionProperties& ASelProp, bool ASet, TFontStyle AFontStyle);
  bool ApplyVariant(bool AApplyToCurrentAtom, TMathVariant AVariant);
  bool ApplySelectionVariant(const TSelectionProperties& ASelProp, TMathVariant AVariant);

  // Conversion of text typed in the LaTeX input mode into atoms, through the Helper. A
  // conversion that fails beeps (MessageBeep) and leaves the text.
  bool CanConvertLatex();
  bool ConvertLatex(bool AFindFenced);
  bool ConvertLatexAtom(TMathAtom* AAtom, bool AFindFenced, bool ASetSelection);
  // AAtoms take AAtom's place (they leave the array); answers how many items now stand
  // there. Raises EMathEditException when AAtom is not where its owner says.
  int32_t ReplaceAtomWithAtoms(TMathAtom* AAtom, TMathAtomArray&& AAtoms, bool ASelect, bool ACaretBefore);

  // Root properties of one atom: false, with no action, when the atom already has the
  // setting (Parent flag, and the value when not inherited).
  bool ChangeAtomRootProperties(TMathAtom* AAtom, const TMathAtomRootPropertiesInfo& AProperties);
  bool ChangeAtomStyle(TMathAtom* AAtom, bool AParentStyle, TMathStyle AStyle, TRootPropertyParts ASetParts);
  bool ChangeAtomAlign(TMathAtom* AAtom, bool AParentAlign, TAtomAlign AAlign, TRootPropertyParts ASetParts);
  bool ChangeAtomColor(TMathAtom* AAtom, bool AParentColor, TColor AColor, TRootPropertyParts ASetParts);
  bool ChangeAtomHyperlinkColor(TMathAtom* AAtom, bool AParentHyperlinkColor, TColor AHyperlinkColor,
                                TRootPropertyParts ASetParts);
  bool ChangeAtomBackground(TMathAtom* AAtom, bool AParentBackground, TColor ABackground, TRootPropertyParts ASetParts);
  bool ChangeAtomFontname(TMathAtom* AAtom, bool AParentFont, std::u16string_view AFontname,
                          TRootPropertyParts ASetParts);
  bool ChangeAtomFontSize(TMathAtom* AAtom, bool ADefaultSize, TMathSize ASize, const TMathSizeEx& ASizeEx,
                          TRootPropertyParts ASetParts);
  // Root properties of the selection, passed on to the descendants of what they change.
  bool CanApplyRootProperty(bool AApplyToCurrentAtom);
  TMathAtomRootPropertiesInfo GetSelectionRootProperties();
  bool ApplyRootProperty(bool AApplyToCurrentAtom, TMathAtomRootProperty AProperty, bool AUseParent,
                         const TBytes& AValue, TRootPropertyParts ASetParts);
  bool ApplyRootProperties(bool AApplyToCurrentAtom, const TMathAtomRootPropertiesInfo& AProperties);
  bool ApplyMathStyle(bool AApplyToCurrentAtom, bool AParentStyle, TMathStyle AStyle, TRootPropertyParts ASetParts);
  bool ApplyAlign(bool AApplyToCurrentAtom, bool AParentAlign, TAtomAlign AAlign, TRootPropertyParts ASetParts);
  bool ApplyFontname(bool AApplyToCurrentAtom, bool AParentFont, std::u16string_view AFontname,
                     TRootPropertyParts ASetParts);
  bool ApplyColor(bool AApplyToCurrentAtom, bool AParentColor, TColor AColor, TRootPropertyParts ASetParts);
  bool ApplyHyperlinkColor(bool AApplyToCurrentAtom, bool AParentHyperlinkColor, TColor AHyperlinkColor,
                           TRootPropertyParts ASetParts);
  bool ApplyBackground(bool AApplyToCurrentAtom, bool AParentBackground, TColor ABackground,
                       TRootPropertyParts ASetParts);
  bool ApplyFontSize(bool AApplyToCurrentAtom, bool ADefaultSize, TMathSize ASize, const TMathSizeEx& ASizeEx,
                     TRootPropertyParts ASetParts);

  // A new document holding copies of the selected atoms (the caller owns it); nullptr
  // without a selection.
  std::unique_ptr<TMathDocument> SelectionAsDocument();

  // ---- content commands (edit_document_insert.cpp, edit_document_delete.cpp, replace_code.cpp) ----
  void InsertChar(uint32_t C);
  void InsertString(std::u16string_view AData);
  // The document takes the atoms over.
  bool InsertAtoms(TMathAtomArray&& AAtoms);
  bool InsertAtom(std::unique_ptr<TMathAtom> AAtom);
  bool InsertInvisibleSpace(std::unique_ptr<TMathSpaceAtom> AAtom);
  // AList is a template that the caller keeps (it is copied).
  bool InsertExpression(const TMathAtomList& AList);
  void DeleteCurrentSelection();
  void DeleteSelection(const TSelectionProperties& ASelProp, bool ASetCursor);
  bool DeleteAtom(TMathAtom* AAtom, bool ADeleteScripts, bool ASetCursor);
  bool DeleteChar(bool ABackspace);
  bool DeleteWord(bool ABackspace);
  bool PerformReplaceCode();
  // Inserts the atoms at AStop (they leave the array on success; on failure they stay with
  // the caller) and places the caret after them, or selects them with ASelect.
  bool InsertAtomsAtStop(const TStopProperties& AStop, TMathAtomArray& AAtoms, bool ASelect);
  // Ownerless copies of the selected atoms (empty without a selection).
  void SelectionAsAtoms(TMathAtomArray& AAtoms);

 private:
  // The workers of Group and Ungroup.
  bool GroupSelection(const TSelectionProperties& ASelProp, bool ASetSelection, TMathAtomList*& AList);
  bool UngroupList(TMathAtomList* AList, bool ASetSelection);
  // The worker of ExtractBase and ExtractChild: a copy of APart takes AAtom's place.
  bool ExtractPart(TMathAtom* AAtom, const TMathAtom* APart);
  // The break-align atom, its position and the new one for a shift; false when nothing can
  // change.
  bool FindBreakAlign(int32_t AShift, TMathAtom*& AAtom, int32_t& ANewValue);
  // The replay of one history into the other (Undo, Redo).
  void Replay(bool AUndo);
  // After a failed replay: both histories emptied, caret at 0, 0.
  void ResetAfterFailedReplay();
  // Fires OnCommandFailed; never raises.
  void CommandFailed(bool AChanged) noexcept;

  const TCustomEditDocumentHelper* FHelper = nullptr;
  TEquationProperties* FProperties = nullptr;
  TMathInputMode FInputMode = TMathInputMode::mimNormal;
  int32_t FCustomInputMode = 0;
  std::map<int32_t, TMathCustomInputMode> FCustomInputModes;
  bool FAutoResetInputMode = true;
  std::unique_ptr<TMathSelection> FSelection;
  TMathUndoSource FUndoSource = TMathUndoSource::musUndo;
  // A primitive refused the open command's atoms as too deep: the command is taken back.
  bool FNestingRefused = false;
  std::unique_ptr<TMathUndoList> FUndoList;
  std::unique_ptr<TMathUndoList> FRedoList;
};

// Prepares an expression template for insertion (copies it, puts the selection copies in
// place of its root placeholder) and gives the atoms and the stops to select afterwards.
void PrepareExpressionAtoms(TMathEditDocument& ADocument, const TMathAtomList& AExpression,
                            TMathAtomArray& ASelectionAtoms, TMathAtomArray& AAtoms, TStopProperties& AEndStop,
                            TStopProperties& AStartStop);

}  // namespace formulant
