#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

  // A read-only folder (only where permissions bind this process).
  if (::geteuid() != 0) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(SaveFileAtomically(target.string(), Of("new")), FileError);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Content(target), "old");
  }
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(FileIO, ReadIsBounded) {
  fs::path file = folder_ / "f";
  Put(file, "0123456789");
  EXPECT_EQ(ReadWholeFile(file.string(), 10), Of("0123456789"));
  EXPECT_THROW(ReadWholeFile(file.string(), 9), FileError);
  EXPECT_THROW(ReadWholeFile((folder_ / "none").string(), 100), FileError);
  EXPECT_THROW(ReadWholeFile(folder_.string(), 100), FileError);
}

}  // namespace
}  // namespace formulant::platform
