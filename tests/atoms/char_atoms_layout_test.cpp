// Boxes, drawing and SVG of the number, ordinary and letter kinds with Latin Modern Math at
// 100 pixels per em, against the font's own values (fontTools: hmtx advances, italic
// corrections and glyph bounds in units of 1000 per em).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "atoms/kinds/char_atoms/char_atoms_layout.h"
#include "foundations/tables/math_color_names.h"
#include "leaf_layout_util.h"

namespace formulant {
namespace {

using testing_ink::BoxesClose;
using testing_leaf::LeafCanvas;
using testing_leaf::S;

constexpr int32_t k75Points = 150;  // 100 pixels per em at 96 dpi

TMathDrawInfo* Record(TMathAtom& atom) {
  return static_cast<TCustomMathAtomViewInfo*>(atom.GetViewInfo())->DrawInfo();
}

TEST(CharAtomLayout, BoxesFollowTheFontsMetrics) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathAtom>()> make;
    uint16_t glyph;        // the glyph drawn (0: a string of several glyphs)
    int32_t glyphs;        // glyphs in the record
    int32_t advanceUnits;  // the box width in design units
    int32_t italicUnits;   // the italic correction in design units
  };
  const Case cases[] = {
      // A Latin letter is math italic by default: U+1D453, advance 490, italic correction 90.
      {"italic f", [] { return TMathAlphaAtom::CreateAtom(nullptr, 'f', TMathVariant::mvDefault); }, 1301, 1, 490, 90},
      // U+1D465 has no italic correction.
      {"italic x", [] { return TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault); }, 1319, 1, 572, 0},
      // Upright "x" (glyph 89) does have one, of 16 units.
      {"upright x", [] { return TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvNormal); }, 89, 1, 528, 16},
      {"ordinary (", [] { return TMathOrdinaryAtom::CreateAtom(nullptr, '('); }, 9, 1, 389, 0},
      {"number 1", [] { return TMathNumberAtom::CreateAtom(nullptr, u"1", TMathVariant::mvDefault); }, 18, 1, 500, 0},
      {"number 12", [] { return TMathNumberAtom::CreateAtom(nullptr, u"12", TMathVariant::mvDefault); }, 0, 2, 1000,
       0},
      // Bold digits U+1D7CF and U+1D7D0, 575 units each.
      {"bold 12", [] { return TMathNumberAtom::CreateAtom(nullptr, u"12", TMathVariant::mvBold); }, 0, 2, 1150, 0},
  };
  LeafCanvas t(k75Points);
  ASSERT_EQ(t.Ppem(), 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atom = c.make();
    const TLayoutData box = t.Layout(*atom);
    ASSERT_NE(Record(*atom), nullptr);
    EXPECT_EQ(Record(*atom)->GlyphsCount(), c.glyphs);
    EXPECT_EQ(Record(*atom)->GetGlyphId(), c.glyph);
    EXPECT_NEAR(box.Width, t.Px(c.advanceUnits), c.glyphs);  // each advance rounds on its own
    EXPECT_EQ(box.ItalicCorrection, t.Px(c.italicUnits));
    EXPECT_EQ(atom->GetViewInfo()->BaseLayoutData(), box) << "no scripts: the box is the base's";
  }
}

TEST(CharAtomLayout, GlyphBoundsGiveHeightAndDepth) {
  // Glyph bounds (yMin, yMax): U+1D465 (-11, 442), "(" (-248, 748).
  LeafCanvas t(k75Points);
  auto x = TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault);
  auto paren = TMathOrdinaryAtom::CreateAtom(nullptr, '(');
  const TLayoutData bx = t.Layout(*x);
  const TLayoutData bp = t.Layout(*paren);
  EXPECT_NEAR(bx.Height, t.Px(442), 1);
  EXPECT_NEAR(bx.Depth, t.Px(11), 1);
  EXPECT_NEAR(bp.Height, t.Px(748), 1);
  EXPECT_NEAR(bp.Depth, t.Px(248), 1);
}

