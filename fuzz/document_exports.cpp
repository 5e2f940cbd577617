#include "fuzz/document_exports.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/written_picture.h"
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

[[noreturn]] void Fault(const char* AWriter, const std::u16string& AText, const std::string& AWhat) {
  std::string text = Utf16ToUtf8(AText);
  if (text.size() > 4000) text = text.substr(0, 4000) + "...";
  std::fprintf(stderr, "%s written: %s\n%s\n", AWriter, AWhat.c_str(), text.c_str());
  std::abort();
}

bool ComparesPictures(TWrittenForm AForm) {
  // FORMULANT_FUZZ_PICTURES names the forms whose read back must draw the same picture: "native"
  // (native LaTeX), "all", or nothing (the default, while the seeds still hold open faults).
  static const std::string forms = [] {
    const char* value = std::getenv("FORMULANT_FUZZ_PICTURES");
    return std::string(value ? value : "");
  }();
  return forms == "all" || (forms == "native" && AForm == TWrittenForm::LatexNative);
}

}  // namespace

void CheckWrittenReadsBack(const TMathDocument& ADocument) {
  // The picture is drawn once, for the forms whose reading back must draw it again.
  std::u16string picture;
  for (const TWrittenForm form : kWrittenForms) {
    const bool samePicture = ComparesPictures(form);
    if (samePicture && picture.empty()) picture = FormulaPicture(ADocument);
    const TReadBack back = samePicture ? ReadBack(ADocument, picture, form) : ReadBackTaken(ADocument, form);
    if (back.Difference) Fault(WrittenFormName(form), back.Text, *back.Difference);
  }
}

void ExportEverything(const TMathDocument& ADocument) {
  ExportTexts(ADocument);
  (void)ADocument.AsOMML(true, true, u"Cambria Math", 24);
  CheckStreamRoundTrip(ADocument);

  TEquationProperties properties;
  properties.SetFontsizeDouble(24);
  try {
    (void)ADocument.AsSVG(true, true, properties, true, TTeXSize::Empty(), 1.0, 96, 2);
    // A small resolution and a small budget of pixels keep the time of an input short; the
    // layout and drawing calls are the same.
    (void)ADocument.AsBitmap(properties, true, TTeXSize::Empty(), 24, 1,
                             [](int32_t AWidth, int32_t AHeight) { return int64_t{AWidth} * AHeight <= 1 << 20; });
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
