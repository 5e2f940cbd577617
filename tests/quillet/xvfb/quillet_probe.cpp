// The eyes of Quillet's user-level script under a virtual X server.
//   quillet_probe shot OUTPUT.png X Y WIDTH HEIGHT [RRGGBB]
//     takes a screenshot of the X screen, keeps it as a PNG and prints, for the rectangle:
//     "ink N left L top T right R bottom B colour C": the dark pixels, the box of the pixels
//     that are not near white, and the pixels near the colour (0 without one).
//   quillet_probe image FILE
//     prints "image WIDTH HEIGHT" for a picture Qt reads (BMP, JPEG, PNG), and fails otherwise.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Dark(QRgb APixel) { return qGray(APixel) < 100; }
bool NearWhite(QRgb APixel) { return qRed(APixel) > 235 && qGreen(APixel) > 235 && qBlue(APixel) > 235; }
bool NearColour(QRgb APixel, QRgb AColour) {
  return std::abs(qRed(APixel) - qRed(AColour)) < 40 && std::abs(qGreen(APixel) - qGreen(AColour)) < 40 &&
         std::abs(qBlue(APixel) - qBlue(AColour)) < 40;
}

int Shot(int argc, char** argv) {
  const QRect area = QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  const bool withColour = argc == 8;
  const QRgb colour = withColour ? (0xFF000000u | static_cast<QRgb>(std::strtoul(argv[7], nullptr, 16))) : 0;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 2;
  const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  if (!shot.save(argv[2])) std::fprintf(stderr, "quillet_probe: cannot write %s\n", argv[2]);
  const QRect inside = area.intersected(shot.rect());
  int ink = 0, near = 0;
  int left = inside.right() + 1, top = inside.bottom() + 1, right = -1, bottom = -1;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      if (Dark(pixel)) ++ink;
      if (withColour && NearColour(pixel, colour)) ++near;
      if (!NearWhite(pixel)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  std::printf("ink %d left %d top %d right %d bottom %d colour %d\n", ink, left, top, right, bottom, near);
  return 0;
}

int Image(char** argv) {
  const QImage image(QString::fromLocal8Bit(argv[2]));
  if (image.isNull()) {
    std::fprintf(stderr, "quillet_probe: %s is no picture\n", argv[2]);
    return 1;
  }
  std::printf("image %d %d\n", image.width(), image.height());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shot = argc >= 7 && argc <= 8 && std::strcmp(argv[1], "shot") == 0;
  const bool image = argc == 3 && std::strcmp(argv[1], "image") == 0;
  if (!shot && !image) {
    std::fprintf(stderr, "usage: quillet_probe shot OUTPUT.png X Y WIDTH HEIGHT [RRGGBB] | image FILE\n");
    return 2;
  }
  if (image && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return shot ? Shot(argc, argv) : Image(argv);
}
