// Glimmet's formula object: equation properties, a width limit, the display-or-inline flag
// and one content that holds the atoms. It lays the formula out for a device context and
// resolution, draws and hit-tests it, toggles toggle atoms, writes it in every form, keeps
// it in the native stream, copies it to and pastes it from a clipboard port, and builds it
// from LaTeX (one line or several) or MathML.
//
// Everything that replaces the formula from outside (a native load, a paste, an import)
// reads into new objects first and changes the equation only when the whole input was
// accepted; a failure leaves the formula, its properties and its flags as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/clipboard/clipboard_formats.h"
#include "formats/clipboard/clipboard_port.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/event.h"
#include "foundations/core/math_stream.h"
#include "foundations/units/tex_size.h"
#include "glimmet/core/math_content.h"

namespace formulant {

class TMathEquation {
 public:
  // The version written after the signature.
  static constexpr uint16_t GetDataVersion() { return 256; }
  static constexpr TMathContentKind GetDefaultContentKind() { return TMathContentKind::mckSingle; }

  // The properties inherit from ARootProperties until set here (nullptr: all local).
  explicit TMathEquation(TRootEquationProperties* ARootProperties = nullptr);
  ~TMathEquation();
  TMathEquation(const TMathEquation&) = delete;
  TMathEquation& operator=(const TMathEquation&) = delete;

  // Properties, display style and width limit (not StoreProperties, not InfinityWidth)
  // and a copy of the content; then Changed.
  void Assign(const TMathEquation& ASource);

  // ---- events ----
  TEvent<TMathEquation&> OnChange;
  TEvent<TMathEquation&, TEquationProp> OnPropertiesChange;
  // A block of a type the equation does not know; APayload holds exactly its bytes. Without
  // a handler the block is passed over. One handler, not an event: it consumes the payload.
  std::function<void(TMathEquation&, TMathReader& APayload, const TMathBlockRecord&)> OnReadUnknownBlock;
  // Every listener writes whole blocks of its own (header and payload) before the end block.
  TEvent<const TMathEquation&, TMathWriter&> OnWriteAdditionalBlock;

  // ---- state ----
  TEquationProperties& Properties() { return *FProperties; }
  const TEquationProperties& Properties() const { return *FProperties; }
  bool StoreProperties() const { return FStoreProperties; }
  void SetStoreProperties(bool AValue) { FStoreProperties = AValue; }
  bool DisplayInline() const { return FDisplayInline; }
  void SetDisplayInline(bool AValue);
  bool InfinityWidth() const { return FInfinityWidth; }
  void SetInfinityWidth(bool AValue);
  const TTeXSize& MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(const TTeXSize& AValue);
  // The resolution of the last layout; 0 before the first.
  int32_t PixelsPerInch() const { return FDpi; }
  bool NeedRebuild() const { return FNeedRebuild; }

  // The content, made of the default kind when there is none.
  TCustomMathContent& Content();
  // The content or nullptr.
  TCustomMathContent* GetContent() const { return FContent.get(); }
  TLayoutData Layout() const { return FContent ? FContent->Layout() : TLayoutData{}; }
  bool IsMultiline() const { return FContent && FContent->Kind() == TMathContentKind::mckMultiple; }
  std::u16string Text() const { return FContent ? FContent->GetText() : std::u16string(); }
  bool IsValid() const { return FContent && FContent->IsValid(); }

  // ---- changes ----
  // Marks for rebuild, forgets the content's layout, fires OnChange.
  void Changed();
  void PropertiesChanged(TEquationProp AProperty);
  void Invalidate() { FNeedRebuild = true; }
  // A new, empty content of the kind in place of the old one.
  void CreateContent(TMathContentKind AKind);
  void CreateContent() { CreateContent(GetDefaultContentKind()); }
  // The formula kept in a content of the other kind.
  void ChangeContentClass(TMathContentKind AKind);
  void ForceContentType(bool AMultiline);
  // A new content of the kind holding AList (taken over) with its text; then Changed.
  void AssignList(TMathContentKind AKind, std::unique_ptr<TMathAtomList> AList, std::u16string_view AText);
  // A copy of the atom (of the list's atoms for a list), inline.
  void SetAtom(const TMathAtom* AAtom);

  // ---- layout and drawing ----
  // The context of a layout with the equation's properties at ADpi (96 when 0).
  TEquationLayoutInfo LayoutInfo(platform::DeviceContext* ADC, int32_t ADpi);
  // ADpi 0 stands for the screen's 96.
  void PrepareDraw(platform::DeviceContext* ADC, int32_t ADpi);
  void PrepareDrawIfNeeded(platform::DeviceContext* ADC, int32_t ADpi);
  void Draw(platform::DeviceContext* ADC, int32_t AX, int32_t AY, int32_t ADpi);
  void DrawClipped(platform::DeviceContext* ADC, int32_t AX, int32_t AY, const TRect& AClipRect, int32_t ADpi);
  bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom);
  bool ToggleAtom(TMathAtom* AAtom);

