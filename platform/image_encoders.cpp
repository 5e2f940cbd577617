// BMP is written here; JPEG through libjpeg, PNG through Cairo with the resolution chunk
// added behind the header chunk.
#include "platform/image_encoders.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/image.h"

namespace formulant::platform {

namespace {

// Turns an image into BMP, JPEG or PNG bytes. Each encoder first checks the size limits, then
// flattens the premultiplied pixels to packed R, G, B rows over the background, and works from
// those rows alone. BMP is assembled byte by byte, JPEG is compressed into a buffer that libjpeg
// allocates, and PNG is produced by Cairo and then has a resolution chunk spliced in. Failures
// found on the way are raised as ImageEncodeError, whose text comes from the fault.
const char* ReasonOf(ImageEncodeFault fault) {
  switch (fault) {
    case ImageEncodeFault::NoPixels: return "The image has no pixels.";
    case ImageEncodeFault::TooLarge: return "The image is too large.";
    case ImageEncodeFault::JpegFailed: return "The JPEG image cannot be written.";
    case ImageEncodeFault::PngFailed: return "The PNG image cannot be written.";
  }
  return "The image cannot be written.";
}

}  // namespace

ImageEncodeError::ImageEncodeError(ImageEncodeFault fault) : std::runtime_error(ReasonOf(fault)), fault_(fault) {}

namespace {

// Opaque rows of R, G, B bytes: the premultiplied pixels over the background.
std::vector<uint8_t> FlattenRgb(const Image& image, std::optional<uint32_t> background) {
  // Without a background the pixels go over white. The colour keeps red in its low byte, the
  // opposite of the pixel words, which keep blue there.
  const uint32_t bg = background.value_or(0x00FFFFFFu);
  const uint32_t bgR = bg & 0xFF, bgG = (bg >> 8) & 0xFF, bgB = (bg >> 16) & 0xFF;
  const int w = image.Width(), h = image.Height();
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  const uint8_t* data = image.Data();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + static_cast<size_t>(y) * static_cast<size_t>(image.Stride());
    uint8_t* out = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 3;
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, row + static_cast<size_t>(x) * 4, sizeof p);
      const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const uint32_t rest = 255 - a;
      // The pixel is already multiplied by its alpha, so only the background is scaled, by the
      // remaining opacity; adding 127 rounds to nearest. Pixel 0x80800000 over white has rest 127,
      // giving red 128 + 127 = 255 and green 0 + 127 = 127. The clamp matters only for a channel
      // larger than its alpha, which would otherwise wrap around in a byte.
      out[3 * x] = static_cast<uint8_t>(std::min<uint32_t>(255, r + (rest * bgR + 127) / 255));
      out[3 * x + 1] = static_cast<uint8_t>(std::min<uint32_t>(255, g + (rest * bgG + 127) / 255));
      out[3 * x + 2] = static_cast<uint8_t>(std::min<uint32_t>(255, b + (rest * bgB + 127) / 255));
    }
  }
  return rgb;
}

void CheckEncodable(const Image& image) {
  // Empty images need their own test, because FitsBitmapLimits accepts sides of 0.
  if (image.Width() == 0 || image.Height() == 0) throw ImageEncodeError(ImageEncodeFault::NoPixels);
  if (!FitsBitmapLimits(image.Width(), image.Height())) throw ImageEncodeError(ImageEncodeFault::TooLarge);
}

// An inch is 0.0254 metre, so 96 dpi becomes 3779.5, rounded to 3780. The result 0 stands for an
// unknown resolution.
uint32_t PixelsPerMetre(int dpi) {
  if (dpi <= 0) return 0;
  return static_cast<uint32_t>(std::lround(dpi / 0.0254));
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  // The table holds the effect of eight single-bit steps for each byte value, so the loop below
  // handles a byte per step. It is built once, on the first call.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // PNG's checksum starts with all bits set and is inverted at the end; both are needed for
  // readers to accept the chunk.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and
// JpegErrorExit casts that to the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires this handler not to return, and its default one ends the process; the jump goes
// back to EncodeJpeg instead.
void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegSilence(j_common_ptr, int) {}

}  // namespace

// The sides are tested before the product, which is taken in 64 bits. 16384 x 4096 is exactly the
// pixel limit and fits, while 16384 x 16384 does not. The limit also keeps the 32-bit size sums in
// EncodeBmp from overflowing.
bool FitsBitmapLimits(int width, int height) {
  return width >= 0 && height >= 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         int64_t{width} * int64_t{height} <= kMaxBitmapPixels;
}

