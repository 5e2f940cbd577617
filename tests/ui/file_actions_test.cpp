// The file actions with a scripted prompter: the filters and their indexes, the question
// before changes are lost, the lossy-format question, loading (a failed load keeps the
// formula), saving (a failed save shows the error and keeps what was there) and exporting.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "editor/widgets/math_edit_control.h"
#include "formats/container/native_container.h"
#include "foundations/text/math_error.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "platform/image.h"
#include "tests/support/text.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/scripted_file_prompter.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/file/file_failure_reason.h"
#include "ui/actions/general/zoom_action.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

using testing::ScriptedFilePrompter;
using Format = TMathDocumentFileFormat;
using Export = TMathDocumentExportFormat;

constexpr TPromptAnswer kYes = TPromptAnswer::paYes;
constexpr TPromptAnswer kNo = TPromptAnswer::paNo;
constexpr TPromptAnswer kCancel = TPromptAnswer::paCancel;

// ---- filters ----

TEST(FileFilters, TableFiltersBecomeQtFiltersWithTheirPatterns) {
  struct Case {
    std::u16string_view Table;
    std::u16string_view Qt;
  };
  const Case cases[] = {
      {u"Formulant Files (*.eqx)|*.eqx", u"Formulant Files (*.eqx)"},
      {u"MathML Files (*.mml; *.xml; *.mathml)|*.mml;*.xml;*.mathml", u"MathML Files (*.mml *.xml *.mathml)"},
      {u"Windows Bitmap Files (*.bmp,*.rle,*.dib)|*.bmp;*.rle;*.dib", u"Windows Bitmap Files (*.bmp *.rle *.dib)"},
      {u"Odd ( Files |  *.a ; ;*.b ", u"Odd ( Files (*.a *.b)"},
      {u"No patterns", u"No patterns (*)"},
      {u"Empty patterns|", u"Empty patterns (*)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtFileFilter(c.Table), c.Qt) << QString::fromStdU16String(std::u16string(c.Table)).toStdString();
}

TEST(FileFilters, EveryFormatHasItsOwnFilterInQtFormAndIndexesMapBack) {
  testing::UiTestApp();
  // What Qt's file dialog reads as a description with a list of patterns.
  const QRegularExpression qtForm(uR"(^[^()|]+ \((\*\.[a-z]+)( \*\.[a-z]+)*\)$)"_qs);
  const auto files = BuildFileFilter(kAllMathFileFormats);
  const auto exports = BuildExportFilter(kAllMathExportFormats);
  ASSERT_EQ(files.Filters.size(), 3u);
  ASSERT_EQ(exports.Filters.size(), 11u);
  QStringList all;
  for (const auto* filters : {&files.Filters, &exports.Filters})
    for (const std::u16string& filter : *filters) {
      const QString text = QString::fromStdU16String(filter);
      EXPECT_TRUE(qtForm.match(text).hasMatch()) << text.toStdString();
      all << text;
    }
  // The native filter is shared; the other twelve differ from each other, so the filter
  // the user picks names one format.
  all.removeDuplicates();
  EXPECT_EQ(all.size(), 13);
  for (int32_t i = 1; i <= 11; ++i) {
    const auto format = exports.FormatAt(i);
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(static_cast<int32_t>(*format), i - 1);
    EXPECT_EQ(exports.IndexOf(*format), i);
  }
  EXPECT_FALSE(exports.FormatAt(0).has_value());
  EXPECT_FALSE(exports.FormatAt(12).has_value());
}

TEST(FileFilters, ASetKeepsTheFixedOrderAndSkipsTheUndefinedFormat) {
  testing::UiTestApp();
  struct Case {
    TMathDocumentFileFormats Set;
    std::vector<Format> Expected;
  };
  const Case cases[] = {
      {{Format::mdffLaTeX, Format::mdffNative}, {Format::mdffNative, Format::mdffLaTeX}},
      {{Format::mdffMathML}, {Format::mdffMathML}},
      {{Format::mdffUndefine, Format::mdffLaTeX}, {Format::mdffLaTeX}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const auto filter = BuildFileFilter(c.Set);
    EXPECT_EQ(filter.Formats, c.Expected);
    EXPECT_EQ(filter.Filters.size(), c.Expected.size());
  }
  const auto exports = BuildExportFilter({Export::medfSVG, Export::medfPng, Export::mdefNative});
  EXPECT_EQ(exports.Formats, (std::vector<Export>{Export::mdefNative, Export::medfPng, Export::medfSVG}));
  EXPECT_EQ(exports.IndexOf(Export::medfJpeg), 0);
}

// The extension of a name picks among all the formats of its kind; the chosen filter's format
// stays when the extension is one of its own, unknown or missing.
TEST(FileFilters, AKnownExtensionPicksTheFormatAndTheFilterTheRest) {
  testing::UiTestApp();
  struct ExportCase {
    const char* Name;
    std::optional<Export> Chosen;
    std::optional<Export> Expected;
  };
  const ExportCase exports[] = {
      {"a.svg", Export::medfPng, Export::medfSVG},
      {"a.MML", Export::mdefOMML, Export::mdefOMML},
      {"a.mml", Export::medfPng, Export::mdefMathMLClassic},
      {"a.mathml", Export::mdefMathMLOffice, Export::mdefMathMLOffice},
      {"a.txt", Export::mdefNative, Export::medfLaTeXNative},
      {"a.latex", Export::medfLaTeXMathJax, Export::medfLaTeXMathJax},
      {"a.JFIF", std::nullopt, Export::medfJpeg},
      {"a.dib", Export::medfSVG, Export::medfBitmap},
      {"a.docx", Export::mdefMathMLClassic, Export::mdefOMML},
      {"a.eqx", Export::medfLaTeXClassic, Export::mdefNative},
      {"a", Export::medfPng, Export::medfPng},
      {"a.foo", Export::medfSVG, Export::medfSVG},
      {"a.svg.bak", Export::medfJpeg, Export::medfJpeg},
      {"dir.tex/a", Export::medfPng, Export::medfPng},
      {"a.foo", std::nullopt, std::nullopt},
  };
  for (const ExportCase& c : exports)
    EXPECT_EQ(ExportFormatOfName(QString(c.Name).toStdU16String(), c.Chosen), c.Expected) << c.Name;
  struct FileCase {
    const char* Name;
    std::optional<Format> Chosen;
    std::optional<Format> Expected;
  };
  const FileCase files[] = {
      {"sample.mml", Format::mdffLaTeX, Format::mdffMathML},
      {"sample.XML", Format::mdffNative, Format::mdffMathML},
      {"doc.eqx", Format::mdffLaTeX, Format::mdffNative},
      {"doc.txt", Format::mdffMathML, Format::mdffLaTeX},
      {"picture.png", Format::mdffLaTeX, Format::mdffLaTeX},
      {"doc", Format::mdffMathML, Format::mdffMathML},
      {"/a.b/c.d/doc.tex", std::nullopt, Format::mdffLaTeX},
  };
  for (const FileCase& c : files)
    EXPECT_EQ(FileFormatOfName(QString(c.Name).toStdU16String(), c.Chosen), c.Expected) << c.Name;
}

// ---- the Qt dialogs behind the prompter ----

// Runs the prompter's dialogs through the modal hook, which hands each to AAnswer.
class QtPrompterDialogs : public ::testing::Test {
 protected:
  void SetUp() override { testing::UiTestApp(); }
  void TearDown() override { SetModalRunner({}); }
  void Answer(std::function<int(QDialog&)> AAnswer) {
    SetModalRunner([this, AAnswer](QDialog& ADialog) {
      ++shown;
      return AAnswer(ADialog);
    });
  }
  int shown = 0;
};

TEST_F(QtPrompterDialogs, QuestionsAndErrorsShowTheirTextsAsPlainText) {
  const std::u16string name = u"<b>bold</b>.eqx";
  struct Case {
    QMessageBox::StandardButton Click;
    bool WithCancel;
    TPromptAnswer Expected;
  };
  const Case cases[] = {
      {QMessageBox::Yes, true, TPromptAnswer::paYes},
      {QMessageBox::No, true, TPromptAnswer::paNo},
      {QMessageBox::Cancel, true, TPromptAnswer::paCancel},
      {QMessageBox::No, false, TPromptAnswer::paNo},
  };
  for (const Case& c : cases) {
    Answer([&](QDialog& ADialog) {
      auto* box = qobject_cast<QMessageBox*>(&ADialog);
      EXPECT_NE(box, nullptr);
      if (!box) return 0;
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_TRUE(box->text().contains(QString::fromStdU16String(name)));
      EXPECT_FALSE(box->text().contains(u'\r'));
      EXPECT_EQ(box->button(QMessageBox::Cancel) != nullptr, c.WithCancel);
      box->button(c.Click)->click();
      return box->result();
    });
    EXPECT_EQ(FilePrompter().Ask(nullptr, u"Confirm", FormatMathString(kStrMayContainFeaturesThatAreNot, {name}), c.WithCancel), c.Expected);
  }
  Answer([&](QDialog& ADialog) {
    auto* box = qobject_cast<QMessageBox*>(&ADialog);
    EXPECT_NE(box, nullptr);
    if (box) {
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->text(), QString::fromStdU16String(name));
    }
    return 0;
  });
  FilePrompter().ShowError(nullptr, u"Error", name);
  EXPECT_EQ(shown, 5);
}

TEST_F(QtPrompterDialogs, FileDialogShowsTheFiltersAndAnswersTheChosenOnesIndex) {
  QTemporaryDir folder;
  const auto filter = BuildFileFilter(kAllMathFileFormats);
  TFileDialogRequest request;
  request.Title = u"Save";
  request.Filters = filter.Filters;
  request.FilterIndex = 2;
  request.FileName = (folder.path() + "/draft").toStdU16String();
  Answer([&](QDialog& ADialog) {
    auto* dialog = qobject_cast<QFileDialog*>(&ADialog);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    EXPECT_EQ(dialog->windowTitle(), "Save");
    EXPECT_EQ(dialog->nameFilters().size(), 3);
    EXPECT_EQ(dialog->selectedNameFilter().toStdU16String(), filter.Filters[1]);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    // The user picks the LaTeX filter and types a name without extension.
    dialog->selectNameFilter(QString::fromStdU16String(filter.Filters[2]));
    emit dialog->filterSelected(QString::fromStdU16String(filter.Filters[2]));
    EXPECT_EQ(dialog->defaultSuffix(), "tex");
    dialog->selectFile("formula");
    return static_cast<int>(QDialog::Accepted);
  });
  const std::optional<TFileDialogAnswer> answer = FilePrompter().SaveFileName(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->FilterIndex, 3);
  EXPECT_EQ(QFileInfo(QString::fromStdU16String(answer->FileName)).fileName().left(7), "formula");

  Answer([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  EXPECT_FALSE(FilePrompter().OpenFileName(request).has_value());
}

// The open dialog gives the file named, with or without an extension, whatever filter is
// chosen and whatever default extension the program has; the save dialog adds the filter's.
TEST_F(QtPrompterDialogs, TheOpenDialogAddsNoExtensionToATypedName) {
  QTemporaryDir folder;
  for (const char* name : {"noext", "noext.tex", "noext.eqx"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  const auto filter = BuildFileFilter(kAllMathFileFormats);
  struct Case {
    bool Save;
    int32_t FilterIndex;  // shown first
    int32_t Chosen;       // chosen by the user
    const char* Expected;
  };
  const Case cases[] = {
      {false, 1, 1, "noext"}, {false, 3, 3, "noext"}, {false, 1, 3, "noext"},
      {true, 1, 3, "noext.tex"}, {true, 3, 1, "noext.eqx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Save ? "save" : "open") + " " + std::to_string(c.FilterIndex) + " " +
                 std::to_string(c.Chosen));
    TFileDialogRequest request;
    request.Filters = filter.Filters;
    request.FilterIndex = c.FilterIndex;
    request.InitialDir = folder.path().toStdU16String();
    request.DefaultExt = u".eqx";
    Answer([&](QDialog& ADialog) {
      auto* dialog = qobject_cast<QFileDialog*>(&ADialog);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return 0;
      const QString chosen = QString::fromStdU16String(filter.Filters[static_cast<size_t>(c.Chosen - 1)]);
      dialog->selectNameFilter(chosen);
      emit dialog->filterSelected(chosen);
      if (!c.Save) {
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty()) << dialog->defaultSuffix().toStdString();
      }
      dialog->selectFile("noext");
      return static_cast<int>(QDialog::Accepted);
    });
    const std::optional<TFileDialogAnswer> answer =
        c.Save ? FilePrompter().SaveFileName(request) : FilePrompter().OpenFileName(request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(QString::fromStdU16String(answer->FileName), folder.filePath(c.Expected));
    EXPECT_EQ(answer->FilterIndex, c.Chosen);
  }
}

// ---- the actions on an editor ----

// An editor in a window, the five actions in one owner, a scripted prompter and a folder.
class FileActions : public testing::EditInWindow<TMathEditControl> {
 protected:
  void SetUp() override {
    EditInWindow::SetUp();
    control = edit;
    owner = std::make_unique<QObject>();
    newAction = new TMathNewAction(owner.get());
    openAction = new TMathOpenAction(owner.get());
    saveAction = new TMathSaveAction(owner.get());
    saveAsAction = new TMathSaveAsAction(owner.get());
    exportAction = new TMathExportAction(owner.get());
    ASSERT_TRUE(folder.isValid());
    SetFormula(u"\\frac{a}{b}+c");
  }
  void TearDown() override {
    EXPECT_TRUE(prompter.AllAnswersUsed());
    owner.reset();
    EditInWindow::TearDown();
  }

  TMathEditControlCore& Core() { return control->Model(); }
  void SetFormula(std::u16string_view ALatex) {
    Core().LoadFromLatex(u"", ALatex, std::nullopt);
    Core().SetModified(false);
  }
  // An edit as the user makes one: the control is modified.
  void Edit() {
    Core().InsertChar(U'x');
    ASSERT_TRUE(Core().Modified());
  }
  std::string Formula() {
    const TBytes bytes = Core().ExportStream(Export::medfLaTeXNative, std::nullopt);
    return std::string(bytes.begin(), bytes.end());
  }
  std::u16string Path(const char* AName) { return folder.filePath(AName).toStdU16String(); }
  static std::string FileText(const std::u16string& APath) {
    QFile file(QString::fromStdU16String(APath));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }
  static void WriteFile(const std::u16string& APath, const QByteArray& ABytes) {
    QFile file(QString::fromStdU16String(APath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
  }
  // Saves the formula as the file through Save As (filter index of the format) and answers
  // the lossy question with Yes.
  void SaveAsFile(const std::u16string& APath, int32_t AFilterIndex) {
    prompter.AnswerDialog(TFileDialogAnswer{APath, AFilterIndex});
    if (AFilterIndex != 1) prompter.AnswerQuestion(kYes);
    ASSERT_TRUE(saveAsAction->SaveAs(*control));
    ASSERT_FALSE(Core().Modified());
  }
  std::u16string LossyQuestion(const std::u16string& APath) {
    return FormatMathString(kStrMayContainFeaturesThatAreNot, {FileNamePart(APath)});
  }

  ScriptedFilePrompter prompter;
  QTemporaryDir folder;
  TMathEditControl* control = nullptr;
  std::unique_ptr<QObject> owner;
  TMathNewAction* newAction = nullptr;
  TMathOpenAction* openAction = nullptr;
  TMathSaveAction* saveAction = nullptr;
  TMathSaveAsAction* saveAsAction = nullptr;
  TMathExportAction* exportAction = nullptr;
};

TEST_F(FileActions, NewOnAModifiedDocumentAsksAndFollowsTheAnswer) {
  struct Case {
    const char* Name;
    TPromptAnswer Answer;
    bool HasFile;
    bool FileSaves;  // the file's folder exists
    bool Reset;      // the formula is replaced by the empty one
    bool FileWritten;
  };
  const Case cases[] = {
      {"cancel keeps everything", kCancel, true, true, false, false},
      {"no discards", kNo, true, true, true, false},
      {"yes saves, then resets", kYes, true, true, true, true},
      {"yes with a failing save keeps the formula", kYes, true, false, false, false},
      {"yes on a document never saved, Save As cancelled", kYes, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(folder.filePath("doc.eqx"));
    SetFormula(u"\\frac{a}{b}+c");
    if (c.HasFile && c.FileSaves) {
      SaveAsFile(Path("doc.eqx"), 1);
      QFile::remove(folder.filePath("doc.eqx"));
    } else if (c.HasFile) {
      // The remembered file is in a folder that is gone.
      ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
      SaveAsFile(Path("gone/doc.eqx"), 1);
      ASSERT_TRUE(QDir(folder.filePath("gone")).removeRecursively());
    }
    Edit();
    const std::string before = Formula();
    const size_t errorsBefore = prompter.Errors.size();
    prompter.AnswerQuestion(c.Answer);
    if (!c.HasFile) prompter.AnswerDialog(std::nullopt);
    newAction->ExecuteTarget(control);
    ASSERT_FALSE(prompter.Questions.empty());
    EXPECT_EQ(prompter.Questions.back().Caption, GetMathString(kStrConfirm));
    EXPECT_TRUE(prompter.Questions.back().WithCancel);
    EXPECT_EQ(prompter.Questions.back().Text.rfind(u"Save changes to ", 0), 0u);
    if (c.Reset) {
      EXPECT_NE(Formula(), before);
      EXPECT_FALSE(Core().Modified());
      EXPECT_TRUE(Core().DocumentFilename().empty());
    } else {
      EXPECT_EQ(Formula(), before);
      EXPECT_TRUE(Core().Modified());
    }
    EXPECT_EQ(QFile::exists(QString::fromStdU16String(Path("doc.eqx"))), c.FileWritten);
    EXPECT_EQ(prompter.Errors.size(), errorsBefore + (c.FileSaves || !c.HasFile ? 0 : 1));
  }
}

TEST_F(FileActions, QuerySaveAsksOnlyForChangesAndNamesTheFile) {
  EXPECT_TRUE(saveAction->QuerySave(*control));
  EXPECT_TRUE(prompter.Questions.empty());

  SaveAsFile(Path("named.eqx"), 1);
  Edit();
  prompter.AnswerQuestion(kNo);
  EXPECT_TRUE(saveAction->QuerySave(*control));
  ASSERT_EQ(prompter.Questions.size(), 1u);
  EXPECT_EQ(prompter.Questions[0].Text, u"Save changes to named.eqx?");
  prompter.AnswerQuestion(kCancel);
  EXPECT_FALSE(saveAction->QuerySave(*control));
  prompter.AnswerQuestion(kYes);
  EXPECT_TRUE(saveAction->QuerySave(*control));
  EXPECT_FALSE(Core().Modified());
  EXPECT_NE(FileText(Path("named.eqx")).size(), 0u);
}

TEST_F(FileActions, SavingALatexDocumentAsksTheLossyQuestionOnceAndNoSavesNothing) {
  const std::u16string path = Path("sum.tex");
  WriteFile(path, "a+b");
  prompter.AnswerDialog(TFileDialogAnswer{path, 3});
  openAction->ExecuteTarget(control);
  ASSERT_EQ(Core().DocumentFileFormat(), Format::mdffLaTeX);
  EXPECT_EQ(openAction->LastFilterIndex, 3);

  Edit();
  prompter.AnswerQuestion(kNo);
  EXPECT_FALSE(saveAction->SaveDocument(*control));
  EXPECT_EQ(FileText(path), "a+b");
  ASSERT_EQ(prompter.Questions.size(), 1u);
  EXPECT_EQ(prompter.Questions[0].Text, LossyQuestion(path));
  EXPECT_FALSE(prompter.Questions[0].WithCancel);

  // Still armed after No; Yes saves, and the next save asks nothing.
  prompter.AnswerQuestion(kYes);
  saveAction->ExecuteTarget(control);
  EXPECT_EQ(prompter.Questions.size(), 2u);
  EXPECT_NE(FileText(path), "a+b");
  Edit();
  saveAction->ExecuteTarget(control);
  EXPECT_EQ(prompter.Questions.size(), 2u);
  EXPECT_FALSE(Core().Modified());
}

TEST_F(FileActions, SaveAsInALossyFormatAsksOnceForItAndTheFollowingSave) {
  const std::u16string path = Path("saved.tex");
  Edit();
  prompter.AnswerDialog(TFileDialogAnswer{path, 3});
  prompter.AnswerQuestion(kYes);
  saveAsAction->ExecuteTarget(control);
  EXPECT_EQ(Core().DocumentFilename(), path);
  EXPECT_EQ(prompter.Questions.size(), 1u);
  Edit();
  saveAction->ExecuteTarget(control);
  EXPECT_EQ(prompter.Questions.size(), 1u);
  EXPECT_FALSE(Core().Modified());

  // Declining the question in Save As writes nothing.
  prompter.AnswerDialog(TFileDialogAnswer{Path("other.mml"), 2});
  prompter.AnswerQuestion(kNo);
  EXPECT_FALSE(saveAsAction->SaveAs(*control));
  EXPECT_FALSE(QFile::exists(QString::fromStdU16String(Path("other.mml"))));
  EXPECT_EQ(Core().DocumentFilename(), path);
}

TEST_F(FileActions, SaveAsProposesTheDocumentsOwnFileAndFormat) {
  SaveAsFile(Path("proposal.mml"), 2);
  prompter.AnswerDialog(std::nullopt);
  saveAsAction->ExecuteTarget(control);
  ASSERT_EQ(prompter.Requests.size(), 2u);
  const TFileDialogRequest& request = prompter.Requests[1];
  EXPECT_TRUE(prompter.RequestIsSave[1]);
  EXPECT_EQ(request.FileName, Path("proposal"));
  EXPECT_EQ(request.FilterIndex, 2);
  EXPECT_EQ(request.Title, GetMathString(kStrSave));
  EXPECT_EQ(request.Filters.size(), 3u);
  EXPECT_EQ(request.DefaultExt, u".eqx");
}

TEST_F(FileActions, SaveOnADocumentWithoutAFileRunsSaveAs) {
  Edit();
  // Save As cancelled: nothing saved, and the close question says no.
  prompter.AnswerDialog(std::nullopt);
  EXPECT_FALSE(saveAction->SaveDocument(*control));
  prompter.AnswerQuestion(kYes);
  prompter.AnswerDialog(std::nullopt);
  EXPECT_FALSE(saveAction->QuerySave(*control));
  EXPECT_TRUE(Core().Modified());

  prompter.AnswerDialog(TFileDialogAnswer{Path("first.eqx"), 1});
  saveAction->ExecuteTarget(control);
  EXPECT_EQ(Core().DocumentFilename(), Path("first.eqx"));
  EXPECT_FALSE(Core().Modified());
}

TEST_F(FileActions, AFailingSaveAsShowsTheErrorAndKeepsTheDocumentState) {
  SaveAsFile(Path("kept.eqx"), 1);
  const std::string kept = FileText(Path("kept.eqx"));
  Edit();
  prompter.AnswerDialog(TFileDialogAnswer{Path("no/such/folder/x.eqx"), 1});
  EXPECT_NO_THROW(saveAsAction->ExecuteTarget(control));
  ASSERT_EQ(prompter.Errors.size(), 1u);
  EXPECT_EQ(prompter.Errors[0].Caption, GetMathString(kStrError));
  EXPECT_EQ(prompter.Errors[0].Text.rfind(FormatMathString(kStrErrorSavingFile, {u"x.eqx", u""}), 0), 0u)
      << testing::U8(prompter.Errors[0].Text);
  EXPECT_TRUE(Core().Modified());
  EXPECT_EQ(Core().DocumentFilename(), Path("kept.eqx"));
  EXPECT_EQ(FileText(Path("kept.eqx")), kept);

  // Save over a file whose place was taken by a folder: the error, and the folder as it was.
  QFile::remove(folder.filePath("kept.eqx"));
  ASSERT_TRUE(QDir(folder.path()).mkpath("kept.eqx/inside"));
  EXPECT_FALSE(saveAction->SaveDocument(*control));
  EXPECT_EQ(prompter.Errors.size(), 2u);
  EXPECT_TRUE(QDir(folder.filePath("kept.eqx/inside")).exists());
  EXPECT_TRUE(Core().Modified());
}

// A save that fails names the file and gives the system's reason, in the shape of a failed
// load, in the current language; the file that was there stays as it was, and so does the
// document's state. Save, Save As and Export alike.
TEST_F(FileActions, AFailedSaveNamesTheFileAndTheSystemsReasonAndKeepsTheOldFile) {
  enum class Way { Save, SaveAs, Export };
  struct Case {
    const char* Name;
    const char* File;
    Way By;
    int Error;  // the system's error the reason names
    bool Root;  // also fails for the superuser
  };
  const Case cases[] = {
      {"Save As into a folder that does not exist", "missing/a.eqx", Way::SaveAs, ENOENT, true},
      {"Save onto a path that is a folder", "folder.eqx", Way::Save, EISDIR, true},
      {"Save onto a read-only file", "locked.eqx", Way::Save, EACCES, false},
      {"Save As onto a read-only file", "locked.eqx", Way::SaveAs, EACCES, false},
      {"Export into a folder that does not exist", "missing/a.svg", Way::Export, ENOENT, true},
      {"Export onto a path that is a folder", "folder.eqx", Way::Export, EISDIR, true},
  };
  const std::u16string kept = Path("kept.eqx");
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    const bool russian = language == TMathRusLanguage::Class();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (russian ? " in Russian" : ""));
      if (!c.Root && ::geteuid() == 0) continue;  // permissions do not bind the superuser
      const std::u16string path = Path(c.File);
      // The document was saved to its file, which is then replaced by what makes the save fail.
      QFile::remove(QString::fromStdU16String(kept));
      SaveAsFile(c.By == Way::Save ? path : kept, 1);
      Edit();
      const std::string formula = Formula();
      const std::u16string documentFile = Core().DocumentFilename();
      QFile::remove(QString::fromStdU16String(path));
      std::string old;
      if (c.Error == EISDIR) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromStdU16String(path) + "/inside"));
      } else if (c.Error == EACCES) {
        WriteFile(path, QByteArray("old content"));
        ASSERT_TRUE(QFile::setPermissions(QString::fromStdU16String(path), QFileDevice::ReadOwner));
        old = "old content";
      }
      const size_t errors = prompter.Errors.size();
      bool done = true;
      switch (c.By) {
        case Way::Save: done = saveAction->SaveDocument(*control); break;
        case Way::SaveAs:
          prompter.AnswerDialog(TFileDialogAnswer{path, 1});
          done = saveAsAction->SaveAs(*control);
          break;
        case Way::Export: done = exportAction->ExportToFile(*control, path, Export::medfSVG); break;
      }
      EXPECT_FALSE(done);
      ASSERT_EQ(prompter.Errors.size(), errors + 1);
      EXPECT_EQ(prompter.Errors.back().Caption, GetMathString(kStrError));
      const std::u16string& text = prompter.Errors.back().Text;
      const std::u16string named = FormatMathString(kStrErrorSavingFile, {FileNamePart(path), u""});
      ASSERT_EQ(text.substr(0, named.size()), named) << testing::U8(text);
      const std::u16string reason = text.substr(named.size());
      // The system's reason in the interface language: the system's English words only in English.
      EXPECT_EQ(reason.find(QString::fromUtf8(std::strerror(c.Error)).toStdU16String()) != std::u16string::npos,
                !russian)
          << testing::U8(reason);
      EXPECT_NE(reason.find(FileFailureReason(c.Error)), std::u16string::npos) << testing::U8(reason);
      EXPECT_NE(reason.find(path), std::u16string::npos) << testing::U8(reason);
      EXPECT_EQ(text, FormatMathString(kStrErrorSavingFile, {FileNamePart(path), reason}));
      // Nothing changed: the old file or folder, the formula, the document's file and state.
      if (c.Error == EISDIR) {
        EXPECT_TRUE(QDir(QString::fromStdU16String(path) + "/inside").exists());
      } else if (c.Error == EACCES) {
        EXPECT_EQ(FileText(path), old);
        QFile::setPermissions(QString::fromStdU16String(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      } else {
        EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path)));
      }
      EXPECT_EQ(Formula(), formula);
      EXPECT_EQ(Core().DocumentFilename(), documentFile);
      EXPECT_TRUE(Core().Modified());
      QDir(QString::fromStdU16String(path)).removeRecursively();
    }
  }
  SetMathLanguage(TMathEngUSLanguage::Class());
}

// The words for a file that could not be opened, read, written or replaced, the system's
// reason among them, and for an image that could not be written, come in the interface
// language; a file that could not be opened also names the format it was to be read in.
TEST_F(FileActions, TheWordsAroundTheSystemsReasonComeInTheInterfaceLanguage) {
  enum class Way { Open, Save, SaveAs, Export };
  struct Case {
    const char* Name;
    Way By;
    const char* File;
    int32_t FilterIndex;
    int Error;  // the system's error; 0 for an image over the size limit
    const char* English;
    const char* Russian;
    const char16_t* Tried;  // the format an open names
    const char* RussianReason;
  };
  const Case cases[] = {
      {"Save As into a folder that does not exist", Way::SaveAs, "missing/a.eqx", 1, ENOENT, "Cannot write",
       "Не удаётся записать", nullptr, "Нет такого файла или каталога"},
      {"Save onto a path that is a folder", Way::Save, "folder.eqx", 1, EISDIR, "Cannot replace",
       "Не удаётся заменить", nullptr, "Это каталог"},
      {"Export into a folder that does not exist", Way::Export, "missing/a.svg", 11, ENOENT, "Cannot write",
       "Не удаётся записать", nullptr, "Нет такого файла или каталога"},
      {"Open a file that is not there", Way::Open, "none.eqx", 1, ENOENT, "Cannot open", "Не удаётся открыть",
       u"Formulant", "Нет такого файла или каталога"},
      {"Open a folder", Way::Open, "folder.tex", 3, EISDIR, "Cannot read", "Не удаётся прочитать", u"LaTeX",
       "Это каталог"},
      {"Export an image over the size limit", Way::Export, "huge.png", 10, 0, "The image is too large.",
       "Изображение слишком велико.", nullptr, nullptr},
  };
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    const bool russian = language == TMathRusLanguage::Class();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (russian ? " in Russian" : " in English"));
      const std::u16string path = Path(c.File);
      QDir(QString::fromStdU16String(path)).removeRecursively();
      SetFormula(u"\\frac{a}{b}+c");
      const int32_t size = Core().EquationProperties().GetFontsizeDouble();
      if (c.Error == 0) {
        // About 100 million pixels, over the files' limit of 64 million.
        const std::unique_ptr<platform::Image> small = Core().GetDocumentBitmap();
        ASSERT_NE(small, nullptr);
        const double scale = std::sqrt(100.0e6 / (static_cast<double>(small->Width()) * small->Height()));
        Core().EquationProperties().SetFontsizeDouble(static_cast<int32_t>(size * scale));
      }
      if (c.By == Way::Save) {
        SaveAsFile(path, c.FilterIndex);
        QFile::remove(QString::fromStdU16String(path));
        Edit();
      }
      if (c.Error == EISDIR) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromStdU16String(path) + "/inside"));
      }
      const size_t errors = prompter.Errors.size();
      switch (c.By) {
        case Way::Open:
          prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
          openAction->ExecuteTarget(control);
          break;
        case Way::Save: saveAction->ExecuteTarget(control); break;
        case Way::SaveAs:
          prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
          saveAsAction->ExecuteTarget(control);
          break;
        case Way::Export:
          prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
          exportAction->ExecuteTarget(control);
          break;
      }
      Core().EquationProperties().SetFontsizeDouble(size);
      ASSERT_EQ(prompter.Errors.size(), errors + 1);
      const std::string words = russian ? c.Russian : c.English;
      const std::string quoted = russian ? "«" + testing::U8(path) + "»" : "\"" + testing::U8(path) + "\"";
      std::string reason =
          c.Error == 0 ? words : words + " " + quoted + ": " + (russian ? c.RussianReason : std::strerror(c.Error));
      if (c.Tried)
        reason = testing::U8(FormatMathString(kStrTheFileCannotBeRead, {c.Tried})) + "\r\n" + reason;
      const TMathStringId framing = c.By == Way::Open ? kStrErrorLoadingFile : kStrErrorSavingFile;
      EXPECT_EQ(testing::U8(prompter.Errors.back().Text),
                testing::U8(FormatMathString(framing, {FileNamePart(path), QString::fromStdString(reason).toStdU16String()})));
      if (russian) {
        EXPECT_EQ(testing::U8(prompter.Errors.back().Text).find("Cannot"), std::string::npos);
        if (c.Error) {
          EXPECT_EQ(testing::U8(prompter.Errors.back().Text).find(std::strerror(c.Error)), std::string::npos);
        }
      }
      QDir(QString::fromStdU16String(path)).removeRecursively();
    }
  }
  SetMathLanguage(TMathEngUSLanguage::Class());
}

