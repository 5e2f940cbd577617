// The editor control without its window: it owns the editing document, keeps ReadOnly and
// Modified, runs the commands of its key bindings, and wraps the document's operations so
// that each is refused while read-only and, when it changed something, marks the control
// modified, fires OnChange and asks the view for a new layout, scrolling and the caret.
//
// The widget derives the window from it and implements TMathEditView; the tests use it bare.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/clipboard/edit_clipboard.h"
#include "editor/commands/command_list.h"
#include "editor/control/edit_document_helper.h"
#include "editor/control/edit_view.h"
#include "editor/document/edit_document.h"
#include "editor/ink/input_panel_slot.h"
#include "editor/keymaps/keymap_input.h"
#include "editor/keymaps/template_cache.h"
#include "formats/clipboard/clipboard_port.h"
#include "formats/export/document_export.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "foundations/core/flag_set.h"
#include "foundations/units/tex_size.h"
#include "platform/image.h"

namespace formulant {

enum class TMathEditOption : uint8_t {
  meoSelectByMouse,
  meoRightClickDeselect,
  meoLeftButtonScroll,
  meoInsertAltCharCode,
  meoShowCaretReadOnly,
  meoAllowReadOnlySelection,
  meoDoNotWantReturns,
  meoWantTabs,
};
using TMathEditOptions = TFlagSet<TMathEditOption, 8>;

// The format of the file a document was loaded from or saved to.
enum class TMathDocumentFileFormat : uint8_t { mdffUndefine, mdffNative, mdffMathML, mdffLaTeX };
using TMathDocumentFileFormats = TFlagSet<TMathDocumentFileFormat, 4>;

// Where the caret tried to leave the formula.
enum class TMathCaretOutDirection : uint8_t { mcodLeft, mcodUp, mcodRight, mcodDown, mcodTop, mcodBottom };

class TMathEditControlCore : public TMathEditCommandTarget {
 public:
  TMathEditControlCore();
  ~TMathEditControlCore() override;
  TMathEditControlCore(const TMathEditControlCore&) = delete;
  TMathEditControlCore& operator=(const TMathEditControlCore&) = delete;

  TMathEditDocument& Document() { return *FDocument; }
  TEquationProperties& EquationProperties() { return *FEquationProperties; }
  TMathEditCommandList& CommandList() { return *FCommandList; }
  TMathTemplateCache& TemplateCache() { return *FTemplateCache; }

  // The window (not owned); nullptr edits without one.
  TMathEditView* View() const { return FView; }
  void SetView(TMathEditView* AView) { FView = AView; }
  // What copy, cut and paste run (not owned); replaces the clipboard a port gave.
  void SetClipboardCommands(TMathEditClipboardCommands* ACommands) { FClipboard = ACommands; }
  // Copy, cut and paste through a clipboard port (not owned); nullptr takes them away.
  void SetClipboard(TClipboardPort* APort);
  // The clipboard of the port last given; nullptr without one. Its settings (formats to copy
  // and paste) are the control's; the display settings follow the control at every copy.
  TEditClipboard* Clipboard() const { return FEditClipboard.get(); }

  bool ReadOnly() const { return FReadOnly; }
  // Becoming read-only empties the redo and then the undo history.
  void SetReadOnly(bool AValue);
  bool Modified() const { return FModified; }
  void SetModified(bool AValue) { FModified = AValue; }
  // Matching delimiters become fenced atoms when atoms arrive from text.
  bool FindFenced() const { return FFindFenced; }
  void SetFindFenced(bool AValue) { FFindFenced = AValue; }
  // Formatting commands act on the caret atom when nothing is selected.
  bool ApplyToCurrentAtom() const { return FApplyToCurrentAtom; }
  void SetApplyToCurrentAtom(bool AValue) { FApplyToCurrentAtom = AValue; }
  TMathEditOptions EditOptions() const { return FEditOptions; }
  void SetEditOptions(TMathEditOptions AValue) { FEditOptions = AValue; }
  // The options of every LaTeX text the control reads (templates, inserts, conversions).
  const TLatexReadOptions& LatexOptions() const { return FLatexOptions; }
  void SetLatexOptions(const TLatexReadOptions& AOptions);

