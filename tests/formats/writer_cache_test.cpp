// The writers' caches a caller keeps from one export to the next: what they keep (length
// texts, character look-ups, plain run properties per font and size, the row writers'
// vectors) never changes what is written, whatever the order of formulas, flavours, fonts and
// sizes that pass through one cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/core/mathml_writer_context.h"
#include "atoms/core/omml_writer_context.h"
#include "formats/latex/latex_parser.h"
#include "latex_document.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

// Formulas that use every kept thing: lengths of spaces and tables, characters beyond the
// writers' table, nested rows with stretching pairs and bars, runs with and without a look
// of their own.
const char16_t* const kFormulas[] = {
    u"x\\,y\\;z\\quad w\\hspace{2em}v\\hspace{0.5cm}u",
    u"\\begin{matrix}a&b\\\\c&d\\end{matrix}+\\begin{pmatrix}1&2&3\\\\4&5&6\\end{pmatrix}",
    u"\\mathbb{A}\\oint\\aleph+\\text{жук}\\,\\mathfrak{g}",
    u"\\sqrt{\\left[a+\\left(\\frac{b}{c}\\right)\\right]}-|x|+\\{y\\}",
    u"\\color{red}{x+y}\\mathbf{z}\\sum_{i=1}^{n}\\sin\\theta",
    u"|a|+\\left\\langle b\\middle|c\\right\\rangle\\overbrace{d+e}^{2}",
    u"",
};

struct TOMMLFont {
  const char16_t* Name;
  int32_t SizeDouble;
};

// Fonts and sizes in an order that changes the font alone, the size alone and both.
const TOMMLFont kOMMLFonts[] = {
    {u"Cambria Math", 24}, {u"Cambria Math", 28}, {u"Latin Modern Math", 28}, {u"A&B \"Math\"", 20}};

TEST(WriterCache, KeptAcrossExportsChangesNoOutput) {
  std::vector<std::unique_ptr<TMathDocument>> docs;
  for (const char16_t* latex : kFormulas) docs.push_back(test::DocumentOfLatex(latex));

  // What each export writes on its own, with a cache of its own.
  std::vector<std::u16string> classic, office, omml;
  for (const auto& doc : docs) {
    classic.push_back(doc->AsMathML(false, false, false));
    office.push_back(doc->AsMathML(false, true, false));
    for (const TOMMLFont& font : kOMMLFonts) omml.push_back(doc->AsOMML(false, true, font.Name, font.SizeDouble));
  }
  // The fonts must show in the output, or a cache that kept the first font would pass.
  ASSERT_NE(Utf16ToUtf8(omml[0]).find("Cambria Math"), std::string::npos);
  ASSERT_NE(Utf16ToUtf8(omml[2]).find("Latin Modern Math"), std::string::npos);
  ASSERT_NE(Utf16ToUtf8(omml[3]).find("A&amp;B &quot;Math&quot;"), std::string::npos);

  // One cache of each kind through all of them, forwards then backwards, the flavours and
  // fonts interleaved.
  TMathMLWriterCache mathmlCache;
  TOMMLWriterCache ommlCache;
  const size_t fontCount = std::size(kOMMLFonts);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t k = 0; k < docs.size(); ++k) {
      const size_t i = pass == 0 ? k : docs.size() - 1 - k;
      SCOPED_TRACE(Utf16ToUtf8(kFormulas[i]) + (pass == 0 ? " forwards" : " backwards"));
      EXPECT_EQ(Utf16ToUtf8(docs[i]->AsMathML(false, false, false, &mathmlCache)), Utf16ToUtf8(classic[i]));
      for (size_t f = 0; f < fontCount; ++f) {
        const size_t font = pass == 0 ? f : fontCount - 1 - f;
        const TOMMLFont& run = kOMMLFonts[font];
        EXPECT_EQ(Utf16ToUtf8(docs[i]->AsOMML(false, true, run.Name, run.SizeDouble, &ommlCache)),
                  Utf16ToUtf8(omml[i * fontCount + font]))
            << "font " << font;
      }
      EXPECT_EQ(Utf16ToUtf8(docs[i]->AsMathML(false, true, false, &mathmlCache)), Utf16ToUtf8(office[i]));
    }
  }
}

TEST(WriterCache, ParagraphsWriteTheSameWithAKeptCache) {
  TMathParaDocument paragraphs;
  ASSERT_TRUE(paragraphs.AddList(ReadLatex(kFormulas[1])));
  ASSERT_TRUE(paragraphs.AddList(ReadLatex(kFormulas[2])));
  const std::u16string mathml = paragraphs.AsMathML(false, false, false);
  const std::u16string omml = paragraphs.AsOMML(false, true, u"center", u"Cambria Math", 24);

  TMathMLWriterCache mathmlCache;
  TOMMLWriterCache ommlCache;
  // The caches first serve other formulas in other fonts.
  test::DocumentOfLatex(kFormulas[3])->AsMathML(false, true, false, &mathmlCache);
  test::DocumentOfLatex(kFormulas[4])->AsOMML(false, true, u"Latin Modern Math", 20, &ommlCache);
  EXPECT_EQ(Utf16ToUtf8(paragraphs.AsMathML(false, false, false, &mathmlCache)), Utf16ToUtf8(mathml));
  EXPECT_EQ(Utf16ToUtf8(paragraphs.AsOMML(false, true, u"center", u"Cambria Math", 24, &ommlCache)), Utf16ToUtf8(omml));
}

}  // namespace
}  // namespace formulant
