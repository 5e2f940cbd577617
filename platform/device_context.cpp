// The device context over Cairo, and the figure-based path it strokes and fills.
#include "platform/device_context.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/path_text.h"

namespace formulant::platform {

namespace {

// Cairo keeps device coordinates in 24.8 fixed point; everything we hand it stays well
// inside that range, wide pens and arrowheads included.
constexpr double kMaxDevice = 4194304.0;  // 2^22
// Largest magnitude a recorded coordinate may have; one point beyond it leaves the whole path or
// glyph run out of the record.
constexpr double kMaxRecorded = kMaxPathTextValue;

// Shifts 0, 8 and 16 pick red, green and blue, so the colour 0x0000FF is pure red, and a byte of
// 255 maps to 1.0.
double Rgb(uint32_t color, int shift) { return static_cast<double>((color >> shift) & 0xFFu) / 255.0; }

// Nearest integer, halves to even.
double RoundEven(double v) { return std::nearbyint(v); }

double DegToRad(double d) { return d * std::numbers::pi / 180.0; }

// The parameter angle (degrees) of the point of the ellipse with radii rx, ry that lies in
// the direction theta (degrees) from the centre; continuous and increasing with theta.
double ParamAngle(double theta, double rx, double ry) {
  // Taking off the nearest whole turns leaves atan2 an angle within half a turn: 270 gives one
  // turn and a phi of -90, and 360 - 90 is 270 again. On an ellipse with rx 10 and ry 5, a theta
  // of 45 becomes about 63.4.
  double turns = std::nearbyint(theta / 360.0);
  double phi = DegToRad(theta - 360.0 * turns);
  return 360.0 * turns + std::atan2(std::sin(phi) / ry, std::cos(phi) / rx) * 180.0 / std::numbers::pi;
}

// A 64-bit fingerprint of the values fed to it, in order.
class Fingerprint {
 public:
  // The kind goes in first, so a fill and a stroke fed with the same numbers start from different
  // states.
  explicit Fingerprint(uint64_t kind) { Add(kind); }
  void Add(uint64_t v) {
    v += 0x9E3779B97F4A7C15ULL;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ULL;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBULL;
    // The hash so far takes part in each step, which makes the result depend on the order of the
    // values.
    hash_ = (hash_ ^ v ^ (v >> 31)) * 0x100000001B3ULL;
  }
  // Takes the bit pattern, so 0.0 and -0.0 count as different values.
  void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
  void Add(const double (&values)[6]) {
    for (double v : values) Add(v);
  }
  void Add(const WorldTransform& t) {
    Add(t.zoom);
    Add(t.dx);
    Add(t.dy);
  }
  void Add(const Path& path) {
    for (const Path::Element& e : path.Elements()) {
      Add(static_cast<uint64_t>(e.op));
      // Feeds just the points the operation uses: three for a curve, none for a close, one
      // otherwise.
      const int n = e.op == Path::Op::Curve ? 3 : e.op == Path::Op::Close ? 0 : 1;
      for (int i = 0; i < n; ++i) {
        Add(e.pts[i].x);
        Add(e.pts[i].y);
      }
    }
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// The operations a recorder tells apart.
enum : uint64_t { kRecordedFill = 1, kRecordedPathFill, kRecordedStroke };

// Rectangles that do not meet give one with right not beyond left or bottom not beyond top.
// Further intersections can only shrink it, so it stays empty and Report drops it.
IntRect Intersect(const IntRect& a, const IntRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Whole pixels around a device box, limited to Cairo's range.
IntRect PixelsAround(double x0, double y0, double x1, double y1) {
  // Rounding outwards covers each touched pixel: 1.2 to 3.1 becomes 1 to 4. Clamping first keeps
  // the conversion to int32_t in range.
  auto lo = [](double v) { return static_cast<int32_t>(std::floor(std::clamp(v, -kMaxDevice, kMaxDevice))); };
  auto hi = [](double v) { return static_cast<int32_t>(std::ceil(std::clamp(v, -kMaxDevice, kMaxDevice))); };
  return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Path

bool Path::Finite(std::initializer_list<double> values) {
  // One number that is not finite marks the whole path invalid until Clear. The caller returns
  // without adding an element, and PathInRange and RecordPath later refuse the path.
  for (double v : values) {
    if (!std::isfinite(v)) {
      valid_ = false;
      return false;
    }
  }
  return true;
}

void Path::MoveTo(double x, double y) {
  if (!Finite({x, y})) return;
  elements_.push_back({Op::Move, {{x, y}, {}, {}}});
  figureOpen_ = true;
  current_ = figureStart_ = {x, y};
}

void Path::LineTo(double x, double y) {
  if (!Finite({x, y})) return;
  if (elements_.empty()) {  // no current point yet: the point starts a figure
    MoveTo(x, y);
    return;
  }
  // After CloseFigure or StartFigure a new figure begins at the current point, so each figure in
  // the list opens with its own Move; OpenFigureEnds relies on that.
  if (!figureOpen_) MoveTo(current_.x, current_.y);
  elements_.push_back({Op::Line, {{x, y}, {}, {}}});
  current_ = {x, y};
}

void Path::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!Finite({x1, y1, x2, y2, x3, y3})) return;
  if (elements_.empty()) {
    // With no current point, the first control point serves as the start of the curve.
    MoveTo(x1, y1);
  } else if (!figureOpen_) {
    MoveTo(current_.x, current_.y);
  }
  elements_.push_back({Op::Curve, {{x1, y1}, {x2, y2}, {x3, y3}}});
  current_ = {x3, y3};
}

void Path::CloseFigure() {
  if (!figureOpen_) return;
  elements_.push_back({Op::Close, {}});
  figureOpen_ = false;
  // The current point returns to the start of the closed figure, so a LineTo right after it begins
  // a new figure there.
  current_ = figureStart_;
}

// Leaves the open figure unclosed and adds no element; the current point is kept for a LineTo or
// CurveTo that follows.
void Path::StartFigure() { figureOpen_ = false; }

void Path::Clear() {
  elements_.clear();
  valid_ = true;
  figureOpen_ = false;
  current_ = {};
  figureStart_ = {};
}

// Joins a new piece to the open figure with a line, or starts a figure when none is open. A piece
// that begins exactly at the current point adds no zero-length line.
void Path::ConnectTo(double x, double y) {
  if (!figureOpen_) {
    MoveTo(x, y);
  } else if (current_.x != x || current_.y != y) {
    LineTo(x, y);
  }
}

void Path::AddLine(double x1, double y1, double x2, double y2) {
  if (!Finite({x1, y1, x2, y2})) return;
  ConnectTo(x1, y1);
  LineTo(x2, y2);
}

// Angles are in degrees from the positive x axis towards positive y, and x, y, w, h is the box of
// the whole ellipse. The arc is split into cubic curves of at most about a quarter turn each, and
// joins an open figure through ConnectTo.
void Path::AddArc(double x, double y, double w, double h, double startAngle, double sweepAngle) {
  if (!Finite({x, y, w, h, startAngle, sweepAngle})) return;
  if (w <= 0 || h <= 0) return;
  double rx = w / 2, ry = h / 2;
  double cx = x + rx, cy = y + ry;
  double sweep = std::clamp(sweepAngle, -360.0, 360.0);
  double t0 = ParamAngle(startAngle, rx, ry);
  // A full turn adds the sweep itself, so rounding in ParamAngle cannot leave a gap or an overlap.
  double t1 = std::abs(sweep) == 360.0 ? t0 + sweep : ParamAngle(startAngle + sweep, rx, ry);
  auto at = [&](double t) { return PointF{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };

  PointF start = at(DegToRad(t0));
  ConnectTo(start.x, start.y);
  double delta = t1 - t0;
  if (delta == 0) return;
  // 100 degrees take two segments and 360 take four. The small subtraction keeps a quarter turn
  // that rounding made slightly larger from being cut in two.
  int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / 90.0 - 1e-9)));
  double step = DegToRad(delta / segments);
  // Length of the control arms as a share of the radius, about 0.5523 for a quarter turn. It
  // carries the sign of the sweep, so the same formulas serve both directions.
  double k = 4.0 / 3.0 * std::tan(step / 4.0);
  for (int i = 0; i < segments; ++i) {
    double a = DegToRad(t0) + step * i;
    double b = a + step;
    PointF p0 = at(a), p3 = at(b);
    // The control points lie on the tangents at the two ends, which makes neighbouring segments
    // meet smoothly.
    PointF c1{p0.x - k * rx * std::sin(a), p0.y + k * ry * std::cos(a)};
    PointF c2{p3.x + k * rx * std::sin(b), p3.y - k * ry * std::cos(b)};
    CurveTo(c1.x, c1.y, c2.x, c2.y, p3.x, p3.y);
  }
}

void Path::AddEllipse(double x, double y, double w, double h) {
  if (!Finite({x, y, w, h})) return;
  if (w <= 0 || h <= 0) return;
  // Without this the ellipse would be tied by a line to whatever figure is still open.
  StartFigure();
  AddArc(x, y, w, h, 0, 360);
  CloseFigure();
}

void Path::AddRoundedRect(double x, double y, double w, double h, double diameter) {
  if (!Finite({x, y, w, h, diameter})) return;
  if (w <= 0 || h <= 0) return;
  StartFigure();
  // Corners never exceed the shorter side: a diameter of 10 in a box of 30 by 6 becomes 6. Zero or
  // less gives plain corners.
  double d = std::min({diameter, w, h});
  if (d <= 0) {
    MoveTo(x, y);
    LineTo(x + w, y);
    LineTo(x + w, y + h);
    LineTo(x, y + h);
  } else {
    // Four quarter arcs from the left edge round through top, right and bottom; ConnectTo inside
    // AddArc draws the straight sides between them, and CloseFigure draws the last one.
    AddArc(x, y, d, d, 180, 90);
    AddArc(x + w - d, y, d, d, 270, 90);
    AddArc(x + w - d, y + h - d, d, d, 0, 90);
    AddArc(x, y + h - d, d, d, 90, 90);
  }
  CloseFigure();
}

// ---------------------------------------------------------------------------------------
// DeviceContext

DeviceContext::DeviceContext(_cairo* cr) : cr_(cr) {
  if (!cr_) throw std::invalid_argument("device context without a Cairo context");
  // The context holds its own reference to cr, given back in the destructor.
  cairo_reference(cr_);
  // The matrix found here is the base under the world transform. ApplyMatrix rebuilds from this
  // copy, so later changes made to the matrix from outside do not reach the drawing.
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  base_[0] = m.xx;
  base_[1] = m.yx;
  base_[2] = m.xy;
  base_[3] = m.yy;
  base_[4] = m.x0;
  base_[5] = m.y0;
}

// Clips still pushed are popped first, so that the caller's Cairo context gets back the state it
// had before them.
DeviceContext::~DeviceContext() {
  while (clipDepth_ > 0) PopClip();
  cairo_destroy(cr_);
}

uint32_t DeviceContext::SetTextColor(uint32_t color) {
  uint32_t old = textColor_;
  // Only the low 24 bits are kept, so the colour returned by a later call may differ from the one
  // passed in.
  textColor_ = color & 0xFFFFFFu;
  return old;
}

// A zoom that is not positive or a value that is not finite is refused, and the old transform
// stays.
bool DeviceContext::SetWorldTransform(const WorldTransform& t) {
  if (!std::isfinite(t.zoom) || !std::isfinite(t.dx) || !std::isfinite(t.dy)) return false;
  if (t.zoom <= 0) return false;
  transform_ = t;
  return true;
}

bool DeviceContext::ModifyWorldTransform(const WorldTransform& t) {
  if (!std::isfinite(t.zoom) || !std::isfinite(t.dx) || !std::isfinite(t.dy)) return false;
  if (t.zoom <= 0) return false;
  // The new transform acts first, then the current one. With zoom 2 and dx 10 now, adding zoom 3
  // and dx 5 gives zoom 6 and dx 20: x = 1 goes to 8, then to 26. SetWorldTransform checks again
  // because the products may overflow.
  WorldTransform r{transform_.zoom * t.zoom, transform_.zoom * t.dx + transform_.dx,
                   transform_.zoom * t.dy + transform_.dy};
  return SetWorldTransform(r);
}

// Device here means after the world transform but before the base matrix. The result is false for
// a point outside Cairo's range, though out is written all the same.
bool DeviceContext::ToDevice(PointF p, bool pixelCentres, PointF& out) const {
  double off = pixelCentres ? 0.5 : 0.0;
  out = {transform_.zoom * p.x + transform_.dx + off, transform_.zoom * p.y + transform_.dy + off};
  return std::isfinite(out.x) && std::isfinite(out.y) && std::abs(out.x) <= kMaxDevice &&
         std::abs(out.y) <= kMaxDevice;
}

void DeviceContext::ApplyMatrix(bool pixelCentres, bool withWorld) const {
  cairo_matrix_t m;
  // Starts from the base on each call, so calls replace one another instead of adding up. Cairo
  // applies the step added last to a point first: zoom, shift, half a pixel, then the base.
  cairo_matrix_init(&m, base_[0], base_[1], base_[2], base_[3], base_[4], base_[5]);
  if (pixelCentres) cairo_matrix_translate(&m, 0.5, 0.5);
  if (withWorld) {
    cairo_matrix_translate(&m, transform_.dx, transform_.dy);
    cairo_matrix_scale(&m, transform_.zoom, transform_.zoom);
  }
  cairo_set_matrix(cr_, &m);
}

void DeviceContext::SetSourceColor(uint32_t color, double alpha) const {
  cairo_set_source_rgba(cr_, Rgb(color, 0), Rgb(color, 8), Rgb(color, 16), alpha);
}

bool DeviceContext::DeviceRect(const IntRect& r, double& x0, double& y0, double& x1, double& y1) const {
  // Edges are rounded to whole pixels and clamped, so that a band that is "unlimited" one
  // way stays so without leaving Cairo's range.
  auto edge = [](double v) { return std::clamp(RoundEven(v), -kMaxDevice, kMaxDevice); };
  x0 = edge(transform_.zoom * r.left + transform_.dx);
  y0 = edge(transform_.zoom * r.top + transform_.dy);
  x1 = edge(transform_.zoom * r.right + transform_.dx);
  y1 = edge(transform_.zoom * r.bottom + transform_.dy);
  // A rectangle may vanish by rounding: from 0 to 1 at zoom 0.25 both edges round to 0, and the
  // answer is false. Neighbours that share an edge round it alike, so they leave no gap.
  return x1 > x0 && y1 > y0;
}

// Saves the Cairo state even for an empty rectangle, so each push has its matching PopClip. The
// same clip is also kept in clips_ as whole base pixels, which Report uses to limit what it tells
// the recorder.
void DeviceContext::PushClipRect(const IntRect& r) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool nonEmpty = r.right > r.left && r.bottom > r.top && DeviceRect(r, x0, y0, x1, y1);
  const IntRect device = nonEmpty ? BasePixels(x0, y0, x1, y1, 0) : IntRect{};
  clips_.push_back(clips_.empty() ? device : Intersect(clips_.back(), device));
  cairo_save(cr_);
  ++clipDepth_;
  // The rectangle is already in device coordinates, so the world transform must stay out.
  ApplyMatrix(false, false);
  cairo_new_path(cr_);
  if (nonEmpty) cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
  cairo_clip(cr_);  // an empty path clips everything
}

// A call without a matching push does nothing. Otherwise the restore also brings back the matrix
// and other Cairo state from before the push.
void DeviceContext::PopClip() {
  if (clipDepth_ <= 0) return;
  --clipDepth_;
  clips_.pop_back();
  cairo_restore(cr_);
}

void DeviceContext::FillRectAlpha(const IntRect& r, uint32_t color, uint8_t alpha) {
  if (r.right <= r.left || r.bottom <= r.top || alpha == 0) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!DeviceRect(r, x0, y0, x1, y1)) return;
  // With a recorder set, the rectangle is reported by its pixels and a fingerprint, and nothing is
  // painted.
  if (recorder_) {
    Fingerprint print(kRecordedFill);
    // Colour and alpha share one number: alpha takes the low eight bits and the colour the 24
    // above them.
    print.Add(uint64_t{color & 0xFFFFFFu} << 8 | alpha);
    print.Add(base_);
    for (double v : {x0, y0, x1, y1}) print.Add(v);
    Report(BasePixels(x0, y0, x1, y1, 0), print.Value());
    return;
  }
  cairo_save(cr_);
  ApplyMatrix(false, false);
  // The edges are whole device pixels already; antialiasing is off so that they stay hard under
  // the base matrix too.
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  SetSourceColor(color, alpha / 255.0);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void DeviceContext::FillRect(const IntRect& r, uint32_t color) { FillRectAlpha(r, color, 255); }

// One point out of range rejects the whole path, since dropping single points would change its
// shape.
bool DeviceContext::PathInRange(const Path& path) const {
  if (!path.IsValid()) return false;
  PointF d;
  for (const Path::Element& e : path.Elements()) {
    int n = e.op == Path::Op::Curve ? 3 : e.op == Path::Op::Close ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      if (!ToDevice(e.pts[i], true, d)) return false;
    }
  }
  return true;
}