// The question before changes are lost never shows an empty name: a document never saved is
// called by the name of a new document, in the current language.
TEST_F(FileActions, TheSaveQuestionCallsANewDocumentByItsUntitledName) {
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    SCOPED_TRACE(language == TMathRusLanguage::Class() ? "in Russian" : "in English");
    struct Case {
      const char* Name;
      const char* File;  // empty: never saved
    };
    const Case cases[] = {{"untitled", ""}, {"named", "named.eqx"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      SetFormula(u"a");
      if (*c.File) SaveAsFile(Path(c.File), 1);
      Edit();
      prompter.AnswerQuestion(kCancel);
      EXPECT_FALSE(saveAction->QuerySave(*control));
      ASSERT_FALSE(prompter.Questions.empty());
      const std::u16string name = *c.File ? QString::fromUtf8(c.File).toStdU16String() : GetMathString(kStrUntitled);
      ASSERT_FALSE(name.empty());
      EXPECT_EQ(prompter.Questions.back().Text, FormatMathString(kStrSaveChangesTo, {name}));
      EXPECT_NE(prompter.Questions.back().Text, FormatMathString(kStrSaveChangesTo, {u""}));
    }
  }
  EXPECT_EQ(prompter.Questions[0].Text, u"Save changes to Untitled?");
  EXPECT_EQ(prompter.Questions[2].Text, u"Сохранить изменения в «Без имени»?");
  SetMathLanguage(TMathEngUSLanguage::Class());
}

