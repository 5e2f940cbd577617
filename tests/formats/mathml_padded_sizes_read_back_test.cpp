// The padded box's sizes written by both MathML flavours and read back by our MathML reader:
// each size form the native text has comes back as the same size, in each of the box's five
// places (the base has a depth, so that each dimension of it tells apart from the others).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"
#include "fuzz/written_picture.h"

namespace formulant {
namespace {

using fuzz::TWrittenForm;

std::unique_ptr<TMathDocument> Read(const std::u16string& AText) {
  std::string error;
  std::unique_ptr<TMathDocument> document = fuzz::ReadWritten(AText, TWrittenForm::LatexNative, error);
  EXPECT_NE(document, nullptr) << error;
  return document;
}

// Every size form: the base's own, lengths of several units, increments, and multiples (or
// increments) of each dimension of the base, the total height among them.
TEST(MathMLPaddedSizes, EverySizeFormReadsBackAsTheSameSize) {
  const std::u16string_view sizes[] = {u"default",      u"3pt",          u"+2pt",         u"-1.5mu",
                                       u"1em",          u"2ex",          u"3px",          u"0.5\\width",
                                       u"1\\height",    u"+1\\depth",    u"2\\depth",     u"1\\totalheight",
                                       u"+1\\totalheight", u"-0.5\\totalheight", u"2\\basesize", u"+1\\basesize"};
  std::vector<std::u16string> formulas;
  for (std::u16string_view size : sizes)
    for (int place = 0; place < 5; ++place) {
      std::u16string formula = u"\\paddedbox";
      for (int i = 0; i < 5; ++i) formula += u"{" + std::u16string(i == place ? size : u"default") + u"}";
      formulas.push_back(formula + u"{\\frac{1}{y}}");
    }
  // Several sizes of one box in the total height, beside other forms.
  formulas.push_back(u"\\paddedbox{1\\totalheight}{+1\\totalheight}{0.5\\totalheight}{default}{default}{\\frac{1}{y}}");
  formulas.push_back(u"\\paddedbox{2\\height}{1\\totalheight}{1\\depth}{0.2\\totalheight}{-0.1\\totalheight}{(y)}");
  const TWrittenForm flavours[] = {TWrittenForm::MathMLClassic, TWrittenForm::MathMLOffice};
  for (const std::u16string& formula : formulas) {
    const std::unique_ptr<TMathDocument> document = Read(formula);
    ASSERT_NE(document, nullptr);
    for (const TWrittenForm flavour : flavours) {
      const fuzz::TReadBack pictures = fuzz::ReadBack(*document, flavour);
      EXPECT_FALSE(pictures.Difference) << fuzz::WrittenFormName(flavour) << ": " << Utf16ToUtf8(formula)
                                        << "\n  written: " << Utf16ToUtf8(pictures.Text) << "\n  "
                                        << *pictures.Difference;
    }
  }
}

}  // namespace
}  // namespace formulant
