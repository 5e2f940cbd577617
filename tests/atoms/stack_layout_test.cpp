// Layouts of the accent, stretch stack and set atoms on Latin Modern Math: accents raised,
// stretched or set on the attachment point, bracket scripts stacked like limits, arrows
// stretched by wide parts and narrow parts centred, sets stacked with the limit constants;
// their drawing and caret stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/accent/accent_layout.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/set_atom/set_atom_layout.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/stretch_stack/stretch_stack_layout.h"
#include "foundations/fonts/draw_info.h"
#include "tests/atoms/decoration_layout_util.h"

namespace formulant {
namespace {

using testing_layout::FixedBox;
using testing_layout::LayoutFixture;
using testing_layout::TFixedBoxAtom;
using MC = TMathConst;
using S = TMathStyle;

class StackLayout : public LayoutFixture {
 protected:
  int32_t Const(MC AConst, S AStyle = S::msDisplayStyle) {
    return c.layout.GetMathConst(c.Manager(), AConst, AStyle, TMathSize::msNormal,
                                 TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  }
  // The ink of an atom drawn at (AX, AY) on a clear canvas.
  TRect Ink(TMathAtom& AAtom, int32_t AX, int32_t AY) {
    c.Clear();
    AAtom.GetViewInfo()->Draw(AX, AY, c.layout, true, true, {}, false);
    return c.InkBox();
  }
  // The ink of one character drawn alone at (AX, AY) in display style.
  TRect CharInk(uint32_t ACode, int32_t AX, int32_t AY) {
    auto info = TMathDrawInfo::CreateInfoByChar(ACode, false, S::msDisplayStyle, TMathSize::msNormal,
                                                TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm), c.layout,
                                                c.Manager());
    c.Clear();
    info->Draw(AX, AY, S::msDisplayStyle, TMathSize::msNormal, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm),
               c.layout, c.Manager());
    return c.InkBox();
  }
  TLayoutData CharLayout(uint32_t ACode) {
    auto info = TMathDrawInfo::CreateInfoByChar(ACode, false, S::msDisplayStyle, TMathSize::msNormal,
                                                TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm), c.layout,
                                                c.Manager());
    return info->GetLayout();
  }
};

std::unique_ptr<TMathAccentAtom> AccentOver(uint32_t ACode, std::unique_ptr<TMathAtom> ABase) {
  auto a = TMathAccentAtom::CreateAtom(nullptr, ACode);
  a->AddBase(std::move(ABase));
  return a;
}

TMathAccentViewInfo* View(TMathAccentAtom& A) { return static_cast<TMathAccentViewInfo*>(A.GetViewInfo()); }

// ---- accent ----

TEST_F(StackLayout, AnAccentRisesByWhatTheBaseExceedsTheAccentBaseHeight) {
  const int32_t a = Const(MC::mcAccentBaseHeight);
  ASSERT_GT(a, 4);
  struct Case {
    int32_t baseHeight;
    int32_t rise;
  };
  const Case cases[] = {{a - 4, 0}, {a, 0}, {a + 6, 6}, {a + 13, 13}};
  const TRect designed = CharInk(0x0302, 100, 80);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.baseHeight);
    auto hat = AccentOver(0x0302, FixedBox(k.baseHeight, 2, 4));
    const TLayoutData L = Layout(*hat);
    EXPECT_EQ(View(*hat)->AccentOffsetY(), -k.rise);
    // The glyph alone over a narrow base: its ink is the designed ink moved up by the rise.
    const TRect ink = Ink(*hat, 100, 80);
    EXPECT_EQ(ink.Top, std::min(designed.Top - k.rise, 80 - k.baseHeight));
    EXPECT_EQ(L.Height, std::max(k.baseHeight, 80 - (designed.Top - k.rise)));
  }
}