// A file that does not read leaves the formula as it was and says which file failed and why,
// in the words of the reader that refused it, in the current language.
TEST_F(FileActions, AFailedLoadKeepsTheFormulaAndNamesTheFileAndTheReason) {
  SaveAsFile(Path("whole.eqx"), 1);
  const QByteArray whole = QByteArray::fromStdString(FileText(Path("whole.eqx")));
  ASSERT_GT(whole.size(), 20);
  QByteArray noise(300, 0);
  std::mt19937 random(7);
  for (char& byte : noise) byte = static_cast<char>(random());
  // What the readers say: a native stream that breaks off or is none, a file that holds no
  // formula of the chosen format, and the LaTeX and MathML readers' own complaints.
  // Every reason a reader gives comes after the format it read the file in.
  enum class Reason { BadHeader, NoFormula, ReadersOwn, FileSystem };
  struct Case {
    const char* Name;
    const char* File;
    QByteArray Content;
    int32_t FilterIndex;
    Reason Why;
    const char16_t* Tried = u"Formulant";  // the format the file was read in
  };
  // A native file whose only block is the end.
  const QByteArray empty = whole.left(6) + QByteArray("\x01\x00\x00\x01\x00\x00\x00\x00", 8);
  const Case cases[] = {
      {"a damaged native file", "bad.eqx", QByteArray("\x01\x02not a formula at all"), 1, Reason::BadHeader},
      {"a truncated native file", "cut.eqx", whole.left(whole.size() / 2), 1, Reason::BadHeader},
      {"random bytes as a native file", "noise.eqx", noise, 1, Reason::BadHeader},
      {"random bytes as MathML", "noise.mml", noise, 2, Reason::NoFormula, u"MathML"},
      {"markup that is no MathML", "page.mml", QByteArray("<html><math/></html>"), 3, Reason::NoFormula,
       u"MathML"},
      {"a native file without a formula named .tex", "empty.tex", empty, 3, Reason::NoFormula, u"Formulant"},
      {"XML of another kind named .txt", "page.txt", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), 3,
       Reason::NoFormula, u"MathML"},
      {"MathML that is no XML", "bad.mml", QByteArray("<math><mfrac>"), 2, Reason::NoFormula, u"MathML"},
      {"MathML that is no XML named .tex", "bad.tex", QByteArray("<math><mfrac>"), 3, Reason::NoFormula, u"MathML"},
      {"MathML the reader refuses", "one.mml", QByteArray("<math><mfrac><mi>a</mi></mfrac></math>"), 2,
       Reason::ReadersOwn, u"MathML"},
      {"LaTeX that does not read", "bad.tex", QByteArray("\\frac{1}{"), 3, Reason::ReadersOwn, u"LaTeX"},
      {"LaTeX that does not read named .mml", "latex.mml", QByteArray("\\B{x}"), 2, Reason::ReadersOwn, u"LaTeX"},
      {"a file that is not there", "missing.eqx", QByteArray(), 1, Reason::FileSystem},
  };
  // The reader's own message, from a control of its own.
  auto readersOwn = [this](const QByteArray& AContent, int32_t) {
    TMathEditControlCore scratch;
    scratch.SetLatexOptions(Core().LatexOptions());
    const std::u16string text = QString::fromUtf8(AContent).toStdU16String();
    try {
      if (AContent.startsWith('<')) scratch.LoadFromMathML(u"", text, std::nullopt);
      else scratch.LoadFromLatex(u"", text, std::nullopt);
    } catch (const EMathException& e) {
      return e.Message();
    }
    return std::u16string();
  };
  std::vector<std::u16string> opened;
  TConnection opening = openAction->OnOpenFile.Connect([&](QObject*, TMathEditControl* AControl, const std::u16string& AFile, Format) {
    EXPECT_EQ(AControl, control);
    opened.push_back(AFile);
  });
  std::vector<std::u16string> english;
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    const bool russian = language == TMathRusLanguage::Class();
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(std::string(c.Name) + (russian ? " in Russian" : ""));
      SetFormula(u"\\sqrt{x}");
      const std::string before = Formula();
      const std::u16string path = Path(c.File);
      if (!c.Content.isEmpty()) WriteFile(path, c.Content);
      const size_t errors = prompter.Errors.size();
      prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
      openAction->ExecuteTarget(control);
      EXPECT_EQ(Formula(), before);
      EXPECT_FALSE(Core().Modified());
      ASSERT_EQ(prompter.Errors.size(), errors + 1);
      const std::u16string& text = prompter.Errors.back().Text;
      EXPECT_EQ(prompter.Errors.back().Caption, GetMathString(kStrError));
      const std::u16string named = FormatMathString(kStrErrorLoadingFile, {FileNamePart(path), u""});
      EXPECT_EQ(text.substr(0, named.size()), named) << testing::U8(text);
      std::u16string reason;
      switch (c.Why) {
        case Reason::BadHeader:
          reason = FormatMathString(kStrTheFileHoldsNoFormulaIn, {c.Tried}) + u"\r\n" +
                   MathErrorText(TMathErrorId::meInvalidHeader);
          break;
        case Reason::NoFormula:
          reason = FormatMathString(kStrTheFileHoldsNoFormulaIn, {c.Tried});
          EXPECT_NE(reason.find(c.Tried), std::u16string::npos);
          break;
        case Reason::ReadersOwn:
          reason = FormatMathString(kStrTheFileHoldsNoFormulaIn, {c.Tried}) + u"\r\n" +
                   readersOwn(c.Content, c.FilterIndex);
          break;
        case Reason::FileSystem:
          reason = text.substr(std::min(named.size(), text.size()));
          EXPECT_NE(reason.find(FileNamePart(path)), std::u16string::npos) << testing::U8(reason);
          break;
      }
      ASSERT_FALSE(reason.empty());
      EXPECT_EQ(text, FormatMathString(kStrErrorLoadingFile, {FileNamePart(path), reason})) << testing::U8(text);
      if (!russian) {
        english.push_back(reason);
      } else if (c.Why != Reason::FileSystem) {
        EXPECT_NE(reason, english[i]) << "the reason in the language";
      }
      ASSERT_FALSE(opened.empty());
      EXPECT_EQ(opened.back(), path);
    }
  }
  SetMathLanguage(TMathEngUSLanguage::Class());
}

