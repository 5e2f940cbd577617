#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace formulant::platform {
namespace {

namespace fs = std::filesystem;

class FileIO : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "formulant-file-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  static std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::vector<uint8_t> Of(const std::string& text) { return {text.begin(), text.end()}; }
  // Nothing but the named files is left in the folder (no temporary file).
  size_t FileCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
};

TEST_F(FileIO, SaveReplacesTheWholeFileAndKeepsItsPermissions) {
  fs::path target = folder_ / "a.eqx";
  Put(target, "old content that is longer");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveFileAtomically(target.string(), Of("new"));
  EXPECT_EQ(Content(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveFileAtomically((folder_ / "fresh").string(), {});
  EXPECT_TRUE(fs::exists(folder_ / "fresh"));
  EXPECT_EQ(Content(folder_ / "fresh"), "");
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(FileIO, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  fs::path target = folder_ / "a.eqx";
  Put(target, "old");
  // A folder that does not exist, and a target that is a folder.
  EXPECT_THROW(SaveFileAtomically((folder_ / "missing" / "b.eqx").string(), Of("x")), FileError);
  fs::create_directory(folder_ / "sub");
  EXPECT_THROW(SaveFileAtomically((folder_ / "sub").string(), Of("x")), FileError);
  EXPECT_TRUE(fs::is_directory(folder_ / "sub"));

  // A write that fails halfway (the file size limit stands in for a full disk).
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool raised = false;
  try {
    SaveFileAtomically(target.string(), std::vector<uint8_t>(100000, 'n'));
  } catch (const FileError& e) {
    raised = true;
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos);
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(raised);
  EXPECT_EQ(Content(target), "old");

  // A read-only folder, and a read-only file in a writable folder (only where permissions bind
  // this process).
  if (::geteuid() != 0) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(SaveFileAtomically(target.string(), Of("new")), FileError);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Content(target), "old");

    fs::permissions(target, fs::perms::owner_read);
    EXPECT_THROW(SaveFileAtomically(target.string(), Of("new")), FileError);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(FileCount(), 2u);
}

// A save through a symbolic link writes the file the link names and leaves the link a link,
// for absolute and relative links, chains of links, and a link whose target does not exist
// yet (the target is created).
TEST_F(FileIO, SaveThroughALinkReplacesTheRealFileAndKeepsTheLink) {
  fs::create_directory(folder_ / "real");
  struct Case {
    const char* Name;
    bool Absolute;
    bool TargetExists;
    bool Chained;  // a link to a link
  };
  const Case cases[] = {
      {"absolute", true, true, false},
      {"relative", false, true, false},
      {"dangling", false, false, false},
      {"dangling absolute", true, false, false},
      {"chain", false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string id = std::to_string(n++);
    const fs::path real = folder_ / "real" / ("f" + id + ".eqx");
    if (c.TargetExists) {
      Put(real, "old");
      fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    }
    const fs::path to = c.Absolute ? real : fs::path("real") / real.filename();
    fs::path link = folder_ / ("link" + id + ".eqx");
    fs::create_symlink(to, link);
    if (c.Chained) {
      const fs::path outer = folder_ / ("outer" + id + ".eqx");
      fs::create_symlink(link.filename(), outer);
      link = outer;
    }
    SaveFileAtomically(link.string(), Of("new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Content(real), "new");
    EXPECT_EQ(Content(link), "new");
    if (c.TargetExists) {
      EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    }
  }
  // No temporary file is left next to the links or the files.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder_ / "real"), {})), 5u);
  // A loop of links raises and creates nothing.
  fs::create_symlink("loop-b", folder_ / "loop-a");
  fs::create_symlink("loop-a", folder_ / "loop-b");
  EXPECT_THROW(SaveFileAtomically((folder_ / "loop-a").string(), Of("x")), FileError);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "loop-a")));
}

// A new file is made only where nothing is: a link at the name (dangling or not), a file or
// a folder stays as it was, nothing is created through the link, and no temporary is left.
TEST_F(FileIO, ANewFileNeverGoesThroughALinkNorReplacesAnything) {
  fs::create_directory(folder_ / "real");
  Put(folder_ / "real" / "kept", "kept");
  fs::create_symlink("real/missing", folder_ / "dangling");
  fs::create_symlink(folder_ / "real" / "missing-absolute", folder_ / "dangling-absolute");
  fs::create_symlink("real/kept", folder_ / "to-kept");
  Put(folder_ / "file", "old");
  fs::create_directory(folder_ / "folder");
  for (const char* name : {"dangling", "dangling-absolute", "to-kept", "file", "folder"}) {
    SCOPED_TRACE(name);
    try {
      CreateNewFile((folder_ / name).string(), Of("report"));
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "real" / "missing"))) << "created through the link";
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "real" / "missing-absolute"))) << "created through the link";
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling"));
  EXPECT_EQ(Content(folder_ / "real" / "kept"), "kept");
  EXPECT_EQ(Content(folder_ / "file"), "old");
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder_ / "real"), {})), 1u);
  EXPECT_EQ(FileCount(), 6u) << "a temporary file was left";

  CreateNewFile((folder_ / "new").string(), Of("report"));
  EXPECT_EQ(Content(folder_ / "new"), "report");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder_ / "new")));
  EXPECT_EQ(FileCount(), 7u);
}