TEST_F(StackLayout, AHatOnOneGlyphSitsOnItsAttachmentPointAndStretchesOverSeveral) {
  // A dotless-i-like glyph: 8 px wide, attachment point at 5 (right of its middle).
  auto onGlyph = AccentOver(0x0302, FixedBox(10, 0, 8));
  static_cast<TFixedBoxAtom*>(onGlyph->GetBase())->Info()->Top = {5, true, true};
  Layout(*onGlyph);
  EXPECT_FALSE(View(*onGlyph)->AccentStretches());
  const TRect alone = CharInk(0x0302, 100, 60);
  const TRect ink = Ink(*onGlyph, 100, 60);
  // The hat's own attachment point is its middle; the ink is centred on x 105.
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 105.0, 1.0);
  EXPECT_NEAR(ink.Right - ink.Left, alone.Right - alone.Left, 1);

  // A row of letters: no single glyph, so the hat stretches across the 60 px.
  auto onRow = AccentOver(0x0302, FixedBox(10, 0, 60));
  static_cast<TFixedBoxAtom*>(onRow->GetBase())->Info()->Top = {30, true, false};
  Layout(*onRow);
  EXPECT_TRUE(View(*onRow)->AccentStretches());
  const TRect wide = Ink(*onRow, 100, 60);
  EXPECT_GT(wide.Right - wide.Left, 2 * (alone.Right - alone.Left));
  EXPECT_LE(wide.Right - wide.Left, 62);
  EXPECT_NEAR((wide.Left + wide.Right) / 2.0, 130.0, 1.5);
}

TEST_F(StackLayout, WhetherAnAccentStretches) {
  struct Case {
    uint32_t code;
    TMathStretchType stretch;
    bool glyphBase;
    bool stretches;
  };
  using enum TMathStretchType;
  const Case cases[] = {
      {0x0302, mstDefault, true, false},   {0x0302, mstDefault, false, true},
      {0x0302, mstStretch, true, true},    {0x0302, mstNoStretch, false, false},
      {0x23DE, mstNoStretch, true, true},  {0x23DE, mstDefault, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.code << " " << static_cast<int>(k.stretch) << " "
                                      << k.glyphBase);
    auto accent = AccentOver(k.code, FixedBox(10, 0, 50));
    accent->SetStretch(k.stretch);
    static_cast<TFixedBoxAtom*>(accent->GetBase())->Info()->Top = {25, true, k.glyphBase};
    Layout(*accent);
    EXPECT_EQ(View(*accent)->AccentStretches(), k.stretches);
  }
}

TEST_F(StackLayout, InkLeftOfTheBaseMovesTheBaseAndWidensTheBox) {
  // A 2 px base under a hat much wider: the hat is centred on x 1 and overhangs on the left.
  auto hat = AccentOver(0x0302, FixedBox(10, 0, 2));
  hat->SetStretch(TMathStretchType::mstNoStretch);
  const TLayoutData L = Layout(*hat);
  const int32_t shift = hat->GetBase()->GetViewInfo()->GetPosition().X;
  EXPECT_GT(shift, 0);
  const TRect ink = Ink(*hat, 100, 60);
  // The hat's ink now starts at the wrapper's left edge, and the box holds all of it.
  EXPECT_EQ(ink.Left, 100);
  EXPECT_GE(L.Width, ink.Right - ink.Left);
  EXPECT_EQ(L.Width, std::max(2 + shift, ink.Right - ink.Left));
}

TEST_F(StackLayout, AnUnderAccentSitsAtTheDepthAndKernsOnlyAbove) {
  auto bar = AccentOver(0x0332, FixedBox(10, 3, 30));
  static_cast<TFixedBoxAtom*>(bar->GetBase())->Info()->Kern = -4;
  const TLayoutData L = Layout(*bar);
  EXPECT_EQ(View(*bar)->AccentOffsetY(), 3);
  const TRect ink = Ink(*bar, 100, 60);
  EXPECT_GT(ink.Bottom, 63);
  EXPECT_EQ(L.Depth, ink.Bottom - 60);
  TCustomMathViewInfo* v = bar->GetViewInfo();
  EXPECT_EQ(v->GetKernHeight(5, TMathKernArea::mkaTopRight, c.layout), -4);
  EXPECT_EQ(v->GetKernHeight(5, TMathKernArea::mkaTopLeft, c.layout), -4);
  EXPECT_EQ(v->GetKernHeight(5, TMathKernArea::mkaBottomRight, c.layout), 0);

  auto hat = AccentOver(0x0302, FixedBox(10, 3, 30));
  static_cast<TFixedBoxAtom*>(hat->GetBase())->Info()->Kern = -4;
  Layout(*hat);
  EXPECT_EQ(hat->GetViewInfo()->GetKernHeight(5, TMathKernArea::mkaTopRight, c.layout), 0);
  EXPECT_EQ(hat->GetViewInfo()->GetKernHeight(5, TMathKernArea::mkaBottomLeft, c.layout), -4);
}

