// Images as Cairo image surfaces, and their PNG form.
#include "platform/image.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/device_context.h"

namespace formulant::platform {

namespace {

// Wraps a Cairo ARGB32 surface as an image that can be drawn on, read by pixel, saved and loaded.
// Direct pixel access goes through a flush before reading and a dirty mark after writing, while
// drawing goes through a Cairo context on the same surface. PNG output streams from Cairo into a
// callback that feeds a file or a byte vector.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// The range is checked before Cairo is called, so the destructor never has to deal with a
// half-built object: a throwing constructor does not run it.
Image::Image(int width, int height) : width_(width), height_(height), surface_(nullptr) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("image size out of range");
  }
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // A failed create still returns a surface object, which must be released here because the
    // destructor will not run.
    cairo_surface_destroy(surface_);
    throw std::bad_alloc();
  }
}

Image::~Image() { cairo_surface_destroy(surface_); }

int Image::Stride() const { return cairo_image_surface_get_stride(surface_); }

uint8_t* Image::Data() {
  // Flushing completes pending Cairo drawing, so the returned bytes are up to date.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

const uint8_t* Image::Data() const {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

void Image::MarkDirty() { cairo_surface_mark_dirty(surface_); }

uint32_t Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Rows are located by stride, not by width * 4, since Cairo may pad them.
  const uint8_t* row = Data() + static_cast<size_t>(y) * static_cast<size_t>(Stride());
  uint32_t v;
  std::memcpy(&v, row + static_cast<size_t>(x) * 4, sizeof v);
  return v;
}

void Image::Fill(uint32_t color, uint8_t alpha) {
  cairo_t* cr = cairo_create(surface_);
  // SOURCE replaces the pixels, alpha included; the default OVER would blend with the old ones.
  // Colour 0x000000FF at alpha 128 is stored as 0x80800000.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        ((color >> 16) & 0xFF) / 255.0, alpha / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

std::unique_ptr<DeviceContext> Image::CreateContext() {
  cairo_t* cr = cairo_create(surface_);
  auto dc = std::make_unique<DeviceContext>(cr);  // takes its own reference
  cairo_destroy(cr);
  return dc;
}

bool Image::WritePng(const std::string& utf8Path) const {
  if (width_ == 0 || height_ == 0) return false;
  std::FILE* f = std::fopen(utf8Path.c_str(), "wb");
  if (!f) return false;
  bool ok = cairo_surface_write_to_png_stream(surface_, WriteFile, f) == CAIRO_STATUS_SUCCESS;
  // fclose writes out buffered data and can itself fail, so its result counts, and it runs even
  // after an encoding error. A partial file is then removed.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::remove(utf8Path.c_str());
  return ok;
}

std::vector<uint8_t> Image::PngBytes() const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  if (cairo_surface_write_to_png_stream(surface_, AppendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
  return out;
}

std::unique_ptr<Image> Image::LoadPng(const std::string& utf8Path) {
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(utf8Path.c_str());
  if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(loaded);
    return nullptr;
  }
  const int width = cairo_image_surface_get_width(loaded);
  const int height = cairo_image_surface_get_height(loaded);
  std::unique_ptr<Image> image;
  if (width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide) {
    image = std::make_unique<Image>(width, height);
    cairo_t* cr = cairo_create(image->surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Painting into a new image gives ARGB32 pixels whatever format the PNG was loaded in.
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(loaded);
  return image;
}

}  // namespace formulant::platform
