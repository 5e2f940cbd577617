// The SVG of a formula is its layout at the base resolution drawn AScale times as large: the
// width limit is a length on the screen, so the lines break where they break on the screen,
// whatever the limit's unit and the scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atoms/core/documents.h"
#include "atoms/list/list_layout.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/units/tex_size.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "tests/support/svg_picture.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::IsScaledPicture;
using testing::U8;

constexpr char16_t kQuadratic[] = u"x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}";
constexpr char16_t kSum[] = u"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u+v+w+x+y+z";

class SvgLineBreaks : public ::testing::Test {
 protected:
  SvgLineBreaks() { properties_.SetFontname(u"Latin Modern Math"); }

  // The lines of the formula laid out at the resolution with the limit, as the screen does.
  int32_t LinesAt(const TMathDocument& ADocument, int32_t APpi, const TTeXSize& AWidth) {
    platform::Image scratch(1, 1);
    std::unique_ptr<platform::DeviceContext> dc = scratch.CreateContext();
    TEquationLayoutInfo layout;
    layout.DC = dc.get();
    layout.PixelsPerInch = APpi;
    layout.Properties = &properties_;
    TMathAtomList copy;
    copy.Assign(ADocument.List());
    TLayoutData box;
    TRect ink;
    copy.GetListViewInfo()->PrepareList(layout, false, AWidth, box, ink);
    return copy.GetListViewInfo()->LinesCount();
  }

  TEquationProperties properties_;
};

TEST_F(SvgLineBreaks, TheScaledSvgBreaksWhereTheBaseLayoutBreaks) {
  struct Case {
    const char16_t* Latex;
    TTeXSize Width;
    double Scale;
    int32_t Dpi;
    bool Wraps;  // at the base resolution
  };
  const TTeXSize px500 = TTeXSize::GetSize(500, TSizeDimension::sdPixel);
  const Case cases[] = {
      // Quillet's scale 4: one line when wider than a quarter of the limit too.
      {kQuadratic, TTeXSize::GetSize(300, TSizeDimension::sdPixel), 4, 96, false},
      {kQuadratic, px500, 4, 96, false},
      {kSum, TTeXSize::GetSize(800, TSizeDimension::sdPixel), 4, 96, false},
      {kQuadratic, TTeXSize::GetSize(110, TSizeDimension::sdPixel), 4, 96, true},
      {kSum, TTeXSize::GetSize(150, TSizeDimension::sdPixel), 4, 96, true},
      // Glimmet's resolution argument is its own; other scales.
      {kSum, TTeXSize::GetSize(200, TSizeDimension::sdPixel), 2, 120, true},
      {kQuadratic, px500, 3, 120, false},
      // Limits in lengths of the page scale as they always did.
      {kSum, TTeXSize::GetSize(4, TSizeDimension::sdCentimeter), 4, 96, true},
      {kQuadratic, TTeXSize::GetSize(10, TSizeDimension::sdCentimeter), 4, 96, false},
  };
  for (const Case& c : cases) {
    TMathDocument document;
    ReadLatexInto(c.Latex, document.List());
    const int32_t lines = LinesAt(document, c.Dpi, c.Width);
    SCOPED_TRACE(U8(c.Latex) + " limit " + U8(c.Width.ToLatex()) + " scale " + std::to_string(c.Scale) + " at " +
                 std::to_string(c.Dpi) + " dpi, " + std::to_string(lines) + " lines");
    ASSERT_EQ(lines > 1, c.Wraps);
    const std::u16string base = document.AsSVG(false, true, properties_, false, c.Width, 1, c.Dpi, 0);
    const std::u16string scaled = document.AsSVG(false, true, properties_, false, c.Width, c.Scale, c.Dpi, 0);
    EXPECT_TRUE(IsScaledPicture(scaled, base, c.Scale, 2 * c.Scale));
  }
}

// A formula as wide as the limit at the base resolution still fits the scaled limit, and one
// a pixel wider than the limit does not, whatever the unit of the limit.
TEST_F(SvgLineBreaks, AFormulaFitsTheScaledLimitExactlyWhenItFitsTheBaseOne) {
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> dc = scratch.CreateContext();
  TEquationLayoutInfo layout;
  layout.DC = dc.get();
  layout.Properties = &properties_;
  auto unbroken = [&](TMathAtomList& AList, int32_t APpi) {
    layout.PixelsPerInch = APpi;
    TLayoutData box;
    TRect ink;
    AList.GetListViewInfo()->PrepareList(layout, true, TTeXSize::Empty(), box, ink);
    return box.Width;
  };
  struct Case {
    const char16_t* Latex;
    int32_t Ppi;
    int32_t BasePpi;
  };
  const Case cases[] = {
      {kQuadratic, 384, 96}, {kSum, 384, 96}, {kSum, 240, 120}, {u"\\int_0^1 f(x)\\,dx", 288, 96}, {kQuadratic, 96, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.Latex) + " at " + std::to_string(c.Ppi) + " from " + std::to_string(c.BasePpi));
    const std::unique_ptr<TMathAtomList> list = ReadLatex(c.Latex);
    TMathAtomList* const lists[] = {list.get()};
    const int32_t base = unbroken(*list, c.BasePpi);
    const int32_t scaled = unbroken(*list, c.Ppi);
    for (const int32_t limit : {base, base - 1}) {
      layout.PixelsPerInch = c.Ppi;
      const TTeXSize width =
          ScaledWidthLimit(TTeXSize::GetSize(limit, TSizeDimension::sdPixel), layout, c.BasePpi, lists);
      EXPECT_EQ(scaled <= width.DefaultSize(layout), base <= limit) << limit << " of " << base;
    }
    // A limit in a length of the page: the same as that length in pixels of the base.
    layout.PixelsPerInch = c.BasePpi;
    const TTeXSize centimetres = TTeXSize::GetSize(5, TSizeDimension::sdCentimeter);
    const int32_t inBase = centimetres.DefaultSize(layout);
    layout.PixelsPerInch = c.Ppi;
    EXPECT_EQ(ScaledWidthLimit(centimetres, layout, c.BasePpi, lists).DefaultSize(layout),
              ScaledWidthLimit(TTeXSize::GetSize(inBase, TSizeDimension::sdPixel), layout, c.BasePpi, lists)
                  .DefaultSize(layout));
  }
}

}  // namespace
}  // namespace formulant
