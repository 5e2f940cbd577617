// A file that cannot be had at all (missing, a folder, a socket, a pipe, a device, one that may
// not be read) is refused in the interface language: the system's reason included, and the
// format the file was to be read in named. The formula stays as it was, and nothing waits.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/widgets/math_edit_control.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "platform/file_io.h"
#include "tests/support/text.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/scripted_file_prompter.h"
#include "ui/actions/file/file_action_support.h"
#include "ui/actions/file/file_actions.h"
#include "ui/actions/file/file_failure_reason.h"

namespace formulant {
namespace {

using Format = TMathDocumentFileFormat;

// The letters of the Latin alphabet in the text once the parts that come from outside or are
// names (the path, the file name, the format) are taken out.
size_t LatinLettersBut(std::u16string AText, std::initializer_list<std::u16string> AOutside) {
  for (const std::u16string& part : AOutside)
    for (size_t at = AText.find(part); !part.empty() && at != std::u16string::npos; at = AText.find(part))
      AText.erase(at, part.size());
  size_t count = 0;
  for (const char16_t c : AText)
    if (c < 128 && std::isalpha(static_cast<int>(c))) ++count;
  return count;
}

// Every error number the system may give has its words in each language: in English the
// system's own, or "System error" and its number for one the table does not know; in Russian
// words of its own, one text per known number, without a Latin letter. The numbers that file
// work meets are all known.
TEST(FileFailureReasons, EveryErrorNumberIsWordedInTheInterfaceLanguage) {
  testing::UiTestApp();
  std::set<int> numbers = {platform::kNotARegularFile};
  for (int error = 0; error <= 140; ++error) numbers.insert(error);
  std::set<int> known;
  std::set<std::u16string> russianTexts;
  SetMathLanguage(TMathEngUSLanguage::Class());
  for (const int error : numbers) {
    SCOPED_TRACE(error);
    const std::string english = testing::U8(FileFailureReason(error));
    const std::string system = error == platform::kNotARegularFile ? "Not a regular file" : std::strerror(error);
    if (english == system)
      known.insert(error);
    else
      EXPECT_EQ(english, "System error " + std::to_string(error));
  }
  for (const int error : {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, ENXIO, ENODEV, ENOSPC, EDQUOT, EROFS, EEXIST, ELOOP,
                          ENAMETOOLONG, EFBIG, EIO, EMFILE, ENFILE, ENOMEM, EBUSY, ETXTBSY, EAGAIN, EINTR,
                          platform::kNotARegularFile})
    EXPECT_EQ(known.count(error), 1u) << "no words of its own for " << error;
  SetMathLanguage(TMathRusLanguage::Class());
  for (const int error : numbers) {
    SCOPED_TRACE(error);
    const std::u16string russian = FileFailureReason(error);
    EXPECT_FALSE(russian.empty());
    EXPECT_EQ(LatinLettersBut(russian, {}), 0u) << testing::U8(russian);
    if (known.count(error)) {
      EXPECT_TRUE(russianTexts.insert(russian).second) << testing::U8(russian);
    }
  }
  SetMathLanguage(TMathEngUSLanguage::Class());
}

class OpenFailure : public testing::EditInWindow<TMathEditControl> {
 protected:
  void SetUp() override {
    EditInWindow::SetUp();
    owner = std::make_unique<QObject>();
    openAction = new TMathOpenAction(owner.get());
    new TMathSaveAction(owner.get());
    new TMathSaveAsAction(owner.get());
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    ::alarm(0);
    for (const int fd : sockets) ::close(fd);
    EXPECT_TRUE(prompter.AllAnswersUsed());
    owner.reset();
    SetMathLanguage(TMathEngUSLanguage::Class());
    EditInWindow::TearDown();
  }
  std::string Path(const std::string& AName) const { return folder.filePath(QString::fromStdString(AName)).toStdString(); }
  // A listening socket at the path, as a program leaves one.
  void MakeSocket(const std::string& APath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockets.push_back(fd);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(APath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, APath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
  }
  std::string Formula() {
    const TBytes bytes = edit->Model().ExportStream(TMathDocumentExportFormat::medfLaTeXNative, std::nullopt);
    return std::string(bytes.begin(), bytes.end());
  }

  testing::ScriptedFilePrompter prompter;
  QTemporaryDir folder;
  std::unique_ptr<QObject> owner;
  TMathOpenAction* openAction = nullptr;
  std::vector<int> sockets;
};

// What stands at the path, by every name a user may give it and through every filter: the box
// names the file, the format tried (the name's, else the filter's) and the system's reason,
// all of it in the interface language; the formula and its state stay. A pipe that nobody
// writes is refused at once.
TEST_F(OpenFailure, ARefusedOpenNamesTheFormatAndTheReasonInTheInterfaceLanguage) {
  enum class Thing { Missing, Folder, Socket, Pipe, Device, Unreadable };
  struct Kind {
    const char* Name;
    Thing What;
    int Error;  // the system's error; 0 for no regular file
  };
  const Kind kinds[] = {
      {"nothing", Thing::Missing, ENOENT},
      {"a folder", Thing::Folder, EISDIR},
      {"a socket", Thing::Socket, ENXIO},
      {"a pipe without a writer", Thing::Pipe, 0},
      {"a link to a device", Thing::Device, 0},
      {"a file that may not be read", Thing::Unreadable, EACCES},
  };
  struct Name {
    const char* Suffix;
    int32_t Filter;
    const char16_t* Tried;
  };
  const Name names[] = {{".tex", 1, u"LaTeX"},   {".mml", 3, u"MathML"},  {".eqx", 2, u"Formulant"},
                        {"", 1, u"Formulant"},   {"", 2, u"MathML"},      {"", 3, u"LaTeX"},
                        {".TEX", 2, u"LaTeX"},   {".unknown", 2, u"MathML"}};
  // A read that waits fails the run instead of hanging it.
  ::alarm(60);
  edit->Model().LoadFromLatex(u"", u"\\sqrt{x}+1", std::nullopt);
  edit->Model().SetModified(false);
  const std::string formula = Formula();
  int serial = 0;
  for (const TMathLanguageClass* language : {TMathEngUSLanguage::Class(), TMathRusLanguage::Class()}) {
    SetMathLanguage(language);
    const bool russian = language == TMathRusLanguage::Class();
    for (const Kind& kind : kinds) {
      if (kind.What == Thing::Unreadable && ::geteuid() == 0) continue;  // the superuser reads it
      for (const Name& name : names) {
        const std::string file = "f" + std::to_string(++serial) + name.Suffix;
        const std::string path = Path(file);
        SCOPED_TRACE(std::string(kind.Name) + " as " + file + " through filter " + std::to_string(name.Filter) +
                     (russian ? " in Russian" : " in English"));
        switch (kind.What) {
          case Thing::Missing: break;
          case Thing::Folder: ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path))); break;
          case Thing::Socket: MakeSocket(path); break;
          case Thing::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
          case Thing::Device: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
          case Thing::Unreadable: {
            QFile out(QString::fromStdString(path));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("a+b");
            out.close();
            ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
            break;
          }
        }
        const std::u16string path16 = QString::fromStdString(path).toStdU16String();
        prompter.AnswerDialog(TFileDialogAnswer{path16, name.Filter});
        openAction->ExecuteTarget(edit);
        EXPECT_EQ(Formula(), formula);
        EXPECT_FALSE(edit->Model().Modified());
        ASSERT_EQ(prompter.Errors.size(), 1u);
        const std::u16string text = prompter.Errors[0].Text;
        prompter.Errors.clear();
        EXPECT_EQ(prompter.Errors.size(), 0u);
        const std::u16string fileName = QString::fromStdString(file).toStdU16String();
        const std::u16string named = FormatMathString(kStrErrorLoadingFile, {fileName, u""});
        EXPECT_EQ(text.substr(0, named.size()), named) << testing::U8(text);
        EXPECT_NE(text.find(FormatMathString(kStrTheFileCannotBeRead, {name.Tried})), std::u16string::npos)
            << testing::U8(text);
        EXPECT_NE(text.find(path16), std::u16string::npos) << testing::U8(text);
        const std::string english = kind.Error ? std::strerror(kind.Error) : "Not a regular file";
        const bool systemWords = testing::U8(text).find(english) != std::string::npos;
        EXPECT_EQ(systemWords, !russian) << testing::U8(text);
        if (russian) {
          EXPECT_EQ(LatinLettersBut(text, {path16, fileName, name.Tried}), 0u) << testing::U8(text);
        }
        ::chmod(path.c_str(), 0600);
      }
    }
  }
}

