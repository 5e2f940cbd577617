// The Qt dialogs behind the file actions' questions: Qt's own file dialog (the same on every
// desktop), and message boxes that show file names and texts as plain text.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/actions/file/file_prompter.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {

namespace {

QString ToQ(const std::u16string& AText) { return QString::fromStdU16String(AText); }

// The texts of the string table break lines with CR LF.
QString MessageText(const std::u16string& AText) { return ToQ(AText).replace(u"\r\n"_qs, u"\n"_qs); }

// The first extension of a filter "Description (*.a *.b)", without the dot; empty for "*".
QString FirstExtension(const QString& AFilter) {
  // The last parenthesis opens the pattern list, so a description may hold parentheses of its own:
  // "Text (plain) (*.tex *.txt)" gives "*.tex *.txt", then "*.tex", then "tex".
  const qsizetype open = AFilter.lastIndexOf(u'(');
  if (open < 0) return {};
  // Drops the closing parenthesis by position, so the filter has to end with it.
  const QString patterns = AFilter.mid(open + 1).chopped(1).trimmed();
  const QString first = patterns.section(u' ', 0, 0);
  // The star count turns away "*.*", which passes the prefix test but names no extension.
  return first.startsWith(u"*."_qs) && first.count(u'*') == 1 ? first.mid(2) : QString();
}

// Runs the dialog for opening or saving and gives nullopt when the user cancels. Filter indices in
// the request and the answer count from 1, while the Qt list counts from 0.
std::optional<TFileDialogAnswer> RunFileDialog(const TFileDialogRequest& ARequest, bool ASave) {
  QFileDialog dialog(ARequest.Parent, ToQ(ARequest.Title));
  // Qt wants this option set before the other properties of the dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(ASave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const std::u16string& filter : ARequest.Filters) filters << ToQ(filter);
  dialog.setNameFilters(filters);
  // An index out of range falls back to the first filter: with three filters, 0 and 4 become 1 and
  // 3 stays. An empty list also gives 1, hence the check before the list is indexed.
  const int32_t index = ARequest.FilterIndex >= 1 && ARequest.FilterIndex <= filters.size() ? ARequest.FilterIndex : 1;
  if (!filters.isEmpty()) dialog.selectNameFilter(filters[index - 1]);
  // A filter without a usable extension takes the request's default one, whose leading dot is
  // removed: ".abc" and "abc" both give "abc".
  const auto suffixOf = [&](const QString& AFilter) {
    const QString extension = FirstExtension(AFilter);
    return extension.isEmpty() ? ToQ(ARequest.DefaultExt).remove(0, ARequest.DefaultExt.starts_with(u'.') ? 1 : 0)
                               : extension;
  };
  // A name typed without an extension gets the filter's when saving; an opened file is the one
  // named, with or without an extension.
  if (ASave) {
    dialog.setDefaultSuffix(suffixOf(filters.isEmpty() ? QString() : filters[index - 1]));
    // The suffix follows the filter the user switches to. The lambda refers to locals of this
    // function, which is sound because the connection ends with the dialog.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& AFilter) { dialog.setDefaultSuffix(suffixOf(AFilter)); });
  }
  const QString fileName = ToQ(ARequest.FileName);
  const QFileInfo info(fileName);
  // A proposed name with a path decides the folder, ahead of InitialDir. A bare name must not,
  // since absolutePath would resolve it against the working directory.
  if (!fileName.isEmpty() && fileName.contains(u'/'))
    dialog.setDirectory(info.absolutePath());
  else if (!ARequest.InitialDir.empty())
    dialog.setDirectory(ToQ(ARequest.InitialDir));
  if (!fileName.isEmpty()) dialog.selectFile(info.fileName());
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  TFileDialogAnswer answer;
  answer.FileName = dialog.selectedFiles().first().toStdU16String();
  // The list position goes back to counting from 1, so the second filter is answered as 2. If the
  // selected text is not in the list, the index proposed at the start is answered.
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  answer.FilterIndex = chosen < 0 ? index : static_cast<int32_t>(chosen) + 1;
  return answer;
}

void ShowBox(QWidget* AParent, QMessageBox::Icon AIcon, const std::u16string& ACaption, const std::u16string& AText) {
  QMessageBox box(AIcon, ToQ(ACaption), MessageText(AText), QMessageBox::Ok, AParent);
  // Without this Qt guesses the format, and a file name that looks like markup would be rendered
  // as such.
  box.setTextFormat(Qt::PlainText);
  RunModal(box);
}

class TQtFilePrompter : public IMathFilePrompter {
 public:
  std::optional<TFileDialogAnswer> OpenFileName(const TFileDialogRequest& ARequest) override {
    return RunFileDialog(ARequest, false);
  }
  std::optional<TFileDialogAnswer> SaveFileName(const TFileDialogRequest& ARequest) override {
    return RunFileDialog(ARequest, true);
  }
  TPromptAnswer Ask(QWidget* AParent, const std::u16string& ACaption, const std::u16string& AText,
                    bool AWithCancel) override {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (AWithCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, ToQ(ACaption), MessageText(AText), buttons, AParent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as Cancel where that is offered, else as No, so dismissing
    // the question is never taken for Yes.
    box.setEscapeButton(AWithCancel ? QMessageBox::Cancel : QMessageBox::No);
    RunModal(box);
    const auto* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes)) return TPromptAnswer::paYes;
    if (clicked == box.button(QMessageBox::No)) return TPromptAnswer::paNo;
    return AWithCancel ? TPromptAnswer::paCancel : TPromptAnswer::paNo;
  }
  void ShowError(QWidget* AParent, const std::u16string& ACaption, const std::u16string& AText) override {
    ShowBox(AParent, QMessageBox::Critical, ACaption, AText);
  }
  void ShowInformation(QWidget* AParent, const std::u16string& ACaption, const std::u16string& AText) override {
    ShowBox(AParent, QMessageBox::Information, ACaption, AText);
  }
};

// Returns a reference to the one stored pointer, so SetFilePrompter can assign through it; null
// means that none is installed.
IMathFilePrompter*& InstalledPrompter() {
  static IMathFilePrompter* prompter = nullptr;
  return prompter;
}

}  // namespace

// The pointer is looked up on each call, so a newly installed prompter serves the next question.
IMathFilePrompter& FilePrompter() {
  static TQtFilePrompter qtPrompter;
  IMathFilePrompter* installed = InstalledPrompter();
  return installed ? *installed : qtPrompter;
}

// Null brings the Qt dialogs back. The previous pointer is returned so that a caller can restore
// it; nothing here deletes a prompter, so the installed one must outlive its use.
IMathFilePrompter* SetFilePrompter(IMathFilePrompter* APrompter) {
  IMathFilePrompter* previous = InstalledPrompter();
  InstalledPrompter() = APrompter;
  return previous;
}

}  // namespace formulant
