#include "foundations/fonts/draw_info.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "foundations/fonts/equation_manager.h"
#include "tests/support/ink_canvas.h"

namespace formulant {
namespace {

using testing_ink::BoxesClose;
using testing_ink::InkCanvas;
using testing_ink::Offset;
using S = TMathStyle;
using Z = TMathSize;
const TMathSizeEx kEm{1, TSizeDimension::sdEm};

// Latin Modern Math (tests/data/latinmodern-math.mathdump): "x" is glyph 89 with a top
// accent of 258 units; "(" glyph 9 has variants of 997 ... 2991 units (16 ... 48 pixels at
// 16 pixels per em) and an assembly bottom 2503, extender 2504, top 2505; U+23DE (glyph
// 2359) has horizontal variants up to 4007 units and an assembly of five parts. Asana Math
// (asana-math.mathdump): "}" glyph 94 also stretches by an assembly. AxisHeight of Latin
// Modern is 250 units: 4 pixels.

class DrawInfo : public ::testing::Test {
 protected:
  DrawInfo() : canvas(200, 320) {}

  std::unique_ptr<TMathDrawInfo> Char(uint32_t c, S style = S::msTextStyle) {
    return TMathDrawInfo::CreateInfoByChar(c, false, style, Z::msNormal, kEm, canvas.layout, canvas.Manager());
  }
  std::unique_ptr<TMathDrawInfo> Text(std::u16string_view s) {
    return TMathDrawInfo::CreateInfoByString(s, false, S::msTextStyle, Z::msNormal, kEm, canvas.layout,
                                             canvas.Manager());
  }
  void Draw(TMathDrawInfo& info, int x, int y) {
    info.Draw(x, y, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager());
  }
  void PartialDraw(TMathDrawInfo& info, InkCanvas& on, int x, int y, int start, int end) {
    info.PartialDraw(x, y, start, end, S::msTextStyle, Z::msNormal, kEm, on.layout, canvas.Manager());
  }
  void VertStretch(std::unique_ptr<TMathDrawInfo>& info, int size, int depth) {
    VertStretchDrawInfo(size, depth, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager(), info);
  }
  std::string Svg(TMathDrawInfo& info, int x, int y) {
    const std::u16string path = info.GetSVGPath(x, y, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager());
    return std::string(path.begin(), path.end());
  }

