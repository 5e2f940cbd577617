// New and Open.
#include <QWidget>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>

#include "editor/control/document_file_formats.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/text/math_error.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "platform/file_io.h"
#include "ui/actions/file/file_action_support.h"
#include "ui/actions/file/file_actions.h"
#include "ui/panel/control_panel.h"

namespace formulant {

namespace {

constexpr TMathStringId kOpenTitle = kStrOpen;
constexpr TMathStringId kLoadError = kStrErrorLoadingFilePossibleReasonsFormat;
constexpr TMathStringId kLoadErrorOfFile = kStrErrorLoadingFile;
constexpr TMathStringId kNoFormulaInFormat = kStrTheFileHoldsNoFormulaIn;
constexpr TMathStringId kCannotReadFormat = kStrTheFileCannotBeRead;

// Keeps the control from repainting while a new document is set up.
class TUpdatesOff {
 public:
  explicit TUpdatesOff(QWidget& AWidget) : FWidget(AWidget), FWasEnabled(AWidget.updatesEnabled()) {
    FWidget.setUpdatesEnabled(false);
  }
  ~TUpdatesOff() { FWidget.setUpdatesEnabled(FWasEnabled); }
  TUpdatesOff(const TUpdatesOff&) = delete;
  TUpdatesOff& operator=(const TUpdatesOff&) = delete;

 private:
  QWidget& FWidget;
  bool FWasEnabled;
};

// The name a load error gives a format.
std::u16string FormatName(TMathDocumentFileFormat AFormat) {
  switch (AFormat) {
    case TMathDocumentFileFormat::mdffNative: return u"Formulant";
    case TMathDocumentFileFormat::mdffMathML: return u"MathML";
    case TMathDocumentFileFormat::mdffLaTeX: return u"LaTeX";
    case TMathDocumentFileFormat::mdffUndefine: break;
  }
  return {};
}

// What reading a file gave: the format it was read (or tried) in, and why it does not read
// into the core, in the words of the reader that refused it; no fault when it reads.
struct TReadResult {
  TMathDocumentFileFormat Format = TMathDocumentFileFormat::mdffUndefine;
  std::optional<std::u16string> Fault;
};

// Reads the file into the control's core in the format its content tells, else in the first
// of the formats the content does not rule out (the core decides).
TReadResult ReadDocument(TMathEditControlCore& ACore, const std::u16string& AFileName,
                         std::span<const TMathDocumentFileFormat> AFormats) {
  TReadResult result;
  try {
    if (LoadDocumentFile(ACore, AFileName, AFormats, &result.Format)) return result;
    result.Fault = result.Format == TMathDocumentFileFormat::mdffUndefine
                       ? GetMathString(kLoadError)
                       : FormatMathString(kNoFormulaInFormat, {FormatName(result.Format)});
  } catch (const EMathException& e) {
    // The reader's complaint, after the format it read the file in.
    result.Fault = result.Format == TMathDocumentFileFormat::mdffUndefine
                       ? e.Message()
                       : FormatMathString(kNoFormulaInFormat, {FormatName(result.Format)}) + u"\r\n" + e.Message();
  } catch (const platform::FileError& e) {
    // The file could not be had at all: the format it was to be read in, then the system's
    // reason, both in the interface language.
    const auto tried = std::find_if(AFormats.begin(), AFormats.end(), [](TMathDocumentFileFormat AFormat) {
      return AFormat != TMathDocumentFileFormat::mdffUndefine;
    });
    result.Fault = tried == AFormats.end()
                       ? FaultText(e)
                       : FormatMathString(kCannotReadFormat, {FormatName(*tried)}) + u"\r\n" + FaultText(e);
  } catch (const std::exception& e) {
    result.Fault = FaultText(e);
  } catch (...) {
    result.Fault = GetMathString(kLoadError);
  }
  return result;
}

// The same tried on a control core of its own, which leaves the control's formula as it is.
TReadResult TrialRead(const TMathEditControlCore& AControl, const std::u16string& AFileName,
                      std::span<const TMathDocumentFileFormat> AFormats) {
  TMathEditControlCore trial;
  trial.SetLatexOptions(AControl.LatexOptions());
  return ReadDocument(trial, AFileName, AFormats);
}

}  // namespace

std::u16string FileNamePart(const std::u16string& AFileName) {
  return std::filesystem::path(AFileName).filename().u16string();
}

std::u16string WithoutExtension(const std::u16string& AFileName) {
  return std::filesystem::path(AFileName).replace_extension().u16string();
}

// ---- New ----

TMathSaveAction* TCustomMathNewAction::GetSaveAction() const {
  return LinkedOrOwnersAction(FSaveAction.data(), parent());
}

TMathSaveAction& TCustomMathNewAction::RequireSaveAction() const {
  return RequiredAction(GetSaveAction(), u"TMathSaveAction do not found.");
}

void TCustomMathNewAction::NewDocument(TMathEditControl& AControl) {
  {
    TUpdatesOff updatesOff(AControl);
    TMathControlPanel& panel = CurrentControlPanel();
    if (panel.SetRootProperties) AControl.Model().SetRootEquationProperties(&panel.RootProperties());
    AControl.Model().ClearAll(panel.ResetPropertiesOnNew, panel.DefDocumentWidthType, panel.DefDocumentWidth,
                              panel.DefDisplayInline);
  }
  OnNew(this);
}

void TCustomMathNewAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (RequireSaveAction().QuerySave(*control)) NewDocument(*control);
}

