/*
 * Checks the in-memory image from several sides: its pixel format, filling, direct writes to its
 * rows, drawing through a device context, and the trip to PNG and back. Pixels read as
 * premultiplied AARRGGBB, while colours are passed as 00BBGGRR, so many expected values show red
 * and blue swapped. Code that writes rows directly calls MarkDirty before it reads or draws again.
 * Some tests use fixed file names in the temporary directory, so two runs at once can disturb each
 * other.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/device_context.h"

namespace formulant::platform {
namespace {

// Does no bounds checking; the caller makes sure that four bytes exist at the offset.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(Image, StartsTransparentWithRowsOfFourBytePixels) {
  Image image(13, 7);
  EXPECT_EQ(image.Width(), 13);
  EXPECT_EQ(image.Height(), 7);
  // Rows may be padded, so a row's address has to come from Stride(), not from the width.
  EXPECT_GE(image.Stride(), 13 * 4);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(image.Pixel(x, y), 0u);
  }
}

TEST(Image, FillMapsColourValuesToArgbPixels) {
  struct Case {
    uint32_t color;  // 00BBGGRR
    uint8_t alpha;
    uint32_t pixel;  // AARRGGBB, premultiplied
  } cases[] = {
      {0x0000FF, 255, 0xFFFF0000},  // red
      {0x00FF00, 255, 0xFF00FF00},  // green
      {0xFF0000, 255, 0xFF0000FF},  // blue
      {0x123456, 255, 0xFF563412},
      {0xFFFFFF, 0, 0x00000000},
      {0xFFFFFF, 0x80, 0x80808080},  // half-transparent white, premultiplied
      {0x7F000000, 255, 0xFF000000},  // the high byte is not a colour
  };
  // One image serves all rows, which also shows that Fill replaces instead of blending: with alpha
  // 0 the earlier 0xFF563412 must turn into 0.
  Image image(3, 2);
  for (const Case& c : cases) {
    image.Fill(c.color, c.alpha);
    EXPECT_EQ(image.Pixel(0, 0), c.pixel) << std::hex << c.color;
    EXPECT_EQ(image.Pixel(2, 1), c.pixel) << std::hex << c.color;
  }
}

TEST(Image, PixelsOutsideReadAsZero) {
  Image image(4, 4);
  // The image is made white first, so a zero below cannot come from a blank pixel. An unchecked
  // read at (4, 0) could land in the next row and return white.
  image.Fill(0xFFFFFF);
  EXPECT_EQ(image.Pixel(-1, 0), 0u);
  EXPECT_EQ(image.Pixel(0, -1), 0u);
  EXPECT_EQ(image.Pixel(4, 0), 0u);
  EXPECT_EQ(image.Pixel(0, 4), 0u);
}

TEST(Image, DirectWritesToTheRowsAreSeen) {
  Image image(4, 3);
  uint8_t* row = image.Data() + 2 * image.Stride();
  const uint32_t px = 0xFF336699;
  std::memcpy(row + 3 * 4, &px, 4);
  // Must follow the write through Data(), so that later reads and drawing take the new bytes into
  // account.
  image.MarkDirty();
  EXPECT_EQ(image.Pixel(3, 2), px);
  // Drawing after a direct write keeps it.
  image.CreateContext()->FillRect({0, 0, 1, 1}, 0);
  EXPECT_EQ(image.Pixel(3, 2), px);
  EXPECT_EQ(image.Pixel(0, 0), 0xFF000000u);
}

TEST(Image, SizesOutOfRangeAreRefused) {
  // Each pair breaks the range on one side only, so width and height are both shown to be checked.
  const std::pair<int, int> bad[] = {{-1, 5}, {5, -1}, {Image::kMaxSide + 1, 1}, {1, Image::kMaxSide + 1}};
  for (auto [w, h] : bad) EXPECT_THROW(Image(w, h), std::invalid_argument) << w << "x" << h;
}

TEST(Image, ImageWithoutPixelsWritesNoPng) {
  // A zero side is legal, unlike a negative one: construction succeeds and writing the PNG is what
  // fails.
  Image empty(0, 5);
  EXPECT_TRUE(empty.PngBytes().empty());
  auto path = std::filesystem::temp_directory_path() / "formulant_empty_image.png";
  EXPECT_FALSE(empty.WritePng(path.string()));
  // A refused write must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
  // Drawing on it does nothing and harms nothing.
  auto dc = empty.CreateContext();
  dc->FillRect({0, 0, 10, 10}, 0);
  EXPECT_TRUE(dc->IsValid());
}

TEST(Image, PngCarriesTheSizeAndAlphaWhenNeeded) {
  struct Case {
    uint8_t alpha;
    uint8_t colourType;  // 2 = RGB, 6 = RGB with alpha
  } cases[] = {{255, 2}, {128, 6}};
  for (const Case& c : cases) {
    Image image(21, 9);
    image.Fill(0x0000FF, c.alpha);
    std::vector<uint8_t> png = image.PngBytes();
    // The signature takes 8 bytes and the IHDR chunk 25, so the header offsets read below all lie
    // within 33 bytes.
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    // The first chunk is IHDR: width, height, bit depth, colour type.
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // Width starts at 16: 8 bytes of signature, 4 of chunk length and 4 of chunk type.
    EXPECT_EQ(BigEndian32(png, 16), 21u);
    EXPECT_EQ(BigEndian32(png, 20), 9u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], c.colourType);
  }
}

TEST(Image, PngFileHoldsTheSameBytes) {
  Image image(5, 5);
  image.CreateContext()->FillRect({1, 1, 4, 4}, 0x00FF00);
  auto path = std::filesystem::temp_directory_path() / "formulant_image_test.png";
  ASSERT_TRUE(image.WritePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // PngBytes encodes the image again here, so this relies on the same pixels giving the same bytes
  // each time.
  EXPECT_EQ(file, image.PngBytes());
  std::filesystem::remove(path);

  // A path that cannot be created is reported by the return value, not by an exception.
  EXPECT_FALSE(image.WritePng("/nonexistent-directory/x.png"));
}

TEST(Image, LoadPngGivesBackTheWrittenPixels) {
  Image image(6, 4);
  image.Fill(0xFFFFFF);
  image.CreateContext()->FillRect({1, 1, 3, 3}, 0x0000FF);
  auto path = std::filesystem::temp_directory_path() / "formulant_image_load_test.png";
  ASSERT_TRUE(image.WritePng(path.string()));
  auto loaded = Image::LoadPng(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width(), 6);
  EXPECT_EQ(loaded->Height(), 4);
  EXPECT_EQ(loaded->Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(loaded->Pixel(2, 2), 0xFFFF0000u);
  // Not a PNG, and no file at all.
  {
    // Truncation replaces the good PNG at the same path, and the block closes the stream before
    // LoadPng reads it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "not a png";
  }
  EXPECT_EQ(Image::LoadPng(path.string()), nullptr);
  std::filesystem::remove(path);
  EXPECT_EQ(Image::LoadPng("/nonexistent-directory/x.png"), nullptr);
}

TEST(Image, ContextKeepsThePixelsAlive) {
  std::unique_ptr<DeviceContext> dc;
  {
    Image image(8, 8);
    dc = image.CreateContext();
  }
  // The image is already destroyed. A context that merely pointed into it would write to freed
  // memory here.
  dc->FillRect({0, 0, 8, 8}, 0);
  EXPECT_TRUE(dc->IsValid());
}

TEST(Image, EachContextStartsFresh) {
  Image image(40, 40);
  {
    auto dc = image.CreateContext();
    dc->SetWorldTransform({3, 5, 5});
    dc->SetTextColor(0x123456);
    // Left on the stack on purpose, with the transform and text colour also changed, so the second
    // context would inherit all three if state lived in the image.
    dc->PushClipRect({0, 0, 1, 1});
  }
  auto dc = image.CreateContext();
  EXPECT_EQ(dc->GetWorldTransform().zoom, 1);
  EXPECT_EQ(dc->GetTextColor(), 0u);
  // A leftover clip or transform would keep this fill away from pixel (30, 30), so the drawing is
  // checked as well as the getters.
  dc->FillRect({30, 30, 31, 31}, 0);
  EXPECT_EQ(image.Pixel(30, 30), 0xFF000000u);
}

}  // namespace
}  // namespace formulant::platform
