#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace formulant::platform {

namespace {

const char* Words(FileOperation operation) {
  switch (operation) {
    case FileOperation::Open: return "Cannot open";
    case FileOperation::Read: return "Cannot read";
    case FileOperation::Write: return "Cannot write";
    case FileOperation::Replace: return "Cannot replace";
    case FileOperation::Create: return "Cannot create";
  }
  return "Cannot use";
}

[[noreturn]] void Raise(FileOperation operation, const std::string& path, int error) {
  throw FileError(operation, path, error);
}

std::string ReasonText(int error) { return error == kNotARegularFile ? "Not a regular file" : std::strerror(error); }

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path names at last: each symbolic link on the way is followed (a relative target
// from the link's folder), so that a save writes next to the real file and the links stay.
// A link whose target does not exist names that target, which the save creates; a loop of
// links raises.
std::string FinalTarget(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    ssize_t n = 0;
    for (;;) {
      n = ::readlink(current.c_str(), target.data(), target.size());
      if (n < 0) Raise(FileOperation::Write, path, errno);
      if (static_cast<size_t>(n) < target.size()) break;
      target.resize(target.size() * 2);  // the link changed meanwhile: read it again
    }
    target.resize(static_cast<size_t>(n));
    if (target.empty()) Raise(FileOperation::Write, path, ENOENT);
    current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
  }
  Raise(FileOperation::Write, path, ELOOP);
}

// Closes the descriptor and removes the temporary file unless released. The descriptor is
// not inherited by child processes.
class TemporaryFile {
 public:
  TemporaryFile(std::string pattern, const std::string& target) : path_(std::move(pattern)) {
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) Raise(FileOperation::Write, target, errno);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the descriptor, reporting the error of a late write.
  void Close(const std::string& target) {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Raise(FileOperation::Write, target, errno);
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Raise(FileOperation::Write, path, errno);
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

FileError::FileError(FileOperation operation, std::string path, int error)
    : std::runtime_error(std::string(Words(operation)) + " \"" + path + "\": " + ReasonText(error)),
      operation_(operation),
      path_(std::move(path)),
      error_(error),
      reason_(ReasonText(error)) {}

void SaveFileAtomically(const std::string& utf8Path, std::span<const uint8_t> bytes) {
  if (utf8Path.empty()) Raise(FileOperation::Write, utf8Path, ENOENT);
  // Through links, the real file is replaced; errors name the path the caller gave.
  const std::string target = FinalTarget(utf8Path);
  // A file the user may not write stays as it is, although its folder would let it be replaced.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    Raise(FileOperation::Write, utf8Path, errno);
  std::string folder = FolderOf(target);
  TemporaryFile temp(folder + "/.formulant-save-XXXXXX", utf8Path);

  // An existing file keeps its permissions, and its owner and group where this process may
  // give them; a new one gets the usual ones.
  struct stat old;
  mode_t mode = 0666;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    if (::fchown(temp.Fd(), old.st_uid, old.st_gid) != 0) (void)::fchown(temp.Fd(), static_cast<uid_t>(-1), old.st_gid);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }

  WriteAll(temp.Fd(), bytes, utf8Path);
  if (::fchmod(temp.Fd(), mode) != 0) Raise(FileOperation::Write, utf8Path, errno);
  if (::fsync(temp.Fd()) != 0) Raise(FileOperation::Write, utf8Path, errno);
  temp.Close(utf8Path);
  if (::rename(temp.Path().c_str(), target.c_str()) != 0) Raise(FileOperation::Replace, utf8Path, errno);
  temp.Keep();
  // The rename itself reaches the disk with the folder.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void CreateNewFile(const std::string& utf8Path, std::span<const uint8_t> bytes) {
  if (utf8Path.empty()) Raise(FileOperation::Create, utf8Path, ENOENT);
  // Written whole under a temporary name beside it, then linked to its name: making a link
  // neither follows nor replaces anything already at the name.
  TemporaryFile temp(FolderOf(utf8Path) + "/.formulant-new-XXXXXX", utf8Path);
  WriteAll(temp.Fd(), bytes, utf8Path);
  mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(temp.Fd(), 0666 & ~mask) != 0) Raise(FileOperation::Create, utf8Path, errno);
  temp.Close(utf8Path);
  // The temporary name goes with temp either way.
  if (::link(temp.Path().c_str(), utf8Path.c_str()) != 0) Raise(FileOperation::Create, utf8Path, errno);
}

std::vector<uint8_t> ReadWholeFile(const std::string& utf8Path, size_t maxBytes) {
  // Opening does not wait for a pipe's writer nor take a terminal; what is opened is read only
  // when it is a regular file.
  int fd = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) Raise(FileOperation::Open, utf8Path, errno);
  struct stat info;
  const int refusal = ::fstat(fd, &info) != 0 ? errno
                      : S_ISREG(info.st_mode) ? 0
                      : S_ISDIR(info.st_mode) ? EISDIR
                                              : kNotARegularFile;
  if (refusal != 0) {
    ::close(fd);
    Raise(FileOperation::Read, utf8Path, refusal);
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Raise(FileOperation::Read, utf8Path, error);
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      Raise(FileOperation::Read, utf8Path, EFBIG);
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

}  // namespace formulant::platform
