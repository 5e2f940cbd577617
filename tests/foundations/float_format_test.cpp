/*
 * Checks that a double turns into the same text whatever the locale: the fixture installs a comma
 * as decimal separator, and a table of values fixes the digits and the notation.
 */
#include "foundations/text/float_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

// A numeric facet with a comma, so that any reliance on the C++ locale shows.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locale owns the facet and deletes it, so the new needs no matching delete.
    FOld = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // Installed names differ between systems. If none is found the C locale stays as it was, and
    // the C++ one still has the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
      if (std::setlocale(LC_ALL, name)) break;
  }
  void TearDown() override {
    std::locale::global(FOld);
    std::setlocale(LC_ALL, "C");
  }
  std::locale FOld;
};

TEST_F(GermanLocale, FloatToInvariantStrUsesFullStopAndGeneralFormat) {
  struct Case {
    double v;
    const char16_t* text;
  };
  // Fifteen significant digits are kept. Plain notation ends between 999999999999999 and 1E15 at
  // the top, and between 0.00001 and 1E-6 at the bottom.
  const Case cases[] = {
      {0.5, u"0.5"},
      {2, u"2"},
      {-2, u"-2"},
      {0, u"0"},
      {-0.0, u"0"},
      {1.5, u"1.5"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {123456.789, u"123456.789"},
      {0.00001, u"0.00001"},
      {0.000012345, u"0.000012345"},
      {0.000001, u"1E-6"},
      {-0.0000025, u"-2.5E-6"},
      {999999999999999, u"999999999999999"},
      {1e15, u"1E15"},
      {1.5e20, u"1.5E20"},
      {123456789012345678.0, u"1.23456789012346E17"},
      {72.27, u"72.27"},
      {28.452755905511811024, u"28.4527559055118"},
      {9.9999999999999999e-6, u"0.00001"},
      {1e300, u"1E300"},
      {5e-324, u"4.94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToInvariantStr(c.v), c.text) << c.v;
}

}  // namespace
}  // namespace formulant
