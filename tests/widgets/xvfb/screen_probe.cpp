// Takes a screenshot of the X screen, keeps it as a PNG, and probes the window's rectangle
// for ink: enough dark pixels where glyphs are drawn, and one caret column (a tall run of
// dark pixels with light pixels to its right, where nothing was typed yet).
//   screen_probe OUTPUT.png X Y WIDTH HEIGHT [MIN_INK_WIDTH]
// MIN_INK_WIDTH (default 60) is the least width in pixels that the ink must span. Exit status
// 0 when both probes pass.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kInset = 6;          // past the frame of the control
constexpr int kMinGlyphInk = 100;  // dark pixels of a short typed formula at 20 pt (a caret alone has ~20)
constexpr int kMinCaretRun = 14;

bool Dark(const QImage& AImage, int x, int y) { return qGray(AImage.pixel(x, y)) < 100; }
bool Light(const QImage& AImage, int x, int y) { return qGray(AImage.pixel(x, y)) > 200; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: screen_probe OUTPUT.png X Y WIDTH HEIGHT [MIN_INK_WIDTH]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QRect window(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 2;
  const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  if (!shot.save(argv[1])) std::fprintf(stderr, "screen_probe: cannot write %s\n", argv[1]);
  const QRect area = window.adjusted(kInset, kInset, -kInset, -kInset).intersected(shot.rect());
  if (area.isEmpty()) {
    std::fprintf(stderr, "screen_probe: the window is off the screen\n");
    return 1;
  }

  const int minInkWidth = argc == 7 ? std::atoi(argv[6]) : 60;
  int ink = 0, inkLeft = area.right(), inkRight = area.left();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Dark(shot, x, y)) {
        ++ink;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }

  int caretX = -1, caretRun = 0;
  for (int x = area.left() + 3; x <= area.right() - 3 && caretX < 0; ++x) {
    int run = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // The caret stands after the last glyph: light to its right, whatever is to its left.
      const bool column = Dark(shot, x, y) && Light(shot, x + 1, y) && Light(shot, x + 2, y) && Light(shot, x + 3, y);
      run = column ? run + 1 : 0;
      if (run >= kMinCaretRun) {
        caretX = x;
        caretRun = run;
        break;
      }
    }
  }
  const int inkWidth = inkRight - inkLeft + 1;
  std::printf("screen_probe: %d dark pixels spanning %d pixels, caret column at x=%d (run %d)\n", ink, inkWidth,
              caretX, caretRun);
  const bool inked = ink >= kMinGlyphInk && inkWidth >= minInkWidth;
  const bool ok = inked && caretX >= 0;
  if (!ok) std::fprintf(stderr, "screen_probe: FAILED (%s)\n", inked ? "no caret" : "blank glyph area");
  return ok ? 0 : 1;
}
