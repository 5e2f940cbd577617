#include "foundations/fonts/glyph_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundations/fonts/equation_manager.h"
#include "tests/support/ink_canvas.h"
#include "platform/shaper.h"

namespace formulant {
namespace {

using testing_ink::BoxesClose;
using testing_ink::InkCanvas;
using testing_ink::kPpi;
using testing_ink::kTwelvePoints;
using testing_ink::Offset;
using S = TMathStyle;
using Z = TMathSize;
const TMathSizeEx kEm{1, TSizeDimension::sdEm};

// Latin Modern Math as fontTools reads it (tests/data/latinmodern-math.mathdump, hmtx and
// cmap): 1000 units per em; "x" is glyph 89, advance 528, top accent 258; "1" is glyph 18
// with script-style alternates 966 (first) and 559 (second); "i" is glyph 74, dotless 143;
// "(" is glyph 9 with vertical variants and an assembly; U+23DE glyph 2359 with horizontal
// ones; U+22C2 glyph 2765 is an extended shape; math italic f (U+1D453, glyph 1301) has an
// italic correction of 90. The font has no U+2045 and no Hebrew; no installed font has the
// unassigned U+0378.

TEquationManager& LatinModern() { return *GetEquationManager(testing_ink::kLatinModern); }

TGlyphInfo Glyph(std::u16string_view text, S style = S::msTextStyle, bool dtls = false,
                 int32_t size = kTwelvePoints) {
  return LatinModern().GetGlyphInfo({kPpi, size, style, Z::msNormal, kEm}, dtls, text);
}

TEST(GlyphInfo, OneCharacterIsOneMeasuredGlyph) {
  ASSERT_TRUE(LatinModern().CheckInit());
  const TGlyphInfo x = Glyph(u"x");
  EXPECT_EQ(x.Status, TGlyphStatus::gsOK);
  EXPECT_EQ(x.ErrorCode, 0);
  EXPECT_EQ(x.GlyphID, 89);
  EXPECT_EQ(x.piAdvance, 8);  // 528 units at 16 pixels per em
  EXPECT_EQ(x.NextBaselinePoint, (TPoint{8, 0}));
  EXPECT_EQ(x.BaselinePoint, (TPoint{0, 0}));
  EXPECT_EQ(x.TopAccent, 4);  // 4.128
  EXPECT_EQ(x.ItalicCorrection, 0);
  EXPECT_FALSE(x.IsVertStretch || x.IsHorzStretch || x.IsExtendedShape);
  EXPECT_LT(x.BlackboxRect.Top, 0);
  EXPECT_EQ(x.BlackboxRect.Bottom, 0);  // "x" sits on the baseline

  EXPECT_TRUE(Glyph(u"(").IsVertStretch);
  EXPECT_FALSE(Glyph(u"(").IsHorzStretch);
  EXPECT_TRUE(Glyph(u"\u23de").IsHorzStretch);
  EXPECT_TRUE(Glyph(u"\u22c2").IsExtendedShape);
  // At 100 pixels per em (75 points) the italic correction of math italic f is 9.
  const TGlyphInfo f = Glyph(u"\U0001D453", S::msTextStyle, false, 150);
  EXPECT_EQ(f.GlyphID, 1301);
  EXPECT_EQ(f.ItalicCorrection, 9);

  // The base-size form carries no MATH data.
  const TGlyphInfo ex = LatinModern().GetGlyphInfoByUCS4Ex({kPpi, kTwelvePoints}, '(');
  EXPECT_EQ(ex.Status, TGlyphStatus::gsOK);
  EXPECT_EQ(ex.GlyphID, 9);
  EXPECT_FALSE(ex.IsVertStretch);
}

TEST(GlyphInfo, InkLiesWithinOnePixelOfTheBlackBox) {
  for (const char16_t* text : {u"x", u"(", u"g", u"\u222b", u"\U0001D453", u"\u2045"}) {
    InkCanvas canvas(120, 120);
    const TGlyphInfo info = Glyph(text);
    ASSERT_EQ(info.Status, TGlyphStatus::gsOK);
    EXPECT_EQ(canvas.Manager()->DrawGlyphInfo(canvas.dc.get(), {kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm},
                                              40, 70, info),
              platform::kTextOk);
    EXPECT_TRUE(BoxesClose(canvas.InkBox(), Offset(info.BlackboxRect, 40, 70)));
  }
}

TEST(GlyphInfo, StatusesOfTextsThatAreNotOneGlyph) {
  TEquationManager& m = LatinModern();
  struct Case {
    std::u16string text;
    TGlyphStatus glyph;
    TStringStatus string;
    TStringItemsStatus items;
  } cases[] = {
      // A character no font has is the math font's missing-glyph box, in every form.
      {u"\u0378", TGlyphStatus::gsOK, TStringStatus::ssOK, TStringItemsStatus::sisOK},
      {u"ab", TGlyphStatus::gsNeedStringInfo, TStringStatus::ssOK, TStringItemsStatus::sisOK},
      {u"x\u03b1", TGlyphStatus::gsNeedStringInfo, TStringStatus::ssTooComplex, TStringItemsStatus::sisOK},
      {u"x\u2045", TGlyphStatus::gsNeedStringInfo, TStringStatus::ssTooComplex, TStringItemsStatus::sisOK},
      {u"a\u0378", TGlyphStatus::gsNeedStringInfo, TStringStatus::ssOK, TStringItemsStatus::sisOK},
  };
  for (const Case& c : cases) {
    const std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(Glyph(c.text).Status, c.glyph) << name;
    EXPECT_EQ(m.GetStringInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, c.text).Status, c.string)
        << name;
    EXPECT_EQ(m.GetStringItemsInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, c.text).Status,
              c.items)
        << name;
  }

