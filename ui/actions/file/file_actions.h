// The document commands: New, Open, Save, Save As and Export. They ask before unsaved changes
// are lost, warn before a save in a format that can lose features (once per document and
// format), run the open and save dialogs with the filters of their format sets, and report a
// failed load, save or export in an error box. The editor control reads and writes; every
// question goes through the file prompter, so tests answer it.
#pragma once

#include <QPointer>

#include <functional>
#include <string>

#include "foundations/core/event.h"
#include "ui/actions/file/file_filters.h"
#include "ui/actions/file/file_prompter.h"
#include "ui/actions/math_action.h"

namespace formulant {

class TMathSaveAction;
class TMathSaveAsAction;

// Fired with the action, the control, the file and its format.
using TMathFileEvent = TEvent<QObject* /*ASender*/, TMathEditControl* /*AControl*/, const std::u16string& /*AFileName*/,
                              TMathDocumentFileFormat /*AFileFormat*/>;

// The file-name part of a path ("a/b/c.tex" gives "c.tex").
std::u16string FileNamePart(const std::u16string& AFileName);
// The path without the extension of its file-name part.
std::u16string WithoutExtension(const std::u16string& AFileName);

// New and Open: both ask the save action first and reset the control for the new document.
class TCustomMathNewAction : public TCustomMathAction {
 public:
  using TCustomMathAction::TCustomMathAction;

  // A weak link; null (the default) takes the first save action among the owner's children.
  TMathSaveAction* SaveAction() const { return FSaveAction; }
  void SetSaveAction(TMathSaveAction* AAction) { FSaveAction = AAction; }
  TEvent<QObject* /*ASender*/> OnNew;

  void ExecuteTarget(QObject* ATarget) override;

  // The linked save action, else the owner's first; null when there is none.
  TMathSaveAction* GetSaveAction() const;
  // The current panel's defaults for a new document, then OnNew.
  void NewDocument(TMathEditControl& AControl);

 protected:
  // The save action; raises EMathException "TMathSaveAction do not found." without one.
  TMathSaveAction& RequireSaveAction() const;

 private:
  QPointer<TMathSaveAction> FSaveAction;
};

class TMathNewAction : public TCustomMathNewAction {
 public:
  explicit TMathNewAction(QObject* AOwner = nullptr);
};

class TMathOpenAction : public TCustomMathNewAction {
 public:
  explicit TMathOpenAction(QObject* AOwner = nullptr);

  std::u16string DialogTitle;
  std::u16string InitialDir;
  TMathDocumentFileFormats Formats = kAllMathFileFormats;
  TMathFileEvent OnOpenFile;
  // The filter the dialog showed last, counted from 1; kept while the program runs.
  int32_t LastFilterIndex = 1;

  void ExecuteTarget(QObject* ATarget) override;
  // Reads the file as a new document; true on success. What the file holds decides its format
  // where it tells one (a native stream, a MathML document); else AFileFormat, unless the
  // content rules it out (a native stream without its signature, MathML that is no markup),
  // then AOtherFormat. A file that cannot be read is reported in an error box, naming the
  // format tried, and leaves the formula as it was. OnOpenFile fires either way, with the
  // format the file was read in.
  bool LoadFile(TMathEditControl& AControl, const std::u16string& AFileName, TMathDocumentFileFormat AFileFormat,
                TMathDocumentFileFormat AOtherFormat = TMathDocumentFileFormat::mdffUndefine);
};

class TMathSaveAction : public TCustomMathAction {
 public:
  explicit TMathSaveAction(QObject* AOwner = nullptr);

  // A weak link; null (the default) takes the first Save As action among the owner's children.
  TMathSaveAsAction* SaveAsAction() const { return FSaveAsAction; }
  void SetSaveAsAction(TMathSaveAsAction* AAction) { FSaveAsAction = AAction; }
  TMathDocumentFileFormats LostFormatWarning = kLossyMathFileFormats;
  bool DisableWhenUnmodified = false;
  // Fired before the file is written.
  TMathFileEvent OnSaveFile;

  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

  // True when the changes may go: nothing to save, the user declined saving, or the document
  // was saved; false on Cancel or when saving did not happen.
  bool QuerySave(TMathEditControl& AControl);
  // Saves to the document's own file (Save As when it has none); true when saved. A failed
  // save shows the error box and keeps the old file.
  bool SaveDocument(TMathEditControl& AControl);
  TMathSaveAsAction* GetSaveAsAction() const;

 private:
  // The Save As action; raises EMathException "TMathSaveAsAction do not found." without one.
  TMathSaveAsAction& RequireSaveAsAction() const;

  QPointer<TMathSaveAsAction> FSaveAsAction;
};

// Save As and Export: a save dialog with a title and a start folder.
class TCustomMathIOAction : public TCustomMathAction {
 public:
  using TCustomMathAction::TCustomMathAction;

  std::u16string DialogTitle;
  std::u16string InitialDir;

 protected:
  // The request of a save dialog: the title (ADefaultTitle when DialogTitle is empty), the
  // filters, the owner window and the panel's default extension.
  TFileDialogRequest SaveRequest(TMathEditControl& AControl, TMathStringId ADefaultTitle,
                                 std::vector<std::u16string> AFilters) const;

  int32_t FLastFilterIndex = 1;
};

class TMathSaveAsAction : public TCustomMathIOAction {
 public:
  explicit TMathSaveAsAction(QObject* AOwner = nullptr);

  TMathDocumentFileFormats Formats = kAllMathFileFormats;
  TMathDocumentFileFormats LostFormatWarning = kLossyMathFileFormats;

  void ExecuteTarget(QObject* ATarget) override;
  // Asks for a file and a format and saves there; true when the document was saved. A failed
  // save shows the error box and keeps the old file.
  bool SaveAs(TMathEditControl& AControl);
};

class TMathExportAction : public TCustomMathIOAction {
 public:
  explicit TMathExportAction(QObject* AOwner = nullptr);

  TMathDocumentExportFormats Formats = kAllMathExportFormats;
  // The scale of SVG exports, used instead of the control's own for their duration.
  double SVGScale = 4.0;
  // The last exported file becomes the name the next export proposes.
  bool AutoUpdateFileName = true;
  std::u16string FileName;

  void ExecuteTarget(QObject* ATarget) override;
  // Writes the file; true on success, else the error box.
  bool ExportToFile(TMathEditControl& AControl, const std::u16string& AFileName, TMathDocumentExportFormat AFormat);
};

}  // namespace formulant
