#include "editor/control/document_file_formats.h"

#include <vector>

#include "formats/clipboard/stream_content.h"
#include "formats/clipboard/stream_encoding.h"
#include "foundations/text/unicode.h"
#include "platform/file_io.h"

namespace formulant {

namespace {

// Whether bytes that are neither a native stream, markup nor text rule the format out: MathML
// is markup; a native stream that lost its signature is still best reported as one, and LaTeX
// in an encoding other than UTF-8 and UTF-16 is read as well as it goes.
bool OtherContentRulesOut(TMathDocumentFileFormat AFormat) {
  return AFormat == TMathDocumentFileFormat::mdffMathML || AFormat == TMathDocumentFileFormat::mdffUndefine;
}

}  // namespace

TMathDocumentFileFormat DocumentFileFormatOf(std::span<const uint8_t> ABytes,
                                             std::span<const TMathDocumentFileFormat> AFormats) {
  switch (StreamContentOf(ABytes)) {
    case TStreamContent::scNative: return TMathDocumentFileFormat::mdffNative;
    // XML of another document element is refused by the MathML reader, which names it.
    case TStreamContent::scMathML:
    case TStreamContent::scMarkup: return TMathDocumentFileFormat::mdffMathML;
    case TStreamContent::scText: return TMathDocumentFileFormat::mdffLaTeX;
    case TStreamContent::scOther: break;
  }
  for (const TMathDocumentFileFormat format : AFormats)
    if (!OtherContentRulesOut(format)) return format;
  for (const TMathDocumentFileFormat format : AFormats)
    if (format != TMathDocumentFileFormat::mdffUndefine) return format;
  return TMathDocumentFileFormat::mdffUndefine;
}

bool LoadDocumentStream(TMathEditControlCore& AControl, const std::u16string& AFileName,
                        std::span<const uint8_t> AStream, std::span<const TMathDocumentFileFormat> AFormats,
                        TMathDocumentFileFormat* AReadAs) {
  const TMathDocumentFileFormat format = DocumentFileFormatOf(AStream, AFormats);
  if (AReadAs) *AReadAs = format;
  // Text is read in the encoding it is text in (UTF-16 without a mark included).
  const std::optional<TStreamEncoding> encoding = TextEncodingOf(AStream);
  switch (format) {
    case TMathDocumentFileFormat::mdffNative: return AControl.LoadFromStream(AFileName, AStream);
    case TMathDocumentFileFormat::mdffMathML:
      // The bytes' own marks and declaration decide, unless they would take UTF-16 for UTF-8.
      return AControl.LoadFromMathMLStream(
          AFileName, AStream, encoding != DetectStreamEncoding(AStream) ? encoding : std::nullopt);
    case TMathDocumentFileFormat::mdffLaTeX: return LoadLatexDocumentStream(AControl, AFileName, AStream, encoding);
    case TMathDocumentFileFormat::mdffUndefine: break;
  }
  return false;
}

bool LoadDocumentFile(TMathEditControlCore& AControl, const std::u16string& AFileName,
                      std::span<const TMathDocumentFileFormat> AFormats, TMathDocumentFileFormat* AReadAs) {
  const std::vector<uint8_t> bytes = platform::ReadWholeFile(Utf16ToUtf8(AFileName), kMaxDocumentFileBytes);
  return LoadDocumentStream(AControl, AFileName, bytes, AFormats, AReadAs);
}

bool LoadLatexDocumentStream(TMathEditControlCore& AControl, const std::u16string& AFileName,
                             std::span<const uint8_t> AStream, std::optional<TStreamEncoding> AEncoding) {
  const TStreamEncoding encoding = AEncoding.value_or(DetectStreamEncoding(AStream));
  return AControl.LoadFromLatex(AFileName, DecodeStreamText(AStream, encoding), encoding);
}

}  // namespace formulant
