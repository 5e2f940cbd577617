// Writers of single SVG elements. Integer device coordinates where the geometry is a
// rectangle, invariant decimal numbers where it is computed in floating point (each float
// printed from its single-precision value), colours in the MathML colour form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/units/rect.h"

namespace formulant {

// The arrowhead marker that arrow strokes refer to (space marks, arrow strikes): its id, and
// its definition, added once to a document's definitions.
inline constexpr char16_t kSvgArrowMarkerId[] = u"FmlArrow1";
inline constexpr char16_t kSvgArrowMarker[] =
    u"<marker id=\"FmlArrow1\" viewBox=\"0 0 10 8\" refX=\"7\" refY=\"4\" markerUnits=\"strokeWidth\" "
    u"markerWidth=\"5\" markerHeight=\"4\" orient=\"auto\"><path d=\"M10 4 L0 8 L2 5 L2 3 L0 0 Z\" "
    u"fill=\"context-stroke\"/></marker>";

// A filled rectangle; clNone is written "transparent". Empty for a rectangle without width or
// height, which draws nothing (a negative one included).
std::u16string SvgFillRect(const TRect& rect, TColor color);
// A line through the middle of the rectangle, as thick as the rectangle is high (wide);
// empty for mlsNoLine or a rectangle without height (width), a negative one included.
std::u16string SvgHorzLine(const TRect& rect, TColor color, TMatrixLineStyle style);
std::u16string SvgVertLine(const TRect& rect, TColor color, TMatrixLineStyle style);
std::u16string SvgLine(TColor color, int32_t strokeWidth, float x1, float y1, float x2, float y2);
std::u16string SvgArrowLine(TColor color, int32_t strokeWidth, std::u16string_view markerId, float x1,
                            float y1, float x2, float y2);
std::u16string SvgEllipse(TColor color, int32_t strokeWidth, float cx, float cy, float rx, float ry);
std::u16string SvgRoundRect(TColor color, int32_t strokeWidth, float x, float y, float width, float height,
                            float radius);
std::u16string SvgPath(std::u16string_view pathData, TColor color, int32_t strokeWidth);
std::u16string SvgArrowPath(std::u16string_view pathData, TColor color, int32_t strokeWidth,
                            std::u16string_view markerId);
std::u16string SvgFillPath(std::u16string_view pathData, TColor color);
// The same element appended to out.
void AppendSvgFillPath(std::u16string& out, std::u16string_view pathData, TColor color);
// The same element with path data the caller appends to out between the two calls: Start
// answers the mark that End takes; End finishes the element, or takes it back whole when no
// data came.
size_t StartSvgFillPath(std::u16string& out);
void EndSvgFillPath(std::u16string& out, size_t mark, TColor color);

}  // namespace formulant
