// The English and Russian tables side by side: the same ids in the same order, and per id the
// same placeholders, access-key presence and caption|hint split; Russian texts translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "localization/tables/math_string_tables.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// The ids whose text is the same in both languages: OK, the character code, the short names of
// the font constants, the subtraction break styles, the percentages and a formula template.
bool IsIdenticalId(TMathStringId id) {
  struct Range {
    TMathStringId first, last;
  };
  static const Range ranges[] = {{1000, 1000}, {1155, 1155}, {3200, 3250}, {6030, 6032}, {6092, 6102}, {7711, 7715},
                                 {7805, 7809}, {8101, 8108}, {8110, 8110}, {10756, 10756}};
  return std::any_of(std::begin(ranges), std::end(ranges), [id](const Range& r) { return r.first <= id && id <= r.last; });
}

// The length of the placeholder at `pos` ("%s", "%d", "%.4x", "%0:s", "%%"), or 0 where none is.
size_t PlaceholderLength(const std::string& text, size_t pos) {
  if (text[pos] != '%' || pos + 1 >= text.size()) return 0;
  if (text[pos + 1] == '%') return 2;
  size_t i = pos + 1;
  auto digits = [&] {
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  };
  digits();
  if (i < text.size() && text[i] == ':') {
    ++i;
  } else {
    i = pos + 1;
  }
  if (i < text.size() && text[i] == '-') ++i;
  digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits();
  }
  if (i < text.size() && std::strchr("sduxSDUX", text[i]) != nullptr) return i + 1 - pos;
  return 0;
}

// The placeholders of a text in order.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size();) {
    size_t length = PlaceholderLength(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    found.push_back(text.substr(i, length));
    i += length;
  }
  return found;
}

