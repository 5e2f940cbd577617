/*
 * Turns option text into values and back, and checks both directions: font sizes are held as whole
 * numbers of half points, TeX dimensions as a size object. Tables pair an input with its expected
 * outcome, and a round trip ties the font size writer to its parser.
 */
#include "glimmet/app/option_values.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// The bounds apply to the points as written, not to the rounded half points: 499.9 doubles to
// 999.8 and rounds to 1000, the very value 500 would give, yet 500 is refused.
TEST(OptionValues, FontSizeReadsOnlyBetweenZeroAndFiveHundred) {
  struct Case {
    const char16_t* Text;
    char16_t Separator;
    std::optional<int32_t> Expected;
  };
  const Case cases[] = {
      {u"12", u'.', 24},   {u"12.5", u'.', 25},  {u"12,5", u',', 25},   {u" 9 ", u'.', 18},
      {u"499.9", u'.', 1000}, {u"0.3", u'.', 1},
      {u"0.25", u'.', std::nullopt},  // half a half point rounds to none
      {u"500", u'.', std::nullopt}, {u"0", u'.', std::nullopt},     {u"-4", u'.', std::nullopt},
      {u"", u'.', std::nullopt},    {u".", u'.', std::nullopt},     {u"12,5", u'.', std::nullopt},
      {u"1.2.3", u'.', std::nullopt}, {u"12pt", u'.', std::nullopt}, {u"99999999999999999999", u'.', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFontSize(c.Text, c.Separator), c.Expected) << Utf16ToUtf8(c.Text);
}

TEST(OptionValues, FontSizeTextShowsHalfPoints) {
  EXPECT_EQ(Utf16ToUtf8(FontSizeText(24, u'.')), "12");
  EXPECT_EQ(Utf16ToUtf8(FontSizeText(25, u',')), "12,5");
  // Odd sizes write a half and even ones do not, so the loop covers both shapes of the text.
  for (int32_t size = 1; size < 200; ++size) EXPECT_EQ(ParseFontSize(FontSizeText(size, u'.'), u'.'), size);
}

TEST(OptionValues, DimensionIsTheWholeText) {
  struct Case {
    const char16_t* Text;
    bool Reads;
  };
  const Case cases[] = {
      {u"10pt", true},  {u"2.5em", true}, {u"default", true}, {u"DEFAULT", true},
      {u"def", false},  {u"10", false},   {u"10pt x", false}, {u"", false},
  };
  for (const Case& c : cases) {
    TTeXSize size;
    EXPECT_EQ(ParseTeXDimension(c.Text, size), c.Reads) << Utf16ToUtf8(c.Text);
  }
  TTeXSize size;
  ASSERT_TRUE(ParseTeXDimension(u"10pt", size));
  EXPECT_TRUE(size.IsEqual(TTeXSize::GetSize(10, TSizeDimension::sdPoint)));
}

}  // namespace
}  // namespace formulant
