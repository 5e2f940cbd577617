// The arithmetic of a scrolling, zooming view, without a window: the content size in content
// pixels, the zoom, the blank gaps around the content and one record per scroll bar. Three
// units meet here: content pixels (the layout's), zoomed pixels (content pixels times the
// zoom, rounded) and scroll units (zoomed pixels divided by the bar's scale, so that a bar
// never counts past 32000). The window shell pushes the records to its scroll bars and
// scrolls or repaints when told to; everything else is decided here and tested without a
// display.
#pragma once

#include <cstdint>

#include "foundations/core/event.h"
#include "foundations/core/math_base.h"
#include <functional>

namespace formulant {

enum class TScrollType : uint8_t { sbVert, sbHorz };

// What a scroll bar asks for, in the order of the system's scroll codes.
enum class TScrollCode : uint8_t {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scThumbPosition,
  scThumbTrack,
  scTop,
  scBottom,
};

// One scroll bar. Positions are scroll units, the rest zoomed pixels.
struct TMathScrollInfo {
  static constexpr int32_t kMaxUnits = 32000;

  bool Enabled = true;  // while false the bar shows nothing to scroll
  int32_t Max = 0;      // last zoomed content pixel
  int32_t Page = 0;     // visible extent
  int32_t Line = 10;    // line step
  int32_t Scale = 1;    // zoomed pixels per scroll unit
  bool Locked = false;  // every scroll goes to position 0
  int32_t Position = 0;
  int32_t Size = 0;  // the zoomed content size last given

  // The range the bar shows, in scroll units: 0 .. RangeMax with a page of PageUnits.
  int32_t RangeMax() const { return Enabled ? Max / Scale : 1; }
  int32_t PageUnits() const { return Enabled ? (Page > 0 ? Page : 0) / Scale : 2; }
  // The last position the bar accepts (0 when there is nothing to scroll).
  int32_t LastPosition() const;
};

class TMathScrollModel {
 public:
  static constexpr double kMinZoom = 0.1;
  static constexpr double kMaxZoom = 8.0;

  TMathScrollModel();

  // ---- what the window tells ----
  // The bars exist only while the window does; before that nothing is set or scrolled.
  bool HandleAllocated() const { return FHandleAllocated; }
  // Creating the window resets both positions and starts with a content as large as the
  // visible area.
  void WindowCreated();
  void SetClientSize(int32_t AWidth, int32_t AHeight);
  int32_t ClientWidth() const { return FClientWidth; }
  int32_t ClientHeight() const { return FClientHeight; }

  // ---- what the window hears ----
  // After the bars were set for a new content size (the control's resize notification).
  TEvent<> OnResize;
  // After a scroll moved the content: the window content moves by ADelta zoomed pixels
  // along the bar's axis (positive: towards the end).
  TEvent<TScrollType /*AScrollType*/, int32_t /*ADelta*/> OnScrollWindow;
  TEvent<TScrollType> OnScrolled;
  TEvent<double> OnZoomChanged;
  // After any change of a bar's range, page or position.
  TEvent<> OnBarsChanged;

  // ---- content ----
  // Sets both bars for a content of that size in content pixels; AStore keeps the size.
  void SetContentSize(int32_t AWidth, int32_t AHeight, bool AStore);
  void UpdateScrollBars() { SetContentSize(FContentWidth, FContentHeight, false); }
  int32_t ContentWidth() const { return FContentWidth; }
  int32_t ContentHeight() const { return FContentHeight; }

  // The content pixel APos to the left or top of the page; the window scrolls and
  // OnScrolled fires when the position moved.
  void ScrollContentTo(TScrollType AScrollType, int32_t APos);
  // The same without scrolling the window and without the event.
  void SetContentPosition(TScrollType AScrollType, int32_t APos);
  // The content pixels scrolled off at the left or top (rounded after the zoom).
  int32_t ContentOffset(TScrollType AScrollType) const;
  // The scroll bar offset in zoomed pixels (position times scale).
  int32_t ZoomedOffset(TScrollType AScrollType) const;

  // ---- bars ----
  const TMathScrollInfo& Info(TScrollType AScrollType) const { return FInfo[Index(AScrollType)]; }
  void SetLocked(TScrollType AScrollType, bool ALocked) { FInfo[Index(AScrollType)].Locked = ALocked; }
  void SetEnabled(TScrollType AScrollType, bool AEnabled);
  // A scroll bar's request. ATrackPos is the thumb position in scroll units.
  void Scroll(TScrollType AScrollType, TScrollCode ACode, int32_t ATrackPos = 0);
  bool DoTracking() const { return FDoTracking; }
  void SetDoTracking(bool AValue) { FDoTracking = AValue; }
  bool ScrollByKeyboard() const { return FScrollByKeyboard; }
  void SetScrollByKeyboard(bool AValue) { FScrollByKeyboard = AValue; }
  // A navigation key (virtual-key code) that nobody consumed; false for other keys.
  bool ScrollKey(uint16_t AKey);
  // One wheel step on the bar of AScrollType (down: towards the end); AWheelLines is the
  // system's lines per step (negative: a page). False when the step is not handled.
  bool WheelStep(bool ADown, int32_t AWheelLines, TScrollType AScrollType = TScrollType::sbVert);

  // ---- sizes ----
  int32_t GetPageWidth() const { return FClientWidth - FGapX; }
  int32_t GetPageHeight() const { return FClientHeight - FGapY; }
  // The content extent that fits the window, content pixels.
  int32_t GetVisibleWidth() const;
  int32_t GetVisibleHeight() const;
  int32_t GapX() const { return FGapX; }
  int32_t GapY() const { return FGapY; }
  void SetGapX(int32_t AValue);
  void SetGapY(int32_t AValue);

  // ---- zoom ----
  double Zoom() const { return FZoom; }
  // Clamped to 0.1 .. 8.0; the current value again changes nothing and fires nothing.
  void SetZoom(double AValue);
  // The zoom is 1.0: the zoom arithmetic is skipped.
  bool DefaultSize() const { return FDefaultSize; }
  // Content pixels to zoomed pixels and back, rounded; unchanged at zoom 1.0.
  int32_t Zoomed(int32_t AContent) const;
  int32_t Unzoomed(int32_t AZoomed) const;

 private:
  static size_t Index(TScrollType AScrollType) { return AScrollType == TScrollType::sbVert ? 0 : 1; }
  void SetRange(TMathScrollInfo& AInfo, int32_t APage, int32_t ASize);
  // The bar's position for APixels (zoomed); answers how far the content moved.
  int32_t SetBarPosition(TMathScrollInfo& AInfo, int32_t APixels);
  void ScrollBarTo(TScrollType AScrollType, int32_t APixels);
  void BarsChanged() {
    OnBarsChanged();
  }

  TMathScrollInfo FInfo[2];  // vertical, horizontal
  bool FHandleAllocated = false;
  bool FUpdatingScrollBars = false;
  bool FScrollByKeyboard = true;
  bool FDoTracking = true;
  int32_t FGapX = 10;
  int32_t FGapY = 10;
  int32_t FClientWidth = 0;
  int32_t FClientHeight = 0;
  int32_t FContentWidth = 0;
  int32_t FContentHeight = 0;
  bool FDefaultSize = true;
  double FZoom = 1.0;
};

}  // namespace formulant
