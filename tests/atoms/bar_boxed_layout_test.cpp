// Layout, drawing and SVG of the bar and boxed atoms, measured against the font's overbar and
// underbar constants at a size where the rule is one pixel thick and at one where it is
// thicker, with pixel probes of the drawn marks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/bar/bar_layout.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/boxed/boxed_layout.h"
#include "foundations/text/float_format.h"
#include "foundations/writers/svg_writer.h"
#include "foundations/text/unicode.h"
#include "tests/atoms/decoration_layout_util.h"

namespace formulant {
namespace {

using testing_layout::FixedBox;
using testing_layout::TFixedBoxAtom;
using testing_ink::InkCanvas;
using BS = TBoxedSide;
using MC = TMathConst;

// The overbar and underbar constants of a canvas, in display style at the normal size.
struct Constants {
  // G, T and E are the gap, rule thickness and outer clearance above the base; the same letters
  // with b are the underbar's values below it. All are whole pixels.
  int32_t G, T, E, Gb, Tb, Eb;
};

// Asks the layout for the six constants at the canvas's own size, so expectations follow the
// loaded font and hold no fixed pixel numbers. The returned list fills Constants by position, so
// its order must match the field order G, T, E, Gb, Tb, Eb.
Constants ConstantsOf(const InkCanvas& c) {
  auto k = [&](MC m) {
    return c.layout.GetMathConst(c.Manager(), m, TMathStyle::msDisplayStyle, TMathSize::msNormal,
                                 TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  };
  return {k(MC::mcOverbarVerticalGap),   k(MC::mcOverbarRuleThickness),   k(MC::mcOverbarExtraAscender),
          k(MC::mcUnderbarVerticalGap), k(MC::mcUnderbarRuleThickness), k(MC::mcUnderbarExtraAscender)};
}

// Runs the steps a test needs before it can measure an atom: view info is created first, then its
// offsets are cleared, then the layout is calculated. Bases and scripts have to be added
// beforehand. Callers fetch GetViewInfo() again afterwards to inspect rectangles or to draw.
TLayoutData Layout(TMathAtom& AAtom, const InkCanvas& c) {
  AAtom.InitViewInfo(c.layout, {});
  AAtom.GetViewInfo()->ResetOffsets();
  return AAtom.GetViewInfo()->CalcLayout(c.layout, {0, true});
}

// Turns a rectangle relative to the atom's origin, with y growing downwards from the baseline,
// into canvas coordinates.
TRect Moved(TRect r, int dx, int dy) { return testing_ink::Offset(r, dx, dy); }

// Two canvases: 12 pt, where the font's rules are one pixel thick, and 48 pt.
class BarBoxedLayout : public ::testing::Test {
 protected:
  // The two sizes must reach different branches: several expectations below depend on whether T is
  // exactly 1. A failed ASSERT here keeps the test body from running, so a changed font shows up
  // as a failed precondition and not as a series of wrong rectangles.
  void SetUp() override {
    ASSERT_EQ(ConstantsOf(thin).T, 1) << "the 12 pt rule is a hairline";
    ASSERT_GE(ConstantsOf(thick).T, 2) << "the 48 pt rule is thicker";
  }
  // GoogleTest builds a new fixture for each test, so ink and text colour on these canvases do not
  // carry over from one test to the next.
  InkCanvas thin{240, 160};
  InkCanvas thick{400, 300, 96};
};

// ---- bar ----

TEST_F(BarBoxedLayout, BarsSitAtTheFontsGapWithItsThicknessAndClearance) {
  for (InkCanvas* c : {&thin, &thick}) {
    const Constants k = ConstantsOf(*c);
    for (TBarType type : {TBarType::btOverbar, TBarType::btUnderbar}) {
      SCOPED_TRACE(::testing::Message() << "T " << k.T << " type " << int(type));
      auto bar = TMathBarAtom::CreateAtom(nullptr, type);
      // The box is 10 high, 4 deep and 20 wide with an italic correction of 3, the same order as
      // the fields of TLayoutData in the expectations.
      auto base = std::make_unique<TFixedBoxAtom>(10, 4, 20, 3);
      bar->AddBase(std::move(base));
      const TLayoutData L = Layout(*bar, *c);
      auto* info = static_cast<TMathBarViewInfo*>(bar->GetViewInfo());
      if (type == TBarType::btOverbar) {
        // An overbar adds gap, rule and clearance to the height alone; width and italic correction
        // pass through unchanged.
        EXPECT_EQ(L, (TLayoutData{10 + k.G + k.T + k.E, 4, 20, 3}));
        // The right edge 24 is width 20 plus italic correction 3 plus one, so the rule also covers
        // the slanted overhang. Both y values are shifted down by one pixel. If G were 2 and T 1,
        // the rectangle would run from -12 to -11, a single row, as bottom and right are
        // exclusive.
        EXPECT_EQ(info->BarRect(), (TRect{0, -(10 + k.G + k.T) + 1, 24, -(10 + k.G) + 1}));
      } else {
        EXPECT_EQ(L, (TLayoutData{10, 4 + k.Gb + k.Tb + k.Eb, 20, 3}));
        // Below the baseline y is positive, so the rule starts after the depth of 4 and the gap
        // Gb, with the same one pixel shift as the overbar.
        EXPECT_EQ(info->BarRect(), (TRect{0, 4 + k.Gb + 1, 24, 4 + k.Gb + k.Tb + 1}));
      }
      // The rule is drawn exactly on its rectangle, in the atom's colour.
      bar->SetColor(0x0000FF);
      // The atom's own colour counts once it stops taking its parent's. Colours are set with red
      // in the low byte, while Pixel returns alpha, red, green, blue, so 0x0000FF reads back as
      // 0xFFFF0000.
      bar->SetParentColor(false);
      c->Clear();
      info->Offset(30, 60);
      info->Draw(10, 5, c->layout, false, true, {}, false);
      // The view info's offset (30, 60) and the drawing origin (10, 5) add up to (40, 65).
      // BarRect() includes neither of them.
      const TRect rule = Moved(info->BarRect(), 40, 65);
      EXPECT_EQ(c->image.Pixel(rule.Left, rule.Top), 0xFFFF0000u);
      EXPECT_EQ(c->image.Pixel(rule.Right - 1, rule.Bottom - 1), 0xFFFF0000u);
      EXPECT_EQ(c->A(rule.Right, rule.Top), 0) << "the rule ends at its rectangle";
      const TRect r = info->GetRect();
      // GetRect() includes the offset but not the drawing origin, so the rule is moved by (30, 60)
      // only. A union that leaves r unchanged proves that the rule lies inside it.
      EXPECT_EQ(UniteBounds(r, Moved(info->BarRect(), 30, 60)), r) << "the rect holds the rule";
      TMathStringList defs;
      // The SVG is asked for at the same origin as the drawing, so the rectangle probed in pixels
      // must appear in the text unchanged.
      const std::u16string svg = info->AsSVG(10, 5, c->layout, defs);
      EXPECT_NE(svg.find(SvgFillRect(rule, 0x0000FF)), std::u16string::npos);
    }
  }
}

TEST_F(BarBoxedLayout, ABarHidesTheKernOnItsSideAndHasNoAttachment) {
  for (TBarType type : {TBarType::btOverbar, TBarType::btUnderbar}) {
    auto bar = TMathBarAtom::CreateAtom(nullptr, type);
    bar->AddBase(FixedBox(10, 4, 20));
    // The base is given a kern and a top attachment point of its own, so a zero or a missing point
    // reported below comes from the bar and not from an empty base.
    static_cast<TFixedBoxAtom*>(bar->GetBase())->Info()->Kern = -3;
    static_cast<TFixedBoxAtom*>(bar->GetBase())->Info()->Top = {7, true, true};
    Layout(*bar, thin);
    TCustomMathViewInfo* info = bar->GetViewInfo();
    const bool over = type == TBarType::btOverbar;
    // The rule closes off the two corners on its side, which report 0; the two opposite corners
    // still report the base's -3.
    EXPECT_EQ(info->GetKernHeight(5, TMathKernArea::mkaTopLeft, thin.layout), over ? 0 : -3);
    EXPECT_EQ(info->GetKernHeight(5, TMathKernArea::mkaTopRight, thin.layout), over ? 0 : -3);
    EXPECT_EQ(info->GetKernHeight(5, TMathKernArea::mkaBottomLeft, thin.layout), over ? -3 : 0);
    EXPECT_EQ(info->GetKernHeight(5, TMathKernArea::mkaBottomRight, thin.layout), over ? -3 : 0);
    EXPECT_FALSE(info->GetTopAlignPoint().HasPoint);
  }
  // Without a base: an empty box and no rule.
  TMathBarAtom empty;
  EXPECT_EQ(Layout(empty, thin), (TLayoutData{0, 0, 0, 0}));
  EXPECT_EQ(static_cast<TMathBarViewInfo*>(empty.GetViewInfo())->BarRect(), TRect{});
}

// ---- boxed: geometry ----

struct Frame {
  // x0 and x1 are the frame's outer left and right edges. yT and yB are positive distances above
  // and below the baseline, so the top edge is written as -yT. The field one is the pixel taken
  // off a hairline's ends.
  int32_t x0, x1, yT, yB, one;
};

TEST_F(BarBoxedLayout, AFullBoxFramesTheBaseWithItsScriptsOnAllSides) {
  for (InkCanvas* c : {&thin, &thick}) {
    const Constants k = ConstantsOf(*c);
    SCOPED_TRACE(::testing::Message() << "T " << k.T);
    auto boxed = TMathBoxedAtom::CreateAtom(nullptr, kBoxSides);
    boxed->AddBase(std::make_unique<TFixedBoxAtom>(10, 4, 20, 3));
    const TLayoutData L = Layout(*boxed, *c);
    // The vertical sides use the overbar constants too, as there are no separate ones for left and
    // right.
    const int32_t side = k.G + k.T + k.E;
    // The italic correction moves into the width and is reported as 0, since the frame encloses
    // the overhang. With G 2, T 1 and E 1, side is 4 and the width is 20 + 3 + 8 = 31.
    EXPECT_EQ(L, (TLayoutData{10 + side, 4 + k.Gb + k.Tb + k.Eb, 20 + 3 + 2 * side, 0}));
    // The base moves right by the left side's room but keeps its baseline, so boxed and unboxed
    // formulas line up.
    EXPECT_EQ(boxed->GetBase()->GetViewInfo()->GetPosition(), (TPoint{side, 0}));
    auto* info = static_cast<TMathBoxedViewInfo*>(boxed->GetViewInfo());
    // A hairline frame's right and bottom ends are one pixel short.
    const Frame f{k.E, L.Width - k.E, 10 + k.G + k.T, 4 + k.Gb + k.Tb, k.T == 1 ? 1 : 0};
    // The sides span the full frame height, so they overlap the top and bottom rules in the
    // corners. With a hairline they stop one pixel earlier, at yB - 1.
    EXPECT_EQ(info->BoxRect(BS::bsLeft), (TRect{f.x0, -f.yT, f.x0 + k.T, f.yB - f.one}));
    EXPECT_EQ(info->BoxRect(BS::bsRight), (TRect{L.Width - k.E - k.T, -f.yT, L.Width - k.E, f.yB - f.one}));
    EXPECT_EQ(info->BoxRect(BS::bsTop), (TRect{f.x0, -f.yT, f.x1 - f.one, -f.yT + k.T}));
    EXPECT_EQ(info->BoxRect(BS::bsBottom), (TRect{f.x0, f.yB - k.Tb, f.x1 - f.one, f.yB}));
    // A mark that was not requested has an empty rectangle.
    EXPECT_EQ(info->BoxRect(BS::bsStrikeV), TRect{});
    // The four gaps are the clearance between the frame's outer edge and the layout box. They are
    // the insets that give the background rectangle checked next.
    EXPECT_EQ(info->LeftGap(), k.E);
    EXPECT_EQ(info->RightGap(), k.E);
    EXPECT_EQ(info->TopGap(), k.E);
    EXPECT_EQ(info->BottomGap(), k.Eb);
    // The background fills the frame, not the outer margin.
    EXPECT_EQ(info->GetBackgroundRect(), (TRect{k.E, -(L.Height - k.E), L.Width - k.E, L.Depth - k.Eb}));
  }
  // Scripts of the base are framed with it.
  auto scripted = TMathBoxedAtom::CreateAtom(nullptr, kBoxSides);
  auto base = FixedBox(10, 4, 20);
  base->AddSuperscript(FixedBox(6, 2, 8));
  scripted->AddBase(std::move(base));
  const TLayoutData withScript = Layout(*scripted, thin);
  // This is the base's whole box including its superscript. The check that it is wider than 20
  // makes sure the script really contributes, so the frame is not compared with the bare nucleus.
  const TLayoutData baseBox = scripted->GetBase()->GetViewInfo()->LayoutData();
  const Constants k = ConstantsOf(thin);
  EXPECT_GT(baseBox.Width, 20);
  EXPECT_EQ(withScript.Width, baseBox.Width + baseBox.ItalicCorrection + 2 * (k.G + k.T + k.E));
  EXPECT_EQ(withScript.Height, baseBox.Height + k.G + k.T + k.E);
}

TEST_F(BarBoxedLayout, EachMarkFramesOnlyTheSidesItNeeds) {
  const Constants k = ConstantsOf(thick);
  const int32_t side = k.G + k.T + k.E, top = k.G + k.T + k.E, bottom = k.Gb + k.Tb + k.Eb;
  struct Case {
    const char* name;
    TBoxedSides sides;
    int32_t width, height, depth;  // added to the base's 20 (+3 italic correction), 10 and 4
    // True where the italic correction of 3 is added to the width. That happens for marks with
    // something on the right; otherwise it is dropped, and the result reports 0 either way.
    bool icKept;
  };
  const Case cases[] = {
      {"left only", {BS::bsLeft}, side, 0, 0, false},
      {"right only", {BS::bsRight}, side, 0, 0, true},
      {"top and bottom", {BS::bsTop, BS::bsBottom}, 0, top, bottom, false},
      {"vertical strike", {BS::bsStrikeV}, 0, 0, 0, false},
      {"circle", {BS::bsCircle}, 2 * side, top, bottom, true},
      {"rising diagonal", {BS::bsStrikeBLTR}, 2 * side, top, bottom, true},
      {"long division", {BS::bsLongdiv}, side + 6 * k.T, top, bottom, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto boxed = TMathBoxedAtom::CreateAtom(nullptr, c.sides);
    boxed->AddBase(std::make_unique<TFixedBoxAtom>(10, 4, 20, 3));
    // For example, "left only" expects 20 + side and "right only" 20 + 3 + side. Long division
    // adds the arc's width of 6 T on the left and nothing on the right.
    EXPECT_EQ(Layout(*boxed, thick), (TLayoutData{10 + c.height, 4 + c.depth, 20 + (c.icKept ? 3 : 0) + c.width, 0}));
  }
}

TEST_F(BarBoxedLayout, StrikesAndCornersSpanTheFrame) {
  const Constants k = ConstantsOf(thick);
  auto boxed = TMathBoxedAtom::CreateAtom(nullptr, {BS::bsStrikeV, BS::bsStrikeH, BS::bsStrikeBLTR, BS::bsStrikeTLBR});
  boxed->AddBase(std::make_unique<TFixedBoxAtom>(10, 4, 20));
  const TLayoutData L = Layout(*boxed, thick);
  const Frame f{k.E, L.Width - k.E, 10 + k.G + k.T, 4 + k.Gb + k.Tb, 0};
  auto* info = static_cast<TMathBoxedViewInfo*>(boxed->GetViewInfo());
  // Offsets that centre a strike in the frame, measured from its left and top edges. In a frame 30
  // wide with T 2, mv is 14 and the strike covers 14 to 16, leaving 14 on each side. Integer
  // division puts an odd pixel on the right or at the bottom.
  const int32_t mv = (f.x1 - f.x0 - k.T) / 2, mh = (f.yB + f.yT - k.Tb) / 2;
  EXPECT_EQ(info->BoxRect(BS::bsStrikeV), (TRect{f.x0 + mv, -f.yT, f.x0 + k.T + mv, f.yB}));
  EXPECT_EQ(info->BoxRect(BS::bsStrikeH), (TRect{f.x0, -f.yT + mh, f.x1, -f.yT + mh + k.Tb}));
  // The diagonals end on the outer corners of the frame, in drawing order: BLTR runs from bottom
  // left to top right, TLBR from top left to bottom right. The arrow test relies on BLTR2 being
  // the head.
  EXPECT_EQ(info->BLTR1(), (TPoint{f.x0, f.yB}));
  EXPECT_EQ(info->BLTR2(), (TPoint{f.x1, -f.yT}));
  EXPECT_EQ(info->TLBR1(), (TPoint{f.x0, -f.yT}));
  EXPECT_EQ(info->TLBR2(), (TPoint{f.x1, f.yB}));
  // The atom's rectangle is the full layout box, including the clearance outside the frame.
  EXPECT_EQ(info->GetRect(), (TRect{0, -L.Height, L.Width, L.Depth}));
  // Without a base: an empty box, no marks.
  TMathBoxedAtom empty;
  EXPECT_EQ(Layout(empty, thick), (TLayoutData{0, 0, 0, 0}));
  EXPECT_EQ(static_cast<TMathBoxedViewInfo*>(empty.GetViewInfo())->BoxRect(BS::bsLeft), TRect{});
}

TEST_F(BarBoxedLayout, APhasorAngleRisesTwiceAsFarAsItRuns) {
  for (InkCanvas* c : {&thin, &thick}) {
    const Constants k = ConstantsOf(*c);
    const int32_t T = k.T;
    struct Case {
      int32_t H, D;
    };
    // Shorter than 8 T with the bottom frame; between 8 T and 16 T; taller than 16 T.
    const Case cases[] = {{1, 0}, {8 * T - k.Gb - k.Tb + 4, 0}, {20 * T, 4}};
    for (const Case& cs : cases) {
      // The height the angle must span: the base's height and depth plus the gap and rule of the
      // line beneath it. The second case is built so that h is exactly 8 T + 4.
      const int32_t h = cs.H + cs.D + k.Gb + k.Tb;
      SCOPED_TRACE(::testing::Message() << "T " << T << " h " << h);
      auto boxed = TMathBoxedAtom::CreateAtom(nullptr, {BS::bsPhasorAngle});
      boxed->AddBase(std::make_unique<TFixedBoxAtom>(cs.H, cs.D, 30));
      const TLayoutData L = Layout(*boxed, *c);
      auto* info = static_cast<TMathBoxedViewInfo*>(boxed->GetViewInfo());
      // The run is half the rise, held between 4 T and 8 T. With T 2 and h 20 it is 10; below h 16
      // it stays at 8, and above h 32 at 16. Both branches give 4 T at h = 8 T, so the width does
      // not jump there.
      const float expected = h < 8 * T ? 4.0f * T : std::min(8.0f * T, h / 2.0f);
      EXPECT_FLOAT_EQ(info->PhasorWidth(), expected);
      // A short base is raised to the angle's full rise of 8 T.
      EXPECT_EQ(L.Height, h < 8 * T ? cs.H + 8 * T - h : cs.H);
      EXPECT_EQ(L.Depth, cs.D + k.Gb + k.Tb + k.Eb);
      // The left side takes the usual gap, rule and clearance plus the angle's run. The run is a
      // float, since h / 2 may end in a half, and is rounded before it enters the whole-pixel
      // width.
      EXPECT_EQ(L.Width, 30 + k.G + T + k.E + static_cast<int32_t>(std::lround(expected)));
      // The base line runs under the base from the left margin to the right edge.
      EXPECT_EQ(info->BoxRect(BS::bsBottom),
                (TRect{k.E, cs.D + k.Gb, L.Width - (T == 1 ? 1 : 0), cs.D + k.Gb + k.Tb}));
    }
  }
}

TEST_F(BarBoxedLayout, FramedSidesHaveNoKernOpenSidesPassTheBasesThrough) {
  struct Case {
    TBoxedSides sides;
    // Whether the kern on that side is expected to be 0. Only marks that occupy the left or right
    // side cut it off; unlike the bar atom, top and bottom lines leave all four corners to the
    // base.
    bool leftZero, rightZero;
  };
  const Case cases[] = {
      {{BS::bsLeft}, true, false},        {{BS::bsRight}, false, true},       {{BS::bsPhasorAngle}, true, false},
      {{BS::bsLongdiv}, true, false},     {{BS::bsTop, BS::bsBottom}, false, false},
      {{BS::bsCircle}, true, true},       {{BS::bsStrikeH}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sides.Bits());
    auto boxed = TMathBoxedAtom::CreateAtom(nullptr, c.sides);
    boxed->AddBase(FixedBox(10, 4, 20));
    static_cast<TFixedBoxAtom*>(boxed->GetBase())->Info()->Kern = -3;
    Layout(*boxed, thin);
    TCustomMathViewInfo* info = boxed->GetViewInfo();
    // The upper and lower corner of a side are checked together, because a mark on that side
    // blocks both.
    for (TMathKernArea a : {TMathKernArea::mkaTopLeft, TMathKernArea::mkaBottomLeft})
      EXPECT_EQ(info->GetKernHeight(5, a, thin.layout), c.leftZero ? 0 : -3);
    for (TMathKernArea a : {TMathKernArea::mkaTopRight, TMathKernArea::mkaBottomRight})
      EXPECT_EQ(info->GetKernHeight(5, a, thin.layout), c.rightZero ? 0 : -3);
  }
}

// ---- boxed: drawing ----

// A boxed atom around a 20 x 14 base, laid out on the 48 pt canvas and drawn at (AX, AY).
struct Drawn {
  std::unique_ptr<TMathBoxedAtom> atom;
  // Points into the object owned by atom, so it is valid only while this struct keeps the atom.
  // Moving the struct is fine, as the atom itself stays where it is on the heap.
  TMathBoxedViewInfo* info = nullptr;
};

// Clears the canvas before drawing, so it holds the ink of the latest call alone. Anything needed
// from an earlier drawing has to be copied out first. The view info gets no offset here, so (AX,
// AY) is the whole shift from its rectangles to the canvas.
Drawn DrawBoxed(InkCanvas& c, TBoxedSides sides, int AX, int AY, bool AUseAtomColor = true) {
  Drawn d;
  d.atom = TMathBoxedAtom::CreateAtom(nullptr, sides);
  d.atom->AddBase(FixedBox(10, 4, 20));
  Layout(*d.atom, c);
  d.info = static_cast<TMathBoxedViewInfo*>(d.atom->GetViewInfo());
  c.Clear();
  d.info->Draw(AX, AY, c.layout, false, AUseAtomColor, {}, false);
  return d;
}

TEST_F(BarBoxedLayout, BoxLinesAreSolidRulesInTheLineColour) {
  const Constants k = ConstantsOf(thick);
  Drawn d = DrawBoxed(thick, kBoxSides, 50, 100);
  const TRect left = Moved(d.info->BoxRect(BS::bsLeft), 50, 100);
  const int midY = (left.Top + left.Bottom) / 2;
  // Full alpha in every column of the rule and in every row of its left edge means that the line
  // is filled to whole pixels, without soft edges.
  for (int x = left.Left; x < left.Right; ++x) EXPECT_EQ(thick.A(x, midY), 255) << "x " << x;
  for (int y = left.Top; y < left.Bottom; ++y) EXPECT_EQ(thick.A(left.Left, y), 255) << "y " << y;
  EXPECT_EQ(thick.A(left.Left - 1, midY), 0) << "outer margin";
  EXPECT_EQ(thick.A(left.Right, midY), 0) << "the gap to the base";
  // The last column of the gap, so together with the probe before it both ends of the gap are
  // known to be empty.
  EXPECT_EQ(thick.A(left.Right + k.G - 1, midY), 0);
  const TRect top = Moved(d.info->BoxRect(BS::bsTop), 50, 100);
  // The bounding box of all ink equals the frame's outer edge, so nothing is drawn outside it.
  EXPECT_EQ(thick.InkBox(), (TRect{top.Left, top.Top, top.Right, Moved(d.info->BoxRect(BS::bsBottom), 50, 100).Bottom}));

  // Lines of their own colour, drawn with the atom's colours; without them in the text colour.
  d.atom->SetColor(0x00FF00);
  d.atom->SetParentColor(false);
  // Atom colour and line colour differ on purpose: a red pixel shows that the line colour wins
  // over the green of the atom. Colours are read when drawing, so no new layout is needed.
  d.atom->SetLineColor(0x0000FF);
  thick.Clear();
  d.info->Draw(50, 100, thick.layout, false, true, {}, false);
  EXPECT_EQ(thick.image.Pixel(left.Left, midY), 0xFFFF0000u);
  thick.Clear();
  thick.dc->SetTextColor(0xFF0000);
  d.info->Draw(50, 100, thick.layout, false, false, {}, false);
  EXPECT_EQ(thick.image.Pixel(left.Left, midY), 0xFF0000FFu);
  thick.dc->SetTextColor(0);
}

TEST_F(BarBoxedLayout, TheArrowStrikeEndsInAHeadAtTheUpperRight) {
  Drawn strike = DrawBoxed(thick, {BS::bsStrikeBLTR}, 40, 120);
  // Keeps the alpha of the plain strike row by row before the next DrawBoxed wipes the canvas.
  std::vector<uint8_t> plain;
  for (int y = 0; y < thick.image.Height(); ++y)
    for (int x = 0; x < thick.image.Width(); ++x) plain.push_back(thick.A(x, y));
  Drawn arrow = DrawBoxed(thick, {BS::bsArrowBLTR}, 40, 120);
  // Equal end points mean that both drawings share the same line, so the remaining difference is
  // the arrow head.
  ASSERT_EQ(strike.info->BLTR2(), arrow.info->BLTR2());
  const TPoint head{arrow.info->BLTR2().X + 40, arrow.info->BLTR2().Y + 120};
  const TPoint tail{arrow.info->BLTR1().X + 40, arrow.info->BLTR1().Y + 120};
  // Ink that only the arrow has lies near its head, none near its tail.
  int extra = 0;
  for (int y = 0; y < thick.image.Height(); ++y) {
    for (int x = 0; x < thick.image.Width(); ++x) {
      // Counts pixels that are at least half covered with the arrow and fully empty without it,
      // which leaves out faint differences along the line's soft edge.
      if (thick.A(x, y) < 128 || plain[static_cast<size_t>(y * thick.image.Width() + x)] > 0) continue;
      ++extra;
      EXPECT_LT(std::abs(x - head.X) + std::abs(y - head.Y), std::abs(x - tail.X) + std::abs(y - tail.Y))
          << x << "," << y;
    }
  }
  // Without this the loop would also pass if no head were drawn at all.
  EXPECT_GT(extra, 10);
  // The line itself runs through the middle of the frame.
  const TPoint mid{(head.X + tail.X) / 2, (head.Y + tail.Y) / 2};
  EXPECT_GT(thick.A(mid.X, mid.Y), 128);
}

TEST_F(BarBoxedLayout, ACircleIsInscribedInTheFrame) {
  Drawn d = DrawBoxed(thick, {BS::bsCircle}, 60, 120);
  const TPoint a{d.info->TLBR1().X + 60, d.info->TLBR1().Y + 120};
  const TPoint b{d.info->TLBR2().X + 60, d.info->TLBR2().Y + 120};
  const int cx = (a.X + b.X) / 2, cy = (a.Y + b.Y) / 2;
  EXPECT_GT(thick.A(a.X, cy), 128) << "leftmost point";
  EXPECT_GT(thick.A(b.X, cy), 128) << "rightmost point";
  EXPECT_GT(thick.A(cx, a.Y), 128) << "top";
  EXPECT_GT(thick.A(cx, b.Y), 128) << "bottom";
  EXPECT_EQ(thick.A(a.X + 1, a.Y + 1), 0) << "no corner";
  EXPECT_EQ(thick.A(b.X - 1, b.Y - 1), 0) << "no corner";
  // The stroke has a width of its own around the outline, so the ink may differ from the frame by
  // up to one rule thickness.
  EXPECT_TRUE(testing_ink::BoxesClose(thick.InkBox(), TRect{a.X, a.Y, b.X, b.Y}, d.info->Thickness()));
}

TEST_F(BarBoxedLayout, TheLongDivisionArcHangsFromTheBarsLeftEnd) {
  const Constants k = ConstantsOf(thick);
  Drawn d = DrawBoxed(thick, {BS::bsLongdiv}, 40, 120);
  EXPECT_FLOAT_EQ(d.info->LongdivWidth(), 6.0f * k.T);
  const TRect bar = Moved(d.info->BoxRect(BS::bsTop), 40, 120);
  // The arc's pen runs half a rule inside the bar's left end and starts on the bar's middle row.
  // For a bar two pixels thick, middle is Top + 0.5.
  const int left = bar.Left + k.T / 2;
  const float middle = bar.Top + (bar.Bottom - bar.Top - 1) / 2.0f;
  // The arc is as tall as the frame less one rule thickness, because it starts at the middle of
  // the top rule and not at its upper edge.
  EXPECT_FLOAT_EQ(d.info->LongdivHeight(), static_cast<float>(4 + k.Gb + k.Tb + 10 + k.G + k.T - k.T));
  // Halfway down is where the arc is farthest from its chord, so the probes for its reach, the
  // empty chord and the gap before the base are taken on this row.
  const int belly = static_cast<int>(middle + d.info->LongdivHeight() / 2);
  const int reach = left + static_cast<int>(d.info->LongdivWidth());
  EXPECT_GT(thick.A(reach - 1, belly), 128) << "the arc bulges right by its width";
  EXPECT_EQ(thick.A(left, belly), 0) << "nothing on the chord";
  EXPECT_EQ(thick.A(reach + k.T + 1, belly), 0) << "a gap before the base";
  EXPECT_GT(thick.A(left + 1, static_cast<int>(middle + d.info->LongdivHeight()) - 1), 64) << "the arc's lower end";
  EXPECT_GT(thick.A((bar.Left + bar.Right) / 2, bar.Top), 128) << "the bar";
  // The base sits after the arc.
  EXPECT_EQ(d.atom->GetBase()->GetViewInfo()->GetPosition().X, k.G + k.T + k.E + 6 * k.T);
}

// ---- caret stops ----

TEST_F(BarBoxedLayout, CaretStopsAreThoseOfAPlainWrapper) {
  // The plain wrapper has to come first: its number of stops becomes the reference for the bar and
  // the boxed atom.
  std::unique_ptr<TMathBaseAtom> wrappers[] = {std::make_unique<TMathBaseAtom>(),
                                               TMathBarAtom::CreateAtom(nullptr, TBarType::btUnderbar),
                                               TMathBoxedAtom::CreateAtom(nullptr, {BS::bsCircle})};
  int32_t plainStops = -1;
  for (auto& w : wrappers) {
    SCOPED_TRACE(std::string(w->GetClassTag().begin(), w->GetClassTag().end()));
    w->AddBase(FixedBox(10, 4, 20));
    w->AddSubscript(FixedBox(3, 1, 4));
    Layout(*w, thin);
    // Edit info is set up after the layout, and the base's edit info read below becomes available
    // with it.
    w->InitEditInfo(thin.layout);
    TCustomMathEditInfo* edit = w->GetEditInfo();
    EXPECT_NE(dynamic_cast<TMathBaseEditInfo*>(edit), nullptr);
    if (plainStops < 0) plainStops = edit->Stops();
    EXPECT_EQ(edit->Stops(), plainStops);
    const int32_t b = edit->GetBaseStops();
    // Base stops run from 0 to b: 0 is before the base, 1 is already inside the base's atom and b
    // is after it. With a base span of 1, b would be 2.
    EXPECT_EQ(b, w->GetBase()->GetEditInfo()->Span() + 1);
    EXPECT_TRUE(edit->GetBaseStopProperties(0).IsEqual({w.get(), TStopType::stBeforeBase, 0}));
    EXPECT_EQ(edit->GetBaseStopProperties(1).Atom, w->GetBase());
    EXPECT_TRUE(edit->GetBaseStopProperties(b).IsEqual({w.get(), TStopType::stAfterBase, 0}));
  }
}

// ---- boxed: SVG ----

TEST_F(BarBoxedLayout, SvgWritesTheArrowMarkerOnce) {
  // One list is shared by the three formulas, as in one SVG document. The marker must be added by
  // the first and found again by the others.
  TMathStringList defs;
  std::u16string svg;
  for (int i = 0; i < 3; ++i) {
    auto boxed = TMathBoxedAtom::CreateAtom(nullptr, {BS::bsArrowBLTR, BS::bsLeft});
    boxed->AddBase(FixedBox(10, 4, 20));
    Layout(*boxed, thin);
    svg += boxed->GetViewInfo()->AsSVG(10 * i, 50, thin.layout, defs);
  }
  // Stops the test here if the list is empty, as the next check reads its first entry.
  ASSERT_EQ(defs.Count(), 1u);
  // The id must match the url counted below. The fill context-stroke takes the colour of the line
  // that uses the marker, which lets a single definition serve arrows of every colour.
  EXPECT_EQ(defs[0],
            u"<marker id=\"FmlArrow1\" viewBox=\"0 0 10 8\" refX=\"7\" refY=\"4\" markerUnits=\"strokeWidth\" "
            u"markerWidth=\"5\" markerHeight=\"4\" orient=\"auto\"><path d=\"M10 4 L0 8 L2 5 L2 3 L0 0 Z\" "
            u"fill=\"context-stroke\"/></marker>");
  size_t count = 0;
  // Counts the lines that refer to the marker, continuing one character after each match. Each of
  // the three arrows needs its own reference although the definition is shared.
  for (size_t at = svg.find(u"marker-end=\"url(#FmlArrow1)\""); at != std::u16string::npos;
       at = svg.find(u"marker-end=\"url(#FmlArrow1)\"", at + 1))
    ++count;
  EXPECT_EQ(count, 3u);
}

TEST_F(BarBoxedLayout, SvgMarksFollowTheDrawnGeometry) {
  const Constants k = ConstantsOf(thick);
  const int32_t T = k.T;
  auto boxed = TMathBoxedAtom::CreateAtom(nullptr, {BS::bsLeft, BS::bsStrikeTLBR, BS::bsCircle, BS::bsLongdiv});
  boxed->SetLineColor(0x0000FF);
  boxed->AddBase(FixedBox(10, 4, 20));
  Layout(*boxed, thick);
  auto* info = static_cast<TMathBoxedViewInfo*>(boxed->GetViewInfo());
  TMathStringList defs;
  const std::u16string svg = info->AsSVG(5, 100, thick.layout, defs);
  // None of these marks has an arrow head, so no definition may be added.
  EXPECT_TRUE(defs.Empty());
  const TPoint a{info->TLBR1().X + 5, info->TLBR1().Y + 100}, b{info->TLBR2().X + 5, info->TLBR2().Y + 100};
  // Half the stroke width: the diagonal's ends are drawn in from the frame's corners by this much
  // in both directions.
  const float h = T / 2.0f;
  EXPECT_EQ(svg.rfind(u"<box x=", 0), 0u) << "the base's own SVG comes first";
  const std::u16string left = SvgFillRect(Moved(info->BoxRect(BS::bsLeft), 5, 100), 0x0000FF);
  const std::u16string diagonal = SvgLine(0x0000FF, T, a.X + h, a.Y + h, b.X - h, b.Y - h);
  // The ellipse takes the full frame as its diameters, without the inset used for the diagonal.
  const float w = float(b.X - a.X), ht = float(b.Y - a.Y);
  const std::u16string circle = SvgEllipse(0x0000FF, T, a.X + w / 2, a.Y + ht / 2, w / 2, ht / 2);
  const TRect bar = Moved(info->BoxRect(BS::bsTop), 5, 100);
  const float m = bar.Top + (bar.Bottom - bar.Top - 1) / 2.0f;
  auto num = [](float v) { return FloatToInvariantStr(static_cast<double>(v)); };
  // The path follows the bar from right to left, then turns into the arc. Its end lies straight
  // below its start at a distance of twice the vertical radius, so it is exactly half an ellipse;
  // sweep flag 1 makes it bulge right, by 6 T.
  const std::u16string arc = SvgPath(u"M" + num(float(bar.Right)) + u" " + num(m) + u" L" + num(bar.Left + h) + u" " +
                                         num(m) + u" A" + num(6.0f * T) + u" " + num(info->LongdivHeight() / 2) +
                                         u" 0 0 1 " + num(bar.Left + h) + u" " + num(m + info->LongdivHeight()),
                                     0x0000FF, T);
  // In the order of the marks, after the base.
  const size_t p1 = svg.find(left), p2 = svg.find(diagonal), p3 = svg.find(circle), p4 = svg.find(arc);
  // All four must be found before positions are compared, because npos is the largest value and a
  // missing last mark would still count as being in order.
  ASSERT_NE(p1, std::u16string::npos) << Utf16ToUtf8(svg);
  ASSERT_NE(p2, std::u16string::npos) << Utf16ToUtf8(svg);
  ASSERT_NE(p3, std::u16string::npos) << Utf16ToUtf8(svg);
  ASSERT_NE(p4, std::u16string::npos) << Utf16ToUtf8(svg);
  EXPECT_LT(p1, p2);
  EXPECT_LT(p2, p3);
  EXPECT_LT(p3, p4);
}

}  // namespace
}  // namespace formulant
