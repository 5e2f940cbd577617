// Save and Save As.
#include <filesystem>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_action_support.h"
#include "ui/actions/file/file_actions.h"
#include "ui/panel/control_panel.h"

namespace formulant {

namespace {

constexpr TMathStringId kLossyQuestion = kStrMayContainFeaturesThatAreNot;
constexpr TMathStringId kSaveChangesQuestion = kStrSaveChangesTo;
constexpr TMathStringId kSaveTitle = kStrSave;
constexpr TMathStringId kSaveError = kStrErrorSavingFilePossibleReasonsOut;
constexpr TMathStringId kUntitled = kStrUntitled;
constexpr TMathStringId kExportOnlyName = kStrThisProgramCannotOpenAFile;

}  // namespace

// ---- Save ----

TMathSaveAction::TMathSaveAction(QObject* AOwner) : TCustomMathAction(AOwner) { FActionId = kStrSaveAction; }

TMathSaveAsAction* TMathSaveAction::GetSaveAsAction() const {
  return LinkedOrOwnersAction(FSaveAsAction.data(), parent());
}

TMathSaveAsAction& TMathSaveAction::RequireSaveAsAction() const {
  return RequiredAction(GetSaveAsAction(), u"TMathSaveAsAction do not found.");
}

void TMathSaveAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  const bool modified = control && control->Model().Modified();
  setEnabled(DisableWhenUnmodified ? modified && IsAllowed() : IsAllowed());
}

void TMathSaveAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  if (control->Model().CanSaveDefault())
    SaveDocument(*control);
  else
    RequireSaveAsAction().SaveAs(*control);
}

bool TMathSaveAction::QuerySave(TMathEditControl& AControl) {
  if (!AControl.Model().Modified()) return true;
  // A document never saved is called by the name a new document has.
  const std::u16string& fileName = AControl.Model().DocumentFilename();
  const std::u16string name = fileName.empty() ? GetMathString(kUntitled) : fileName;
  switch (AskAboutFile(GetDialogOwner(&AControl), kSaveChangesQuestion, name, true)) {
    case TPromptAnswer::paYes: return SaveDocument(AControl);
    case TPromptAnswer::paNo: return true;
    case TPromptAnswer::paCancel: break;
  }
  return false;
}

bool TMathSaveAction::SaveDocument(TMathEditControl& AControl) {
  TMathEditControlCore& core = AControl.Model();
  if (!core.CanSaveDefault()) {
    return RequireSaveAsAction().SaveAs(AControl);
  }
  // The file is written back in the format it was read in or last saved as, whatever its name.
  const TMathDocumentFileFormat format = core.DocumentFileFormat();
  if (LostFormatWarning.Contains(format) && format != core.DocumentWarnLossFormat()) {
    if (AskAboutFile(GetDialogOwner(&AControl), kLossyQuestion, core.DocumentFilename(), false) !=
        TPromptAnswer::paYes)
      return false;
    core.SetDocumentWarnLossFormat(format);
  }
  const std::u16string fileName = core.DocumentFilename();
  std::optional<std::u16string> fault;
  {
    TBusyCursor busy;
    fault = FileWorkFault(
        [&] {
          OnSaveFile(this, &AControl, fileName, format);
          core.SaveDefault();
        },
        kSaveError);
  }
  if (fault) ShowSaveError(GetDialogOwner(&AControl), fileName, *fault);
  return !fault;
}

// ---- Save As and Export: the dialog ----

TFileDialogRequest TCustomMathIOAction::SaveRequest(TMathEditControl& AControl, TMathStringId ADefaultTitle,
                                                    std::vector<std::u16string> AFilters) const {
  TFileDialogRequest request;
  request.Parent = GetDialogOwner(&AControl);
  request.Title = DialogTitle.empty() ? GetMathString(ADefaultTitle) : DialogTitle;
  request.Filters = std::move(AFilters);
  request.DefaultExt = CurrentControlPanel().DefaultExt;
  return request;
}

// ---- Save As ----

TMathSaveAsAction::TMathSaveAsAction(QObject* AOwner) : TCustomMathIOAction(AOwner) { FActionId = kStrSaveAs; }

void TMathSaveAsAction::ExecuteTarget(QObject* ATarget) {
  if (TMathEditControl* control = GetControl(ATarget)) SaveAs(*control);
}

bool TMathSaveAsAction::SaveAs(TMathEditControl& AControl) {
  TMathEditControlCore& core = AControl.Model();
  const TFileFilter<TMathDocumentFileFormat> filter = BuildFileFilter(Formats);
  TFileDialogRequest request = SaveRequest(AControl, kSaveTitle, filter.Filters);
  // The document's own file and format are proposed.
  request.FilterIndex = FLastFilterIndex;
  if (core.CanSaveDefault()) {
    request.FileName = WithoutExtension(core.DocumentFilename());
    if (const int32_t index = filter.IndexOf(core.DocumentFileFormat())) request.FilterIndex = index;
  }
  request.InitialDir = InitialDir;
  const std::optional<TFileDialogAnswer> answer = FilePrompter().SaveFileName(request);
  if (!answer) return false;
  RepaintActiveWindow();
  // The name of a picture or a package would hold text that nothing reading such files takes,
  // and such a file is no document the program reads back: Export writes one. Nothing is
  // written, and the document keeps its file.
  if (IsExportOnlyName(answer->FileName)) {
    std::u16string extension = std::filesystem::path(answer->FileName).extension().u16string();
    if (!extension.empty()) extension.erase(0, 1);
    ShowSaveError(request.Parent, answer->FileName, FormatMathString(kExportOnlyName, {extension}));
    return false;
  }
  // A name with the extension of a format the program writes is written in that format.
  const TMathDocumentFileFormat format =
      FileFormatOfName(answer->FileName, filter.FormatAt(answer->FilterIndex))
          .value_or(TMathDocumentFileFormat::mdffUndefine);
  if (format == TMathDocumentFileFormat::mdffUndefine) return false;
  if (LostFormatWarning.Contains(format)) {
    if (AskAboutFile(request.Parent, kLossyQuestion, answer->FileName, false) != TPromptAnswer::paYes) return false;
    // The user has been warned about this document and format: Save does not ask again.
    core.SetDocumentWarnLossFormat(format);
  }
  std::optional<std::u16string> fault;
  {
    TBusyCursor busy;
    fault = FileWorkFault([&] { core.SaveAs(answer->FileName, format, false, std::nullopt); }, kSaveError);
  }
  if (fault) ShowSaveError(request.Parent, answer->FileName, *fault);
  return !fault;
}

}  // namespace formulant
