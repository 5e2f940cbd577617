/*
 * Packs named byte blocks into a zip archive in memory with libzip, and unpacks such an archive
 * again. Either way a buffer source is made first and an archive is opened on it; the archive
 * takes over one reference to the source, so a second is taken for the local owner. Writing
 * collects the parts, closes the archive and then reads the result back from the source. Every
 * failure checked here leaves as ZipError, and the owning pointers free what was open.
 */
#include "platform/zip_archive.h"

#include <zip.h>

#include <memory>

namespace formulant::platform {

namespace {

// The text is copied before zip_error_fini, which may free the string it came from.
[[noreturn]] void Raise(const char* what, zip_error_t* error) {
  std::string message = std::string(what) + ": " + zip_error_strerror(error);
  zip_error_fini(error);
  throw ZipError(message);
}

[[noreturn]] void RaiseCode(const char* what, int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  Raise(what, &error);
}

// The message is built before the throw, because unwinding discards the archive that owns the
// error text.
[[noreturn]] void RaiseArchive(const char* what, zip_t* archive) {
  std::string message = std::string(what) + ": " + zip_strerror(archive);
  throw ZipError(message);
}

// Drops one reference; the source itself goes when the last holder lets go.
struct SourceRelease {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceRelease>;

// An archive left without being written (zip_discard frees it and everything it holds).
struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

struct FileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The whole content of a source that an archive was written to.
std::vector<uint8_t> SourceBytes(zip_source_t* source) {
  if (zip_source_open(source) < 0) Raise("Cannot open the archive written", zip_source_error(source));
  std::vector<uint8_t> bytes;
  uint8_t block[16384];
  for (;;) {
    const zip_int64_t n = zip_source_read(source, block, sizeof block);
    if (n < 0) {
      zip_source_close(source);
      Raise("Cannot read the archive written", zip_source_error(source));
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), block, block + n);
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

std::vector<uint8_t> BuildZipArchive(std::span<const ZipEntry> entries) {
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!target) Raise("Cannot create an archive", &error);
  ArchivePtr archive(zip_open_from_source(target.get(), ZIP_TRUNCATE, &error));
  if (!archive) Raise("Cannot create an archive", &error);
  // The archive holds the source from here on; it is kept for reading after the archive closes.
  zip_source_keep(target.get());
  for (const ZipEntry& entry : entries) {
    // The bytes stay where they are until the archive is written.
    zip_source_t* part = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
    if (!part) RaiseArchive("Cannot add a part", archive.get());
    // Success hands the part to the archive, while failure leaves it with the caller, hence the
    // free below. Without an overwrite flag, a name already present is refused, so duplicate entry
    // names raise ZipError.
    const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), part, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(part);
      RaiseArchive("Cannot add a part", archive.get());
    }
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  // Compression and writing happen here, so the entries' bytes must live until this call returns.
  // On failure the archive still exists and its owner discards it; on success it is gone and must
  // be released, not discarded.
  if (zip_close(archive.get()) < 0) RaiseArchive("Cannot write the archive", archive.get());
  archive.release();  // closed and freed
  return SourceBytes(target.get());
}

std::vector<ZipEntry> ReadZipArchive(std::span<const uint8_t> archiveBytes, size_t maxBytes) {
  // The library takes no bytes for an archive without entries; no file is that.
  if (archiveBytes.empty()) RaiseCode("Cannot read the archive", ZIP_ER_NOZIP);
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr source(zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &error));
  if (!source) Raise("Cannot read the archive", &error);
  ArchivePtr archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) Raise("Cannot read the archive", &error);
  zip_source_keep(source.get());
  std::vector<ZipEntry> entries;
  size_t budget = maxBytes;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) < 0) RaiseArchive("Cannot read a part", archive.get());
    if (!(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) RaiseCode("Cannot read a part", ZIP_ER_INCONS);
    // The declared size is tested before memory is reserved for it. With maxBytes 100, a part of
    // 60 leaves 40, and a following part of 50 raises the error.
    if (stat.size > budget) RaiseCode("The archive is too large", ZIP_ER_MEMORY);
    ZipEntry entry;
    entry.name = stat.name;
    entry.bytes.resize(static_cast<size_t>(stat.size));
    std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive.get(), index, 0));
    if (!file) RaiseArchive("Cannot read a part", archive.get());
    size_t done = 0;
    while (done < entry.bytes.size()) {
      const zip_int64_t n = zip_fread(file.get(), entry.bytes.data() + done, entry.bytes.size() - done);
      // A read may deliver less than asked, so the loop continues from done. Data ending before
      // the declared size counts as inconsistent.
      if (n <= 0) RaiseCode("Cannot read a part", n < 0 ? ZIP_ER_READ : ZIP_ER_INCONS);
      done += static_cast<size_t>(n);
    }
    budget -= entry.bytes.size();
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace formulant::platform
