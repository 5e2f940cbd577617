#include "ui/actions/file/file_action_support.h"

#include <QApplication>
#include <QWidget>

#include <exception>

#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/file/file_prompter.h"

namespace formulant {

namespace {

constexpr TMathStringId kErrorCaption = kStrError;
constexpr TMathStringId kConfirmCaption = kStrConfirm;
constexpr TMathStringId kSaveErrorOfFile = kStrErrorSavingFile;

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

std::optional<std::u16string> FileWorkFault(const std::function<void()>& AWork, TMathStringId AWithoutWords) {
  try {
    AWork();
    return std::nullopt;
  } catch (const EMathException& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return Utf8ToUtf16(e.what());
  } catch (...) {
    return GetMathString(AWithoutWords);
  }
}

void ShowSaveError(QWidget* AParent, const std::u16string& AFileName, const std::u16string& AReason) {
  // Both the name and the reason come from outside: the prompter shows them as plain text.
  ShowFileError(AParent, FormatMathString(kSaveErrorOfFile, {FileNamePart(AFileName), AReason}));
}

TPromptAnswer AskAboutFile(QWidget* AParent, TMathStringId AText, const std::u16string& AFileName, bool AWithCancel) {
  return FilePrompter().Ask(AParent, GetMathString(kConfirmCaption),
                            FormatMathString(AText, {FileNamePart(AFileName)}), AWithCancel);
}

}  // namespace formulant
