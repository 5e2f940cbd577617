// The editor control's state, layout, painting and caret.
#include "editor/widgets/edit_view_model.h"

#include <algorithm>
#include <cmath>

#include "atoms/list/list_layout.h"
#include "atoms/list/list_stops.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"

namespace formulant {

// The adapter through which the control core calls back into this model. It holds nothing but the
// model reference and, being a nested class, may use private members such as FScroll and FWindow.
class TMathEditViewModel::ViewPort : public TMathEditView {
 public:
  explicit ViewPort(TMathEditViewModel& AModel) : FModel(AModel) {}
  void BuildLayout() override { FModel.ViewBuildLayout(); }
  void ScrollCaretIntoView(bool AScrollOnly) override { FModel.ScrollCaretIntoView(AScrollOnly); }
  void Invalidate() override { FModel.ViewInvalidate(); }
  void UpdateCaret(bool AReset) override { FModel.ViewUpdateCaret(AReset); }
  bool UpdateSelectionState() override { return FModel.UpdateSelectionState(); }
  int32_t PageShift() const override { return FModel.PageShift(); }
  void SetZoom(double AZoom) override { FModel.FScroll.SetZoom(AZoom); }
  void TakeFocus() override { FModel.FWindow.TakeFocus(); }
  int32_t ClientWidth() const override { return FModel.FScroll.ClientWidth(); }
  int32_t GapX() const override { return FModel.FScroll.GapX(); }
  double Zoom() const override { return FModel.FScroll.Zoom(); }
  void ResetDocumentState() override { FModel.ViewResetDocumentState(); }

