// An image as the bytes of a BMP, JPEG or PNG file. The pixels are first flattened onto a
// background colour (white when none is given), so every file is opaque, and the resolution
// is written into the file (pixels per metre in BMP and PNG, dots per inch in JPEG). JPEG
// quality is 90.
//
// Files have a size limit of their own, below what an Image holds: at most kMaxBitmapSide
// pixels a side and kMaxBitmapPixels pixels in all. An image over it, or without pixels,
// raises ImageEncodeError, as does a failure of the encoder.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace formulant::platform {

class Image;

inline constexpr int kMaxBitmapSide = 16384;
inline constexpr int64_t kMaxBitmapPixels = int64_t{64} * 1024 * 1024;
inline constexpr int kJpegQuality = 90;

// Why an image did not become a file.
enum class ImageEncodeFault : uint8_t { NoPixels, TooLarge, JpegFailed, PngFailed };

// what() gives the reason in English; a user interface words Fault() in its own language.
class ImageEncodeError : public std::runtime_error {
 public:
  explicit ImageEncodeError(ImageEncodeFault fault);

  ImageEncodeFault Fault() const { return fault_; }

 private:
  ImageEncodeFault fault_;
};

// Whether an image of that size may become a file.
bool FitsBitmapLimits(int width, int height);

// The background is 0x00BBGGRR.
std::vector<uint8_t> EncodeBmp(const Image& image, int dpi, std::optional<uint32_t> background = std::nullopt);
std::vector<uint8_t> EncodeJpeg(const Image& image, int dpi, std::optional<uint32_t> background = std::nullopt);
std::vector<uint8_t> EncodePng(const Image& image, int dpi, std::optional<uint32_t> background = std::nullopt);

}  // namespace formulant::platform
