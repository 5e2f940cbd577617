#include "editor/control/document_file_formats.h"

#include <vector>

#include "formats/clipboard/stream_content.h"
#include "formats/clipboard/stream_encoding.h"
#include "foundations/text/unicode.h"
#include "platform/file_io.h"

namespace formulant {

namespace {

// Whether the content rules the format out: a native stream begins with its signature, MathML
// with markup. LaTeX is plain text, which anything may be read as.
bool ContentRulesOut(TStreamContent AContent, TMathDocumentFileFormat AFormat) {
  switch (AFormat) {
    case TMathDocumentFileFormat::mdffNative: return AContent != TStreamContent::scNative;
    case TMathDocumentFileFormat::mdffMathML:
      return AContent != TStreamContent::scMathML && AContent != TStreamContent::scMarkup;
    case TMathDocumentFileFormat::mdffLaTeX: return false;
    case TMathDocumentFileFormat::mdffUndefine: break;
  }
  return true;
}

}  // namespace

TMathDocumentFileFormat DocumentFileFormatOf(std::span<const uint8_t> ABytes,
                                             std::span<const TMathDocumentFileFormat> AFormats) {
  const TStreamContent content = StreamContentOf(ABytes);
  if (content == TStreamContent::scNative) return TMathDocumentFileFormat::mdffNative;
  if (content == TStreamContent::scMathML) return TMathDocumentFileFormat::mdffMathML;
  for (const TMathDocumentFileFormat format : AFormats)
    if (!ContentRulesOut(content, format)) return format;
  for (const TMathDocumentFileFormat format : AFormats)
    if (format != TMathDocumentFileFormat::mdffUndefine) return format;
  return TMathDocumentFileFormat::mdffUndefine;
}

bool LoadDocumentStream(TMathEditControlCore& AControl, const std::u16string& AFileName,
                        std::span<const uint8_t> AStream, std::span<const TMathDocumentFileFormat> AFormats,
                        TMathDocumentFileFormat* AReadAs) {
  const TMathDocumentFileFormat format = DocumentFileFormatOf(AStream, AFormats);
  if (AReadAs) *AReadAs = format;
  switch (format) {
    case TMathDocumentFileFormat::mdffNative: return AControl.LoadFromStream(AFileName, AStream);
    case TMathDocumentFileFormat::mdffMathML: return AControl.LoadFromMathMLStream(AFileName, AStream, std::nullopt);
    case TMathDocumentFileFormat::mdffLaTeX: return LoadLatexDocumentStream(AControl, AFileName, AStream, std::nullopt);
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
