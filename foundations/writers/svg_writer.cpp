/*
 * Builds single SVG elements as UTF-16 text. A tag is opened, given its attributes through Attr
 * and closed with "/>"; the helpers in between leave it open, so that a dash pattern or a marker
 * can still follow. A filled path can also be written in place: StartSvgFillPath, then the
 * caller's path data, then EndSvgFillPath with the mark. The filled paths share a per-thread copy
 * of the closing text for the last colour.
 */
#include "foundations/writers/svg_writer.h"

#include <string>

#include "foundations/text/float_format.h"
#include "foundations/tables/math_color_names.h"

namespace formulant {

namespace {

std::u16string Int(int64_t v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

std::u16string Num(float v) { return FloatToInvariantStr(static_cast<double>(v)); }

// Appends name="value" preceded by a space.
void Attr(std::u16string& s, std::u16string_view name, std::u16string_view value) {
  // Nothing is escaped: name and value must already be valid inside a quoted attribute.
  s += u' ';
  s += name;
  s += u"=\"";
  s += value;
  s += u'"';
}

std::u16string Stroke(TColor color) { return ColorToMathML(color, false); }

// The lengths are user units, not multiples of the stroke width. An empty answer means a solid
// line; RuleLine has turned mlsNoLine away before it asks.
std::u16string_view DashArray(TMatrixLineStyle style) {
  switch (style) {
    case TMatrixLineStyle::mlsDashLine: return u"3 1";
    case TMatrixLineStyle::mlsDotLine: return u"1 1";
    default: return {};
  }
}

// A line element with a stroke; the caller closes it.
std::u16string LineStart(std::u16string_view x1, std::u16string_view y1, std::u16string_view x2,
                         std::u16string_view y2, TColor color, int64_t strokeWidth) {
  std::u16string s = u"<line";
  Attr(s, u"x1", x1);
  Attr(s, u"y1", y1);
  Attr(s, u"x2", x2);
  Attr(s, u"y2", y2);
  Attr(s, u"stroke", Stroke(color));
  Attr(s, u"stroke-width", Int(strokeWidth));
  return s;
}

std::u16string RuleLine(bool horizontal, const TRect& r, TColor color, TMatrixLineStyle style) {
  // The thickness in 64 bits: a rectangle spanning the whole int32 range does not overflow.
  int64_t thickness = horizontal ? int64_t{r.Bottom} - r.Top : int64_t{r.Right} - r.Left;
  if (style == TMatrixLineStyle::mlsNoLine || thickness <= 0) return {};
  // The centre of the rows (columns) from Top to Bottom - 1: Top 10 and Bottom 13 give thickness 3
  // and middle 11, Bottom 12 gives 10.5. Dividing as double keeps the half.
  double middle = static_cast<double>(horizontal ? r.Top : r.Left) + static_cast<double>(thickness - 1) / 2;
  std::u16string m = FloatToInvariantStr(middle);
  std::u16string s = horizontal ? LineStart(Int(r.Left), m, Int(r.Right), m, color, thickness)
                                : LineStart(m, Int(r.Top), m, Int(r.Bottom), color, thickness);
  if (auto dash = DashArray(style); !dash.empty()) Attr(s, u"stroke-dasharray", dash);
  s += u"/>";
  return s;
}

// An unfilled shape's stroke attributes and the end of the element.
void StrokeEnd(std::u16string& s, TColor color, int32_t strokeWidth) {
  // Without fill="none" SVG would paint the shape black. The tag stays open here; the callers
  // close it, after MarkerEnd where there is an arrowhead.
  Attr(s, u"fill", u"none");
  Attr(s, u"stroke", Stroke(color));
  Attr(s, u"stroke-width", Int(strokeWidth));
}

void MarkerEnd(std::u16string& s, std::u16string_view markerId) {
  // The arrowhead sits at the end of the line or path. The document must hold a marker with this
  // id, such as kSvgArrowMarker, or none is drawn.
  s += u" marker-end=\"url(#";
  s += markerId;
  s += u")\"";
}

}  // namespace

std::u16string SvgFillRect(const TRect& rect, TColor color) {
  int64_t width = int64_t{rect.Right} - rect.Left;
  int64_t height = int64_t{rect.Bottom} - rect.Top;
  if (width <= 0 || height <= 0) return {};  // SVG forbids negative sizes; a zero one draws nothing
  std::u16string s = u"<rect";
  Attr(s, u"x", Int(rect.Left));
  Attr(s, u"y", Int(rect.Top));
  Attr(s, u"width", Int(width));
  Attr(s, u"height", Int(height));
  Attr(s, u"fill", ColorToMathML(color, true));
  s += u"/>";
  return s;
}

std::u16string SvgHorzLine(const TRect& rect, TColor color, TMatrixLineStyle style) {
  return RuleLine(true, rect, color, style);
}

std::u16string SvgVertLine(const TRect& rect, TColor color, TMatrixLineStyle style) {
  return RuleLine(false, rect, color, style);
}

std::u16string SvgLine(TColor color, int32_t strokeWidth, float x1, float y1, float x2, float y2) {
  // The width is not tested as in RuleLine: a strokeWidth of 0 still gives an element, which SVG
  // leaves unpainted.
  std::u16string s = LineStart(Num(x1), Num(y1), Num(x2), Num(y2), color, strokeWidth);
  s += u"/>";
  return s;
}

std::u16string SvgArrowLine(TColor color, int32_t strokeWidth, std::u16string_view markerId, float x1,
                            float y1, float x2, float y2) {
  std::u16string s = LineStart(Num(x1), Num(y1), Num(x2), Num(y2), color, strokeWidth);
  MarkerEnd(s, markerId);
  s += u"/>";
  return s;
}

std::u16string SvgEllipse(TColor color, int32_t strokeWidth, float cx, float cy, float rx, float ry) {
  std::u16string s = u"<ellipse";
  Attr(s, u"cx", Num(cx));
  Attr(s, u"cy", Num(cy));
  Attr(s, u"rx", Num(rx));
  Attr(s, u"ry", Num(ry));
  StrokeEnd(s, color, strokeWidth);
  s += u"/>";
  return s;
}

std::u16string SvgRoundRect(TColor color, int32_t strokeWidth, float x, float y, float width, float height,
                            float radius) {
  std::u16string s = u"<rect";
  Attr(s, u"x", Num(x));
  Attr(s, u"y", Num(y));
  Attr(s, u"width", Num(width));
  Attr(s, u"height", Num(height));
  // SVG uses rx for the missing ry too, so one radius rounds the corners both ways.
  Attr(s, u"rx", Num(radius));
  StrokeEnd(s, color, strokeWidth);
  s += u"/>";
  return s;
}

std::u16string SvgPath(std::u16string_view pathData, TColor color, int32_t strokeWidth) {
  std::u16string s = u"<path";
  Attr(s, u"d", pathData);
  StrokeEnd(s, color, strokeWidth);
  s += u"/>";
  return s;
}

std::u16string SvgArrowPath(std::u16string_view pathData, TColor color, int32_t strokeWidth,
                            std::u16string_view markerId) {
  std::u16string s = u"<path";
  Attr(s, u"d", pathData);
  StrokeEnd(s, color, strokeWidth);
  MarkerEnd(s, markerId);
  s += u"/>";
  return s;
}

std::u16string SvgFillPath(std::u16string_view pathData, TColor color) {
  std::u16string s;
  AppendSvgFillPath(s, pathData, color);
  return s;
}

namespace {

constexpr std::u16string_view kFillPathStart = u"<path d=\"";

// The end of a filled path element after its data. A drawing fills path after path in the
// same colour: the end for the last colour is kept.
void FillPathEnd(std::u16string& out, TColor color) {
  // One cache for each thread, so no lock is needed. The flag known is there because colour 0
  // equals the initial color and would otherwise match an end not yet built.
  thread_local struct {
    bool known = false;
    TColor color = 0;
    std::u16string end;
  } last;
  if (!last.known || last.color != color) {
    last.end.clear();
    // Closes the d attribute that kFillPathStart left open.
    last.end += u'"';
    Attr(last.end, u"fill", Stroke(color));
    last.end += u"/>";
    last.color = color;
    last.known = true;
  }
  out += last.end;
}

}  // namespace

// Empty pathData still gives an element here; the Start and End pair takes it back instead.
void AppendSvgFillPath(std::u16string& out, std::u16string_view pathData, TColor color) {
  out += kFillPathStart;
  out += pathData;
  FillPathEnd(out, color);
}

size_t StartSvgFillPath(std::u16string& out) {
  const size_t mark = out.size();
  out += kFillPathStart;
  return mark;
}

void EndSvgFillPath(std::u16string& out, size_t mark, TColor color) {
  // The start text is 9 units long: with mark 100, a size of 109 means no data came, and cutting
  // back to 100 removes the start as well.
  if (out.size() <= mark + kFillPathStart.size()) {
    out.resize(mark);
    return;
  }
  FillPathEnd(out, color);
}

}  // namespace formulant
