// The control's state, its update patterns and the command dispatcher.
#include "editor/control/math_edit_control.h"

#include <algorithm>
#include <utility>

#include "atoms/kinds/space/space.h"

namespace formulant {

// Members are initialised in the order the class declares them, not the order written here.
// FTemplateCache must be declared before FKeyMapInput, which dereferences it. The helper keeps a
// reference to FLatexOptions.
TMathEditControlCore::TMathEditControlCore()
    : FEquationProperties(std::make_unique<TEquationProperties>()),
      FHelper(std::make_unique<TEditDocumentHelper>(FLatexOptions)),
      FTemplateCache(std::make_unique<TMathTemplateCache>(FLatexOptions)),
      FKeyMapInput(std::make_unique<TMathKeyMapInput>(*FTemplateCache)),
      FDocument(std::make_unique<TMathEditDocument>()),
      FCommandList(std::make_unique<TMathEditCommandList>(this)) {
  FDocument->SetHelper(FHelper.get());
  FDocument->SetProperties(FEquationProperties.get());
  FKeyMapInput->RegisterCustomInputModes(*FDocument);
  FCommandList->SetDefaultCommandBindings();
  PrepareRootList(FDocument->List());
  // The handler is attached after the document and its root list are ready, because
  // HandlePropertyChange uses both.
  FEquationProperties->SetOnPropertyChange(
      [this](TCustomEquationProperties*, TEquationProp AProperty) { HandlePropertyChange(AProperty); });
  FDocumentFailed = FDocument->OnCommandFailed.Connect([this](bool AChanged) { EditFailed(AChanged); });
}

TMathEditControlCore::~TMathEditControlCore() {
  // The handler captures this and reaches into the document, so it is detached before any member
  // is destroyed.
  FEquationProperties->SetOnPropertyChange(nullptr);
  // The clipboard refers to the document; it goes first.
  SetClipboard(nullptr);
}

void TMathEditControlCore::SetReadOnly(bool AValue) {
  if (FReadOnly == AValue) return;
  FReadOnly = AValue;
  // Switching to read-only discards the undo history for good; switching back starts with an empty
  // one.
  if (FReadOnly) {
    FDocument->ClearRedo();
    FDocument->ClearUndo();
  }
  ContentChanged(false, false, false);
  UpdateCaret(true);
}

void TMathEditControlCore::SetLatexOptions(const TLatexReadOptions& AOptions) {
  // The helper refers to this very member and sees the new options by itself. The template cache
  // has to be told separately.
  FLatexOptions = AOptions;
  FTemplateCache->SetOptions(AOptions);
}

// ---- update patterns ----

void TMathEditControlCore::ContentChanged(bool ARebuild, bool AModified, bool AScrollToCaret) {
  // The flag and the event come before the view test, so a control without a view still reports
  // its edits.
  if (AModified) {
    FModified = true;
    OnChange();
  }
  if (!FView) return;
  // The order matters: scrolling needs the new layout, and since it only moves the positions, the
  // repaint comes last and shows both.
  if (ARebuild) FView->BuildLayout();
  if (AScrollToCaret) FView->ScrollCaretIntoView(true);
  FView->Invalidate();
}

void TMathEditControlCore::UpdateCaret(bool AReset) {
  // The selection event is sent even when there is no view to draw a caret.
  DoSelectionChange();
  if (FView) FView->UpdateCaret(AReset);
}

void TMathEditControlCore::DoSelectionChange() {
  // Without listeners the stored range is not updated either, so it may lag behind until someone
  // listens.
  if (!OnSelectionChange.HasListeners()) return;
  const TMathSelection& selection = FDocument->Selection();
  // A selection made backwards is reported in order: a start of 7 and an end of 3 become 3 to 7.
  // Swapping the two ends alone is therefore not a change.
  const int32_t start = std::min(selection.Start(), selection.End());
  const int32_t end = std::max(selection.Start(), selection.End());
  if (start == FSelStart && end == FSelEnd) return;
  // The range is stored before the event, so a listener that leads back here with the same
  // selection returns at the comparison above instead of recursing.
  FSelStart = start;
  FSelEnd = end;
  OnSelectionChange();
}

// The common ending of a successful edit: mark as modified, lay out, scroll to the caret, repaint
// and place the caret anew.
void TMathEditControlCore::EditDone() {
  ContentChanged(true, true, true);
  UpdateCaret(true);
}

// For caret moves, where the formula is unchanged. If the shown selection or highlight changed, a
// full repaint follows the scroll; otherwise the view only brings the caret into view. Neither
// path rebuilds the layout or sets the modified flag.
void TMathEditControlCore::MoveDone() {
  if (FView && FView->UpdateSelectionState())
    ContentChanged(false, false, true);
  else if (FView)
    FView->ScrollCaretIntoView(false);
  UpdateCaret(false);
}

void TMathEditControlCore::EditFailed(bool AChanged) noexcept {
  // Runs while the command's exception is on its way out: nothing may raise from here. The
  // view comes first, so that a listener of OnChange that raises cannot leave the old picture.
  if (AChanged) FModified = true;
  try {
    // The modified argument is false on purpose: true would raise OnChange before the view is
    // refreshed. The flag is set above and the event follows in its own try block.
    ContentChanged(true, false, AChanged);
    UpdateCaret(true);
  } catch (...) {
  }
  if (!AChanged) return;
  try {
    OnChange();
  } catch (...) {
  }
}

// The frame for most editing commands. One-key mode ends even in a read-only control, but the
// operation itself is not called there. An exception from the operation skips EditDone; the
// document's OnCommandFailed signal leads to EditFailed instead.
bool TMathEditControlCore::Edit(const std::function<bool()>& AOperation) {
  EndOneKeyMode();
  if (FReadOnly) return false;
  // The count is taken before the operation, so a change shows up even when the operation answers
  // false.
  const uint64_t changes = FDocument->ChangeCount();
  const bool done = AOperation();
  // A command that answers false may still have changed the tree: the view shows what it left.
  if (done || FDocument->ChangeCount() != changes) EditDone();
  return done;
}

// ---- commands ----

namespace {

// AMu is the width in math units and matters for mstCustom. In TeX 18 mu make one em, which gives
// the quad command 18, the thin one 3 and the thick one 5.
std::unique_ptr<TMathSpaceAtom> CommandSpace(TMathSpaceType AType, int32_t AMu = 0) {
  return TMathSpaceAtom::CreateAtom(nullptr, AType, AMu, true);
}

}  // namespace

bool TMathEditControlCore::ExecuteShortcut(TShortCut AShortcut) {
  // A shortcut that maps to mecUndefine ends in the default branch of ExecuteCommand and gives
  // false.
  return ExecuteCommand(FCommandList->CommandOf(AShortcut));
}

// True means that the command is known, not that it changed something. Delete in a read-only
// control, or copy without a clipboard, still answers true. Callers that need the outcome must
// call the operation itself.
bool TMathEditControlCore::ExecuteCommand(TMathEditCommand ACommand) {
  using C = TMathEditCommand;
  EndOneKeyMode();
  switch (ACommand) {
    case C::mecMoveLeft: MoveCaret(false); break;
    case C::mecMoveRight: MoveCaret(true); break;
    case C::mecMoveWordLeft: MoveCaretWord(false); break;
    case C::mecMoveWordRight: MoveCaretWord(true); break;
    case C::mecMoveUp: MoveCaretVert(true); break;
    case C::mecMoveDown: MoveCaretVert(false); break;
    case C::mecMoveStart: MoveCaretStart(true); break;
    case C::mecMoveEnd: MoveCaretStart(false); break;
    case C::mecMoveLineStart: MoveCaretLineStart(true); break;
    case C::mecMoveLineEnd: MoveCaretLineStart(false); break;
    case C::mecMovePgUp: MoveCaretPageVert(true); break;
    case C::mecMovePgDown: MoveCaretPageVert(false); break;
    case C::mecMoveSelectionLeft: MoveSelection(false); break;
    case C::mecMoveSelectionRight: MoveSelection(true); break;
    case C::mecMoveSelectionWordLeft: MoveSelectionWord(false); break;
    case C::mecMoveSelectionWordRight: MoveSelectionWord(true); break;
    case C::mecMoveSelectionUp: MoveSelectionVert(true); break;
    case C::mecMoveSelectionDown: MoveSelectionVert(false); break;
    case C::mecMoveSelectionStart: MoveSelectionStart(true); break;
    case C::mecMoveSelectionEnd: MoveSelectionStart(false); break;
    case C::mecMoveSelectionLineStart: MoveSelectionLineStart(true); break;
    case C::mecMoveSelectionLineEnd: MoveSelectionLineStart(false); break;
    case C::mecMoveSelectionPgUp: MoveSelectionPageVert(true); break;
    case C::mecMoveSelectionPgDown: MoveSelectionPageVert(false); break;
    case C::mecSelectAll: SelectAll(); break;
    case C::mecCopy:
      // FClipboard is null until SetClipboard receives a port, and also after it was given null.
      if (FClipboard) FClipboard->CopySelection();
      break;
    case C::mecCut:
      if (FClipboard) FClipboard->CutSelection();
      break;
    case C::mecPaste:
      if (FClipboard) FClipboard->Paste();
      break;
    case C::mecDelete: DeleteChar(false); break;
    case C::mecDeletePrevChar: DeleteChar(true); break;
    case C::mecDeleteWord: DeleteWord(false); break;
    case C::mecDeletePrevWord: DeleteWord(true); break;
    case C::mecReplaceCode: PerformReplaceCode(); break;
    case C::mecGroup: Group(); break;
    case C::mecUngroup: Ungroup(); break;
    case C::mecUndo: Undo(); break;
    case C::mecRedo: Redo(); break;
    // Changing the input mode is not an edit: it goes straight to the document, without the
    // read-only test or EditDone.
    case C::mecSetNormalMode: FDocument->SetInputMode(TMathInputMode::mimNormal); break;
    case C::mecSetLatexMode: FDocument->SetInputMode(TMathInputMode::mimLatex); break;
    case C::mecSetFunctionMode: FDocument->SetInputMode(TMathInputMode::mimFunction); break;
    case C::mecSetTextMode: FDocument->SetInputMode(TMathInputMode::mimText); break;
    case C::mecSetGreekMode: FDocument->SetCustomInputMode(CustomInputModeOf(TMathKeyMapMode::mkmGreek)); break;
    case C::mecSetSymbolMode: FDocument->SetCustomInputMode(CustomInputModeOf(TMathKeyMapMode::mkmSymbol)); break;
    case C::mecSetSymbolExMode: FDocument->SetCustomInputMode(CustomInputModeOf(TMathKeyMapMode::mkmSymbolEx)); break;
    case C::mecSetAccentMode: FDocument->SetCustomInputMode(CustomInputModeOf(TMathKeyMapMode::mkmAccent)); break;
    case C::mecSetTemplateMode: FDocument->SetCustomInputMode(CustomInputModeOf(TMathKeyMapMode::mkmTemplate)); break;
    case C::mecSetChemMode: FDocument->SetCustomInputMode(CustomInputModeOf(TMathKeyMapMode::mkmChem)); break;
    case C::mecConvertLatex: ConvertLatex(); break;
    case C::mecShowMathPanel: ShowMathPanel(); break;
    case C::mecHideMathPanel: HideMathPanel(); break;
    case C::mecToggleMathPanel: ToggleMathPanel(); break;
    case C::mecResetToDefStyle: ApplyVariant(FApplyToCurrentAtom, TMathVariant::mvDefault); break;
    case C::mecToggleBoldStyle: ToggleStyle(FApplyToCurrentAtom, TFontStyle::fsBold); break;
    case C::mecToggleItalicStyle: ToggleStyle(FApplyToCurrentAtom, TFontStyle::fsItalic); break;
    case C::macIncBreakAlign: ShiftBreakAlign(1); break;
    case C::macDecBreakAlign: ShiftBreakAlign(-1); break;
    case C::mecInsertAlignPoint: InsertInvisibleSpace(CommandSpace(TMathSpaceType::mstAlignPoint)); break;
    case C::mecInsertBreak: InsertInvisibleSpace(CommandSpace(TMathSpaceType::mstBreak)); break;
    case C::mecInsertDisplayBreak: InsertInvisibleSpace(CommandSpace(TMathSpaceType::mstDisplayBreak)); break;
    case C::mecInsertSoftBreak: InsertInvisibleSpace(CommandSpace(TMathSpaceType::mstSoftBreak)); break;
    // A space of zero width goes in as an invisible one, like breaks and alignment points, while
    // the visible widths below are inserted as ordinary atoms.
    case C::mecInsertZeroSpace: InsertInvisibleSpace(CommandSpace(TMathSpaceType::mstCustom, 0)); break;
    case C::mecInsertQuadSpace: InsertAtom(CommandSpace(TMathSpaceType::mstCustom, 18)); break;
    case C::mecInsertThinSpace: InsertAtom(CommandSpace(TMathSpaceType::mstCustom, 3)); break;
    case C::mecInsertThickSpace: InsertAtom(CommandSpace(TMathSpaceType::mstCustom, 5)); break;
    case C::mecZoomDefault:
      if (FView) FView->SetZoom(1.0);
      break;
    case C::mecZoom200:
      if (FView) FView->SetZoom(2.0);
      break;
    case C::mecZoom400:
      if (FView) FView->SetZoom(4.0);
      break;
    default:
      // mecUndefine and values outside the enumeration.
      return false;
  }
  return true;
}

// ---- operations at the caret or selection ----

void TMathEditControlCore::InsertChar(uint32_t C) {
  if (FReadOnly) return;
  // Typing does not go through Edit, so one-key mode is not ended before the document receives the
  // character. The view is refreshed after each character, whatever the document did with it.
  FDocument->InsertChar(C);
  EditDone();
}

bool TMathEditControlCore::InsertAtoms(TMathAtomArray&& AAtoms) {
  // The array is moved only inside the operation. In a read-only control the operation does not
  // run and the caller's array keeps its atoms.
  return Edit([&] { return FDocument->InsertAtoms(std::move(AAtoms)); });
}

// The atom is taken by value, so it is destroyed on return if the control is read-only.
bool TMathEditControlCore::InsertAtom(std::unique_ptr<TMathAtom> AAtom) {
  return Edit([&] { return FDocument->InsertAtom(std::move(AAtom)); });
}

bool TMathEditControlCore::InsertInvisibleSpace(std::unique_ptr<TMathSpaceAtom> AAtom) {
  return Edit([&] { return FDocument->InsertInvisibleSpace(std::move(AAtom)); });
}

bool TMathEditControlCore::InsertExpression(const TMathAtomList& AList) {
  return Edit([&] { return FDocument->InsertExpression(AList); });
}

bool TMathEditControlCore::InsertLatexExpression(std::u16string_view AExpression) {
  // Tested before the cache is asked, so a read-only control does no template lookup at all.
  if (FReadOnly) return false;
  return InsertExpression(FTemplateCache->GetCachedExpression(AExpression));
}

bool TMathEditControlCore::DeleteSelection() {
  return Edit([&] {
    // Without a selection the operation answers false and changes nothing, so Edit does not mark
    // the formula modified.
    if (!FDocument->Selection().IsSelection()) return false;
    FDocument->DeleteCurrentSelection();
    return true;
  });
}

bool TMathEditControlCore::DeleteChar(bool ABackspace) {
  if (FReadOnly) return false;
  // This method handles its two outcomes itself, because a failed deletion needs the refresh for a
  // caret move, which Edit does not offer.
  if (FDocument->DeleteChar(ABackspace)) {
    EditDone();
    return true;
  }
  // Nothing deleted, but the document may have moved the caret.
  MoveDone();
  return false;
}

bool TMathEditControlCore::DeleteWord(bool ABackspace) {
  return Edit([&] { return FDocument->DeleteWord(ABackspace); });
}

bool TMathEditControlCore::PerformReplaceCode() {
  return Edit([&] { return FDocument->PerformReplaceCode(); });
}

bool TMathEditControlCore::ShiftBreakAlign(int32_t AShift) {
  return Edit([&] { return FDocument->ChangeBreakAlign(AShift); });
}

bool TMathEditControlCore::Group() {
  // The test comes first and short-circuits, so GroupCurrent runs only when grouping is possible.
  // Ungroup works the same way.
  return Edit([&] { return FDocument->CanGroupCurrent() && FDocument->GroupCurrent(); });
}

bool TMathEditControlCore::Ungroup() {
  return Edit([&] { return FDocument->CanUngroupCurrent() && FDocument->UngroupCurrent(); });
}

bool TMathEditControlCore::Undo() {
  return Edit([&] {
    // The document's Undo gives no result to pass on, so the test decides the answer. An empty
    // history gives false without a refresh.
    if (!FDocument->CanUndo()) return false;
    FDocument->Undo();
    return true;
  });
}

bool TMathEditControlCore::Redo() {
  return Edit([&] {
    if (!FDocument->CanRedo()) return false;
    FDocument->Redo();
    return true;
  });
}

bool TMathEditControlCore::ConvertLatex() {
  return Edit([&] { return FDocument->ConvertLatex(FFindFenced); });
}

// The Can... queries combine the read-only state with the document's own test and perform no edit,
// so they suit enabling menu items.
bool TMathEditControlCore::CanDeleteSelection() { return !FReadOnly && FDocument->Selection().IsSelection(); }
bool TMathEditControlCore::CanShiftBreakAlign(int32_t AShift) {
  return !FReadOnly && FDocument->CanChangeBreakAlign(AShift);
}
bool TMathEditControlCore::CanGroup() { return !FReadOnly && FDocument->CanGroupCurrent(); }
bool TMathEditControlCore::CanUngroup() { return !FReadOnly && FDocument->CanUngroupCurrent(); }
bool TMathEditControlCore::CanUndo() const { return !FReadOnly && FDocument->CanUndo(); }
bool TMathEditControlCore::CanRedo() const { return !FReadOnly && FDocument->CanRedo(); }

// ---- math input panel ----

TMathInputPanelSlot& TMathEditControlCore::PanelSlot() {
  // The slot is made at first use, and the view's window handle is read at that moment; without a
  // view it is 0. The callback looks at FView each time it runs, so it copes with a view that is
  // set or removed later.
  if (!FMathPanel) {
    FMathPanel = std::make_unique<TMathInputPanelSlot>(
        FView ? FView->WindowHandle() : TMathWindowHandle{0}, [this](TMathInputPanel&, std::u16string_view AMathML) {
          // The recognised formula is inserted before the focus returns to the editor window.
          InsertMathML(AMathML);
          if (FView) FView->TakeFocus();
        });
  }
  return *FMathPanel;
}

bool TMathEditControlCore::CreateMathPanelIfPossible() { return PanelSlot().CreateMathPanelIfPossible(); }
void TMathEditControlCore::ShowMathPanel() { PanelSlot().ShowMathPanel(); }
void TMathEditControlCore::HideMathPanel() {
  // Hiding does not create a slot, as a panel that was never made has nothing to hide. Showing and
  // toggling do create one.
  if (FMathPanel) FMathPanel->HideMathPanel();
}
void TMathEditControlCore::ToggleMathPanel() { PanelSlot().ToggleMathPanel(); }

}  // namespace formulant
