/*
 * Checks the measured and drawn form of equations: atom positions, line breaks, bitmaps, SVG and
 * hit testing, and also the events that report changes. The fixture keeps a tiny image whose
 * device context serves for measuring; a test sets up an equation, calls Lay, and then reads the
 * layout or the atom positions. Most geometric expectations compare one layout with another, so
 * they don't hang on the metrics of a particular font. The tests outside the fixture cover change
 * events, the rectangle and layout of a content, and the look of its root list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atoms/core/view_info.h"
#include "foundations/text/math_error.h"
#include "glimmet/core/math_equation.h"
#include "glimmet/core/multiple_content.h"
#include "glimmet/core/single_content.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "tests/glimmet/glimmet_test_util.h"
#include "tests/support/svg_picture.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::EquationOf;

// The same resolution goes into the layout, bitmap and SVG calls, so their pixel sizes can be
// compared directly.
constexpr int32_t kDpi = 96;

class EquationLayout : public ::testing::Test {
 protected:
  // Call this after alignment and width limit are set and before Layout, ItemX or HitTest is used;
  // the tests read positions only from a prepared equation.
  void Lay(TMathEquation& e) { e.PrepareDraw(dc_.get(), kDpi); }

  // x of the paragraph's item at AIndex (from the end when negative).
  static int32_t ItemX(TMathEquation& e, int32_t AParagraph, int32_t AIndex) {
    // Works for multi-line content only: the cast to a reference throws std::bad_cast for a single
    // formula.
    auto& content = dynamic_cast<TMathMultipleContent&>(*e.GetContent());
    TMathAtomList& list = *content.Document().GetList(AParagraph);
    // A negative index counts back from the end: with four items, -2 gives 4 - 2 = 2, the
    // second-last.
    TMathAtom* atom = list.Item(AIndex < 0 ? list.Count() + AIndex : AIndex);
    return atom->GetViewInfo()->GetPosition().X;
  }
  // Width of the laid-out paragraph on its own, without any width limit.
  int32_t ParagraphWidth(std::u16string_view ALatex) {
    auto e = EquationOf(ALatex);
    Lay(*e);
    return e->Layout().Width;
  }

  // Has to stand before dc_: members are initialised in the order of declaration, and the context
  // is created from this image. Destruction runs the other way, so the context goes first.
  platform::Image scratch_{1, 1};
  std::unique_ptr<platform::DeviceContext> dc_ = scratch_.CreateContext();
};

TEST_F(EquationLayout, AlignPointsStandUnderEachOther) {
  auto e = EquationOf(u"a\\alignpoint=b\r\naaaaaa\\alignpoint=b");
  // With left alignment the lines have no shift of their own, so a difference in x comes from the
  // align points.
  e->Properties().SetBreakAlign(TAtomAlign::aaLeft);
  Lay(*e);
  EXPECT_EQ(e->GetContent()->LinesCount(), 2);
  // The items after the align points: "=" is the second-last item of both paragraphs.
  const int32_t x1 = ItemX(*e, 0, -2);
  const int32_t x2 = ItemX(*e, 1, -2);
  EXPECT_EQ(x1, x2);
  EXPECT_GT(ItemX(*e, 0, 0), ItemX(*e, 1, 0)) << "the shorter lead is shifted right";
  EXPECT_GE(e->Layout().Width, ParagraphWidth(u"aaaaaa\\alignpoint=b"));
  EXPECT_GT(e->Layout().Depth, 0) << "the second line lies below the first";
}

// The first paragraph has a short lead and a long rest, the second a long lead, so lining up the
// align points pushes the first to the right. The limit leaves 4 pixels beyond the wider
// paragraph. If the rest were 200 pixels wide and the free shift 80, the first paragraph would end
// at 280, past the limit of 204, so its shift may be 4 at most.
TEST_F(EquationLayout, AlignmentShiftStopsAtTheWidthLimit) {
  const std::u16string longRest = u"a\\alignpoint=bbbbbbbbbbbbbbbbbbbbbbbbb";
  const std::u16string longLead = u"aaaaaaaaaaaa\\alignpoint=b";
  const int32_t restWidth = ParagraphWidth(longRest);
  const int32_t leadWidth = ParagraphWidth(longLead);
  const int32_t maxPx = std::max(restWidth, leadWidth) + 4;

  auto free = EquationOf(longRest + u"\r\n" + longLead);
  Lay(*free);
  // The second paragraph has the longer lead and is the one not pushed right, so the distance
  // between the first items is the shift.
  const int32_t freeShift = ItemX(*free, 0, 0) - ItemX(*free, 1, 0);
  // Guards the premise of the test: if the shifted paragraph fitted anyway, the capped case below
  // would prove nothing.
  ASSERT_GT(restWidth + freeShift, maxPx) << "without a limit the first paragraph would pass it";

  auto capped = EquationOf(longRest + u"\r\n" + longLead);
  capped->SetInfinityWidth(false);
  capped->SetMaxWidth(TTeXSize::GetSize(maxPx, TSizeDimension::sdPixel));
  Lay(*capped);
  const int32_t shift = ItemX(*capped, 0, 0) - ItemX(*capped, 1, 0);
  EXPECT_GE(shift, 0);
  EXPECT_LE(shift + restWidth, maxPx);
  EXPECT_LT(shift, freeShift);

  // A paragraph wider than the limit is never shifted left.
  auto wide = EquationOf(longRest + u"\r\n" + longLead);
  wide->SetInfinityWidth(false);
  // Just over half the width of the first paragraph, so that paragraph can't fit even without a
  // shift.
  wide->SetMaxWidth(TTeXSize::GetSize(restWidth / 2 + 1, TSizeDimension::sdPixel));
  Lay(*wide);
  EXPECT_GE(ItemX(*wide, 0, 0), 0);
}

// The short line "a" is compared with the wider line below it. Aligned left, both start at the
// same x; centred or aligned right, the short one has to start further right.
TEST_F(EquationLayout, CentredAlignmentMovesOnlyManualLines) {
  struct Case {
    TAtomAlign align;
    bool moved;
  } cases[] = {{TAtomAlign::aaLeft, false}, {TAtomAlign::aaCenter, true}, {TAtomAlign::aaRight, true}};
  for (const Case& c : cases) {
    auto e = EquationOf(u"a\r\nbbbbbbbbbb");
    e->Properties().SetBreakAlign(c.align);
    Lay(*e);
    EXPECT_EQ(ItemX(*e, 0, 0) > ItemX(*e, 1, 0), c.moved) << static_cast<int>(c.align);
  }
}

TEST_F(EquationLayout, EmptyFormulaGivesAnEmptyBitmap) {
  TMathEquation none;
  // The gap of 5 is not added round an empty formula; otherwise the picture would be 10 by 10.
  auto bitmap = none.AsBitmap(0, 5);
  EXPECT_EQ(bitmap->Width(), 0);
  EXPECT_EQ(bitmap->Height(), 0);

  TMathEquation empty;
  // Called for its effect: the equation now holds a content, but one without atoms, which is a
  // different state from having none.
  empty.Content();
  bitmap = empty.AsBitmap(0, 5);
  EXPECT_EQ(bitmap->Width(), 0);
  EXPECT_EQ(bitmap->Height(), 0);
}

// A picture larger than an image file holds (each side within what an image holds) is refused
// before its pixels are made.
TEST_F(EquationLayout, NoBitmapLargerThanAnImageFileHolds) {
  // 150 inches at 96 pixels each are 14400 pixels a side, about 207 million in all, while the
  // bound in the check below is 64 << 20, about 67 million.
  auto e = EquationOf(u"\\rule{150in}{150in}");
  Lay(*e);
  ASSERT_GT(int64_t{e->Layout().Width} * e->Layout().Height, int64_t{64} << 20);
  EXPECT_THROW((void)e->AsBitmap(kDpi, 0), EMathException);
}

TEST_F(EquationLayout, BitmapHasTheBoxAndGapAndKeepsTheDrawingLayout) {
  for (const char16_t* latex : {u"x^{2}", u"a\r\nb+c"}) {
    auto e = EquationOf(latex);
    Lay(*e);
    const TLayoutData layout = e->Layout();
    auto bitmap = e->AsBitmap(kDpi, 3);
    EXPECT_EQ(bitmap->Width(), layout.Width + 6) << testing::U8(latex);
    // Height counts the pixels above the baseline and Depth those below, so both are needed for
    // the picture. The gap of 3 lies on both sides and adds 6.
    EXPECT_EQ(bitmap->Height(), layout.Height + layout.Depth + 6) << testing::U8(latex);
    // Making a bitmap leaves the stored sizes as they were but marks the equation for a new
    // layout, so an unchanged Layout() doesn't mean that NeedRebuild() is false.
    EXPECT_EQ(e->Layout(), layout);
    EXPECT_TRUE(e->NeedRebuild());
  }
}

TEST_F(EquationLayout, SvgOfParagraphsSharesOneDefinitionList) {
  auto e = EquationOf(u"\\sqrt{x}\r\n\\sqrt{y}");
  const std::u16string svg = e->AsSVG(true, true, 1.0, kDpi, 0);
  EXPECT_NE(svg.find(u"<svg "), std::u16string::npos);
  // The first and the last occurrence coincide, so the second paragraph adds no list of its own.
  EXPECT_EQ(svg.find(u"<defs>"), svg.rfind(u"<defs>"));
  EXPECT_NE(svg.find(u"</svg>"), std::u16string::npos);
}

// Glimmet's SVG copy is its layout drawn SVGScale times as large, in one line or in the
// lines the width limit makes on the screen, for one formula and for paragraphs alike.
TEST_F(EquationLayout, SvgBreaksLinesWhereTheScreenDoes) {
  struct Case {
    const char16_t* Latex;
    int32_t Width;  // pixels on the screen
    bool Wraps;
  };
  const Case cases[] = {
      {u"x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}", 500, false},
      {u"x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}", 110, true},
      {u"a+b+c+d+e+f+g+h+i+j+k+l+m\r\nn+o+p+q+r+s+t+u+v+w+x+y+z", 500, false},
      {u"a+b+c+d+e+f+g+h+i+j+k+l+m\r\nn+o+p+q+r+s+t+u+v+w+x+y+z", 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::U8(c.Latex) + " in " + std::to_string(c.Width) + " pixels");
    auto e = EquationOf(c.Latex);
    e->SetInfinityWidth(false);
    e->SetMaxWidth(TTeXSize::GetSize(c.Width, TSizeDimension::sdPixel));
    Lay(*e);
    // Each paragraph takes at least one line, so only a line count above the number of paragraphs
    // shows that the width limit has broken a line.
    const int32_t paragraphs = e->GetContent()->Kind() == TMathContentKind::mckMultiple ? 2 : 1;
    // Makes sure the screen layout wraps, or doesn't, as the row assumes, before the two pictures
    // are compared.
    ASSERT_EQ(e->GetContent()->LinesCount() > paragraphs, c.Wraps) << e->GetContent()->LinesCount();
    const std::u16string screen = e->AsSVG(false, true, 1.0, kDpi, 0);
    // The width limit has to grow with the scale. Four times larger glyphs measured against an
    // unscaled limit of 110 pixels would break at other places than on the screen.
    const std::u16string copy = e->AsSVG(false, true, 4.0, kDpi, 0);
    EXPECT_TRUE(testing::IsScaledPicture(copy, screen, 4.0, 14));
  }
}

TEST_F(EquationLayout, HitTestFindsAnAtomInsideTheBox) {
  auto e = EquationOf(u"x+y");
  Lay(*e);
  TMathAtom* atom = nullptr;
  const TLayoutData box = e->Layout();
  // The point is derived from the laid-out box, so it stays inside whatever size the font gives.
  EXPECT_TRUE(e->HitTest(1, box.Height / 2 + 1, atom));
  EXPECT_NE(atom, nullptr);
}

// Rows of the image that hold a pixel darker than mid-grey.
std::pair<int, int> InkRows(const platform::Image& AImage) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < AImage.Height(); ++y)
    for (int x = 0; x < AImage.Width(); ++x) {
      const uint32_t p = AImage.Pixel(x, y);
      // All three colour channels must be below 0x80, so the pale edge pixels of smoothed glyphs
      // don't count as ink.
      if (((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80) {
        if (first < 0) first = y;
        last = y;
        // One dark pixel settles the row; first is set once, while last moves on with each later
        // row that has ink.
        break;
      }
    }
  return {first, last};
}

TEST_F(EquationLayout, ParagraphsAreDrawnAndHitUnderEachOther) {
  auto e = EquationOf(u"x\r\ny");
  auto bitmap = e->AsBitmap(kDpi, 0);
  const auto [first, last] = InkRows(*bitmap);
  ASSERT_GE(first, 0) << "the formula leaves ink";
  EXPECT_LT(first, bitmap->Height() / 3) << "the first paragraph at the top";
  EXPECT_GT(last, bitmap->Height() * 2 / 3) << "the second paragraph at the bottom";

  // The bitmap above has left the equation asking for a new layout, so it is laid out again before
  // positions are read.
  Lay(*e);
  auto& content = dynamic_cast<TMathMultipleContent&>(*e->GetContent());
  TMathAtom* y = content.Document().GetList(1)->Item(0);
  const TPoint at = y->GetViewInfo()->GetPosition();
  TMathAtom* hit = nullptr;
  // Atom positions are in document coordinates while HitTest takes view coordinates, hence the
  // conversion. The position lies on the baseline at the atom's left edge, so one pixel right and
  // one up lands inside the atom.
  ASSERT_TRUE(e->HitTest(content.DocumentToViewX(at.X) + 1, content.DocumentToViewY(at.Y) - 1, hit));
  EXPECT_EQ(hit, y);
}

TEST_F(EquationLayout, ClippedDrawingLeavesOutWhatTheClipMisses) {
  auto e = EquationOf(u"x+y");
  Lay(*e);
  const TLayoutData box = e->Layout();
  // Draws into a fresh white image and returns the first row with ink, or -1 if the clip kept
  // everything out.
  auto draw = [&](const TRect& clip) {
    platform::Image image(box.Width + 4, box.Height + box.Depth + 4);
    image.Fill(0xFFFFFF);
    std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
    // The y passed is that of the baseline: 2 + Height puts the top of the box 2 pixels below the
    // edge of the image, which is 4 pixels larger than the box each way.
    e->DrawClipped(dc.get(), 2, 2 + box.Height, clip, kDpi);
    return InkRows(image).first;
  };
  const TRect all{-1000, -1000, 1000, 1000};
  const TRect far{5000, 5000, 5001, 5001};
  EXPECT_GE(draw(all), 0);
  EXPECT_LT(draw(far), 0);
}

TEST(EquationEvents, ChangesAndPropertiesAreReported) {
  auto e = EquationOf(u"x");
  int changes = 0;
  std::vector<TEquationProp> properties;
  TConnection changed = e->OnChange.Connect([&](TMathEquation&) { ++changes; });
  TConnection propertiesChanged = e->OnPropertiesChange.Connect([&](TMathEquation&, TEquationProp p) { properties.push_back(p); });
  std::u16string error;
  int32_t position = 0;
  ASSERT_TRUE(e->FromLatexSingleline(u"y", error, position));
  EXPECT_EQ(changes, 1);
  e->Properties().SetFontsizeDouble(30);
  e->SetDisplayInline(true);
  // Repeating the value already set reports nothing, so eqStyle stands only once in the expected
  // list.
  e->SetDisplayInline(true);
  // Switching the limit on or off is reported as eqMaxWidth, the same property as a change of the
  // width itself.
  e->SetInfinityWidth(false);
  e->SetMaxWidth(TTeXSize::GetSize(500, TSizeDimension::sdPixel));  // the default: no change
  EXPECT_EQ(properties, (std::vector<TEquationProp>{TEquationProp::eqFontsize, TEquationProp::eqStyle,
                                                    TEquationProp::eqMaxWidth}));
}

TEST(EquationEvents, ToggleAtomSwitchesAndAsksForALayout) {
  auto e = EquationOf(u"\\toggle{a}{b}\\endtoggle");
  auto& list = dynamic_cast<TMathSingleContent&>(*e->GetContent()).Document().List();
  ASSERT_EQ(list.Count(), 1);
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> dc = scratch.CreateContext();
  e->PrepareDraw(dc.get(), kDpi);
  // The layout must be up to date here, so that the rebuild asked for below can only come from the
  // toggle.
  EXPECT_FALSE(e->NeedRebuild());
  EXPECT_TRUE(e->ToggleAtom(list.Item(0)));
  EXPECT_TRUE(e->NeedRebuild());
  EXPECT_FALSE(e->ToggleAtom(nullptr));
}

// An all-zero rectangle counts as empty and is left out. Taken as a point at the origin, it would
// stretch b to {0, -4, 9, 7}. Otherwise the union takes the smaller left and top and the larger
// right and bottom.
TEST(EquationContent, UnionNonEmptyRect) {
  const TRect zero{};
  const TRect a{-2, -10, 5, 3};
  const TRect b{1, -4, 9, 7};
  EXPECT_EQ(UnionNonEmptyRect(zero, b), b);
  EXPECT_EQ(UnionNonEmptyRect(a, zero), a);
  EXPECT_EQ(UnionNonEmptyRect(a, b), (TRect{-2, -10, 9, 7}));
}

TEST(EquationContent, UpdateLayoutGrowsToCoverTheInk) {
  TMathEquation e;
  TCustomMathContent& content = e.Content();
  content.UpdateLayout({10, 4, 20, 0});
  // The baseline is y = 0, so a height of 10 becomes a top of -10 and a depth of 4 a bottom of 4.
  EXPECT_EQ(content.Rect(), (TRect{0, -10, 20, 4}));
  // A box that does not cover the ink: the rectangle grows, the layout follows it.
  content.UpdateLayout({5, 2, 8, 0});
  EXPECT_EQ(content.Rect(), (TRect{0, -10, 20, 4}));
  EXPECT_EQ(content.Layout().Width, 20);
  EXPECT_EQ(content.Layout().Height, 10);
  EXPECT_EQ(content.Layout().Depth, 4);
}

TEST(EquationContent, RootLookFollowsTheEquation) {
  auto e = EquationOf(u"x");
  // One reference to the root list is used throughout, so the setters must change this list in
  // place, not replace it.
  auto& list = dynamic_cast<TMathSingleContent&>(*e->GetContent()).Document().List();
  EXPECT_EQ(list.Style(), TMathStyle::msDisplayStyle);
  e->SetDisplayInline(true);
  EXPECT_EQ(list.Style(), TMathStyle::msTextStyle);
  e->Properties().SetTextColor(0x0000FF);
  EXPECT_EQ(list.Color(), 0x0000FFu);
  // A colour set on the equation becomes the list's own colour, which is why it no longer counts
  // as taken from a parent.
  EXPECT_FALSE(list.ParentColor());
}

}  // namespace
}  // namespace formulant