// A name whose extension is none of the program's formats is read in the chosen filter's.
TEST_F(FileActions, OpenReadsTheFormatOfTheChosenFilterForAnUnknownExtension) {
  openAction->Formats = {Format::mdffMathML};
  const std::u16string path = Path("formula.math");
  WriteFile(path, "<math><mfrac><mi>p</mi><mi>q</mi></mfrac></math>");
  prompter.AnswerDialog(TFileDialogAnswer{path, 1});
  openAction->ExecuteTarget(control);
  ASSERT_EQ(prompter.Requests.size(), 1u);
  EXPECT_FALSE(prompter.RequestIsSave[0]);
  EXPECT_EQ(prompter.Requests[0].Filters.size(), 1u);
  EXPECT_EQ(prompter.Requests[0].Title, GetMathString(kStrOpen));
  EXPECT_TRUE(prompter.Errors.empty());
  EXPECT_EQ(Core().DocumentFileFormat(), Format::mdffMathML);
  EXPECT_NE(Formula().find("frac"), std::string::npos);
}

// What a file holds, told by its first bytes.
enum class Holds { Native, MathML, LaTeX, OMML, SVG, PNG, JPEG, BMP, Docx };

Holds WhatTheFileHolds(const std::string& ABytes) {
  std::string text = ABytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  uint32_t signature = 0;
  for (size_t i = 0; i < 4 && i < text.size(); ++i) signature |= uint32_t{static_cast<uint8_t>(text[i])} << (8 * i);
  if (signature == MathStreamSignature) return Holds::Native;
  if (text.starts_with("\x89PNG")) return Holds::PNG;
  if (text.starts_with(std::string("PK\x03\x04", 4))) return Holds::Docx;
  if (text.starts_with("\xFF\xD8")) return Holds::JPEG;
  if (text.starts_with("BM")) return Holds::BMP;
  if (text.find("<svg") != std::string::npos) return Holds::SVG;
  if (text.find("oMath") != std::string::npos) return Holds::OMML;
  if (text.find("<math") != std::string::npos) return Holds::MathML;
  return Holds::LaTeX;
}

