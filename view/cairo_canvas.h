// The one rendering path of every window that paints a formula: Cairo draws into an image in
// device pixels whose memory a QImage shows at the device pixel ratio, so that a scaled screen
// gets every device pixel drawn, not a magnified picture. The image is kept between paints and
// made again only when the window's size or pixel ratio changes.
#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>

#include "platform/device_context.h"
#include "platform/image.h"

class QColor;
class QPainter;

namespace formulant {

class TCairoCanvas {
 public:
  // An image of ASize logical pixels at the device pixel ratio, filled with the colour
  // (00BBGGRR); true when it was made anew (its pixels are then to be drawn again).
  bool Prepare(QSize ASize, double ARatio);
  void Fill(uint32_t AColor);
  // A device context on the image whose world transform starts at the pixel ratio.
  std::unique_ptr<platform::DeviceContext> CreateContext();
  double Ratio() const { return FRatio; }
  // Puts the image at a point of the painter (logical pixels).
  void Show(QPainter& APainter, QPoint ATopLeft = {0, 0});
  platform::Image* Image() const { return FImage.get(); }

 private:
  std::unique_ptr<platform::Image> FImage;
  double FRatio = 1.0;
};

// A colour of the window system as 00BBGGRR.
uint32_t ColorOfQt(const QColor& AColor);

}  // namespace formulant
