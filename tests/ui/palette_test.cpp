// The theme palette of the colour choosers: its cells' colours and names, the cells outside
// it, the names of colours it does not hold, and the pictures of its cells.
#include <gtest/gtest.h>

#include <utility>

#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_localize.h"
#include "ui/colors/color_cell_glyph.h"
#include "ui/colors/color_hls.h"
#include "ui/colors/color_palette.h"

namespace formulant {
namespace {

class ThemePalette : public ::testing::Test {
 protected:
  void SetUp() override { SetMathLanguage(TMathEngUSLanguage::Class()); }

  std::string HintOf(int ARow, int AColumn, TColor* AColor = nullptr) const {
    std::u16string hint = u"stale";
    const TColor colour = palette.GetColor(ARow, AColumn, hint);
    if (AColor) *AColor = colour;
    return Utf16ToUtf8(hint);
  }

  TMSWord2007ColorPalette palette;
};

TEST_F(ThemePalette, IsSevenRowsOfTenWithMoreColors) {
  int rows = 0, columns = 0;
  bool more = false;
  palette.GetProperties(rows, columns, more);
  EXPECT_EQ(rows, 7);
  EXPECT_EQ(columns, 10);
  EXPECT_TRUE(more);
  EXPECT_EQ(palette.Cells().size(), 70u);
}

TEST_F(ThemePalette, CellsCarryTheirColourAndName) {
  struct Case {
    int row, column;
    TColor colour;
    const char* name;
  };
  const Case cases[] = {
      // a tint: the blue lightened by 80 percent
      {1, 4, RGBColor(0xDB, 0xE5, 0xF1), "Blue, Lighter 80%"},
      // a shade: the tan with its luminance cut to a tenth
      {5, 2, RGBColor(0x1D, 0x1B, 0x10), "Tan, Darker 90%"},
      {0, 0, RGBColor(0xFF, 0xFF, 0xFF), "White"},
      {0, 9, RGBColor(0xF7, 0x96, 0x46), "Orange"},
      {1, 1, RGBColor(0x7F, 0x7F, 0x7F), "Black, Lighter 50%"},
      {5, 0, RGBColor(0x7F, 0x7F, 0x7F), "White, Darker 50%"},
      {4, 3, RGBColor(0x17, 0x36, 0x5D), "Dark Blue, Darker 25%"},
      {6, 0, RGBColor(0xC0, 0x00, 0x00), "Dark Red"},
      {6, 9, RGBColor(0x70, 0x30, 0xA0), "Purple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << ", " << c.column);
    TColor colour = clNone;
    EXPECT_EQ(HintOf(c.row, c.column, &colour), c.name);
    EXPECT_EQ(colour, c.colour);
  }
}

// Every column's changes fall from row 1 to row 5, and so does the luminance of its cells.
TEST_F(ThemePalette, LuminanceFallsDownEachColumn) {
  for (int column = 0; column < 10; ++column) {
    SCOPED_TRACE(column);
    std::u16string hint;
    for (int row = 1; row < 5; ++row)
      EXPECT_GT(ColorRGBToHLS(palette.GetColor(row, column, hint)).Luminance,
                ColorRGBToHLS(palette.GetColor(row + 1, column, hint)).Luminance)
          << row;
  }
}

TEST_F(ThemePalette, CellsOutsideThePaletteAreNoColour) {
  const std::pair<int, int> outside[] = {{7, 0}, {-1, 0}, {0, -1}, {6, 10}, {100000, 5}, {-2147483647, -10}};
  for (auto [row, column] : outside) {
    TColor colour = clBlack;
    EXPECT_EQ(HintOf(row, column, &colour), "") << row << ", " << column;
    EXPECT_EQ(colour, clNone) << row << ", " << column;
  }
}

TEST_F(ThemePalette, ColourNamesComeFromTheFirstMatchingCell) {
  // grey 7F7F7F is both "Black, Lighter 50%" (row 1) and "White, Darker 50%" (row 5)
  EXPECT_EQ(Utf16ToUtf8(palette.GetColorName(RGBColor(0x7F, 0x7F, 0x7F))), "Black, Lighter 50%");
  EXPECT_EQ(Utf16ToUtf8(palette.GetColorName(RGBColor(0xFF, 0x00, 0x00))), "Red");
  EXPECT_EQ(Utf16ToUtf8(palette.GetColorName(RGBColor(0x12, 0x34, 0x56))), "");
  EXPECT_EQ(Utf16ToUtf8(palette.GetColorName(clNone)), "");
  EXPECT_EQ(Utf16ToUtf8(palette.GetColorName(clDefault)), "");
}

TEST_F(ThemePalette, NamesFollowTheLanguage) {
  const std::string english = HintOf(1, 4);
  SetMathLanguage(MathLanguages().Classes().back());
  const std::string other = HintOf(1, 4);
  SetMathLanguage(TMathEngUSLanguage::Class());
  ASSERT_GT(MathLanguages().Classes().size(), 1u);
  EXPECT_NE(other, english);
  EXPECT_NE(other.find("80"), std::string::npos);
}

TEST(ColorCellGlyph, KeyFrameIsSeeThroughAndNeverEatsTheCell) {
  struct Case {
    TColor colour;
    TColor key;
  };
  const Case cases[] = {
      {RGBColor(0xFF, 0x00, 0x00), clWhite},  // a red key would hide a pure red cell
      {RGBColor(0xFE, 0x00, 0x00), RGBColor(0xFF, 0x00, 0x00)},
      {clWhite, RGBColor(0xFF, 0x00, 0x00)},
      {RGBColor(0x4F, 0x81, 0xBD), RGBColor(0xFF, 0x00, 0x00)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.colour);
    EXPECT_EQ(ColorCellKeyColor(c.colour), c.key);
    const QImage glyph = MakeColorCellGlyph(c.colour, 14);
    ASSERT_EQ(glyph.size(), QSize(14, 14));
    const QRgb expected = qRgb(GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour));
    for (int at : {0, 13}) {
      EXPECT_EQ(qAlpha(glyph.pixel(at, 7)), 0);  // the outer ring
      EXPECT_EQ(qAlpha(glyph.pixel(7, at)), 0);
    }
    EXPECT_EQ(glyph.pixel(1, 7), qRgb(0xA0, 0xA0, 0xA0));  // the border
    EXPECT_EQ(glyph.pixel(12, 12), qRgb(0xA0, 0xA0, 0xA0));
    for (int at : {2, 7, 11}) EXPECT_EQ(glyph.pixel(at, at), expected);  // the colour inside
  }
}

}  // namespace
}  // namespace formulant