  InkCanvas canvas;
};

template <class T>
T* As(const std::unique_ptr<TMathDrawInfo>& info) {
  return dynamic_cast<T*>(info.get());
}

TEST_F(DrawInfo, TheKindFollowsWhatTheTextShapesTo) {
  auto x = Char('x');
  ASSERT_NE(As<TGlyphDrawInfo>(x), nullptr);
  EXPECT_EQ(x->GlyphsCount(), 1);
  EXPECT_EQ(x->GetGlyphId(), 89);
  EXPECT_EQ(x->GetTopAlignPoint(), 4);
  auto ab = Text(u"ab");
  ASSERT_NE(As<TStringDrawInfo>(ab), nullptr);
  EXPECT_EQ(ab->GlyphsCount(), 2);
  EXPECT_EQ(ab->GetGlyphId(), 0);
  auto mixed = Text(u"a\u03b1\u03b2");
  ASSERT_NE(As<TStringItemsDrawInfo>(mixed), nullptr);
  EXPECT_EQ(mixed->GlyphsCount(), 3);
  EXPECT_NE(As<TGlyphDrawInfo>(Text(u"x")), nullptr);

  // A character no font has is the math font's missing-glyph box: it takes room and inks.
  auto missing = Char(0x0378);
  ASSERT_NE(As<TGlyphDrawInfo>(missing), nullptr);
  EXPECT_EQ(As<TGlyphDrawInfo>(missing)->DrawInfo().Status, TGlyphStatus::gsOK);
  EXPECT_EQ(As<TGlyphDrawInfo>(missing)->DrawInfo().GlyphID, 0);
  EXPECT_GT(missing->GetLayout().Width, 0);
  EXPECT_GT(missing->GetHeight(), 0);
  InkCanvas own(200, 320);
  missing->Draw(10, 40, S::msTextStyle, Z::msNormal, kEm, own.layout, canvas.Manager());
  EXPECT_FALSE(own.Blank());

  // Failures still make a glyph draw info, carrying the status, with an empty box.
  EXPECT_EQ(As<TGlyphDrawInfo>(Text(u""))->DrawInfo().Status, TGlyphStatus::gsScriptItemizeError);
  auto orphan = TMathDrawInfo::CreateInfoByChar('x', false, S::msTextStyle, Z::msNormal, kEm, canvas.layout, nullptr);
  EXPECT_EQ(As<TGlyphDrawInfo>(orphan)->DrawInfo().Status, TGlyphStatus::gsErrorNoInit);
  Draw(*orphan, 10, 10);
  EXPECT_TRUE(canvas.Blank());

  // A mark the math font lacks comes from another font: drawn, but no MATH glyph.
  auto mark = Char(0x2045);
  ASSERT_NE(As<TGlyphDrawInfo>(mark), nullptr);
  EXPECT_EQ(mark->GetGlyphId(), 0);
  EXPECT_FALSE(mark->CanVertStretch());
  Draw(*mark, 20, 40);
  EXPECT_TRUE(BoxesClose(canvas.InkBox(), Offset(mark->GetBlackboxRect(), 20, 40)));
}

TEST_F(DrawInfo, GlyphBoxesSpacesAndTheUpwardShift) {
  auto info = Char('x');
  auto* glyph = As<TGlyphDrawInfo>(info);
  const TGlyphInfo& r = glyph->DrawInfo();
  const TLayoutData l = info->GetLayout();
  EXPECT_EQ(l.Width, 8);
  EXPECT_EQ(l.Height, -r.BlackboxRect.Top);
  EXPECT_EQ(l.Depth, r.BlackboxRect.Bottom);
  EXPECT_EQ(info->GetHeight(), r.BlackboxRect.Bottom - r.BlackboxRect.Top);
  int32_t left = -1, right = -1;
  info->GetSpaces(left, right);
  EXPECT_EQ(left, std::max(r.ABC.A, 0));
  EXPECT_EQ(right, std::max(r.ABC.C, 0));
  EXPECT_EQ(info->GetShift(3), 0);

  // Raised by 5: 5 more above, 5 less below, and the ink moves up by 5.
  Draw(*info, 20, 60);
  const TRect low = canvas.InkBox();
  glyph->SetOffsetY(5);
  EXPECT_EQ(info->GetLayout().Height, l.Height + 5);
  EXPECT_EQ(info->GetLayout().Depth, l.Depth - 5);
  canvas.Clear();
  Draw(*info, 20, 60);
  EXPECT_EQ(canvas.InkBox(), Offset(low, 0, -5));

  // Zoom 2 doubles the ink.
  canvas.Clear();
  glyph->SetOffsetY(0);
  ASSERT_TRUE(canvas.dc->SetWorldTransform({2, 0, 0}));
  Draw(*info, 20, 60);
  const TRect big = canvas.InkBox();
  EXPECT_NEAR(big.Width(), 2 * low.Width(), 2);
  EXPECT_NEAR(big.Height(), 2 * low.Height(), 2);
  EXPECT_NEAR(big.Left, 2 * low.Left, 2);
  EXPECT_NEAR(big.Bottom, 2 * low.Bottom, 2);
}

TEST_F(DrawInfo, ShiftsCountAdvancesAcrossRuns) {
  const int a = Char('a')->GetLayout().Width, b = Char('b')->GetLayout().Width;
  const int c = Char('c')->GetLayout().Width, alpha = Char(0x3b1)->GetLayout().Width;
  auto abc = Text(u"abc");
  EXPECT_EQ(abc->GetShift(0), 0);
  EXPECT_EQ(abc->GetShift(1), a);
  EXPECT_EQ(abc->GetShift(3), a + b + c);
  EXPECT_EQ(abc->GetShift(4), 0);
  EXPECT_EQ(abc->GetShift(-1), 0);
  EXPECT_EQ(abc->GetLayout().Width, a + b + c);
  auto items = Text(u"ab\u03b1c");
  ASSERT_NE(As<TStringItemsDrawInfo>(items), nullptr);
  EXPECT_EQ(items->GetShift(0), 0);
  EXPECT_EQ(items->GetShift(3), a + b + alpha);
  EXPECT_EQ(items->GetShift(100), a + b + alpha + c);
  EXPECT_EQ(items->GetShift(-3), 0);
  int32_t left = -1, right = -1;
  items->GetSpaces(left, right);
  const TStringItemsInfo& r = As<TStringItemsDrawInfo>(items)->DrawInfo();
  EXPECT_EQ(left, std::max(r.Items.front().ABC.A, 0));
  EXPECT_EQ(right, std::max(r.Items.back().ABC.C, 0));
}

// The full draw, with a part of it and the rest: where one part has no ink the full draw
// equals the other part.
void ExpectPartsMakeTheWhole(const InkCanvas& full, const InkCanvas& part, const InkCanvas& rest) {
  ASSERT_FALSE(part.Blank());
  ASSERT_FALSE(rest.Blank());
  int compared = 0;
  for (int y = 0; y < full.image.Height(); ++y) {
    for (int x = 0; x < full.image.Width(); ++x) {
      if (rest.A(x, y) == 0) {
        EXPECT_EQ(full.image.Pixel(x, y), part.image.Pixel(x, y)) << x << "," << y;
        compared += part.A(x, y) > 0;
      }
      if (part.A(x, y) == 0) {
        EXPECT_EQ(full.image.Pixel(x, y), rest.image.Pixel(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(compared, 10);
}

TEST_F(DrawInfo, PartialDrawsAreTheFullDrawMaskedToTheirGlyphs) {
  for (std::u16string text : {u"abcde", u"ab\u03b1\u03b2c"}) {
    auto info = Text(text);
    ASSERT_EQ(info->GlyphsCount(), 5);
    Draw(*info, 10, 40);
    InkCanvas tail(200, 320), head(200, 320), middle(200, 320), rest(200, 320);
    PartialDraw(*info, tail, 10, 40, 2, -1);  // glyphs 2 to the end
    PartialDraw(*info, head, 10, 40, 0, 1);
    ExpectPartsMakeTheWhole(canvas, tail, head);
    // Nothing of glyph 2 lies left of its pen.
    EXPECT_GE(tail.InkBox().Left, 10 + info->GetShift(2) - 2);

    PartialDraw(*info, middle, 10, 40, 1, 2);  // across the run boundary of the second text
    PartialDraw(*info, rest, 10, 40, 0, 0);
    PartialDraw(*info, rest, 10, 40, 3, 4);
    ExpectPartsMakeTheWhole(canvas, middle, rest);

    InkCanvas none(200, 320);
    PartialDraw(*info, none, 10, 40, 3, 2);
    PartialDraw(*info, none, 10, 40, 5, -1);
    PartialDraw(*info, none, 10, 40, 9, 12);
    EXPECT_TRUE(none.Blank());
    canvas.Clear();
  }
}

TEST_F(DrawInfo, ATallDelimiterBecomesAnAssemblyOfThatHeight) {
  // 200 pixels centred on the math axis: depth 100 - 4.
  auto paren = Char('(');
  ASSERT_TRUE(paren->CanVertStretch());
  VertStretch(paren, 200, 96);
  auto* assembly = As<TAssemblyDrawInfo>(paren);
  ASSERT_NE(assembly, nullptr);
  EXPECT_EQ(paren->GetHeight(), 200);
  EXPECT_EQ(paren->GetLayout().Depth, 96);
  EXPECT_EQ(paren->GetLayout().Height, 104);
  EXPECT_EQ(paren->GetBlackboxRect(), (TRect{0, -104, paren->GetLayout().Width, 96}));
  EXPECT_EQ(paren->GetGlyphId(), 0);
  EXPECT_EQ(paren->GlyphsCount(), 1);
  EXPECT_GE(assembly->Assembly().size(), 3u);

  // The ink fills the box from top to bottom without gaps between the parts; across, the
  // box is the part's advance, the ink inside it.
  Draw(*paren, 20, 120);
  const TRect ink = canvas.InkBox();
  const TRect box = Offset(paren->GetBlackboxRect(), 20, 120);
  EXPECT_NEAR(ink.Top, box.Top, 2);
  EXPECT_NEAR(ink.Bottom, box.Bottom, 2);
  EXPECT_GE(ink.Left, box.Left);
  EXPECT_LE(ink.Right, box.Right + 1);
  for (int y = ink.Top; y < ink.Bottom; ++y) {
    int inked = 0;
    for (int x = ink.Left; x < ink.Right; ++x) inked += canvas.A(x, y) > 0;
    EXPECT_GT(inked, 0) << "row " << y;
  }
  EXPECT_EQ(canvas.dc->ClipDepth(), 0);

  // A smaller request takes a variant; a glyph that does not stretch stays as it is.
  auto small = Char('(');
  VertStretch(small, 30, 11);
  ASSERT_NE(As<TGlyphDrawInfo>(small), nullptr);
  EXPECT_EQ(small->GetGlyphId(), 2433);
  EXPECT_NEAR(small->GetHeight(), 29, 1);
  auto x = Char('x');
  TMathDrawInfo* before = x.get();
  VertStretch(x, 200, 96);
  EXPECT_EQ(x.get(), before);
  EXPECT_EQ(x->GetGlyphId(), 89);
  HorzStretchDrawInfo(200, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager(), x);
  EXPECT_EQ(x.get(), before);
  std::unique_ptr<TMathDrawInfo> nothing;
  VertStretch(nothing, 200, 96);
  EXPECT_EQ(nothing, nullptr);
}

TEST_F(DrawInfo, StretchFitsPickVariantsThatCoverTheRequest) {
  // "(" asked for every size its variants span (16 pixels per em, half an em is 8 pixels):
  // at least the size takes a variant no shorter than the size; enclosing takes one that
  // covers TeX's delimiter rule, never a larger one than at least the size; above the
  // largest variant both build the assembly.
  auto stretched = [&](int size, TVertStretchFit fit) {
    auto info = Char('(');
    VertStretchDrawInfo(size, size / 2 - 4, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager(), info,
                        fit);
    return info;
  };
  bool shortfallUsed = false;
  for (int size = 12; size <= 60; ++size) {
    SCOPED_TRACE(size);
    auto atLeast = stretched(size, TVertStretchFit::vsfAtLeast);
    auto enclose = stretched(size, TVertStretchFit::vsfEnclose);
    EXPECT_GE(atLeast->GetHeight(), size - 1);
    EXPECT_GE(enclose->GetHeight(), std::max(size * 901 / 1000, size - 8) - 1);
    EXPECT_LE(enclose->GetHeight(), atLeast->GetHeight());
    shortfallUsed = shortfallUsed || enclose->GetHeight() < size - 1;
    if (size > 50) {
      EXPECT_NE(As<TAssemblyDrawInfo>(atLeast), nullptr);
    }
  }
  EXPECT_TRUE(shortfallUsed);
}

TEST_F(DrawInfo, AnAssemblyOfAnotherLengthStaysCentredOnTheRequest) {
  // Latin Modern "(" asked for 287 pixels comes out 288 long: (287 - 288) div 2 is 0, so the
  // depth stays. Asana "}" asked for 38 comes out 34: the depth shrinks by 2.
  auto paren = Char('(');
  VertStretch(paren, 287, 140);
  auto* a = As<TAssemblyDrawInfo>(paren);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->FullSize(), 288);
  EXPECT_EQ(paren->GetLayout().Depth, 140);
  EXPECT_EQ(paren->GetHeight(), 288);

  canvas.properties.SetFontname(u"Asana Math");
  TEquationManager* asana = canvas.layout.GetManager(u"");
  auto brace = TMathDrawInfo::CreateInfoByChar('}', false, S::msTextStyle, Z::msNormal, kEm, canvas.layout, asana);
  VertStretchDrawInfo(38, 15, S::msTextStyle, Z::msNormal, kEm, canvas.layout, asana, brace);
  auto* b = As<TAssemblyDrawInfo>(brace);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->FullSize(), 34);
  EXPECT_EQ(brace->GetLayout().Depth, 13);
  EXPECT_EQ(brace->GetLayout().Height, 21);
}

TEST_F(DrawInfo, AWideBraceBecomesAHorizontalAssembly) {
  auto brace = Char(0x23de);
  ASSERT_TRUE(brace->CanHorzStretch());
  HorzStretchDrawInfo(160, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager(), brace);
  auto* assembly = As<TAssemblyDrawInfo>(brace);
  ASSERT_NE(assembly, nullptr);
  EXPECT_FALSE(assembly->IsVertical());
  EXPECT_EQ(brace->GetLayout().Width, 160);
  const TRect box = brace->GetBlackboxRect();
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Right, 160);
  Draw(*brace, 20, 60);
  const TRect ink = canvas.InkBox();
  EXPECT_TRUE(BoxesClose(ink, Offset(box, 20, 60), 2));
  for (int x = ink.Left; x < ink.Right; ++x) {
    int inked = 0;
    for (int y = ink.Top; y < ink.Bottom; ++y) inked += canvas.A(x, y) > 0;
    EXPECT_GT(inked, 0) << "column " << x;
  }

  // A narrow request takes a variant.
  auto narrow = Char(0x23de);
  HorzStretchDrawInfo(32, S::msTextStyle, Z::msNormal, kEm, canvas.layout, canvas.Manager(), narrow);
  ASSERT_NE(As<TGlyphDrawInfo>(narrow), nullptr);
  EXPECT_NE(narrow->GetGlyphId(), 2359);
  EXPECT_NEAR(narrow->GetLayout().Width, 32, 4);
}

// Whether a text is path data: "M x y", "L x y", "C x y,x y,x y" and "Z" commands, each
// followed by one blank except the last; the coordinates are numbers with at most two
// decimals, and every one lies in `box`.
::testing::AssertionResult IsPathData(const std::string& s, const TRect& box) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i - start;
  };
  auto number = [&](double& v) {
    size_t start = i;
    if (i < s.size() && s[i] == '-') ++i;
    if (digits() == 0) return false;
    if (i < s.size() && s[i] == '.') {
      ++i;
      const size_t decimals = digits();
      if (decimals == 0 || decimals > 2 || s[i - 1] == '0') return false;  // no trailing zero
    }
    v = std::stod(s.substr(start, i - start));
    return true;
  };
  auto point = [&]() {
    double x = 0, y = 0;
    if (!number(x) || i >= s.size() || s[i++] != ' ' || !number(y)) return false;
    return x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom;
  };
  while (i < s.size()) {
    const char command = s[i++];
    bool ok = true;
    if (command == 'M' || command == 'L') {
      ok = point();
    } else if (command == 'C') {
      ok = point() && i < s.size() && s[i++] == ',' && point() && i < s.size() && s[i++] == ',' && point();
    } else if (command != 'Z') {
      ok = false;
    }
    if (!ok) return ::testing::AssertionFailure() << "bad command at " << i << " in " << s;
    if (i == s.size()) break;
    if (s[i++] != ' ' || i == s.size()) return ::testing::AssertionFailure() << "bad spacing at " << i << " in " << s;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DrawInfo, OutlinesAsSvgPathData) {
  auto x = Char('x');
  const std::string path = Svg(*x, 10, 40);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], 'M');
  EXPECT_NE(path.back(), ' ');
  EXPECT_TRUE(IsPathData(path, Offset(x->GetBlackboxRect(), 10, 40)));
  EXPECT_NE(path.find('Z'), std::string::npos);
  // Recording painted nothing, and drawing afterwards paints again.
  EXPECT_TRUE(canvas.Blank());
  EXPECT_FALSE(canvas.dc->IsRecordingPath());
  Draw(*x, 10, 40);
  EXPECT_FALSE(canvas.Blank());

