#include "fuzz/document_exports.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/fuzz_check.h"
#include "platform/image.h"
#include "platform/xml_document.h"

namespace formulant::fuzz {
namespace {

template <typename TDocument>
TBytes Stored(const TDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

// Written bytes read back whole and write themselves again unchanged.
template <typename TDocument>
void CheckStreamRoundTrip(const TDocument& ADocument) {
  const TBytes bytes = Stored(ADocument);
  FUZZ_CHECK(bytes.size() == ADocument.SizeOfData());
  TDocument copy;
  TMathReader reader(bytes);
  copy.LoadData(reader);
  FUZZ_CHECK(Stored(copy) == bytes);
}

template <typename TDocument>
void ExportTexts(const TDocument& ADocument) {
  for (TLatexCompartibleMode mode :
       {TLatexCompartibleMode::lcmNative, TLatexCompartibleMode::lcmClassic, TLatexCompartibleMode::lcmMathJax})
    (void)ADocument.AsLatex(mode, false);
  (void)ADocument.AsMathML(true, false, false);
  (void)ADocument.AsMathML(false, true, true);
  (void)ADocument.AsText();
}

[[noreturn]] void RefusedWritten(const char* AWriter, const std::u16string& AText, const std::u16string& AMessage) {
  std::string text = Utf16ToUtf8(AText);
  if (text.size() > 4000) text = text.substr(0, 4000) + "...";
  std::fprintf(stderr, "%s written is refused by its reader: %s\n%s\n", AWriter, Utf16ToUtf8(AMessage).c_str(),
               text.c_str());
  std::abort();
}

void CheckLatexReadsBack(const char* AWriter, const std::u16string& AText) {
  try {
    (void)ReadLatex(AText);
  } catch (const EMathParserException& e) {
    RefusedWritten(AWriter, AText, e.Message() + u" at " + Utf8ToUtf16(std::to_string(e.Position())));
  } catch (const EMathException& e) {
    RefusedWritten(AWriter, AText, e.Message());
  }
}

void CheckMathMLReadsBack(const char* AWriter, const std::u16string& AText) {
  try {
    platform::XmlDocument xml;
    if (!TMathMLParser::LoadDocument(xml, AText)) RefusedWritten(AWriter, AText, u"not XML");
    TMathMLParser parser;
    parser.ParseDocument(&xml);
  } catch (const EMathException& e) {
    RefusedWritten(AWriter, AText, e.Message());
  }
}

}  // namespace

void CheckWrittenReadsBack(const TMathDocument& ADocument) {
  CheckLatexReadsBack("native LaTeX", ADocument.AsLatex(TLatexCompartibleMode::lcmNative, false));
  // MathJax's text holds its definitions before the formula.
  CheckLatexReadsBack("MathJax LaTeX", ADocument.AsLatex(TLatexCompartibleMode::lcmMathJax, false));
  // Classic LaTeX as it stands in the document: the definitions on lines of their own, then
  // the formula.
  TMathStringList defines, packages;
  std::u16string classic = ADocument.List().ToLatex(false, TLatexCompartibleMode::lcmClassic, defines, packages);
  std::u16string classicText;
  for (const std::u16string& define : defines) classicText += define + u"\r\n";
  CheckLatexReadsBack("classic LaTeX", classicText + classic);
  CheckMathMLReadsBack("classic MathML", ADocument.AsMathML(false, false, false));
  CheckMathMLReadsBack("office MathML", ADocument.AsMathML(false, true, false));
}

void ExportEverything(const TMathDocument& ADocument) {
  ExportTexts(ADocument);
  (void)ADocument.AsOMML(true, true, u"Cambria Math", 24);
  CheckStreamRoundTrip(ADocument);

  TEquationProperties properties;
  properties.SetFontsizeDouble(24);
  try {
    (void)ADocument.AsSVG(true, true, properties, true, TTeXSize::Empty(), 1.0, 96, 2);
    // A small resolution keeps the pixels few; the layout and drawing calls are the same.
    (void)ADocument.AsBitmap(properties, true, TTeXSize::Empty(), 24, 1);
  } catch (const EMathException&) {
    // A formula too large for an image.
  }
}

void ExportEverything(const TMathParaDocument& ADocument) {
  ExportTexts(ADocument);
  (void)ADocument.AsOMML(true, true, u"center", u"Cambria Math", 24);
  CheckStreamRoundTrip(ADocument);
}

}  // namespace formulant::fuzz
