// The control's display settings (display style, layout width), the preparation of root
// lists, the reaction to property changes, and the clipboard behind the copy commands.
#include <algorithm>
#include <utility>

#include "editor/control/math_edit_control.h"
#include "foundations/units/math_round.h"
#include "foundations/units/rect.h"

namespace formulant {

// ---- display settings ----

void TMathEditControlCore::SetDisplayInline(bool AValue) {
  // An equal value returns early and so causes neither an event nor a layout. The other two
  // setters follow the same pattern.
  if (FDisplayInline == AValue) return;
  FDisplayInline = AValue;
  HandlePropertyChange(TEquationProp::eqStyle);
}

void TMathEditControlCore::SetDocumentWidthType(TDocumentWidthType AValue) {
  if (FDocumentWidthType == AValue) return;
  FDocumentWidthType = AValue;
  HandlePropertyChange(TEquationProp::eqMaxWidth);
}

void TMathEditControlCore::SetDocumentWidth(const TTeXSize& AValue) {
  if (FDocumentWidth.IsEqual(AValue)) return;
  FDocumentWidth = AValue;
  HandlePropertyChange(TEquationProp::eqMaxWidth);
}

// Gives the width the layout may use, with AInfinite true only for the unlimited type. Without a
// view the client and gaps count as 0, so both client types give one pixel.
TTeXSize TMathEditControlCore::GetDocumentMaxWidth(bool& AInfinite) const {
  AInfinite = false;
  const int32_t client = FView ? FView->ClientWidth() : 0;
  // The gap counts once for each side. The saturating helpers keep extreme values from
  // overflowing.
  const int32_t gaps = FView ? SaturatingAdd(FView->GapX(), FView->GapX()) : 0;
  const double zoom = FView ? FView->Zoom() : 1.0;
  int32_t width = 0;
  switch (FDocumentWidthType) {
    case TDocumentWidthType::dwtClientWidth: width = SaturatingSub(client, gaps); break;
    case TDocumentWidthType::dwtClientWidthZoom:
      // Only the client width is divided by the zoom; the gaps are subtracted unscaled. With a
      // client of 800, gaps of 10 and zoom 2, the result is 400 - 20 = 380 pixels.
      width = SaturatingSub(zoom == 1.0 ? client : Round(client / zoom), gaps);
      break;
    case TDocumentWidthType::dwtInfinity:
      AInfinite = true;
      // The zero is only a placeholder here; callers must look at AInfinite before they use the
      // size.
      return TTeXSize::GetSize(0, TSizeDimension::sdPixel);
    case TDocumentWidthType::dwtCustomSize: return FDocumentWidth;
  }
  // A client narrower than its gaps still lays out, one pixel wide.
  return TTeXSize::GetSize(std::max(width, 1), TSizeDimension::sdPixel);
}

// A root list has no parent to take its look from, so inheritance is switched off and style and
// colours are set outright. Loads, clearing and clipboard copies all pass through here.
void TMathEditControlCore::PrepareRootList(TMathAtomList& AList) const {
  AList.SetParentStyle(false);
  AList.SetParentColor(false);
  AList.SetParentHyperlinkColor(false);
  AList.SetParentBackground(false);
  AList.SetStyle(FDisplayInline ? TMathStyle::msTextStyle : TMathStyle::msDisplayStyle);
  AList.SetColor(FEquationProperties->GetTextColor());
  AList.SetHyperlinkColor(FEquationProperties->GetHyperlinkColor());
  AList.SetBackground(FEquationProperties->GetBackgroundColor());
}

// ---- property changes ----

void TMathEditControlCore::HandlePropertyChange(TEquationProp AProperty) {
  TMathAtomList& root = FDocument->List();
  switch (AProperty) {
    case TEquationProp::eqStyle:
      root.SetStyle(FDisplayInline ? TMathStyle::msTextStyle : TMathStyle::msDisplayStyle);
      break;
    case TEquationProp::eqTextColor: root.SetColor(FEquationProperties->GetTextColor()); break;
    case TEquationProp::eqHyperlinkColor: root.SetHyperlinkColor(FEquationProperties->GetHyperlinkColor()); break;
    case TEquationProp::eqBackground: root.SetBackground(FEquationProperties->GetBackgroundColor()); break;
    // Other properties, eqMaxWidth among them, have no copy in the root list. They need only the
    // event and the layout below.
    default: break;
  }
  OnPropertiesChange(AProperty);
  // Under a lock the root and the listeners are still kept up to date, and only the layout waits.
  if (FPropertyLockCount <= 0) UpdateLayout();
}

void TMathEditControlCore::EndPropertiesUpdate() {
  // Only the release that brings the count back to zero lays out, so with two nested locks the
  // first call here does nothing visible.
  --FPropertyLockCount;
  if (FPropertyLockCount <= 0) UpdateLayout();
}

void TMathEditControlCore::ResetDocumentState() {
  FModified = false;
  // The value -1 makes the next selection check differ from a caret at 0, so listeners hear about
  // the new document even if the caret sits where it was.
  FSelStart = FSelEnd = -1;
  // The view forgets its old state before OnChange runs, so listeners do not meet a snapshot of
  // the previous document.
  if (FView) FView->ResetDocumentState();
  OnChange();
}

void TMathEditControlCore::UpdateLayout() {
  // Rebuilds and repaints without marking the formula modified and without scrolling.
  ContentChanged(true, false, false);
  UpdateCaret(true);
}

// ---- clipboard ----

namespace {

// The copy commands of the control, run by a clipboard over a port.
class TPortClipboardCommands : public TMathEditClipboardCommands {
 public:
  explicit TPortClipboardCommands(TEditClipboard& AClipboard) : FClipboard(AClipboard) {}
  void CopySelection() override { FClipboard.CopySelection(); }
  void CutSelection() override { FClipboard.CutSelection(); }
  void Paste() override { FClipboard.Paste(); }

