// Widths, non-printing marks, the align-point bar and the caret stop of space atoms, with
// Latin Modern Math: U+0020 advances 332 units, U+2007 500, U+2008 250, the break mark
// U+21B5 650; FractionRuleThickness 40 and AxisHeight 250 units; one mu is 1/18 em.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/space/space_layout.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/writers/svg_writer.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_leaf::LeafCanvas;
using testing_leaf::TestEditProperties;
using testing_leaf::Utf8;
using T = TMathSpaceType;
using NP = TMathNonPrintingSymbol;
using DS = TMathSpaceDrawStyle;

constexpr int32_t k75Points = 150;  // 100 pixels per em

std::unique_ptr<TMathSpaceAtom> Space(T type, int32_t size = 0) { return TMathSpaceAtom::CreateAtom(nullptr, type, size, true); }

TMathSpaceViewInfo* View(TMathAtom& atom) { return static_cast<TMathSpaceViewInfo*>(atom.GetViewInfo()); }

TEST(SpaceLayout, WidthsOfTheFixedKindsAndOfMuSpaces) {
  LeafCanvas t(k75Points);
  ASSERT_EQ(t.Ppem(), 100);
  struct Case {
    T type;
    int32_t size;
    int32_t width;
  };
  const Case cases[] = {
      {T::mstNormal, 0, t.Px(332)},  {T::mstFigure, 0, t.Px(500)}, {T::mstPunct, 0, t.Px(250)},
      {T::mstCustom, 18, 100},       {T::mstCustom, 9, 50},        {T::mstCustom, 3, 17},  // 16.67
      {T::mstCustom, -3, -17},       {T::mstCustom, 0, 0},         {T::mstAlignPoint, 0, 0},
      {T::mstBreak, 0, 0},           {T::mstDisplayBreak, 2, 0},   {T::mstSoftBreak, 0, 0},
  };
  for (const Case& c : cases) {
    auto s = Space(c.type, c.size);
    EXPECT_EQ(t.Layout(*s), (TLayoutData{0, 0, c.width, 0})) << int(c.type) << " " << c.size;
  }
  // In script style the mu shrinks with the font (ScriptPercentScaleDown 70).
  auto s = Space(T::mstCustom, 18);
  EXPECT_EQ(t.Layout(*s, TMathStyle::msScriptStyle).Width, 70);
}

TEST(SpaceLayout, NegativeSpacesInAnEditorThatDisablesThem) {
  LeafCanvas t;
  t.ShowMarks();
  TestEditProperties edit;
  auto s = Space(T::mstCustom, -18);
  EXPECT_EQ(t.Layout(*s).Width, -16);
  const TSpaceMark kept = View(*s)->Mark();
  EXPECT_GT(kept.SpaceStart.X, kept.SpaceEnd.X) << "a negative space's mark runs leftwards";
  t.c.layout.EditProperties = &edit;
  EXPECT_EQ(t.Layout(*s).Width, -16) << "the editor keeps negative spaces unless told";
  edit.DisableNegativeSpaces = true;
  EXPECT_EQ(t.Layout(*s).Width, 16);
  // Mirrored: the arrow of the positive width points left.
  EXPECT_EQ(View(*s)->Mark().SpaceStart, (TPoint{14, -2}));
  EXPECT_EQ(View(*s)->Mark().SpaceEnd, (TPoint{2, 0}));
}