// Cairo transforms points by the matrix in force as they are added, so ApplyMatrix has to come
// first. A matrix set afterwards changes the pen but not the figure.
void DeviceContext::EmitPath(const Path& path) const {
  cairo_new_path(cr_);
  for (const Path::Element& e : path.Elements()) {
    switch (e.op) {
      case Path::Op::Move:
        cairo_move_to(cr_, e.pts[0].x, e.pts[0].y);
        break;
      case Path::Op::Line:
        cairo_line_to(cr_, e.pts[0].x, e.pts[0].y);
        break;
      case Path::Op::Curve:
        cairo_curve_to(cr_, e.pts[0].x, e.pts[0].y, e.pts[1].x, e.pts[1].y, e.pts[2].x, e.pts[2].y);
        break;
      case Path::Op::Close:
        cairo_close_path(cr_);
        break;
    }
  }
}

// When both points coincide there is no direction, so no arrowhead is drawn.
void DeviceContext::DrawLine(PointF from, PointF to, const Pen& pen, const ArrowHead* endArrow) {
  Path path;
  path.MoveTo(from.x, from.y);
  path.LineTo(to.x, to.y);
  StrokePath(path, pen, endArrow);
}

namespace {

// The end point and the direction into it of every open figure, for arrowheads.
struct FigureEnd {
  PointF tip;
  PointF dir;  // unit vector
};

// Gives one end per figure that was left open and has a segment of some length. Closed figures and
// lone points have no end to put an arrowhead on.
std::vector<FigureEnd> OpenFigureEnds(const Path& path) {
  std::vector<FigureEnd> ends;
  PointF current{};
  bool haveDir = false, open = false;
  PointF dir{};
  auto finish = [&] {
    if (open && haveDir) ends.push_back({current, dir});
    open = false;
    haveDir = false;
  };
  auto segment = [&](PointF from, PointF to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double len = std::hypot(dx, dy);
    // A segment without length leaves the direction of the one before it.
    if (len > 0 && std::isfinite(len)) {
      dir = {dx / len, dy / len};
      haveDir = true;
    }
  };
  for (const Path::Element& e : path.Elements()) {
    switch (e.op) {
      case Path::Op::Move:
        finish();
        open = true;
        current = e.pts[0];
        break;
      case Path::Op::Line:
        segment(current, e.pts[0]);
        current = e.pts[0];
        break;
      case Path::Op::Curve:
        // The direction at the end of a curve: from the last distinct control point.
        segment(current, e.pts[2]);
        // Later calls override earlier ones. For a curve from (0, 0) with controls (10, 0) and
        // (10, 10) ending at (10, 10), the last call finds no length, so the direction stays (0,
        // 1) from the first control point.
        segment(e.pts[0], e.pts[2]);
        segment(e.pts[1], e.pts[2]);
        current = e.pts[2];
        break;
      case Path::Op::Close:
        open = false;
        haveDir = false;
        break;
    }
  }
  finish();
  return ends;
}

}  // namespace

