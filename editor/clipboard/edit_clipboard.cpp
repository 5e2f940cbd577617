/*
 * Moves formulas between an editing document and a clipboard port. A copy turns the selection into
 * a document of its own, writes it in each enabled format into one contents object and hands that
 * over in a single call; a cut is that copy followed by a deletion. A paste chooses one format,
 * reads it into atoms and inserts them. The private paste steps signal failure by raising, and the
 * public methods turn that into OnRefused, while a successful change ends in OnEdited.
 */
#include "editor/clipboard/edit_clipboard.h"

#include <exception>
#include <string>

#include "editor/document/edit_document.h"
#include "formats/container/native_container.h"
#include "formats/clipboard/pasted_math_text.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "foundations/writers/latex_dialect.h"
#include "platform/image.h"

namespace formulant {

namespace {

TBytes Utf8Block(std::u16string_view AText) {
  // The block holds the UTF-8 bytes alone, with no terminating zero added.
  const std::string text = Utf16ToUtf8(AText);
  return TBytes(text.begin(), text.end());
}

// Why a paste failed, in the words of whatever raised.
std::u16string ReasonOf(const std::exception& AError) {
  // The library's own exceptions carry a UTF-16 message; the text of other standard exceptions is
  // read as UTF-8.
  if (const auto* error = dynamic_cast<const EMathException*>(&AError)) return error->Message();
  return Utf8ToUtf16(AError.what());
}

// Raised inside a paste whose data holds no formula at all: a refusal without a reader's words.
struct TNoFormula {};

}  // namespace

TNativeClipboardCodec NativeContainerCodec() {
  TNativeClipboardCodec codec;
  codec.Store = [](const TMathDocument& ADocument) { return StoreClipboardDocument(&ADocument); };
  codec.Load = [](std::span<const uint8_t> ABytes) { return LoadClipboardDocument(ABytes); };
  return codec;
}

// Document and port are held by reference and must outlive this object. The native codec is in
// place from the start, and SetNativeCodec may exchange it.
TEditClipboard::TEditClipboard(TMathEditDocument& ADocument, TClipboardPort& AClipboard)
    : FDocument(ADocument), FClipboard(AClipboard), FNative(NativeContainerCodec()) {}

// ---- copy ----

bool TEditClipboard::CanCopy() const { return FDocument.Selection().IsSelection(); }

void TEditClipboard::CopySelection() {
  if (!CanCopy()) return;
  // Fired before the settings are read, so a handler can still change the formats of this very
  // copy.
  OnCopy();
  if (FSettings.CopyFormats.Empty()) return;
  const std::unique_ptr<TMathDocument> document = FDocument.SelectionAsDocument();
  if (!document) return;
  // Runs ahead of the writers, so that each format shows the same prepared document.
  if (PrepareCopy) PrepareCopy(*document);
  TClipboardContents contents;
  if (FSettings.CopyFormats.Contains(TMathCopyFormat::mcfText)) CopyText(*document, contents);
  if (FSettings.CopyFormats.Contains(TMathCopyFormat::mcfNative)) CopyNative(*document, contents);
  if (FSettings.CopyFormats.Contains(TMathCopyFormat::mcfMathML)) CopyMathML(*document, contents);
  if (FSettings.CopyFormats.Contains(TMathCopyFormat::mcfBitmap)) CopyBitmap(*document, contents);
  if (FSettings.CopyFormats.Contains(TMathCopyFormat::mcfSVG)) CopySVG(*document, contents);
  // The formats go over together. The call is made even when the writers left out everything, for
  // example with text copy set to mtcfNone and no other format enabled.
  FClipboard.SetContents(std::move(contents));
}

void TEditClipboard::CopyText(const TMathDocument& ADocument, TClipboardContents& AContents) const {
  // The trailing underscore is there because inline is a keyword.
  const bool inline_ = FSettings.DisplayInline;
  std::u16string text;
  switch (FSettings.TextCopyFormat) {
    case TMathTextCopyFormat::mtcfNone:
      return;
    case TMathTextCopyFormat::mtcfText:
      text = ADocument.AsText();
      break;
    case TMathTextCopyFormat::mtcfLatexNative:
      text = ADocument.AsLatex(TLatexCompartibleMode::lcmNative, inline_);
      break;
    case TMathTextCopyFormat::mtcfLatexClassic:
      text = ADocument.AsLatex(TLatexCompartibleMode::lcmClassic, inline_);
      break;
    case TMathTextCopyFormat::mtcfLatexMathJax:
      text = ADocument.AsLatex(TLatexCompartibleMode::lcmMathJax, inline_);
      break;
    case TMathTextCopyFormat::mtcfMathMLClassic:
      text = ADocument.AsMathML(true, false, inline_);
      // The two MathML cases differ only in the second argument, which selects the office flavour.
      break;
    case TMathTextCopyFormat::mtcfMathMLOffice:
      text = ADocument.AsMathML(true, true, inline_);
      break;
  }
  // An empty result leaves Text unset, just as mtcfNone does.
  if (!text.empty()) AContents.Text = std::move(text);
}

void TEditClipboard::CopyNative(const TMathDocument& ADocument, TClipboardContents& AContents) const {
  // SetNativeCodec may install a codec without Store, and calling an empty std::function would
  // raise and end the whole copy.
  if (!FNative.Store) return;
  AContents.Blocks[std::u16string(kClipboardFormatMathEquation)] = FNative.Store(ADocument);
}

void TEditClipboard::CopyMathML(const TMathDocument& ADocument, TClipboardContents& AContents) const {
  // Always the office flavour, whatever the text copy holds; two separate blocks.
  const TBytes block = Utf8Block(ADocument.AsMathML(true, true, FSettings.DisplayInline));
  AContents.Blocks[std::u16string(kClipboardFormatMathML)] = block;
  AContents.Blocks[std::u16string(kClipboardFormatMathMLPresentation)] = block;
}

void TEditClipboard::CopyBitmap(const TMathDocument& ADocument, TClipboardContents& AContents) {
  std::unique_ptr<platform::Image> image;
  try {
    // The size is checked once the formula is laid out, before it is drawn.
    image = ADocument.AsBitmap(FProperties, FSettings.InfiniteWidth, FSettings.MaxWidth, 0, 0,
                               [this](int32_t AWidth, int32_t AHeight) {
                                 // Both limits are needed: with the defaults, 16384 x 16384 passes
                                 // the side test but has 268435456 pixels, over the 67108864
                                 // allowed, while 8192 x 8192 meets that limit exactly and passes.
                                 // The product is taken in 64 bits because raised side limits
                                 // could overflow 32: 65536 x 65536 is already 2^32.
                                 return AWidth <= FSettings.MaxBitmapSide && AHeight <= FSettings.MaxBitmapSide &&
                                        int64_t{AWidth} * AHeight <= FSettings.MaxBitmapPixels;
                               });
  } catch (const EMathException&) {
    return;  // too large for an image: the other formats are still written
  } catch (const std::bad_alloc&) {
    // Running out of memory while drawing is treated like an oversized image, so the copy goes on
    // with its other formats.
    return;
  }
  // A missing image or one without area leaves the bitmap out of the contents.
  if (!image || image->Width() <= 0 || image->Height() <= 0) return;
  AContents.Image = std::move(image);
}

void TEditClipboard::CopySVG(const TMathDocument& ADocument, TClipboardContents& AContents) {
  // A selection without ink writes no picture at all (the declaration alone is no SVG): like
  // the bitmap, the format is left out then.
  const std::u16string svg = ADocument.AsSVG(false, true, FProperties, FSettings.InfiniteWidth, FSettings.MaxWidth,
                                             FSettings.SVGScale, 0, 0);
  if (svg.empty()) return;
  AContents.Blocks[std::u16string(kClipboardFormatSVG)] = Utf8Block(std::u16string(kXmlDeclaration) + svg);
}

// ---- cut ----

bool TEditClipboard::CanCut() const { return !ReadOnly() && CanCopy(); }

void TEditClipboard::CutSelection() {
  if (!CanCut()) return;
  // The copy has to come first, because the deletion removes the selection it reads.
  CopySelection();
  FDocument.DeleteCurrentSelection();
  Edited(true);
}

// ---- paste ----

bool TEditClipboard::CanPasteMathML() const {
  // Either format name is enough; PasteMathML looks them up in the same order.
  return HasClipboardFormat(FClipboard, TClipboardFormat::cfMathML) ||
         HasClipboardFormat(FClipboard, TClipboardFormat::cfMathMLPresentation);
}

bool TEditClipboard::CanPasteText() const {
  // Text can be switched off here by mtpfNone even while mcfText is among the accepted formats.
  return FSettings.TextPasteFormat != TMathTextPasteFormat::mtpfNone && FClipboard.HasText();
}

bool TEditClipboard::CanPaste() const {
  if (ReadOnly()) return false;
  // These tests mirror the branches of Paste and must change together with them, or a paste would
  // be offered for data that Paste passes over.
  return (Accepts(TMathCopyFormat::mcfNative) && HasClipboardFormat(FClipboard, TClipboardFormat::cfMathEquation)) ||
         (Accepts(TMathCopyFormat::mcfMathML) && CanPasteMathML()) ||
         (Accepts(TMathCopyFormat::mcfText) && CanPasteText());
}

bool TEditClipboard::DoPaste() {
  // The flag starts out true, so a paste goes ahead unless a handler clears it.
  bool doDefault = true;
  OnPaste(doDefault);
  return doDefault;
}

bool TEditClipboard::Paste() {
  // The read-only state is asked first, so OnPaste does not fire for a paste that cannot happen.
  if (ReadOnly() || !DoPaste()) return false;
  // Remembered so that a change can be noticed later even when the insertion answers false.
  const uint64_t changes = FDocument.ChangeCount();
  bool inserted = false;
  try {
    // Once a format is chosen its result stands: damaged data does not fall back to another.
    if (Accepts(TMathCopyFormat::mcfNative) && HasClipboardFormat(FClipboard, TClipboardFormat::cfMathEquation))
      inserted = PasteNative();
    else if (Accepts(TMathCopyFormat::mcfMathML) && CanPasteMathML())
      inserted = PasteMathML();
    else if (Accepts(TMathCopyFormat::mcfText) && CanPasteText())
      inserted = PasteText();
  } catch (const TNoFormula&) {
    // TNoFormula is not derived from std::exception and needs this handler of its own. The empty
    // reason tells listeners that the data held no formula.
    return Refused({});
  } catch (const std::exception& e) {
    // A reader or the document refused the formula before anything changed.
    return Refused(ReasonOf(e));
  }
  // A formula of nothing pasted over a selection inserts nothing, but the selection is gone.
  if (!inserted && FDocument.ChangeCount() != changes) OnEdited();
  // Edited fires only for true and the line above only for false, so one paste fires OnEdited at
  // most once.
  return Edited(inserted);
}

bool TEditClipboard::PasteNative() {
  const std::optional<TBytes> block = GetClipboardFormat(FClipboard, TClipboardFormat::cfMathEquation);
  // The format was reported as present, but its data may still be unavailable now, and a codec may
  // come without Load; both count as no formula.
  if (!block || !FNative.Load) throw TNoFormula();
  const std::unique_ptr<TMathDocument> document = FNative.Load(*block);
  if (!document) throw TNoFormula();
  // The second argument is the fence search, which is off for native data; InsertList passes the
  // FindFenced setting instead.
  return FDocument.InsertAtoms(document->List().ExtractAllAtoms(true, false));
}

bool TEditClipboard::PasteMathML() {
  std::optional<TBytes> block = GetClipboardFormat(FClipboard, TClipboardFormat::cfMathML);
  // The presentation block is read only when the plain MathML block yields nothing.
  if (!block) block = GetClipboardFormat(FClipboard, TClipboardFormat::cfMathMLPresentation);
  std::unique_ptr<TMathAtomList> list;
  if (!block || !TryParseMathMLBytes(*block, list)) throw TNoFormula();
  return InsertList(std::move(list));
}

bool TEditClipboard::PasteText() {
  const std::u16string text = FClipboard.GetText();
  if (text.empty()) return false;
  std::unique_ptr<TMathAtomList> list;
  switch (FSettings.TextPasteFormat) {
    case TMathTextPasteFormat::mtpfNone:
      return false;
    case TMathTextPasteFormat::mtpfText:
      return InsertPlainText(text);
    case TMathTextPasteFormat::mtpfAutoDetect:
      // Inside a text the characters stay characters.
      if (FDocument.Selection().ToPosition(true, false).IsInside()) return InsertPlainText(text);
      // MathML is tried before LaTeX. Text that neither reader takes goes in as plain characters,
      // so unlike the two explicit formats below, detection does not refuse text for being no
      // formula.
      if (TryParseMathMLList(text, list) || TryParseLatexList(text, list)) return InsertList(std::move(list));
      return InsertPlainText(text);
    case TMathTextPasteFormat::mtpfLatex:
      if (TryParsePastedLatex(text, list)) return InsertList(std::move(list));
      // The reader gives its own words for the text as it stands.
      ReadLatex(text, LatexReadOptions());
      // Reached only if ReadLatex accepts a text that TryParsePastedLatex did not. Otherwise its
      // exception has already left for Paste, which reports the message.
      throw TNoFormula();
    case TMathTextPasteFormat::mtpfMathML:
      if (TryParseMathMLList(text, list)) return InsertList(std::move(list));
      throw TNoFormula();
  }
  return false;
}

bool TEditClipboard::CanPasteAsText() const { return !ReadOnly() && FClipboard.HasText(); }

// Looks at neither AcceptPasteFormats nor TextPasteFormat: the clipboard's characters go in as
// text even if Paste would read them as a formula.
bool TEditClipboard::PasteAsText() {
  if (ReadOnly() || !DoPaste()) return false;
  const std::u16string text = FClipboard.GetText();
  if (text.empty()) return false;
  try {
    // Nothing on this path raises TNoFormula, so the single handler below is enough.
    InsertPlainText(text);
  } catch (const std::exception& e) {
    return Refused(ReasonOf(e));
  }
  return Edited(true);
}

bool TEditClipboard::InsertList(std::unique_ptr<TMathAtomList> AList) {
  if (!AList) return false;
  // The list itself ends with this call; only the atoms taken out of it reach the document.
  return FDocument.InsertAtoms(AList->ExtractAllAtoms(true, FSettings.FindFenced));
}

bool TEditClipboard::InsertPlainText(const std::u16string& AText) {
  FDocument.InsertString(AText);
  // Answers true so that PasteText can return the call directly; a refusal arrives as an
  // exception.
  return true;
}

bool TEditClipboard::Edited(bool ASuccess) {
  if (ASuccess) OnEdited();
  return ASuccess;
}

bool TEditClipboard::Refused(const std::u16string& AReason) {
  OnRefused(AReason);
  return false;
}

}  // namespace formulant