 private:
  TMathEditViewModel& FModel;
};

// The view port and the display options receive *this while the model is still being built, which
// works because both only store the reference. FMeasureDC is created from FMeasureImage, so the
// image must be declared before it.
TMathEditViewModel::TMathEditViewModel(TMathScrollModel& AScroll, TMathEditWindow& AWindow)
    : FScroll(AScroll),
      FWindow(AWindow),
      FViewPort(std::make_unique<ViewPort>(*this)),
      FEditProperties(*this),
      FMeasureDC(FMeasureImage.CreateContext()) {
  // Attached in the body, once the members it forwards to exist.
  SetView(FViewPort.get());
}

// Members are destroyed before the base class, so without this the base would hold a pointer to a
// freed view port while its own destructor runs.
TMathEditViewModel::~TMathEditViewModel() { SetView(nullptr); }

// ---- state ----

void TMathEditViewModel::SetRootEquationProperties(TRootEquationProperties* ARoot) {
  EquationProperties().SetRootProperties(ARoot);
  PrepareRootList(Document().List());
  ContentChanged(true, false, false);
  UpdateCaret(false);
}

// Drops what refers to or measures the old document. Clearing FEditPropertiesInit keeps
// UpdateSelectionState from comparing with atoms of the old tree.
void TMathEditViewModel::ViewResetDocumentState() {
  FNeedRebuild = true;
  FEditPropertiesInit = false;
  FHightlightAtom = nullptr;
  FSelectionProp = {};
  FLayout = {};
  FRect = {};
}

void TMathEditViewModel::EditPropertyChanged(bool ARebuild, bool ACaretReset) {
  ContentChanged(ARebuild, false, false);
  UpdateCaret(ACaretReset);
}

// ---- layout ----

TEquationLayoutInfo TMathEditViewModel::LayoutInfo(platform::DeviceContext* ADC, int32_t APixelsPerInch) {
  // Measuring and drawing both start from this, so they share properties and options; they differ
  // in the device context, off-screen for measuring and the image's own for drawing.
  TEquationLayoutInfo info;
  info.DC = ADC;
  info.PixelsPerInch = APixelsPerInch;
  info.Properties = &EquationProperties();
  info.EditProperties = &FEditProperties;
  return info;
}

void TMathEditViewModel::LayOut(int32_t APixelsPerInch) {
  // A layout that raises part way is done again by the next paint or hit test.
  FNeedRebuild = true;
  // Set before measuring, because SetLayoutBox calls GetCaretHeight, which takes its resolution
  // from here.
  FCacheDpi = APixelsPerInch > 0 ? APixelsPerInch : 96;
  const TEquationLayoutInfo info = LayoutInfo(FMeasureDC.get(), FCacheDpi);
  bool infinite = false;
  const TTeXSize width = GetDocumentMaxWidth(infinite);
  TLayoutData box;
  TRect ink;
  Document().List().GetListViewInfo()->PrepareList(info, infinite, width, box, ink);
  FRect = ink;
  // FRect must hold the ink by now: the call reads it and replaces it with the final view
  // rectangle.
  SetLayoutBox(box);
  FNeedRebuild = false;
  ++FLayoutCount;
  InitSelectionState();
  // Height and Depth both count from the baseline, so their sum is the full content height.
  FScroll.SetContentSize(FLayout.Width, FLayout.Height + FLayout.Depth, true);
}

// Reconciles the logical box with the ink. Ink inside the box leaves the view equal to the box;
// ink that reaches out makes it the union of both. A box {0, -20, 100, 5} with ink {-3, -22, 90,
// 4} gives FRect {-3, -22, 100, 5}, so Width 103, Height 22 and Depth 5.
void TMathEditViewModel::SetLayoutBox(const TLayoutData& ABox) {
  const TRect r = ABox.AsRect();
  // Right and bottom edges are exclusive, so ink touching them counts as outside; that is why an
  // equal rectangle is tested separately.
  auto inside = [&r](int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
  if ((inside(FRect.Left, FRect.Top) && inside(FRect.Right, FRect.Bottom)) || FRect == r) {
    FLayout = ABox;
    FRect = r;
  } else {
    FRect = {std::min(FRect.Left, r.Left), std::min(FRect.Top, r.Top), std::max(FRect.Right, r.Right),
             std::max(FRect.Bottom, r.Bottom)};
    FLayout = ABox;
    FLayout.Width = FRect.Right - FRect.Left;
    FLayout.Height = -FRect.Top;
    FLayout.Depth = FRect.Bottom;
  }
  // Keeps an empty or low formula at least one caret high.
  FLayout.Height = std::max(FLayout.Height, GetCaretHeight(nullptr));
  // A break at the end opens a line that only the caret stands on: the view holds it too.
  const TLines* lines = Document().List().GetListEditInfo()->Lines();
  if (const TLineInfo* open = lines ? lines->OpenLine() : nullptr) {
    const int32_t caret = GetCaretHeight(nullptr);
    // Four fifths of the caret stand above the baseline, as in PlaceCaret. With an open line at
    // offset 30 and a caret of 20, the part below is 20 - 16 = 4, so Depth becomes at least 34.
    FLayout.Depth = std::max(FLayout.Depth, open->OffsetY + caret - MulDiv(caret, 4, 5));
  }
}

// Painting, hit tests and caret placing call this before they read FRect or FLayout. It lays out
// again after a content or resolution change, and otherwise only refills a dropped snapshot.
void TMathEditViewModel::EnsureLayout() {
  const int32_t dpi = FWindow.PixelsPerInch();
  if (FNeedRebuild || FCacheDpi != dpi)
    LayOut(dpi);
  else
    InitSelectionState();
}

void TMathEditViewModel::ClientResized() {
  // Only in these two modes does the document width follow the window, so only they need a new
  // layout after a resize.
  if (DocumentWidthType() == TDocumentWidthType::dwtClientWidth ||
      DocumentWidthType() == TDocumentWidthType::dwtClientWidthZoom) {
    ContentChanged(true, false, false);
    UpdateCaret(true);
  } else {
    FScroll.UpdateScrollBars();
    UpdateCaret(false);
  }
}

void TMathEditViewModel::ZoomChanged() {
  // Zoom is applied by the drawing transform, so existing boxes stay valid unless the document
  // width itself depends on the zoom.
  ContentChanged(DocumentWidthType() == TDocumentWidthType::dwtClientWidthZoom, false, true);
  UpdateCaret(false);
}

// The caret rectangle is in window coordinates, so it moves with the scroll offset although the
// document has not changed.
void TMathEditViewModel::Scrolled() {
  if (!FCaret.Visible) return;
  PlaceCaret();
  FWindow.CaretChanged();
}

// Returns the unzoomed em height of the font at AAtom, or of the root font in normal display style
// for null, and 0 without a font manager. Callers that need window pixels apply the zoom
// themselves.
int32_t TMathEditViewModel::GetCaretHeight(TMathAtom* AAtom) {
  const int32_t dpi = FCacheDpi > 0 ? FCacheDpi : FWindow.PixelsPerInch();
  const TEquationLayoutInfo info = LayoutInfo(FMeasureDC.get(), dpi);
  const TMathFontName& fontname = EquationProperties().GetFontname();
  TEquationManager* manager = nullptr;
  TMathSizeContext context;
  if (AAtom) {
    manager = info.GetManager(AAtom->GetFontname(fontname));
    context = info.SizeContext(AAtom->GetStyle(), AAtom->GetAtomSize(), AAtom->GetAtomSizeEx());
  } else {
    manager = info.GetManager(fontname);
    context = info.SizeContext(TMathStyle::msDisplayStyle, TMathSize::msNormal,
                               TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  }
  return manager ? manager->GetPixelsPerEm(context) : 0;
}

// Takes a point measured from the top left of the unzoomed content and shifts it to the layout's
// origin on the baseline. With a Height of 22, a y of 30 becomes 8, below the baseline. A miss
// yields the root list, so the result is never null.
TMathAtom* TMathEditViewModel::GetAtomAt(int32_t AX, int32_t AY) {
  EnsureLayout();
  TMathAtomList& root = Document().List();
  TMathAtom* atom = nullptr;
  if (!root.GetViewInfo()->HitTest(AX + FRect.Left, AY - FLayout.Height, atom) || !atom) return &root;
  return atom;
}

// ---- highlight and selection snapshot ----

TMathAtom* TMathEditViewModel::GetHighlightAtom(bool& ABaseOnly) {
  ABaseOnly = false;
  TMathSelection& selection = Document().Selection();
  // Highlight and selection exclude each other: while something is selected, no atom is
  // highlighted.
  if (!FEditProperties.ShowHightlight() || selection.IsSelection()) return nullptr;
  return selection.GetHightlightAtom(true, ABaseOnly);
}

void TMathEditViewModel::InitSelectionState() {
  if (FEditPropertiesInit) return;
  FHightlightAtom = GetHighlightAtom(FHightlightBaseOnly);
  FSelectionProp = Document().Selection().GetSelectionProperties();
  FEditPropertiesInit = true;
}

// Compares the live selection with the snapshot and stores what differs; true means a repaint is
// due. A dropped snapshot also gives true and stays unfilled, to be taken by the next
// EnsureLayout.
bool TMathEditViewModel::UpdateSelectionState() {
  if (!FEditPropertiesInit) return true;
  bool changed = false;
  bool baseOnly = false;
  TMathAtom* atom = GetHighlightAtom(baseOnly);
  // The flag is compared as well, because the same atom can change between full and base-only
  // highlight.
  if (atom != FHightlightAtom || baseOnly != FHightlightBaseOnly) {
    FHightlightAtom = atom;
    FHightlightBaseOnly = baseOnly;
    changed = true;
  }
  const TSelectionProperties selection = Document().Selection().GetSelectionProperties();
  if (!selection.IsEqual(FSelectionProp)) {
    FSelectionProp = selection;
    changed = true;
  }
  return changed;
}

void TMathEditViewModel::UpdateSelection(bool AScrollToCaret) {
  // A caret move that alters neither highlight nor selection skips the content change and only
  // scrolls if asked.
  if (UpdateSelectionState())
    ContentChanged(false, false, AScrollToCaret);
  else if (AScrollToCaret)
    ScrollCaretIntoView(false);
  UpdateCaret(false);
}

void TMathEditViewModel::ViewInvalidate() {
  // The snapshot is taken again at the next paint.
  FEditPropertiesInit = false;
  FWindow.Invalidate();
}

// ---- painting ----

void TMathEditViewModel::DrawDocument(platform::DeviceContext& ADC, double ADevicePixelRatio, const TRect& AClip) {
  const int32_t hOffset = FScroll.ZoomedOffset(TScrollType::sbHorz);
  const int32_t vOffset = FScroll.ZoomedOffset(TScrollType::sbVert);
  const int32_t left = FScroll.Unzoomed(hOffset);
  const int32_t top = FScroll.Unzoomed(vOffset);
  // Maps window pixels to layout coordinates, as StopAt does for the mouse, so the clip can be
  // compared with atom boxes. At zoom 2 with a gap of 10, no scrolling and FRect.Left 0, a clip
  // edge at 50 becomes (50 - 10) / 2 = 20.
  const TRect clip = {FScroll.Unzoomed(hOffset + AClip.Left - FScroll.GapX()) + FRect.Left,
                      FScroll.Unzoomed(vOffset + AClip.Top - FScroll.GapY()) - FLayout.Height,
                      FScroll.Unzoomed(hOffset + AClip.Right - FScroll.GapX()) + FRect.Left,
                      FScroll.Unzoomed(vOffset + AClip.Bottom - FScroll.GapY()) - FLayout.Height};
  const double ratio = ADevicePixelRatio > 0 ? ADevicePixelRatio : 1.0;
  // The gaps are scaled by the pixel ratio but not by the zoom, so the margin keeps its width at
  // any zoom.
  ADC.SetWorldTransform({FScroll.Zoom() * ratio, FScroll.GapX() * ratio, FScroll.GapY() * ratio});
  const TEquationLayoutInfo info = LayoutInfo(&ADC, FCacheDpi);
  // Subtracting FRect.Left keeps ink left of the origin visible: with FRect.Left -3 and no
  // scrolling, drawing starts at x = 3.
  Document().List().GetListViewInfo()->DrawListClipped(-left - FRect.Left, FLayout.Height - top, info, clip);
}

void TMathEditViewModel::Paint(platform::Image& AImage, double ADevicePixelRatio, const TRect& AClip) {
  EnsureLayout();
  // The context is a temporary that ends with this statement, so it is gone before the image is
  // marked dirty.
  DrawDocument(*AImage.CreateContext(), ADevicePixelRatio, AClip);
  AImage.MarkDirty();
}

// Works in two passes: the first runs the whole document through a recorder so that FDamage can
// tell what changed, the second clears and redraws only the damaged rectangles. Those are returned
// in image pixels.
std::vector<platform::IntRect> TMathEditViewModel::PaintChanges(platform::Image& AImage, double ADevicePixelRatio,
                                                                uint32_t ABackground) {
  EnsureLayout();
  const double ratio = ADevicePixelRatio > 0 ? ADevicePixelRatio : 1.0;
  // Image pixels to device pixels of the client area, outwards; the atoms just outside a
  // rectangle are drawn too (clipped), for the ink that leaves their boxes.
  constexpr int32_t kInkReach = 16;
  // At a ratio of 1.5, image pixels 30 to 61 become 20 to 40.67, round outwards to 20 and 41, and
  // widen to 4 and 57.
  auto clientRect = [ratio](const platform::IntRect& r) {
    return TRect{static_cast<int32_t>(std::floor(r.left / ratio)) - kInkReach,
                 static_cast<int32_t>(std::floor(r.top / ratio)) - kInkReach,
                 static_cast<int32_t>(std::ceil(r.right / ratio)) + kInkReach,
                 static_cast<int32_t>(std::ceil(r.bottom / ratio)) + kInkReach};
  };
  const platform::IntRect area{0, 0, AImage.Width(), AImage.Height()};
  {
    // The scope ends the recording context before EndFrame and before the second pass opens
    // contexts on the same image.
    std::unique_ptr<platform::DeviceContext> dc = AImage.CreateContext();
    dc->SetRecorder(&FDamage);
    FDamage.BeginFrame();
    DrawDocument(*dc, ratio, clientRect(area));
  }
  // A failure while drawing leaves the next paint whole.
  std::vector<platform::IntRect> damage = FDamage.EndFrame(area);
  for (const platform::IntRect& r : damage) {
    std::unique_ptr<platform::DeviceContext> dc = AImage.CreateContext();
    // The widened client rectangle selects extra atoms, so this clip is what keeps them from
    // painting over undamaged pixels.
    dc->PushClipRect(r);
    dc->FillRect(r, ABackground);
    DrawDocument(*dc, ratio, clientRect(r));
  }
  AImage.MarkDirty();
  // Comes last, so an exception in the second pass skips it.
  FDamage.Painted();
  return damage;
}

// ---- caret ----

bool TMathEditViewModel::CaretMustShow() const {
  auto* self = const_cast<TMathEditViewModel*>(this);
  return !self->Document().Selection().IsSelection() && FWindow.HasFocus() &&
         (!ReadOnly() || EditOptions().Contains(TMathEditOption::meoShowCaretReadOnly));
}

// Turns the selection's point into a window rectangle one pixel wide, with point.Y as the
// baseline. For a height of 20 and a baseline at window y 100, the caret runs from 100 - 16 = 84
// to 104.
void TMathEditViewModel::PlaceCaret() {
  EnsureLayout();
  TMathSelection& selection = Document().Selection();
  const TStopProperties stop = selection.ToPosition(true, false);
  bool placeholder = false;
  const TPoint point = selection.GetPoint(true, placeholder);
  const int32_t height = FScroll.Zoomed(GetCaretHeight(stop.Atom));
  const int32_t x =
      FScroll.Zoomed(point.X - FRect.Left) + FScroll.GapX() - FScroll.ZoomedOffset(TScrollType::sbHorz);
  const int32_t y = FScroll.Zoomed(point.Y + FLayout.Height) + FScroll.GapY() -
                    FScroll.ZoomedOffset(TScrollType::sbVert) - MulDiv(height, 4, 5);
  FCaretHeight = height;
  FCaretInit = true;
  FCaret.Rect = {x, y, x + 1, y + height};
  // The rectangle is worked out even on a placeholder, where the caret shows only if the option
  // allows it.
  FCaret.Visible = !placeholder || FEditProperties.ShowPlaceholderCaret();
}

void TMathEditViewModel::ViewUpdateCaret(bool AReset) {
  const TMathCaretGeometry old = FCaret;
  if (!CaretMustShow()) {
    FCaret.Visible = false;
    FCaretInit = false;
  } else {
    if (AReset) FCaretInit = false;
    PlaceCaret();
  }
  // The window is told only when visibility or rectangle really differ from before.
  if (old.Visible != FCaret.Visible || !(old.Rect == FCaret.Rect)) FWindow.CaretChanged();
}

void TMathEditViewModel::FocusChanged() {
  // Otherwise a pending one-key mode would still be waiting when the focus returns.
  if (!FWindow.HasFocus()) EndOneKeyMode();
  const TMathCaretGeometry old = FCaret;
  if (CaretMustShow()) {
    PlaceCaret();
  } else {
    FCaret.Visible = false;
    FCaretInit = false;
  }
  if (old.Visible != FCaret.Visible || !(old.Rect == FCaret.Rect)) FWindow.CaretChanged();
}

// ---- scrolling the caret into view ----

int32_t TMathEditViewModel::PageShift() const {
  // A page step leaves a quarter of the height as overlap: a client height of 420 with gaps of 10
  // gives 400 * 3 / 4 = 300.
  return (FScroll.ClientHeight() - 2 * FScroll.GapY()) * 3 / 4;
}

void TMathEditViewModel::ScrollCaretIntoView(bool AOnlySetPosition) {
  EnsureLayout();
  auto scroll = [&](TScrollType AType, int32_t APos) {
    if (AOnlySetPosition)
      FScroll.SetContentPosition(AType, APos);
    else
      FScroll.ScrollContentTo(AType, APos);
  };
  TMathSelection& selection = Document().Selection();
  const TStopProperties stop = selection.ToPosition(false, false);
  bool placeholder = false;
  const TPoint point = selection.GetPoint(false, placeholder);
  const int32_t px = point.X - FRect.Left;
  const int32_t py = FLayout.Height + point.Y;
  const int32_t left = FScroll.ContentOffset(TScrollType::sbHorz);
  const int32_t top = FScroll.ContentOffset(TScrollType::sbVert);
  const int32_t w = FScroll.GetVisibleWidth();
  const int32_t h = FScroll.GetVisibleHeight();

  // Leaves the caret a quarter of the width from the edge it crossed. With w = 400, a caret at
  // 1000 beyond the right edge scrolls to 1000 - 300 = 700.
  if (px < left)
    scroll(TScrollType::sbHorz, px - w / 4);
  else if (px > left + w)
    scroll(TScrollType::sbHorz, px - MulDiv(w, 3, 4));

  TMathAtom* lineAtom = stop.Atom ? stop.Atom : &Document().List();
  TCustomMathEditInfo* editInfo = lineAtom->GetEditInfo();
  // Without edit info there is no line to fit, so only the horizontal scroll takes place.
  if (!editInfo) return;
  int32_t offset = 0;
  TLayoutData line;
  if (IsOpenLineStop(stop)) {
    // The open line after a break at the end: as high as the caret that stands on it.
    const int32_t caret = GetCaretHeight(stop.Atom);
    offset = point.Y;
    line.Height = MulDiv(caret, 4, 5);
    line.Depth = caret - line.Height;
  } else {
    line = editInfo->GetLineInfo(offset);
  }
  const int32_t lineHeight = line.Height + line.Depth;
  // A line higher than the view cannot be shown whole, so the caret point is centred instead.
  if (lineHeight > h) {
    if (py != top) scroll(TScrollType::sbVert, py - h / 2);
    return;
  }
  const int32_t lineTop = FLayout.Height + offset - line.Height;
  const int32_t lineBottom = lineTop + lineHeight;
  // Scrolls just far enough to show the whole line: with top 100, h 200 and a line from 290 to
  // 320, the view moves to 120. As the line fits, it cannot cross both edges at once.
  if (lineBottom > top + h)
    scroll(TScrollType::sbVert, lineBottom - h);
  else if (lineTop < top)
    scroll(TScrollType::sbVert, lineTop);
}

}  // namespace formulant
