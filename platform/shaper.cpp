// Itemizing, shaping and placing over HarfBuzz, with fallback faces from fontconfig.
#include "platform/shaper.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "platform/font_library.h"
#include "platform/utf.h"

namespace formulant::platform {

namespace {

// ---- fallback faces by id ----

// Shared by every thread that itemizes: used under its lock.
struct FallbackRegistry {
  // Guards both members below; the class has no locking of its own, so every use of them takes
  // this first.
  std::mutex Mutex;
  // Faces are only ever added, so an id keeps its meaning once handed out. Holding each face here
  // also keeps its address from being reused, which the pointer keys of Ids depend on.
  std::vector<std::shared_ptr<FontFace>> Faces;  // id - 1 -> face
  std::map<const FontFace*, uint16_t> Ids;
};

FallbackRegistry& Fallbacks() {
  static FallbackRegistry registry;
  return registry;
}

// The id of a fallback face, registered on first use; 0 when no id is left.
uint16_t FallbackId(const std::shared_ptr<FontFace>& face) {
  FallbackRegistry& r = Fallbacks();
  std::lock_guard lock(r.Mutex);
  auto it = r.Ids.find(face.get());
  if (it != r.Ids.end()) return it->second;
  // Ids run from 1 to 65535, because 0 stands for the font asked for. A face that finds the table
  // full is not stored, and its characters then stay with the requested font.
  if (r.Faces.size() >= std::numeric_limits<uint16_t>::max()) return 0;
  r.Faces.push_back(face);
  // Taken after the push, so the first face gets id 1 and is found again at index 0.
  auto id = static_cast<uint16_t>(r.Faces.size());
  r.Ids.emplace(face.get(), id);
  return id;
}

// ---- HarfBuzz faces, one per font file and index ----

// A HarfBuzz face may serve several threads at once; the table of them is filled under its
// lock.
class HbFaces {
 public:
  ~HbFaces() {
    for (auto& entry : faces_) hb_face_destroy(entry.second);
  }
  // The table owns the face it answers, and callers must not destroy it. The lock stays held while
  // the file is opened, so two threads asking for one font cannot both create its face.
  hb_face_t* Get(const FontFace& font) {
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(font.Path(), font.Index());
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    // A file that cannot be opened leaves HarfBuzz's empty face in the table, so the file is not
    // tried again on later calls. Destroying that shared empty face at the end does nothing.
    hb_face_t* face = hb_face_get_empty();
    if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(font.Path().c_str())) {
      face = hb_face_create(blob, static_cast<unsigned>(font.Index()));
      // The face holds its own reference to the blob, so this one is given up at once.
      hb_blob_destroy(blob);
    }
    faces_.emplace(key, face);
    return face;
  }

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, int32_t>, hb_face_t*> faces_;
};

HbFaces& Faces() {
  static HbFaces faces;
  return faces;
}

// ---- characters ----

struct Char {
  int32_t Pos = 0;  // UTF-16 position
  char32_t Code = 0;
  hb_script_t Script = HB_SCRIPT_COMMON;
  uint16_t Font = 0;
};

hb_unicode_general_category_t Category(char32_t cp) {
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
}

bool IsMark(char32_t cp) {
  hb_unicode_general_category_t c = Category(cp);
  return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

// Characters that are not drawn: control and format characters and variation selectors.
bool IsInvisible(char32_t cp) {
  const hb_unicode_general_category_t c = Category(cp);
  return c == HB_UNICODE_GENERAL_CATEGORY_CONTROL || c == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF) || (cp >= 0x180B && cp <= 0x180F) ||
         cp == 0x034F;
}

bool IsWeakScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN || s == HB_SCRIPT_INVALID;
}

// Id 0 asks the primary face and any other id asks the registry; a null primary or an unknown id
// counts as not having the character.
bool FontHas(uint16_t font, const FontFace* primary, char32_t cp) {
  if (font == 0) return primary && primary->GlyphIndex(cp) != 0;
  std::shared_ptr<FontFace> face = FallbackFace(font);
  return face && face->GlyphIndex(cp) != 0;
}

}  // namespace

std::shared_ptr<FontFace> FallbackFace(uint16_t id) {
  FallbackRegistry& r = Fallbacks();
  std::lock_guard lock(r.Mutex);
  if (id == 0 || id > r.Faces.size()) return nullptr;
  // The pointer is copied while the lock is held, since a push from another thread may move the
  // vector's storage.
  return r.Faces[id - 1];
}

