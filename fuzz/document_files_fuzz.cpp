// Files and the clipboard of the editor control: the first byte picks the way in (a native
// file, a MathML file, a LaTeX file, a paste of the native, MathML or text clipboard format,
// or a file of any format, read as its content tells), the rest is what arrives (for a file
// of any format, after a byte whose two low bit pairs give the formats of its name and filter). A file that is refused, raises or holds no formula
// leaves the formula, its properties and the remembered file exactly as they were; a paste
// that fails leaves the formula as it was. What was read is written back out in every format.
#include <memory>
#include <span>
#include <string>

#include "editor/control/document_file_formats.h"
#include "editor/control/math_edit_control.h"
#include "formats/clipboard/clipboard_formats.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace formulant::fuzz {
namespace {

enum class TWayIn : uint8_t {
  NativeFile, MathMLFile, LatexFile, PasteNative, PasteMathML, PasteText, AnyFile, Count
};

struct TState {
  TBytes Formula;
  int32_t FontSize;
  std::u16string File;
  TMathDocumentFileFormat Format;
  bool operator==(const TState&) const = default;
};

TBytes Stored(const TMathDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.TakeBytes();
}

TState StateOf(TMathEditControlCore& AControl) {
  return {Stored(AControl.Document()), AControl.EquationProperties().GetFontsizeDouble(), AControl.DocumentFilename(),
          AControl.DocumentFileFormat()};
}

// Every export of what the control holds; a native export reads back to the same formula.
void ExportAll(TMathEditControlCore& AControl) {
  for (int f = 0; f <= static_cast<int>(TMathDocumentExportFormat::medfSVG); ++f) {
    const auto format = static_cast<TMathDocumentExportFormat>(f);
    // Images are left out: the layout is exercised by SVG, and huge sizes are refused anyway.
    if (format == TMathDocumentExportFormat::medfBitmap || format == TMathDocumentExportFormat::medfJpeg ||
        format == TMathDocumentExportFormat::medfPng)
      continue;
    try {
      AControl.ExportStream(format, std::nullopt);
    } catch (const EMathException&) {
      // A drawing too large for its format.
    }
  }
  // A loaded formula has its caret at the start: so has the one compared with it.
  AControl.Document().Selection().SetCaretStart(true);
  const TBytes native = AControl.ExportStream(TMathDocumentExportFormat::mdefNative, std::nullopt);
  TMathEditControlCore reread;
  FUZZ_CHECK(reread.LoadFromStream(u"", native));
  FUZZ_CHECK(Stored(reread.Document()) == Stored(AControl.Document()));
}

void LoadFile(TMathEditControlCore& AControl, TWayIn AWay, std::span<const uint8_t> ABytes) {
  const TState before = StateOf(AControl);
  bool loaded = false;
  try {
    switch (AWay) {
      case TWayIn::NativeFile: loaded = AControl.LoadFromStream(u"f.eqx", ABytes); break;
      case TWayIn::MathMLFile: loaded = AControl.LoadFromMathMLStream(u"f.mml", ABytes, std::nullopt); break;
      case TWayIn::AnyFile: {
        if (ABytes.empty()) break;
        const TMathDocumentFileFormat formats[] = {static_cast<TMathDocumentFileFormat>(ABytes[0] & 3),
                                                   static_cast<TMathDocumentFileFormat>((ABytes[0] >> 2) & 3)};
        TMathDocumentFileFormat readAs = TMathDocumentFileFormat::mdffUndefine;
        loaded = LoadDocumentStream(AControl, u"f", ABytes.subspan(1), formats, &readAs);
        FUZZ_CHECK(!loaded || AControl.DocumentFileFormat() == readAs);
        break;
      }
      default: {
        const std::string text(reinterpret_cast<const char*>(ABytes.data()), ABytes.size());
        loaded = AControl.LoadFromLatex(u"f.tex", Utf8ToUtf16(text), std::nullopt);
        break;
      }
    }
  } catch (const EMathException&) {
    loaded = false;
  }
  if (!loaded) {
    FUZZ_CHECK(StateOf(AControl) == before);
    return;
  }
  ExportAll(AControl);
}

void Paste(TMathEditControlCore& AControl, TWayIn AWay, std::span<const uint8_t> ABytes) {
  TMemoryClipboard board;
  AControl.SetClipboard(&board);
  TClipboardContents contents;
  const TBytes bytes(ABytes.begin(), ABytes.end());
  switch (AWay) {
    case TWayIn::PasteNative: contents.Blocks[std::u16string(kClipboardFormatMathEquation)] = bytes; break;
    case TWayIn::PasteMathML: contents.Blocks[std::u16string(kClipboardFormatMathML)] = bytes; break;
    default:
      contents.Text = Utf8ToUtf16(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      break;
  }
  board.SetContents(std::move(contents));
  const TBytes before = Stored(AControl.Document());
  bool pasted = false;
  try {
    pasted = AControl.Clipboard()->Paste();
  } catch (const EMathException&) {
    pasted = false;
  }
  if (!pasted) FUZZ_CHECK(Stored(AControl.Document()) == before);
  else ExportAll(AControl);
  AControl.SetClipboard(nullptr);
}

}  // namespace

int DocumentFiles(const uint8_t* AData, size_t ASize) {
  if (ASize == 0) return 0;
  const auto way = static_cast<TWayIn>(AData[0] % static_cast<uint8_t>(TWayIn::Count));
  const std::span<const uint8_t> bytes(AData + 1, ASize - 1);
  TMathEditControlCore control;
  control.SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  control.LoadFromLatex(u"held.tex", u"\\frac{a}{b}+\\sqrt[3]{x_1^2}", std::nullopt);
  control.EquationProperties().SetFontsizeDouble(23);
  control.Document().Selection().SetCaretStart(false);
  if (way <= TWayIn::LatexFile || way == TWayIn::AnyFile)
    LoadFile(control, way, bytes);
  else
    Paste(control, way, bytes);
  return 0;
}

}  // namespace formulant::fuzz
