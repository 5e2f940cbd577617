// Drawing on a Cairo context with the semantics the layout code expects of a Windows-style
// device context: a current text colour, a zoom-and-translate world transform, a stack of
// clip rectangles, pixel-exact integer rectangle fills, antialiased pens whose coordinates
// name pixel centres (dash and dot patterns in pen widths, flat caps, open arrowheads), and
// a path-recording mode that turns filled outlines into SVG path data.
//
// Colours are 00BBGGRR values (the high byte is ignored: callers resolve special and
// system colours first). All coordinates are logical ("world") units; the world transform
// maps them to device pixels: device = zoom * logical + (dx, dy).
//
// Degenerate input (non-finite numbers, inverted or empty rectangles, zero-size ellipses and
// arcs, coordinates far beyond any device) is dropped here, before it reaches Cairo, so one
// bad call never puts the context into an error state and the rest of a paint still draws.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/font_face.h"
#include "platform/path_text.h"

struct _cairo;  // cairo_t

namespace formulant::platform {

// An integer rectangle; Right and Bottom are exclusive.
struct IntRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

struct PointF {
  double x = 0;
  double y = 0;
};

// device = zoom * logical + (dx, dy). Zoom is positive and the same on both axes.
struct WorldTransform {
  double zoom = 1;
  double dx = 0;
  double dy = 0;
};

enum class DashStyle : uint8_t {
  Solid,
  Dash,  // 3 pen widths on, 1 off
  Dot,   // 1 pen width on, 1 off
};

struct Pen {
  double width = 1;  // logical units; 0 or less draws one device pixel wide
  uint32_t color = 0;  // 00BBGGRR
  DashStyle dash = DashStyle::Solid;
};

// An open arrowhead at the end of a stroked figure: two strokes that meet at the end point,
// reaching Length back along the line and spreading Width across it (logical units).
struct ArrowHead {
  double length = 0;
  double width = 0;
};

// A figure-based path in logical units. Lines and arcs added to an open figure join it with
// a straight segment from the current point; Move starts a new figure. Angles are degrees,
// clockwise from the positive x axis (y grows downwards); an arc of an ellipse passes
// through the points at those angles as seen from the centre. A call with a non-finite
// number marks the whole path invalid (it then draws nothing); zero-size arcs and ellipses
// add nothing.
class Path {
 public:
  enum class Op : uint8_t { Move, Line, Curve, Close };
  struct Element {
    Op op;
    PointF pts[3];  // Move, Line: pts[0]; Curve: two control points and the end point
  };

  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // Closes the open figure back to its start; the next segment starts a new figure there.
  void CloseFigure();
  // Ends the open figure without closing it.
  void StartFigure();

  void AddLine(double x1, double y1, double x2, double y2);
  // The arc of the ellipse inscribed in the box (x, y, w, h); a sweep beyond a full turn is
  // one full turn.
  void AddArc(double x, double y, double w, double h, double startAngle, double sweepAngle);
  // A closed ellipse inscribed in the box.
  void AddEllipse(double x, double y, double w, double h);
  // A closed rectangle whose corners are quarter circles of the given diameter (limited to
  // the smaller side; 0 or less gives square corners).
  void AddRoundedRect(double x, double y, double w, double h, double diameter);

  // Empties the path and keeps its room for the next one.
  void Clear();

  bool IsEmpty() const { return elements_.empty(); }
  bool IsValid() const { return valid_; }
  const std::vector<Element>& Elements() const { return elements_; }

 private:
  bool Finite(std::initializer_list<double> values);
  void ConnectTo(double x, double y);

  std::vector<Element> elements_;
  bool valid_ = true;
  bool figureOpen_ = false;
  PointF current_;
  PointF figureStart_;
};

// Where the outlines of a glyph run come from: one face at one pixel size.
class GlyphOutlineSource {
 public:
  // The glyph's outline in pixels relative to its pen position on the baseline (y down);
  // null for a glyph the face does not have. The pointer stays valid until the next call.
  virtual const std::vector<PathCommand>* GlyphOutline(uint32_t glyph) = 0;
  // The same outline made ready for path records, where the source keeps one (it then stays
  // valid as long as the source); null otherwise, and the record reads GlyphOutline.
  virtual const OutlineText* GlyphOutlineText(uint32_t) { return nullptr; }

 protected:
  ~GlyphOutlineSource() = default;
};

// One glyph of a run: the glyph id and its pen position on the baseline, logical units.
struct GlyphPosition {
  uint32_t glyph = 0;
  double x = 0;
  double y = 0;
};

// The figures of a glyph run added to a path: each outline placed at its glyph's pen position
// by the path's own rules, no figure running on from one glyph into the next. A glyph whose
// position is not finite, or that the source does not have, is left out. What DrawGlyphRun
// fills, and what it records.
void AddGlyphRun(Path& path, GlyphOutlineSource& outlines, const GlyphPosition* glyphs, size_t count);

// Takes note of what a context draws instead of letting it paint (DeviceContext::SetRecorder):
// each drawing operation as the device pixels it may touch, already narrowed to the clip, and
// a fingerprint of everything else that decides those pixels. Two operations with the same
// bounds and fingerprint paint the same pixels.
class DrawRecorder {
 public:
  virtual void Drawn(const IntRect& deviceBounds, uint64_t fingerprint) = 0;