  // An empty text cannot be itemized: the glyph form says so; the string forms keep their
  // first status and carry the code.
  const TGlyphInfo empty = Glyph(u"");
  EXPECT_EQ(empty.Status, TGlyphStatus::gsScriptItemizeError);
  EXPECT_EQ(empty.ErrorCode, platform::kTextErrorEmpty);
  const TStringInfo s = m.GetStringInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"");
  EXPECT_EQ(s.Status, TStringStatus::ssErrorNoInit);
  EXPECT_EQ(s.ErrorCode, platform::kTextErrorEmpty);
  const TStringItemsInfo i = m.GetStringItemsInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"");
  EXPECT_EQ(i.Status, TStringItemsStatus::sisErrorNoInit);
  EXPECT_EQ(i.ErrorCode, platform::kTextErrorEmpty);
}

TEST(GlyphInfo, ScriptStylesTakeTheAlternatesAndDotlessFormsOnRequest) {
  struct Case {
    S style;
    uint16_t glyph;
  } cases[] = {
      {S::msTextStyle, 18},          {S::msDisplayStyleCramped, 18},   {S::msScriptStyle, 966},
      {S::msScriptStyleCramped, 966}, {S::msScriptScriptStyle, 559}, {S::msScriptScriptStyleCramped, 559},
  };
  TEquationManager& m = LatinModern();
  for (const Case& c : cases) {
    EXPECT_EQ(Glyph(u"1", c.style).GlyphID, c.glyph) << static_cast<int>(c.style);
    const TStringInfo s = m.GetStringInfo({kPpi, kTwelvePoints, c.style, Z::msNormal, kEm}, false, u"11");
    ASSERT_EQ(s.Status, TStringStatus::ssOK);
    EXPECT_EQ(s.GlyphsID, (std::vector<uint16_t>{c.glyph, c.glyph}));
  }
  // The alternate is measured at the script size: 11 pixels per em.
  const TGlyphMetrics alt = m.GetGlyphMetric({kPpi, kTwelvePoints, S::msScriptStyle, Z::msNormal, kEm}, 966);
  EXPECT_EQ(Glyph(u"1", S::msScriptStyle).NextBaselinePoint.X, alt.CellIncX);
  EXPECT_EQ(Glyph(u"i").GlyphID, 74);
  EXPECT_EQ(Glyph(u"i", S::msTextStyle, true).GlyphID, 143);
  EXPECT_EQ(Glyph(u"x", S::msTextStyle, true).GlyphID, 89);
}