  // Fired for every change of the document made through the control.
  TEvent<> OnChange;
  // Fired when the caret update after an edit or a move finds another ordered selection
  // range (start and end stop numbers) than it last reported; a new document reports anew.
  TEvent<> OnSelectionChange;
  // Fired when a caret move finds no stop in its direction.
  TEvent<TMathCaretOutDirection> OnCaretOut;
  // Fired before a copy through the clipboard port, and before a paste (clearing the flag
  // cancels the paste).
  TEvent<> OnCopy;
  TEvent<bool& /*ADoDefault*/> OnPaste;
  // Fired when a paste through the clipboard port was refused and the formula stayed as it
  // was: the reason in the words of the reader or the document, empty when the clipboard
  // holds no formula that reads.
  TEvent<const std::u16string& /*AReason*/> OnPasteRefused;
  // Fired for every change of a display setting or an equation property made through the control.
  TEvent<TEquationProp> OnPropertiesChange;

  // ---- display settings (document_state.cpp) ----
  // Text style instead of display style for the whole formula.
  bool DisplayInline() const { return FDisplayInline; }
  void SetDisplayInline(bool AValue);
  TDocumentWidthType DocumentWidthType() const { return FDocumentWidthType; }
  void SetDocumentWidthType(TDocumentWidthType AValue);
  // The layout width of dwtCustomSize.
  const TTeXSize& DocumentWidth() const { return FDocumentWidth; }
  void SetDocumentWidth(const TTeXSize& AValue);
  // The scale of SVG copies and exports.
  double SVGScale() const { return FSVGScale; }
  void SetSVGScale(double AValue) { FSVGScale = AValue; }
  // The width the layout may fill, as the width type chooses it from the view's client width,
  // and whether it is unlimited.
  TTeXSize GetDocumentMaxWidth(bool& AInfinite) const;
  // Every list that becomes the root, and every copied document, takes the display style and
  // the colours of the equation properties.
  void PrepareRootList(TMathAtomList& AList) const;
  // While the count is positive, property changes do not lay out again; the last end does.
  void BeginPropertiesUpdate() { ++FPropertyLockCount; }
  void EndPropertiesUpdate();
  // A display setting or an equation property changed: the root list follows it, the event
  // fires, and (unless an update is open) the view lays out again.
  void HandlePropertyChange(TEquationProp AProperty);
  // After the document was replaced: not modified, the view's state forgotten, OnChange.
  void ResetDocumentState();
  // A new layout and a new caret.
  void UpdateLayout();

  // ---- files and export (document_files.cpp) ----
  // The remembered file: its name, format and text encoding (none for the native format).
  const std::u16string& DocumentFilename() const { return FDocumentFilename; }
  TMathDocumentFileFormat DocumentFileFormat() const { return FDocumentFileFormat; }
  std::optional<TStreamEncoding> DocumentEncoding() const { return FDocumentEncoding; }
  // Kept for the host's file actions; no load, save or export changes them.
  TMathDocumentFileFormat DocumentWarnLossFormat() const { return FDocumentWarnLossFormat; }
  void SetDocumentWarnLossFormat(TMathDocumentFileFormat AValue) { FDocumentWarnLossFormat = AValue; }
  // The MathML flavour SaveDefault writes.
  bool DocumentOfficeMathML() const { return FDocumentOfficeMathML; }
  void SetDocumentOfficeMathML(bool AValue) { FDocumentOfficeMathML = AValue; }