// ---------------------------------------------------------------------------------------
// Itemizing

int32_t ItemizeText(std::u16string_view text, const FontFace* font, size_t maxItems, std::vector<ScriptItem>& items) {
  items.clear();
  if (text.empty()) return kTextErrorEmpty;
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return kTextErrorTooManyItems;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();

  std::vector<Char> chars;
  chars.reserve(text.size());
  // The loop has no step of its own: NextCodePoint moves i past what it read. A surrogate pair
  // thus makes one Char whose Pos is that of its first unit, and chars can be shorter than text.
  for (size_t i = 0; i < text.size();) {
    Char c;
    c.Pos = static_cast<int32_t>(i);
    c.Code = NextCodePoint(text, i);
    c.Script = hb_unicode_script(unicode, c.Code);
    chars.push_back(c);
  }

  // Scripts: weak characters join the strong script before them; those before the first
  // strong character join it.
  hb_script_t last = HB_SCRIPT_INVALID;
  // The size of chars means that no strong character has been found yet.
  size_t firstStrong = chars.size();
  for (size_t i = 0; i < chars.size(); ++i) {
    if (!IsWeakScript(chars[i].Script)) {
      last = chars[i].Script;
      if (firstStrong == chars.size()) firstStrong = i;
    } else {
      // Before the first strong character this stores HB_SCRIPT_INVALID, which the loop over the
      // leading characters then replaces. In "1a2" the 1 is invalid at first and becomes Latin
      // afterwards, while the 2 takes Latin here.
      chars[i].Script = last;
    }
  }
  // A text without any strong character, such as "123", becomes common throughout and so does not
  // split by script.
  hb_script_t lead = firstStrong < chars.size() ? chars[firstStrong].Script : HB_SCRIPT_COMMON;
  for (size_t i = 0; i < firstStrong; ++i) chars[i].Script = lead;

  // Fonts: the requested one where it has the character, else a fallback that has it.
  if (font) {
    FontLibrary* library = nullptr;
    for (size_t i = 0; i < chars.size(); ++i) {
      Char& c = chars[i];
      const bool havePrevious = i > 0;
      const uint16_t previous = havePrevious ? chars[i - 1].Font : 0;
      // Tested before the requested font, so a mark after a fallback character stays in that
      // fallback even when the requested font has the mark too. Otherwise the run would break
      // between base and mark, and they could not be shaped together. It reads the font just
      // chosen for the character before, so the pass must go left to right.
      if (havePrevious && (IsMark(c.Code) || IsInvisible(c.Code)) && FontHas(previous, font, c.Code)) {
        c.Font = previous;
      } else if (font->GlyphIndex(c.Code) != 0) {
        c.Font = 0;
      } else if (IsInvisible(c.Code)) {
        // Nothing is drawn for these, so no fallback is looked up and the run is not broken; at
        // the start of the text the font is 0.
        c.Font = previous;
      } else {
        if (!library) library = &FontLibrary::Instance();
        std::shared_ptr<FontFace> fallback = library->FaceForCodePoint(c.Code);
        // With no fallback the character stays with the requested font, where shaping gives it
        // glyph 0 and answers kTextErrorNotInFont.
        c.Font = fallback ? FallbackId(fallback) : 0;
      }
    }
  }

  for (const Char& c : chars) {
    if (!items.empty() && items.back().Analysis.Font == c.Font && items.back().Analysis.Script == c.Script) continue;
    // An item's length is known only when the next one starts. It is set before the limit is
    // checked, so the last item kept has its right length even when the call fails. Four letters,
    // two Latin and two Greek, give (0, 2) and (2, 2); with maxItems 1 the first is still (0, 2).
    if (!items.empty()) items.back().Length = c.Pos - items.back().Start;
    if (items.size() == maxItems) {
      return kTextErrorTooManyItems;
    }
    ScriptItem item;
    item.Start = c.Pos;
    item.Analysis.Script = static_cast<uint32_t>(c.Script);
    // The direction comes from the script alone, so digits that joined a Hebrew run are marked
    // right to left with it.
    item.Analysis.RightToLeft = hb_script_get_horizontal_direction(c.Script) == HB_DIRECTION_RTL;
    item.Analysis.Font = c.Font;
    items.push_back(item);
  }
  // The text is not empty, so the loop has made at least one item by now.
  items.back().Length = static_cast<int32_t>(text.size()) - items.back().Start;
  return kTextOk;
}

