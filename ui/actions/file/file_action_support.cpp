#include "ui/actions/file/file_action_support.h"

#include <QApplication>
#include <QWidget>

#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/file/file_prompter.h"

namespace formulant {

namespace {

constexpr TMathStringId kErrorCaption = kStrError;
constexpr TMathStringId kConfirmCaption = kStrConfirm;

}  // namespace

TBusyCursor::TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

void RepaintActiveWindow() {
  if (QWidget* window = QApplication::activeWindow()) window->repaint();
}

void ShowFileError(QWidget* AParent, TMathStringId AText) { ShowFileError(AParent, GetMathString(AText)); }

void ShowFileError(QWidget* AParent, const std::u16string& AText) {
  FilePrompter().ShowError(AParent, GetMathString(kErrorCaption), AText);
}

TPromptAnswer AskAboutFile(QWidget* AParent, TMathStringId AText, const std::u16string& AFileName, bool AWithCancel) {
  return FilePrompter().Ask(AParent, GetMathString(kConfirmCaption),
                            FormatMathString(AText, {FileNamePart(AFileName)}), AWithCancel);
}

}  // namespace formulant
