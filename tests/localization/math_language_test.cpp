#include "localization/math_language.h"

#include <gtest/gtest.h>

#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// A language filled from a list of its own, in the order given.
class TListLanguage : public TMathLanguage {
 public:
  explicit TListLanguage(std::vector<TMathStringEntry> items) : FItems(std::move(items)) {}
  void InitStrings() override { FillFrom(FItems); }
  std::u16string GetCompanyName() const override { return u"Test"; }
  uint32_t GetLocaleId() const override { return 0; }
  std::u16string GetNativeName() const override { return u"Test"; }
  std::u16string GetEnglishName() const override { return u"Test"; }

 private:
  std::vector<TMathStringEntry> FItems;
};

TEST(MathLanguage, FillsInItsOrderAndSortsOnTheFirstLookup) {
  TListLanguage language({{1, u""}, {1511, u"Cut|Cut the selection"}, {30, u"thirty"}, {1000, u"OK"}, {30, u"again"},
                          {0xFFFFFFFF, u"last"}});
  EXPECT_FALSE(language.Init());
  language.InitStrings();
  EXPECT_TRUE(language.Init());
  EXPECT_TRUE(language.Modified());
  EXPECT_EQ(language.GetStringCount(), 6u);

  // Until a lookup, the positions are those of the fill.
  int64_t id = 0;
  EXPECT_EQ(language.GetStringData(2, id), u"thirty");
  EXPECT_EQ(id, 30);

  struct Case {
    TMathStringId id;
    bool present;
    const char16_t* text;
  };
  const Case cases[] = {
      {1, true, u""},              // present and empty
      {999, false, u"kept"},       // absent: the text is left alone
      {1000, true, u"OK"},
      {30, true, u"thirty"},       // the first of a run of one id, as filled
      {0xFFFFFFFF, true, u"last"}, // the largest id sorts last, not as a negative number
      {0, false, u"kept"},
  };
  for (const auto& c : cases) {
    std::u16string text = u"kept";
    EXPECT_EQ(language.GetIsString(c.id, text), c.present) << c.id;
    EXPECT_EQ(text, c.text) << c.id;
    EXPECT_EQ(language.GetString(c.id), c.present ? c.text : u"") << c.id;
  }
  EXPECT_FALSE(language.Modified());

  // Sorted now: ids ascend, positions beyond the list give id -1 and the empty text.
  int64_t previous = -1;
  for (size_t i = 0; i < language.GetStringCount(); ++i) {
    language.GetStringData(static_cast<std::ptrdiff_t>(i), id);
    EXPECT_LE(previous, id);
    previous = id;
  }
  for (std::ptrdiff_t outside : {std::ptrdiff_t{-1}, std::ptrdiff_t{6}}) {
    id = 7;
    EXPECT_EQ(language.GetStringData(outside, id), u"");
    EXPECT_EQ(id, -1);
  }
}

TEST(MathLanguageList, FindIndexGivesThePositionOrTheInsertionPoint) {
  TMathLanguageList list;
  for (TMathStringId id : {50u, 10u, 30u, 30u, 20u}) list.Add(id, u"x");
  EXPECT_EQ(list.IndexOfString(30), 2);  // sorts first: 10 20 30 30 50
  EXPECT_EQ(list.IndexOfString(40), -1);
  struct Case {
    TMathStringId id;
    bool found;
    size_t index;
  };
  const Case cases[] = {{5, false, 0}, {10, true, 0}, {30, true, 2}, {40, false, 4}, {50, true, 4}, {60, false, 5}};
  for (const auto& c : cases) {
    size_t index = 99;
    EXPECT_EQ(list.FindIndex(c.id, index), c.found) << c.id;
    EXPECT_EQ(index, c.index) << c.id;
  }
}

TEST(MathLanguageList, NormalizeDropsAccessKeysAndSplitsCaptionFromHint) {
  TMathLanguageList list;
  list.Add(1511, u"Cut|Cut the selection and put it on the clipboard");
  list.Add(1502, u"&Open...");
  list.Add(1, u"");
  list.Add(7416, u"Minimum &distance bet&ween columns:");
  list.Add(1300, u"Formulant Files (*.eqx)|*.eqx|more");
  list.Add(9, u"a && b");
  const std::vector<std::u16string> expected = {
      u"1 ",
      u"9 a  b",
      u"1300 Formulant Files (*.eqx)",
      u"1300 *.eqx|more",
      u"1502 Open...",
      u"1511 Cut",
      u"1511 Cut the selection and put it on the clipboard",
      u"7416 Minimum distance between columns:",
  };
  auto lines = list.Normalize();
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(U8(lines[i]), U8(expected[i])) << i;
}

}  // namespace
}  // namespace formulant