TMathNewAction::TMathNewAction(QObject* AOwner) : TCustomMathNewAction(AOwner) { FActionId = kStrNew; }

// ---- Open ----

TMathOpenAction::TMathOpenAction(QObject* AOwner) : TCustomMathNewAction(AOwner) { FActionId = kStrOpenAction; }

void TMathOpenAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (!RequireSaveAction().QuerySave(*control)) return;
  const TFileFilter<TMathDocumentFileFormat> filter = BuildFileFilter(Formats);
  TFileDialogRequest request;
  request.Parent = GetDialogOwner(control);
  request.Title = DialogTitle.empty() ? GetMathString(kOpenTitle) : DialogTitle;
  request.Filters = filter.Filters;
  request.FilterIndex = LastFilterIndex;
  request.InitialDir = InitialDir;
  request.DefaultExt = CurrentControlPanel().DefaultExt;
  const std::optional<TFileDialogAnswer> answer = FilePrompter().OpenFileName(request);
  if (!answer) return;
  RepaintActiveWindow();
  LastFilterIndex = answer->FilterIndex;
  // What the file holds decides where it tells; else a name with the extension of a format the
  // program reads is read in that format, else in the chosen filter's.
  const TMathDocumentFileFormat chosen =
      filter.FormatAt(answer->FilterIndex).value_or(TMathDocumentFileFormat::mdffUndefine);
  LoadFile(*control, answer->FileName, FileFormatOfName(answer->FileName, chosen).value_or(chosen), chosen);
}

bool TMathOpenAction::LoadFile(TMathEditControl& AControl, const std::u16string& AFileName,
                               TMathDocumentFileFormat AFileFormat, TMathDocumentFileFormat AOtherFormat) {
  const TMathDocumentFileFormat formats[] = {AFileFormat, AOtherFormat};
  TReadResult read;
  bool documentReset = false;
  {
    TBusyCursor busy;
    // The file is tried first: one that does not read leaves the formula the user has.
    read = TrialRead(AControl.Model(), AFileName, formats);
    if (!read.Fault) {
      NewDocument(AControl);
      documentReset = true;
      read = ReadDocument(AControl.Model(), AFileName, formats);
    }
  }
  if (read.Fault) {
    // Names the file and the reason; both come from outside and are shown as plain text.
    ShowFileError(GetDialogOwner(&AControl),
                  FormatMathString(kLoadErrorOfFile, {FileNamePart(AFileName), *read.Fault}));
    // The file changed between the trial and the reading: the new document holds nothing of
    // it, and New asks before it goes.
    if (documentReset) AControl.Model().SetModified(true);
  }
  OnOpenFile(this, &AControl, AFileName,
             read.Format == TMathDocumentFileFormat::mdffUndefine ? AFileFormat : read.Format);
  return !read.Fault;
}

}  // namespace formulant
