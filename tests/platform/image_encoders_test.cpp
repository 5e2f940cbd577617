/*
 * Encodes small images as BMP, PNG and JPEG and reads the results back without the encoders' help:
 * BMP by hand from its header fields, PNG through cairo and JPEG through libjpeg. Each decoder
 * turns its file into the same top-down list of RGB pixels, so one set of checks serves all three
 * formats. Further tests read the stored resolution and probe the size limits. The decoders
 * contain expectations of their own, so a malformed header is reported even where the pixels come
 * out right.
 */
#include "platform/image_encoders.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"

namespace formulant::platform {
namespace {

struct Rgb {
  int r, g, b;
};

struct Decoded {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  // Pixels are stored row by row from the top with no bounds check, so tests assert the width and
  // height before calling this.
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Reads n bytes, at most 4, lowest byte first: 0x18 0x00 gives 24. The checked at() throws on a
// file that is too short instead of reading past its end.
uint32_t LE(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= uint32_t{b.at(at + static_cast<size_t>(i))} << (8 * i);
  return v;
}

// PNG stores its numbers highest byte first, the reverse of BMP.
uint32_t BE32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b.at(at)} << 24) | (uint32_t{b.at(at + 1)} << 16) | (uint32_t{b.at(at + 2)} << 8) | b.at(at + 3);
}

Decoded DecodeBmp(const std::vector<uint8_t>& b) {
  Decoded d;
  EXPECT_EQ(b.at(0), 'B');
  EXPECT_EQ(b.at(1), 'M');
  EXPECT_EQ(LE(b, 2, 4), b.size());
  EXPECT_EQ(LE(b, 28, 2), 24u);
  d.width = static_cast<int>(LE(b, 18, 4));
  d.height = static_cast<int>(LE(b, 22, 4));
  const size_t offset = LE(b, 10, 4);
  // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes: 15 + 3 = 18, and
  // clearing the low two bits gives 16. The sample's 16 pixels take 48 and need no padding.
  const size_t rowBytes = (static_cast<size_t>(d.width) * 3 + 3) & ~size_t{3};
  EXPECT_EQ(b.size(), offset + rowBytes * static_cast<size_t>(d.height));
  for (int y = 0; y < d.height; ++y) {
    // A positive height means the bottom row comes first, so with 8 rows image row 0 is read from
    // file row 7.
    const size_t row = offset + rowBytes * static_cast<size_t>(d.height - 1 - y);
    for (int x = 0; x < d.width; ++x) {
      const size_t p = row + static_cast<size_t>(x) * 3;
      // The file stores blue, green, red; the order is turned round here.
      d.pixels.push_back({b.at(p + 2), b.at(p + 1), b.at(p)});
    }
  }
  return d;
}

// Read position over borrowed bytes; the vector must outlive the decoding.
struct PngSource {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* s = static_cast<PngSource*>(closure);
  // Cairo expects exactly the requested number of bytes, so a short remainder is an error, not a
  // partial read.
  if (s->at + length > s->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, s->bytes->data() + s->at, length);
  s->at += length;
  return CAIRO_STATUS_SUCCESS;
}

Decoded DecodePng(const std::vector<uint8_t>& b) {
  Decoded d;
  PngSource source{&b, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &source);
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    d.width = cairo_image_surface_get_width(s);
    d.height = cairo_image_surface_get_height(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) {
        uint32_t v;
        // Cairo keeps a pixel as one native 32-bit value, so it is copied whole and split by
        // shifts, which works on either byte order. Rows are stepped by the stride, which may
        // exceed four bytes per pixel.
        std::memcpy(&v, data + y * stride + x * 4, 4);
        // The encoder is expected to have flattened the image, so no transparency may remain.
        EXPECT_EQ(v >> 24, 0xFFu);
        d.pixels.push_back({static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)});
      }
  }
  // Also runs after a failed decode, since cairo returns an error surface rather than null.
  cairo_surface_destroy(s);
  return d;
}

// The resolution a PNG declares, in pixels per metre; 0 without a pHYs chunk.
uint32_t PngPixelsPerMetre(const std::vector<uint8_t>& b) {
  // Starts after the 8-byte signature. A chunk is length, type, data and checksum, so it takes 12
  // bytes plus its data: the 13-byte IHDR leads from 8 to 33.
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = BE32(b, at);
    if (std::memcmp(b.data() + at + 4, "pHYs", 4) == 0) {
      EXPECT_EQ(BE32(b, at + 8), BE32(b, at + 12));
      // Unit 1 means the two densities are per metre.
      EXPECT_EQ(b.at(at + 16), 1);
      return BE32(b, at + 8);
    }
    at += 12 + length;
  }
  return 0;
}

