/*
 * Shows a formula in a scrolling viewport and connects the equation object to Qt events, the
 * clipboard and a tip window. A change that affects measurements goes through RebuildLayout, which
 * sets the line width, lays out with a measuring context and updates the scroll range or the
 * widget's own size. Invalidate only marks the cached canvas stale and asks for a paint;
 * paintEvent then redraws that canvas, or just shows it when it is still valid. Mouse handlers
 * turn viewport points into document points and look up the atom there for clicks, cursors, status
 * texts and tips.
 */
#include "glimmet/control/math_control.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "foundations/core/math_color.h"
#include "foundations/core/message_beep.h"
#include "foundations/units/math_round.h"
#include "glimmet/control/math_hint_window.h"

namespace formulant {

namespace {

// A tip disappears by itself after this long.
constexpr int kHintHideMs = 10000;

// The properties whose change needs a new layout; the others only repaint.
bool NeedsLayout(TEquationProp AProperty) {
  // A property that alters sizes or line breaks has to be listed here. With the default it only
  // repaints, and the scroll range or automatic size would keep its old value.
  switch (AProperty) {
    case TEquationProp::eqFontname:
    case TEquationProp::eqFontsize:
    case TEquationProp::eqEnableBreaks:
    case TEquationProp::eqAutoBreaks:
    case TEquationProp::eqBreakAlign:
    case TEquationProp::eqBreakStyle:
    case TEquationProp::eqSubtractChars:
    case TEquationProp::eqSubtractBreakStyle:
    case TEquationProp::eqBreakChars:
    case TEquationProp::eqAutoBreakStyles:
    case TEquationProp::eqAutoWrapType:
    case TEquationProp::eqBreakIndent:
    case TEquationProp::eqLineShift:
    case TEquationProp::eqLineGap:
    case TEquationProp::eqShowNonPrinting:
    case TEquationProp::eqNonPrintingSymbols: return true;
    default: return false;
  }
}

// The lines as one text, each ended by CR LF, as a multi-line content gives its text.
std::u16string JoinLines(const std::vector<std::u16string>& ALines) {
  // The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n". LoadFromLatexMultiline relies
  // on this form when it compares with the equation's text.
  std::u16string text;
  for (const std::u16string& line : ALines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

}  // namespace

TMathControl::TMathControl(QWidget* AParent)
    : TCustomMathScrollControl(AParent),
      FEquation(std::make_unique<TMathEquation>()),
      FMeasureDC(FMeasureImage.CreateContext()) {
  setFocusPolicy(Qt::ClickFocus);
  // Without tracking, Qt reports moves only while a button is held, and the cursor, the status
  // text and the tip could not follow the mouse.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  // The canvas covers the whole viewport and is filled with the background colour, so Qt need not
  // erase anything before a paint.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(FMainCursor);
  resize(105, 105);
  FEquationChange = FEquation->OnChange.Connect([this](TMathEquation&) { OnChange(*this); });
  FEquationPropertiesChange = FEquation->OnPropertiesChange.Connect([this](TMathEquation&, TEquationProp AProperty) {
    EquationPropertiesChanged(AProperty);
  });
  Guard([this] { RebuildLayout(); });
}

TMathControl::~TMathControl() {
  // The timer and the connections go first, so that nothing raised while the members are destroyed
  // calls back into this control.
  FHintTimer.stop();
  FEquationChange.Disconnect();
  FEquationPropertiesChange.Disconnect();
}

// ---- settings ----

void TMathControl::SetRootProperties(TRootEquationProperties* AValue) {
  FEquation->Properties().SetRootProperties(AValue);
  Invalidate();
}

void TMathControl::SetGapX(int32_t AValue) {
  if (GapX() == AValue) return;
  TCustomMathScrollControl::SetGapX(AValue);
  RebuildLayout();
}

void TMathControl::SetGapY(int32_t AValue) {
  if (GapY() == AValue) return;
  TCustomMathScrollControl::SetGapY(AValue);
  RebuildLayout();
}

void TMathControl::SetPixelsPerInch(int32_t AValue) {
  if (FPixelsPerInch == AValue) return;
  FPixelsPerInch = AValue;
  RebuildLayout();
}

// A value of zero or less means that no resolution is set; the widget's vertical DPI is then used.
int32_t TMathControl::PixelsPerInch() const { return FPixelsPerInch > 0 ? FPixelsPerInch : logicalDpiY(); }

void TMathControl::SetDocumentWidthType(TDocumentWidthType AValue) {
  if (FDocumentWidthType == AValue) return;
  FDocumentWidthType = AValue;
  RebuildLayout();
}

void TMathControl::SetDocumentWidth(const TTeXSize& AValue) {
  if (FDocumentWidth.IsEqual(AValue)) return;
  FDocumentWidth = AValue;
  // In the other width modes the value is only stored. It takes effect when SetDocumentWidthType
  // selects the custom size.
  if (FDocumentWidthType == TDocumentWidthType::dwtCustomSize) RebuildLayout();
}

void TMathControl::SetAutoSize(bool AValue) {
  if (FAutoSize == AValue) return;
  FAutoSize = AValue;
  RebuildLayout();
}

void TMathControl::SetDisplayInline(bool AValue) {
  if (FEquation->DisplayInline() == AValue) return;
  FEquation->SetDisplayInline(AValue);
  RebuildLayout();
}

void TMathControl::SetColor(TColor AColor) {
  if (FColor == AColor) return;
  FColor = AColor;
  Invalidate();
}

// ---- the formula ----

void TMathControl::SetText(std::u16string_view AText) {
  // A text equal to the present one is not parsed again. Error details are dropped here; callers
  // that need them use LoadFromLatex.
  if (AText == FEquation->Text()) return;
  int32_t index = 0, position = 0;
  std::u16string error;
  if (FEquation->FromLatex(AText, index, error, position)) RebuildLayout();
}

bool TMathControl::LoadFromLatexSingleline(std::u16string_view AText, std::u16string& AError, int32_t& APosition) {
  // This early success leaves AError and APosition unwritten, so callers should read them only
  // after a false result.
  if (AText == FEquation->Text()) return true;
  // The check is static and runs before the equation is touched, so a text refused here leaves the
  // present formula in place.
  if (!TMathEquation::SimpleCheckSyntax(AText, AError, APosition)) return false;
  if (!FEquation->FromLatexSingleline(AText, AError, APosition)) return false;
  RebuildLayout();
  return true;
}

bool TMathControl::LoadFromLatexMultiline(const std::vector<std::u16string>& ALines, int32_t& AIndex,
                                          std::u16string& AError, int32_t& APosition) {
  if (JoinLines(ALines) == FEquation->Text()) return true;
  // All lines are checked before any is loaded, so a mistake in the last line still leaves the old
  // formula whole.
  for (size_t i = 0; i < ALines.size(); ++i) {
    if (!TMathEquation::SimpleCheckSyntax(ALines[i], AError, APosition)) {
      AIndex = static_cast<int32_t>(i) + 1;
      return false;
    }
  }
  if (!FEquation->FromLatexMultiline(ALines, AIndex, AError, APosition)) return false;
  RebuildLayout();
  return true;
}

bool TMathControl::LoadFromLatex(std::u16string_view AText, int32_t& AIndex, std::u16string& AError,
                                 int32_t& APosition) {
  if (AText == FEquation->Text()) return true;
  if (!FEquation->FromLatex(AText, AIndex, AError, APosition)) return false;
  RebuildLayout();
  return true;
}

bool TMathControl::LoadFromMathML(std::u16string_view AMathML, std::u16string& AError) {
  if (!FEquation->FromMathML(AMathML, AError)) return false;
  RebuildLayout();
  return true;
}

void TMathControl::ForceContentType(bool AMultiline) {
  FEquation->ForceContentType(AMultiline);
  RebuildLayout();
}

void TMathControl::LoadFromFile(const std::string& AUtf8Path) {
  FEquation->LoadFromFile(AUtf8Path);
  RebuildLayout();
}

void TMathControl::LoadFromStream(std::span<const uint8_t> AStream) {
  FEquation->LoadFromStream(AStream);
  RebuildLayout();
}

// ---- writers ----

std::unique_ptr<platform::Image> TMathControl::AsBitmap() {
  // The equation takes a single gap value, so the larger one is passed: gaps of 3 and 5 give 5.
  return FEquation->AsBitmap(PixelsPerInch(), std::max(GapX(), GapY()));
}

std::u16string TMathControl::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag) {
  return FEquation->AsSVG(AGenerateXMLHeader, AGenerateSVGTag, FSVGScale, PixelsPerInch(), std::max(GapX(), GapY()));
}

// ---- clipboard ----

void TMathControl::Copy() {
  // The chosen formats are collected in one object and handed to the clipboard once, at the end.
  TClipboardContents contents;
  if (FCopyFormats.Contains(TMathCopyFormat::mcfNative)) FEquation->CopyNative(contents);
  if (FCopyFormats.Contains(TMathCopyFormat::mcfMathML)) FEquation->CopyMathML(contents);
  if (FCopyFormats.Contains(TMathCopyFormat::mcfText)) {
    switch (FTextCopyFormat) {
      case TMathTextCopyFormat::mtcfNone: break;
      case TMathTextCopyFormat::mtcfText: FEquation->CopyText(contents); break;
      case TMathTextCopyFormat::mtcfLatexNative: FEquation->CopyLatex(contents, TLatexCompartibleMode::lcmNative); break;
      case TMathTextCopyFormat::mtcfLatexClassic:
        FEquation->CopyLatex(contents, TLatexCompartibleMode::lcmClassic);
        break;
      case TMathTextCopyFormat::mtcfLatexMathJax:
        FEquation->CopyLatex(contents, TLatexCompartibleMode::lcmMathJax);
        break;
      case TMathTextCopyFormat::mtcfMathMLClassic: FEquation->CopyMathMLAsText(contents, false); break;
      case TMathTextCopyFormat::mtcfMathMLOffice: FEquation->CopyMathMLAsText(contents, true); break;
    }
  }
  if (FCopyFormats.Contains(TMathCopyFormat::mcfBitmap)) FEquation->CopyBitmap(contents);
  if (FCopyFormats.Contains(TMathCopyFormat::mcfSVG)) FEquation->CopySVG(contents, FSVGScale);
  FClipboard->SetContents(std::move(contents));
  // The images were laid out at another resolution.
  Invalidate();
}

bool TMathControl::CanPasteText() const {
  return FTextPasteFormat != TMathTextPasteFormat::mtpfNone && FClipboard->HasText();
}

bool TMathControl::Paste() {
  bool pasted = false;
  // Nothing accepted on the clipboard is a refusal as well.
  FEquation->SetPasteRefusal(std::u16string(kNoPastableFormula));
  // The order is native, MathML, text, and only the first format that is both accepted and present
  // is tried. If that paste fails, the later ones are not attempted and the refusal is reported.
  if (FAcceptPasteFormats.Contains(TMathCopyFormat::mcfNative) && FEquation->CanPasteNative(*FClipboard))
    pasted = FEquation->PasteNative(*FClipboard);
  else if (FAcceptPasteFormats.Contains(TMathCopyFormat::mcfMathML) && FEquation->CanPasteMathML(*FClipboard))
    pasted = FEquation->PasteMathML(*FClipboard);
  else if (FAcceptPasteFormats.Contains(TMathCopyFormat::mcfText) && CanPasteText())
    pasted = FEquation->PasteText(*FClipboard, FTextPasteFormat);
  if (pasted) {
    RebuildLayout();
  } else {
    const std::u16string reason = FEquation->PasteRefusal();
    OnPasteRefused(*this, reason);
  }
  return pasted;
}

// ---- layout ----

platform::DeviceContext* TMathControl::MeasureContext() { return FMeasureDC.get(); }

void TMathControl::RebuildLayout() {
  // Steps below can lead back here, for instance when resize triggers ClientResized. The flag
  // turns such a nested call into a no-op.
  if (FRebuilding) return;
  FRebuilding = true;
  // The destructor clears the flag on every way out, exceptions included. A flag left set would
  // block all later layouts.
  struct Reset {
    bool& Flag;
    ~Reset() { Flag = false; }
  } reset{FRebuilding};
  // The tip and the status text belong to an atom of the old layout, so both are cleared before a
  // new one is made.
  HideHint();
  FEquation->Invalidate();
  DoStatusChange(false, {});
  const int32_t clientWidth = ScrollModel().ClientWidth();
  switch (FDocumentWidthType) {
    case TDocumentWidthType::dwtClientWidth:
      FEquation->SetInfinityWidth(false);
      // The gap is taken off on both sides: a client width of 400 with GapX 5 leaves 390 for the
      // lines.
      FEquation->SetMaxWidth(TTeXSize::GetSize(clientWidth - 2 * GapX(), TSizeDimension::sdPixel));
      break;
    case TDocumentWidthType::dwtClientWidthZoom:
      FEquation->SetInfinityWidth(false);
      // Here the width is first brought back to unzoomed units: at zoom 2 a client width of 400
      // becomes 200, and GapX 5 leaves 190.
      FEquation->SetMaxWidth(TTeXSize::GetSize(ScrollModel().Unzoomed(clientWidth) - 2 * GapX(),
                                               TSizeDimension::sdPixel));
      break;
    case TDocumentWidthType::dwtInfinity:
      FEquation->SetInfinityWidth(true);
      FEquation->SetMaxWidth(TTeXSize::Empty());
      break;
    case TDocumentWidthType::dwtCustomSize:
      FEquation->SetInfinityWidth(false);
      FEquation->SetMaxWidth(FDocumentWidth);
      break;
  }
  FEquation->PrepareDraw(MeasureContext(), PixelsPerInch());
  const TLayoutData box = FEquation->Layout();
  if (!FAutoSize) {
    // The scroll model gets the unzoomed box, while the automatic size below has to apply the zoom
    // itself.
    ScrollModel().SetContentSize(box.Width, box.Height + box.Depth, true);
  } else {
    const int frame = 2 * frameWidth();
    // The zoom scales the box but not the gaps or the frame: a box 100 wide at zoom 2 with GapX 5
    // and a frame of 1 gives 200 + 10 + 2 = 212.
    resize(ScrollModel().Zoomed(box.Width) + 2 * GapX() + frame,
           ScrollModel().Zoomed(box.Height + box.Depth) + 2 * GapY() + frame);
  }
  Invalidate();
}

void TMathControl::EquationPropertiesChanged(TEquationProp AProperty) {
  // Listeners hear of the change before the new layout exists, so sizes they read at this point
  // are still the old ones.
  OnPropertiesChange(*this, AProperty);
  if (NeedsLayout(AProperty))
    RebuildLayout();
  else
    Invalidate();
}

void TMathControl::Invalidate() {
  // Nothing is drawn here. Qt merges pending updates, so several calls in a row normally cost one
  // redraw.
  FCanvasValid = false;
  viewport()->update();
}

// The zoom changes the layout only where the line width or the widget's size is derived from it;
// otherwise the same layout is drawn at another scale.
void TMathControl::DoZoomChanged() {
  // An automatic size follows the zoom as well.
  if (FDocumentWidthType == TDocumentWidthType::dwtClientWidthZoom || FAutoSize)
    RebuildLayout();
  else
    Invalidate();
  TCustomMathScrollControl::DoZoomChanged();
}

void TMathControl::ClientResized() {
  FCanvasValid = false;
  // Only these two modes take the line width from the window. In the others the layout stays valid
  // and just the canvas is redrawn.
  if (FDocumentWidthType == TDocumentWidthType::dwtClientWidth ||
      FDocumentWidthType == TDocumentWidthType::dwtClientWidthZoom)
    RebuildLayout();
}

void TMathControl::ContentScrolled(TScrollType, int32_t) {
  // The canvas holds the view at the old offsets.
  Invalidate();
}

QPoint TMathControl::DocumentPoint(QPoint AViewportPoint) const {
  auto& scroll = const_cast<TMathControl*>(this)->ScrollModel();
  // The gap is a fixed distance on the screen, so it comes off before the zoom is undone. With x
  // 25, a zoomed offset of 100, GapX 5 and zoom 2 the result is (25 + 100 - 5) / 2 = 60. The
  // transform in paintEvent must stay the inverse of this, or clicks would miss the atoms drawn.
  return {scroll.Unzoomed(AViewportPoint.x() + scroll.ZoomedOffset(TScrollType::sbHorz) - GapX()),
          scroll.Unzoomed(AViewportPoint.y() + scroll.ZoomedOffset(TScrollType::sbVert) - GapY())};
}

TMathAtom* TMathControl::HitAtom(int32_t AX, int32_t AY) {
  // Hit testing needs atom positions at the screen resolution, and the layout may have been
  // invalidated since the last paint. AX and AY are document units, not viewport pixels.
  FEquation->PrepareDrawIfNeeded(MeasureContext(), PixelsPerInch());
  TMathAtom* atom = nullptr;
  if (!FEquation->HitTest(AX, AY, atom)) return nullptr;
  return atom;
}

TMathAtom* TMathControl::AtomAt(QPoint AViewportPoint) {
  const QPoint point = DocumentPoint(AViewportPoint);
  return HitAtom(point.x(), point.y());
}

// ---- events ----

void TMathControl::DoNavigateHyperlink(const std::u16string& AHyperlink) {
  OnNavigateHyperlink(*this, AHyperlink);
}

void TMathControl::DoStatusChange(bool AIsStatus, const std::u16string& AStatusLine) {
  // A stale text would stay in the owner's status bar if only a change of both counted.
  if (AIsStatus == FCacheIsStatus && AStatusLine == FCacheStatusLine) return;
  // The cache is updated before the signal goes out, so a listener that causes another call here
  // is compared with the new state.
  FCacheIsStatus = AIsStatus;
  FCacheStatusLine = AStatusLine;
  OnStatusChange(*this, AIsStatus, AStatusLine);
}

void TMathControl::Click() {
  // The point stored at the press counts, not the place of the release, so a small drag still hits
  // the atom first pressed.
  TMathAtom* atom = HitAtom(FClickX, FClickY);
  if (!atom) return;
  if (FToggleTriggerType == TToggleTriggerType::ttClick) {
    // A toggle wins over a link. When there is none, or it does not switch, the link is tried;
    // after a switch the method returns without using the old atom again.
    if (TMathAtom* toggle = atom->GetTopToggle(); toggle && FEquation->ToggleAtom(toggle)) {
      RebuildLayout();
      return;
    }
  }
  std::u16string link;
  if (atom->IsHyperlink(link)) DoNavigateHyperlink(link);
}

void TMathControl::DblClick() {
  TMathAtom* atom = HitAtom(FClickX, FClickY);
  if (!atom || FToggleTriggerType != TToggleTriggerType::ttDblClick) return;
  if (TMathAtom* toggle = atom->GetTopToggle(); toggle && FEquation->ToggleAtom(toggle)) RebuildLayout();
}

// ---- painting ----

void TMathControl::paintEvent(QPaintEvent*) {
  Guard([this] {
    const QSize size = viewport()->size();
    // A new image holds no drawing yet, so it has to be redrawn even if the formula has not
    // changed.
    if (FCanvas.Prepare(size, viewport()->devicePixelRatioF())) FCanvasValid = false;
    if (!FCanvasValid) {
      FCanvas.Fill(static_cast<uint32_t>(ColorToRGB(FColor)));
      const int32_t dpi = PixelsPerInch();
      TMathScrollModel& scroll = ScrollModel();
      // The layout may be out of date here without a RebuildLayout, for example after Copy, which
      // leaves one made at another resolution.
      FEquation->PrepareDrawIfNeeded(MeasureContext(), dpi);
      const int32_t left = scroll.Unzoomed(scroll.ZoomedOffset(TScrollType::sbHorz));
      const int32_t top = scroll.Unzoomed(scroll.ZoomedOffset(TScrollType::sbVert));
      if (const TCustomMathContent* content = FEquation->GetContent()) {
        const QPoint topLeft = DocumentPoint({0, 0});
        const QPoint bottomRight = DocumentPoint({size.width(), size.height()});
        // Two opposite viewport corners, mapped to the content's own units, bound the part that
        // needs drawing.
        const TRect clip{content->ViewToDocumentX(topLeft.x()), content->ViewToDocumentY(topLeft.y()),
                         content->ViewToDocumentX(bottomRight.x()), content->ViewToDocumentY(bottomRight.y())};
        std::unique_ptr<platform::DeviceContext> dc = FCanvas.CreateContext();
        const double ratio = FCanvas.Ratio();
        // The zoom scales the formula, while the gaps follow only the pixel ratio. Zoom 2, ratio
        // 1.5 and GapX 5 give a scale of 3 and a shift of 7.5 device pixels.
        dc->SetWorldTransform({Zoom() * ratio, GapX() * ratio, GapY() * ratio});
        // The vertical position is that of the baseline, which lies Height below the top of the
        // box: Height 30 scrolled by 10 draws at 20.
        FEquation->DrawClipped(dc.get(), -left, FEquation->Layout().Height - top, clip, dpi);
      }
      // Set only after drawing has finished, so an exception on the way leaves the canvas stale
      // and the next paint tries again.
      FCanvasValid = true;
    }
    QPainter painter(viewport());
    FCanvas.Show(painter);
  });
}

// ---- mouse ----

void TMathControl::mousePressEvent(QMouseEvent* AEvent) {
  Guard([&] {
    HideHint();
    setFocus(Qt::MouseFocusReason);
    const QPoint point = DocumentPoint(AEvent->position().toPoint());
    // Kept in document units for Click and DblClick, which look up the atom only later.
    FClickX = point.x();
    FClickY = point.y();
    FPressed = AEvent->button() == Qt::LeftButton;
  });
  AEvent->accept();
}

void TMathControl::mouseReleaseEvent(QMouseEvent* AEvent) {
  Guard([&] {
    // A click needs a left press that was not cancelled and a release inside the viewport; moving
    // out before letting go cancels it.
    const bool click = FPressed && AEvent->button() == Qt::LeftButton &&
                       viewport()->rect().contains(AEvent->position().toPoint());
    FPressed = false;
    if (click) Click();
  });
  AEvent->accept();
}

void TMathControl::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  Guard([&] {
    HideHint();
    // The second press of a double click: no focus change and no click on its release.
    FPressed = false;
    const QPoint point = DocumentPoint(AEvent->position().toPoint());
    FClickX = point.x();
    FClickY = point.y();
    if (AEvent->button() == Qt::LeftButton) DblClick();
  });
  AEvent->accept();
}

void TMathControl::mouseMoveEvent(QMouseEvent* AEvent) {
  Guard([&] {
    TMathAtom* atom = AtomAt(AEvent->position().toPoint());
    // The tip stays while the mouse remains on the atom it was shown for. The pointers are only
    // compared, and no atom at all counts as leaving.
    if (FHintWindow && FHintWindow->isVisible() && atom != FHintAtom) HideHint();
    if (!atom) {
      DoStatusChange(false, {});
      return;
    }
    std::u16string link;
    if (atom->GetTopToggle())
      viewport()->setCursor(FToggleCursor);
    else if (atom->IsHyperlink(link))
      viewport()->setCursor(FHRefCursor);
    else
      viewport()->setCursor(FMainCursor);
    std::u16string status;
    if (atom->IsStatusLine(status))
      DoStatusChange(true, status);
    else
      DoStatusChange(false, {});
  });
  AEvent->accept();
}

void TMathControl::leaveEvent(QEvent* AEvent) {
  // Nothing is under the mouse any more: no tip, and no status text left behind.
  Guard([this] {
    HideHint();
    DoStatusChange(false, {});
  });
  TCustomMathScrollControl::leaveEvent(AEvent);
}

// ---- tool tips ----

bool TMathControl::viewportEvent(QEvent* AEvent) {
  if (AEvent->type() == QEvent::ToolTip) {
    bool shown = false;
    auto* help = static_cast<QHelpEvent*>(AEvent);
    // The event reaches the viewport, so pos() is already in the viewport coordinates that
    // ShowHint expects. When no tip is shown, the event goes on to the base class.
    Guard([&] { shown = ShowHint(help->pos(), help->globalPos()); });
    if (shown) {
      AEvent->accept();
      return true;
    }
  }
  return TCustomMathScrollControl::viewportEvent(AEvent);
}

int32_t TMathControl::HintFontsizeDouble() const {
  // A tip that explains part of the formula is never smaller than the formula on the screen.
  const double shown = FEquation->Properties().GetFontsizeDouble() * Zoom();
  // The tooltip size is the lower limit: with a limit of 20, a formula size of 24 gives 48 at zoom
  // 2, but 20 at zoom 0.5. The cap of 2000 is applied before rounding, so a huge zoom cannot
  // exceed the integer range.
  return std::max(FTooltipFontsizeDouble, Round(std::min(shown, 2000.0)));
}

int TMathControl::HintMaxWidth(QPoint AGlobal) const {
  if (FTooltipMaxWidth > 0) return FTooltipMaxWidth;
  const QScreen* screen = QGuiApplication::screenAt(AGlobal);
  // screenAt gives null for a point on no screen; the primary screen then decides, and 800 is used
  // when there is no screen at all.
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? std::max(screen->availableGeometry().width(), 1) : 800;
}

bool TMathControl::ShowHint(QPoint AViewportPoint, QPoint AGlobal) {
  // The old tip is hidden before the data it was shown from is released.
  HideHint();
  FLastHintData.reset();
  if (!FShowTooltip) return false;
  TMathAtom* atom = AtomAt(AViewportPoint);
  std::u16string text;
  TMathAtom* formula = nullptr;
  if (!atom || !atom->IsTooltip(text, formula)) return false;
  // The window is made for the first tip and then reused; HideHint only hides it.
  if (!FHintWindow) FHintWindow = std::make_unique<TMathHintWindow>(this);
  const QPoint at = AGlobal + QPoint(0, 20);
  // A formula takes precedence over the text. Its data is held in a member so that it outlives
  // this call while the tip is on the screen.
  if (formula) {
    FLastHintData = std::make_unique<TMathTooltipData>(
        TMathTooltipData{formula, &FEquation->Properties(), HintFontsizeDouble(), FEquation->DisplayInline()});
    FHintWindow->ShowFormula(at, HintMaxWidth(AGlobal), *FLastHintData, PixelsPerInch());
  } else {
    FHintWindow->ShowText(at, HintMaxWidth(AGlobal), text);
  }
  // Set only now, because HideHint above clears it; mouseMoveEvent compares against it.
  FHintAtom = atom;
  FHintTimer.start(kHintHideMs, this);
  return true;
}

void TMathControl::HideHint() {
  // Stopping the timer keeps the time limit of an old tip from cutting the next one short.
  FHintTimer.stop();
  FHintAtom = nullptr;
  if (FHintWindow) FHintWindow->hide();
}

void TMathControl::timerEvent(QTimerEvent* AEvent) {
  // Other timer ids are left to the base class, which may run timers of its own.
  if (AEvent->timerId() == FHintTimer.timerId()) {
    Guard([this] { HideHint(); });
    return;
  }
  TCustomMathScrollControl::timerEvent(AEvent);
}

}  // namespace formulant
