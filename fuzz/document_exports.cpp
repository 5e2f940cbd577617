#include "fuzz/document_exports.h"

#include <memory>

#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "fuzz/fuzz_check.h"
#include "platform/image.h"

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

}  // namespace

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
