// The one rendering path of Glimmet's windows: Cairo draws into an image in device pixels
// whose memory a QImage shows. The image is kept between paints and made again only when the
// window's size or pixel ratio changes.
#pragma once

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
  // Puts the image at the painter's origin.
  void Show(QPainter& APainter);
  platform::Image* Image() const { return FImage.get(); }

 private:
  std::unique_ptr<platform::Image> FImage;
  double FRatio = 1.0;
};

// A colour of the window system as 00BBGGRR.
uint32_t ColorOfQt(const QColor& AColor);

}  // namespace formulant