  // ---- writers ----
  std::u16string AsText() const;
  std::u16string AsLatex(TLatexCompartibleMode ACompartibleMode) const;
  std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const;
  std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const;
  std::u16string AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale, int32_t ADpi, int32_t AGap);
  std::unique_ptr<platform::Image> AsBitmap(int32_t ADpi, int32_t AGap);

  // ---- native stream ----
  TBytes StoreToStream() const;
  // Raises EMathReadException on a bad signature or damaged blocks, and then changes nothing.
  void LoadFromStream(std::span<const uint8_t> AStream);
  // platform::FileError when the file cannot be read or written.
  void LoadFromFile(const std::string& AUtf8Path);
  void StoreToFile(const std::string& AUtf8Path) const;

  // ---- clipboard copy: each adds one format to the contents the caller places ----
  void CopyNative(TClipboardContents& AContents) const;
  // The office flavour, under both MathML names.
  void CopyMathML(TClipboardContents& AContents) const;
  void CopySVG(TClipboardContents& AContents, double AScale);
  void CopyBitmap(TClipboardContents& AContents);
  void CopyText(TClipboardContents& AContents) const;
  void CopyLatex(TClipboardContents& AContents, TLatexCompartibleMode AMode) const;
  void CopyMathMLAsText(TClipboardContents& AContents, bool AOfficeStyle) const;

  // ---- paste: true when the formula was replaced ----
  bool CanPasteNative(const TClipboardPort& AClipboard) const;
  bool PasteNative(const TClipboardPort& AClipboard);
  bool CanPasteMathML(const TClipboardPort& AClipboard) const;
  bool PasteMathML(const TClipboardPort& AClipboard);
  // AIsHTMLEncode says the text parses only once HTML-encoded.
  bool CanPasteLatex(const TClipboardPort& AClipboard, bool& AIsHTMLEncode) const;
  bool PasteLatex(const TClipboardPort& AClipboard, bool AIsHTMLEncode);
  bool CanPasteTextMathML(const TClipboardPort& AClipboard) const;
  bool PasteTextMathML(const TClipboardPort& AClipboard);
  // One atom per code point.
  bool PasteSimpleText(const TClipboardPort& AClipboard);
  bool PasteText(const TClipboardPort& AClipboard, TMathTextPasteFormat AFormat);
  // Why the last paste was refused, as plain text: the reader's message, or
  // kNoPastableFormula when the clipboard held nothing that reads as a formula. Empty after a
  // paste that replaced the formula.
  const std::u16string& PasteRefusal() const { return FPasteRefusal; }
  void SetPasteRefusal(std::u16string AReason) { FPasteRefusal = std::move(AReason); }

  // ---- import ----
  // The text checked and read as LaTeX (with the reading options every reader gets).
  static bool IsCorrectLatex(std::u16string_view ALatex);
  // Single-line content with AText as its text. On a LaTeX error: false, the error's message
  // and 1-based position, the formula unchanged.
  bool FromLatexSingleline(std::u16string_view AText, std::u16string& AError, int32_t& APosition);
  // One paragraph per line. Every line is read before anything changes; at the first bad
  // line: false, AIndex its 1-based number, the error and its position, the formula
  // unchanged. No lines: false.
  bool FromLatexMultiline(const std::vector<std::u16string>& ALines, int32_t& AIndex, std::u16string& AError,
                          int32_t& APosition);
  // AIndex 1; several lines (CR LF, CR or LF) go multi-line, else single-line.
  bool FromLatex(std::u16string_view AText, int32_t& AIndex, std::u16string& AError, int32_t& APosition);
  // False when the text is no MathML formula; the reader's message in AError.
  bool FromMathML(std::u16string_view AMathML, std::u16string& AError);
  // The syntax check alone; nothing is built.
  static bool SimpleCheckSyntax(std::u16string_view AText, std::u16string& AError, int32_t& APosition);

 private:
  void InstallContent(std::unique_ptr<TCustomMathContent> AContent);
  void Relayout(platform::DeviceContext* ADC, int32_t ADpi);
  // A MathML formula read; DisplayInline from its math element.
  void AssignMathML(std::unique_ptr<TMathAtomList> AList, bool ADisplayInline);

  bool FStoreProperties = true;
  std::unique_ptr<TEquationProperties> FProperties;
  bool FInfinityWidth = true;
  TTeXSize FMaxWidth = TTeXSize::GetSize(500, TSizeDimension::sdPixel);
  bool FDisplayInline = false;
  std::unique_ptr<TCustomMathContent> FContent;
  int32_t FDpi = 0;
  bool FNeedRebuild = true;
  std::u16string FPasteRefusal;
};

// The reason a paste gives when the clipboard holds no formula it can read.
inline constexpr std::u16string_view kNoPastableFormula = u"The clipboard holds no formula that can be read.";

// The UTF-16 forms of the code points, one after the other.
std::u16string CodePointsToString(std::span<const uint32_t> AValues);
// The code points of the text, a surrogate pair giving one.
std::vector<uint32_t> StringToCodePoints(std::u16string_view AText);
// A new root list with the atom of each code point as a typed character would give it.
std::unique_ptr<TMathAtomList> StringToAtomList(std::u16string_view AText);

}  // namespace formulant
