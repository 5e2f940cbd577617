// One open font file: its tables, em square, character map, glyph metrics and outlines.
// Everything above the platform layer reads fonts through this interface. A face may be
// used from several threads at once: each call that reads the font file or sets a size on
// it holds the face's own lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace formulant::platform {

// A four-letter table tag as a big-endian number ('MATH', 'GSUB'...).
constexpr uint32_t MakeTableTag(char a, char b, char c, char d) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// Pixel sizes the font layer works with; anything outside is clamped into this range.
inline constexpr int32_t kMinPixelSize = 1;
inline constexpr int32_t kMaxPixelSize = 10000;
int32_t ClampPixelSize(int32_t pixels);

// Metrics of one glyph in whole device pixels, unhinted: the smallest pixel box that holds
// the ink, its top-left corner relative to the pen on the baseline (x to the right, y up),
// and the pen movement after the glyph.
struct GlyphMetrics {
  int32_t BlackBoxX = 0;
  int32_t BlackBoxY = 0;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  int32_t CellIncX = 0;
  int32_t CellIncY = 0;
};

// An inclusive range of Unicode code points the font maps to glyphs.
struct UnicodeRange {
  uint32_t First = 0;
  uint32_t Last = 0;
};

// One step of a glyph outline in device pixels relative to the pen on the baseline, y down.
// Quadratic curves are given as their cubic equivalent.
struct PathCommand {
  enum class Kind : uint8_t { MoveTo, LineTo, CubicTo, Close };
  Kind Type = Kind::MoveTo;
  // MoveTo and LineTo use point 0; CubicTo uses control points 0 and 1 and end point 2.
  double X[3] = {0, 0, 0};
  double Y[3] = {0, 0, 0};
};

class FontLibraryHandle;

class FontFace {
 public:
  // Opens face `index` of a font file; nullptr when the file is not a font FreeType reads.
  static std::shared_ptr<FontFace> Open(const std::string& path, int32_t index = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& Path() const { return FPath; }
  int32_t Index() const { return FIndex; }
  // The family name the file itself gives (UTF-8), may be empty.
  std::string FamilyName() const;
  // Design units per em; 0 for a font without an em square (unusable for layout).
  uint16_t UnitsPerEm() const;
  uint32_t GlyphCount() const;

  // The size of a table in bytes, 0 when the font has none.
  size_t TableSize(uint32_t tag) const;
  bool HasTable(uint32_t tag) const { return TableSize(tag) > 0; }
  // The raw bytes of a table; empty when the font has none.
  std::vector<uint8_t> LoadTable(uint32_t tag) const;

  // The glyph of a code point through the font's Unicode character map; 0 when unmapped.
  uint32_t GlyphIndex(uint32_t codePoint) const;
  // Every code point of the Unicode character map, as ascending runs of consecutive code
  // points that map to a glyph.
  std::vector<UnicodeRange> UnicodeRanges() const;

  // Metrics of a glyph at a size of `pixelSize` pixels per em (clamped); false for a glyph
  // the font does not have.
  bool GetGlyphMetrics(uint32_t glyph, int32_t pixelSize, GlyphMetrics& metrics) const;
  // The outline of a glyph at `pixelSize` pixels per em; false for a glyph the font does not
  // have (an empty glyph gives true and no commands).
  bool GetGlyphOutline(uint32_t glyph, int32_t pixelSize, std::vector<PathCommand>& path) const;

  // The FreeType face, for the shaping and drawing code of this layer; whoever uses it
  // holds NativeLock() meanwhile.
  FT_FaceRec_* NativeFace() const { return FFace; }
  std::mutex& NativeLock() const { return FMutex; }

 private:
  FontFace(std::shared_ptr<FontLibraryHandle> library, FT_FaceRec_* face, std::string path, int32_t index);
  bool LoadGlyph(uint32_t glyph, int32_t pixelSize) const;

  std::shared_ptr<FontLibraryHandle> FLibrary;  // keeps FreeType alive as long as the face
  FT_FaceRec_* FFace = nullptr;
  std::string FPath;
  int32_t FIndex = 0;
  // Held by every call that uses FFace beyond its fixed fields.
  mutable std::mutex FMutex;
  // The size this object last set on the face, to set it again only when needed.
  mutable int32_t FPixelSize = 0;
  mutable const void* FSizeObject = nullptr;
  mutable long FScaleX = 0;
  mutable long FScaleY = 0;
  bool FHasUnicodeMap = false;
};

}  // namespace formulant::platform