const char* NameOf(Holds AHolds) {
  static const char* const names[] = {"native", "MathML", "LaTeX", "OMML", "SVG", "PNG", "JPEG", "BMP", "docx"};
  return names[static_cast<int>(AHolds)];
}

// Where the name's extension is one of the program's formats, that format is read and written
// in Open, Save As and Export, whatever filter the dialog had; a filter whose own patterns hold
// the extension keeps its format (the MathML flavours, OMML and the LaTeX dialects share
// extensions). Save writes the format the document was read in, whatever the name. Every file
// written opens back to the same formula.
TEST_F(FileActions, AKnownExtensionPicksTheFormatWhateverTheFilterIs) {
  enum class Way { Open, Save, SaveAs, Export };
  struct Case {
    const char* Name;
    Way By;
    const char* File;
    int32_t FilterIndex;  // of the action's dialog (Save: the format the document remembers)
    Holds Expected;       // what the file holds, or is read as
  };
  const Case cases[] = {
      {"Open MathML with the LaTeX filter", Way::Open, "sample.mml", 3, Holds::MathML},
      {"Open MathML in .xml with the native filter", Way::Open, "sample.xml", 1, Holds::MathML},
      {"Open LaTeX with the MathML filter", Way::Open, "sample.tex", 2, Holds::LaTeX},
      {"Open native with the LaTeX filter, upper case", Way::Open, "SAMPLE.EQX", 3, Holds::Native},
      {"Save a LaTeX document named .mml keeps LaTeX", Way::Save, "named.mml", 3, Holds::LaTeX},
      {"Save a MathML document named .tex keeps MathML", Way::Save, "named.tex", 2, Holds::MathML},
      {"Save As .eqx with the LaTeX filter", Way::SaveAs, "doc.eqx", 3, Holds::Native},
      {"Save As .tex with the native filter", Way::SaveAs, "doc.tex", 1, Holds::LaTeX},
      {"Save As .mathml with the LaTeX filter", Way::SaveAs, "doc.mathml", 3, Holds::MathML},
      {"Export .svg with the PNG filter", Way::Export, "e.svg", 10, Holds::SVG},
      {"Export .png with the SVG filter", Way::Export, "e.png", 11, Holds::PNG},
      {"Export .jpeg with the bitmap filter", Way::Export, "e.jpeg", 8, Holds::JPEG},
      {"Export .bmp with the JPEG filter", Way::Export, "e.bmp", 9, Holds::BMP},
      {"Export .eqx with the LaTeX filter", Way::Export, "e.eqx", 5, Holds::Native},
      {"Export .tex with the native filter", Way::Export, "e.tex", 1, Holds::LaTeX},
      {"Export .docx with the MathML filter", Way::Export, "e.docx", 2, Holds::Docx},
      {"Export .docx with the OMML filter", Way::Export, "o.docx", 4, Holds::Docx},
      {"Export .docx with the PNG filter", Way::Export, "p.docx", 10, Holds::Docx},
      {"Export .mml with the OMML filter keeps OMML", Way::Export, "o.mml", 4, Holds::OMML},
      {"Export .xml with the office MathML filter keeps it", Way::Export, "m.xml", 3, Holds::MathML},
  };
  const std::u16string formula = u"\\frac{a}{b}+\\sqrt{c}";
  // The formula in each readable format, as the other files are made: by the writers.
  SetFormula(formula);
  const std::string expected = Formula();
  auto bytesOf = [this](Export AFormat) {
    const TBytes bytes = Core().ExportStream(AFormat, std::nullopt);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  };
  const QByteArray native = bytesOf(Export::mdefNative);
  const QByteArray mathml = bytesOf(Export::mdefMathMLClassic);
  const QByteArray latex = bytesOf(Export::medfLaTeXNative);
  ASSERT_FALSE(native.isEmpty() || mathml.isEmpty() || latex.isEmpty());
  const QByteArray* const contentOf[] = {&native, &mathml, &latex};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::u16string path = Path(c.File);
    QFile::remove(QString::fromStdU16String(path));
    const bool lossy = c.Expected == Holds::MathML || c.Expected == Holds::LaTeX;
    switch (c.By) {
      case Way::Open:
        SetFormula(u"y");
        WriteFile(path, *contentOf[static_cast<int>(c.Expected)]);
        prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
        openAction->ExecuteTarget(control);
        EXPECT_EQ(Formula(), expected);
        EXPECT_EQ(static_cast<int>(Core().DocumentFileFormat()), static_cast<int>(c.Expected) + 1);
        EXPECT_EQ(openAction->LastFilterIndex, c.FilterIndex) << "the dialog keeps the filter it had";
        break;
      case Way::Save: {
        // The document remembers the file with another format, as a host that loads it by
        // hand may leave it.
        WriteFile(path, *contentOf[c.FilterIndex - 1]);
        const bool read = c.FilterIndex == 2 ? Core().LoadFromMathMLFile(path, std::nullopt)
                                             : Core().LoadFromLatexFile(path, std::nullopt);
        ASSERT_TRUE(read);
        ASSERT_EQ(Formula(), expected);
        ASSERT_EQ(static_cast<int>(Core().DocumentFileFormat()), c.FilterIndex);
        Core().SetModified(true);
        if (lossy) prompter.AnswerQuestion(kYes);
        EXPECT_TRUE(saveAction->SaveDocument(*control));
        break;
      }
      case Way::SaveAs:
        SetFormula(formula);
        prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
        if (lossy) prompter.AnswerQuestion(kYes);
        EXPECT_TRUE(saveAsAction->SaveAs(*control));
        break;
      case Way::Export:
        SetFormula(formula);
        prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
        exportAction->ExecuteTarget(control);
        EXPECT_EQ(exportAction->FileName, path);
        break;
    }
    EXPECT_TRUE(prompter.Errors.empty()) << (prompter.Errors.empty() ? "" : testing::U8(prompter.Errors.back().Text));
    prompter.Errors.clear();
    const std::string written = FileText(path);
    ASSERT_FALSE(written.empty());
    EXPECT_STREQ(NameOf(WhatTheFileHolds(written)), NameOf(c.Expected));
    if (c.By == Way::Save || c.By == Way::SaveAs) {
      EXPECT_EQ(Core().DocumentFilename(), path);
      EXPECT_EQ(static_cast<int>(Core().DocumentFileFormat()), static_cast<int>(c.Expected) + 1);
      EXPECT_FALSE(Core().Modified());
    }
    // A file the program reads opens back, through a filter of another format, to the formula.
    if (c.Expected == Holds::Native || c.Expected == Holds::MathML || c.Expected == Holds::LaTeX) {
      SetFormula(u"y");
      // (LaTeX through its own filter: a name of another format and a filter of another would
      // both be ruled out by the text, which is no markup.)
      prompter.AnswerDialog(TFileDialogAnswer{path, c.Expected == Holds::MathML ? 1 : 3});
      openAction->ExecuteTarget(control);
      EXPECT_TRUE(prompter.Errors.empty()) << (prompter.Errors.empty() ? "" : testing::U8(prompter.Errors.back().Text));
      prompter.Errors.clear();
      EXPECT_EQ(Formula(), expected);
    }
  }
}

