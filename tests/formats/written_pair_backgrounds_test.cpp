// A background on a side of a pair of stretched delimiters (\left, \middle, \right): LaTeX and
// MathJax take the sides only as items of the row they pair in, never inside a box, so the
// clients' texts keep every side out of the background boxes and draw it without its
// background; whatever else the background covers keeps it. Each client text pairs its sides in
// one group, and read back draws as the formula with the sides' backgrounds left out; the native
// text and MathML keep them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/formats/read_back_util.h"

namespace formulant::test {
namespace {

// Whether every \left of the text closes with a \right in the group it opens in, and every
// \middle stands in the group of an open \left: what LaTeX and MathJax ask of a pair.
// The definitions a text starts with (\mleft and \mright stand for \left and \right) are
// passed over.
bool SidesPairInOneGroup(std::u16string_view AText, std::string& AWhy) {
  for (size_t at = AText.find(u"\\newcommand"); at != AText.npos; at = AText.find(u"\\newcommand")) {
    // The name, the optional argument count and the body: the braced groups that follow.
    size_t i = at + 11;
    for (int groups = 0; groups < 2 && i < AText.size();) {
      if (AText[i] == u'[') {
        i = AText.find(u']', i) + 1;
        continue;
      }
      if (AText[i] != u'{') {
        ++i;
        continue;
      }
      int nested = 0;
      do {
        if (AText[i] == u'\\') ++i;
        else if (AText[i] == u'{') ++nested;
        else if (AText[i] == u'}') --nested;
        ++i;
      } while (nested > 0 && i < AText.size());
      ++groups;
    }
    AText = AText.substr(i);
  }
  std::vector<int> open;  // the group depth of each open \left
  int depth = 0;
  auto command = [&](size_t AAt, std::u16string_view AName) {
    if (AText.substr(AAt + 1, AName.size()) != AName) return false;
    const size_t after = AAt + 1 + AName.size();
    return after >= AText.size() || !((AText[after] >= u'a' && AText[after] <= u'z') ||
                                      (AText[after] >= u'A' && AText[after] <= u'Z'));
  };
  for (size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (c == u'\\') {
      if (command(i, u"left") || command(i, u"mleft")) {
        open.push_back(depth);
      } else if (command(i, u"middle")) {
        if (open.empty() || open.back() != depth) return AWhy = "\\middle outside its pair's group", false;
      } else if (command(i, u"right") || command(i, u"mright")) {
        if (open.empty() || open.back() != depth) return AWhy = "\\right outside its \\left's group", false;
        open.pop_back();
      }
      ++i;  // the escaped character
    } else if (c == u'{') {
      ++depth;
    } else if (c == u'}') {
      if (!open.empty() && open.back() == depth) return AWhy = "a group closes before its \\right", false;
      --depth;
    }
  }
  if (!open.empty()) return AWhy = "a \\left without its \\right", false;
  return true;
}

struct TCase {
  const char16_t* Formula;
  const char16_t* AsClientsDrawIt;  // the formula with the sides' backgrounds left out
};

constexpr TCase kCases[] = {
    {u"\\pagecolor{yellow}\\left(a\\right)", u"\\left(\\pagecolor{yellow}a\\pagecolor{default}\\right)"},
    {u"\\left(a\\pagecolor{yellow}b\\right)", u"\\left(a\\pagecolor{yellow}b\\pagecolor{default}\\right)"},
    {u"\\left(\\pagecolor{yellow}\\right)^{a}", u"\\left(\\right)^{a}"},
    {u"\\left(\\pagecolor{yellow}\\right)^{\\frac{a}{b}}", u"\\left(\\right)^{\\frac{a}{b}}"},
    {u"\\left(\\frac{a}{b}\\pagecolor{yellow}\\middle|b\\pagecolor{default}\\right)",
     u"\\left(\\frac{a}{b}\\middle|\\pagecolor{yellow}b\\pagecolor{default}\\right)"},
    {u"x\\pagecolor{yellow}\\left[a\\middle/b\\right]^{2}+c",
     u"x\\left[\\pagecolor{yellow}a\\pagecolor{default}\\middle/\\pagecolor{yellow}b\\pagecolor{default}\\right]^{2}"
     u"\\pagecolor{yellow}+c"},
    {u"\\pagecolor{yellow}\\mleft(a\\mright)=b", u"\\mleft(\\pagecolor{yellow}a\\pagecolor{default}\\mright)\\pagecolor{yellow}=b"},
    {u"\\frac{\\pagecolor{yellow}\\left.a\\right|_{0}}{2}",
     u"\\frac{\\left.\\pagecolor{yellow}a\\pagecolor{default}\\right|_{0}}{2}"},
    // A null delimiter of a fixed size stands alone: it keeps its box.
    {u"a=\\pagecolor{yellow}+\\Bigm. x\\left(\\pagecolor{default}y\\right)",
     u"a=\\pagecolor{yellow}+\\Bigm. x\\pagecolor{default}\\left(y\\right)"},
    {u"\\left(\\pagecolor{yellow}\\left[a\\right]\\right)",
     u"\\left(\\left[\\pagecolor{yellow}a\\pagecolor{default}\\right]\\right)"},
};

TEST(WrittenPairBackgrounds, ClientsDrawTheSidesWithoutTheirBackground) {
  for (const TCase& c : kCases) {
    std::string error;
    const std::unique_ptr<TMathDocument> formula = ReadBack(c.Formula, false, error);
    ASSERT_NE(formula, nullptr) << Shown(c.Formula) << ": " << error;
    const std::unique_ptr<TMathDocument> drawn = ReadBack(c.AsClientsDrawIt, false, error);
    ASSERT_NE(drawn, nullptr) << Shown(c.AsClientsDrawIt) << ": " << error;
    const std::u16string picture = fuzz::FormulaPicture(*drawn);
    // The two differ: the formula draws the sides' backgrounds.
    EXPECT_NE(fuzz::FormulaPicture(*formula), picture) << Shown(c.Formula);
    for (const TReadBackWriter writer : kClientLatexWriters) {
      const std::u16string text = Written(*formula, writer);
      std::string why;
      EXPECT_TRUE(SidesPairInOneGroup(text, why)) << Shown(c.Formula) << " as " << WriterName(writer) << ": " << why
                                                  << "\n" << Shown(text);
      const fuzz::TReadBack back = fuzz::ReadBack(*formula, picture, writer);
      EXPECT_FALSE(back.Difference) << Shown(c.Formula) << " as " << WriterName(writer) << ": "
                                    << back.Difference.value_or("") << "\n" << Shown(back.Text);
    }
  }
}

// A null side takes no room: its background, written or not, draws nothing.
TEST(WrittenPairBackgrounds, NullSidesWithABackgroundDrawNothing) {
  ExpectTextsDrawTheSame({u"\\pagecolor{yellow}\\left. x",
                          u"\\pagecolor{yellow}\\left. x\\right.",
                          u"\\pagecolor{yellow}\\mmiddle. x",
                          u"a\\left(b\\pagecolor{yellow}\\middle. c\\pagecolor{default}\\right)",
                          u"\\pagecolor{yellow}\\left.\\frac{a}{b}\\right.",
                          u"x\\pagecolor{yellow}\\left.y\\pagecolor{default}\\right."},
                         kReadBackWriters);
}

TEST(WrittenPairBackgrounds, TheNativeTextAndMathMLKeepTheSidesBackgrounds) {
  std::vector<std::u16string> formulas;
  for (const TCase& c : kCases) formulas.emplace_back(c.Formula);
  ExpectTextsDrawTheSame(formulas, std::span<const TReadBackWriter>(kMathMLReadBackWriters));
  ExpectTextsDrawTheSame(formulas, std::span<const TReadBackWriter>(kLatexWriters).first(1));
}

}  // namespace
}  // namespace formulant::test
