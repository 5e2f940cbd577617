// Loading and saving the control's formula: native files, MathML and LaTeX text files, the
// eleven exports, and replacing the formula by an empty or a given one.
//
// Every load reads into new objects and touches the control only once the whole file was
// read; every save writes the whole file before it replaces the old one, and only then
// marks the formula saved.
#include <string>
#include <utility>

#include "editor/control/document_file_formats.h"
#include "editor/control/math_edit_control.h"
#include "formats/clipboard/clipboard_formats.h"
#include "formats/clipboard/pasted_math_text.h"
#include "formats/clipboard/stream_encoding.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/unicode.h"
#include "platform/file_io.h"
#include "platform/platform.h"

namespace formulant {

namespace {

// The path is converted to UTF-8 for the platform layer, and kMaxDocumentFileBytes limits how much
// a load may read. The native, MathML and LaTeX file loaders all fetch their bytes here before
// they parse anything.
std::vector<uint8_t> ReadDocumentFile(const std::u16string& AFileName) {
  return platform::ReadWholeFile(Utf16ToUtf8(AFileName), kMaxDocumentFileBytes);
}

// The three Store...ToFile methods write through this one helper with the finished bytes in hand.
// An export that raises therefore does so before the target file is touched.
void WriteDocumentFile(const std::u16string& AFileName, const TBytes& ABytes) {
  platform::SaveFileAtomically(Utf16ToUtf8(AFileName), ABytes);
}

}  // namespace

// The three fields belong together: SaveDefault passes them back to SaveAs as one target. Native
// files carry no encoding (nullopt). FModified is left alone, because loads and ClearAll reset it
// through ResetDocumentState instead.
void TMathEditControlCore::RememberFile(const std::u16string& AFileName, TMathDocumentFileFormat AFormat,
                                        std::optional<TStreamEncoding> AEncoding) {
  FDocumentFilename = AFileName;
  FDocumentFileFormat = AFormat;
  FDocumentEncoding = AEncoding;
}

// Call this only after the bytes exist, and for a file only after the write returned. If the
// writer raises, this step is skipped, so the formula stays modified and the earlier file stays
// the target of SaveDefault. No change event is raised here.
void TMathEditControlCore::Saved(const std::u16string& AFileName, TMathDocumentFileFormat AFormat,
                                 std::optional<TStreamEncoding> AEncoding) {
  FModified = false;
  RememberFile(AFileName, AFormat, AEncoding);
}

// The source borrows the control's document and properties through plain pointers, so it must be
// used before either is replaced. Callers build a fresh one for each export and do not keep it.
TDocumentExportSource TMathEditControlCore::ExportSource() const {
  TDocumentExportSource source;
  source.Document = FDocument.get();
  source.NativeContent = FDocument.get();
  source.Properties = FEquationProperties.get();
  // MaxWidth is the effective layout width, and the call also fills the infinity flag through its
  // reference argument. The stored FDocumentWidth travels separately in the settings. With the
  // client width type, a client of 800 and gaps of 10, MaxWidth is 780 pixels whatever
  // FDocumentWidth holds.
  source.MaxWidth = GetDocumentMaxWidth(source.Settings.InfinityWidth);
  source.Settings.DocumentWidth = FDocumentWidth;
  source.Settings.DisplayInline = FDisplayInline;
  source.SVGScale = FSVGScale;
  return source;
}

// ---- native files ----

bool TMathEditControlCore::LoadFromFile(const std::u16string& AFileName) {
  const std::vector<uint8_t> bytes = ReadDocumentFile(AFileName);
  return LoadFromStream(AFileName, bytes);
}

// The properties are read into a local object first, so a file that fails to parse leaves the
// control's own properties as they were. A reader that raises passes its exception on to the
// caller.
bool TMathEditControlCore::LoadFromStream(const std::u16string& AFileName, std::span<const uint8_t> AStream) {
  TEquationProperties properties;
  TNativeFileContent content = LoadNativeFile(AStream, properties);
  // A file without a formula changes nothing, not even the properties it may hold.
  if (!content.Document) return false;
  // The list is taken out of the temporary document, which is then discarded; SetDocument hands
  // the list to the control's own document.
  std::unique_ptr<TMathAtomList> list = content.Document->ExtractList();
  if (content.HasProperties) {
    // The settings are taken as they are; the new document lays out once, below. The lock
    // goes on every exit, a raising Assign (or change handler) included.
    struct TPropertyLock {
      int32_t& Count;
      explicit TPropertyLock(int32_t& ACount) : Count(ACount) { ++Count; }
      ~TPropertyLock() { --Count; }
    } lock(FPropertyLockCount);
    // Assign can fire HandlePropertyChange, which still updates the old root list and informs
    // listeners. While the lock count is above zero it skips the layout, so the outgoing formula
    // is not laid out with the incoming settings.
    FEquationProperties->Assign(properties);
    if (content.Settings.InfinityWidth) FDocumentWidthType = TDocumentWidthType::dwtInfinity;
    // The fields are written directly because the setters would each go through
    // HandlePropertyChange. PrepareRootList, called from SetDocument, turns FDisplayInline into
    // the style of the new root.
    FDocumentWidth = content.Settings.DocumentWidth;
    FDisplayInline = content.Settings.DisplayInline;
  }
  // The lock has already been released by the end of the block above. The final true turns off the
  // search for fenced expressions for native files, whatever FFindFenced says.
  SetDocument(std::move(list), AFileName, TMathDocumentFileFormat::mdffNative, std::nullopt, true);
  return true;
}

// With AResetModified the formula counts as saved as soon as the bytes are returned, so the caller
// takes on the duty of storing them under AFileName.
TBytes TMathEditControlCore::StoreToStream(const std::u16string& AFileName, bool AResetModified) {
  TBytes bytes = ExportDocument(ExportSource(), TMathDocumentExportFormat::mdefNative);
  if (AResetModified) Saved(AFileName, TMathDocumentFileFormat::mdffNative, std::nullopt);
  return bytes;
}

void TMathEditControlCore::StoreToFile(const std::u16string& AFileName, bool AResetModified) {
  // The stream version is told not to reset the modified flag, since at that moment nothing is on
  // disk. Passing true here would mark the formula saved even if the write then failed.
  WriteDocumentFile(AFileName, StoreToStream(AFileName, false));
  if (AResetModified) Saved(AFileName, TMathDocumentFileFormat::mdffNative, std::nullopt);
}

// ---- MathML ----

bool TMathEditControlCore::LoadFromMathMLFile(const std::u16string& AFileName,
                                              std::optional<TStreamEncoding> AEncoding) {
  const std::vector<uint8_t> bytes = ReadDocumentFile(AFileName);
  return LoadFromMathMLStream(AFileName, bytes, AEncoding);
}

bool TMathEditControlCore::LoadFromMathMLStream(const std::u16string& AFileName, std::span<const uint8_t> AStream,
                                                std::optional<TStreamEncoding> AEncoding) {
  // A given encoding decides how the bytes become text, and it is remembered as given. Without
  // one, the byte parser works on the raw stream.
  if (AEncoding) return LoadFromMathML(AFileName, DecodeStreamText(AStream, *AEncoding), AEncoding);
  std::unique_ptr<TMathAtomList> list;
  // Both a failed parse and a missing list end here with false, before SetDocument, so the present
  // formula, file name and modified flag survive.
  if (!TryParseMathMLBytes(AStream, list) || !list) return false;
  // The detected encoding is remembered, so a later SaveDefault writes the file back in the
  // encoding it was read in.
  SetDocument(std::move(list), AFileName, TMathDocumentFileFormat::mdffMathML, DetectStreamEncoding(AStream), false);
  return true;
}

// AEncoding does not affect the parsing, as the text is already decoded. It is only recorded for
// the next default save.
bool TMathEditControlCore::LoadFromMathML(const std::u16string& AFileName, std::u16string_view AMathML,
                                          std::optional<TStreamEncoding> AEncoding) {
  std::unique_ptr<TMathAtomList> list;
  if (!TryParseMathMLList(AMathML, list) || !list) return false;
  SetDocument(std::move(list), AFileName, TMathDocumentFileFormat::mdffMathML, AEncoding, false);
  return true;
}

// Shared by the MathML and LaTeX writers. The exporter receives AEncoding unchanged, while the
// remembered encoding falls back to UTF-8, so a text file saved without a chosen encoding has a
// definite one afterwards.
TBytes TMathEditControlCore::StoreText(const std::u16string& AFileName, bool AResetModified,
                                       TMathDocumentExportFormat AFormat, TMathDocumentFileFormat AFileFormat,
                                       std::optional<TStreamEncoding> AEncoding) {
  TBytes bytes = ExportDocument(ExportSource(), AFormat, AEncoding);
  if (AResetModified) Saved(AFileName, AFileFormat, AEncoding.value_or(TStreamEncoding::seUTF8));
  return bytes;
}

TBytes TMathEditControlCore::StoreMathMLToStream(const std::u16string& AFileName, bool AResetModified,
                                                 bool AOfficeStyle, std::optional<TStreamEncoding> AEncoding) {
  const auto format =
      AOfficeStyle ? TMathDocumentExportFormat::mdefMathMLOffice : TMathDocumentExportFormat::mdefMathMLClassic;
  return StoreText(AFileName, AResetModified, format, TMathDocumentFileFormat::mdffMathML, AEncoding);
}

void TMathEditControlCore::StoreMathMLToFile(const std::u16string& AFileName, bool AResetModified, bool AOfficeStyle,
                                             std::optional<TStreamEncoding> AEncoding) {
  // As with native files, false delays the reset until the write has returned.
  WriteDocumentFile(AFileName, StoreMathMLToStream(AFileName, false, AOfficeStyle, AEncoding));
  if (AResetModified) Saved(AFileName, TMathDocumentFileFormat::mdffMathML, AEncoding.value_or(TStreamEncoding::seUTF8));
}

// ---- LaTeX ----

bool TMathEditControlCore::LoadFromLatexFile(const std::u16string& AFileName,
                                             std::optional<TStreamEncoding> AEncoding) {
  return LoadLatexDocumentStream(*this, AFileName, ReadDocumentFile(AFileName), AEncoding);
}

bool TMathEditControlCore::LoadFromLatex(const std::u16string& AFileName, std::u16string_view AText,
                                         std::optional<TStreamEncoding> AEncoding) {
  // An exception from the reader leaves this method before SetDocument runs, so the old formula
  // stays in place. Bad LaTeX is thus reported by raising, unlike bad MathML, which gives false.
  std::unique_ptr<TMathAtomList> list = ReadLatex(AText, LatexReadOptions());
  SetDocument(std::move(list), AFileName, TMathDocumentFileFormat::mdffLaTeX, AEncoding, false);
  return true;
}

namespace {

TMathDocumentExportFormat LatexExportFormat(TLatexCompartibleMode AMode) {
  switch (AMode) {
    case TLatexCompartibleMode::lcmClassic: return TMathDocumentExportFormat::medfLaTeXClassic;
    case TLatexCompartibleMode::lcmMathJax: return TMathDocumentExportFormat::medfLaTeXMathJax;
    // lcmNative and values outside the enumeration both end up as native LaTeX.
    default: return TMathDocumentExportFormat::medfLaTeXNative;
  }
}

}  // namespace

TBytes TMathEditControlCore::StoreLatexToStream(const std::u16string& AFileName, bool AResetModified,
                                                TLatexCompartibleMode ALaTeXFormat,
                                                std::optional<TStreamEncoding> AEncoding) {
  return StoreText(AFileName, AResetModified, LatexExportFormat(ALaTeXFormat), TMathDocumentFileFormat::mdffLaTeX,
                   AEncoding);
}

void TMathEditControlCore::StoreLatexToFile(const std::u16string& AFileName, bool AResetModified,
                                            TLatexCompartibleMode ALaTeXFormat,
                                            std::optional<TStreamEncoding> AEncoding) {
  WriteDocumentFile(AFileName, StoreLatexToStream(AFileName, false, ALaTeXFormat, AEncoding));
  if (AResetModified) Saved(AFileName, TMathDocumentFileFormat::mdffLaTeX, AEncoding.value_or(TStreamEncoding::seUTF8));
}

// ---- other writers ----

TBytes TMathEditControlCore::StoreOMMLToStream(std::optional<TStreamEncoding> AEncoding) {
  return ExportDocument(ExportSource(), TMathDocumentExportFormat::mdefOMML, AEncoding);
}

TBytes TMathEditControlCore::StoreSVGToStream(double AScale, std::optional<TStreamEncoding> AEncoding) {
  TDocumentExportSource source = ExportSource();
  // The scale is replaced in the local source only; FSVGScale keeps its value for later exports
  // and copies.
  source.SVGScale = AScale;
  return ExportDocument(source, TMathDocumentExportFormat::medfSVG, AEncoding);
}

// The picture uses the same width rule as the layout, at the screen's resolution, and the caller
// owns the image.
std::unique_ptr<platform::Image> TMathEditControlCore::GetDocumentBitmap() {
  bool infinite = false;
  const TTeXSize width = GetDocumentMaxWidth(infinite);
  return FDocument->AsBitmap(*FEquationProperties, infinite, width, platform::ScreenPixelsPerInch(), 0);
}

// ---- save as, default save, export ----

void TMathEditControlCore::SaveAs(const std::u16string& AFileName, TMathDocumentFileFormat AFileFormat,
                                  bool AOfficeMathML, std::optional<TStreamEncoding> AEncoding) {
  // Each branch passes true, so a successful save also makes AFileName the new default target. The
  // native format ignores AEncoding, and LaTeX is written in the native flavour whatever mode
  // other calls used. An undefined format writes nothing and marks nothing saved.
  switch (AFileFormat) {
    case TMathDocumentFileFormat::mdffNative: StoreToFile(AFileName, true); break;
    case TMathDocumentFileFormat::mdffMathML: StoreMathMLToFile(AFileName, true, AOfficeMathML, AEncoding); break;
    case TMathDocumentFileFormat::mdffLaTeX:
      StoreLatexToFile(AFileName, true, TLatexCompartibleMode::lcmNative, AEncoding);
      break;
    case TMathDocumentFileFormat::mdffUndefine: break;
  }
}

// Both parts are needed: a name without a format does not tell SaveAs which writer to use.
// ClearAll empties both, so a cleared control has no default target.
bool TMathEditControlCore::CanSaveDefault() const {
  return !FDocumentFilename.empty() && FDocumentFileFormat != TMathDocumentFileFormat::mdffUndefine;
}

void TMathEditControlCore::SaveDefault() {
  // CanSaveDefault is not tested here. After ClearAll the format is mdffUndefine, so SaveAs falls
  // through without writing.
  SaveAs(FDocumentFilename, FDocumentFileFormat, FDocumentOfficeMathML, FDocumentEncoding);
}

TBytes TMathEditControlCore::ExportStream(TMathDocumentExportFormat AFormat,
                                          std::optional<TStreamEncoding> AEncoding) {
  // The test relies on medfSVG being the highest supported value. Anything beyond it gives an
  // empty array, so a format added after it stays blocked until this limit and the one in
  // ExportFile move.
  if (AFormat > TMathDocumentExportFormat::medfSVG) return {};
  return ExportDocument(ExportSource(), AFormat, AEncoding);
}

void TMathEditControlCore::ExportFile(const std::u16string& AFileName, TMathDocumentExportFormat AFormat,
                                      std::optional<TStreamEncoding> AEncoding) {
  if (AFormat > TMathDocumentExportFormat::medfSVG) return;
  // An export is a copy: it neither clears the modified flag nor changes the file that SaveDefault
  // writes to.
  ExportDocumentFile(Utf16ToUtf8(AFileName), ExportSource(), AFormat, AEncoding);
}

// ---- replacing the formula ----

void TMathEditControlCore::ClearAll(bool AResetProperties, TDocumentWidthType ADocumentWidthType,
                                    const TTeXSize& ADocumentWidth, bool ADisplayInline) {
  // The old file is forgotten, so that SaveDefault cannot overwrite it with the emptied formula.
  RememberFile(u"", TMathDocumentFileFormat::mdffUndefine, std::nullopt);
  FDocument->ClearAll();
  if (AResetProperties) {
    if (FEquationProperties->GetRootProperties())
      FEquationProperties->ResetAll();
    else
      FEquationProperties->Init();
    // The width and style arguments count only when AResetProperties is set; otherwise the current
    // settings stay and the arguments are ignored.
    FDocumentWidthType = ADocumentWidthType;
    FDocumentWidth = ADocumentWidth;
    FDisplayInline = ADisplayInline;
  }
  // This must follow the property reset, because it copies the current colours and display style
  // into the root list.
  PrepareRootList(FDocument->List());
  ResetDocumentState();
  UpdateLayout();
}

void TMathEditControlCore::SetDocument(std::unique_ptr<TMathAtomList> AList, const std::u16string& AFilename,
                                       TMathDocumentFileFormat AFileFormat, std::optional<TStreamEncoding> AEncoding,
                                       bool AIgnoreFenced) {
  // Without a list nothing changes, not even the remembered file name.
  if (!AList) return;
  RememberFile(AFilename, AFileFormat, AEncoding);
  // The list is prepared before it is moved into the document, since AList is empty afterwards.
  // State is reset next and the layout comes last, so the view never builds the new formula with
  // the old selection snapshot.
  PrepareRootList(*AList);
  FDocument->SetList(std::move(AList), FFindFenced && !AIgnoreFenced);
  ResetDocumentState();
  UpdateLayout();
}

}  // namespace formulant
