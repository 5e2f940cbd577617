// Copy, cut and paste of an editing document through a clipboard port. The control owns one
// of these, keeps its settings in step with its own and gives the hooks: the read-only
// state, the events and the edit pattern that follows a change.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "atoms/core/documents.h"
#include "formats/clipboard/clipboard_formats.h"
#include "formats/clipboard/clipboard_port.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TMathEditDocument;

// The native stream of the clipboard: a document's bytes and back. Load raises on damage
// (EMathReadException) and may answer null for a stream that holds no document.
struct TNativeClipboardCodec {
  std::function<TBytes(const TMathDocument&)> Store;
  std::function<std::unique_ptr<TMathDocument>(std::span<const uint8_t>)> Load;
};

// The clipboard stream of the native container: signature, version, the content block and
// the end block.
TNativeClipboardCodec NativeContainerCodec();

// A bitmap larger than this on a side, or in pixels, is not placed on the clipboard by default.
inline constexpr int32_t kMaxClipboardBitmapSide = 16384;
inline constexpr int64_t kMaxClipboardBitmapPixels = int64_t{64} << 20;

struct TEditClipboardSettings {
  TMathCopyFormats CopyFormats = {TMathCopyFormat::mcfText, TMathCopyFormat::mcfNative, TMathCopyFormat::mcfMathML,
                                  TMathCopyFormat::mcfBitmap, TMathCopyFormat::mcfSVG};
  TMathTextCopyFormat TextCopyFormat = TMathTextCopyFormat::mtcfLatexNative;
  // Bitmap and SVG are never read.
  TMathCopyFormats AcceptPasteFormats = {TMathCopyFormat::mcfText, TMathCopyFormat::mcfNative,
                                         TMathCopyFormat::mcfMathML};
  TMathTextPasteFormat TextPasteFormat = TMathTextPasteFormat::mtpfAutoDetect;
  double SVGScale = 4.0;
  bool FindFenced = true;
  bool DisplayInline = false;
  // Bitmap and SVG: no width limit (the document width type is infinite), else MaxWidth.
  bool InfiniteWidth = true;
  TTeXSize MaxWidth;
  // A bitmap over either limit is left out of a copy; the other formats are still written.
  int32_t MaxBitmapSide = kMaxClipboardBitmapSide;
  int64_t MaxBitmapPixels = kMaxClipboardBitmapPixels;
};

class TEditClipboard {
 public:
  TEditClipboard(TMathEditDocument& ADocument, TClipboardPort& AClipboard);

  TEditClipboardSettings& Settings() { return FSettings; }
  // The equation properties of bitmap and SVG copies.
  TEquationProperties& Properties() { return FProperties; }
  void SetNativeCodec(TNativeClipboardCodec ACodec) { FNative = std::move(ACodec); }

  // Hooks of the control; all optional.
  std::function<bool()> IsReadOnly;
  // Before a copy.
  TEvent<> OnCopy;
  // Before a paste; clearing the flag cancels it.
  TEvent<bool& /*ADoDefault*/> OnPaste;
  // After every change that a paste or cut made (the control marks itself modified, fires
  // its change event and lays out again).
  TEvent<> OnEdited;
  // A paste that was refused, the formula left as it was: the reason in the words of the
  // reader or the document that refused it, empty when the clipboard's data holds no formula
  // at all (XML that is no MathML, a native stream without content).
  TEvent<const std::u16string& /*AReason*/> OnRefused;
  // Prepares the copied document's root list as the control prepares its own.
  std::function<void(TMathDocument&)> PrepareCopy;

  bool CanCopy() const;
  void CopySelection();
  bool CanCut() const;
  void CutSelection();
  bool CanPaste() const;
  // Native, else MathML, else text, without falling back once a format was chosen. A failed
  // paste leaves the document as it was and, unless it was read-only or cancelled, tells
  // OnRefused why.
  bool Paste();
  bool CanPasteAsText() const;
  bool PasteAsText();

 private:
  bool ReadOnly() const { return IsReadOnly && IsReadOnly(); }
  bool Accepts(TMathCopyFormat AFormat) const { return FSettings.AcceptPasteFormats.Contains(AFormat); }
  bool CanPasteMathML() const;
  bool CanPasteText() const;
  bool DoPaste();

  void CopyText(const TMathDocument& ADocument, TClipboardContents& AContents) const;
  void CopyNative(const TMathDocument& ADocument, TClipboardContents& AContents) const;
  void CopyMathML(const TMathDocument& ADocument, TClipboardContents& AContents) const;
  void CopyBitmap(const TMathDocument& ADocument, TClipboardContents& AContents);
  void CopySVG(const TMathDocument& ADocument, TClipboardContents& AContents);

  // Each answers whether it inserted and raises when the data is refused; Paste tells why.
  bool PasteNative();
  bool PasteMathML();
  bool PasteText();
  bool InsertList(std::unique_ptr<TMathAtomList> AList);
  bool InsertPlainText(const std::u16string& AText);
  bool Edited(bool ASuccess);
  // Tells OnRefused; always false.
  bool Refused(const std::u16string& AReason);

  TMathEditDocument& FDocument;
  TClipboardPort& FClipboard;
  TEditClipboardSettings FSettings;
  TEquationProperties FProperties;
  TNativeClipboardCodec FNative;
};

}  // namespace formulant
