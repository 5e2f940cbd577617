/*
 * Turns one formula into the bytes of the chosen format and, on request, saves them.
 * ExportDocument picks the writer: text formats pass through the file encoders, images through
 * ExportImage, and the native format through the container writer. ExportDocumentFile adds the
 * file name to the choice, because OMML can also go out as a word-processing package. The source's
 * Document and Properties pointers must be set; NativeContent may be null.
 */
#include "formats/export/document_export.h"

#include <memory>

#include "formats/export/docx_formula_lines.h"
#include "formats/export/docx_package.h"
#include "foundations/core/math_color.h"
#include "platform/file_io.h"
#include "platform/image.h"
#include "platform/image_encoders.h"
#include "platform/platform.h"

namespace formulant {

namespace {

TBytes ExportImage(const TDocumentExportSource& ASource, TMathDocumentExportFormat AFormat) {
  // Drawn at the screen's resolution, which the file then declares.
  const int dpi = platform::ScreenPixelsPerInch();
  // A file's size limit is checked before the formula is drawn.
  std::unique_ptr<platform::Image> image =
      ASource.Document->AsBitmap(*ASource.Properties, ASource.Settings.InfinityWidth, ASource.MaxWidth, dpi, 0,
                                 [](int32_t AWidth, int32_t AHeight) { return platform::FitsBitmapLimits(AWidth, AHeight); });
  // No image means the limits callback refused the size, which is reported as an encoding fault.
  if (!image) throw platform::ImageEncodeError(platform::ImageEncodeFault::TooLarge);
  std::optional<uint32_t> background;
  const TColor color = ASource.Properties->GetBackgroundColor();
  // The two special colours leave the background unset, so the encoder gets none. Otherwise only
  // the low 24 bits pass: 0x01020304 becomes 0x00020304.
  if (color != clNone && color != clDefault) background = static_cast<uint32_t>(color) & 0x00FFFFFFu;
  switch (AFormat) {
    case TMathDocumentExportFormat::medfBitmap: return platform::EncodeBmp(*image, dpi, background);
    case TMathDocumentExportFormat::medfJpeg: return platform::EncodeJpeg(*image, dpi, background);
    // The caller sends only the three image formats here, so this is the PNG case.
    default: return platform::EncodePng(*image, dpi, background);
  }
}

}  // namespace

TBytes ExportDocument(const TDocumentExportSource& ASource, TMathDocumentExportFormat AFormat,
                      std::optional<TStreamEncoding> AEncoding) {
  const TMathDocument& document = *ASource.Document;
  // Matters to the text formats only; the native stream and the images ignore it.
  const TStreamEncoding encoding = AEncoding.value_or(TStreamEncoding::seUTF8);
  const bool inlineStyle = ASource.Settings.DisplayInline;
  using F = TMathDocumentExportFormat;
  switch (AFormat) {
    case F::mdefNative:
      return StoreNativeFile(*ASource.Properties, ASource.Settings,
                             ASource.NativeContent ? *ASource.NativeContent : document);
    case F::mdefMathMLClassic:
    case F::mdefMathMLOffice:
      // One call serves both flavours: the comparison is true only for the Office one. The XML
      // encoder then makes the declaration name the encoding really used.
      return EncodeXmlFile(document.AsMathML(true, AFormat == F::mdefMathMLOffice, inlineStyle), encoding);
    case F::mdefOMML:
      return EncodeXmlFile(document.AsOMML(true, true, ASource.Properties->GetFontname(),
                                           ASource.Properties->GetFontsizeDouble()),
                           encoding);
    case F::medfLaTeXNative: return EncodeTextFile(document.AsLatex(TLatexCompartibleMode::lcmNative, inlineStyle), encoding);
    case F::medfLaTeXClassic: return EncodeTextFile(document.AsLatex(TLatexCompartibleMode::lcmClassic, inlineStyle), encoding);
    case F::medfLaTeXMathJax: return EncodeTextFile(document.AsLatex(TLatexCompartibleMode::lcmMathJax, inlineStyle), encoding);
    case F::medfBitmap:
    case F::medfJpeg:
    case F::medfPng: return ExportImage(ASource, AFormat);
    case F::medfSVG:
      return EncodeXmlFile(document.AsSVG(true, true, *ASource.Properties, ASource.Settings.InfinityWidth,
                                          ASource.MaxWidth, ASource.SVGScale, 0, 0),
                           encoding);
  }
  // Reached only by a value outside the enumeration, which gives no bytes.
  return {};
}

void ExportDocumentFile(const std::string& AUtf8Path, const TDocumentExportSource& ASource,
                        TMathDocumentExportFormat AFormat, std::optional<TStreamEncoding> AEncoding) {
  // Both the format and the name must match: MathML saved as "a.docx" stays plain MathML.
  // AEncoding has no effect on a package, whose parts are UTF-8.
  if (AFormat == TMathDocumentExportFormat::mdefOMML && IsDocxFileName(AUtf8Path)) {
    const TEquationProperties& properties = *ASource.Properties;
    platform::SaveFileAtomically(
        AUtf8Path, BuildDocxPackage(DocxFormulaLines(*ASource.Document, properties.GetFontname(),
                                                     properties.GetFontsizeDouble())));
    return;
  }
  // The export is complete before the save begins, so an exception while drawing or encoding
  // leaves an existing file untouched.
  platform::SaveFileAtomically(AUtf8Path, ExportDocument(ASource, AFormat, AEncoding));
}

}  // namespace formulant