// A save that cannot make its file (a folder it may not write, a link into a folder that is
// gone) leaves the old file, and the error names the file given (not the temporary one).
TEST_F(FileIO, ASaveThatCannotMakeItsFileNamesTheFile) {
  fs::create_directory(folder_ / "locked");
  const fs::path target = folder_ / "locked" / "a.eqx";
  Put(target, "old");
  const fs::path link = folder_ / "link.eqx";
  fs::create_symlink(target, link);
  const fs::path lost = folder_ / "lost.eqx";
  fs::create_symlink(folder_ / "gone" / "a.eqx", lost);
  std::vector<fs::path> paths = {lost};
  // Permissions bind only an unprivileged process.
  const bool locked = ::geteuid() != 0;
  if (locked) {
    paths.push_back(target);
    paths.push_back(link);
    fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  }
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    try {
      SaveFileAtomically(path.string(), Of("new"));
      ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("\"" + path.string() + "\""), std::string::npos) << message;
      EXPECT_EQ(message.find("XXXXXX"), std::string::npos) << message;
    }
  }
  fs::permissions(folder_ / "locked", fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(Content(target), "old");
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder_ / "locked"), {})), 1u);
  EXPECT_FALSE(fs::exists(folder_ / "gone"));
}

// A replaced file keeps its owner and group where the process may give them (as the owner of
// every file, a privileged process may).
TEST_F(FileIO, SaveKeepsOwnerAndGroup) {
  const fs::path target = folder_ / "owned.eqx";
  Put(target, "old");
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (uid == 0) {
    uid = 4321;
    gid = 4322;
    ASSERT_EQ(::chown(target.c_str(), uid, gid), 0);
  }
  SaveFileAtomically(target.string(), Of("new"));
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, uid);
  EXPECT_EQ(info.st_gid, gid);
  EXPECT_EQ(Content(target), "new");
}

TEST_F(FileIO, ReadIsBounded) {
  fs::path file = folder_ / "f";
  Put(file, "0123456789");
  EXPECT_EQ(ReadWholeFile(file.string(), 10), Of("0123456789"));
  EXPECT_THROW(ReadWholeFile(file.string(), 9), FileError);
  EXPECT_THROW(ReadWholeFile((folder_ / "none").string(), 100), FileError);
  EXPECT_THROW(ReadWholeFile(folder_.string(), 100), FileError);
}

// A failure tells what was being done, the path the caller gave and the system's reason
// apart, so that a user interface can word it; what() keeps the English sentence.
TEST_F(FileIO, AFailureKeepsItsOperationPathAndReasonApart) {
  fs::create_directory(folder_ / "sub");
  Put(folder_ / "taken", "taken");
  Put(folder_ / "ten", "0123456789");
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Work;
    fs::path Path;
    FileOperation Operation;
    const char* Words;
    int Error;
  };
  const Case cases[] = {
      {"save into a missing folder", [](const std::string& p) { SaveFileAtomically(p, Of("x")); },
       folder_ / "missing" / "a.eqx", FileOperation::Write, "Cannot write", ENOENT},
      {"save over a folder", [](const std::string& p) { SaveFileAtomically(p, Of("x")); }, folder_ / "sub",
       FileOperation::Replace, "Cannot replace", EISDIR},
      {"a new file where one is", [](const std::string& p) { CreateNewFile(p, Of("x")); }, folder_ / "taken",
       FileOperation::Create, "Cannot create", EEXIST},
      {"read a missing file", [](const std::string& p) { ReadWholeFile(p, 100); }, folder_ / "none",
       FileOperation::Open, "Cannot open", ENOENT},
      {"read a folder", [](const std::string& p) { ReadWholeFile(p, 100); }, folder_ / "sub", FileOperation::Read,
       "Cannot read", EISDIR},
      {"read past the limit", [](const std::string& p) { ReadWholeFile(p, 9); }, folder_ / "ten",
       FileOperation::Read, "Cannot read", EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Work(c.Path.string());
      ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Operation(), c.Operation);
      EXPECT_EQ(e.Path(), c.Path.string());
      EXPECT_EQ(e.Error(), c.Error);
      EXPECT_EQ(e.Reason(), std::strerror(c.Error));
      EXPECT_EQ(std::string(e.what()), std::string(c.Words) + " \"" + c.Path.string() + "\": " + std::strerror(c.Error));
    }
  }
  EXPECT_EQ(Content(folder_ / "taken"), "taken");
  EXPECT_TRUE(fs::is_directory(folder_ / "sub"));
}

// Only a regular file is read. A pipe without a writer, a socket and a device are refused at
// once with a reason of their own (a socket's open fails first, with the system's reason); a
// read never waits for a writer that may never come, nor reads a device that never ends.
TEST_F(FileIO, OnlyARegularFileIsReadAndNothingElseIsWaitedFor) {
  const fs::path fifo = folder_ / "pipe.tex";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path socket = folder_ / "sock.tex";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    const char* Name;
    fs::path Path;
    FileOperation Operation;
    int Error;
  };
  const Case cases[] = {
      {"a pipe without a writer", fifo, FileOperation::Read, kNotARegularFile},
      {"a socket", socket, FileOperation::Open, ENXIO},
      {"a device that never ends", "/dev/zero", FileOperation::Read, kNotARegularFile},
      {"an empty device", "/dev/null", FileOperation::Read, kNotARegularFile},
      {"a folder", folder_, FileOperation::Read, EISDIR},
  };
  // A read that waits is a failure of the test run, not a hang of it.
  ::alarm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      ReadWholeFile(c.Path.string(), size_t{1} << 20);
      ADD_FAILURE() << "read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Operation(), c.Operation);
      EXPECT_EQ(e.Error(), c.Error);
      EXPECT_EQ(e.Path(), c.Path.string());
      EXPECT_EQ(e.Reason(), c.Error == kNotARegularFile ? "Not a regular file" : std::strerror(c.Error));
    }
  }
  ::alarm(0);
  ::close(listener);
  EXPECT_TRUE(fs::is_fifo(fifo)) << "the pipe stays";
}

}  // namespace
}  // namespace formulant::platform
