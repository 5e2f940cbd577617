// The equation on the clipboard: the copy writers add one format each to the contents the
// caller places at once; the pastes read one format each and replace the formula only when
// it was read whole.
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "atoms/core/documents.h"
#include "formats/clipboard/pasted_math_text.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "glimmet/core/math_equation.h"
#include "platform/image.h"

namespace formulant {

namespace {

TBytes Utf8Block(std::u16string_view AText) {
  const std::string text = Utf16ToUtf8(AText);
  return TBytes(text.begin(), text.end());
}

void PutText(TClipboardContents& AContents, std::u16string AText) {
  if (!AText.empty()) AContents.Text = std::move(AText);
}

// Runs one paste: false with the reason kept in AEquation when it was refused (the reader's
// own message where it gave one), the reason cleared when it replaced the formula.
template <typename F>
bool RunPaste(TMathEquation& AEquation, F&& APaste) {
  AEquation.SetPasteRefusal(u"");
  bool pasted = false;
  try {
    pasted = std::forward<F>(APaste)();
  } catch (const EMathException& e) {
    AEquation.SetPasteRefusal(e.Message());
    return false;
  } catch (const std::exception&) {
    // No word of the reader's (out of memory, say): refused as holding no readable formula.
  }
  if (!pasted && AEquation.PasteRefusal().empty()) AEquation.SetPasteRefusal(std::u16string(kNoPastableFormula));
  return pasted;
}

}  // namespace

// ---- copy ----

void TMathEquation::CopyNative(TClipboardContents& AContents) const {
  AContents.Blocks[std::u16string(kClipboardFormatMathEquation)] = StoreToStream();
}

void TMathEquation::CopyMathML(TClipboardContents& AContents) const {
  const TBytes block = Utf8Block(AsMathML(true, true));
  AContents.Blocks[std::u16string(kClipboardFormatMathML)] = block;
  AContents.Blocks[std::u16string(kClipboardFormatMathMLPresentation)] = block;
}

void TMathEquation::CopySVG(TClipboardContents& AContents, double AScale) {
  // A formula without ink writes no picture at all (the declaration alone is no SVG): like the
  // bitmap, the format is left out then.
  const std::u16string svg = AsSVG(false, true, AScale, 0, 0);
  if (svg.empty()) return;
  AContents.Blocks[std::u16string(kClipboardFormatSVG)] = Utf8Block(std::u16string(kXmlDeclaration) + svg);
}

void TMathEquation::CopyBitmap(TClipboardContents& AContents) {
  std::unique_ptr<platform::Image> image;
  try {
    image = AsBitmap(0, 0);
  } catch (const EMathException&) {
    return;  // too large for an image: the other formats are still written
  } catch (const std::bad_alloc&) {
    return;
  }
  if (image && image->Width() > 0 && image->Height() > 0) AContents.Image = std::move(image);
}

void TMathEquation::CopyText(TClipboardContents& AContents) const { PutText(AContents, AsText()); }

void TMathEquation::CopyLatex(TClipboardContents& AContents, TLatexCompartibleMode AMode) const {
  PutText(AContents, AsLatex(AMode));
}

void TMathEquation::CopyMathMLAsText(TClipboardContents& AContents, bool AOfficeStyle) const {
  PutText(AContents, AsMathML(true, AOfficeStyle));
}

// ---- paste ----

bool TMathEquation::CanPasteNative(const TClipboardPort& AClipboard) const {
  return HasClipboardFormat(AClipboard, TClipboardFormat::cfMathEquation);
}

bool TMathEquation::PasteNative(const TClipboardPort& AClipboard) {
  return RunPaste(*this, [&] {
    const std::optional<TBytes> block = GetClipboardFormat(AClipboard, TClipboardFormat::cfMathEquation);
    if (!block) return false;
    LoadFromStream(*block);
    return true;
  });
}

bool TMathEquation::CanPasteMathML(const TClipboardPort& AClipboard) const {
  return HasClipboardFormat(AClipboard, TClipboardFormat::cfMathML) ||
         HasClipboardFormat(AClipboard, TClipboardFormat::cfMathMLPresentation);
}

void TMathEquation::AssignMathML(std::unique_ptr<TMathAtomList> AList, bool ADisplayInline) {
  FDisplayInline = ADisplayInline;
  AssignList(TMathContentKind::mckSingle, std::move(AList), u"");
}

bool TMathEquation::PasteMathML(const TClipboardPort& AClipboard) {
  return RunPaste(*this, [&] {
    std::optional<TBytes> block = GetClipboardFormat(AClipboard, TClipboardFormat::cfMathML);
    if (!block) block = GetClipboardFormat(AClipboard, TClipboardFormat::cfMathMLPresentation);
    std::unique_ptr<TMathAtomList> list;
    bool displayInline = false;
    // A document the reader does not accept is a failed paste.
    if (!block || !TryParseMathMLBytes(*block, list, &displayInline)) return false;
    AssignMathML(std::move(list), displayInline);
    return true;
  });
}

bool TMathEquation::CanPasteLatex(const TClipboardPort& AClipboard, bool& AIsHTMLEncode) const {
  AIsHTMLEncode = false;
  if (!AClipboard.HasText()) return false;
  const std::u16string text = AClipboard.GetText();
  if (IsCorrectLatex(text)) return true;
  AIsHTMLEncode = true;
  return IsCorrectLatex(HtmlEncode(text));
}

bool TMathEquation::PasteLatex(const TClipboardPort& AClipboard, bool AIsHTMLEncode) {
  std::u16string text = AClipboard.GetText();
  if (AIsHTMLEncode) text = HtmlEncode(text);
  FPasteRefusal.clear();
  std::u16string error;
  int32_t position = 0;
  if (FromLatexSingleline(text, error, position)) return true;
  FPasteRefusal = std::move(error);
  return false;
}

bool TMathEquation::CanPasteTextMathML(const TClipboardPort& AClipboard) const {
  if (!AClipboard.HasText()) return false;
  try {
    std::unique_ptr<TMathAtomList> list;
    return TryParseMathMLList(AClipboard.GetText(), list);
  } catch (const std::exception&) {
    return false;
  }
}

bool TMathEquation::PasteTextMathML(const TClipboardPort& AClipboard) {
  return RunPaste(*this, [&] {
    std::unique_ptr<TMathAtomList> list;
    bool displayInline = false;
    if (!TryParseMathMLList(AClipboard.GetText(), list, &displayInline)) return false;
    AssignMathML(std::move(list), displayInline);
    return true;
  });
}

bool TMathEquation::PasteSimpleText(const TClipboardPort& AClipboard) {
  const std::u16string text = AClipboard.GetText();
  if (text.empty()) return false;
  AssignList(TMathContentKind::mckSingle, StringToAtomList(text), u"");
  return true;
}

bool TMathEquation::PasteText(const TClipboardPort& AClipboard, TMathTextPasteFormat AFormat) {
  return RunPaste(*this, [&] {
    // An empty text is no formula in any mode.
    if (AClipboard.GetText().empty()) return false;
    bool htmlEncode = false;
    switch (AFormat) {
      case TMathTextPasteFormat::mtpfNone:
        return false;
      case TMathTextPasteFormat::mtpfAutoDetect:
        if (CanPasteTextMathML(AClipboard)) return PasteTextMathML(AClipboard);
        if (CanPasteLatex(AClipboard, htmlEncode)) return PasteLatex(AClipboard, htmlEncode);
        return PasteSimpleText(AClipboard);
      case TMathTextPasteFormat::mtpfText:
        return PasteSimpleText(AClipboard);
      case TMathTextPasteFormat::mtpfLatex:
        // Text that does not read as LaTeX is read once more to give the reader's reason.
        return PasteLatex(AClipboard, CanPasteLatex(AClipboard, htmlEncode) && htmlEncode);
      case TMathTextPasteFormat::mtpfMathML:
        // Text that is no MathML at all gives false; the reader's refusal its message.
        return PasteTextMathML(AClipboard);
    }
    return false;
  });
}

}  // namespace formulant
