// New and Open.
#include <QWidget>

#include <exception>
#include <filesystem>
#include <optional>

#include "editor/widgets/math_edit_control.h"
#include "foundations/text/math_error.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_action_support.h"
#include "ui/actions/file/file_actions.h"
#include "ui/panel/control_panel.h"

namespace formulant {

namespace {

constexpr TMathStringId kOpenTitle = kStrOpen;
constexpr TMathStringId kLoadError = kStrErrorLoadingFilePossibleReasonsFormat;
constexpr TMathStringId kLoadErrorOfFile = kStrErrorLoadingFile;
constexpr TMathStringId kNoFormulaInFormat = kStrTheFileHoldsNoFormulaIn;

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

// Reads the file into the control's core in the format; false when the format is none of the
// three or the file holds no formula, an exception when it cannot be read.
bool ReadDocument(TMathEditControlCore& ACore, const std::u16string& AFileName, TMathDocumentFileFormat AFormat) {
  switch (AFormat) {
    case TMathDocumentFileFormat::mdffNative: return ACore.LoadFromFile(AFileName);
    case TMathDocumentFileFormat::mdffMathML: return ACore.LoadFromMathMLFile(AFileName, std::nullopt);
    case TMathDocumentFileFormat::mdffLaTeX: return ACore.LoadFromLatexFile(AFileName, std::nullopt);
    case TMathDocumentFileFormat::mdffUndefine: break;
  }
  return false;
}

// Why the file does not read into the core in the format, in the words of the reader that
// refused it; nothing when it reads.
std::optional<std::u16string> ReadFault(TMathEditControlCore& ACore, const std::u16string& AFileName,
                                        TMathDocumentFileFormat AFormat) {
  try {
    if (ReadDocument(ACore, AFileName, AFormat)) return std::nullopt;
    return GetMathString(kNoFormulaInFormat);
  } catch (const std::exception& e) {
    return FaultText(e);
  } catch (...) {
    return GetMathString(kLoadError);
  }
}

// The same tried on a control core of its own, which leaves the control's formula as it is.
std::optional<std::u16string> TrialReadFault(const TMathEditControlCore& AControl, const std::u16string& AFileName,
                                             TMathDocumentFileFormat AFormat) {
  TMathEditControlCore trial;
  trial.SetLatexOptions(AControl.LatexOptions());
  return ReadFault(trial, AFileName, AFormat);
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
  // A name with the extension of a format the program reads is read in that format.
  LoadFile(*control, answer->FileName,
           FileFormatOfName(answer->FileName, filter.FormatAt(answer->FilterIndex))
               .value_or(TMathDocumentFileFormat::mdffUndefine));
}

bool TMathOpenAction::LoadFile(TMathEditControl& AControl, const std::u16string& AFileName,
                               TMathDocumentFileFormat AFileFormat) {
  std::optional<std::u16string> fault;
  bool documentReset = false;
  {
    TBusyCursor busy;
    // The file is tried first: one that does not read leaves the formula the user has.
    fault = TrialReadFault(AControl.Model(), AFileName, AFileFormat);
    if (!fault) {
      NewDocument(AControl);
      documentReset = true;
      fault = ReadFault(AControl.Model(), AFileName, AFileFormat);
    }
  }
  if (fault) {
    // Names the file and the reason; both come from outside and are shown as plain text.
    ShowFileError(GetDialogOwner(&AControl), FormatMathString(kLoadErrorOfFile, {FileNamePart(AFileName), *fault}));
    // The file changed between the trial and the reading: the new document holds nothing of
    // it, and New asks before it goes.
    if (documentReset) AControl.Model().SetModified(true);
  }
  OnOpenFile(this, &AControl, AFileName, AFileFormat);
  return !fault;
}

}  // namespace formulant