// What a file holds decides its format where it tells one, whatever its name and the filter:
// a native stream by its signature, XML whose document element is math as MathML. Text that
// is no markup is not read as MathML, whatever the name says. Save then writes the file back
// in the format it was read in.
TEST_F(FileActions, TheContentDecidesOverNameAndFilterAndSaveKeepsIt) {
  struct Case {
    const char* Name;
    const char* File;
    Holds Content;
    int32_t FilterIndex;
    const char* Prolog = "";  // before a MathML document
  };
  const Case cases[] = {
      {"MathML in .txt with the MathML filter", "m.txt", Holds::MathML, 2},
      {"MathML in .txt with the LaTeX filter", "n.txt", Holds::MathML, 3},
      {"MathML in .foo with the LaTeX filter", "weird.foo", Holds::MathML, 3},
      {"MathML without an extension, LaTeX filter", "noext", Holds::MathML, 3},
      {"MathML without an extension, native filter", "noext2", Holds::MathML, 1},
      {"MathML in .eqx with the native filter", "formula.eqx", Holds::MathML, 1},
      {"MathML with a mark, a declaration and comments in .tex", "prolog.tex", Holds::MathML, 3,
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- written by hand -->\n  "},
      {"MathML after white space and a comment in .txt", "spaced.txt", Holds::MathML, 3, "\n  <!-- x -->\n"},
      {"LaTeX in .xml with the LaTeX filter", "latex.xml", Holds::LaTeX, 3},
      {"LaTeX without an extension, LaTeX filter", "plain", Holds::LaTeX, 3},
      {"LaTeX in .eqx with the LaTeX filter", "latex.eqx", Holds::LaTeX, 3},
      {"native in .tex with the LaTeX filter", "native.tex", Holds::Native, 3},
      {"native in .mml with the MathML filter", "native.mml", Holds::Native, 2},
      {"native without an extension, MathML filter", "nativebare", Holds::Native, 2},
  };
  const std::u16string formula = u"\\frac{a}{b}+\\sqrt{c}";
  SetFormula(formula);
  const std::string expected = Formula();
  auto bytesOf = [this](Export AFormat) {
    const TBytes bytes = Core().ExportStream(AFormat, std::nullopt);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  };
  const QByteArray native = bytesOf(Export::mdefNative);
  const QByteArray mathml = bytesOf(Export::mdefMathMLClassic);
  const QByteArray latex = bytesOf(Export::medfLaTeXNative);
  // The MathML document without the writer's own mark and declaration, with a prefix.
  const QByteArray document = QByteArray(
      "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><m:mfrac><m:mi>a</m:mi>"
      "<m:mi>b</m:mi></m:mfrac><m:mo>+</m:mo><m:msqrt><m:mi>c</m:mi></m:msqrt></m:math>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::u16string path = Path(c.File);
    const QByteArray content = c.Content == Holds::Native   ? native
                               : c.Content == Holds::LaTeX  ? latex
                               : *c.Prolog                  ? QByteArray(c.Prolog) + document
                                                            : mathml;
    WriteFile(path, content);
    SetFormula(u"y");
    std::vector<Format> reported;
    TConnection opening = openAction->OnOpenFile.Connect(
        [&](QObject*, TMathEditControl*, const std::u16string&, Format AFormat) { reported.push_back(AFormat); });
    prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
    openAction->ExecuteTarget(control);
    EXPECT_TRUE(prompter.Errors.empty()) << (prompter.Errors.empty() ? "" : testing::U8(prompter.Errors.back().Text));
    prompter.Errors.clear();
    EXPECT_EQ(Formula(), expected);
    EXPECT_EQ(Core().DocumentFilename(), path);
    const int readAs = static_cast<int>(c.Content) + 1;
    EXPECT_EQ(static_cast<int>(Core().DocumentFileFormat()), readAs);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(static_cast<int>(reported[0]), readAs) << "the event names the format read";
    EXPECT_FALSE(Core().Modified());
    // Save writes the same format back: the writer's bytes for the formula.
    Core().SetModified(true);
    // The lossy question comes for the format written, as for a document of its own.
    Core().SetDocumentWarnLossFormat(Format::mdffUndefine);
    const size_t questions = prompter.Questions.size();
    if (c.Content != Holds::Native) prompter.AnswerQuestion(kYes);
    saveAction->ExecuteTarget(control);
    EXPECT_EQ(prompter.Questions.size(), questions + (c.Content == Holds::Native ? 0 : 1));
    EXPECT_TRUE(prompter.Errors.empty()) << (prompter.Errors.empty() ? "" : testing::U8(prompter.Errors.back().Text));
    prompter.Errors.clear();
    EXPECT_FALSE(Core().Modified());
    EXPECT_EQ(Core().DocumentFilename(), path);
    EXPECT_EQ(static_cast<int>(Core().DocumentFileFormat()), readAs);
    const std::string saved = FileText(path);
    EXPECT_STREQ(NameOf(WhatTheFileHolds(saved)), NameOf(c.Content));
    if (c.Content == Holds::MathML) {
      EXPECT_EQ(QByteArray::fromStdString(saved), mathml);
    } else if (c.Content == Holds::LaTeX) {
      EXPECT_EQ(QByteArray::fromStdString(saved), latex);
    }
    // ... and it opens again to the formula.
    SetFormula(u"y");
    prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
    openAction->ExecuteTarget(control);
    EXPECT_TRUE(prompter.Errors.empty());
    prompter.Errors.clear();
    EXPECT_EQ(Formula(), expected);
  }
}

// Every kind of content under every name and through every filter opens as what it holds:
// text in UTF-8 or UTF-16 that is no XML as LaTeX, XML as MathML (refused, naming MathML,
// when its document element is not math), a native stream by its signature; a damaged
// native file is refused naming its format. A file that opens is saved back in the format it
// was read in and opens again to the same formula.
TEST_F(FileActions, EveryContentOpensAsWhatItHoldsUnderAnyNameAndFilter) {
  SetFormula(u"\\frac{a}{b}+\\sqrt{c}");
  const std::string expected = Formula();
  auto bytesOf = [this](Export AFormat) {
    const TBytes bytes = Core().ExportStream(AFormat, std::nullopt);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  };
  auto utf16 = [](const char16_t* AText, bool ABigEndian, bool AMark) {
    QByteArray bytes;
    std::u16string text = AText;
    if (AMark) text.insert(text.begin(), u'\uFEFF');
    for (const char16_t c : text) {
      const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
      bytes.append(ABigEndian ? high : low);
      bytes.append(ABigEndian ? low : high);
    }
    return bytes;
  };
  const QByteArray math =
      "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><m:mfrac><m:mi>a</m:mi>"
      "<m:mi>b</m:mi></m:mfrac><m:mo>+</m:mo><m:msqrt><m:mi>c</m:mi></m:msqrt></m:math>";
  struct Kind {
    const char* Name;
    QByteArray Bytes;
    Holds Content;            // what it opens as
    const char16_t* Refused;  // the format a refusal names; null when it opens
    bool OnlyNative = false;  // tried only under native names: other bytes go as the name says
  };
  const Kind kinds[] = {
      {"LaTeX as written", bytesOf(Export::medfLaTeXNative), Holds::LaTeX, nullptr},
      {"LaTeX without a mark", "\\frac{a}{b}+\\sqrt{c}", Holds::LaTeX, nullptr},
      {"LaTeX in UTF-16LE without a mark", utf16(u"\\frac{a}{b}+\\sqrt{c}", false, false), Holds::LaTeX, nullptr},
      {"LaTeX in UTF-16BE", utf16(u"\\frac{a}{b}+\\sqrt{c}\r\n", true, true), Holds::LaTeX, nullptr},
      {"MathML as written", bytesOf(Export::mdefMathMLClassic), Holds::MathML, nullptr},
      {"MathML behind a document type with ] and > in its literals",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE m:math SYSTEM \"x]>.dtd\" [<!ENTITY e 'a>b'><!-- ]> -->]>\n" + math,
       Holds::MathML, nullptr},
      {"native", bytesOf(Export::mdefNative), Holds::Native, nullptr},
      {"XML that is no MathML", "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>x</text></svg>", Holds::MathML,
       u"MathML"},
      {"LaTeX that does not read", "\\frac{1}{", Holds::LaTeX, u"LaTeX"},
      {"a damaged native stream", QByteArray("\x01\x02\x03 damaged", 11), Holds::Native, u"Formulant", true},
  };
  const char* const extensions[] = {".eqx", ".mml", ".xml", ".mathml", ".tex", ".txt", ""};
  int n = 0;
  for (const Kind& kind : kinds) {
    for (const char* extension : extensions) {
      if (kind.OnlyNative && std::string(extension) != ".eqx") continue;
      for (int32_t filter = 1; filter <= 3; ++filter) {
        SCOPED_TRACE(std::string(kind.Name) + " in '" + extension + "' through filter " + std::to_string(filter));
        const std::u16string path = Path(("f" + std::to_string(++n) + extension).c_str());
        WriteFile(path, kind.Bytes);
        SetFormula(u"y");
        const std::string before = Formula();
        prompter.AnswerDialog(TFileDialogAnswer{path, filter});
        openAction->ExecuteTarget(control);
        if (kind.Refused) {
          EXPECT_EQ(Formula(), before);
          ASSERT_EQ(prompter.Errors.size(), 1u);
          const std::u16string named = FormatMathString(kStrTheFileHoldsNoFormulaIn, {kind.Refused});
          const std::u16string start = FormatMathString(kStrErrorLoadingFile, {FileNamePart(path), named});
          EXPECT_EQ(prompter.Errors[0].Text.substr(0, start.size()), start) << testing::U8(prompter.Errors[0].Text);
          prompter.Errors.clear();
          continue;
        }
        EXPECT_TRUE(prompter.Errors.empty()) << (prompter.Errors.empty() ? "" : testing::U8(prompter.Errors[0].Text));
        prompter.Errors.clear();
        EXPECT_EQ(Formula(), expected);
        EXPECT_STREQ(NameOf(static_cast<Holds>(static_cast<int>(Core().DocumentFileFormat()) - 1)), NameOf(kind.Content));
        // Saved back in its format, under its name.
        Core().SetModified(true);
        Core().SetDocumentWarnLossFormat(Format::mdffUndefine);
        if (kind.Content != Holds::Native) prompter.AnswerQuestion(kYes);
        saveAction->ExecuteTarget(control);
        EXPECT_TRUE(prompter.Errors.empty());
        prompter.Errors.clear();
        EXPECT_STREQ(NameOf(WhatTheFileHolds(FileText(path))), NameOf(kind.Content));
        SetFormula(u"y");
        prompter.AnswerDialog(TFileDialogAnswer{path, filter});
        openAction->ExecuteTarget(control);
        EXPECT_TRUE(prompter.Errors.empty());
        prompter.Errors.clear();
        EXPECT_EQ(Formula(), expected) << "opened again";
      }
    }
  }
}

// Save As writes only a file the program reads back under that name. A name whose extension
// only Export writes (from Export's own filters: pictures, SVG, a .docx package), in any letter
// case and through any filter, is refused with a message that names the extension as it was
// typed and points to Export, in the interface language; nothing is written, and the document
// keeps its file, format and changes. Every other name Export offers, and names it does not
// know or without an extension, are saved and open again to the same formula.
TEST_F(FileActions, SaveAsWritesOnlyANameTheProgramReadsBack) {
  std::set<std::u16string> readable;
  for (const std::vector<std::u16string>& list : BuildFileFilter(kAllMathFileFormats).Extensions)
    readable.insert(list.begin(), list.end());
  std::set<std::u16string> refused, kept;
  for (const std::vector<std::u16string>& list : BuildExportFilter(kAllMathExportFormats).Extensions)
    for (const std::u16string& extension : list) (readable.count(extension) ? kept : refused).insert(extension);
  for (const std::u16string extension : {u"png", u"jpg", u"jpeg", u"bmp", u"svg", u"docx"})
    EXPECT_EQ(refused.count(extension), 1u) << testing::U8(extension);
  auto upper = [](std::u16string AText) {
    for (char16_t& c : AText) c = static_cast<char16_t>(std::toupper(c));
    return AText;
  };

  const std::u16string own = Path("own.tex");
  SaveAsFile(own, 3);
  Edit();
  const std::string formula = Formula();
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    const bool russian = language == TMathRusLanguage::Class();
    for (const std::u16string& extension : refused) {
      for (const std::u16string& typed : {extension, upper(extension)}) {
        for (int32_t filter = 1; filter <= 3; ++filter) {
          const std::u16string name = u"out." + typed;
          SCOPED_TRACE(testing::U8(name) + " through filter " + std::to_string(filter) + (russian ? " in Russian" : ""));
          const std::u16string path = Path(testing::U8(name).c_str());
          prompter.AnswerDialog(TFileDialogAnswer{path, filter});
          EXPECT_FALSE(saveAsAction->SaveAs(*control));
          EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path)));
          ASSERT_EQ(prompter.Errors.size(), 1u);
          const std::u16string text = prompter.Errors[0].Text;
          prompter.Errors.clear();
          const std::u16string named = FormatMathString(kStrErrorSavingFile, {name, u""});
          ASSERT_EQ(text.substr(0, named.size()), named) << testing::U8(text);
          const std::u16string why = text.substr(named.size());
          // The extension as typed, as a word of its own.
          const size_t at = why.find(u"." + typed);
          ASSERT_NE(at, std::u16string::npos) << testing::U8(why);
          const size_t after = at + 1 + typed.size();
          EXPECT_TRUE(after == why.size() || (why[after] < 128 && !std::isalnum(why[after]))) << testing::U8(why);
          EXPECT_NE(why.find(GetMathString(kStrExport)), std::u16string::npos) << testing::U8(why);
          if (russian) {
            const std::u16string words = QString::fromStdU16String(why).remove(QString::fromStdU16String(typed)).toStdU16String();
            EXPECT_EQ(std::count_if(words.begin(), words.end(), [](char16_t c) { return c < 128 && std::isalpha(c); }), 0)
                << testing::U8(why);
          }
          EXPECT_EQ(Formula(), formula);
          EXPECT_EQ(Core().DocumentFilename(), own);
          EXPECT_EQ(Core().DocumentFileFormat(), Format::mdffLaTeX);
          EXPECT_TRUE(Core().Modified());
        }
      }
    }
  }
  SetMathLanguage(TMathEngUSLanguage::Class());

  saveAsAction->LostFormatWarning = {};
  kept.insert({u"gif", u"formula", u""});
  for (const std::u16string& extension : kept) {
    for (int32_t filter = 1; filter <= 3; ++filter) {
      const std::u16string name = extension.empty() ? u"back" : u"back." + extension;
      SCOPED_TRACE(testing::U8(name) + " through filter " + std::to_string(filter));
      const std::u16string path = Path(testing::U8(name).c_str());
      QFile::remove(QString::fromStdU16String(path));
      SetFormula(u"\\frac{a}{b}+c");
      const std::string written = Formula();
      prompter.AnswerDialog(TFileDialogAnswer{path, filter});
      EXPECT_TRUE(saveAsAction->SaveAs(*control));
      EXPECT_TRUE(prompter.Errors.empty());
      EXPECT_EQ(Core().DocumentFilename(), path);
      SetFormula(u"y");
      prompter.AnswerDialog(TFileDialogAnswer{path, filter});
      openAction->ExecuteTarget(control);
      EXPECT_TRUE(prompter.Errors.empty());
      prompter.Errors.clear();
      EXPECT_EQ(Formula(), written);
    }
  }
}