TEST_F(StackLayout, BracketScriptsStandOverAndUnderLikeLimits) {
  {
    // An over brace with a superscript wider than the brace: the superscript spans the box,
    // base and brace are centred under it, and it clears the brace's ink by the gap.
    auto brace = AccentOver(0x23DE, FixedBox(10, 2, 40));
    brace->AddSuperscript(FixedBox(6, 2, 70));
    const TLayoutData L = Layout(*brace);
    TCustomMathViewInfo* sup = brace->GetSuperscript()->GetViewInfo();
    EXPECT_EQ(L.Width, 70);
    EXPECT_EQ(L.ItalicCorrection, 0);
    EXPECT_EQ(sup->GetPosition().X, 0);
    EXPECT_EQ(brace->GetBase()->GetViewInfo()->GetPosition().X, 15);
    const int32_t u = -sup->GetPosition().Y;
    EXPECT_GE(u, Const(MC::mcStretchStackTopShiftUp));
    EXPECT_EQ(L.Height, u + 6);
    // The superscript's bottom edge (y -u + 2) and the brace's ink top.
    c.Clear();
    brace->GetViewInfo()->DrawBase(0, 100, c.layout, true, true, {}, false);
    const TRect braceInk = c.InkBox();
    EXPECT_LT(braceInk.Top, 90);  // the brace lies over the 10 px base
    EXPECT_GE(braceInk.Top - (100 - u + 2), Const(MC::mcStretchStackGapAboveMin) - 1);
  }
  {
    // An under brace with a narrow subscript: the subscript is centred under the brace and
    // clears its ink by the gap.
    auto brace = AccentOver(0x23DF, FixedBox(10, 2, 40));
    brace->AddSubscript(FixedBox(6, 2, 10));
    const TLayoutData L = Layout(*brace);
    TCustomMathViewInfo* sub = brace->GetSubscript()->GetViewInfo();
    const int32_t d = sub->GetPosition().Y;
    EXPECT_GE(d, Const(MC::mcStretchStackBottomShiftDown));
    EXPECT_EQ(L.Depth, d + 2);
    EXPECT_EQ(sub->GetPosition().X, (L.Width - 10) / 2);
    c.Clear();
    brace->GetViewInfo()->DrawBase(0, 100, c.layout, true, true, {}, false);
    const TRect braceInk = c.InkBox();
    EXPECT_GT(braceInk.Bottom, 102);  // the brace lies under the base's depth
    EXPECT_GE((100 + d - 6) - braceInk.Bottom, Const(MC::mcStretchStackGapBelowMin) - 1);
  }
}

TEST_F(StackLayout, BracketGapsFollowTheStackConstants) {
  // A bracket over a base: u and d are exactly the larger of the shift and the gap rule.
  auto brace = AccentOver(0x23DE, FixedBox(10, 2, 40));
  auto probe = AccentOver(0x23DE, FixedBox(10, 2, 40));
  const TLayoutData A = Layout(*probe);  // the bracket without scripts
  brace->AddSuperscript(FixedBox(6, 3, 8));
  brace->AddSubscript(FixedBox(5, 1, 8));
  Layout(*brace);
  const int32_t u = std::max(Const(MC::mcStretchStackTopShiftUp), Const(MC::mcStretchStackGapAboveMin) + A.Height + 3);
  const int32_t d =
      std::max(Const(MC::mcStretchStackBottomShiftDown), Const(MC::mcStretchStackGapBelowMin) + A.Depth + 5);
  EXPECT_EQ(brace->GetSuperscript()->GetViewInfo()->GetPosition(), (TPoint{16, -u}));
  EXPECT_EQ(brace->GetSubscript()->GetViewInfo()->GetPosition(), (TPoint{16, d}));
  EXPECT_EQ(brace->GetViewInfo()->LayoutData(), (TLayoutData{std::max(A.Height, u + 6), std::max(A.Depth, d + 1), 40, 0}));
}

