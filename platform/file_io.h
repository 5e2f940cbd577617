// Whole files in and out. Saving never destroys the old file: the bytes go to a new file in
// the same folder, which is flushed to disk and then renamed over the target, so the target
// holds either its old content or the whole new one. Every failure raises FileError with the
// path and the system's reason; a failed save removes its temporary file. A file this process
// may not write (a read-only file) is not replaced, even where its folder would allow it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace formulant::platform {

// What was being done to the file when it failed.
enum class FileOperation : uint8_t { Open, Read, Write, Replace, Create };

// The reason of a FileError for a path that names no regular file (a pipe, a socket, a device):
// reading one could wait for ever or never end, so it is not read.
inline constexpr int kNotARegularFile = -1;

// what() reads "Cannot write \"<path>\": <the system's reason>"; the parts are kept apart so
// that a user interface can word the whole message, the reason included, in its own language.
class FileError : public std::runtime_error {
 public:
  // AError: the system's error number (errno), or kNotARegularFile.
  FileError(FileOperation operation, std::string path, int error);

  FileOperation Operation() const { return operation_; }
  const std::string& Path() const { return path_; }
  // The system's error number, or kNotARegularFile.
  int Error() const { return error_; }
  // The system's own English text of it (strerror).
  const std::string& Reason() const { return reason_; }

 private:
  FileOperation operation_;
  std::string path_;
  int error_;
  std::string reason_;
};

void SaveFileAtomically(const std::string& utf8Path, std::span<const uint8_t> bytes);

// A new file at exactly that path, for a file that others wait for and read: it never goes
// through a symbolic link and never replaces what is there (a dangling link included, whose
// target is not created); a reader sees either no file or the whole one. Raises FileError,
// with EEXIST's reason when the path is taken.
void CreateNewFile(const std::string& utf8Path, std::span<const uint8_t> bytes);

// The bytes of a file; a file larger than maxBytes raises without being read. Only a regular
// file is read: anything else raises kNotARegularFile at once, and opening never waits (a pipe
// without a writer included).
std::vector<uint8_t> ReadWholeFile(const std::string& utf8Path, size_t maxBytes);

}  // namespace formulant::platform