// A mode armed for one key (Ctrl+G, Ctrl+K, Ctrl+Shift+K, Ctrl+W, Ctrl+T, Ctrl+M) ends with any
// menu or dialog command, whatever comes of it: a cancelled or failed Open, a cancelled Save
// As or Export, a dialog closed with Cancel, as well as those that do their work. The x typed
// next is an x.
TEST_F(FileActions, EveryCommandEndsAOneKeyModeWhateverComesOfIt) {
  using C = TMathEditCommand;
  const C modes[] = {C::mecSetGreekMode,  C::mecSetSymbolMode,   C::mecSetSymbolExMode,
                     C::mecSetAccentMode, C::mecSetTemplateMode, C::mecSetChemMode};
  const std::u16string junk = Path("junk.eqx");
  WriteFile(junk, QByteArray("\x01\x02 no formula"));
  const std::u16string good = Path("good.tex");
  WriteFile(good, QByteArray("a+b"));
  auto* zoomAction = new TMathZoomAction(owner.get());
  for (TCustomMathAction* action : std::initializer_list<TCustomMathAction*>{
           newAction, openAction, saveAction, saveAsAction, exportAction, zoomAction})
    action->SetControl(control);
  int dialogs = 0;
  const TModalRunner previous = SetModalRunner([&](QDialog&) { return ++dialogs, static_cast<int>(QDialog::Rejected); });
  struct Case {
    const char* Name;
    std::function<void()> Script;
    TCustomMathAction* Action;
    bool Error = false;
  };
  const Case cases[] = {
      {"a cancelled Open", [&] { prompter.AnswerDialog(std::nullopt); }, openAction},
      {"a failed Open", [&] { prompter.AnswerDialog(TFileDialogAnswer{junk, 1}); }, openAction, true},
      {"an Open", [&] { prompter.AnswerDialog(TFileDialogAnswer{good, 3}); }, openAction},
      {"New", [] {}, newAction},
      {"a cancelled Save As", [&] { prompter.AnswerDialog(std::nullopt); }, saveAsAction},
      {"a Save cancelled in its dialog", [&] { prompter.AnswerDialog(std::nullopt); }, saveAction},
      {"a cancelled Export", [&] { prompter.AnswerDialog(std::nullopt); }, exportAction},
      {"a dialog closed with Cancel", [] {}, zoomAction},
  };
  for (const Case& c : cases) {
    for (const C mode : modes) {
      SCOPED_TRACE(std::string(c.Name) + ", mode command " + std::to_string(static_cast<int>(mode)));
      SetFormula(u"a+b");
      Core().Document().Selection().SetCaretStart(false);
      ASSERT_TRUE(Core().ExecuteCommand(mode));
      ASSERT_EQ(Core().Document().InputMode(), TMathInputMode::mimCustom);
      c.Script();
      c.Action->trigger();
      EXPECT_EQ(prompter.Errors.size(), c.Error ? 1u : 0u);
      prompter.Errors.clear();
      EXPECT_EQ(Core().Document().InputMode(), TMathInputMode::mimNormal);
      const std::u16string before = Core().Document().AsText();
      control->Model().KeyDown('X', {});
      control->Model().KeyPress(u'x');
      const std::u16string after = Core().Document().AsText();
      EXPECT_EQ(after.size(), before.size() + 1);
      EXPECT_EQ(std::count(after.begin(), after.end(), u'x'), std::count(before.begin(), before.end(), u'x') + 1);
    }
  }
  EXPECT_EQ(dialogs, 6);
  SetModalRunner(previous);
}

