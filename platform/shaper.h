// Text shaping for the glyph layer, over HarfBuzz: a UTF-16 text is split into runs of one
// script and one font (itemizing), a run becomes glyph ids with their attributes (shaping),
// and glyphs get whole-pixel advances and offsets and their run its A/B/C widths (placing).
// Characters the requested font lacks are taken from another installed font that has them.
//
// Every operation answers with a result code instead of raising: kTextOk, or one of the
// distinct failure codes below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device_context.h"
#include "platform/font_face.h"

struct hb_font_t;
struct hb_buffer_t;

namespace formulant::platform {

// Result codes. Failures are negative; -1 is left to callers for failed outline queries.
inline constexpr int32_t kTextOk = 0;
inline constexpr int32_t kTextNothingDone = 1;         // success, but there was nothing to do
inline constexpr int32_t kTextErrorEmpty = -2;         // an empty text: nothing to itemize or shape
inline constexpr int32_t kTextErrorTooManyItems = -3;  // more runs than the caller has room for
inline constexpr int32_t kTextErrorNotInFont = -4;     // a character no installed font has
inline constexpr int32_t kTextErrorNoFont = -5;        // no font for the run
inline constexpr int32_t kTextErrorNoGlyph = -6;       // placing a glyph id the font does not have
inline constexpr int32_t kTextErrorNoContext = -7;     // drawing without a device context

// How a run is shaped: its script, its direction and its font.
struct ScriptAnalysis {
  uint32_t Script = 0;       // ISO 15924 tag ('Latn', 'Grek'...); 0 for no particular script
  bool RightToLeft = false;  // glyphs come out in visual order, left to right
  uint16_t Font = 0;         // 0: the font asked for; otherwise a fallback face (FallbackFace)

  // Shaping without any script rules: the script and direction are forgotten, the font kept.
  void ClearScript() {
    Script = 0;
    RightToLeft = false;
  }
  bool operator==(const ScriptAnalysis&) const = default;
};

// One run of a text: UTF-16 positions.
struct ScriptItem {
  int32_t Start = 0;
  int32_t Length = 0;
  ScriptAnalysis Analysis;
};

// What shaping tells placing about one glyph.
struct GlyphAttributes {
  bool ZeroWidth = false;    // a mark or an invisible character's glyph: it does not move the pen
  bool Shaped = false;       // the placement below is the shaper's, for ShapedGlyph
  uint16_t ShapedGlyph = 0;
  int32_t Advance = 0;       // design units
  int32_t OffsetX = 0;       // design units, to the right
  int32_t OffsetY = 0;       // design units, upwards
};

// A glyph's offset from its pen position in whole pixels: du to the right, dv upwards.
struct GlyphOffset {
  int32_t du = 0;
  int32_t dv = 0;
  bool operator==(const GlyphOffset&) const = default;
};

// A run's widths: A the space before the first glyph's ink, C the space after the last
// glyph's ink (both may be negative), B the rest of the advance.
struct ABCWidths {
  int32_t A = 0;
  int32_t B = 0;
  int32_t C = 0;
  bool operator==(const ABCWidths&) const = default;
};

// The face of a fallback font id; null for 0 and unknown ids.
std::shared_ptr<FontFace> FallbackFace(uint16_t id);

// Splits a text into runs of one script and one font. Characters of the common and the
// inherited scripts (spaces, digits, punctuation, marks) join the run before them, or the
// run after them at the start. A character `font` lacks gets a fallback face that has it; a
// mark stays in its base's font when that font has it. Lone surrogates count as U+FFFD.
// An empty text gives kTextErrorEmpty; more than `maxItems` runs kTextErrorTooManyItems (the
// items then hold the first `maxItems`). `font` may be null: no font runs are made.
int32_t ItemizeText(std::u16string_view text, const FontFace* font, size_t maxItems, std::vector<ScriptItem>& items);

// One face at one pixel size, with what shaping, placing and drawing keep between calls:
// the HarfBuzz font, glyph metrics and outlines, and the same for the fallback faces that
// its texts needed. Owned by whoever caches fonts (one per face and pixel size); one thread
// uses it at a time, since its caches and its shaping buffer are its own.
class ShapingFont final : public GlyphOutlineSource {
 public:
  ShapingFont(std::shared_ptr<FontFace> face, int32_t pixelSize);
  ~ShapingFont();
  ShapingFont(const ShapingFont&) = delete;
  ShapingFont& operator=(const ShapingFont&) = delete;