TEST_F(StackLayout, AccentSvgHoldsTheBaseAndTheGlyph) {
  auto hat = AccentOver(0x0302, FixedBox(10, 0, 20));
  hat->SetColor(0x0000FF);
  hat->SetParentColor(false);
  Layout(*hat);
  TMathStringList defs;
  const std::u16string svg = hat->GetViewInfo()->AsSVG(10, 50, c.layout, defs);
  // The base first (moved right by whatever the stretched hat overhangs), then the hat's
  // outline in the atom's colour.
  const int32_t baseX = 10 + hat->GetBase()->GetViewInfo()->GetPosition().X;
  const std::string box = "<box x=" + std::to_string(baseX) + " y=50/>";
  EXPECT_EQ(svg.rfind(std::u16string(box.begin(), box.end()), 0), 0u);
  EXPECT_NE(svg.find(u"<path d=\"M"), std::u16string::npos);
  EXPECT_NE(svg.find(u"fill=\"red\""), std::u16string::npos);
  // No accent: the base alone.
  TMathAccentAtom bare;
  bare.AddBase(FixedBox(10, 0, 20));
  EXPECT_EQ(Layout(bare), (TLayoutData{10, 0, 20, 0}));
  EXPECT_EQ(bare.GetViewInfo()->AsSVG(10, 50, c.layout, defs), u"<box x=10 y=50/>");
}

// ---- stretch stack ----

std::unique_ptr<TMathStretchStackAtom> Arrow(uint32_t ACode, std::unique_ptr<TMathAtom> AOver,
                                             std::unique_ptr<TMathAtom> AUnder) {
  auto s = TMathStretchStackAtom::CreateAtom(nullptr, ACode);
  s->AddOver(std::move(AOver));
  s->AddUnder(std::move(AUnder));
  return s;
}

TMathStretchStackViewInfo* View(TMathStretchStackAtom& A) {
  return static_cast<TMathStretchStackViewInfo*>(A.GetViewInfo());
}

TEST_F(StackLayout, WideOrUnderPartsStretchTheArrowNarrowOnesAreCentred) {
  const TLayoutData C = CharLayout(0x2192);
  ASSERT_GT(C.Width, 10);
  const TRect alone = CharInk(0x2192, 0, 60);
  struct Case {
    int32_t overWidth;   // 0: none
    int32_t underWidth;  // 0: none
    int32_t width;       // the stack's width
  };
  const Case cases[] = {
      {90, 0, 90},
      {0, 90, 90},
      {40, 90, 90},
      {4, 0, C.Width},
      {4, 6, C.Width},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.overWidth << " " << k.underWidth);
    auto s = Arrow(0x2192, k.overWidth ? FixedBox(6, 2, k.overWidth) : nullptr,
                   k.underWidth ? FixedBox(6, 2, k.underWidth) : nullptr);
    const TLayoutData L = Layout(*s);
    EXPECT_EQ(L.Width, k.width);
    EXPECT_EQ(View(*s)->CharOffsetX(), 0);
    if (k.overWidth) {
      const int32_t x = s->GetOver()->GetViewInfo()->GetPosition().X;
      EXPECT_EQ(x, k.overWidth >= k.width ? 0 : (k.width - k.overWidth) / 2);
    }
    if (k.underWidth) {
      const int32_t x = s->GetUnder()->GetViewInfo()->GetPosition().X;
      EXPECT_EQ(x, k.underWidth >= k.width ? 0 : (k.width - k.underWidth) / 2);
    }
    // The arrow's own ink: drawn without its parts, it spans the stack.
    c.Clear();
    View(*s)->DrawInfo()->Draw(100, 60, S::msDisplayStyle, TMathSize::msNormal,
                               TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm), c.layout, c.Manager());
    const TRect ink = c.InkBox();
    if (k.width > C.Width)
      EXPECT_GE(ink.Right - ink.Left, k.width - 4);
    else
      EXPECT_EQ(ink.Right - ink.Left, alone.Right - alone.Left);
  }
}