Decoded DecodeJpeg(const std::vector<uint8_t>& b, int* density) {
  Decoded d;
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  // The error handler has to be in place before the decompressor is created, because creation
  // already reports through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, b.data(), static_cast<unsigned long>(b.size()));
  EXPECT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
  // Reading the header sets the default output format, so the override belongs after it and before
  // decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // The output size is settled by jpeg_start_decompress and is read after it.
  d.width = static_cast<int>(info.output_width);
  d.height = static_cast<int>(info.output_height);
  // Unit 1 is dots per inch, so the density compares directly with the dpi passed in.
  EXPECT_EQ(info.density_unit, 1);
  *density = info.X_density;
  EXPECT_EQ(info.Y_density, info.X_density);
  std::vector<uint8_t> row(static_cast<size_t>(d.width) * 3);
  // The library advances output_scanline itself. All rows must be consumed before
  // jpeg_finish_decompress.
  while (info.output_scanline < info.output_height) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&info, &r, 1);
    for (int x = 0; x < d.width; ++x) d.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return d;
}

// 16 x 8 pixels: the left half transparent, the right half opaque black, with a half-covered
// red square in the middle of the left half.
std::unique_ptr<Image> Sample() {
  auto image = std::make_unique<Image>(16, 8);
  uint8_t* data = image->Data();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // Pixels are premultiplied, so half-covered red is 0x80 in both alpha and red, not 0xFF in
      // red.
      uint32_t v = x >= 8 ? 0xFF000000u : (x >= 2 && x < 6 && y >= 2 && y < 6 ? 0x80800000u : 0u);
      std::memcpy(data + y * image->Stride() + x * 4, &v, 4);
    }
  image->MarkDirty();
  return image;
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(ImageEncoders, FilesDecodeToTheImageFlattenedOntoTheBackground) {
  auto image = Sample();
  struct Case {
    const char* name;
    std::optional<uint32_t> background;
    Rgb empty;  // a transparent pixel
    Rgb half;   // the half-covered red
  };
  // Flattening adds the background scaled by the uncovered part, 127/255 for the half pixel. On
  // white, red is 128 + 127 = 255 while green and blue are 127. The background is written
  // 00BBGGRR, so 0x00FF0000 is blue and gives 128, 0, 127.
  const Case cases[] = {
      {"none is white", std::nullopt, {255, 255, 255}, {255, 127, 127}},
      {"blue", 0x00FF0000u, {0, 0, 255}, {128, 0, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int density = 0;
    // The order matters: index 2 is taken as the JPEG when the tolerance is chosen.
    const Decoded files[] = {DecodeBmp(EncodeBmp(*image, 96, c.background)),
                             DecodePng(EncodePng(*image, 96, c.background)),
                             DecodeJpeg(EncodeJpeg(*image, 96, c.background), &density)};
    EXPECT_EQ(density, 96);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const Decoded& d = files[k];
      ASSERT_EQ(d.width, 16);
      ASSERT_EQ(d.height, 8);
      const int tolerance = k == 2 ? 24 : 1;  // JPEG is lossy
      EXPECT_TRUE(Near(d.At(0, 0), c.empty, tolerance));
      EXPECT_TRUE(Near(d.At(3, 3), c.half, tolerance));
      EXPECT_TRUE(Near(d.At(13, 4), {0, 0, 0}, tolerance));
    }
  }
}

TEST(ImageEncoders, ResolutionIsWrittenIntoTheFile) {
  auto image = Sample();
  for (int dpi : {72, 96, 300}) {
    // An inch is 0.0254 m, so 96 dpi is 3779.5 pixels per metre, rounded to 3780. BMP and PNG
    // store this figure, JPEG the dpi itself.
    const uint32_t ppm = static_cast<uint32_t>(dpi / 0.0254 + 0.5);
    std::vector<uint8_t> bmp = EncodeBmp(*image, dpi);
    EXPECT_EQ(LE(bmp, 38, 4), ppm);
    EXPECT_EQ(LE(bmp, 42, 4), ppm);
    EXPECT_EQ(PngPixelsPerMetre(EncodePng(*image, dpi)), ppm);
    int density = 0;
    DecodeJpeg(EncodeJpeg(*image, dpi), &density);
    EXPECT_EQ(density, dpi);
  }
}

TEST(ImageEncoders, SizeLimit) {
  struct Case {
    int width, height;
    bool fits;
  };
  // Side and area are limited separately. 16384 x 4096 is 67,108,864 pixels and fits; 8192 x 8193
  // is one row of 8192 more and does not, though both sides are allowed.
  const Case cases[] = {{1, 1, true},         {16384, 4096, true},  {16385, 1, false}, {1, 16385, false},
                        {8192, 8193, false},  {16384, 16384, false}, {-1, 5, false},   {0, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(FitsBitmapLimits(c.width, c.height), c.fits) << c.width << "x" << c.height;

  Image wide(16385, 1);
  // An empty image passes FitsBitmapLimits yet cannot be encoded, so that check alone does not
  // promise success. The wide one shows that an Image may be larger than the encoders accept.
  Image empty(0, 0);
  for (const Image* image : {&wide, &empty}) {
    EXPECT_THROW(EncodeBmp(*image, 96), ImageEncodeError);
    EXPECT_THROW(EncodeJpeg(*image, 96), ImageEncodeError);
    EXPECT_THROW(EncodePng(*image, 96), ImageEncodeError);
  }
}

}  // namespace
}  // namespace formulant::platform