// A manager remembers the glyphs and the strings it measured; a new font, or a font record
// given another face, measures afresh.
TEST(GlyphInfo, MeasuredGlyphsFollowTheManagersFont) {
  // 75 points: 100 pixels per em, where the two fonts' "x" differ in advance and box.
  const TMathSizeContext large{kPpi, 150, S::msTextStyle, Z::msNormal, kEm};
  struct TMeasures {
    TGlyphInfo Glyph;
    TGlyphInfo CodePoint;
    TStringInfo String;
  };
  auto measure = [&](TEquationManager& AManager) {
    return TMeasures{AManager.GetGlyphInfo(large, false, u"x"), AManager.GetGlyphInfoByUCS4(large, false, 'x'),
                     AManager.GetStringInfo(large, false, u"xx")};
  };
  auto sameGlyph = [](const TGlyphInfo& a, const TGlyphInfo& b) {
    return a.GlyphID == b.GlyphID && a.piAdvance == b.piAdvance && a.BlackboxRect == b.BlackboxRect;
  };
  auto same = [&](const TMeasures& a, const TMeasures& b) {
    return sameGlyph(a.Glyph, b.Glyph) && sameGlyph(a.CodePoint, b.CodePoint) && a.String.GlyphsID == b.String.GlyphsID &&
           a.String.piAdvances == b.String.piAdvances && a.String.BlackboxRect == b.String.BlackboxRect &&
           a.String.NextBaselinePoint == b.String.NextBaselinePoint;
  };
  TEquationManager m;
  m.SetFontname(u"Latin Modern Math");
  const TMeasures latin = measure(m);
  ASSERT_EQ(latin.Glyph.Status, TGlyphStatus::gsOK);
  ASSERT_EQ(latin.String.Status, TStringStatus::ssOK);
  EXPECT_EQ(latin.Glyph.GlyphID, 89);
  EXPECT_TRUE(sameGlyph(latin.CodePoint, latin.Glyph));
  EXPECT_EQ(latin.String.GlyphsID, (std::vector<uint16_t>{89, 89}));
  EXPECT_TRUE(same(measure(m), latin));

  TEquationManager fresh;
  fresh.SetFontname(u"Asana Math");
  const TMeasures expected = measure(fresh);
  ASSERT_EQ(expected.Glyph.Status, TGlyphStatus::gsOK);
  ASSERT_EQ(expected.String.Status, TStringStatus::ssOK);
  ASSERT_FALSE(same(expected, latin));
  m.SetFontname(u"Asana Math");
  EXPECT_TRUE(same(measure(m), expected));

  // The Asana manager's record of that size given Latin Modern's face.
  ASSERT_TRUE(LatinModern().CheckInit());
  const TFontRecord record = m.GetFont(large);
  ASSERT_FALSE(record.IsEmpty());
  m.UpdateFontRecord(-record.PixelSize, {LatinModern().Face(), record.PixelSize, nullptr});
  EXPECT_TRUE(same(measure(m), latin));
}

// A string or a code point measured in one style, size or dotless wish is not the answer for
// another, however the calls follow each other.
TEST(GlyphInfo, MeasuredStringsKeepTheirStyleSizeAndDotlessWish) {
  TEquationManager& m = LatinModern();
  struct TCase {
    S Style;
    int32_t Size;
    bool Dtls;
    std::u16string Text;
    uint16_t FirstGlyph;
  };
  // "1" takes its script-style alternates one and two levels down; "i" its dotless form. The
  // sizes give 14 pixels per em in each style (the script levels at 70 and 50 percent), so
  // that only the level tells the first three apart.
  const TCase cases[] = {
      {S::msTextStyle, 21, false, u"12", 18},         {S::msScriptStyle, 30, false, u"12", 966},
      {S::msScriptScriptStyle, 42, false, u"12", 559}, {S::msTextStyle, 21, false, u"ij", 74},
      {S::msTextStyle, 21, true, u"ij", 143},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const TCase& c : cases) {
      const TStringInfo s = m.GetStringInfo({kPpi, c.Size, c.Style, Z::msNormal, kEm}, c.Dtls, c.Text);
      ASSERT_EQ(s.Status, TStringStatus::ssOK) << pass;
      ASSERT_EQ(s.GlyphsCount, 2) << pass;
      EXPECT_EQ(s.GlyphsID[0], c.FirstGlyph) << pass << " " << static_cast<int>(c.Style) << " " << c.Dtls;
      const TGlyphInfo g = m.GetGlyphInfoByUCS4({kPpi, c.Size, c.Style, Z::msNormal, kEm}, c.Dtls, c.Text[0]);
      EXPECT_EQ(g.GlyphID, c.FirstGlyph) << pass << " " << static_cast<int>(c.Style) << " " << c.Dtls;
    }
  }
  // The same text at twice the size is twice as wide (within rounding).
  const TStringInfo small = m.GetStringInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"12");
  const TStringInfo large = m.GetStringInfo({kPpi, 2 * kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"12");
  EXPECT_NEAR(large.NextBaselinePoint.X, 2 * small.NextBaselinePoint.X, 2);
}