TEST_F(FileActions, SavedAndOpenedNativeFileGivesTheSameFormula) {
  SetFormula(u"\\sum_{n=0}^{\\infty}\\frac{z}{2n+1}");
  const std::string before = Formula();
  SaveAsFile(Path("round.eqx"), 1);
  SetFormula(u"y");
  prompter.AnswerDialog(TFileDialogAnswer{Path("round.eqx"), 1});
  openAction->ExecuteTarget(control);
  EXPECT_EQ(Formula(), before);
  EXPECT_EQ(Core().DocumentFilename(), Path("round.eqx"));
  EXPECT_FALSE(Core().Modified());
}

TEST_F(FileActions, ActionsWithoutTheirSaveActionRaise) {
  QObject lonely;
  QObject lonelyToo;
  auto* lonelyNew = new TMathNewAction(&lonely);
  auto* lonelySave = new TMathSaveAction(&lonelyToo);
  Edit();
  EXPECT_THROW(lonelyNew->ExecuteTarget(control), EMathException);
  EXPECT_THROW(lonelySave->ExecuteTarget(control), EMathException);
  // A linked action counts wherever it lives.
  lonelyNew->SetSaveAction(saveAction);
  prompter.AnswerQuestion(kNo);
  EXPECT_NO_THROW(lonelyNew->ExecuteTarget(control));
  EXPECT_FALSE(Core().Modified());
}

TEST_F(FileActions, SaveIsDisabledWhenUnmodifiedOnlyWhenAskedTo) {
  saveAction->UpdateTarget(control);
  EXPECT_TRUE(saveAction->isEnabled());
  saveAction->DisableWhenUnmodified = true;
  saveAction->UpdateTarget(control);
  EXPECT_FALSE(saveAction->isEnabled());
  Edit();
  saveAction->UpdateTarget(control);
  EXPECT_TRUE(saveAction->isEnabled());
}

TEST_F(FileActions, ExportWritesEveryFormatReadably) {
  struct Case {
    int32_t FilterIndex;
    const char* File;
    const char* Starts;  // the file's first bytes; null for an image Qt must read
  };
  const Case cases[] = {
      {1, "e.eqx", nullptr},  {2, "e1.mml", "<"}, {3, "e2.mml", "<"},  {4, "e.xml", "<"},
      {5, "e1.tex", nullptr}, {6, "e2.tex", "\\"}, {7, "e3.tex", nullptr}, {8, "e.bmp", "BM"},
      {9, "e.jpg", "\xFF\xD8"}, {10, "e.png", "\x89PNG"}, {11, "e.svg", "<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const std::u16string path = Path(c.File);
    prompter.AnswerDialog(TFileDialogAnswer{path, c.FilterIndex});
    exportAction->ExecuteTarget(control);
    std::string text = FileText(path);
    ASSERT_FALSE(text.empty());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (c.Starts) {
      EXPECT_EQ(text.rfind(c.Starts, 0), 0u);
    }
    if (c.FilterIndex >= 8 && c.FilterIndex <= 10) {
      const QImage image(QString::fromStdU16String(path));
      EXPECT_FALSE(image.isNull());
      EXPECT_GT(image.width(), 10);
    }
    EXPECT_EQ(exportAction->FileName, path);
  }
  EXPECT_TRUE(prompter.Errors.empty());
  EXPECT_FALSE(Core().Modified());
  // The next export proposes the last file and filter.
  prompter.AnswerDialog(std::nullopt);
  exportAction->ExecuteTarget(control);
  EXPECT_EQ(prompter.Requests.back().FileName, Path("e"));
  EXPECT_EQ(prompter.Requests.back().FilterIndex, 11);
  EXPECT_EQ(prompter.Requests.back().Title, GetMathString(kStrExport));
}

// The width attribute of an SVG file.
double SvgWidth(const std::string& AText) {
  const QRegularExpression width(uR"(<svg[^>]*\swidth="([0-9.]+))"_qs);
  const auto match = width.match(QString::fromStdString(AText));
  return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

TEST_F(FileActions, SvgExportUsesTheActionsScaleAndRestoresTheControls) {
  Core().SetSVGScale(1.5);
  exportAction->SVGScale = 1;
  ASSERT_TRUE(exportAction->ExportToFile(*control, Path("one.svg"), Export::medfSVG));
  EXPECT_EQ(Core().SVGScale(), 1.5);
  exportAction->SVGScale = 4;
  ASSERT_TRUE(exportAction->ExportToFile(*control, Path("four.svg"), Export::medfSVG));
  EXPECT_EQ(Core().SVGScale(), 1.5);
  const double one = SvgWidth(FileText(Path("one.svg")));
  const double four = SvgWidth(FileText(Path("four.svg")));
  ASSERT_GT(one, 0);
  EXPECT_NEAR(four / one, 4.0, 0.2);

  // A failed export restores the scale too, reports, and keeps the proposed name.
  exportAction->FileName = Path("before.svg");
  prompter.AnswerDialog(TFileDialogAnswer{Path("no/folder/x.svg"), 11});
  exportAction->ExecuteTarget(control);
  EXPECT_EQ(Core().SVGScale(), 1.5);
  ASSERT_EQ(prompter.Errors.size(), 1u);
  EXPECT_EQ(prompter.Errors[0].Text.rfind(FormatMathString(kStrErrorSavingFile, {u"x.svg", u""}), 0), 0u)
      << testing::U8(prompter.Errors[0].Text);
  EXPECT_EQ(exportAction->FileName, Path("before.svg"));
}

}  // namespace
}  // namespace formulant
