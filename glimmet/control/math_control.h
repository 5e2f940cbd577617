// Glimmet's display control: a read-only window over one equation object on the editor's
// scrolling and zooming base. It lays the formula out for the chosen document width, paints it
// with the zoom and the gaps, changes the mouse cursor over toggles and hyperlinks, switches
// toggles by click or double click, reports hyperlink clicks and the status line of the atom
// under the mouse, shows tool tips (formulas or plain text) in its own window, copies the
// formula in up to five formats at once and pastes native, MathML or text.
//
// The control never opens a link itself: OnNavigateHyperlink hands it to the owner, which
// decides with IsNavigableHyperlink (hyperlink_navigation.h).
#pragma once

#include <QBasicTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/core/math_color.h"
#include "glimmet/core/math_equation.h"
#include "view/cairo_canvas.h"
#include "view/math_scroll_control.h"
#include "view/qt_clipboard.h"

namespace formulant {

class TMathHintWindow;
struct TMathTooltipData;

enum class TToggleTriggerType : uint8_t { ttClick, ttDblClick };

class TMathControl : public TCustomMathScrollControl {
 public:
  explicit TMathControl(QWidget* AParent = nullptr);
  ~TMathControl() override;

  TMathEquation& Equation() { return *FEquation; }
  TEquationProperties& EquationProperties() { return FEquation->Properties(); }
  TRootEquationProperties* RootProperties() const { return FEquation->Properties().GetRootProperties(); }
  void SetRootProperties(TRootEquationProperties* AValue);

  // ---- events ----
  TEvent<TMathControl&, const std::u16string& /*AHyperlink*/> OnNavigateHyperlink;
  TEvent<TMathControl&, bool /*AIsStatus*/, const std::u16string& /*AStatusLine*/> OnStatusChange;
  TEvent<TMathControl&> OnChange;
  TEvent<TMathControl&, TEquationProp> OnPropertiesChange;
  // A paste that was refused, with the reason as plain text; the formula is kept.
  TEvent<TMathControl&, const std::u16string& /*AReason*/> OnPasteRefused;

  // ---- settings ----
  // The blank margins around the formula; the layout width follows them.
  void SetGapX(int32_t AValue);
  void SetGapY(int32_t AValue);
  // Pixels per inch of layout and painting; 0 (the default) takes the screen's logical DPI.
  void SetPixelsPerInch(int32_t AValue);
  int32_t PixelsPerInch() const;
  TDocumentWidthType DocumentWidthType() const { return FDocumentWidthType; }
  void SetDocumentWidthType(TDocumentWidthType AValue);
  const TTeXSize& DocumentWidth() const { return FDocumentWidth; }
  void SetDocumentWidth(const TTeXSize& AValue);
  // The window takes the size of the formula and the gaps.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValue);
  bool DisplayInline() const { return FEquation->DisplayInline(); }
  void SetDisplayInline(bool AValue);
  bool ShowTooltip() const { return FShowTooltip; }
  void SetShowTooltip(bool AValue) { FShowTooltip = AValue; }
  // The size of formula tips, half points; a tip is drawn at least as large as the formula
  // shows in the window (its font size times the zoom), so that it stays readable.
  int32_t TooltipFontsizeDouble() const { return FTooltipFontsizeDouble; }
  void SetTooltipFontsizeDouble(int32_t AValue) { FTooltipFontsizeDouble = AValue; }
  int32_t HintFontsizeDouble() const;
  // The widest a tool tip may be, pixels; 0 (the default) is the width of the screen.
  int TooltipMaxWidth() const { return FTooltipMaxWidth; }
  void SetTooltipMaxWidth(int AValue) { FTooltipMaxWidth = AValue; }
  TToggleTriggerType ToggleTriggerType() const { return FToggleTriggerType; }
  void SetToggleTriggerType(TToggleTriggerType AValue) { FToggleTriggerType = AValue; }
  Qt::CursorShape MainCursor() const { return FMainCursor; }
  void SetMainCursor(Qt::CursorShape AValue) { FMainCursor = AValue; }
  Qt::CursorShape HRefCursor() const { return FHRefCursor; }
  void SetHRefCursor(Qt::CursorShape AValue) { FHRefCursor = AValue; }
  Qt::CursorShape ToggleCursor() const { return FToggleCursor; }
  void SetToggleCursor(Qt::CursorShape AValue) { FToggleCursor = AValue; }
  double SVGScale() const { return FSVGScale; }
  void SetSVGScale(double AValue) { FSVGScale = AValue; }
  TMathCopyFormats CopyFormats() const { return FCopyFormats; }
  void SetCopyFormats(TMathCopyFormats AValue) { FCopyFormats = AValue; }
  TMathTextCopyFormat TextCopyFormat() const { return FTextCopyFormat; }
  void SetTextCopyFormat(TMathTextCopyFormat AValue) { FTextCopyFormat = AValue; }
  TMathCopyFormats AcceptPasteFormats() const { return FAcceptPasteFormats; }
  void SetAcceptPasteFormats(TMathCopyFormats AValue) { FAcceptPasteFormats = AValue; }
  TMathTextPasteFormat TextPasteFormat() const { return FTextPasteFormat; }
  void SetTextPasteFormat(TMathTextPasteFormat AValue) { FTextPasteFormat = AValue; }
  // The window background, 00BBGGRR or a system colour.
  TColor Color() const { return FColor; }
  void SetColor(TColor AColor);
  // The clipboard that Copy and Paste use; the system clipboard unless replaced (nullptr
  // goes back to it). Not owned.
  void SetClipboard(TClipboardPort* AClipboard) { FClipboard = AClipboard ? AClipboard : &FSystemClipboard; }