TEST(GlyphInfo, ACombiningMarkLeavesThePenAndTheBoxAlone) {
  TEquationManager& m = LatinModern();
  const TGlyphInfo x = Glyph(u"x");
  const TStringInfo s = m.GetStringInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"x\u0301");
  ASSERT_EQ(s.Status, TStringStatus::ssOK);
  ASSERT_EQ(s.GlyphsCount, 2);
  EXPECT_EQ(s.piAdvances[1], 0);
  EXPECT_EQ(s.NextBaselinePoint, x.NextBaselinePoint);
  EXPECT_EQ(s.BlackboxRect, x.BlackboxRect);

  // The italic correction comes from the glyph before the mark.
  const TStringInfo f = m.GetStringInfo({kPpi, 150, S::msTextStyle, Z::msNormal, kEm}, false, u"\U0001D453\u0301");
  ASSERT_EQ(f.Status, TStringStatus::ssOK);
  EXPECT_EQ(f.ItalicCorrection, 9);
}

TEST(GlyphInfo, TextsOfTwoScriptsAreTwoRuns) {
  TEquationManager& m = LatinModern();
  const TStringItemsInfo s =
      m.GetStringItemsInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"ab\u03b1\u03b2");
  ASSERT_EQ(s.Status, TStringItemsStatus::sisOK);
  ASSERT_EQ(s.Items.size(), 2u);
  EXPECT_EQ(s.GlyphsCount(), 4);
  const int32_t a = Glyph(u"a").NextBaselinePoint.X, b = Glyph(u"b").NextBaselinePoint.X;
  const int32_t alpha = Glyph(u"\u03b1").NextBaselinePoint.X, beta = Glyph(u"\u03b2").NextBaselinePoint.X;
  EXPECT_EQ(s.Items[0].BaselinePoint, (TPoint{0, 0}));
  EXPECT_EQ(s.Items[0].NextBaselinePoint, (TPoint{a + b, 0}));
  EXPECT_EQ(s.Items[1].BaselinePoint, (TPoint{a + b, 0}));
  EXPECT_EQ(s.NextBaselinePoint, (TPoint{a + b + alpha + beta, 0}));
  EXPECT_EQ(s.BlackboxRect, UnionRect(s.Items[0].BlackboxRect, s.Items[1].BlackboxRect));
  EXPECT_EQ(s.BlackboxRect.Left, Glyph(u"a").BlackboxRect.Left);

  // A character the math font lacks comes from another font, without MATH data.
  const TGlyphInfo mark = Glyph(u"\u2045");
  EXPECT_EQ(mark.Status, TGlyphStatus::gsOK);
  EXPECT_NE(mark.Analysis.Font, 0);
  EXPECT_NE(mark.GlyphID, 0);
  EXPECT_EQ(Glyph(u"\u05d0").Status, TGlyphStatus::gsOK);
}