std::vector<uint8_t> EncodeBmp(const Image& image, int dpi, std::optional<uint32_t> background) {
  CheckEncodable(image);
  const std::vector<uint8_t> rgb = FlattenRgb(image, background);
  const uint32_t w = static_cast<uint32_t>(image.Width()), h = static_cast<uint32_t>(image.Height());
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16, 4 pixels
  // take 12 and stay 12.
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * h;
  std::vector<uint8_t> out;
  out.reserve(54 + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // The whole file's size, where 54 is the 14-byte file header plus the 40-byte info header. The
  // same 54 below is the offset of the pixels.
  PutLE(out, 54 + pixelBytes, 4);
  PutLE(out, 0, 4);
  PutLE(out, 54, 4);
  PutLE(out, 40, 4);  // the info header: bottom-up rows of 24-bit BGR, no compression
  PutLE(out, w, 4);
  // A positive height declares bottom-up rows, so the loop below must start with the last one.
  PutLE(out, h, 4);
  PutLE(out, 1, 2);
  PutLE(out, 24, 2);
  PutLE(out, 0, 4);
  PutLE(out, pixelBytes, 4);
  PutLE(out, PixelsPerMetre(dpi), 4);
  PutLE(out, PixelsPerMetre(dpi), 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  // The test comes before the decrement, so y runs from h - 1 down to 0 without the unsigned
  // counter wrapping inside the body.
  for (uint32_t y = h; y-- > 0;) {
    const uint8_t* row = rgb.data() + static_cast<size_t>(y) * w * 3;
    for (uint32_t x = 0; x < w; ++x) {
      out.push_back(row[3 * x + 2]);
      out.push_back(row[3 * x + 1]);
      out.push_back(row[3 * x]);
    }
    for (uint32_t pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int dpi, std::optional<uint32_t> background) {
  CheckEncodable(image);
  const std::vector<uint8_t> rgb = FlattenRgb(image, background);
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  // The overrides must follow jpeg_std_error, which fills in every handler.
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegSilence;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Nothing with a destructor lives between here and the jump.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw ImageEncodeError(ImageEncodeFault::JpegFailed);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width());
  info.image_height = static_cast<JDIMENSION>(image.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality and density come after,
  // since this call resets them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kJpegQuality, TRUE);
  info.write_JFIF_header = TRUE;
  info.density_unit = 1;  // dots per inch
  // The JFIF density fields have 16 bits, so a dpi that is not positive or is above 65535 is
  // replaced by 96.
  const int density = dpi > 0 && dpi <= 65535 ? dpi : 96;
  info.X_density = static_cast<UINT16>(density);
  info.Y_density = static_cast<UINT16>(density);
  jpeg_start_compress(&info, TRUE);
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 3;
  // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the row.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + info.next_scanline * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Finishing flushes the last data and sets the final buffer and size, so they are read only
  // afterwards. Destroying the compressor leaves the buffer to the caller, who frees it after
  // copying.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> EncodePng(const Image& image, int dpi, std::optional<uint32_t> background) {
  CheckEncodable(image);
  const std::vector<uint8_t> rgb = FlattenRgb(image, background);
  const int w = image.Width(), h = image.Height();
  // An RGB24 surface has no alpha, so Cairo writes a PNG without an alpha channel.
  cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(flat) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(flat);
    throw ImageEncodeError(ImageEncodeFault::PngFailed);
  }
  cairo_surface_flush(flat);
  uint8_t* data = cairo_image_surface_get_data(flat);
  const int stride = cairo_image_surface_get_stride(flat);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      const uint32_t v = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, &v, 4);
    }
  }
  cairo_surface_mark_dirty(flat);
  std::vector<uint8_t> png;
  const bool ok = cairo_surface_write_to_png_stream(flat, AppendBytes, &png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(flat);
  // The signature (8 bytes) and the header chunk (25 bytes) come first.
  constexpr size_t kAfterHeader = 8 + 25;
  if (!ok || png.size() < kAfterHeader) throw ImageEncodeError(ImageEncodeFault::PngFailed);
  // Without a positive dpi the chunk is left out, and the file states no resolution.
  if (dpi > 0) {
    std::vector<uint8_t> chunk;
    // The length counts only the data: two 4-byte densities and the unit byte.
    PutBE32(chunk, 9);
    for (char c : {'p', 'H', 'Y', 's'}) chunk.push_back(static_cast<uint8_t>(c));
    PutBE32(chunk, PixelsPerMetre(dpi));
    PutBE32(chunk, PixelsPerMetre(dpi));
    chunk.push_back(1);  // per metre
    // The checksum covers the type and data but not the length, hence the skipped 4 bytes: 13 of
    // the 17 present.
    PutBE32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    // The resolution chunk has to come before the image data, and directly behind the header chunk
    // is always early enough.
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
  }
  return png;
}

}  // namespace formulant::platform
