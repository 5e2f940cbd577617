// An image in memory: 32-bit ARGB pixels that formulas are drawn on (through a
// DeviceContext) and that are written as PNG. The rows are native-endian 0xAARRGGBB words
// with premultiplied alpha, `Stride()` bytes apart; display code wraps the same memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _cairo_surface;  // cairo_surface_t

namespace formulant::platform {

class DeviceContext;

class Image {
 public:
  static constexpr int kMaxSide = 32767;

  // A fully transparent image. A side below 0 or above kMaxSide raises
  // std::invalid_argument; a failed allocation raises std::bad_alloc. Sides of 0 are allowed
  // (an image without pixels).
  Image(int width, int height);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const;

  // The pixel rows. Call MarkDirty after writing to them directly.
  uint8_t* Data();
  const uint8_t* Data() const;
  void MarkDirty();

  // The stored pixel (0xAARRGGBB, premultiplied); 0 outside the image.
  uint32_t Pixel(int x, int y) const;

  // Every pixel becomes the colour (00BBGGRR) at opacity alpha.
  void Fill(uint32_t color, uint8_t alpha = 255);

  // A fresh device context that draws on this image (identity transform, no clip, black
  // text colour). It keeps the pixels alive as long as it exists.
  std::unique_ptr<DeviceContext> CreateContext();

  // PNG, 8 bits a channel, with an alpha channel unless every pixel is opaque. False when the image has no pixels or the file cannot be written.
  bool WritePng(const std::string& utf8Path) const;
  // The PNG bytes; empty when the image has no pixels.
  std::vector<uint8_t> PngBytes() const;
  // The image of a PNG file; nullptr when the file cannot be read or is not a PNG, or when a
  // side is above kMaxSide.
  static std::unique_ptr<Image> LoadPng(const std::string& utf8Path);

  // The underlying surface, for platform code.
  _cairo_surface* Surface() const { return surface_; }

 private:
  int width_;
  int height_;
  _cairo_surface* surface_;
};

}  // namespace formulant::platform