TEST(GlyphInfo, UpdatingTheGlyphIdMeasuresTheNewGlyph) {
  TEquationManager& m = LatinModern();
  const TGlyphInfo paren = Glyph(u"(");
  TGlyphInfo bigger = paren;
  bigger.GlyphID = 2389;  // the second larger variant
  const TGlyphInfo updated = m.UpdateGlyphInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, bigger);
  EXPECT_EQ(updated.Status, TGlyphStatus::gsOK);
  EXPECT_EQ(updated.GlyphID, 2389);
  const TGlyphMetrics metrics = m.GetGlyphMetric({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 2389);
  EXPECT_EQ(updated.BlackboxRect.Bottom - updated.BlackboxRect.Top, metrics.BlackBoxY);
  EXPECT_GT(metrics.BlackBoxY, paren.BlackboxRect.Bottom - paren.BlackboxRect.Top);
  EXPECT_EQ(updated.NextBaselinePoint.X, metrics.CellIncX);
  EXPECT_EQ(updated.piAdvance, metrics.CellIncX);
  EXPECT_FALSE(updated.IsVertStretch);  // variants have no construction of their own

  TGlyphInfo missing = paren;
  missing.GlyphID = 0xFFFF;  // beyond the font's glyphs
  EXPECT_EQ(m.UpdateGlyphInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, missing).Status,
            TGlyphStatus::gsScriptPlaceError);
  const TGlyphMetrics none = m.GetGlyphMetric({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 0xFFFF);
  EXPECT_EQ(none.CellIncX, 0);
  EXPECT_EQ(none.BlackBoxY, 0);
}

