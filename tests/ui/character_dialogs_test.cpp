// The character and delimiter dialogs, and the list of installed math fonts their font
// boxes offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundations/fonts/math_table.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/dialogs/math_font_list.h"

namespace formulant {
namespace {

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

TEST(InstalledMathFonts, IsTheValidMathFontsLookedUpOnce) {
  const std::vector<std::u16string>& first = InstalledMathFonts();
  EXPECT_EQ(&first, &InstalledMathFonts()) << "the list is kept, not looked up again";
  EXPECT_EQ(first, TMathTable::EnumMathFonts());
  ASSERT_FALSE(first.empty()) << "the test machine has math fonts installed";
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(TMathTable::IsValidMathFont(first[i]));
    if (i > 0) EXPECT_LT(Lower(first[i - 1]), Lower(first[i])) << "sorted, each once";
  }
}

}  // namespace
}  // namespace formulant