// ---------------------------------------------------------------------------------------
// ShapingFont

namespace {

// What a hash table's node adds to what it holds: the link, the hash and the bucket.
constexpr size_t kNodeBytes = 3 * sizeof(void*);

}  // namespace

// A null face is accepted: units per em are then 0, shaping answers kTextErrorNoFont and no glyph
// is valid. FFace is declared first and so is set before the units are read from it.
ShapingFont::ShapingFont(std::shared_ptr<FontFace> face, int32_t pixelSize)
    : FFace(std::move(face)), FPixelSize(ClampPixelSize(pixelSize)), FUnitsPerEm(FFace ? FFace->UnitsPerEm() : 0) {
  FFont = hb_font_create(FFace ? Faces().Get(*FFace) : hb_face_get_empty());
  const int scale = FUnitsPerEm > 0 ? FUnitsPerEm : 1000;
  hb_font_set_scale(FFont, scale, scale);  // positions in design units
  FBuffer = hb_buffer_create();
  // Set directly and not through Count: a fallback font's own size is added by ForRun, once
  // FCountInto points at its maker's count.
  FBytes = sizeof(ShapingFont);
  // A buffer takes the process's default language, which is made on first use: made here,
  // once, threads that shape at once find it made.
  static const hb_language_t defaultLanguage = hb_language_get_default();
  (void)defaultLanguage;
}

ShapingFont::~ShapingFont() {
  hb_buffer_destroy(FBuffer);
  hb_font_destroy(FFont);
}

// Fallback fonts are made on first use and kept as long as this font, so the pointer answered
// lives no longer than this object. An unknown id is not remembered and is looked up again each
// time.
ShapingFont* ShapingFont::ForRun(const ScriptAnalysis& analysis) {
  if (analysis.Font == 0) return this;
  auto it = FFallbacks.find(analysis.Font);
  if (it != FFallbacks.end()) return it->second.get();
  std::shared_ptr<FontFace> face = FallbackFace(analysis.Font);
  if (!face) return nullptr;
  auto font = std::make_unique<ShapingFont>(std::move(face), FPixelSize);
  // Passing on the pointer, not the address of this font's FBytes, makes a fallback of a fallback
  // count into the outermost font as well. The maker owns the fallback, so the count outlives it.
  font->FCountInto = FCountInto;
  Count(sizeof(ShapingFont));
  ShapingFont* result = font.get();
  FFallbacks.emplace(analysis.Font, std::move(font));
  return result;
}

int32_t ShapingFont::ToPixels(int32_t design) const {
  if (FUnitsPerEm <= 0) return 0;
  // Worked in double so that the product cannot overflow an int32. At 16 pixels and 2048 units per
  // em, 192 units are 1.5 and give 2, while 320 units are 2.5 and also give 2, as halves go to
  // even in the default rounding mode.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(design) * FPixelSize / FUnitsPerEm));
}

// Failures are cached as well, with Valid false. The reference stays good while other glyphs are
// added, since an unordered_map does not move its elements; PlaceOwn holds two at once.
const ShapingFont::GlyphData& ShapingFont::Glyph(uint32_t glyph) {
  auto it = FGlyphs.find(glyph);
  if (it != FGlyphs.end()) return it->second;
  GlyphData data;
  if (FFace && glyph <= 0xFFFF) {
    data.Valid = FFace->GetGlyphMetrics(glyph, FPixelSize, data.Metrics);
    // Kept in design units so that PlaceOwn can tell whether shaping changed the advance.
    data.DesignAdvance = hb_font_get_glyph_h_advance(FFont, glyph);
  }
  Count(kNodeBytes + sizeof(uint32_t) + sizeof(GlyphData));
  return FGlyphs.emplace(glyph, data).first->second;
}

bool ShapingFont::Metrics(const ScriptAnalysis& analysis, uint32_t glyph, GlyphMetrics& metrics) {
  metrics = {};
  ShapingFont* font = ForRun(analysis);
  if (!font) return false;
  const GlyphData& data = font->Glyph(glyph);
  metrics = data.Metrics;
  return data.Valid;
}

