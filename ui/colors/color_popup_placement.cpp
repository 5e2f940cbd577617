#include "ui/colors/color_popup_placement.h"

#include <algorithm>

namespace formulant {
namespace {

// The value moved between ALow and AHigh; ALow wins when they cross.
int KeepBetween(int AValue, int ALow, int AHigh) { return std::max(std::min(AValue, AHigh), ALow); }

// The edge past the last row or column (rectangles here end where the next one starts).
int EndX(const QRect& ARect) { return ARect.x() + ARect.width(); }
int EndY(const QRect& ARect) { return ARect.y() + ARect.height(); }

}  // namespace

QPoint ColorPopupPosition(QPoint APoint, QSize ASize, const std::optional<QRect>& AWorkArea) {
  if (!AWorkArea) return APoint;
  const QRect& area = *AWorkArea;
  return {KeepBetween(APoint.x(), area.x(), EndX(area) - ASize.width()),
          KeepBetween(APoint.y(), area.y(), EndY(area) - ASize.height())};
}

QPoint ColorPopupPosition(const QRect& ARect, QSize ASize, const std::optional<QRect>& AWorkArea) {
  const QPoint below(ARect.x(), EndY(ARect));
  if (!AWorkArea) return below;
  QPoint result = ColorPopupPosition(below, ASize, AWorkArea);
  if (EndY(*AWorkArea) < EndY(ARect) + ASize.height()) result.setY(ARect.y() - ASize.height());
  return result;
}

}  // namespace formulant