  // ---- the formula ----
  std::u16string Text() const { return FEquation->Text(); }
  // A LaTeX text that differs from the shown one replaces the formula; bad LaTeX is ignored
  // and the formula stays.
  void SetText(std::u16string_view AText);
  // True at once when the text is already shown; otherwise checked and read, with the error
  // and its 1-based position on failure (the formula unchanged).
  bool LoadFromLatexSingleline(std::u16string_view AText, std::u16string& AError, int32_t& APosition);
  bool TrySetText(std::u16string_view AText, std::u16string& AError, int32_t& APosition) {
    return LoadFromLatexSingleline(AText, AError, APosition);
  }
  // Every line is checked before anything is built; AIndex is the 1-based bad line.
  bool LoadFromLatexMultiline(const std::vector<std::u16string>& ALines, int32_t& AIndex, std::u16string& AError,
                              int32_t& APosition);
  bool TrySetList(const std::vector<std::u16string>& ALines, int32_t& AIndex, std::u16string& AError,
                  int32_t& APosition) {
    return LoadFromLatexMultiline(ALines, AIndex, AError, APosition);
  }
  bool LoadFromLatex(std::u16string_view AText, int32_t& AIndex, std::u16string& AError, int32_t& APosition);
  bool LoadFromMathML(std::u16string_view AMathML, std::u16string& AError);
  void ForceContentType(bool AMultiline);
  // platform::FileError or EMathReadException pass; the formula stays then.
  void LoadFromFile(const std::string& AUtf8Path);
  void LoadFromStream(std::span<const uint8_t> AStream);
  void StoreToFile(const std::string& AUtf8Path) const { FEquation->StoreToFile(AUtf8Path); }
  TBytes StoreToStream() const { return FEquation->StoreToStream(); }

  // ---- writers ----
  std::unique_ptr<platform::Image> AsBitmap();
  std::u16string AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag);
  std::u16string AsText() const { return FEquation->AsText(); }
  std::u16string AsLatex(TLatexCompartibleMode AMode) const { return FEquation->AsLatex(AMode); }
  std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const {
    return FEquation->AsMathML(AGenerateXMLHeader, AOfficeStyle);
  }
  std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const {
    return FEquation->AsOMML(AGenerateXMLHeader, AGenerateNamespaces);
  }

  // ---- clipboard ----
  // Every format of CopyFormats at once, the text in TextCopyFormat's form.
  void Copy();
  bool CanPasteText() const;
  // The first kind on the clipboard that is accepted: native, MathML, then text. True when
  // the formula was replaced; a failure keeps it and raises OnPasteRefused with the reason.
  bool Paste();

