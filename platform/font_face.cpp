/*
 * Turns a font file into raw tables, code point mappings, pixel metrics and drawable outlines with
 * FreeType. A face is opened and freed under the library's lock; in between, its own lock guards
 * it, because FreeType keeps the current size and the loaded glyph inside the face. Metrics and
 * outlines share one path: lock, set the size if needed, load the glyph into the face's slot, read
 * the slot, unlock. Both ask one helper for a substitute frame when glyph 0 has no ink, so the box
 * and the drawn shape agree.
 */
#include "platform/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <optional>

namespace formulant::platform {

// The process's one FreeType library. Every face holds a reference, so the library outlives
// the faces whatever order static objects are destroyed in. Faces are made and freed under
// its lock: the library's lists are not for two threads at once.
class FontLibraryHandle {
 public:
  FontLibraryHandle() {
    // A failed start leaves a null library, which FontFace::Open turns into nullptr instead of an
    // exception.
    if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
  }
  ~FontLibraryHandle() {
    if (FLibrary) FT_Done_FreeType(FLibrary);
  }
  FontLibraryHandle(const FontLibraryHandle&) = delete;
  FontLibraryHandle& operator=(const FontLibraryHandle&) = delete;
  FT_Library Get() const { return FLibrary; }
  std::mutex& Mutex() { return FMutex; }

  static std::shared_ptr<FontLibraryHandle> Instance() {
    static const std::shared_ptr<FontLibraryHandle> instance = std::make_shared<FontLibraryHandle>();
    return instance;
  }

 private:
  FT_Library FLibrary = nullptr;
  std::mutex FMutex;
};

int32_t ClampPixelSize(int32_t pixels) { return std::clamp(pixels, kMinPixelSize, kMaxPixelSize); }

std::shared_ptr<FontFace> FontFace::Open(const std::string& path, int32_t index) {
  auto library = FontLibraryHandle::Instance();
  if (!library->Get() || index < 0) return nullptr;
  FT_Face face = nullptr;
  {
    // Only the library's lists need this lock, so it is released before the FontFace is built.
    std::lock_guard lock(library->Mutex());
    if (FT_New_Face(library->Get(), path.c_str(), index, &face) != 0 || !face) return nullptr;
  }
  return std::shared_ptr<FontFace>(new FontFace(std::move(library), face, path, index));
}

FontFace::FontFace(std::shared_ptr<FontLibraryHandle> library, FT_FaceRec_* face, std::string path, int32_t index)
    : FLibrary(std::move(library)), FFace(face), FPath(std::move(path)), FIndex(index) {
  // Decided once here and never changed, so GlyphIndex and UnicodeRanges may test the flag before
  // they take FMutex.
  if (FT_Select_Charmap(FFace, FT_ENCODING_UNICODE) == 0) FHasUnicodeMap = true;
}

FontFace::~FontFace() {
  // The guard goes at the end of this body, before the member FLibrary is released, so the mutex
  // is never destroyed while it is held, even when this was the last reference.
  std::lock_guard lock(FLibrary->Mutex());
  FT_Done_Face(FFace);
}

std::string FontFace::FamilyName() const { return FFace->family_name ? FFace->family_name : ""; }

uint16_t FontFace::UnitsPerEm() const { return FT_IS_SCALABLE(FFace) ? FFace->units_per_EM : 0; }

uint32_t FontFace::GlyphCount() const { return FFace->num_glyphs > 0 ? static_cast<uint32_t>(FFace->num_glyphs) : 0; }

size_t FontFace::TableSize(uint32_t tag) const {
  std::lock_guard lock(FMutex);
  FT_ULong length = 0;
  // With a null buffer and length 0 FreeType reads no data and only stores the table's size in
  // length.
  if (FT_Load_Sfnt_Table(FFace, tag, 0, nullptr, &length) != 0) return 0;
  return length;
}

std::vector<uint8_t> FontFace::LoadTable(uint32_t tag) const {
  std::lock_guard lock(FMutex);
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(FFace, tag, 0, nullptr, &length) != 0 || length == 0) return {};
  // The size query and the read happen under one lock. A table of length 0 was already answered
  // like a missing one, so the buffer here has at least one byte.
  std::vector<uint8_t> bytes(length);
  if (FT_Load_Sfnt_Table(FFace, tag, 0, bytes.data(), &length) != 0) return {};
  bytes.resize(length);
  return bytes;
}

