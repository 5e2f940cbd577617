// Small pieces the file actions share: the busy cursor around file work, the repaint of the
// window a dialog covered, and the error box of a failed load or save.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundations/text/math_error.h"
#include "localization/math_string_id.h"
#include "ui/actions/math_action.h"
#include "ui/actions/file/file_prompter.h"

class QWidget;

namespace formulant {

// The linked action, else the first of its class among the owner's children; null when none.
template <class T>
T* LinkedOrOwnersAction(T* ALinked, QObject* AOwner) {
  return ALinked ? ALinked : FindComponentByClass<T>(AOwner);
}

// The action; raises EMathException with the message when there is none.
template <class T>
T& RequiredAction(T* AAction, std::u16string_view AMissing) {
  if (!AAction) throw EMathException(std::u16string(AMissing));
  return *AAction;
}

// The busy cursor for as long as the object lives.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The active window draws itself again at once (the closed dialog's area) before file work.
void RepaintActiveWindow();

// The error box with the text of the string, or the text, and the caption "Error".
void ShowFileError(QWidget* AParent, TMathStringId AText);
void ShowFileError(QWidget* AParent, const std::u16string& AText);

// Why file work failed, in the interface language: the pack's message, a file's failure with
// the system's reason, an image that could not be written; else whatever words it raised.
std::u16string FaultText(const std::exception& AError);

// Runs the file work: nothing when it succeeds, else why it failed (FaultText), or the
// string's text when the failure has no words.
std::optional<std::u16string> FileWorkFault(const std::function<void()>& AWork, TMathStringId AWithoutWords);

// The error box of a file that could not be written: its name and the reason.
void ShowSaveError(QWidget* AParent, const std::u16string& AFileName, const std::u16string& AReason);

// A question with the string's text formatted with the file-name part of the file, captioned
// "Confirm".
TPromptAnswer AskAboutFile(QWidget* AParent, TMathStringId AText, const std::u16string& AFileName, bool AWithCancel);

}  // namespace formulant
