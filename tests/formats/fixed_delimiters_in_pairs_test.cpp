// A delimiter of a size of its own ("\bigl(", "\Biggr)", "\opsizel1em\langle") or a character
// set as one ("\Biggl x") inside a pair of stretching delimiters pairs with none of them: the
// pair stretches over it as over any item, as TeX's "\left" and "\right" do, and each text a
// writer writes of it reads back drawn the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "read_back_util.h"

namespace formulant {
namespace {

// Each fixed side, and the same atom in the command of its class, which no pair takes. The
// clients have no delimiter of a length of their own (written at its normal size), and read
// that one back only through our own texts.
constexpr std::u16string_view kLongFixedSide[2] = {u"\\opsizer2em )", u"\\mathclose{\\opsizer2em )}"};
constexpr std::u16string_view kFixedSides[][2] = {
    {u"\\bigl(", u"\\mathopen{\\bigl(}"},
    {u"\\Biggl|", u"\\mathopen{\\Biggl|}"},
    {u"\\Biggr)", u"\\mathclose{\\Biggr)}"},
    {u"\\Bigr\\rangle", u"\\mathclose{\\Bigr\\rangle}"},
    {u"\\Biggl x", u"\\mathopen{x}"},
    {u"\\opsizel1em \\langle", u"\\mathopen{\\opsizel1em \\langle}"},
};

// The pairs around it (# the fixed side), with and without scripts on the closing side.
constexpr std::u16string_view kStretchingPairs[] = {
    u"\\left(# x\\right)",
    u"\\left(# x\\right)^{a}",
    u"\\left(# x\\right)^{\\succnsim}",
    u"\\left.# x\\right)_{2}",
    u"\\left[x #\\right]",
    u"\\mleft\\{# x\\mright\\}^{2}",
    u"a\\left(b #\\right)c",
    u"\\left(\\left[# x\\right]\\right)^{2}",
    u"\\left(# x\\middle| y\\right)",
};

TEST(FixedDelimitersInPairs, APairStretchesOverAFixedSideAsOverAnyItem) {
  std::vector<std::u16string> formulas;
  std::vector<std::u16string> longSides;
  for (std::u16string_view pair : kStretchingPairs) {
    const std::u16string formula = test::Replaced(pair, kLongFixedSide[0]);
    std::string error;
    const std::unique_ptr<TMathDocument> read = test::ReadBack(formula, false, error);
    ASSERT_NE(read, nullptr) << test::Shown(formula) << ": " << error;
    const std::unique_ptr<TMathDocument> expected = test::ReadBack(test::Replaced(pair, kLongFixedSide[1]), false, error);
    ASSERT_NE(expected, nullptr) << error;
    EXPECT_TRUE(fuzz::FormulaPicture(*read) == fuzz::FormulaPicture(*expected)) << test::Shown(formula);
    longSides.push_back(formula);
  }
  constexpr test::TReadBackWriter kOwnTexts[] = {test::TReadBackWriter::LatexNative, test::TReadBackWriter::MathMLClassic,
                                                 test::TReadBackWriter::MathMLOffice};
  test::ExpectTextsDrawTheSame(longSides, kOwnTexts);
  for (std::u16string_view pair : kStretchingPairs)
    for (const auto& [side, asItem] : kFixedSides) {
      const std::u16string formula = test::Replaced(pair, side);
      const std::u16string item = test::Replaced(pair, asItem);
      std::string error;
      const std::unique_ptr<TMathDocument> read = test::ReadBack(formula, false, error);
      ASSERT_NE(read, nullptr) << test::Shown(formula) << ": " << error;
      const std::unique_ptr<TMathDocument> expected = test::ReadBack(item, false, error);
      ASSERT_NE(expected, nullptr) << test::Shown(item) << ": " << error;
      EXPECT_TRUE(fuzz::FormulaPicture(*read) == fuzz::FormulaPicture(*expected))
          << test::Shown(formula) << " is not drawn as " << test::Shown(item);
      formulas.push_back(formula);
    }
  test::ExpectTextsDrawTheSame(formulas, test::kReadBackWriters);
}

}  // namespace
}  // namespace formulant