const std::vector<PathCommand>* ShapingFont::GlyphOutline(uint32_t glyph) {
  auto it = FOutlines.find(glyph);
  if (it == FOutlines.end()) {
    auto outline = std::make_unique<std::vector<PathCommand>>();
    // A glyph without an outline is stored as null, so the face is asked only once.
    if (!FFace || glyph > 0xFFFF || !FFace->GetGlyphOutline(glyph, FPixelSize, *outline)) outline.reset();
    Count(kNodeBytes + 2 * sizeof(void*) +
          (outline ? sizeof(*outline) + outline->capacity() * sizeof(PathCommand) : 0));
    it = FOutlines.emplace(glyph, std::move(outline)).first;
  }
  return it->second.get();
}

// A page lookup answers repeated calls without hashing; the map owns the texts and fills the page
// on the first call. Glyph 300 is slot 44 of page 1.
const OutlineText* ShapingFont::GlyphOutlineText(uint32_t glyph) {
  const size_t page = glyph / std::tuple_size_v<OutlineTextPage>;
  const size_t index = glyph % std::tuple_size_v<OutlineTextPage>;
  if (page < FOutlineTextPages.size() && FOutlineTextPages[page]) {
    const OutlineTextSlot& slot = (*FOutlineTextPages[page])[index];
    // Known tells a glyph whose answer is null from one not asked for yet.
    if (slot.Known) return slot.Text;
  }
  auto it = FOutlineTexts.find(glyph);
  if (it == FOutlineTexts.end()) {
    const std::vector<PathCommand>* outline = GlyphOutline(glyph);
    // Null is stored both when the glyph has no outline and when Prepare does not take it.
    it = FOutlineTexts.emplace(glyph, outline ? OutlineText::Prepare(*outline) : nullptr).first;
    Count(kNodeBytes + 2 * sizeof(void*) + (it->second ? it->second->MemoryUse() : 0));
  }
  // Glyphs a face can have (ids up to 0xFFFF) get a slot.
  if (glyph <= 0xFFFF) {
    // The glyph limit keeps this at 256 pages or fewer; pages between stay null until one of their
    // glyphs is asked for.
    if (page >= FOutlineTextPages.size()) FOutlineTextPages.resize(page + 1);
    if (!FOutlineTextPages[page]) {
      FOutlineTextPages[page] = std::make_unique<OutlineTextPage>();
      Count(sizeof(OutlineTextPage));
    }
    (*FOutlineTextPages[page])[index] = {true, it->second.get()};
  }
  return it->second.get();
}

int32_t ShapingFont::Shape(std::u16string_view text, const ScriptAnalysis& analysis, std::vector<uint16_t>& glyphs,
                           std::vector<GlyphAttributes>& attributes) {
  glyphs.clear();
  attributes.clear();
  ShapingFont* font = ForRun(analysis);
  if (!font) return kTextErrorNoFont;
  return font->ShapeOwn(text, analysis, glyphs, attributes);
}

