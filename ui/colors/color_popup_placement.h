// Where the drop-down colour chooser opens: inside the work area of the monitor nearest to
// the point or rectangle it opens at, below a rectangle or above it when there is no room.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace formulant {

// The top-left corner for a form of ASize opened at APoint: moved into AWorkArea (the left
// and top edges win when the form is larger than the area); APoint itself without an area.
QPoint ColorPopupPosition(QPoint APoint, QSize ASize, const std::optional<QRect>& AWorkArea);
// The top-left corner for a form of ASize opened under ARect: at its left and bottom, kept
// inside AWorkArea, and above ARect when the form does not fit below it; ARect's bottom-left
// without an area.
QPoint ColorPopupPosition(const QRect& ARect, QSize ASize, const std::optional<QRect>& AWorkArea);

}  // namespace formulant
