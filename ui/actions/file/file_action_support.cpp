/*
 * Runs file work for the actions and turns whatever it throws into text for the user.
 * FileWorkFault calls the work and catches every exception, FaultText chooses the words from the
 * exception's dynamic type, and the caller hands them to ShowSaveError or ShowFileError, which go
 * through the installed prompter. TBusyCursor should end before such a box opens, or the box
 * appears under the wait cursor.
 */
#include "ui/actions/file/file_action_support.h"

#include <QApplication>
#include <QWidget>

#include <exception>

#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "platform/file_io.h"
#include "platform/image_encoders.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/file/file_failure_reason.h"
#include "ui/actions/file/file_prompter.h"

namespace formulant {

namespace {

constexpr TMathStringId kErrorCaption = kStrError;
constexpr TMathStringId kConfirmCaption = kStrConfirm;
constexpr TMathStringId kSaveErrorOfFile = kStrErrorSavingFile;

// "Cannot write "%s": %s", with the path and the system's reason.
TMathStringId FileFailureText(platform::FileOperation AOperation) {
  // There is no default label, so compilers can warn when an enumerator is added; the return after
  // the switch covers values outside the enumeration.
  switch (AOperation) {
    case platform::FileOperation::Open: return kStrCannotOpen;
    case platform::FileOperation::Read: return kStrCannotRead;
    case platform::FileOperation::Write: return kStrCannotWrite;
    case platform::FileOperation::Replace: return kStrCannotReplace;
    case platform::FileOperation::Create: return kStrCannotCreate;
  }
  return kStrCannotWrite;
}

TMathStringId ImageFailureText(platform::ImageEncodeFault AFault) {
  switch (AFault) {
    case platform::ImageEncodeFault::NoPixels: return kStrTheImageHasNoPixels;
    case platform::ImageEncodeFault::TooLarge: return kStrTheImageIsTooLarge;
    case platform::ImageEncodeFault::JpegFailed: return kStrTheJPEGImageCannotBeWritten;
    case platform::ImageEncodeFault::PngFailed: return kStrThePNGImageCannotBeWritten;
  }
  return kStrTheImageIsTooLarge;
}

}  // namespace

// Qt keeps override cursors on a stack, so nested guards work as long as each push is matched by
// one restore.
TBusyCursor::TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

void RepaintActiveWindow() {
  // repaint() draws synchronously, whereas update() would wait for the event loop, which the
  // coming file work blocks. No window is active when the application lacks focus.
  if (QWidget* window = QApplication::activeWindow()) window->repaint();
}

void ShowFileError(QWidget* AParent, TMathStringId AText) { ShowFileError(AParent, GetMathString(AText)); }

void ShowFileError(QWidget* AParent, const std::u16string& AText) {
  FilePrompter().ShowError(AParent, GetMathString(kErrorCaption), AText);
}

std::u16string FaultText(const std::exception& AError) {
  if (const auto* error = dynamic_cast<const EMathException*>(&AError)) return error->Message();
  // The operation picks the sentence, which takes the path first and the reason second. A failed
  // Write with ENOSPC gives kStrCannotWrite filled with the path and the text of
  // kStrNoSpaceLeftOnDevice.
  if (const auto* error = dynamic_cast<const platform::FileError*>(&AError))
    return FormatMathString(FileFailureText(error->Operation()),
                            {Utf8ToUtf16(error->Path()), FileFailureReason(error->Error())});
  if (const auto* error = dynamic_cast<const platform::ImageEncodeError*>(&AError))
    return GetMathString(ImageFailureText(error->Fault()));
  // The last resort for other exceptions: what() is read as UTF-8 and shown untranslated.
  return Utf8ToUtf16(AError.what());
}

std::optional<std::u16string> FileWorkFault(const std::function<void()>& AWork, TMathStringId AWithoutWords) {
  try {
    AWork();
    // Success is the empty optional, not an empty text: an exception whose what() is "" still
    // returns a value, so callers must test the optional itself.
    return std::nullopt;
  } catch (const std::exception& e) {
    return FaultText(e);
  } catch (...) {
    // Reached only for thrown values not derived from std::exception, which carry no message to
    // extract.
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
