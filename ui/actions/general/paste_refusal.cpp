#include "ui/actions/general/paste_refusal.h"

#include "editor/widgets/math_edit_control.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_action_support.h"

namespace formulant {

namespace {

constexpr TMathStringId kPasteError = kStrErrorPastingFromTheClipboard;
constexpr TMathStringId kNoFormulaOnClipboard = kStrTheClipboardHoldsNoFormulaThat;

}  // namespace

std::u16string PasteRefusalText(const std::u16string& AReason) {
  return FormatMathString(kPasteError, {AReason.empty() ? GetMathString(kNoFormulaOnClipboard) : AReason});
}

TConnection ReportRefusedPastes(TMathEditControl& AControl) {
  // The reason comes from outside (a reader's words about the clipboard's data): plain text.
  return AControl.Model().OnPasteRefused.Connect(
      [&AControl](const std::u16string& AReason) { ShowFileError(AControl.window(), PasteRefusalText(AReason)); });
}

}  // namespace formulant