TEST_F(StackLayout, PartsClearTheUnstretchedArrowByTheStackConstants) {
  const TLayoutData C = CharLayout(0x2192);
  auto s = Arrow(0x2192, FixedBox(7, 3, 120), FixedBox(5, 4, 120));
  const TLayoutData L = Layout(*s);
  const int32_t u = std::max(Const(MC::mcStretchStackTopShiftUp), Const(MC::mcStretchStackGapAboveMin) + C.Height + 3);
  const int32_t d =
      std::max(Const(MC::mcStretchStackBottomShiftDown), Const(MC::mcStretchStackGapBelowMin) + C.Depth + 5);
  EXPECT_EQ(s->GetOver()->GetViewInfo()->GetPosition(), (TPoint{0, -u}));
  EXPECT_EQ(s->GetUnder()->GetViewInfo()->GetPosition(), (TPoint{0, d}));
  EXPECT_EQ(L.Height, u + 7);
  EXPECT_EQ(L.Depth, d + 4);
  EXPECT_EQ(View(*s)->Axis(), -Const(MC::mcAxisHeight));
  // Drawn: arrow and both parts, the parts at their places.
  const TRect ink = Ink(*s, 50, 70);
  EXPECT_EQ(ink.Top, 70 - u - 7);
  EXPECT_EQ(ink.Bottom, 70 + d + 4);
  EXPECT_NEAR(ink.Left, 50, 1);
  EXPECT_NEAR(ink.Right, 170, 1);
  // SVG: the arrow's outline, then the over and the under part at their places.
  TMathStringList defs;
  const std::u16string svg = s->GetViewInfo()->AsSVG(50, 70, c.layout, defs);
  const std::string parts = "<box x=50 y=" + std::to_string(70 - u) + "/><box x=50 y=" + std::to_string(70 + d) + "/>";
  EXPECT_EQ(svg.rfind(u"<path d=\"M", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - parts.size()), std::u16string(parts.begin(), parts.end()));
  // Hit testing finds the parts, then the stack itself.
  TMathAtom* hit = nullptr;
  EXPECT_TRUE(s->GetViewInfo()->HitTest(5, -u - 1, hit));
  EXPECT_EQ(hit, s->GetOver());
  EXPECT_TRUE(s->GetViewInfo()->HitTest(5, d + 1, hit));
  EXPECT_EQ(hit, s->GetUnder());
  EXPECT_TRUE(s->GetViewInfo()->HitTest(5, 0, hit));
  EXPECT_EQ(hit, s.get());
}

TEST_F(StackLayout, ACharacterThatCannotStretchIsAlignedInsideTheWidestPart) {
  const TLayoutData C = CharLayout(u'x');
  struct Case {
    TAtomAlign align;
    int32_t offset;
  };
  const Case cases[] = {{TAtomAlign::aaDefault, (80 - C.Width) / 2},
                        {TAtomAlign::aaCenter, (80 - C.Width) / 2},
                        {TAtomAlign::aaLeft, 0},
                        {TAtomAlign::aaRight, 80 - C.Width}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.align));
    auto s = Arrow(u'x', FixedBox(6, 2, 80), nullptr);
    s->SetParentAlign(false);
    s->SetAlign(k.align);
    const TLayoutData L = Layout(*s);
    EXPECT_EQ(L.Width, 80);
    EXPECT_EQ(View(*s)->CharOffsetX(), k.offset);
  }
}

TEST_F(StackLayout, StackCaretStopsVisitTheUnderPartFirst) {
  auto s = Arrow(0x2192, FixedBox(6, 2, 10), FixedBox(6, 2, 10));
  TMathAtom* over = s->GetOver();
  TMathAtom* under = s->GetUnder();
  Layout(*s, Editor());
  TCustomMathEditInfo* info = s->GetEditInfo();
  const std::vector<const TMathAtom*> expected = {s.get(), under, under, over, over, s.get()};
  ASSERT_EQ(info->Stops(), 5);
  for (int32_t n = 0; n <= 5; ++n) {
    const TStopProperties stop = info->GetStopProperties(n);
    EXPECT_EQ(stop.Atom, expected[n]) << n;
    EXPECT_EQ(info->GetStopValue(stop), n) << n;
  }
  // Up from the under part lands in the over part, down from the over part in the under part.
  TStopProperties stop;
  EXPECT_TRUE(info->GetChildStopVert(true, 0, stop, under, 0));
  EXPECT_EQ(stop.Atom, over);
  EXPECT_TRUE(info->GetChildStopVert(false, 0, stop, over, 0));
  EXPECT_EQ(stop.Atom, under);
  // Clicks below the axis go to the under part, above it to the over part.
  int32_t distance = 0;
  const int32_t partX = over->GetViewInfo()->GetPosition().X;
  ASSERT_GT(partX, 2);
  info->GetNearestStop(partX + 1, 20, stop, distance, true, true, true);
  EXPECT_EQ(stop.Atom, under);
  info->GetNearestStop(partX + 1, -20, stop, distance, true, true, true);
  EXPECT_EQ(stop.Atom, over);
  // With one part the caret only reaches that part.
  auto one = Arrow(0x2192, FixedBox(6, 2, 30), nullptr);
  Layout(*one, Editor());
  EXPECT_EQ(one->GetEditInfo()->Stops(), 3);
  EXPECT_FALSE(one->GetEditInfo()->GetChildStopVert(false, 0, stop, one->GetOver(), 0));
}