  const std::shared_ptr<FontFace>& Face() const { return FFace; }
  int32_t PixelSize() const { return FPixelSize; }

  // The font a run is shaped and drawn with: this one, or the fallback face of the analysis
  // at the same pixel size; null for an unknown fallback id.
  ShapingFont* ForRun(const ScriptAnalysis& analysis);

  // Shapes one run's text with the run's analysis. A character its font lacks gives
  // kTextErrorNotInFont (the glyphs are then those of the font, 0 for the missing ones).
  int32_t Shape(std::u16string_view text, const ScriptAnalysis& analysis, std::vector<uint16_t>& glyphs,
                std::vector<GlyphAttributes>& attributes);
  // Whole-pixel advances and offsets of `count` glyphs of a run, and the run's widths. A
  // glyph that is still the one shaping gave keeps the shaper's placement; any other glyph
  // (a substitute, or a bare glyph id with default attributes) gets its own advance and no
  // offset. A glyph the font does not have gives kTextErrorNoGlyph.
  int32_t Place(const ScriptAnalysis& analysis, const uint16_t* glyphs, const GlyphAttributes* attributes,
                size_t count, int32_t* advances, GlyphOffset* offsets, ABCWidths& abc);
  // The glyph's metrics at this size (run's font); false for a glyph the font does not have.
  bool Metrics(const ScriptAnalysis& analysis, uint32_t glyph, GlyphMetrics& metrics);

  // The glyph's outline at this size, cached.
  const std::vector<PathCommand>* GlyphOutline(uint32_t glyph) override;
  // The outline made ready for path records, cached.
  const OutlineText* GlyphOutlineText(uint32_t glyph) override;

  // About the bytes the font's caches hold (metrics, outlines and their path forms), those
  // of the fallback fonts it made included; it only grows.
  size_t MemoryUse() const { return FBytes; }

 private:
  struct GlyphData {
    bool Valid = false;
    GlyphMetrics Metrics;
    int32_t DesignAdvance = 0;
  };
  const GlyphData& Glyph(uint32_t glyph);
  int32_t ToPixels(int32_t design) const;
  int32_t ShapeOwn(std::u16string_view text, const ScriptAnalysis& analysis, std::vector<uint16_t>& glyphs,
                   std::vector<GlyphAttributes>& attributes);
  int32_t PlaceOwn(const uint16_t* glyphs, const GlyphAttributes* attributes, size_t count, int32_t* advances,
                   GlyphOffset* offsets, ABCWidths& abc);

  std::shared_ptr<FontFace> FFace;
  int32_t FPixelSize;
  int32_t FUnitsPerEm;
  hb_font_t* FFont = nullptr;
  hb_buffer_t* FBuffer = nullptr;
  std::unordered_map<uint32_t, GlyphData> FGlyphs;
  std::unordered_map<uint32_t, std::unique_ptr<std::vector<PathCommand>>> FOutlines;
  std::unordered_map<uint32_t, std::unique_ptr<OutlineText>> FOutlineTexts;
  // FOutlineTexts by glyph id, in pages of 256 glyphs made as glyphs are asked for: what a
  // glyph run looks up for each glyph it records.
  struct OutlineTextSlot {
    bool Known = false;
    const OutlineText* Text = nullptr;
  };
  using OutlineTextPage = std::array<OutlineTextSlot, 256>;
  std::vector<std::unique_ptr<OutlineTextPage>> FOutlineTextPages;
  std::map<uint16_t, std::unique_ptr<ShapingFont>> FFallbacks;
  // What the caches hold, counted as they fill; a fallback font counts into the font that
  // made it (FCountInto), whose count is then the sum.
  size_t FBytes = 0;
  size_t* FCountInto = &FBytes;
  void Count(size_t bytes) { *FCountInto += bytes; }
};

}  // namespace formulant::platform
