/*
 * Draws a colour cell as nested squares in an off-screen image, then makes the outermost ring
 * transparent by matching its key colour pixel by pixel. The key has to differ from the cell's
 * colour, or the inside would vanish along with the ring.
 */
#include "ui/colors/color_cell_glyph.h"

#include <algorithm>
#include <cstring>

#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant {
namespace {

constexpr TColor kCellBorder = RGBColor(0xA0, 0xA0, 0xA0);
constexpr TColor kRed = RGBColor(0xFF, 0x00, 0x00);

// A one-pixel frame just inside the rectangle.
void FrameRect(platform::DeviceContext& ADc, const platform::IntRect& ARect, TColor AColor) {
  const auto color = static_cast<uint32_t>(AColor);
  ADc.FillRect({ARect.left, ARect.top, ARect.right, ARect.top + 1}, color);
  ADc.FillRect({ARect.left, ARect.bottom - 1, ARect.right, ARect.bottom}, color);
  ADc.FillRect({ARect.left, ARect.top, ARect.left + 1, ARect.bottom}, color);
  ADc.FillRect({ARect.right - 1, ARect.top, ARect.right, ARect.bottom}, color);
}

}  // namespace

// The comparison is exact: FF0000 gets the white key, while FE0000 still gets red.
TColor ColorCellKeyColor(TColor AColor) { return ColorToRGB(AColor) == kRed ? clWhite : kRed; }

QImage MakeColorCellGlyph(TColor AColor, int ASize) {
  // Five pixels is the least that leaves an inside, since the two rings take four.
  const int size = std::clamp(ASize, 5, 256);
  platform::Image image(size, size);
  const TColor key = ColorCellKeyColor(AColor);
  {
    auto dc = image.CreateContext();
    dc->FillRect({0, 0, size, size}, static_cast<uint32_t>(clWhite));
    FrameRect(*dc, {1, 1, size - 1, size - 1}, kCellBorder);
    dc->FillRect({2, 2, size - 2, size - 2}, static_cast<uint32_t>(ColorToRGB(AColor)));
    FrameRect(*dc, {0, 0, size, size}, key);
  }
  QImage glyph(image.Data(), size, size, image.Stride(), QImage::Format_ARGB32_Premultiplied);
  // The QImage above only borrows the pixels of the local image; the copy owns its memory and
  // survives the return.
  glyph = glyph.copy();
  // Every pixel of the key colour is see-through, as the bottom-left pixel says.
  const QRgb keyPixel = glyph.pixel(0, size - 1);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < size; ++x)
      if (row[x] == keyPixel) row[x] = 0;
  }
  return glyph;
}

}  // namespace formulant