  // Native files. A load reads everything into new objects and applies them only when the
  // file held a formula: a damaged file raises and a file without one answers false, and
  // both leave the formula, its properties and the remembered file as they were. Saving
  // replaces the file only once the whole new file is written (platform::FileError, the old
  // file and Modified kept).
  bool LoadFromFile(const std::u16string& AFileName);
  bool LoadFromStream(const std::u16string& AFileName, std::span<const uint8_t> AStream);
  void StoreToFile(const std::u16string& AFileName, bool AResetModified);
  TBytes StoreToStream(const std::u16string& AFileName, bool AResetModified);

  // MathML files: the encoding is the given one, else the one the bytes declare. A text that
  // is no MathML answers false; the formula stays.
  bool LoadFromMathMLFile(const std::u16string& AFileName, std::optional<TStreamEncoding> AEncoding);
  bool LoadFromMathMLStream(const std::u16string& AFileName, std::span<const uint8_t> AStream,
                            std::optional<TStreamEncoding> AEncoding);
  bool LoadFromMathML(const std::u16string& AFileName, std::u16string_view AMathML,
                      std::optional<TStreamEncoding> AEncoding);
  void StoreMathMLToFile(const std::u16string& AFileName, bool AResetModified, bool AOfficeStyle,
                         std::optional<TStreamEncoding> AEncoding);
  TBytes StoreMathMLToStream(const std::u16string& AFileName, bool AResetModified, bool AOfficeStyle,
                             std::optional<TStreamEncoding> AEncoding);

  // LaTeX files: the encoding is the given one, else the byte-order mark's, else UTF-8. A text
  // that does not read raises the reader's error with its position; the formula stays.
  bool LoadFromLatexFile(const std::u16string& AFileName, std::optional<TStreamEncoding> AEncoding);
  bool LoadFromLatex(const std::u16string& AFileName, std::u16string_view AText,
                     std::optional<TStreamEncoding> AEncoding);
  void StoreLatexToFile(const std::u16string& AFileName, bool AResetModified, TLatexCompartibleMode ALaTeXFormat,
                        std::optional<TStreamEncoding> AEncoding);
  TBytes StoreLatexToStream(const std::u16string& AFileName, bool AResetModified, TLatexCompartibleMode ALaTeXFormat,
                            std::optional<TStreamEncoding> AEncoding);

  TBytes StoreOMMLToStream(std::optional<TStreamEncoding> AEncoding);
  TBytes StoreSVGToStream(double AScale, std::optional<TStreamEncoding> AEncoding);
  // The formula drawn at the screen's resolution with the control's layout width.
  std::unique_ptr<platform::Image> GetDocumentBitmap();

  // Saves in the format and makes the file the remembered one; mdffUndefine does nothing.
  void SaveAs(const std::u16string& AFileName, TMathDocumentFileFormat AFileFormat, bool AOfficeMathML,
              std::optional<TStreamEncoding> AEncoding);
  bool CanSaveDefault() const;
  void SaveDefault();
  // Exports never change Modified nor the remembered file.
  void ExportFile(const std::u16string& AFileName, TMathDocumentExportFormat AFormat,
                  std::optional<TStreamEncoding> AEncoding);
  TBytes ExportStream(TMathDocumentExportFormat AFormat, std::optional<TStreamEncoding> AEncoding);

  // A new empty formula; the file is forgotten. With AResetProperties the equation properties
  // return to their defaults and the display settings take the given values.
  void ClearAll(bool AResetProperties, TDocumentWidthType ADocumentWidthType, const TTeXSize& ADocumentWidth,
                bool ADisplayInline);
  // Installs a list built elsewhere as the formula, with the file it came from.
  void SetDocument(std::unique_ptr<TMathAtomList> AList, const std::u16string& AFilename,
                   TMathDocumentFileFormat AFileFormat, std::optional<TStreamEncoding> AEncoding, bool AIgnoreFenced);