// A failure that cannot be made for the superuser (a file without read permission) is worded
// the same way: the words of the failure, the path and the reason, in Russian too.
TEST_F(OpenFailure, EveryFailureOfAFileIsWordedInTheInterfaceLanguage) {
  const std::string path = Path("locked.tex");
  const std::u16string path16 = QString::fromStdString(path).toStdU16String();
  for (const platform::FileOperation operation :
       {platform::FileOperation::Open, platform::FileOperation::Read, platform::FileOperation::Write,
        platform::FileOperation::Replace, platform::FileOperation::Create}) {
    for (const int error : {EACCES, EPERM, ENXIO, ENOSPC, EROFS, platform::kNotARegularFile, 4000}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(operation)) + ", error " + std::to_string(error));
      const platform::FileError failure(operation, path, error);
      SetMathLanguage(TMathEngUSLanguage::Class());
      const std::u16string english = FaultText(failure);
      EXPECT_NE(english.find(path16), std::u16string::npos);
      if (error != 4000) {
        EXPECT_NE(english.find(QString::fromStdString(failure.Reason()).toStdU16String()), std::u16string::npos)
            << testing::U8(english);
      }
      SetMathLanguage(TMathRusLanguage::Class());
      const std::u16string russian = FaultText(failure);
      EXPECT_NE(russian.find(path16), std::u16string::npos);
      EXPECT_EQ(LatinLettersBut(russian, {path16}), 0u) << testing::U8(russian);
    }
  }
}

}  // namespace
}  // namespace formulant
