/*
 * Computes the range, page and position of both bars from the client size, content size, gaps and
 * zoom. Scroll codes, keys and wheel steps are turned into a target in zoomed pixels, which
 * ScrollBarTo converts to scroll units, clamps and announces. Changes of size, zoom or enabling go
 * through SetContentSize, which recomputes both bars. Sums that could overflow are made in 64 bits
 * and saturated.
 */
#include "view/scroll_model.h"

#include <algorithm>
#include <cmath>

#include "foundations/units/math_round.h"
#include "foundations/units/math_size.h"

namespace formulant {

namespace {

// std::clamp is undefined when its upper bound is below the lower one, hence the test.
int32_t ClampPosition(int32_t APos, int32_t ALast) { return ALast > 0 ? std::clamp(APos, 0, ALast) : 0; }

}  // namespace

// The last page ends on the last unit: RangeMax 999 with a page of 200 gives 800, showing 800 to
// 999. A disabled bar gives 1 - 2 + 1 = 0.
int32_t TMathScrollInfo::LastPosition() const { return std::max(RangeMax() - PageUnits() + 1, 0); }

TMathScrollModel::TMathScrollModel() = default;

void TMathScrollModel::WindowCreated() {
  // Must be set first, or SetContentSize would store the size and leave the bars alone.
  FHandleAllocated = true;
  for (auto& info : FInfo) info.Position = 0;
  SetContentSize(GetVisibleWidth(), GetVisibleHeight(), true);
}

void TMathScrollModel::SetClientSize(int32_t AWidth, int32_t AHeight) {
  FClientWidth = std::max(AWidth, 0);
  FClientHeight = std::max(AHeight, 0);
}

// ---- content ----

void TMathScrollModel::SetContentSize(int32_t AWidth, int32_t AHeight, bool AStore) {
  if (AStore) {
    FContentWidth = AWidth;
    FContentHeight = AHeight;
  }
  if (FUpdatingScrollBars || !FHandleAllocated) return;
  const int32_t width = Zoomed(AWidth);
  const int32_t height = Zoomed(AHeight);
  FUpdatingScrollBars = true;
  SetRange(FInfo[Index(TScrollType::sbHorz)], GetPageWidth(), width);
  SetRange(FInfo[Index(TScrollType::sbVert)], GetPageHeight(), height);
  // Cleared before the events fire, so that a listener that gives a new size gets its bars set.
  FUpdatingScrollBars = false;
  BarsChanged();
  OnResize();
}

void TMathScrollModel::SetRange(TMathScrollInfo& AInfo, int32_t APage, int32_t ASize) {
  AInfo.Size = ASize;
  AInfo.Page = APage;
  AInfo.Max = ASize - 1;
  // Taken with the old Scale, before it changes. With Max 99999 the new Scale is 99999 / 32000 + 1
  // = 4, and position 100 at Scale 1 becomes 25, still 100 pixels. The clamp comes last because
  // LastPosition reads Max, Page and Scale.
  const int64_t oldPixels = static_cast<int64_t>(AInfo.Position) * AInfo.Scale;
  AInfo.Scale = AInfo.Max <= TMathScrollInfo::kMaxUnits ? 1 : AInfo.Max / TMathScrollInfo::kMaxUnits + 1;
  if (AInfo.Enabled)
    AInfo.Position = ClampPosition(SaturateToInt32(oldPixels / AInfo.Scale), AInfo.LastPosition());
  else
    AInfo.Position = 0;
}

void TMathScrollModel::SetEnabled(TScrollType AScrollType, bool AEnabled) {
  TMathScrollInfo& info = FInfo[Index(AScrollType)];
  if (info.Enabled == AEnabled) return;
  info.Enabled = AEnabled;
  // Disabling drops the position to 0, and enabling again does not bring it back.
  UpdateScrollBars();
}

int32_t TMathScrollModel::SetBarPosition(TMathScrollInfo& AInfo, int32_t APixels) {
  if (AInfo.Locked) APixels = 0;
  const int32_t old = AInfo.Position;
  AInfo.Position = ClampPosition(APixels / AInfo.Scale, AInfo.LastPosition());
  // Old minus new, so a move towards the end is negative: from 40 to 55 at Scale 2 gives -30.
  // ScrollBarTo turns the sign round for OnScrollWindow.
  return SaturateToInt32((static_cast<int64_t>(old) - AInfo.Position) * AInfo.Scale);
}

void TMathScrollModel::ScrollBarTo(TScrollType AScrollType, int32_t APixels) {
  if (!FHandleAllocated) return;
  const int32_t delta = SetBarPosition(FInfo[Index(AScrollType)], APixels);
  if (delta == 0) return;
  // The bars are brought up to date before the content moves, and OnScrolled comes last, when both
  // are done.
  BarsChanged();
  OnScrollWindow(AScrollType, -delta);
  OnScrolled(AScrollType);
}

void TMathScrollModel::ScrollContentTo(TScrollType AScrollType, int32_t APos) {
  ScrollBarTo(AScrollType, Zoomed(APos));
}

void TMathScrollModel::SetContentPosition(TScrollType AScrollType, int32_t APos) {
  if (!FHandleAllocated) return;
  if (SetBarPosition(FInfo[Index(AScrollType)], Zoomed(APos)) != 0) BarsChanged();
}

int32_t TMathScrollModel::ZoomedOffset(TScrollType AScrollType) const {
  const TMathScrollInfo& info = Info(AScrollType);
  return SaturateToInt32(static_cast<int64_t>(info.Position) * info.Scale);
}

int32_t TMathScrollModel::ContentOffset(TScrollType AScrollType) const { return Unzoomed(ZoomedOffset(AScrollType)); }

// ---- bars ----

void TMathScrollModel::Scroll(TScrollType AScrollType, TScrollCode ACode, int32_t ATrackPos) {
  const TMathScrollInfo& info = Info(AScrollType);
  // Targets may lie past either end, as SetBarPosition clamps them: scBottom asks for Size 1000,
  // which becomes 800 with a page of 200 at Scale 1.
  const int64_t p = static_cast<int64_t>(info.Position) * info.Scale;
  int64_t target;
  switch (ACode) {
    case TScrollCode::scLineUp: target = p - info.Line; break;
    case TScrollCode::scLineDown: target = p + info.Line; break;
    case TScrollCode::scPageUp: target = p - info.Page; break;
    case TScrollCode::scPageDown: target = p + info.Page; break;
    case TScrollCode::scThumbTrack:
      if (!FDoTracking) return;
      [[fallthrough]];
    case TScrollCode::scThumbPosition: target = static_cast<int64_t>(ATrackPos) * info.Scale; break;
    case TScrollCode::scTop: target = 0; break;
    case TScrollCode::scBottom: target = info.Size; break;
    default: return;
  }
  ScrollBarTo(AScrollType, SaturateToInt32(target));
}

bool TMathScrollModel::ScrollKey(uint16_t AKey) {
  if (!FScrollByKeyboard) return false;
  struct KeyScroll {
    uint16_t Key;
    TScrollType Bar;
    TScrollCode Code;
  };
  using B = TScrollType;
  using C = TScrollCode;
  static constexpr KeyScroll kKeys[] = {
      {0x21, B::sbVert, C::scPageUp},  {0x22, B::sbVert, C::scPageDown}, {0x23, B::sbVert, C::scBottom},
      {0x24, B::sbVert, C::scTop},     {0x25, B::sbHorz, C::scLineUp},   {0x26, B::sbVert, C::scLineUp},
      {0x27, B::sbHorz, C::scLineDown}, {0x28, B::sbVert, C::scLineDown},
  };
  for (const KeyScroll& k : kKeys) {
    if (k.Key != AKey) continue;
    Scroll(k.Bar, k.Code);
    // True means that the key is in the table, not that the view moved, so it is consumed at the
    // ends too.
    return true;
  }
  return false;
}

bool TMathScrollModel::WheelStep(bool ADown, int32_t AWheelLines, TScrollType AScrollType) {
  const TMathScrollInfo& info = Info(AScrollType);
  // False lets the caller pass the wheel on. Otherwise the step counts as handled even at the end
  // of the range; 3 lines of 10 move 30 zoomed pixels.
  if (info.Line == 0 || AWheelLines == 0) return false;
  const int64_t step = AWheelLines < 0 ? info.Page : static_cast<int64_t>(AWheelLines) * info.Line;
  const int64_t p = static_cast<int64_t>(info.Position) * info.Scale;
  ScrollBarTo(AScrollType, SaturateToInt32(ADown ? p + step : p - step));
  return true;
}

// ---- sizes ----

int32_t TMathScrollModel::GetVisibleWidth() const { return Unzoomed(FClientWidth) - 2 * FGapX; }
// The zoom is taken out before both gaps are subtracted: height 400 at zoom 2 with a gap of 10
// gives 200 - 20 = 180.
int32_t TMathScrollModel::GetVisibleHeight() const { return Unzoomed(FClientHeight) - 2 * FGapY; }

void TMathScrollModel::SetGapX(int32_t AValue) {
  if (FGapX == AValue) return;
  FGapX = AValue;
  TMathScrollInfo& info = FInfo[Index(TScrollType::sbHorz)];
  // Size is already zoomed and goes in unchanged; only the page differs.
  SetRange(info, GetPageWidth(), info.Size);
  BarsChanged();
}

void TMathScrollModel::SetGapY(int32_t AValue) {
  if (FGapY == AValue) return;
  FGapY = AValue;
  TMathScrollInfo& info = FInfo[Index(TScrollType::sbVert)];
  SetRange(info, GetPageHeight(), info.Size);
  BarsChanged();
}

// ---- zoom ----

void TMathScrollModel::SetZoom(double AValue) {
  if (!std::isfinite(AValue) || SameValue(AValue, FZoom, 1e-12)) return;
  const double zoom = std::clamp(AValue, kMinZoom, kMaxZoom);
  // Compared again after clamping: asking for 10 at zoom 8 changes nothing.
  if (SameValue(zoom, FZoom, 1e-12)) return;
  FZoom = zoom;
  // Set before the bars are recomputed, since Zoomed reads it. The bars keep their offset in
  // zoomed pixels, so 200 at zoom 1 is content pixel 100 at zoom 2.
  FDefaultSize = SameValue(FZoom, 1.0, 1e-16);
  UpdateScrollBars();
  OnZoomChanged(FZoom);
}

int32_t TMathScrollModel::Zoomed(int32_t AContent) const { return FDefaultSize ? AContent : Round(AContent * FZoom); }
// Rounding loses detail, so the way back is not exact: at zoom 0.1, 14 becomes 1 and returns as
// 10.
int32_t TMathScrollModel::Unzoomed(int32_t AZoomed) const { return FDefaultSize ? AZoomed : Round(AZoomed / FZoom); }

}  // namespace formulant