 protected:
  ~DrawRecorder() = default;
};

class DeviceContext {
 public:
  // Draws on the given context (a reference is taken). Its current matrix is the device
  // space: the world transform is applied on top of it. A null context raises
  // std::invalid_argument.
  explicit DeviceContext(_cairo* cr);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Text colour: the colour glyphs are drawn in and the marks take when a caller asks for
  // "the current text colour". Black at first. Set returns the previous colour so that a
  // caller can put it back. The high byte is dropped.
  uint32_t GetTextColor() const { return textColor_; }
  uint32_t SetTextColor(uint32_t color);

  // World transform. A zoom that is not a positive finite number, or a non-finite offset,
  // is refused (False) and the transform stays as it was. Modify applies the given
  // transform before the current one (in logical units of the current transform).
  WorldTransform GetWorldTransform() const { return transform_; }
  bool SetWorldTransform(const WorldTransform& t);
  bool ModifyWorldTransform(const WorldTransform& t);

  // Clip rectangles in logical units, rounded to whole device pixels; each push narrows the
  // clip to its intersection with the current one, Pop takes the last push back. An empty or
  // inverted rectangle clips everything.
  void PushClipRect(const IntRect& r);
  void PopClip();
  int ClipDepth() const { return clipDepth_; }

  // Fills exactly the device pixels of the rectangle, without antialiasing: under the
  // identity transform, columns left .. right-1 and rows top .. bottom-1.
  void FillRect(const IntRect& r, uint32_t color);
  // The same pixels, blended over what is there with opacity alpha (0 .. 255).
  void FillRectAlpha(const IntRect& r, uint32_t color, uint8_t alpha);

  // Antialiased strokes; logical coordinates name pixel centres. An end arrowhead, when
  // given, ends every open figure. A pen that is not finite draws nothing.
  void DrawLine(PointF from, PointF to, const Pen& pen, const ArrowHead* endArrow = nullptr);
  void StrokePath(const Path& path, const Pen& pen, const ArrowHead* endArrow = nullptr);

  // Antialiased solid fill (non-zero winding) of the path's figures. Outline coordinates
  // name pixel corners, as glyph outlines do. While a path is recorded the outline is added
  // to the record instead and nothing is painted.
  void FillPath(const Path& path, uint32_t color, uint8_t alpha = 255);

  // Glyphs filled in the current text colour, each outline placed at its pen position, so
  // that they are recorded as outlines while a path is recorded. A glyph whose position is
  // not finite, or that the face does not have, is left out; the rest still draw.
  void DrawGlyphRun(GlyphOutlineSource& outlines, const GlyphPosition* glyphs, size_t count);
  // The same, reading each outline from the face at that pixel size.
  void DrawGlyphRun(const FontFace& face, int32_t pixelSize, const GlyphPosition* glyphs, size_t count);

  // Path recording: between BeginPath and EndPath every filled path is collected, not
  // painted; EndPath returns the collected figures as SVG path data in logical units
  // rounded to hundredths, trailing zeros left out ("M x y ", "L x y ", "C x y,x y,x y ", "Z "
  // after a closed figure; no trailing blank): glyph outlines keep their sub-pixel shape.
  // Begin discards an earlier unfinished record; End without Begin gives the empty text.
  // Other drawing still paints while recording.
  void BeginPath();
  std::u16string EndPath();
  // The same record appended straight onto the end of a text that stays the caller's (it
  // must outlive the record); EndPathInto answers how many characters it appended. A Begin
  // while a record is open ends that one where it stands.
  void BeginPathInto(std::u16string& text);
  size_t EndPathInto();
  bool IsRecordingPath() const { return recording_; }

  // While a recorder is set, fills and strokes are reported to it and not painted (clips,
  // transforms and colours work as usual); null paints again. Operations that would draw
  // nothing, or that fall outside the clip, are not reported.
  void SetRecorder(DrawRecorder* recorder) { recorder_ = recorder; }

  // True while the underlying context has no error.
  bool IsValid() const;
  // The underlying context, for platform code that draws through Cairo itself.
  _cairo* Cairo() const { return cr_; }

 private:
  bool DeviceRect(const IntRect& r, double& x0, double& y0, double& x1, double& y1) const;
  bool ToDevice(PointF p, bool pixelCentres, PointF& out) const;
  bool PathInRange(const Path& path) const;
  void SetSourceColor(uint32_t color, double alpha) const;
  void ApplyMatrix(bool pixelCentres, bool withWorld) const;
  void EmitPath(const Path& path) const;
  void RecordPath(const Path& path);
  void RecordGlyphRun(GlyphOutlineSource& outlines, const GlyphPosition* glyphs, size_t count);
  // The pixels a path may touch, grown by `margin` device pixels.
  IntRect DeviceBounds(const Path& path, bool pixelCentres, double margin) const;
  // The pixels under a box given before the context's own matrix, grown by `margin`.
  IntRect BasePixels(double x0, double y0, double x1, double y1, double margin) const;
  void Report(IntRect bounds, uint64_t fingerprint);

  _cairo* cr_;
  double base_[6];  // the context's matrix when this object was made (xx, yx, xy, yy, x0, y0)
  uint32_t textColor_ = 0;
  WorldTransform transform_;
  int clipDepth_ = 0;
  bool recording_ = false;
  std::u16string record_;
  std::u16string* recordText_ = nullptr;  // where the record goes: record_ or a caller's text
  size_t recordStart_ = 0;                // the size of that text when the record began
  Path glyphs_;  // the outlines of the last glyph run, kept for its room
  DrawRecorder* recorder_ = nullptr;
  std::vector<IntRect> clips_;  // device pixels, one a push, each inside the one before
};

}  // namespace formulant::platform