// ---- set ----

std::unique_ptr<TMathSetAtom> SetOf(std::unique_ptr<TMathAtom> ABase, std::unique_ptr<TMathAtom> AOver,
                                    std::unique_ptr<TMathAtom> AUnder) {
  auto s = std::make_unique<TMathSetAtom>();
  s->AddBase(std::move(ABase));
  s->AddOver(std::move(AOver));
  s->AddUnder(std::move(AUnder));
  return s;
}

std::unique_ptr<TFixedBoxAtom> ItalicBase() { return std::make_unique<TFixedBoxAtom>(12, 3, 30, 10); }

TEST_F(StackLayout, SetPartsStandByTheBasesItalicCorrection) {
  struct Case {
    const char* name;
    int32_t overWidth, underWidth;
    TAtomAlign align;
    int32_t overX, underX, width;
  };
  const Case cases[] = {
      // W 30, W' 25: (25 - 15) div 2 + 10 over, (30 - 15) div 2 under.
      {"centred", 15, 15, TAtomAlign::aaDefault, 15, 7, 30},
      {"centre", 15, 15, TAtomAlign::aaCenter, 15, 7, 30},
      {"left", 15, 15, TAtomAlign::aaLeft, 10, 0, 30},
      {"right", 15, 15, TAtomAlign::aaRight, 20, 15, 30},
      // An over part 25 px wide: W becomes 25, the box keeps 30 and the part stands at 0.
      {"wide over", 25, 15, TAtomAlign::aaDefault, 0, 5, 30},
      // Parts wider than the base widen the box; the base is centred in it.
      // W is 50 (40 + 10 is not above 50): the base is centred at 10, the under part at 5.
      {"wider", 50, 40, TAtomAlign::aaDefault, 0, 5, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto over = FixedBox(5, 1, k.overWidth);
    auto under = FixedBox(5, 1, k.underWidth);
    over->SetParentAlign(false);
    over->SetAlign(k.align);
    under->SetParentAlign(false);
    under->SetAlign(k.align);
    auto s = SetOf(ItalicBase(), std::move(over), std::move(under));
    const TLayoutData L = Layout(*s);
    EXPECT_EQ(s->GetOver()->GetViewInfo()->GetPosition().X, k.overX);
    EXPECT_EQ(s->GetUnder()->GetViewInfo()->GetPosition().X, k.underX);
    EXPECT_EQ(L.Width, k.width);
  }
}

TEST_F(StackLayout, SetPartsClearTheBaseByTheLimitConstants) {
  const S over = S::msScriptStyle;
  struct Case {
    const char* name;
    int32_t overHeight, overDepth;
    int32_t expectedU;
  };
  const int32_t rise = Const(MC::mcUpperLimitBaselineRiseMin);
  const int32_t gap = Const(MC::mcUpperLimitGapMin);
  const int32_t accent = Const(MC::mcAccentBaseHeight, over);
  const Case cases[] = {
      {"ordinary", 5, 1, std::max(rise + 12, 12 + 1 + gap)},
      {"deep", 5, 9, std::max(rise + 12, 12 + 9 + gap)},
      // A mark wholly above its baseline sits lower by the accent base height, but not
      // closer than the gap.
      {"mark", 9, -3, std::max(rise + 12 - accent, 12 - 3 + gap)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto s = SetOf(ItalicBase(), FixedBox(k.overHeight, k.overDepth, 8), FixedBox(4, 2, 8));
    const TLayoutData L = Layout(*s);
    EXPECT_EQ(s->GetOver()->GetViewInfo()->GetPosition().Y, -k.expectedU);
    EXPECT_EQ(L.Height, k.expectedU + k.overHeight);
    auto* view = static_cast<TMathSetViewInfo*>(s->GetViewInfo());
    EXPECT_EQ(view->OverY(), k.overDepth - k.expectedU);
    const int32_t d = std::max(Const(MC::mcLowerLimitBaselineDropMin) + 3, 3 + 4 + Const(MC::mcLowerLimitGapMin));
    EXPECT_EQ(s->GetUnder()->GetViewInfo()->GetPosition().Y, d);
    EXPECT_EQ(L.Depth, d + 2);
    EXPECT_EQ(view->UnderY(), d - 4);
  }
  // A mark under the base rises by the accent base height of the under part's style.
  auto s = SetOf(ItalicBase(), nullptr, FixedBox(-2, 6, 8));
  Layout(*s);
  const int32_t d = std::max(Const(MC::mcLowerLimitBaselineDropMin) + 3 - Const(MC::mcAccentBaseHeight, S::msScriptStyleCramped),
                             3 - 2 + Const(MC::mcLowerLimitGapMin));
  EXPECT_EQ(s->GetUnder()->GetViewInfo()->GetPosition().Y, d);
}

TEST_F(StackLayout, SetWithoutABaseIsEmptyAndDrawsItsPartsWhereTheyAre) {
  auto bare = SetOf(nullptr, FixedBox(5, 1, 8), nullptr);
  EXPECT_EQ(Layout(*bare), (TLayoutData{0, 0, 0, 0}));
  auto s = SetOf(FixedBox(10, 2, 20), FixedBox(5, 1, 8), FixedBox(4, 2, 8));
  const TLayoutData L = Layout(*s);
  const TRect ink = Ink(*s, 40, 60);
  EXPECT_EQ(ink, (TRect{40, 60 - L.Height, 60, 60 + L.Depth}));
  TMathAtom* hit = nullptr;
  const TPoint o = s->GetOver()->GetViewInfo()->GetPosition();
  EXPECT_TRUE(s->GetViewInfo()->HitTest(o.X + 1, o.Y - 1, hit));
  EXPECT_EQ(hit, s->GetOver());
  TMathStringList defs;
  const std::u16string svg = s->GetViewInfo()->AsSVG(0, 0, c.layout, defs);
  // The base, then the parts, each at its place.
  const TPoint u = s->GetUnder()->GetViewInfo()->GetPosition();
  const std::string parts = "<box x=0 y=0/><box x=" + std::to_string(o.X) + " y=" + std::to_string(o.Y) +
                            "/><box x=" + std::to_string(u.X) + " y=" + std::to_string(u.Y) + "/>";
  EXPECT_EQ(svg, std::u16string(parts.begin(), parts.end()));
}

TEST_F(StackLayout, SetCaretVisitsBaseUnderAndOverAndMovesVertically) {
  auto s = SetOf(FixedBox(10, 2, 20), FixedBox(5, 1, 8), FixedBox(4, 2, 8));
  TMathAtom* base = s->GetBase();
  TMathAtom* over = s->GetOver();
  TMathAtom* under = s->GetUnder();
  Layout(*s, Editor());
  TCustomMathEditInfo* info = s->GetEditInfo();
  const std::vector<const TMathAtom*> expected = {s.get(), base, base, under, under, over, over, s.get()};
  ASSERT_EQ(info->Stops(), 7);
  for (int32_t n = 0; n <= 7; ++n) {
    const TStopProperties stop = info->GetStopProperties(n);
    EXPECT_EQ(stop.Atom, expected[n]) << n;
    EXPECT_EQ(info->GetStopValue(stop), n) << n;
  }
  TStopProperties stop;
  EXPECT_TRUE(info->GetChildStopVert(true, 5, stop, base, 0));
  EXPECT_EQ(stop.Atom, over);
  EXPECT_TRUE(info->GetChildStopVert(false, 5, stop, base, 0));
  EXPECT_EQ(stop.Atom, under);
  EXPECT_TRUE(info->GetChildStopVert(true, 5, stop, under, 0));
  EXPECT_EQ(stop.Atom, over);
  EXPECT_TRUE(info->GetChildStopVert(false, 5, stop, over, 0));
  EXPECT_EQ(stop.Atom, under);
  // Clicks above the over part's bottom edge reach it, below the under part's top edge the
  // under part, between them the base.
  auto* view = static_cast<TMathSetViewInfo*>(s->GetViewInfo());
  int32_t distance = 0;
  // The parts stand at x 6 .. 14 over the 20 px base; the set's own stop is at x 0.
  info->GetNearestStop(13, view->OverY() - 1, stop, distance, false, true, true);
  EXPECT_EQ(stop.Atom, over);
  info->GetNearestStop(13, view->UnderY() + 1, stop, distance, false, true, true);
  EXPECT_EQ(stop.Atom, under);
  info->GetNearestStop(13, 0, stop, distance, false, true, true);
  EXPECT_EQ(stop.Atom, base);
}


TEST_F(StackLayout, WithoutACharacterTheStackStillHoldsItsParts) {
  auto s = Arrow(0, FixedBox(6, 2, 30), FixedBox(5, 1, 20));
  const TLayoutData L = Layout(*s);
  // Whatever the empty character measures, the parts are placed over and under it and the
  // box holds them.
  const TRect bounds = s->GetViewInfo()->GetBoundsRect();
  EXPECT_GE(L.Width, 30);
  EXPECT_LT(s->GetOver()->GetViewInfo()->GetPosition().Y, 0);
  EXPECT_GT(s->GetUnder()->GetViewInfo()->GetPosition().Y, 0);
  EXPECT_EQ(bounds.Top, -L.Height);
  EXPECT_EQ(bounds.Bottom, L.Depth);
  Ink(*s, 10, 60);
  TMathStringList defs;
  (void)s->GetViewInfo()->AsSVG(0, 0, c.layout, defs);
}


// The accent glyph's ink alone, drawn where the accent's drawing puts it.
TRect AccentInk(testing_ink::InkCanvas& c, TMathAccentAtom& A, int32_t AX, int32_t AY) {
  TMathAccentViewInfo* v = View(A);
  c.Clear();
  v->AccentDrawInfo()->Draw(AX + v->OffsetX() + v->AccentOffsetX(), AY + v->OffsetY() + v->AccentOffsetY(),
                            A.GetStyle(), TMathSize::msNormal, TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm),
                            c.layout, c.Manager());
  return c.InkBox();
}

TEST_F(StackLayout, AHatOverTheLetterIAndOverARowOfLetters) {
  const TRect alone = CharInk(0x0302, 100, 60);
  auto hatI = AccentOver(0x0302, TMathAlphaAtom::CreateAtom(nullptr, u'i', TMathVariant::mvDefault));
  Layout(*hatI);
  const TTopAlignPoint attach = hatI->GetBase()->GetViewInfo()->GetTopAlignPoint();
  ASSERT_TRUE(attach.HasPoint);
  EXPECT_TRUE(attach.IsGlyph);
  EXPECT_FALSE(View(*hatI)->AccentStretches());
  const int32_t letterX = hatI->GetBase()->GetViewInfo()->GetPosition().X;
  const TRect ink = AccentInk(c, *hatI, 100, 80);
  EXPECT_NEAR(ink.Right - ink.Left, alone.Right - alone.Left, 1);
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 100 + letterX + attach.Position, 1.0);

  auto row = std::make_unique<TMathAtomList>();
  for (char16_t ch : std::u16string(u"abcd"))
    row->InsertAtom(row->Count(), TMathAlphaAtom::CreateAtom(nullptr, ch, TMathVariant::mvDefault));
  auto hatRow = AccentOver(0x0302, std::move(row));
  const TLayoutData L = Layout(*hatRow);
  EXPECT_TRUE(View(*hatRow)->AccentStretches());
  const TRect wide = AccentInk(c, *hatRow, 100, 80);
  EXPECT_GT(wide.Right - wide.Left, alone.Right - alone.Left + 4);
  EXPECT_NEAR((wide.Left + wide.Right) / 2.0, 100 + L.Width / 2.0, 2.0);
}

}  // namespace
}  // namespace formulant