  // "o" is drawn with curves; a figure that ends with one has the close right after it.
  const std::string o = Svg(*Char('o'), 0, 20);
  bool curveThenClose = false;
  for (size_t z = o.find('Z'); z != std::string::npos; z = o.find('Z', z + 1)) {
    curveThenClose = curveThenClose || o[o.find_last_of("MLC", z)] == 'C';
  }
  EXPECT_TRUE(curveThenClose) << o;

  // A space paints nothing; without a device context there is no path either.
  EXPECT_EQ(Svg(*Char(' '), 10, 40), "");
  TEquationLayoutInfo blind = canvas.layout;
  blind.DC = nullptr;
  EXPECT_TRUE(x->GetSVGPath(10, 40, S::msTextStyle, Z::msNormal, kEm, blind, canvas.Manager()).empty());

  // An assembly records every part unclipped.
  auto paren = Char('(');
  VertStretch(paren, 200, 96);
  const std::string parts = Svg(*paren, 20, 120);
  const TRect box = Offset(paren->GetBlackboxRect(), 20, 120);
  EXPECT_TRUE(IsPathData(parts, {box.Left - 2, box.Top - 2, box.Right + 2, box.Bottom + 2}));
  EXPECT_GE(std::count(parts.begin(), parts.end(), 'M'), 3);
  EXPECT_EQ(canvas.dc->ClipDepth(), 0);
}

TEST_F(DrawInfo, KerningNeedsAGlyph) {
  auto ab = Text(u"ab");
  EXPECT_EQ(ab->GetKernHeight(5, TMathKernArea::mkaTopRight, S::msTextStyle, Z::msNormal, kEm, canvas.layout,
                              canvas.Manager()),
            0);
  auto x = Char('x');
  EXPECT_EQ(x->GetKernHeight(5, TMathKernArea::mkaTopRight, S::msTextStyle, Z::msNormal, kEm, canvas.layout, nullptr),
            0);
}

}  // namespace
}  // namespace formulant
