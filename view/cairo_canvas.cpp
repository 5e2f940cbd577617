/*
 * Keeps one image in device pixels, which Prepare must size before CreateContext is called, and
 * which Show paints at its logical size.
 */
#include "view/cairo_canvas.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace formulant {

bool TCairoCanvas::Prepare(QSize ASize, double ARatio) {
  FRatio = ARatio > 0 && std::isfinite(ARatio) ? ARatio : 1.0;
  auto side = [this](int ALogical) {
    // Rounding up keeps a partly covered pixel: 101 logical pixels at ratio 1.5 give 151.5, so
    // 152. Negative sizes become 0.
    return std::clamp(static_cast<int>(std::ceil(std::max(ALogical, 0) * FRatio)), 0, platform::Image::kMaxSide);
  };
  const int width = side(ASize.width());
  const int height = side(ASize.height());
  if (FImage && FImage->Width() == width && FImage->Height() == height) return false;
  FImage = std::make_unique<platform::Image>(width, height);
  return true;
}

void TCairoCanvas::Fill(uint32_t AColor) {
  if (FImage) FImage->Fill(AColor);
}

std::unique_ptr<platform::DeviceContext> TCairoCanvas::CreateContext() {
  std::unique_ptr<platform::DeviceContext> dc = FImage->CreateContext();
  dc->SetWorldTransform({FRatio, 0, 0});
  return dc;
}

void TCairoCanvas::Show(QPainter& APainter, QPoint ATopLeft) {
  if (!FImage || FImage->Width() == 0 || FImage->Height() == 0) return;
  // This QImage borrows the pixels without copying them, so FImage must stay alive and unchanged
  // until drawImage returns.
  QImage view(FImage->Data(), FImage->Width(), FImage->Height(), FImage->Stride(),
              QImage::Format_ARGB32_Premultiplied);
  view.setDevicePixelRatio(FRatio);
  APainter.drawImage(ATopLeft, view);
}

// Red goes to the low byte and alpha is dropped: red 1, green 2, blue 3 give 0x030201.
uint32_t ColorOfQt(const QColor& AColor) {
  return static_cast<uint32_t>(AColor.red()) | (static_cast<uint32_t>(AColor.green()) << 8) |
         (static_cast<uint32_t>(AColor.blue()) << 16);
}

}  // namespace formulant
