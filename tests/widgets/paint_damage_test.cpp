// Drawing only what changed: the damage found between two paints, and the pixels of a
// repaint of the damage against those of a whole paint.
#include "editor/widgets/paint_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/widgets/widget_test_support.h"

namespace formulant {
namespace {

using platform::IntRect;
using testing::ModelOnWindow;

// Comparing the texts checks number, order and edges at once, and a failure prints them. An empty
// list gives an empty text.
std::string Show(const std::vector<IntRect>& ARects) {
  std::ostringstream text;
  for (const IntRect& r : ARects) text << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
  return text.str();
}

TEST(PaintDamage, OperationsThatCameOrWentDamageTheirRowsAsBands) {
  const IntRect area{0, 0, 200, 100};
  struct Op {
    IntRect Bounds;
    // Stands for how the operation is drawn: the same Bounds with another Print count as a change.
    uint64_t Print;
  };
  struct Case {
    const char* Name;
    std::vector<Op> Before, After;
    std::vector<IntRect> Damage;
  };
  // The rows of a (10 to 20) and b (12 to 22) overlap, while c (50 to 60) lies apart, 28 rows
  // below b.
  const Op a{{10, 10, 20, 20}, 1}, b{{30, 12, 40, 22}, 2}, c{{5, 50, 15, 60}, 3};
  // Order does not matter, but number does: one of two equal operations going is a change. Damage
  // joins across a gap of 10 rows, as with 10 to 20 and 30 to 40, which give 10 to 40. It stays
  // apart across 30, as with 50 to 60 and 90 to 100. A joined band spans the outermost left and
  // right edges: a and b together give 10,10,40,22. The last case is cut to the area, from 260,130
  // to 200,100.
  const Case cases[] = {
      {"the same paint", {a, b, c}, {c, a, b}, {}},
      {"one operation drawn differently", {a, b, c}, {a, {b.Bounds, 9}, c}, {b.Bounds}},
      {"one moved down: both places", {a, b, c}, {a, b, {{5, 90, 15, 100}, 3}}, {c.Bounds, {5, 90, 15, 100}}},
      {"overlapping rows join", {a, b}, {{a.Bounds, 7}, {b.Bounds, 8}}, {{10, 10, 40, 22}}},
      {"rows a few apart join", {a}, {{a.Bounds, 7}, {{30, 30, 36, 40}, 9}}, {{10, 10, 36, 40}}},
      {"close bands join", {a, b, c}, {{a.Bounds, 7}, b, {{5, 30, 15, 40}, 3}}, {{5, 10, 20, 60}}},
      {"one of two equal ones went", {a, a, b}, {a, b}, {a.Bounds}},
      {"an operation that appeared", {a}, {a, c}, {c.Bounds}},
      {"outside the area", {a}, {a, {{150, 90, 260, 130}, 5}}, {{150, 90, 200, 100}}},
  };
  for (const Case& test : cases) {
    TPaintDamage damage;
    damage.BeginFrame();
    for (const Op& op : test.Before) damage.Drawn(op.Bounds, op.Print);
    EXPECT_EQ(Show(damage.EndFrame(area)), Show({area})) << test.Name << ": nothing to compare with";
    // Makes the frame just ended the one that the next is compared with. Without this call the
    // second EndFrame would return the whole area again.
    damage.Painted();
    damage.BeginFrame();
    for (const Op& op : test.After) damage.Drawn(op.Bounds, op.Print);
    EXPECT_EQ(Show(damage.EndFrame(area)), Show(test.Damage)) << test.Name;
  }
}

TEST(PaintDamage, APaintThatNeverReachedTheImageIsNotComparedWith) {
  const IntRect area{0, 0, 50, 50};
  TPaintDamage damage;
  damage.BeginFrame();
  damage.Drawn({1, 1, 5, 5}, 1);
  // Painted is left out on purpose here, so the equal frame that follows still has nothing to be
  // compared with.
  damage.EndFrame(area);
  damage.BeginFrame();
  damage.Drawn({1, 1, 5, 5}, 1);
  EXPECT_EQ(Show(damage.EndFrame(area)), Show({area})) << "not painted";
  damage.Painted();
  // Forget undoes the effect of Painted, and the next frame damages the whole area although it
  // draws nothing.
  damage.Forget();
  damage.BeginFrame();
  EXPECT_EQ(Show(damage.EndFrame(area)), Show({area})) << "forgotten";
}

// An editor of a formula that wraps into several lines, painted into one image kept between
// frames as the control keeps it.
class RepaintedEditor : public ::testing::Test {
 protected:
  static constexpr uint32_t kBackground = 0xF0FAFF;
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  RepaintedEditor() : w(kWidth, kHeight) {
    // Ties the line width to the 320 pixels of the window, which makes the long formula wrap.
    w.model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidth);
    w.model.InsertLatex(u"a+\\frac{b}{c}+\\sqrt{d}+e^{2}+f_{i}+g+h+\\frac{x+y}{2}+k+l+m+n+p+q+r+s+t+u+v+w+x+y+z"
                       u"+\\frac{a}{b}+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t");
    w.model.MoveCaretStart(false);
    w.model.EnsureLayout();
  }