uint32_t FontFace::GlyphIndex(uint32_t codePoint) const {
  if (!FHasUnicodeMap) return 0;
  std::lock_guard lock(FMutex);
  return FT_Get_Char_Index(FFace, codePoint);
}

std::vector<UnicodeRange> FontFace::UnicodeRanges() const {
  std::vector<UnicodeRange> ranges;
  if (!FHasUnicodeMap) return ranges;
  std::lock_guard lock(FMutex);
  FT_UInt glyph = 0;
  FT_ULong code = FT_Get_First_Char(FFace, &glyph);
  // FreeType reports glyph 0 both for an empty map and after the last character, so this one test
  // covers both ends.
  while (glyph != 0) {
    auto cp = static_cast<uint32_t>(code);
    // Consecutive codes extend the last run: 65, 66, 67, 97 become {65, 67} and {97, 97}.
    if (!ranges.empty() && ranges.back().Last + 1 == cp) {
      ranges.back().Last = cp;
    } else {
      ranges.push_back({cp, cp});
    }
    FT_ULong next = FT_Get_Next_Char(FFace, code, &glyph);
    if (glyph != 0 && next <= code) break;  // a character map must ascend; stop on anything else
    code = next;
  }
  return ranges;
}

// The caller holds FMutex.
bool FontFace::LoadGlyph(uint32_t glyph, int32_t pixelSize) const {
  if (!FT_IS_SCALABLE(FFace) || glyph >= GlyphCount()) return false;
  pixelSize = ClampPixelSize(pixelSize);
  // The face may be shared with code that sets its own size: set ours again unless the
  // face still has exactly the scale this object gave it last.
  const FT_Size size = FFace->size;
  if (pixelSize != FPixelSize || !size || size != FSizeObject || size->metrics.x_scale != FScaleX ||
      size->metrics.y_scale != FScaleY) {
    // Clamped sizes are at least 1, so 0 matches no request: if setting the size fails, the next
    // call tries again instead of trusting stale values.
    FPixelSize = 0;
    if (FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(pixelSize)) != 0 || !FFace->size) return false;
    FPixelSize = pixelSize;
    FSizeObject = FFace->size;
    FScaleX = FFace->size->metrics.x_scale;
    FScaleY = FFace->size->metrics.y_scale;
  }
  // Without hinting the shape keeps its true proportions, and without embedded bitmaps a scalable
  // font yields its outline. The next load overwrites the slot, so callers keep FMutex until they
  // have finished reading it.
  if (FT_Load_Glyph(FFace, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  return FFace->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

namespace {

// FreeType positions are in 1/64 pixel. Integer division cuts toward zero, so negative values need
// their own branch: -65 gives -(128 / 64) = -2, where plain division would give -1.
int32_t FloorPixels(FT_Pos v) { return static_cast<int32_t>(v >= 0 ? v / 64 : -((-v + 63) / 64)); }
// The mirror case: 65 gives 128 / 64 = 2, and -65 gives -(65 / 64) = -1.
int32_t CeilPixels(FT_Pos v) { return static_cast<int32_t>(v >= 0 ? (v + 63) / 64 : -((-v) / 64)); }

}  // namespace

namespace {

// The frame drawn for a font's missing glyph (glyph 0) when the font leaves that glyph without
// ink: inside the glyph's advance, from the baseline up to 0.7 em, so that a character no
// installed font has shows where it stands. Pixels, y up.
struct MissingGlyphFrame {
  // The bottom edge is the baseline, so it needs no field. Stroke is measured inwards from the
  // outer edges.
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Stroke = 0;
};

std::optional<MissingGlyphFrame> MissingGlyphFrameOf(uint32_t glyph, const FT_GlyphSlot slot, int32_t pixelSize) {
  if (glyph != 0 || slot->outline.n_points > 0) return std::nullopt;
  // linearHoriAdvance is the unhinted advance in 1/65536 pixel. For 100 pixels per em and an
  // advance of 50, the frame gets Stroke 5, Left 5, Right 45 and Top 70.
  const double advance = std::nearbyint(static_cast<double>(slot->linearHoriAdvance) / 65536.0);
  if (!(advance >= 4)) return std::nullopt;
  MissingGlyphFrame f;
  f.Stroke = std::max(1.0, std::nearbyint(pixelSize * 0.05));
  f.Left = std::nearbyint(advance * 0.1);
  // The lower bounds here and for Top keep the hole at least one pixel wide and high, whatever the
  // stroke.
  f.Right = std::max(f.Left + 2 * f.Stroke + 1, advance - f.Left);
  f.Top = std::max(2 * f.Stroke + 1, std::nearbyint(pixelSize * 0.7));
  return f;
}

}  // namespace

bool FontFace::GetGlyphMetrics(uint32_t glyph, int32_t pixelSize, GlyphMetrics& metrics) const {
  // Cleared first, so a failed load leaves zeros. A blank glyph such as a space also keeps a zero
  // box but still gets its advance and returns true.
  metrics = {};
  std::lock_guard lock(FMutex);
  if (!LoadGlyph(glyph, pixelSize)) return false;
  FT_GlyphSlot slot = FFace->glyph;
  if (const std::optional<MissingGlyphFrame> frame = MissingGlyphFrameOf(glyph, slot, pixelSize)) {
    metrics.BlackBoxX = static_cast<int32_t>(frame->Right - frame->Left);
    metrics.BlackBoxY = static_cast<int32_t>(frame->Top);
    metrics.OriginX = static_cast<int32_t>(frame->Left);
    metrics.OriginY = static_cast<int32_t>(frame->Top);
  } else if (slot->outline.n_points > 0) {
    FT_BBox box;
    // The exact box follows the curves; the fallback encloses the control points too, so it may be
    // larger but still holds the ink.
    if (FT_Outline_Get_BBox(&slot->outline, &box) != 0) FT_Outline_Get_CBox(&slot->outline, &box);
    // Edges are rounded outwards so that no ink is cut off: xMin -10 and xMax 130 give left -1,
    // right 3 and a width of 4.
    int32_t left = FloorPixels(box.xMin);
    int32_t bottom = FloorPixels(box.yMin);
    int32_t right = CeilPixels(box.xMax);
    int32_t top = CeilPixels(box.yMax);
    metrics.BlackBoxX = right - left;
    metrics.BlackBoxY = top - bottom;
    metrics.OriginX = left;
    metrics.OriginY = top;
  }
  metrics.CellIncX = static_cast<int32_t>(std::nearbyint(static_cast<double>(slot->linearHoriAdvance) / 65536.0));
  metrics.CellIncY = 0;
  return true;
}

namespace {

// State handed through FreeType's void* to the callbacks below. The current point is kept because
// a quadratic segment can't be converted without its start. Path is borrowed and must outlive the
// walk.
struct OutlineSink {
  std::vector<PathCommand>* Path;
  double CurX = 0;
  double CurY = 0;
  bool Open = false;

  static double X(const FT_Vector* v) { return static_cast<double>(v->x) / 64.0; }
  // Negated because FreeType's y points up and the path's y points down.
  static double Y(const FT_Vector* v) { return -static_cast<double>(v->y) / 64.0; }

  // FreeType has no callback for the end of a contour, so a contour is closed when the next one
  // starts, and the last one by GetGlyphOutline. Open prevents a Close before the first MoveTo or
  // for an empty glyph.
  void Close() {
    if (Open) Path->push_back({PathCommand::Kind::Close, {0, 0, 0}, {0, 0, 0}});
    Open = false;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->Close();
  s->CurX = OutlineSink::X(to);
  s->CurY = OutlineSink::Y(to);
  s->Path->push_back({PathCommand::Kind::MoveTo, {s->CurX, 0, 0}, {s->CurY, 0, 0}});
  s->Open = true;
  // Any value other than 0 from these callbacks would make FreeType stop the walk.
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->CurX = OutlineSink::X(to);
  s->CurY = OutlineSink::Y(to);
  s->Path->push_back({PathCommand::Kind::LineTo, {s->CurX, 0, 0}, {s->CurY, 0, 0}});
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  double cx = OutlineSink::X(control), cy = OutlineSink::Y(control);
  double x = OutlineSink::X(to), y = OutlineSink::Y(to);
  // Each cubic control point lies two thirds of the way from an end point to the quadratic control
  // point. From (0, 0) by (3, 6) to (6, 0) gives (2, 4) and (4, 4). The current point moves only
  // afterwards, since this still reads the old one.
  PathCommand c{PathCommand::Kind::CubicTo,
                {s->CurX + 2.0 / 3.0 * (cx - s->CurX), x + 2.0 / 3.0 * (cx - x), x},
                {s->CurY + 2.0 / 3.0 * (cy - s->CurY), y + 2.0 / 3.0 * (cy - y), y}};
  s->Path->push_back(c);
  s->CurX = x;
  s->CurY = y;
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->CurX = OutlineSink::X(to);
  s->CurY = OutlineSink::Y(to);
  s->Path->push_back({PathCommand::Kind::CubicTo,
                      {OutlineSink::X(c1), OutlineSink::X(c2), s->CurX},
                      {OutlineSink::Y(c1), OutlineSink::Y(c2), s->CurY}});
  return 0;
}

}  // namespace

bool FontFace::GetGlyphOutline(uint32_t glyph, int32_t pixelSize, std::vector<PathCommand>& path) const {
  path.clear();
  std::lock_guard lock(FMutex);
  if (!LoadGlyph(glyph, pixelSize)) return false;
  // Zeroing also sets shift and delta to 0, so the callbacks get plain 1/64 pixel coordinates, as
  // X and Y expect.
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;
  if (const std::optional<MissingGlyphFrame> frame = MissingGlyphFrameOf(glyph, FFace->glyph, pixelSize)) {
    // Two rectangles wound in opposite senses: the outer one filled, the inner one a hole.
    auto rectangle = [&path](double l, double t, double r, double b, bool clockwise) {
      const double xs[4] = {l, r, r, l};
      const double ys[4] = {t, t, b, b};
      for (int i = 0; i < 4; ++i) {
        // Both directions start at the top-left corner: clockwise visits 0, 1, 2, 3, the other 0,
        // 3, 2, 1. Close draws the fourth side.
        const int k = clockwise ? i : (4 - i) % 4;
        path.push_back({i == 0 ? PathCommand::Kind::MoveTo : PathCommand::Kind::LineTo, {xs[k], 0, 0}, {ys[k], 0, 0}});
      }
      path.push_back({PathCommand::Kind::Close, {0, 0, 0}, {0, 0, 0}});
    };
    const double s = frame->Stroke;
    rectangle(frame->Left, -frame->Top, frame->Right, 0, true);
    rectangle(frame->Left + s, -frame->Top + s, frame->Right - s, -s, false);
    return true;
  }
  OutlineSink sink{&path};
  if (FT_Outline_Decompose(&FFace->glyph->outline, &funcs, &sink) != 0) {
    // The callbacks may already have added commands, so a failure must not leave half a glyph
    // behind.
    path.clear();
    return false;
  }
  sink.Close();
  return true;
}

}  // namespace formulant::platform