 private:
  TEditClipboard& FClipboard;
};

}  // namespace

void TMathEditControlCore::SetClipboard(TClipboardPort* APort) {
  // Teardown runs from user to used: the plain pointer, then the commands that refer to the
  // clipboard, then the clipboard itself. A null port stops after this and leaves copy, cut and
  // paste without effect.
  FClipboard = nullptr;
  FEditClipboardCommands.reset();
  FEditClipboard.reset();
  if (!APort) return;
  FEditClipboard = std::make_unique<TEditClipboard>(*FDocument, *APort);
  FEditClipboard->IsReadOnly = [this] { return FReadOnly; };
  FClipboardCopy = FEditClipboard->OnCopy.Connect([this] {
    // Settings may have changed since the last copy, so they are refreshed before the listeners
    // and the clipboard use them.
    SyncClipboardSettings();
    OnCopy();
  });
  FClipboardPaste = FEditClipboard->OnPaste.Connect([this](bool& ADoDefault) {
    SyncClipboardSettings();
    OnPaste(ADoDefault);
  });
  FClipboardEdited = FEditClipboard->OnEdited.Connect([this] { EditDone(); });
  FClipboardRefused =
      FEditClipboard->OnRefused.Connect([this](const std::u16string& AReason) { OnPasteRefused(AReason); });
  // A copied fragment gets the same root style and colours as the control's own formula.
  FEditClipboard->PrepareCopy = [this](TMathDocument& ADocument) { PrepareRootList(ADocument.List()); };
  SyncClipboardSettings();
  FEditClipboardCommands = std::make_unique<TPortClipboardCommands>(*FEditClipboard);
  FClipboard = FEditClipboardCommands.get();
}

void TMathEditControlCore::SyncClipboardSettings() {
  if (!FEditClipboard) return;
  TEditClipboardSettings& settings = FEditClipboard->Settings();
  settings.SVGScale = FSVGScale;
  settings.FindFenced = FFindFenced;
  settings.DisplayInline = FDisplayInline;
  // The width is computed anew on each call, as it depends on the view's present size and zoom.
  settings.MaxWidth = GetDocumentMaxWidth(settings.InfiniteWidth);
  FEditClipboard->Properties().Assign(*FEquationProperties);
}

}  // namespace formulant