  // Brings the kept image up to date and compares it with a whole paint of a fresh one.
  std::vector<IntRect> Repaint(const char* AStep, double ARatio = 1.0) {
    // A ratio of 2 needs an image 640 wide instead of 320. The new image holds none of the earlier
    // pixels, so the model must forget its last paint or it would draw only the changes. Comparing
    // the width is enough, as both sides follow from the ratio.
    if (!kept || kept->Width() != static_cast<int>(kWidth * ARatio)) {
      kept = std::make_unique<platform::Image>(static_cast<int>(kWidth * ARatio), static_cast<int>(kHeight * ARatio));
      w.model.ForgetPaint();
    }
    std::vector<IntRect> drawn = w.model.PaintChanges(*kept, ARatio, kBackground);
    platform::Image whole(kept->Width(), kept->Height());
    whole.Fill(kBackground);
    // The area is given in unscaled pixels even when the image is larger; the ratio does the
    // scaling.
    w.model.Paint(whole, ARatio, {0, 0, kWidth, kHeight});
    // Every differing pixel is counted, but only the first is reported by its place.
    int differing = 0;
    for (int y = 0; y < whole.Height(); ++y)
      for (int x = 0; x < whole.Width(); ++x)
        if (kept->Pixel(x, y) != whole.Pixel(x, y) && differing++ == 0)
          ADD_FAILURE() << AStep << ": first differing pixel at " << x << "," << y;
    EXPECT_EQ(differing, 0) << AStep;
    return drawn;
  }

  // Adds up width times height, so 10,10,40,22 counts as 30 * 12 = 360. Rectangles that overlapped
  // would be counted twice.
  static int64_t Area(const std::vector<IntRect>& ARects) {
    int64_t area = 0;
    for (const IntRect& r : ARects) area += int64_t{r.right - r.left} * (r.bottom - r.top);
    return area;
  }

  ModelOnWindow w;
  std::unique_ptr<platform::Image> kept;
};

TEST_F(RepaintedEditor, RepaintingWhatChangedGivesThePixelsOfAWholePaint) {
  auto& m = w.model;
  struct Step {
    const char* Name;
    std::function<void()> Do;
    double Ratio = 1.0;
  };
  // The steps run in this order on one editor, and each builds on the state before it: the
  // deletion needs the selection, and undo needs the deletion. The steps with ratio 2 stand
  // together at the end, so the image is replaced only once after the first paint.
  const Step steps[] = {
      {"first paint", [] {}},
      {"typing at the end", [&] { m.InsertChar('q'); }},
      {"typing a fraction at the end", [&] { m.InsertLatex(u"\\frac{1}{x}"); }},
      {"back to the start of the formula", [&] { m.MoveCaretStart(true); }},
      {"typing at the start, the lines flow on", [&] { m.InsertChar('w'); }},
      {"into the first fraction", [&] {
         for (int i = 0; i < 4; ++i) m.MoveCaret(true);
       }},
      {"typing inside it", [&] { m.InsertChar('7'); }},
      {"a selection", [&] {
         for (int i = 0; i < 5; ++i) m.MoveSelection(true);
       }},
      {"the selection deleted", [&] { m.DeleteSelection(); }},
      {"undone", [&] { m.Undo(); }},
      {"zoomed", [&] { w.scroll.SetZoom(2.0); }},
      {"scrolled down", [&] { w.scroll.SetContentPosition(TScrollType::sbVert, 40); }},
      {"a high-density screen", [] {}, 2.0},
      {"typing there", [&] { m.InsertChar('+'); }, 2.0},
      {"everything deleted", [&] {
         m.SelectAll();
         m.DeleteSelection();
       }, 2.0},
  };
  for (const Step& step : steps) {
    step.Do();
    Repaint(step.Name, step.Ratio);
  }
}

TEST_F(RepaintedEditor, OnlyTheChangedLinesAreDrawnAgain) {
  const int64_t window = int64_t{kWidth} * kHeight;
  EXPECT_EQ(Area(Repaint("first")), window);
  EXPECT_TRUE(Repaint("nothing changed").empty());
  // The corner pixel serves as the background colour. As y only grows, the last value kept is the
  // lowest row with ink.
  int inkBottom = 0;
  for (int y = 0; y < kept->Height(); ++y)
    for (int x = 0; x < kept->Width(); ++x)
      if (kept->Pixel(x, y) != kept->Pixel(0, 0)) inkBottom = y;
  ASSERT_GT(inkBottom, 80) << "the formula wraps into lines";
  w.model.InsertChar('q');
  const std::vector<IntRect> typed = Repaint("typing at the end");
  // front and back below need at least one rectangle.
  ASSERT_FALSE(typed.empty());
  EXPECT_LT(Area(typed), window / 2) << Show(typed);
  // The rows from the first band's top to the last band's bottom must meet the rows of the caret.
  const TRect caret = w.model.Caret().Rect;
  EXPECT_TRUE(typed.front().top < caret.Bottom && typed.back().bottom > caret.Top)
      << "the caret's line is drawn again: " << Show(typed);
  // The image itself is still there, but the model no longer counts on it and draws all 320 * 200
  // pixels.
  w.model.ForgetPaint();
  EXPECT_EQ(Area(Repaint("after the image was lost")), window);
}

}  // namespace
}  // namespace formulant
