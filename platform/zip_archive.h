// Zip archives in memory, for file formats that are packages of parts. Writing deflates every
// part; reading checks the archive's consistency and bounds what it unpacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace formulant::platform {

struct ZipEntry {
  std::string name;  // the part's path inside the archive, UTF-8, with "/" between folders
  std::vector<uint8_t> bytes;
};

// what() says what the archive library found wrong.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An archive holding the entries in their order.
std::vector<uint8_t> BuildZipArchive(std::span<const ZipEntry> entries);

// The entries of an archive in their order. What is no archive, is damaged, or unpacks to more
// than maxBytes in all raises ZipError.
std::vector<ZipEntry> ReadZipArchive(std::span<const uint8_t> archive, size_t maxBytes);

}  // namespace formulant::platform