// The Latin words of a text, lower-cased: runs of two or more letters, leaving out placeholders,
// LaTeX commands (after "\") and file extensions (after ".").
std::set<std::string> LatinWords(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size();) {
    size_t length = PlaceholderLength(text, i);
    plain += length == 0 ? text.substr(i, 1) : std::string(" ");
    i += length == 0 ? 1 : length;
  }
  std::set<std::string> words;
  for (size_t i = 0; i < plain.size();) {
    if (!std::isalpha(static_cast<unsigned char>(plain[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < plain.size() && std::isalpha(static_cast<unsigned char>(plain[i]))) ++i;
    bool command = start > 0 && (plain[start - 1] == '\\' || plain[start - 1] == '.');
    if (!command && i - start >= 2) {
      std::string word = plain.substr(start, i - start);
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      words.insert(word);
    }
  }
  return words;
}

// Names that stay in Latin letters in a Russian text: the product, formats, a platform, MathML
// element names and the letters of formula examples.
const std::set<std::string> kLatinNames = {"formulant", "mathml", "latex", "mathjax",     "omml",         "jpeg",
                                           "png",       "windows", "xor",   "abc",         "mprescripts",  "mmultiscripts"};

TEST(StringTables, CheckersFindPlaceholdersAndLatinWords) {
  EXPECT_EQ(Placeholders("count (%d found, %d required) in \"%s\", 100%%, U+%.4x, %1:s, 50 %"),
            (std::vector<std::string>{"%d", "%d", "%s", "%%", "%.4x", "%1:s"}));
  EXPECT_EQ(LatinWords("Files \\root (*.eqx) %s x MathML, Cos"),
            (std::set<std::string>{"files", "mathml", "cos"}));
}

TEST(StringTables, HoldTheSameIdsInTheSameFillOrder) {
  auto english = EnglishMathStrings();
  auto russian = RussianMathStrings();
  ASSERT_EQ(english.size(), kMathStringCount);
  ASSERT_EQ(russian.size(), kMathStringCount);
  for (size_t i = 0; i < english.size(); ++i) ASSERT_EQ(english[i].Id, russian[i].Id) << i;
  // Id 1 with the empty text first; 1 .. 3409 and then 4000 .. 12048, ascending but for 6033,
  // which follows 6042; no id twice.
  EXPECT_EQ(english[0].Id, 1u);
  EXPECT_TRUE(english[0].Text.empty());
  EXPECT_TRUE(russian[0].Text.empty());
  std::vector<TMathStringId> ids;
  for (const auto& e : english) ids.push_back(e.Id);
  auto at6033 = std::find(ids.begin(), ids.end(), 6033u);
  ASSERT_NE(at6033, ids.end());
  EXPECT_EQ(*(at6033 - 1), 6042u);
  ids.erase(at6033);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(ids.back(), 12048u);
}

TEST(StringTables, RussianTextsKeepPlaceholdersAccessKeysAndHintSplit) {
  auto english = EnglishMathStrings();
  auto russian = RussianMathStrings();
  ASSERT_EQ(english.size(), russian.size());
  for (size_t i = 0; i < english.size(); ++i) {
    std::u16string en(english[i].Text), ru(russian[i].Text);
    TMathStringId id = english[i].Id;
    EXPECT_EQ(Placeholders(U8(en)), Placeholders(U8(ru))) << id;
    EXPECT_EQ(en.find(u'&') != std::u16string::npos, ru.find(u'&') != std::u16string::npos) << id;
    EXPECT_EQ(std::count(en.begin(), en.end(), u'|'), std::count(ru.begin(), ru.end(), u'|')) << id;
    EXPECT_EQ(en.find(u"\r\n") != std::u16string::npos, ru.find(u"\r\n") != std::u16string::npos) << id;
  }
}

TEST(StringTables, RussianTextsAreTranslatedButForTheIdenticalOnes) {
  auto english = EnglishMathStrings();
  auto russian = RussianMathStrings();
  ASSERT_EQ(english.size(), russian.size());
  size_t identical = 0;
  std::set<std::string> namesUsed;
  for (size_t i = 0; i < english.size(); ++i) {
    TMathStringId id = english[i].Id;
    if (id == 1) continue;
    if (IsIdenticalId(id)) {
      ++identical;
      EXPECT_EQ(U8(english[i].Text), U8(russian[i].Text)) << id;
      continue;
    }
    EXPECT_NE(U8(english[i].Text), U8(russian[i].Text)) << id;
    std::set<std::string> englishWords = LatinWords(U8(english[i].Text));
    for (const std::string& word : LatinWords(U8(russian[i].Text))) {
      if (!englishWords.count(word)) continue;
      if (kLatinNames.count(word)) {
        namesUsed.insert(word);
        continue;
      }
      ADD_FAILURE() << id << ": the Russian text keeps the English word \"" << word << "\": " << U8(russian[i].Text);
    }
  }
  EXPECT_EQ(identical, 87u);
  // Every allowed name is needed by some text; a name no text needs is dropped from the list.
  for (const std::string& name : kLatinNames) EXPECT_TRUE(namesUsed.count(name)) << name;
}

TEST(StringTables, RussianWordsTwoErrorsThatEnglishRepeats) {
  std::map<TMathStringId, std::u16string_view> english, russian;
  for (const auto& e : EnglishMathStrings()) english[e.Id] = e.Text;
  for (const auto& e : RussianMathStrings()) russian[e.Id] = e.Text;
  EXPECT_EQ(english[12005], english[12041]);
  EXPECT_NE(russian[12005], russian[12041]);
}

// A rule (the filled bar of a fraction, a radical or the rule atom) is a "черта" in Russian
// typesetting; "линейка" reads as a ruler, the drawing tool.
TEST(StringTables, RussianNamesARuleByTheTypographicTerm) {
  auto english = EnglishMathStrings();
  auto russian = RussianMathStrings();
  ASSERT_EQ(english.size(), russian.size());
  size_t rules = 0;
  for (size_t i = 0; i < english.size(); ++i) {
    auto letter = [](char16_t c) { return c < 128 && std::isalpha(c); };
    std::u16string en(english[i].Text);
    std::transform(en.begin(), en.end(), en.begin(),
                   [](char16_t c) { return c < 128 ? static_cast<char16_t>(std::tolower(c)) : c; });
    const size_t at = en.find(u"rule");
    const bool isRule = at != std::u16string::npos && (at == 0 || !letter(en[at - 1])) &&
                        (at + 4 == en.size() || !letter(en[at + 4]) || en[at + 4] == u's');
    if (!isRule) continue;
    ++rules;
    const std::u16string_view ru = russian[i].Text;
    SCOPED_TRACE(english[i].Id);
    EXPECT_TRUE(ru.find(u"\u0447\u0435\u0440\u0442") != ru.npos || ru.find(u"\u0427\u0435\u0440\u0442") != ru.npos)
        << U8(ru);
    EXPECT_EQ(ru.find(u"\u043B\u0438\u043D\u0435\u0439\u043A"), ru.npos) << U8(ru);
    EXPECT_EQ(ru.find(u"\u041B\u0438\u043D\u0435\u0439\u043A"), ru.npos) << U8(ru);
  }
  EXPECT_GE(rules, 8u);  // the rule atom's action, dialog and properties, the font's rule thicknesses
}

// Within a menu or dialog (a block of a hundred ids) whose English access keys are all
// different, the Russian ones are too.
TEST(StringTables, RussianAccessKeysStayUniqueWhereTheEnglishAre) {
  std::map<TMathStringId, std::vector<std::pair<std::u16string, std::u16string>>> blocks;
  auto english = EnglishMathStrings();
  auto russian = RussianMathStrings();
  ASSERT_EQ(english.size(), russian.size());
  for (size_t i = 0; i < english.size(); ++i)
    if (english[i].Text.find(u'&') != std::u16string_view::npos)
      blocks[english[i].Id / 100].emplace_back(std::u16string(english[i].Text), std::u16string(russian[i].Text));
  size_t checked = 0;
  for (const auto& [block, texts] : blocks) {
    std::set<char16_t> englishKeys, russianKeys;
    for (const auto& [en, ru] : texts) {
      englishKeys.insert(static_cast<char16_t>(std::towlower(en[en.find(u'&') + 1])));
      char16_t key = ru[ru.find(u'&') + 1];
      // Lower-case of the Cyrillic capitals the keys use.
      if (key >= u'\u0410' && key <= u'\u042F') key = static_cast<char16_t>(key + 0x20);
      if (key == u'\u0401') key = u'\u0451';
      russianKeys.insert(key);
    }
    if (englishKeys.size() != texts.size()) continue;
    ++checked;
    EXPECT_EQ(russianKeys.size(), texts.size()) << "ids " << block * 100 << "..";
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace formulant