// Strokes in up to two passes: the path with its dashes, then the arrowheads of the open figures
// in solid lines. It does not look at recording_, so a stroke never enters a path record.
void DeviceContext::StrokePath(const Path& path, const Pen& pen, const ArrowHead* endArrow) {
  if (path.IsEmpty() || !std::isfinite(pen.width) || !PathInRange(path)) return;
  // A width of zero or less asks for a pen of 1 that does not grow with the zoom.
  bool hairline = pen.width <= 0;
  if (!hairline && pen.width * transform_.zoom > kMaxDevice) return;
  double width = hairline ? 1.0 : pen.width;

  std::vector<FigureEnd> ends;
  // An arrowhead with unusable measures is left out while the line itself is still drawn.
  if (endArrow && std::isfinite(endArrow->length) && std::isfinite(endArrow->width) &&
      endArrow->length > 0 && endArrow->width >= 0 && endArrow->length * transform_.zoom <= kMaxDevice &&
      endArrow->width * transform_.zoom <= kMaxDevice) {
    ends = OpenFigureEnds(path);
  }

  if (recorder_) {
    Fingerprint print(kRecordedStroke);
    print.Add(uint64_t{pen.color & 0xFFFFFFu} << 8 | static_cast<uint64_t>(pen.dash));
    print.Add(pen.width);
    print.Add(base_);
    print.Add(transform_);
    print.Add(path);
    // The larger row sum of the base matrix bounds how far it can stretch a distance along x or y:
    // 2 for a plain scale by 2, about 1.41 for a turn by 45 degrees.
    const double scale = std::max(std::abs(base_[0]) + std::abs(base_[2]), std::abs(base_[1]) + std::abs(base_[3]));
    // Mitred joins reach out up to Cairo's miter limit (10) half widths; arrowheads their size.
    double reach = (hairline ? 1.0 : width * transform_.zoom * scale) * 5.0;
    if (!ends.empty()) {
      print.Add(endArrow->length);
      print.Add(endArrow->width);
      reach += (endArrow->length + endArrow->width) * transform_.zoom * scale;
    }
    Report(DeviceBounds(path, true, reach + 1.0), print.Value());
    return;
  }

  cairo_save(cr_);
  // The half pixel puts whole coordinates on pixel centres, so a pen one pixel wide fills one row
  // instead of spreading over two.
  ApplyMatrix(true, true);
  EmitPath(path);
  // The pen is measured in logical units, or in device pixels for a hairline.
  if (hairline) ApplyMatrix(true, false);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  SetSourceColor(pen.color, 1.0);
  if (pen.dash != DashStyle::Solid) {
    // Dash lengths follow the pen: at width 2 a Dash pen is 6 on and 2 off, and the other broken
    // styles 2 on and 2 off.
    double on = pen.dash == DashStyle::Dash ? 3 * width : width;
    double dashes[2] = {on, width};
    cairo_set_dash(cr_, dashes, 2, 0);
  }
  cairo_stroke(cr_);

  if (!ends.empty()) {
    // The barbs are measured in logical units, so the world transform has to be back before their
    // points are added.
    ApplyMatrix(true, true);
    cairo_new_path(cr_);
    for (const FigureEnd& end : ends) {
      // With the tip at (10, 0), direction (1, 0), length 4 and width 6, the open V runs from (6,
      // 3) through the tip to (6, -3).
      double bx = end.tip.x - end.dir.x * endArrow->length;
      double by = end.tip.y - end.dir.y * endArrow->length;
      double nx = -end.dir.y * endArrow->width / 2, ny = end.dir.x * endArrow->width / 2;
      cairo_move_to(cr_, bx + nx, by + ny);
      cairo_line_to(cr_, end.tip.x, end.tip.y);
      cairo_line_to(cr_, bx - nx, by - ny);
    }
    if (hairline) ApplyMatrix(true, false);
    // Drops the line's dashes, which would break up the short barbs.
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
}

void DeviceContext::FillPath(const Path& path, uint32_t color, uint8_t alpha) {
  // A record takes precedence over painting and over the recorder. It keeps logical coordinates
  // alone: colour, alpha and the world transform do not enter it.
  if (recording_) {
    RecordPath(path);
    return;
  }
  if (path.IsEmpty() || alpha == 0 || !PathInRange(path)) return;
  if (recorder_) {
    Fingerprint print(kRecordedPathFill);
    print.Add(uint64_t{color & 0xFFFFFFu} << 8 | alpha);
    print.Add(base_);
    print.Add(transform_);
    print.Add(path);
    // Antialiasing reaches into the pixels the outline touches.
    Report(DeviceBounds(path, false, 1.0), print.Value());
    return;
  }
  cairo_save(cr_);
  // Fills get no half-pixel shift, so whole coordinates fall on the edges between pixels.
  ApplyMatrix(false, true);
  EmitPath(path);
  // Figures that overlap and turn the same way stay filled; the even-odd rule would cut holes
  // where they cross.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  SetSourceColor(color, alpha / 255.0);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// Adds the outlines moved to their pen positions. A glyph without an outline, or with a position
// that is not finite, is skipped and the others still go in.
void AddGlyphRun(Path& path, GlyphOutlineSource& outlines, const GlyphPosition* glyphs, size_t count) {
  if (!glyphs) return;
  for (size_t i = 0; i < count; ++i) {
    const GlyphPosition& g = glyphs[i];
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) continue;
    const std::vector<PathCommand>* outline = outlines.GlyphOutline(g.glyph);
    if (!outline) continue;
    for (const PathCommand& c : *outline) {
      switch (c.Type) {
        case PathCommand::Kind::MoveTo:
          path.MoveTo(g.x + c.X[0], g.y + c.Y[0]);
          break;
        case PathCommand::Kind::LineTo:
          path.LineTo(g.x + c.X[0], g.y + c.Y[0]);
          break;
        case PathCommand::Kind::CubicTo:
          path.CurveTo(g.x + c.X[0], g.y + c.Y[0], g.x + c.X[1], g.y + c.Y[1], g.x + c.X[2], g.y + c.Y[2]);
          break;
        case PathCommand::Kind::Close:
          path.CloseFigure();
          break;
      }
    }
    path.StartFigure();  // the next glyph never joins this one's last figure
  }
}

void DeviceContext::DrawGlyphRun(GlyphOutlineSource& outlines, const GlyphPosition* glyphs, size_t count) {
  if (!glyphs || count == 0) return;
  if (recording_) {
    RecordGlyphRun(outlines, glyphs, count);
    return;
  }
  // The path is a member reused from run to run. The whole run is filled as one path, so a
  // recorder gets one report for it, not one per glyph.
  glyphs_.Clear();
  AddGlyphRun(glyphs_, outlines, glyphs, count);
  if (!glyphs_.IsEmpty()) FillPath(glyphs_, textColor_);
}

namespace {

// Outlines read from a face on every request.
class FaceOutlines final : public GlyphOutlineSource {
 public:
  FaceOutlines(const FontFace& face, int32_t pixelSize) : face_(face), pixelSize_(pixelSize) {}
  // The pointer leads to the one buffer of this object, so the next request overwrites what the
  // last one returned.
  const std::vector<PathCommand>* GlyphOutline(uint32_t glyph) override {
    return face_.GetGlyphOutline(glyph, pixelSize_, outline_) ? &outline_ : nullptr;
  }

 private:
  const FontFace& face_;
  int32_t pixelSize_;
  std::vector<PathCommand> outline_;
};

}  // namespace

void DeviceContext::DrawGlyphRun(const FontFace& face, int32_t pixelSize, const GlyphPosition* glyphs,
                                 size_t count) {
  FaceOutlines outlines(face, pixelSize);
  DrawGlyphRun(outlines, glyphs, count);
}

void DeviceContext::BeginPath() {
  record_.clear();
  BeginPathInto(record_);
}

// Appends to the caller's string and keeps its address, so the string has to live until the record
// ends. Text already in it stays untouched before recordStart_.
void DeviceContext::BeginPathInto(std::u16string& text) {
  recording_ = true;
  recordText_ = &text;
  recordStart_ = text.size();
}

size_t DeviceContext::EndPathInto() {
  if (!recording_) return 0;
  recording_ = false;
  std::u16string& text = *recordText_;
  recordText_ = nullptr;
  // Takes off one trailing space, but only when the record added something: a string "ab " with
  // nothing recorded keeps its space and the answer is 0.
  if (text.size() > recordStart_ && text.back() == u' ') text.pop_back();
  return text.size() - recordStart_;
}

std::u16string DeviceContext::EndPath() {
  if (!recording_) return {};
  // Has to be read before EndPathInto, which clears recordText_.
  const bool own = recordText_ == &record_;
  EndPathInto();
  // A record made into the caller's string is ended as well, but the caller already has the text,
  // so the answer is empty.
  if (!own) return {};
  // The record keeps its buffer for the next path; the answer gets a copy of its own size.
  std::u16string out(record_);
  record_.clear();
  return out;
}

void DeviceContext::RecordPath(const Path& path) {
  if (!path.IsValid()) return;
  for (const Path::Element& e : path.Elements()) {
    int n = e.op == Path::Op::Curve ? 3 : e.op == Path::Op::Close ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      // All points are checked before the first is written, so a path goes into the record whole
      // or not at all.
      if (std::abs(e.pts[i].x) > kMaxRecorded || std::abs(e.pts[i].y) > kMaxRecorded) return;
    }
  }
  PathTextWriter out(*recordText_);
  for (const Path::Element& e : path.Elements()) {
    switch (e.op) {
      case Path::Op::Move:
        out.Move(e.pts[0].x, e.pts[0].y);
        break;
      case Path::Op::Line:
        out.Line(e.pts[0].x, e.pts[0].y);
        break;
      case Path::Op::Curve:
        out.Curve(e.pts[0].x, e.pts[0].y, e.pts[1].x, e.pts[1].y, e.pts[2].x, e.pts[2].y);
        break;
      case Path::Op::Close:
        out.Close();
        break;
    }
  }
}

