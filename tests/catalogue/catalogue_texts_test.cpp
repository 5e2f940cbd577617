// The catalogue's texts: every symbol and template reads with the LaTeX reader, and every hint
// and name resolves in each language of the string table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "atoms/list/math_list.h"
#include "catalogue/math_images.h"
#include "catalogue/math_symbols.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/math_error.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// Empty when the text reads; otherwise the reader's message.
std::string ReadError(std::u16string_view text) {
  try {
    auto list = ReadLatex(text);
    if (!list) return "no list";
    return {};
  } catch (const EMathException& e) {
    return e.what();
  }
}

// Glimmet's slots filled the way its main form fills them: the main slot and the others
// each with a letter.
std::u16string FillSlots(std::u16string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'%') {
      out += u'x';
      ++i;
    } else {
      out += u'y';
    }
  }
  return out;
}

TEST(CatalogueTexts, EverySymbolCommandReads) {
  ASSERT_NE(ReadError(u"\\frac{"), "");  // the check tells a text that does not read
  auto symbols = MathSymbolTable();
  for (size_t i = 0; i < symbols.size(); ++i)
    EXPECT_EQ(ReadError(symbols[i].Command), "") << "symbol " << i + 1 << ": " << U8(symbols[i].Command);
}

TEST(CatalogueTexts, EveryTemplateReadsInBothSpellings) {
  auto quillet = MathExpressionTable();
  auto glimmet = ImageExpressionTable();
  for (size_t i = 0; i < quillet.size(); ++i) {
    EXPECT_EQ(ReadError(quillet[i].Command), "") << "template " << i << ": " << U8(quillet[i].Command);
    auto filled = FillSlots(glimmet[i].Command);
    EXPECT_FALSE(HasTemplateMarks(filled));
    EXPECT_EQ(ReadError(filled), "") << "template " << i << ": " << U8(filled);
  }
}

class CatalogueHints : public ::testing::TestWithParam<const TMathLanguageClass* (*)()> {
 protected:
  void SetUp() override { SetMathLanguage(GetParam()()); }
  void TearDown() override { SetMathLanguage(TMathEngUSLanguage::Class()); }

  static std::u16string Hint(TMathStringId id, std::u16string_view param) {
    return param.empty() ? GetMathString(id) : FormatMathString(id, {std::u16string(param)});
  }
};

TEST_P(CatalogueHints, EveryHintAndNameResolvesToAText) {
  for (const auto& s : MathSymbolTable())
    EXPECT_FALSE(Hint(s.Hint, s.Param).empty()) << s.Hint << " " << U8(s.Command);
  for (const auto& e : MathExpressionTable()) {
    auto text = Hint(e.Hint, e.Param);
    EXPECT_FALSE(text.empty()) << e.Hint;
    if (!e.Param.empty()) { EXPECT_NE(text.find(e.Param), std::u16string::npos) << U8(text); }
  }
  for (int i = 0; i < 15; ++i)
    EXPECT_FALSE(GetMathString(SymbolTypeStringId(static_cast<TMathSymbolType>(i))).empty()) << i;
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(GetMathString(SymbolFilterStringId(static_cast<TMathSymbolFilter>(i))).empty()) << i;
  for (int i = 0; i < 38; ++i)
    EXPECT_FALSE(GetMathString(ExpressionTypeStringId(static_cast<TMathExpressionType>(i))).empty()) << i;
  for (int i = 0; i < 11; ++i)
    EXPECT_FALSE(GetMathString(ExpressionFilterStringId(static_cast<TMathExpressionFilterType>(i))).empty()) << i;
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueHints,
                         ::testing::Values(&TMathEngUSLanguage::Class, &TMathRusLanguage::Class));

// Glimmet's hints are Quillet's English ones, formatted, except where it words them itself.
TEST(CatalogueGlimmetHints, AreTheEnglishHintsWithTheParamPutIn) {
  SetMathLanguage(TMathEngUSLanguage::Class());
  auto english = [](TMathStringId id, std::u16string_view param) {
    return param.empty() ? GetMathString(id) : FormatMathString(id, {std::u16string(param)});
  };
  const std::set<size_t> ownSymbolHints = {81, 343, 395, 396};
  auto qs = MathSymbolTable();
  auto gs = ImageSymbolTable();
  for (size_t i = 0; i < qs.size(); ++i) {
    if (ownSymbolHints.count(i + 1)) continue;
    EXPECT_EQ(U8(gs[i].Hint), U8(english(qs[i].Hint, qs[i].Param))) << "symbol " << i + 1;
  }
  EXPECT_EQ(U8(gs[109].Hint), "Script Capital A");
  EXPECT_EQ(U8(english(qs[109].Hint, qs[109].Param)), "Script Capital A");
  EXPECT_EQ(U8(gs[80].Hint), "Phi Variant");
  EXPECT_EQ(U8(gs[394].Hint), "Precedes or Equivalent To");

  auto qe = MathExpressionTable();
  auto ge = ImageExpressionTable();
  EXPECT_EQ(U8(english(qe[204].Hint, qe[204].Param)), "2x2 Empty Matrix");
  EXPECT_EQ(U8(english(qe[203].Hint, qe[203].Param)), "3x1 Empty Matrix");
  // Glimmet's empty matrices run in an order of their own, each hint naming its own shape.
  EXPECT_EQ(U8(ge[203].Hint), "1x3 Empty Matrix");
  EXPECT_EQ(U8(ge[204].Hint), "3x1 Empty Matrix");
  EXPECT_EQ(U8(ge[143].Hint), "Sin \xCE\xB8");
  for (size_t i = 0; i < 201; ++i)
    if (i != 143) { EXPECT_EQ(U8(ge[i].Hint), U8(english(qe[i].Hint, qe[i].Param))) << "template " << i; }
}

}  // namespace
}  // namespace formulant
