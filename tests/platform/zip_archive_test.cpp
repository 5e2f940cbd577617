/*
 * Round-trips three parts through a ZIP archive built in memory, then feeds the reader input that
 * has to raise. The part of 5000 equal bytes serves twice: it shows that the archive is
 * compressed, and it exceeds the 4000-byte bound of the last check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/zip_archive.h"

namespace formulant {
namespace {

TEST(ZipArchive, PartsComeBackInTheirOrderAndDamageRaises) {
  const std::vector<platform::ZipEntry> parts = {
      {"a.xml", {'<', 'a', '/', '>'}},
      {"folder/b.bin", std::vector<uint8_t>(5000, 7)},
      {"empty", {}},
  };
  const std::vector<uint8_t> archive = platform::BuildZipArchive(parts);
  const std::vector<platform::ZipEntry> read = platform::ReadZipArchive(archive, 1 << 20);
  ASSERT_EQ(read.size(), parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(read[i].name, parts[i].name);
    EXPECT_EQ(read[i].bytes, parts[i].bytes);
  }
  EXPECT_LT(archive.size(), 1000u) << "the parts are deflated";
  std::vector<uint8_t> damaged = archive;
  // Half the bytes are kept, so the directory that a ZIP file carries at its end is cut off.
  damaged.resize(damaged.size() / 2);
  const std::vector<uint8_t> nothing;
  const std::vector<uint8_t> text = {'n', 'o', ' ', 'z', 'i', 'p'};
  const std::vector<uint8_t>* const bad[] = {&damaged, &nothing, &text};
  for (const std::vector<uint8_t>* bytes : bad) EXPECT_THROW(platform::ReadZipArchive(*bytes, 1 << 20), platform::ZipError);
  // More than the bound unpacks raises before it is unpacked.
  EXPECT_THROW(platform::ReadZipArchive(archive, 4000), platform::ZipError);
}

}  // namespace
}  // namespace formulant