TEST(SpaceLayout, MarkEndsByWidthAndDrawStyle) {
  // 16 pixels per em: the rule is 1 pixel thick, 2 mu is 2 pixels, 5 mu 4 pixels, the axis 4.
  LeafCanvas t;
  ASSERT_EQ(t.Const(TMathConst::mcFractionRuleThickness), 1);
  ASSERT_EQ(t.Const(TMathConst::mcAxisHeight), 4);
  struct Case {
    DS style;
    int32_t mu;
    TPoint start, end;
  };
  const Case cases[] = {
      // Widths 16 (>= 6 rules: inset 2), 5 (inset 1), 3 (< 4 rules: no inset).
      {DS::msdsOpenBox, 18, {2, -2}, {14, 0}},     {DS::msdsOpenBox, 6, {1, -2}, {4, 0}},
      {DS::msdsOpenBox, 3, {0, -2}, {3, 0}},       {DS::msdsArrowBox, 18, {2, -2}, {14, 0}},
      {DS::msdsArrow, 18, {2, -4}, {14, -4}},      {DS::msdsArrow, -18, {-2, -4}, {-14, -4}},
      // A fixed arrow is 5 mu long and centred: inset (16 - 4) / 2.
      {DS::msdsFixedArrow, 18, {6, -4}, {10, -4}}, {DS::msdsFixedArrow, 3, {0, -4}, {3, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style) * 100 + c.mu);
    t.ShowMarks(c.style);
    auto s = Space(T::mstCustom, c.mu);
    t.Layout(*s);
    const TSpaceMark& m = View(*s)->Mark();
    EXPECT_TRUE(m.DrawSpace);
    EXPECT_EQ(m.Thickness, 1);
    EXPECT_EQ(m.SpaceStart, c.start);
    EXPECT_EQ(m.SpaceEnd, c.end);
    // The rectangle holds the mark.
    const TRect r = s->GetViewInfo()->GetRect();
    EXPECT_LE(r.Top, std::min(c.start.Y, c.end.Y));
    EXPECT_LE(r.Left, std::min(c.start.X, c.end.X));
    EXPECT_GE(r.Right, std::max(c.start.X, c.end.X));
  }
  // Hidden marks: nothing prepared, and the box is the bare width.
  t.c.properties.SetShowNonPrintingSymbols(false);
  auto s = Space(T::mstNormal);
  t.Layout(*s);
  EXPECT_FALSE(View(*s)->Mark().DrawSpace);
  EXPECT_EQ(s->GetViewInfo()->GetRect(), (TRect{0, 0, s->GetViewInfo()->LayoutData().Width, 0}));
}