  // ---- layout ----
  // Lays the formula out for the width mode and sets the content size (or, with AutoSize,
  // the window's size); then repaints.
  virtual void RebuildLayout();
  // The document point (from the top-left corner of the formula's box) under a point of the
  // viewport.
  QPoint DocumentPoint(QPoint AViewportPoint) const;
  // The atom under a point of the viewport; nullptr when none.
  TMathAtom* AtomAt(QPoint AViewportPoint);
  TMathHintWindow* HintWindow() const { return FHintWindow.get(); }

  QSize sizeHint() const override { return {105, 105}; }

 protected:
  virtual void DoNavigateHyperlink(const std::u16string& AHyperlink);
  // Reports the pair when the flag or the text differs from the pair reported last.
  virtual void DoStatusChange(bool AIsStatus, const std::u16string& AStatusLine);
  virtual void Click();
  virtual void DblClick();

  void DoZoomChanged() override;
  void ClientResized() override;
  void ContentScrolled(TScrollType AScrollType, int32_t ADelta) override;

  bool viewportEvent(QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;
  void timerEvent(QTimerEvent* AEvent) override;

 private:
  void EquationPropertiesChanged(TEquationProp AProperty);
  void Invalidate();
  void HideHint();
  // A tool-tip request at a viewport point; false when the control has none there.
  bool ShowHint(QPoint AViewportPoint, QPoint AGlobal);
  int HintMaxWidth(QPoint AGlobal) const;
  platform::DeviceContext* MeasureContext();
  TMathAtom* HitAtom(int32_t AX, int32_t AY);

  std::unique_ptr<TMathEquation> FEquation;
  // This control hearing its equation.
  TConnection FEquationChange, FEquationPropertiesChange;
  TQtClipboard FSystemClipboard;
  TClipboardPort* FClipboard = &FSystemClipboard;
  std::unique_ptr<TMathHintWindow> FHintWindow;
  std::unique_ptr<TMathTooltipData> FLastHintData;
  const TMathAtom* FHintAtom = nullptr;  // the atom whose tip is shown
  QBasicTimer FHintTimer;
  TCairoCanvas FCanvas;
  bool FCanvasValid = false;
  platform::Image FMeasureImage{1, 1};
  std::unique_ptr<platform::DeviceContext> FMeasureDC;
  bool FRebuilding = false;

  int32_t FClickX = -1;
  int32_t FClickY = -1;
  bool FPressed = false;       // a left press whose release is a click
  bool FCacheIsStatus = false;
  std::u16string FCacheStatusLine;
  double FSVGScale = 4.0;
  TMathCopyFormats FCopyFormats = TMathCopyFormats{TMathCopyFormat::mcfText, TMathCopyFormat::mcfNative,
                                                   TMathCopyFormat::mcfMathML, TMathCopyFormat::mcfBitmap,
                                                   TMathCopyFormat::mcfSVG};
  TMathTextCopyFormat FTextCopyFormat = TMathTextCopyFormat::mtcfLatexNative;
  TMathCopyFormats FAcceptPasteFormats =
      TMathCopyFormats{TMathCopyFormat::mcfText, TMathCopyFormat::mcfNative, TMathCopyFormat::mcfMathML};
  TMathTextPasteFormat FTextPasteFormat = TMathTextPasteFormat::mtpfAutoDetect;
  Qt::CursorShape FMainCursor = Qt::ArrowCursor;
  Qt::CursorShape FHRefCursor = Qt::PointingHandCursor;
  Qt::CursorShape FToggleCursor = Qt::PointingHandCursor;
  bool FShowTooltip = true;
  int32_t FTooltipFontsizeDouble = 16;
  int FTooltipMaxWidth = 0;
  TToggleTriggerType FToggleTriggerType = TToggleTriggerType::ttDblClick;
  TDocumentWidthType FDocumentWidthType = TDocumentWidthType::dwtClientWidth;
  TTeXSize FDocumentWidth = TTeXSize::GetSize(500, TSizeDimension::sdPixel);
  bool FAutoSize = false;
  TColor FColor = clWindow;
  int32_t FPixelsPerInch = 0;
};

}  // namespace formulant
