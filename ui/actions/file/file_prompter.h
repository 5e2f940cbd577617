// What the file actions ask the user: the open and save dialogs, the Yes/No(/Cancel) questions
// and the message boxes. The program answers through the Qt dialogs; tests install a
// prompter of their own with scripted answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace formulant {

struct TFileDialogRequest {
  QWidget* Parent = nullptr;
  std::u16string Title;
  // Filters in the form "Description (*.a *.b)", in the order of the action's format list.
  std::vector<std::u16string> Filters;
  // The filter shown first, counted from 1.
  int32_t FilterIndex = 1;
  // The proposed file name, which may carry a folder; empty for none.
  std::u16string FileName;
  // Where the dialog starts when the file name has no folder; empty for the current folder.
  std::u16string InitialDir;
  // Added to a name typed without an extension in a save dialog when the chosen filter gives
  // none (".eqx"); the open dialog adds no extension.
  std::u16string DefaultExt;
};

struct TFileDialogAnswer {
  std::u16string FileName;
  // The filter chosen, counted from 1.
  int32_t FilterIndex = 1;
};

enum class TPromptAnswer : uint8_t { paYes, paNo, paCancel };

class IMathFilePrompter {
 public:
  virtual ~IMathFilePrompter() = default;
  // The chosen file, or nothing when the dialog was cancelled.
  virtual std::optional<TFileDialogAnswer> OpenFileName(const TFileDialogRequest& ARequest) = 0;
  // The same for saving; the dialog asks before an existing file is replaced.
  virtual std::optional<TFileDialogAnswer> SaveFileName(const TFileDialogRequest& ARequest) = 0;
  // A question with Yes and No, and Cancel when AWithCancel; closing the box answers Cancel
  // (No without Cancel).
  virtual TPromptAnswer Ask(QWidget* AParent, const std::u16string& ACaption, const std::u16string& AText,
                            bool AWithCancel) = 0;
  virtual void ShowError(QWidget* AParent, const std::u16string& ACaption, const std::u16string& AText) = 0;
  virtual void ShowInformation(QWidget* AParent, const std::u16string& ACaption, const std::u16string& AText) = 0;
};

// The prompter of the program: the one installed, else the Qt dialogs.
IMathFilePrompter& FilePrompter();
// Installs a prompter (not owned; null restores the Qt dialogs) and returns the one replaced.
IMathFilePrompter* SetFilePrompter(IMathFilePrompter* APrompter);

}  // namespace formulant