int32_t ShapingFont::ShapeOwn(std::u16string_view text, const ScriptAnalysis& analysis,
                              std::vector<uint16_t>& glyphs, std::vector<GlyphAttributes>& attributes) {
  if (text.empty()) return kTextErrorEmpty;
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 4)) return kTextErrorTooManyItems;
  if (!FFace || FUnitsPerEm <= 0) return kTextErrorNoFont;
  const int length = static_cast<int>(text.size());
  // The buffer is reused from call to call, and clearing it also drops the last run's direction,
  // script and language.
  hb_buffer_clear_contents(FBuffer);
  // At this level a mark keeps its own cluster instead of being merged into its base's, so the
  // character looked up for each glyph below can be the mark itself.
  hb_buffer_set_cluster_level(FBuffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
  hb_buffer_set_flags(FBuffer, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT |
                                                               HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE));
  hb_buffer_add_utf16(FBuffer, reinterpret_cast<const uint16_t*>(text.data()), length, 0, length);
  hb_buffer_set_direction(FBuffer, analysis.RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(FBuffer, analysis.Script ? static_cast<hb_script_t>(analysis.Script) : HB_SCRIPT_COMMON);
  // Direction and script are already set, so this fills in only the language, from the process
  // default.
  hb_buffer_guess_segment_properties(FBuffer);
  hb_shape(FFont, FBuffer, nullptr, 0);
  if (!hb_buffer_allocation_successful(FBuffer)) return kTextErrorTooManyItems;

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(FBuffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(FBuffer, &count);
  hb_face_t* face = hb_font_get_face(FFont);
  glyphs.reserve(count);
  attributes.reserve(count);
  bool missing = false;
  for (unsigned i = 0; i < count; ++i) {
    uint32_t id = info[i].codepoint;
    char32_t cp = 0;
    // Clusters are UTF-16 positions in text because the whole text was added from offset 0. For a
    // ligature this gives the first of its characters.
    if (info[i].cluster < text.size()) {
      size_t at = info[i].cluster;
      cp = NextCodePoint(text, at);
    }
    GlyphAttributes a;
    a.Shaped = true;
    a.Advance = pos[i].x_advance;
    a.OffsetX = pos[i].x_offset;
    a.OffsetY = pos[i].y_offset;
    if (id == 0 && IsInvisible(cp)) {
      // A control character the font has no glyph for: an empty glyph that takes no room.
      hb_codepoint_t space = 0;
      hb_font_get_nominal_glyph(FFont, ' ', &space);
      // If the font has no space glyph either, id stays 0 and the run is reported as having a
      // missing character.
      id = space;
      a.Advance = 0;
      a.OffsetX = 0;
      a.OffsetY = 0;
    }
    // The loop goes on, so the caller gets the full glyph list along with the error. Ids above
    // 0xFFFF do not fit ShapedGlyph and count as missing.
    if (id == 0 || id > 0xFFFF) missing = true;
    a.ShapedGlyph = static_cast<uint16_t>(id);
    // A mark that does move the pen, as some spacing marks do, is not flagged.
    if (a.Advance == 0) {
      a.ZeroWidth = hb_ot_layout_get_glyph_class(face, id) == HB_OT_LAYOUT_GLYPH_CLASS_MARK || IsMark(cp) ||
                    IsInvisible(cp);
    }
    glyphs.push_back(a.ShapedGlyph);
    attributes.push_back(a);
  }
  return missing ? kTextErrorNotInFont : kTextOk;
}

int32_t ShapingFont::Place(const ScriptAnalysis& analysis, const uint16_t* glyphs, const GlyphAttributes* attributes,
                           size_t count, int32_t* advances, GlyphOffset* offsets, ABCWidths& abc) {
  abc = {};
  ShapingFont* font = ForRun(analysis);
  if (!font) return kTextErrorNoFont;
  return font->PlaceOwn(glyphs, attributes, count, advances, offsets, abc);
}

int32_t ShapingFont::PlaceOwn(const uint16_t* glyphs, const GlyphAttributes* attributes, size_t count,
                              int32_t* advances, GlyphOffset* offsets, ABCWidths& abc) {
  // Comes before the pointer check, so an empty run may be placed with null arrays and has zero
  // widths.
  if (count == 0) return kTextOk;
  if (!glyphs || !advances || !offsets) return kTextErrorNoGlyph;
  int64_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    const GlyphData& data = Glyph(glyphs[i]);
    // Stops at once: advances and offsets are filled only up to this glyph, and the widths stay
    // zero.
    if (!data.Valid) return kTextErrorNoGlyph;
    const GlyphAttributes* a = attributes ? &attributes[i] : nullptr;
    // The id is compared because a caller may have substituted the glyph after shaping, and the
    // old placement would not fit it. With 1000 units per em at 12 pixels, an advance kerned from
    // 1000 to 950 gives 11.4 and so 11 pixels.
    if (a && a->Shaped && a->ShapedGlyph == glyphs[i]) {
      // The font's own advance stays the glyph's whole-pixel advance; kerning or marks change it.
      advances[i] = a->Advance == data.DesignAdvance ? data.Metrics.CellIncX : ToPixels(a->Advance);
      offsets[i] = {ToPixels(a->OffsetX), ToPixels(a->OffsetY)};
    } else {
      advances[i] = data.Metrics.CellIncX;
      offsets[i] = {};
    }
    total += advances[i];
  }
  const GlyphMetrics& first = Glyph(glyphs[0]).Metrics;
  const GlyphMetrics& last = Glyph(glyphs[count - 1]).Metrics;
  abc.A = first.OriginX;
  // Uses the placed advance, so kerning on the last glyph goes into C. A single glyph with advance
  // 10, origin 1 and ink 8 wide gives A 1, C 1 and B 8.
  abc.C = advances[count - 1] - last.OriginX - last.BlackBoxX;
  const int64_t b = total - abc.A - abc.C;
  // A + B + C equals the sum of the advances unless B has to be clamped.
  abc.B = static_cast<int32_t>(std::clamp<int64_t>(b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  return kTextOk;
}

}  // namespace formulant::platform