void DeviceContext::RecordGlyphRun(GlyphOutlineSource& outlines, const GlyphPosition* glyphs, size_t count) {
  // The figures are those of the path AddGlyphRun builds (Path's rules: a line or curve
  // without an open figure starts one at the current point, and the first point of all
  // starts the first figure), written as they come. A number that is not finite, or beyond
  // what a record holds, leaves the whole run out, as it does the path.
  std::u16string& text = *recordText_;
  // Length of the text before the run; a run that fails is cut back to it, keeping earlier
  // records.
  const size_t mark = text.size();
  PathTextWriter out(text);
  // These two mirror Path: any is true once the path would have an element, open while a figure is
  // open.
  bool any = false;
  bool open = false;
  PointF current;
  PointF start;
  auto fits = [](double v) { return std::abs(v) <= kMaxRecorded; };  // false for NaN
  auto move = [&](double x, double y) {
    out.Move(x, y);
    any = open = true;
    current = start = {x, y};
  };
  for (size_t i = 0; i < count; ++i) {
    const GlyphPosition& g = glyphs[i];
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) continue;
    // A glyph with prepared text skips the walk over its commands; when the pen position does not
    // suit that text, the outline below is used.
    if (const OutlineText* prepared = outlines.GlyphOutlineText(g.glyph);
        prepared && OutlineText::FitsPen(g.x, g.y)) {
      // Its figures each begin with a move, and every number stays in range.
      if (!prepared->Empty()) {
        out.Outline(*prepared, g.x, g.y);
        any = true;
        // Keeps the current point right for a later glyph whose outline starts with a line or
        // curve instead of a move.
        current = {g.x + prepared->EndX(), g.y + prepared->EndY()};
      }
      open = false;
      continue;
    }
    const std::vector<PathCommand>* outline = outlines.GlyphOutline(g.glyph);
    if (!outline) continue;
    for (const PathCommand& c : *outline) {
      // Handled before the coordinates are read, since a close has none.
      if (c.Type == PathCommand::Kind::Close) {
        if (open) {
          out.Close();
          open = false;
          current = start;
        }
        continue;
      }
      const double x = g.x + c.X[0];
      const double y = g.y + c.Y[0];
      if (!fits(x) || !fits(y)) {
        out.Discard();
        text.resize(mark);
        return;
      }
      switch (c.Type) {
        case PathCommand::Kind::MoveTo:
          move(x, y);
          break;
        case PathCommand::Kind::LineTo:
          // As in Path::LineTo, the very first point becomes a move and no line is written.
          if (!any) {
            move(x, y);
            break;
          }
          if (!open) move(current.x, current.y);
          out.Line(x, y);
          current = {x, y};
          break;
        case PathCommand::Kind::CubicTo: {
          const double x2 = g.x + c.X[1], y2 = g.y + c.Y[1];
          const double x3 = g.x + c.X[2], y3 = g.y + c.Y[2];
          if (!fits(x2) || !fits(y2) || !fits(x3) || !fits(y3)) {
            out.Discard();
            text.resize(mark);
            return;
          }
          if (!any) {
            move(x, y);
          } else if (!open) {
            move(current.x, current.y);
          }
          out.Curve(x, y, x2, y2, x3, y3);
          current = {x3, y3};
          break;
        }
        case PathCommand::Kind::Close:
          break;
      }
    }
    open = false;  // the next glyph never joins this one's last figure
  }
}

