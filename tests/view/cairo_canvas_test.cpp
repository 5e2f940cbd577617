// The canvas every formula window paints through: its image in device pixels for a window
// size and pixel ratio, the context that maps window pixels to device pixels, and the showing
// of the image on a painter at that ratio, one image pixel on one device pixel.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/device_context.h"
#include "platform/image.h"
#include "view/cairo_canvas.h"

namespace formulant {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

TEST(CairoCanvas, ImageInDevicePixelsForEverySizeAndRatio) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    QSize Size;
    double Ratio;
    double Used;  // the ratio the canvas works at
    int Width, Height;
  };
  const Case cases[] = {
      {{10, 5}, 1, 1, 10, 5},
      {{10, 5}, 2, 2, 20, 10},
      {{10, 5}, 1.5, 1.5, 15, 8},  // a part of a device pixel counts whole
      {{10, 5}, 0, 1, 10, 5},
      {{10, 5}, -2, 1, 10, 5},
      {{10, 5}, nan, 1, 10, 5},
      {{10, 5}, inf, 1, 10, 5},
      {{-3, 4}, 2, 2, 0, 8},
      {{40000, 1}, 1, 1, platform::Image::kMaxSide, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Size.width() << "x" << c.Size.height() << " at " << c.Ratio);
    TCairoCanvas canvas;
    EXPECT_TRUE(canvas.Prepare(c.Size, c.Ratio)) << "the first image is new";
    ASSERT_NE(canvas.Image(), nullptr);
    EXPECT_EQ(canvas.Ratio(), c.Used);
    EXPECT_EQ(canvas.Image()->Width(), c.Width);
    EXPECT_EQ(canvas.Image()->Height(), c.Height);
    platform::Image* kept = canvas.Image();
    EXPECT_FALSE(canvas.Prepare(c.Size, c.Ratio)) << "the same size keeps the image and its pixels";
    EXPECT_EQ(canvas.Image(), kept);
  }
  TCairoCanvas canvas;
  canvas.Prepare({10, 5}, 1);
  EXPECT_TRUE(canvas.Prepare({10, 5}, 2)) << "a new ratio makes the image anew";
  EXPECT_TRUE(canvas.Prepare({11, 5}, 2)) << "so does a new size";
}

// A window-pixel square drawn through the context and a single device pixel drawn on the
// image itself, shown at a point of a painter whose device has the same ratio: both land on
// exactly the device pixels they cover in the image, shifted by the point.
TEST(CairoCanvas, ShowsEveryImagePixelOnOneDevicePixel) {
  for (const int ratio : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    TCairoCanvas canvas;
    canvas.Prepare({8, 6}, ratio);
    canvas.Fill(kWhite);
    std::unique_ptr<platform::DeviceContext> dc = canvas.CreateContext();
    dc->FillRect({1, 1, 2, 2}, kBlack);  // one window pixel
    dc.reset();
    {
      std::unique_ptr<platform::DeviceContext> device = canvas.Image()->CreateContext();
      device->FillRect({5 * ratio, 4 * ratio, 5 * ratio + 1, 4 * ratio + 1}, 0x0000FF);  // one device pixel
    }

    const QPoint at(3, 2);  // window pixels
    QImage target(QSize(20, 12) * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::green);
    {
      QPainter painter(&target);
      canvas.Show(painter, at);
    }
    const QPoint origin = at * ratio;
    int black = 0, red = 0, white = 0;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) {
        const QColor c = target.pixelColor(x, y);
        const bool inside = x >= origin.x() && y >= origin.y() && x < origin.x() + 8 * ratio &&
                            y < origin.y() + 6 * ratio;
        if (!inside) {
          ASSERT_EQ(c, QColor(Qt::green)) << x << "," << y << " lies outside the image";
          continue;
        }
        const QPoint in(x - origin.x(), y - origin.y());
        if (c == QColor(Qt::black)) {
          ++black;
          EXPECT_TRUE(in.x() >= ratio && in.x() < 2 * ratio && in.y() >= ratio && in.y() < 2 * ratio)
              << in.x() << "," << in.y();
        } else if (c == QColor(Qt::red)) {
          ++red;
          EXPECT_EQ(in, QPoint(5 * ratio, 4 * ratio));
        } else {
          EXPECT_EQ(c, QColor(Qt::white)) << in.x() << "," << in.y() << ": a blend of resampled pixels";
          ++white;
        }
      }
    EXPECT_EQ(black, ratio * ratio) << "a window pixel covers ratio x ratio device pixels";
    EXPECT_EQ(red, 1) << "a device pixel stays one device pixel";
    EXPECT_EQ(white, 8 * 6 * ratio * ratio - black - red);
  }
}

TEST(CairoCanvas, NothingToShowBeforeAnImageOrWithoutPixels) {
  QImage target(4, 4, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::green);
  QPainter painter(&target);
  TCairoCanvas canvas;
  canvas.Show(painter);  // no image yet
  canvas.Fill(kBlack);
  canvas.Prepare({0, 3}, 2);
  canvas.Fill(kBlack);
  canvas.Show(painter);
  painter.end();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.pixelColor(x, y), QColor(Qt::green));
}

TEST(CairoCanvas, ColoursOfTheWindowSystemInTheDrawingOrder) {
  struct Case {
    QColor Color;
    uint32_t Expected;  // 00BBGGRR
  };
  const Case cases[] = {{QColor(255, 0, 0), 0x0000FF}, {QColor(0, 128, 0), 0x008000},
                        {QColor(1, 2, 3), 0x030201}, {QColor(255, 255, 255, 10), 0xFFFFFF}};
  for (const Case& c : cases) EXPECT_EQ(ColorOfQt(c.Color), c.Expected) << c.Color.name().toStdString();
}

}  // namespace
}  // namespace formulant
