// Export: the eleven formats through the editor's writers.
#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_action_support.h"
#include "ui/actions/file/file_actions.h"

namespace formulant {

namespace {

constexpr TMathStringId kExportTitle = kStrExport;
constexpr TMathStringId kExportError = kStrErrorSavingFilePossibleReasonsOut;

// Puts the control's SVG scale back when the export ends, whatever way it ends.
class TSvgScaleRestore {
 public:
  // The scale is read here, so the guard must be constructed before SetSVGScale is called. It
  // keeps a reference to the core, which must outlive it.
  explicit TSvgScaleRestore(TMathEditControlCore& ACore) : FCore(ACore), FScale(ACore.SVGScale()) {}
  ~TSvgScaleRestore() { FCore.SetSVGScale(FScale); }
  TSvgScaleRestore(const TSvgScaleRestore&) = delete;
  TSvgScaleRestore& operator=(const TSvgScaleRestore&) = delete;

 private:
  TMathEditControlCore& FCore;
  double FScale;
};

}  // namespace

TMathExportAction::TMathExportAction(QObject* AOwner) : TCustomMathIOAction(AOwner) { FActionId = kStrExportAction; }

void TMathExportAction::ExecuteTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  if (!control) return;
  // The dialog's index refers to positions in this list, not to enumeration values, so the same
  // filter has to serve both the request and FormatAt below.
  const TFileFilter<TMathDocumentExportFormat> filter = BuildExportFilter(Formats);
  TFileDialogRequest request = SaveRequest(*control, kExportTitle, filter.Filters);
  request.FilterIndex = FLastFilterIndex;
  // The old extension is dropped because it would outrank the filter picked: "a.svg" proposed
  // again under a PNG filter would still be written as SVG.
  request.FileName = WithoutExtension(FileName);
  if (FileName.empty()) request.InitialDir = InitialDir;
  const std::optional<TFileDialogAnswer> answer = FilePrompter().SaveFileName(request);
  if (!answer) return;
  RepaintActiveWindow();
  // Remembered before the export runs, so a failed export still reopens the dialog on this filter.
  FLastFilterIndex = answer->FilterIndex;
  // A name with the extension of a format the program writes is written in that format.
  const std::optional<TMathDocumentExportFormat> format =
      ExportFormatOfName(answer->FileName, filter.FormatAt(answer->FilterIndex));
  // Nothing comes back only when the name's extension matches no export format and the filter
  // index lies outside the list.
  if (!format) return;
  if (ExportToFile(*control, answer->FileName, *format) && AutoUpdateFileName) FileName = answer->FileName;
}

bool TMathExportAction::ExportToFile(TMathEditControl& AControl, const std::u16string& AFileName,
                                     TMathDocumentExportFormat AFormat) {
  TMathEditControlCore& core = AControl.Model();
  std::optional<std::u16string> fault;
  {
    // Declared before the busy cursor and confined to this block, so the cursor is released first
    // and the scale second, both before the error box opens.
    TSvgScaleRestore restore(core);
    if (AFormat == TMathDocumentExportFormat::medfSVG) core.SetSVGScale(SVGScale);
    TBusyCursor busy;
    fault = FileWorkFault([&] { core.ExportFile(AFileName, AFormat, std::nullopt); }, kExportError);
  }
  if (fault) ShowSaveError(GetDialogOwner(&AControl), AFileName, *fault);
  return !fault;
}

}  // namespace formulant