IntRect DeviceContext::DeviceBounds(const Path& path, bool pixelCentres, double margin) const {
  // Starts inside out, so the first point sets all four sides. A path without points leaves it
  // that way and gets the empty answer below.
  double x0 = kMaxDevice, y0 = kMaxDevice, x1 = -kMaxDevice, y1 = -kMaxDevice;
  PointF d;
  for (const Path::Element& e : path.Elements()) {
    const int n = e.op == Path::Op::Curve ? 3 : e.op == Path::Op::Close ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      // Curves stay inside their control points.
      ToDevice(e.pts[i], pixelCentres, d);
      x0 = std::min(x0, d.x);
      y0 = std::min(y0, d.y);
      x1 = std::max(x1, d.x);
      y1 = std::max(y1, d.y);
    }
  }
  if (x1 < x0 || y1 < y0) return {};
  return BasePixels(x0, y0, x1, y1, margin);
}

IntRect DeviceContext::BasePixels(double x0, double y0, double x1, double y1, double margin) const {
  double left = kMaxDevice, top = kMaxDevice, right = -kMaxDevice, bottom = -kMaxDevice;
  // All four corners are needed because the base matrix may turn or mirror the box. The margin is
  // added afterwards, in final pixels.
  for (const PointF p : {PointF{x0, y0}, PointF{x1, y0}, PointF{x0, y1}, PointF{x1, y1}}) {
    const double x = base_[0] * p.x + base_[2] * p.y + base_[4];
    const double y = base_[1] * p.x + base_[3] * p.y + base_[5];
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  return PixelsAround(left - margin, top - margin, right + margin, bottom + margin);
}

// Callers make sure recorder_ is set. Whatever the clip hides completely is not reported.
void DeviceContext::Report(IntRect bounds, uint64_t fingerprint) {
  if (!clips_.empty()) bounds = Intersect(bounds, clips_.back());
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return;
  // The clipped bounds go into the fingerprint too, so the same figure cut by another clip counts
  // as a different drawing.
  Fingerprint print(fingerprint);
  for (int32_t v : {bounds.left, bounds.top, bounds.right, bounds.bottom}) print.Add(static_cast<uint64_t>(v));
  recorder_->Drawn(bounds, print.Value());
}

// Cairo keeps its first error for the life of the context, so one failure makes this false from
// then on.
bool DeviceContext::IsValid() const { return cairo_status(cr_) == CAIRO_STATUS_SUCCESS; }

}  // namespace formulant::platform