  // ---- the two update patterns ----
  // With AModified marks the control modified and fires OnChange; then the view lays out
  // again (ARebuild), scrolls the caret into view (AScrollToCaret) and repaints.
  void ContentChanged(bool ARebuild, bool AModified, bool AScrollToCaret);
  // Fires OnSelectionChange when the selection range changed, then places the caret (AReset
  // creates it anew).
  void UpdateCaret(bool AReset);
  // After an edit.
  void EditDone();
  // After a caret or selection move.
  void MoveDone();
  // After a command of the document that raised (AChanged: the formula stands changed): the
  // view lays the formula out again and places the caret, so that the picture, hit-testing
  // and the caret are those of the formula held; a change kept also marks the control
  // modified and fires OnChange. Never raises.
  void EditFailed(bool AChanged) noexcept;

  // ---- input modes ----
  // A keymap mode (or another custom mode armed for one key) ends: everything but a character
  // typed into it ends it, a command of the control as a key that is no character, a click, a
  // menu or dialog command (cancelled ones too) and the loss of the focus. Answers whether
  // one ended. The LaTeX, text and function modes keep their own rules.
  bool EndOneKeyMode() { return FDocument->EndOneKeyInputMode(); }

  // ---- commands ----
  // Runs the command of the value; false for mecUndefine and values outside the enumeration.
  // A one-key mode ends first (a command that arms a mode arms it afresh).
  bool ExecuteCommand(TMathEditCommand ACommand) override;
  // The command bound to the shortcut, run; false when none is bound.
  bool ExecuteShortcut(TShortCut AShortcut);

  // ---- caret and selection moves (caret_moves.cpp) ----
  // Each answers whether the caret or selection moved; a move ends with the after-move
  // pattern, a caret move that finds no stop fires OnCaretOut instead. Caret moves work in a
  // read-only control; selection moves only with meoAllowReadOnlySelection.
  bool MoveCaret(bool ARight);
  bool MoveCaretWord(bool ARight);
  bool MoveCaretStart(bool AStart);
  bool MoveCaretLineStart(bool AStart);
  bool MoveCaretVert(bool AUp);
  // A page, or to the start or end when no page move is possible.
  bool MoveCaretPageVert(bool AUp);
  bool MoveSelection(bool ARight);
  bool MoveSelectionWord(bool ARight);
  bool MoveSelectionVert(bool AUp);
  bool MoveSelectionStart(bool AStart);
  bool MoveSelectionLineStart(bool AStart);
  bool MoveSelectionPageVert(bool AUp);
  bool SelectAll();
  bool CanSelectAll() const;

  // ---- operations at the caret or selection ----
  void InsertChar(uint32_t C);
  bool InsertAtoms(TMathAtomArray&& AAtoms);
  bool InsertAtom(std::unique_ptr<TMathAtom> AAtom);
  bool InsertInvisibleSpace(std::unique_ptr<TMathSpaceAtom> AAtom);
  bool InsertExpression(const TMathAtomList& AList);
  // The template read through the cache; a template that fails to read raises.
  bool InsertLatexExpression(std::u16string_view AExpression);
  bool DeleteSelection();
  bool DeleteChar(bool ABackspace);
  bool DeleteWord(bool ABackspace);
  bool PerformReplaceCode();
  bool ShiftBreakAlign(int32_t AShift);
  bool Group();
  bool Ungroup();
  bool Undo();
  bool Redo();
  bool ConvertLatex();

  bool CanDeleteSelection();
  bool CanShiftBreakAlign(int32_t AShift);
  bool CanGroup();
  bool CanUngroup();
  bool CanUndo() const;
  bool CanRedo() const;

