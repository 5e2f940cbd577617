// Text atoms laid out with Latin Modern Math at 100 pixels per em: upright "a" advances 500
// units, "x" 528; the bold letters U+1D41A and U+1D431 are other glyphs.
#include <gtest/gtest.h>

#include <memory>

#include "atoms/kinds/text/text.h"
#include "foundations/tables/math_color_names.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_ink::BoxesClose;
using testing_leaf::LeafCanvas;
using testing_leaf::Utf8;
using O = TMathTextOption;
using V = TMathVariant;

TMathDrawInfo* Record(TMathAtom& atom) {
  return static_cast<TCustomMathAtomViewInfo*>(atom.GetViewInfo())->DrawInfo();
}

TEST(TextLayout, TheTextIsOneStringInItsVariant) {
  LeafCanvas t(150);
  struct Case {
    const char* name;
    std::u16string text;
    TMathTextOptions options;
    V variant;
    int32_t glyphs;
    int32_t width;  // -1: compared below
  };
  const Case cases[] = {
      {"plain", u"ax", {}, V::mvDefault, 2, t.Px(500) + t.Px(528)},
      // A stored variant without the flag does not apply.
      {"variant not in force", u"ax", {}, V::mvBold, 2, t.Px(500) + t.Px(528)},
      {"bold", u"ax", {O::mtoUseVariant}, V::mvBold, 2, -1},
      // LaTeX source is always upright.
      {"latex source", u"ax", {O::mtoUseVariant, O::mtoLatex}, V::mvBold, 2, t.Px(500) + t.Px(528)},
      {"one letter", u"x", {}, V::mvDefault, 1, t.Px(528)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = TMathTextAtom::CreateAtom(nullptr, c.text, c.options, c.variant);
    const TLayoutData box = t.Layout(*text);
    ASSERT_NE(Record(*text), nullptr);
    EXPECT_EQ(Record(*text)->GlyphsCount(), c.glyphs);
    if (c.width >= 0) {
      EXPECT_NEAR(box.Width, c.width, 1);
    } else {
      EXPECT_NE(box.Width, t.Px(500) + t.Px(528)) << "other glyphs than the upright ones";
    }
  }
}

TEST(TextLayout, AnEmptyTextHasNoRecordAndAnEmptyBox) {
  LeafCanvas t;
  auto text = TMathTextAtom::CreateAtom(nullptr, u"", {}, V::mvDefault);
  EXPECT_EQ(t.Layout(*text), TLayoutData{});
  EXPECT_EQ(Record(*text), nullptr);
  TMathStringList defs;
  EXPECT_EQ(t.Svg(*text, defs), "");
  TCustomMathEditInfo* info = t.Stops(*text);
  EXPECT_EQ(info->GetBaseStops(), 0);
  EXPECT_EQ(info->Stops(), 2);
}

TEST(TextLayout, CaretStopsCountCodePointsWithOrWithoutALayout) {
  LeafCanvas t;
  struct Case {
    std::u16string text;
    int32_t baseStops;
  };
  // Two letters: stops before, between and after them; a letter outside the BMP counts once;
  // an accent that composes with its letter still counts.
  const Case cases[] = {{u"ab", 2}, {u"a\U0001D400", 2}, {u"e\u0301x", 3}, {u"x", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseStops);
    auto text = TMathTextAtom::CreateAtom(nullptr, c.text, {}, V::mvDefault);
    // Counted after an edit, before any layout.
    text->GetEditInfo()->UpdateStopProperties(false, &t.c.properties);
    EXPECT_EQ(text->GetEditInfo()->GetBaseStops(), c.baseStops);
    EXPECT_EQ(text->GetEditInfo()->Stops(), c.baseStops + 2);
    EXPECT_TRUE(text->GetEditInfo()->AfterItemStopInclude()) << "takes one number less in its holder";
    // Counted at layout time.
    const int32_t width = t.Layout(*text).Width;
    TCustomMathEditInfo* info = t.Stops(*text);
    EXPECT_EQ(info->GetBaseStops(), c.baseStops);
    EXPECT_EQ(info->Stops(), c.baseStops + 2);
    EXPECT_EQ(info->GetStopX(TStopType::stAfterBase, 0), width);
    // Every number maps to a stop and back.
    for (int32_t n = 0; n <= info->Stops(); ++n) EXPECT_EQ(info->GetStopValue(info->GetStopProperties(n)), n);
  }
  // In "ab" the stop between the letters is after the "a" (500 units at 16 pixels per em).
  auto ab = TMathTextAtom::CreateAtom(nullptr, u"ab", {}, V::mvDefault);
  t.Layout(*ab);
  EXPECT_EQ(t.Stops(*ab)->GetStopX(TStopType::stInsideBase, 1), t.Px(500));
}

TEST(TextLayout, InkAndSvgOfTheText) {
  LeafCanvas t(150);
  auto text = TMathTextAtom::CreateAtom(nullptr, u"x", {}, V::mvDefault);
  text->SetParentColor(false);
  text->SetColor(0x336699);
  t.Layout(*text);
  t.Draw(*text, 20, 150);
  // Upright "x" (glyph 89): the ink of its outline, from the baseline up to the x-height.
  const TRect ink = t.c.InkBox();
  EXPECT_NEAR(ink.Bottom, 150, 1);
  EXPECT_NEAR(ink.Top, 150 - t.Px(431), 2);
  EXPECT_GE(ink.Left, 20);
  EXPECT_LE(ink.Right, 20 + t.Px(528) + 1);
  TMathStringList defs;
  const std::string svg = t.Svg(*text, defs);
  EXPECT_EQ(svg.rfind("<path d=\"M", 0), 0u) << svg;
  EXPECT_NE(svg.find("fill=\"" + Utf8(ColorToMathML(0x336699, false)) + "\""), std::string::npos) << svg;
}

TEST(TextLayout, PartialDrawingTakesCharacterIndices) {
  // "e" with a combining acute and "x": three characters shaped to two glyphs (the accented e
  // composes). Drawing the characters by parts draws each glyph once, in its place.
  LeafCanvas t(150);
  auto text = TMathTextAtom::CreateAtom(nullptr, u"e\u0301x", {}, V::mvDefault);
  const TLayoutData box = t.Layout(*text);
  ASSERT_EQ(Record(*text)->GlyphsCount(), 2);
  const int32_t xStart = box.Width - t.Px(528);  // the "x" ends the run
  auto drawn = [&](int32_t from, int32_t to) {
    t.c.Clear();
    text->GetViewInfo()->PartialDrawBase(20, 150, t.c.layout, false, false, {}, false, from, to);
    return t.c.InkBox();
  };
  const TRect x = drawn(2, -1);
  EXPECT_GE(x.Left, 20 + xStart - 1) << "only the x";
  EXPECT_FALSE(x.IsEmpty());
  const TRect e = drawn(0, 1);
  EXPECT_FALSE(e.IsEmpty());
  EXPECT_LE(e.Right, 20 + xStart + 1) << "only the accented e";
  EXPECT_TRUE(drawn(0, 0).IsEmpty()) << "the e alone is no glyph of its own";
  // Plain text: one glyph per character, indices as they are.
  auto ax = TMathTextAtom::CreateAtom(nullptr, u"ax", {}, V::mvDefault);
  t.Layout(*ax);
  t.c.Clear();
  ax->GetViewInfo()->PartialDrawBase(20, 150, t.c.layout, false, false, {}, false, 1, 1);
  EXPECT_GE(t.c.InkBox().Left, 20 + t.Px(500) - 1);
}

}  // namespace
}  // namespace formulant