TEST(CharAtomLayout, AnAccentBaseTakesTheDotlessForm) {
  // "i" is glyph 74, its dotless form glyph 143.
  LeafCanvas t;
  auto i = TMathAlphaAtom::CreateAtom(nullptr, 'i', TMathVariant::mvNormal);
  i->SetParentStyle(false);
  i->SetStyle(S::msTextStyle);
  i->InitViewInfo(t.c.layout, {});
  EXPECT_EQ(Record(*i)->GetGlyphId(), 74);
  i->InitViewInfo(t.c.layout, {true});
  EXPECT_EQ(Record(*i)->GetGlyphId(), 143);
}

TEST(CharAtomLayout, AnEmptyNumberHasAnEmptyBoxAndNoOutline) {
  LeafCanvas t;
  auto n = TMathNumberAtom::CreateAtom(nullptr, u"", TMathVariant::mvDefault);
  EXPECT_EQ(t.Layout(*n), TLayoutData{});
  TMathStringList defs;
  EXPECT_EQ(t.Svg(*n, defs), "");
  t.Draw(*n, 50, 50);
  EXPECT_TRUE(t.c.Blank());
}

TEST(CharAtomLayout, InkLiesWhereTheGlyphIs) {
  LeafCanvas t(k75Points);
  auto x = TMathAlphaAtom::CreateAtom(nullptr, 'x', TMathVariant::mvDefault);
  t.Layout(*x);
  t.Draw(*x, 20, 150);
  // Bounds of U+1D465: x 29 .. 527, y -11 .. 442.
  EXPECT_TRUE(BoxesClose(t.c.InkBox(), {20 + t.Px(29), 150 - t.Px(442), 20 + t.Px(527), 150 + t.Px(11)}, 2));
}

TEST(CharAtomLayout, SvgIsAPathFilledWithTheAtomsColour) {
  LeafCanvas t;
  const TColor colours[] = {0x0000FF, 0x00AA22};
  for (TColor colour : colours) {
    auto f = TMathAlphaAtom::CreateAtom(nullptr, 'f', TMathVariant::mvDefault);
    f->SetParentColor(false);
    f->SetColor(colour);
    t.Layout(*f);
    TMathStringList defs;
    const std::string svg = t.Svg(*f, defs, 10, 40);
    EXPECT_EQ(svg.rfind("<path d=\"M", 0), 0u) << svg;
    EXPECT_NE(svg.find("Z"), std::string::npos) << "the outline is closed";
    EXPECT_NE(svg.find("fill=\"" + testing_leaf::Utf8(ColorToMathML(colour, false)) + "\""), std::string::npos)
        << svg;
    EXPECT_EQ(defs.Count(), 0);
  }
}

TEST(CharAtomLayout, EditInfosAreSingleGlyphLeaves) {
  LeafCanvas t;
  auto n = TMathNumberAtom::CreateAtom(nullptr, u"12", TMathVariant::mvDefault);
  auto o = TMathOrdinaryAtom::CreateAtom(nullptr, '+');
  auto a = TMathAlphaAtom::CreateAtom(nullptr, 'y', TMathVariant::mvDefault);
  for (TMathAtom* atom : {static_cast<TMathAtom*>(n.get()), static_cast<TMathAtom*>(o.get()),
                          static_cast<TMathAtom*>(a.get())}) {
    t.Layout(*atom);
    atom->InitEditInfo(t.c.layout);
    TCustomMathEditInfo* info = atom->GetEditInfo();
    EXPECT_FALSE(info->HasInsideStops());
    EXPECT_EQ(info->Stops(), 1);  // before and after the base
    EXPECT_EQ(info->GetStopX(TStopType::stAfterItem, 0), atom->GetViewInfo()->LayoutData().Width);
  }
  EXPECT_NE(dynamic_cast<TMathNumberEditInfo*>(n->GetEditInfo()), nullptr);
  EXPECT_NE(dynamic_cast<TOrdMathEditInfo*>(o->GetEditInfo()), nullptr);
  EXPECT_NE(dynamic_cast<TMathAlphaEditInfo*>(a->GetEditInfo()), nullptr);
}

}  // namespace
}  // namespace formulant