  // ---- operations on a given atom ----
  bool SwapScripts(TMathAtom* AAtom);
  bool RemoveChild(TMathAtom* AAtom, TMathChildType AChild);
  bool RemoveChildSafety(TMathAtom* AAtom, TMathChildType AChild);
  bool RemoveChilds(TMathAtom* AAtom, TMathChildTypes AChilds);
  bool RemoveDegree(TMathSqrtAtom* AAtom);
  bool AddChild(TMathAtom* AAtom, TMathChildType AChild);
  bool AddArgument(TMathAtom* AAtom, int32_t AIndex);
  bool DeleteArgument(TMathAtom* AAtom, int32_t AIndex);
  bool ExtractBase(TMathAtom* AAtom);
  bool ExtractChild(TMathAtom* AAtom, TMathChildType AChild, int32_t AIndex);
  // Marks the control modified and lays out again even when the document did nothing.
  bool DeleteAtom(TMathAtom* AAtom, bool ADeleteScripts);
  bool AddMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex);
  bool DeleteMatrixRow(TMathMatrixAtom* AAtom, int32_t ARowIndex);
  bool AddMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex);
  bool DeleteMatrixColumn(TMathMatrixAtom* AAtom, int32_t AColumnIndex);
  // Marks the change and repaints without a new layout.
  bool ChangeToggleSelection(TMathAtom* AAtom, int32_t ASelection);
  // Every other property change of one atom: AChange runs the document's Change... command
  // of that property, e.g. [&](TMathEditDocument& d, TMathAtom* a) { return
  // d.ChangeFractionType(a, t); }. Refused while read-only and for a null atom.
  using TAtomChange = std::function<bool(TMathEditDocument&, TMathAtom*)>;
  bool ChangeAtom(TMathAtom* AAtom, const TAtomChange& AChange);
  // These two leave a null atom to the document.
  bool ChangeVariant(TMathAtom* AAtom, TMathVariant AVariant);
  bool ChangeAtomFontStyle(TMathAtom* AAtom, bool ASet, TFontStyle AFontStyle);
  // Sets the style unless the atom's variant shows it, and then clears it.
  bool ToggleAtomStyle(TMathAtom* AAtom, TFontStyle AFontStyle);

  bool CanRemoveChild(TMathAtom* AAtom, TMathChildType AChild) const;
  bool CanRemoveChilds(TMathAtom* AAtom, TMathChildTypes AChilds) const;
  bool CanAddChild(TMathAtom* AAtom, TMathChildType AChild) const;
  bool CanAddArgument(TMathAtom* AAtom) const;
  bool CanDeleteArgument(TMathAtom* AAtom, int32_t AIndex) const;
  bool CanExtractBase(TMathAtom* AAtom) const;

  // ---- operations on the selection, or the caret atom with AApplyToCurrentAtom ----
  // AApply runs the document's Apply... command, e.g. [&](TMathEditDocument& d) { return
  // d.ApplyColor(current, false, color, parts); }. Refused while read-only.
  using TSelectionChange = std::function<bool(TMathEditDocument&)>;
  bool ApplyToSelection(const TSelectionChange& AApply);
  bool ApplyVariant(bool AApplyToCurrentAtom, TMathVariant AVariant);
  bool ApplyStyle(bool AApplyToCurrentAtom, bool ASet, TFontStyle AFontStyle);
  // Sets the style unless the caret or selection shows it throughout, and then clears it.
  bool ToggleStyle(bool AApplyToCurrentAtom, TFontStyle AFontStyle);
  bool CanApplyVariant(bool AApplyToCurrentAtom);
  // The font name of the selection: the equation's when the selected atoms disagree.
  TMathFontName GetSelectedFontname();

  // ---- text insertion ----
  // False while read-only and for a text that does not read; the document is then unchanged.
  bool InsertLatex(std::u16string_view AData);
  bool InsertMathML(std::u16string_view AMathML);

  // ---- math input panel ----
  bool CreateMathPanelIfPossible();
  void ShowMathPanel();
  void HideMathPanel();
  void ToggleMathPanel();
  // nullptr while there is none.
  TMathInputPanel* MathPanel() const { return FMathPanel ? FMathPanel->MathPanel() : nullptr; }

 private:
  // Runs AOperation unless read-only; on success the edit pattern.
  bool Edit(const std::function<bool()>& AOperation);
  // Runs AOperation for a non-null atom unless read-only; on success ContentChanged(True,
  // True, AScroll) and a caret reset.
  bool EditAtom(TMathAtom* AAtom, bool AScroll, const std::function<bool()>& AOperation);
  // The after-move pattern when AMoved, else OnCaretOut with AOut; answers AMoved.
  bool CaretMoved(bool AMoved, TMathCaretOutDirection AOut);
  bool SelectionMoved(bool AMoved);
  // OnSelectionChange when the ordered selection range differs from the one last reported.
  void DoSelectionChange();
  int32_t PageShift() const;
  TMathInputPanelSlot& PanelSlot();

  std::unique_ptr<TEquationProperties> FEquationProperties;
  TLatexReadOptions FLatexOptions;
  std::unique_ptr<TEditDocumentHelper> FHelper;
  std::unique_ptr<TMathTemplateCache> FTemplateCache;
  std::unique_ptr<TMathKeyMapInput> FKeyMapInput;
  std::unique_ptr<TMathEditDocument> FDocument;
  std::unique_ptr<TMathEditCommandList> FCommandList;
  // This control hearing its document's failed commands.
  TConnection FDocumentFailed;
  std::unique_ptr<TMathInputPanelSlot> FMathPanel;
  // The export source over the control's document and settings.
  TDocumentExportSource ExportSource() const;
  // The text file of an export, with the remembered file updated when AResetModified.
  TBytes StoreText(const std::u16string& AFileName, bool AResetModified, TMathDocumentExportFormat AFormat,
                   TMathDocumentFileFormat AFileFormat, std::optional<TStreamEncoding> AEncoding);
  void RememberFile(const std::u16string& AFileName, TMathDocumentFileFormat AFormat,
                    std::optional<TStreamEncoding> AEncoding);
  // The file was written: the formula is saved, and the file is the remembered one.
  void Saved(const std::u16string& AFileName, TMathDocumentFileFormat AFormat, std::optional<TStreamEncoding> AEncoding);
  void SyncClipboardSettings();

  TMathEditView* FView = nullptr;
  TMathEditClipboardCommands* FClipboard = nullptr;
  std::unique_ptr<TEditClipboard> FEditClipboard;
  // This control hearing its edit clipboard.
  TConnection FClipboardCopy, FClipboardPaste, FClipboardEdited, FClipboardRefused;
  std::unique_ptr<TMathEditClipboardCommands> FEditClipboardCommands;
  bool FDisplayInline = false;
  TDocumentWidthType FDocumentWidthType = TDocumentWidthType::dwtClientWidthZoom;
  TTeXSize FDocumentWidth = TTeXSize::GetSize(500, TSizeDimension::sdPixel);
  double FSVGScale = 4.0;
  int32_t FPropertyLockCount = 0;
  // The ordered selection range OnSelectionChange last reported; -1 for none yet.
  int32_t FSelStart = -1;
  int32_t FSelEnd = -1;
  std::u16string FDocumentFilename;
  TMathDocumentFileFormat FDocumentFileFormat = TMathDocumentFileFormat::mdffUndefine;
  TMathDocumentFileFormat FDocumentWarnLossFormat = TMathDocumentFileFormat::mdffUndefine;
  std::optional<TStreamEncoding> FDocumentEncoding;
  bool FDocumentOfficeMathML = false;
  bool FReadOnly = false;
  bool FModified = false;
  bool FFindFenced = true;
  bool FApplyToCurrentAtom = true;
  TMathEditOptions FEditOptions = {
      TMathEditOption::meoSelectByMouse,     TMathEditOption::meoRightClickDeselect,
      TMathEditOption::meoLeftButtonScroll,  TMathEditOption::meoInsertAltCharCode,
      TMathEditOption::meoShowCaretReadOnly, TMathEditOption::meoAllowReadOnlySelection,
      TMathEditOption::meoWantTabs};
};

}  // namespace formulant
