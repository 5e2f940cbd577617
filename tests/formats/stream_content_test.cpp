#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/clipboard/stream_content.h"
#include "formats/container/native_container.h"
#include "foundations/core/equation_properties.h"
#include "foundations/text/unicode.h"
#include "formats/latex/latex_parser.h"

namespace formulant {
namespace {

std::vector<uint8_t> Bytes(std::string_view AText) { return {AText.begin(), AText.end()}; }

std::vector<uint8_t> Utf16LE(std::u16string_view AText, bool AMark) {
  std::vector<uint8_t> bytes;
  if (AMark) bytes = {0xFF, 0xFE};
  for (char16_t c : AText) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

TEST(StreamContent, TheSignatureAndTheDocumentElementTellTheContent) {
  TMathDocument document;
  ReadLatexInto(u"\\frac{a}{b}", document.List());
  TEquationProperties properties;
  const TBytes native = StoreNativeFile(properties, {}, document);
  using C = TStreamContent;
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    C Expected;
  };
  const std::string math = "<math><mi>x</mi></math>";
  const Case cases[] = {
      {"a native file", native, C::scNative},
      {"the signature alone", Bytes("KVLR"), C::scNative},
      {"bare math", Bytes(math), C::scMathML},
      {"math with its namespace", Bytes("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>"),
       C::scMathML},
      {"a prefixed math", Bytes("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\"/>"), C::scMathML},
      {"an XML declaration", Bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + math), C::scMathML},
      {"a byte-order mark", Bytes("\xEF\xBB\xBF" + math), C::scMathML},
      {"white space, comments, instructions",
       Bytes(" \r\n\t<?xml version=\"1.0\"?>\n<!-- <svg> -->\n<?style x?><!--2-->" + math), C::scMathML},
      {"a document type with an internal subset",
       Bytes("<!DOCTYPE math [<!ENTITY a \"<b>\">]>" + math), C::scMathML},
      {"an empty math element", Bytes("<math/>"), C::scMathML},
      {"math that does not close", Bytes("<math><mfrac>"), C::scMathML},
      {"UTF-16 with a mark", Utf16LE(u"<?xml version=\"1.0\"?><math><mi>x</mi></math>", true), C::scMathML},
      {"UTF-16 without a mark", Utf16LE(u"<?xml version=\"1.0\"?><math><mi>x</mi></math>", false), C::scMathML},
      {"another document element", Bytes("<html><math/></html>"), C::scMarkup},
      {"an element named like math", Bytes("<mathematics/>"), C::scMarkup},
      {"math in a comment only", Bytes("<!-- <math> -->"), C::scMarkup},
      {"an open comment", Bytes("<!-- <math>"), C::scMarkup},
      {"text after the prolog", Bytes("<?xml version=\"1.0\"?> x<math/>"), C::scMarkup},
      {"LaTeX", Bytes("\\frac{a}{b}"), C::scText},
      {"LaTeX with a relation first", Bytes("<x> = 1"), C::scMarkup},
      {"empty", {}, C::scText},
      {"white space", Bytes(" \n"), C::scText},
      {"text that names math", Bytes("math <math>"), C::scText},
      {"a signature that breaks off", Bytes("KVL"), C::scText},
  };
  for (const Case& c : cases) EXPECT_EQ(StreamContentOf(c.Bytes), c.Expected) << c.Name;
}

}  // namespace
}  // namespace formulant
