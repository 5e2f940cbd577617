// The eleven export formats of a formula: the native file, MathML in two flavours, OMML,
// LaTeX in three dialects, BMP, JPEG and PNG images and SVG. Text goes out in the given
// encoding (UTF-8 when none is given) behind its byte-order mark, with any XML declaration
// naming that encoding. Images are drawn at the screen's resolution, flattened onto the
// properties' background (white when there is none) and carry that resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "atoms/core/documents.h"
#include "formats/container/native_container.h"
#include "formats/export/text_file.h"
#include "foundations/core/equation_properties.h"
#include "foundations/units/tex_size.h"

namespace formulant {

enum class TMathDocumentExportFormat : uint8_t {
  mdefNative, mdefMathMLClassic, mdefMathMLOffice, mdefOMML, medfLaTeXNative, medfLaTeXClassic,
  medfLaTeXMathJax, medfBitmap, medfJpeg, medfPng, medfSVG,
};

// What an export reads; nothing in it changes.
struct TDocumentExportSource {
  // The formula that is written as text and drawn.
  const TMathDocument* Document = nullptr;
  // The content block of the native file (an editing document writes its selection too);
  // the document itself when null.
  const TMathBaseClass* NativeContent = nullptr;
  TEquationProperties* Properties = nullptr;
  // The width type, document width and display style the native file keeps; the infinite
  // width flag and DisplayInline also steer the text and the layout.
  TNativeFileSettings Settings;
  // The width at which the drawing wraps unless the width is infinite.
  TTeXSize MaxWidth;
  double SVGScale = 4.0;
};

// The file's bytes. A drawing too large for an image raises EMathException; an image over
// the bitmap limits raises platform::ImageEncodeError.
TBytes ExportDocument(const TDocumentExportSource& ASource, TMathDocumentExportFormat AFormat,
                      std::optional<TStreamEncoding> AEncoding = std::nullopt);
// Writes the export to a file, replacing it only once the whole file is written
// (platform::FileError on failure, the old file kept). OMML to a file named ".docx" goes
// into a word-processing document, each line of the formula a display paragraph of its own;
// other names get the bare OMML that ExportDocument makes.
void ExportDocumentFile(const std::string& AUtf8Path, const TDocumentExportSource& ASource,
                        TMathDocumentExportFormat AFormat, std::optional<TStreamEncoding> AEncoding = std::nullopt);

}  // namespace formulant
