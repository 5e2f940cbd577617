// The eyes of the checks that drive a program on a virtual X server.
//   shot_probe shot OUTPUT.png X Y WIDTH HEIGHT [RRGGBB]
//     takes a screenshot of the X screen, keeps it as a PNG and prints, for the rectangle:
//     "ink N left L top T right R bottom B colour C cleft L ctop T cright R cbottom B": the
//     dark pixels, the box of the pixels that are not near white, and the pixels near the
//     colour with their box (0 and an empty box without a colour).
//   shot_probe compare BEFORE.png AFTER.png X Y WIDTH HEIGHT [DY]
//     prints "differ N vshift V hshift H" for the rectangle of two screenshots: the pixels
//     that differ, and the shift along each axis by which the most of AFTER's ink is found
//     in BEFORE (AFTER(x, y) = BEFORE(x + H, y + V); 0 when no shift fits better than none).
//     With DY it prints "differ N match M" instead: the share (per thousand) of AFTER's ink
//     found in BEFORE DY pixels lower (-1 when too little of it overlaps), for a picture that
//     is expected to have moved up by DY (a repeating picture fits several shifts).
//   shot_probe image FILE
//     prints "image WIDTH HEIGHT left L top T right R bottom B" for a picture Qt reads (BMP,
//     JPEG, PNG): its size and the box of its pixels that are neither near white nor
//     transparent; fails for anything else.
//   shot_probe pixel FILE X Y
//     prints "pixel RRGGBB", the colour of a pixel of a picture.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool Dark(QRgb APixel) { return qGray(APixel) < 100; }
bool NearWhite(QRgb APixel) { return qRed(APixel) > 235 && qGreen(APixel) > 235 && qBlue(APixel) > 235; }
bool NearColour(QRgb APixel, QRgb AColour, int ATolerance = 40) {
  return std::abs(qRed(APixel) - qRed(AColour)) < ATolerance &&
         std::abs(qGreen(APixel) - qGreen(AColour)) < ATolerance &&
         std::abs(qBlue(APixel) - qBlue(AColour)) < ATolerance;
}

QRect Area(char** argv) { return QRect(std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])); }

struct TBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty = true;
  void Add(int x, int y) {
    if (Empty) {
      Left = Right = x;
      Top = Bottom = y;
      Empty = false;
    }
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x);
    Bottom = std::max(Bottom, y);
  }
};

int Shot(int argc, char** argv) {
  const bool withColour = argc == 8;
  const QRgb colour = withColour ? (0xFF000000u | static_cast<QRgb>(std::strtoul(argv[7], nullptr, 16))) : 0;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 2;
  const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  if (!shot.save(argv[2])) std::fprintf(stderr, "shot_probe: cannot write %s\n", argv[2]);
  const QRect inside = Area(argv + 3).intersected(shot.rect());
  int ink = 0, near = 0;
  TBox inked, coloured;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      if (Dark(pixel)) ++ink;
      if (withColour && NearColour(pixel, colour)) {
        ++near;
        coloured.Add(x, y);
      }
      if (!NearWhite(pixel)) inked.Add(x, y);
    }
  // An empty box lies past the area's far corner, so that any comparison with it fails.
  if (inked.Empty) inked = {inside.right() + 1, inside.bottom() + 1, -1, -1, true};
  std::printf("ink %d left %d top %d right %d bottom %d colour %d cleft %d ctop %d cright %d cbottom %d\n", ink,
              inked.Left, inked.Top, inked.Right, inked.Bottom, near, coloured.Left, coloured.Top, coloured.Right,
              coloured.Bottom);
  return 0;
}

// The share (per thousand) of AFTER's non-white pixels in the area that BEFORE has at the
// shifted place; -1 when too few of them overlap.
int ShiftScore(const QImage& ABefore, const QImage& AAfter, const QRect& AArea, int ADx, int ADy) {
  int inked = 0, matching = 0;
  for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
    const int from = y + ADy;
    if (from < AArea.top() || from > AArea.bottom()) continue;
    const auto* after = reinterpret_cast<const QRgb*>(AAfter.constScanLine(y));
    const auto* before = reinterpret_cast<const QRgb*>(ABefore.constScanLine(from));
    for (int x = AArea.left(); x <= AArea.right(); ++x) {
      const int fromX = x + ADx;
      if (fromX < AArea.left() || fromX > AArea.right() || NearWhite(after[x])) continue;
      ++inked;
      if (NearColour(after[x], before[fromX], 24)) ++matching;
    }
  }
  return inked < 50 ? -1 : matching * 1000 / inked;
}

int Compare(char** argv, std::optional<int> AExpectedShift) {
  const QImage before = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  const QImage after = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
  if (before.isNull() || after.isNull() || before.size() != after.size()) {
    std::fprintf(stderr, "shot_probe: %s and %s are no screenshots of one screen\n", argv[2], argv[3]);
    return 1;
  }
  const QRect area = Area(argv + 4).intersected(before.rect());
  int differ = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (!NearColour(before.pixel(x, y), after.pixel(x, y), 48)) ++differ;
  const auto best = [&](bool AVertical) {
    int shift = 0, score = ShiftScore(before, after, area, 0, 0);
    const int reach = (AVertical ? area.height() : area.width()) * 3 / 4;
    for (int d = -reach; d <= reach; ++d) {
      if (d == 0) continue;
      const int s = AVertical ? ShiftScore(before, after, area, 0, d) : ShiftScore(before, after, area, d, 0);
      if (s > score) {
        score = s;
        shift = d;
      }
    }
    return shift;
  };
  if (AExpectedShift) {
    std::printf("differ %d match %d\n", differ, ShiftScore(before, after, area, 0, *AExpectedShift));
    return 0;
  }
  std::printf("differ %d vshift %d hshift %d\n", differ, best(true), best(false));
  return 0;
}

int Image(char** argv) {
  const QImage image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "shot_probe: %s is no picture\n", argv[2]);
    return 1;
  }
  TBox inked;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) > 64 && !NearWhite(pixel)) inked.Add(x, y);
    }
  std::printf("image %d %d left %d top %d right %d bottom %d\n", image.width(), image.height(), inked.Left, inked.Top,
              inked.Right, inked.Bottom);
  return 0;
}

int Pixel(char** argv) {
  const QImage image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  const QPoint point(std::atoi(argv[3]), std::atoi(argv[4]));
  if (image.isNull() || !image.rect().contains(point)) {
    std::fprintf(stderr, "shot_probe: %s has no pixel there\n", argv[2]);
    return 1;
  }
  std::printf("pixel %06X\n", image.pixel(point) & 0xFFFFFFu);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const bool shot = argc >= 7 && argc <= 8 && std::strcmp(mode, "shot") == 0;
  const bool compare = (argc == 8 || argc == 9) && std::strcmp(mode, "compare") == 0;
  const bool image = argc == 3 && std::strcmp(mode, "image") == 0;
  const bool pixel = argc == 5 && std::strcmp(mode, "pixel") == 0;
  if (!shot && !compare && !image && !pixel) {
    std::fprintf(stderr,
                 "usage: shot_probe shot OUTPUT.png X Y WIDTH HEIGHT [RRGGBB] | compare BEFORE.png AFTER.png X Y "
                 "WIDTH HEIGHT [DY] | image FILE | pixel FILE X Y\n");
    return 2;
  }
  if (!shot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (compare) return Compare(argv, argc == 9 ? std::optional<int>(std::atoi(argv[8])) : std::nullopt);
  if (pixel) return Pixel(argv);
  return shot ? Shot(argc, argv) : Image(argv);
}