TEST(GlyphInfo, VariantAndAssemblySearchesInPixels) {
  TEquationManager& m = LatinModern();
  uint16_t variant = 1;
  int32_t real = 0;
  bool canAssembly = false;
  // At 16 pixels per em the variants of "(" are 16, 18, 19, 23, 29, 33, 38 and 48 pixels.
  EXPECT_TRUE(m.FindGlyphBySize({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 9, true, 30, variant, real,
                                canAssembly));
  EXPECT_EQ(variant, 2433);  // 1793 units, 29 pixels
  EXPECT_EQ(real, 29);
  EXPECT_TRUE(canAssembly);
  EXPECT_FALSE(m.FindGlyphBySize({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 9, true, 200, variant, real,
                                 canAssembly));
  EXPECT_FALSE(m.FindGlyphBySize({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 89, true, 30, variant, real,
                                 canAssembly));
  EXPECT_EQ(variant, 0);
  EXPECT_FALSE(canAssembly);
  EXPECT_TRUE(m.FindGlyphByMinSize({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 9, true, 30, variant, real,
                                   canAssembly));
  EXPECT_EQ(variant, 2455);  // the smallest of at least 30 pixels: 2093 units
  EXPECT_TRUE(m.FindGlyphMinSize(9, true, 1500, variant));
  EXPECT_EQ(variant, 2433);
  EXPECT_FALSE(m.FindGlyphMinSize(9, false, 1500, variant));
  EXPECT_FALSE(m.FindGlyphMinSize(0, true, 1500, variant));

  std::vector<TGlyphAssemblyPosition> parts;
  int32_t italic = -1;
  ASSERT_TRUE(
      m.GetAssembly({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 9, true, 200, real, italic, parts));
  EXPECT_EQ(real, 200);
  EXPECT_EQ(italic, 0);
  ASSERT_GE(parts.size(), 3u);
  EXPECT_EQ(parts.front().Glyph, 2503);  // the bottom piece first
  EXPECT_EQ(parts.back().Glyph, 2505);
  real = 7;
  parts.clear();
  EXPECT_FALSE(
      m.GetAssembly({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 89, true, 200, real, italic, parts));
  EXPECT_FALSE(
      m.GetAssembly({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 0, true, 200, real, italic, parts));
  EXPECT_EQ(real, 7);
  EXPECT_TRUE(parts.empty());
}

TEST(GlyphInfo, DrawingFailuresAreReported) {
  TEquationManager& m = LatinModern();
  const TGlyphInfo x = Glyph(u"x");
  EXPECT_EQ(m.DrawGlyphInfo(nullptr, {kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 0, 0, x),
            platform::kTextErrorNoContext);
  InkCanvas canvas(40, 40);
  const TStringItemsInfo none;
  EXPECT_EQ(m.DrawStringItemsInfo(canvas.dc.get(), {kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 0, 0, none),
            platform::kTextNothingDone);

  // Clipped to the left half of its ink, the glyph paints only there.
  const TRect box = Offset(x.BlackboxRect, 10, 30);
  const int middle = (box.Left + box.Right) / 2;
  EXPECT_EQ(m.DrawGlyphInfoEx(canvas.dc.get(), {kPpi, kTwelvePoints}, 10, 30, {0, 0, middle, 40}, x),
            platform::kTextOk);
  EXPECT_FALSE(canvas.Blank());
  EXPECT_LE(canvas.InkBox().Right, middle);
  EXPECT_EQ(canvas.dc->ClipDepth(), 0);
}

TEST(GlyphInfo, DegenerateInputGivesStatusesNotCrashes) {
  TEquationManager& m = LatinModern();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TMathSizeEx sizes[] = {{nan, TSizeDimension::sdPoint}, {1e300, TSizeDimension::sdEm},
                               {-5, TSizeDimension::sdEm}, {0, TSizeDimension::sdMu}};
  for (const TMathSizeEx& size : sizes) {
    const TGlyphInfo g = m.GetGlyphInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msCustom, size}, false, u"x");
    EXPECT_EQ(g.Status, TGlyphStatus::gsOK);
  }
  for (int32_t fontSize : {0, -24, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(m.GetGlyphInfo({kPpi, fontSize, S::msTextStyle, Z::msHuge2, kEm}, false, u"x").Status,
              TGlyphStatus::gsOK);
  }
  EXPECT_EQ(m.GetGlyphInfo({-96, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"x").Status,
            TGlyphStatus::gsOK);

  // Lone surrogates, code points that are no characters, long mixed texts.
  const std::u16string lone{char16_t(0xDC00), u'x', char16_t(0xD800)};
  EXPECT_EQ(m.GetStringItemsInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, lone).Status,
            TStringItemsStatus::sisOK);
  for (uint32_t cp : {0xD800u, 0x110000u, 0xFFFFFFFFu, 0u}) {
    const TGlyphInfo g = m.GetGlyphInfoByUCS4({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, cp);
    EXPECT_NE(g.Status, TGlyphStatus::gsErrorNoInit) << cp;
  }
  std::u16string mixed;
  for (int i = 0; i < 2500; ++i) mixed += u"a\u03b1\u05d0\u2045";
  const TStringItemsInfo items =
      m.GetStringItemsInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, mixed);
  EXPECT_EQ(items.Status, TStringItemsStatus::sisOK);
  EXPECT_EQ(items.GlyphsCount(), 10000);

  // Far-away pens draw nothing and leave the context usable.
  InkCanvas canvas(40, 40);
  const TGlyphInfo x = Glyph(u"x");
  const int32_t far = std::numeric_limits<int32_t>::max();
  m.DrawGlyphInfo(canvas.dc.get(), {kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, far, -far, x);
  std::vector<TGlyphAssemblyPosition> parts;
  int32_t real = 0, italic = 0;
  ASSERT_TRUE(
      m.GetAssembly({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 9, true, far, real, italic, parts));
  m.DrawAssemblyInfo(canvas.dc.get(), {kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 10, 10, far, x, true,
                     parts);
  EXPECT_TRUE(canvas.Blank());
  EXPECT_TRUE(canvas.dc->IsValid());
  EXPECT_EQ(canvas.dc->ClipDepth(), 0);
  m.DrawGlyphInfo(canvas.dc.get(), {kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, 10, 30, x);
  EXPECT_FALSE(canvas.Blank());
}

TEST(GlyphInfo, FinalizeFreesTheArrays) {
  TStringItemsInfo items =
      LatinModern().GetStringItemsInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"ab\u03b1");
  ASSERT_EQ(items.Items.size(), 2u);
  items.Finalize();
  EXPECT_TRUE(items.Items.empty());
  EXPECT_EQ(items.GlyphsCount(), 0);
  items.Finalize();
  TStringInfo s = LatinModern().GetStringInfo({kPpi, kTwelvePoints, S::msTextStyle, Z::msNormal, kEm}, false, u"ab");
  s.Finalize();
  EXPECT_EQ(s.GlyphsCount, 0);
  EXPECT_TRUE(s.GlyphsID.empty() && s.piAdvances.empty() && s.gOffsets.empty());
}

}  // namespace
}  // namespace formulant