TEST(SpaceLayout, ShownBreaksTakeTheRoomOfTheirGlyphAndAStop) {
  LeafCanvas t;
  struct Case {
    T type;
    int32_t size;
    NP symbol;
    int32_t hiddenStops;  // a break that ends its line keeps the line's end, hidden or shown
  };
  const Case cases[] = {{T::mstBreak, 0, NP::mpsBreak, 1},
                        // Laid out alone, out of display style, a display break breaks no line.
                        {T::mstDisplayBreak, 0, NP::mpsDisplayBreak, 0},
                        {T::mstSoftBreak, 0, NP::mpsSoftBreak, 0},
                        {T::mstCustom, 0, NP::mpsZeroSpace, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    auto s = Space(c.type, c.size);
    t.c.properties.SetShowNonPrintingSymbols(false);
    EXPECT_EQ(t.Layout(*s).Width, 0);
    EXPECT_EQ(t.Stops(*s)->Stops(), c.hiddenStops) << "hidden: the caret passes it unless it ends a line";
    t.ShowOnly({c.symbol});
    const TLayoutData shown = t.Layout(*s);
    EXPECT_GT(shown.Width, 0);
    EXPECT_GT(shown.Height, 0);
    EXPECT_EQ(t.Stops(*s)->Stops(), 1);
    // Another symbol shown does not show this one.
    t.ShowOnly({NP::mpsAlignPoint});
    EXPECT_EQ(t.Layout(*s).Width, 0);
    EXPECT_EQ(t.Stops(*s)->Stops(), c.hiddenStops);
  }
  // The forced break's mark is U+21B5, 650 units: 10 pixels.
  auto br = Space(T::mstBreak);
  t.ShowOnly({NP::mpsBreak});
  EXPECT_EQ(t.Layout(*br).Width, t.Px(650));
}

TEST(SpaceLayout, CaretStopsOfTheKinds) {
  LeafCanvas t;
  struct Case {
    T type;
    int32_t size;
    int32_t stops;
  };
  const Case cases[] = {{T::mstNormal, 0, 1},    {T::mstFigure, 0, 1}, {T::mstPunct, 0, 1},  {T::mstCustom, 5, 1},
                        {T::mstCustom, -3, 1},   {T::mstCustom, 0, 0}, {T::mstAlignPoint, 0, 0},
                        {T::mstBreak, 0, 1},     {T::mstSoftBreak, 0, 0}};
  for (const Case& c : cases) {
    auto s = Space(c.type, c.size);
    t.Layout(*s);
    EXPECT_EQ(t.Stops(*s)->Stops(), c.stops) << int(c.type) << " " << c.size;
    // Counted again without a layout, the same.
    s->GetEditInfo()->UpdateStopProperties(false, &t.c.properties);
    EXPECT_EQ(s->GetEditInfo()->Stops(), c.stops);
  }
  // A forced break holds the end of its line only where breaks break lines.
  t.c.properties.SetEnableBreaks(false);
  auto unbroken = Space(T::mstBreak);
  t.Layout(*unbroken);
  EXPECT_EQ(t.Stops(*unbroken)->Stops(), 0);
  t.c.properties.SetEnableBreaks(true);
  // Even the align point shown as a bar takes no stop.
  t.ShowMarks();
  auto align = Space(T::mstAlignPoint);
  t.Layout(*align);
  EXPECT_EQ(t.Stops(*align)->Stops(), 0);
}

TEST(SpaceLayout, TheAlignPointBarIsDrawnWhenShown) {
  LeafCanvas t;
  t.c.properties.SetAlignPointColor(0x0000FF);  // red
  auto align = Space(T::mstAlignPoint);
  t.Layout(*align);
  // Set the way the row layout does, through the view-info base.
  TCustomMathViewInfo* base = align->GetViewInfo();
  base->SetAlignMark(3, -12, 5);
  EXPECT_EQ(View(*align)->AlignMark(), (TRect{3, -12, 4, 5}));
  EXPECT_EQ(align->GetViewInfo()->GetRect(), (TRect{3, -12, 4, 5}));

  // Hidden: neither drawn nor written.
  TMathStringList defs;
  t.Draw(*align, 40, 40);
  EXPECT_TRUE(t.c.Blank());
  EXPECT_EQ(t.Svg(*align, defs), "");

  t.ShowOnly({NP::mpsAlignPoint});
  t.Draw(*align, 40, 40);
  EXPECT_EQ(t.c.InkBox(), (TRect{43, 28, 44, 45}));
  EXPECT_EQ(t.c.image.Pixel(43, 30) & 0xFFFFFF, 0xFF0000u) << "the align-point colour";
  EXPECT_EQ(t.Svg(*align, defs, 40, 40), Utf8(SvgFillRect({43, 28, 44, 45}, 0x0000FF)));
}

TEST(SpaceLayout, MarksInSvgAndOnTheImage) {
  LeafCanvas t;
  const std::string marker = Utf8(kSvgArrowMarker);
  struct Case {
    DS style;
    const char* svg;  // the em space at (10, 20): ends (12, 18) and (24, 20), or at the axis
    bool marker;
  };
  const Case cases[] = {
      {DS::msdsOpenBox, "<path d=\"M12 18 L12 20 L24 20 L24 18\" fill=\"none\" stroke=\"#806040\" stroke-width=\"1\"/>",
       false},
      {DS::msdsArrowBox, "M12 18 L12 20 L24 20 L24 18", true},
      {DS::msdsArrow, "x1=\"12\" y1=\"16\" x2=\"24\" y2=\"16\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style));
    t.ShowMarks(c.style);
    auto s = Space(T::mstCustom, 18);
    s->SetParentColor(false);
    s->SetColor(0x406080);
    t.Layout(*s);
    TMathStringList defs;
    const std::string svg = t.Svg(*s, defs, 10, 20);
    EXPECT_NE(svg.find(c.svg), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke=\"" + Utf8(ColorToMathML(0x406080, false)) + "\""), std::string::npos) << "in the atom's colour: " << svg;
    EXPECT_EQ(svg.find("FmlArrow1") != std::string::npos, c.marker) << svg;
    EXPECT_EQ(defs.Count(), c.marker ? 1u : 0u);
    if (c.marker) {
      EXPECT_EQ(Utf8(defs[0]), marker);
      t.Svg(*s, defs, 0, 0);
      EXPECT_EQ(defs.Count(), 1u) << "the definition is added once";
    }
  }
  // The open box on the image: ink from 2 mu above the baseline down to it, between the insets.
  t.ShowMarks(DS::msdsOpenBox);
  auto s = Space(T::mstCustom, 18);
  t.Layout(*s);
  t.Draw(*s, 50, 60);
  const TRect ink = t.c.InkBox();
  EXPECT_NEAR(ink.Left, 52, 1);
  EXPECT_NEAR(ink.Right, 64, 1);
  EXPECT_NEAR(ink.Top, 58, 1);
  EXPECT_NEAR(ink.Bottom, 60, 1);
  // A hidden mark draws nothing and writes nothing.
  t.c.Clear();
  t.c.properties.SetShowNonPrintingSymbols(false);
  t.Layout(*s);
  t.Draw(*s, 50, 60);
  EXPECT_TRUE(t.c.Blank());
  TMathStringList defs;
  EXPECT_EQ(t.Svg(*s, defs), "");
}

}  // namespace
}  // namespace formulant
