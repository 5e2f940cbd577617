// The glyph operations of the equation manager: shaping and measuring characters and texts
// in the math font, the variant and assembly searches in pixels, and drawing the records.
#include "foundations/fonts/glyph_info.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

#include "foundations/fonts/equation_manager.h"
#include "foundations/text/utf16.h"
#include "foundations/units/math_round.h"
#include "platform/device_context.h"
#include "platform/font_face.h"
#include "platform/shaper.h"

namespace formulant {

using platform::ScriptItem;
using platform::ShapingFont;

// ---------------------------------------------------------------------------------------
// Records

void TStringItemInfo::Finalize() {
  // Swapping with empty temporaries gives the storage back, where clear() would keep the capacity.
  // The count goes to 0 along with the arrays, so the record stays consistent for the drawing
  // methods.
  GlyphsCount = 0;
  std::vector<uint16_t>().swap(GlyphsID);
  std::vector<int32_t>().swap(piAdvances);
  std::vector<TGlyphOffset>().swap(gOffsets);
}

void TStringItemsInfo::Finalize() {
  for (TStringItemInfo& item : Items) item.Finalize();
  std::vector<TStringItemInfo>().swap(Items);
}

int32_t TStringItemsInfo::GlyphsCount() const {
  // Summed in 64 bits, so a total beyond the 32-bit range is held at the limit instead of wrapping
  // to a negative count.
  int64_t count = 0;
  for (const TStringItemInfo& item : Items) count += item.GlyphsCount;
  return SaturateToInt32(count);
}

// An empty rectangle adds nothing, wherever it lies: a blank glyph's box far to the right does not
// widen the ink. Two empty ones give the default rectangle, not the position of either.
TRect UnionRect(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

std::u16string CodePointToText(uint32_t AChar) { return UCS4ToString(AChar); }

namespace {

// Pen and box arithmetic goes through this sum, so extreme coordinates stop at the 32-bit limits
// instead of overflowing, which is undefined for signed integers.
int32_t Add(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} + b); }

// A glyph's ink with the pen at `pen`.
TRect GlyphBox(const TGlyphMetrics& m, const TPoint& pen) {
  // OriginY counts upwards from the baseline while the rectangle's y grows downwards, hence the
  // minus sign. With the pen at y 100, OriginY 30 and BlackBoxY 40, the box runs from 70 to 110,
  // so 10 pixels hang below the baseline.
  const int32_t left = Add(pen.X, m.OriginX);
  const int32_t top = Add(pen.Y, -m.OriginY);
  return {left, top, Add(left, m.BlackBoxX), Add(top, m.BlackBoxY)};
}

// Shapes one run; a character its font lacks is tried once more without script rules. A
// character that no installed font has (the itemizer found no other face for it) keeps the
// font's missing-glyph box, glyph 0 with its advance: the text keeps its room and the gap
// shows, instead of the whole text measuring and drawing as nothing.
int32_t ShapeRun(ShapingFont& font, std::u16string_view text, platform::ScriptAnalysis& analysis,
                 std::vector<uint16_t>& glyphs, std::vector<TScriptVisAttr>& attributes) {
  int32_t code = font.Shape(text, analysis, glyphs, attributes);
  if (code == platform::kTextErrorNotInFont) {
    // The script is cleared in the caller's own analysis, so placing, measuring and drawing later
    // use the same analysis that produced these glyphs.
    analysis.ClearScript();
    code = font.Shape(text, analysis, glyphs, attributes);
  }
  // The error survives only when shaping returned no glyphs at all; the callers turn that case
  // into their own "not in font" status.
  if (code == platform::kTextErrorNotInFont && !glyphs.empty()) code = platform::kTextOk;
  return code;
}

// The pen and black box of one run's glyphs, in order: a zero-width glyph neither inks the
// box nor moves the pen. `lastInked` is the index of the last glyph that did (-1 for none).
bool MeasureRun(ShapingFont& font, const platform::ScriptAnalysis& analysis, const std::vector<uint16_t>& glyphs,
                const std::vector<TScriptVisAttr>& attributes, TPoint& pen, TRect& box, bool& haveBox,
                int32_t& lastInked) {
  lastInked = -1;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    TGlyphMetrics m;
    // Metrics are fetched before the zero-width test, so a glyph without an outline record fails
    // the run even if it would have been skipped. On failure the pen and box keep what the earlier
    // glyphs added.
    if (!font.Metrics(analysis, glyphs[i], m)) return false;
    if (i < attributes.size() && attributes[i].ZeroWidth) continue;
    const TRect glyphBox = GlyphBox(m, pen);
    // The first box is taken as it is, because a union with the default rectangle would turn a
    // blank glyph's empty box into a zero one and lose its position.
    box = haveBox ? UnionRect(box, glyphBox) : glyphBox;
    haveBox = true;
    pen = {Add(pen.X, m.CellIncX), Add(pen.Y, m.CellIncY)};
    lastInked = static_cast<int32_t>(i);
  }
  return true;
}

// Draws `count` glyphs with their advances and offsets, the first one's pen at (x, y).
int32_t DrawRun(platform::DeviceContext& dc, ShapingFont& primary, const platform::ScriptAnalysis& analysis,
                const uint16_t* glyphs, const int32_t* advances, const TGlyphOffset* offsets, size_t count, double x,
                double y) {
  if (count == 0) return platform::kTextNothingDone;
  // Glyph numbers mean something only in the font they were shaped with, so the font is chosen
  // from the run's analysis and not assumed to be the primary one.
  ShapingFont* font = primary.ForRun(analysis);
  if (!font) return platform::kTextErrorNoFont;
  // Short runs, the usual ones, place their glyphs on the stack.
  std::array<platform::GlyphPosition, 16> local;
  std::vector<platform::GlyphPosition> heap;
  platform::GlyphPosition* positions = local.data();
  if (count > local.size()) {
    heap.resize(count);
    positions = heap.data();
  }
  double pen = x;
  for (size_t i = 0; i < count; ++i) {
    // An offset shifts its own glyph but not the pen, and dv points upwards. With x 100, advances
    // 10 and 12 and du 2 on the second glyph, the glyphs land at 100 and 112, and a third would
    // start from 122.
    positions[i] = {glyphs[i], pen + offsets[i].du, y - offsets[i].dv};
    pen += advances[i];
  }
  dc.DrawGlyphRun(*font, positions, count);
  return platform::kTextOk;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Measuring

ShapingFont* TEquationManager::GetShapingFont(int32_t AFontHeight) {
  if (!CheckInit()) return nullptr;
  TThreadCaches& caches = Caches();
  const int32_t key = CacheKey(AFontHeight);
  // Repeated calls for one size take this shortcut, which skips the record lookup and the
  // trimming. LastShaped is checked against the cache size before it serves as an index, and the
  // slot must still hold the wanted key and a made shaping font.
  if (caches.LastShaped < caches.FontCache.size()) {
    TFontSlot& last = caches.FontCache[caches.LastShaped];
    if (last.Key == key && last.Record.UCache) [[likely]] {
      // The clock moves on here too, so a slot reached by the shortcut counts as just used.
      last.Used = ++caches.FontClock;
      return static_cast<ShapingFont*>(last.Record.UCache.get());
    }
    // The shortcut does no byte count, so the slot shaped with last is counted here, before
    // another record is looked up.
    CountFontBytes(caches, last);
  }
  TFontRecord& record = FontRecordOf(key);
  if (record.IsEmpty()) {
    // Without a usable record there is no slot to remember; the next call must go through the full
    // lookup.
    caches.LastShaped = TThreadCaches::kNoSlot;
    return nullptr;
  }
  if (!record.UCache) {
    // The shaping font is made on the first request for a record and kept in its UCache, so later
    // calls of the same size share it.
    record.UCache = std::make_shared<ShapingFont>(record.Face, record.PixelSize);
    ++caches.ShapingFontsMade;
  }
  // The pointer is read before trimming, so `record` is not touched once the cache may have
  // changed. Callers do not own the font: it belongs to the record's UCache, and they should fetch
  // it again rather than store it.
  auto* font = static_cast<ShapingFont*>(record.UCache.get());
  TrimFontCache(caches, key);
  return font;
}

// Both lookups write into AGlyph, and the dotless one starts from what the script-style one left,
// so the order decides the result when both apply. The tables describe the math font alone:
// callers must pass only glyphs whose analysis has Font 0. Level 0 skips the script styles.
uint16_t TEquationManager::Substitute(uint16_t AGlyph, int32_t ALevel, bool AShapeDtls) const {
  if (ALevel > 0 && FUseSsty) FMathTable->CanShapeSsty(AGlyph, AGlyph, ALevel);
  if (AShapeDtls && FUseDtls) FMathTable->CanShapeDtls(AGlyph, AGlyph);
  return AGlyph;
}

// Fills the fields that come from the MATH table, with sizes in pixels at ppem. They are reset
// first because UpdateGlyphInfo passes a copy of an older record, whose values would otherwise
// remain when the table has no entry for the glyph. GlyphID and Analysis must be set before the
// call.
void TEquationManager::FillMathData(TGlyphInfo& AInfo, int32_t ppem) const {
  AInfo.ItalicCorrection = 0;
  AInfo.TopAccent = 0;
  AInfo.IsExtendedShape = false;
  AInfo.IsVertStretch = false;
  AInfo.IsHorzStretch = false;
  if (AInfo.Analysis.Font != 0) return;  // a fallback font's glyph: the MATH table does not describe it
  const auto size = static_cast<uint16_t>(ppem);
  const TMathGlyphsInfo& glyphs = FMathTable->GlyphInfo();
  const auto& italics = glyphs.ItalicCorrection().ItalicCorrections();
  if (auto it = italics.find(AInfo.GlyphID); it != italics.end()) AInfo.ItalicCorrection = it->second.GetValue(size);
  const auto& accents = glyphs.TopAccent().TopAccentAttachment();
  if (auto it = accents.find(AInfo.GlyphID); it != accents.end()) AInfo.TopAccent = it->second.GetValue(size);
  AInfo.IsExtendedShape = glyphs.IsExtendedShape(AInfo.GlyphID);
  // A direction counts as stretchable as soon as a construction exists; whether it offers
  // variants, parts or both is found out by the search methods.
  AInfo.IsVertStretch = FMathTable->Variants().Find(AInfo.GlyphID, true) != nullptr;
  AInfo.IsHorzStretch = FMathTable->Variants().Find(AInfo.GlyphID, false) != nullptr;
}

// Measures the glyph with the pen at the origin, so BlackboxRect is relative to the baseline point
// and NextBaselinePoint is the bare advance. It reads Analysis and GlyphID, and on failure writes
// the status and error code itself, so callers just return the record.
bool TEquationManager::MeasureGlyphBox(ShapingFont& AFont, TGlyphInfo& AInfo) {
  TGlyphMetrics m;
  if (!AFont.Metrics(AInfo.Analysis, AInfo.GlyphID, m)) {
    AInfo.Status = TGlyphStatus::gsGetGlyphOutlineError;
    AInfo.ErrorCode = kGlyphOutlineErrorCode;
    return false;
  }
  AInfo.BlackboxRect = GlyphBox(m, {});
  AInfo.NextBaselinePoint = {m.CellIncX, m.CellIncY};
  return true;
}

size_t TEquationManager::TGlyphKeyHash::operator()(const TGlyphKey& AKey) const {
  size_t h = std::hash<std::u16string_view>()(AKey.Text);
  const auto mix = [&h](uint64_t v) { h ^= static_cast<size_t>(v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2)); };
  // The cast to 32 bits keeps a negative font key from being sign-extended into the upper half of
  // the mixed value.
  mix(static_cast<uint32_t>(AKey.FontKey));
  mix(static_cast<uint32_t>(AKey.Level));
  // Each wish has its own bit, so the combinations stay apart: dotless alone mixes in 2, MATH data
  // alone 1, both 3.
  mix(uint64_t{AKey.ShapeDtls} << 1 | uint64_t{AKey.MathData});
  return h;
}

// Looks the text up among the glyphs measured before and calls MeasureGlyphOnce only on a miss.
// Records with an error status are stored as well, so a text that cannot be one glyph is not
// shaped again on each request.
TGlyphInfo TEquationManager::MeasureGlyph(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, bool AMathData,
                                          std::u16string_view AText) {
  TGlyphKey key{CacheKey(AFontHeight), ALevel, AShapeDtls, AMathData, std::u16string(AText)};
  auto& glyphs = Caches().Glyphs;
  if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
  const TGlyphInfo r = MeasureGlyphOnce(AFontHeight, ALevel, AShapeDtls, AMathData, AText);
  // A full cache is emptied as a whole before the new entry goes in. The result is a local copy,
  // so clearing does not affect what is returned.
  if (glyphs.size() >= kMaxMeasuredGlyphs) glyphs.clear();
  glyphs.emplace(std::move(key), r);
  return r;
}

// Takes the text through itemizing, shaping, substitution, placing and measuring, and leaves at
// the first step that fails with a status naming that step. gsNeedStringInfo covers what a
// one-glyph record cannot hold: several script runs, too many items from the shaper, or a glyph
// count other than one.
TGlyphInfo TEquationManager::MeasureGlyphOnce(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, bool AMathData,
                                              std::u16string_view AText) {
  TGlyphInfo r;
  ShapingFont* font = GetShapingFont(AFontHeight);
  if (!font) {
    r.Status = TGlyphStatus::gsErrorNoFontHandle;
    return r;
  }
  std::vector<ScriptItem> items;
  // Room for two runs is enough, since a second run already rules out a single glyph.
  int32_t code = platform::ItemizeText(AText, font->Face().get(), 2, items);
  if (code == platform::kTextErrorTooManyItems || items.size() > 1) {
    r.Status = TGlyphStatus::gsNeedStringInfo;
    return r;
  }
  if (code != platform::kTextOk) {
    r.Status = TGlyphStatus::gsScriptItemizeError;
    r.ErrorCode = code;
    return r;
  }
  platform::ScriptAnalysis analysis = items[0].Analysis;
  std::vector<uint16_t> glyphs;
  std::vector<TScriptVisAttr> attributes;
  code = ShapeRun(*font, AText, analysis, glyphs, attributes);
  if (code == platform::kTextErrorTooManyItems) {
    r.Status = TGlyphStatus::gsNeedStringInfo;
    return r;
  }
  if (code == platform::kTextErrorNotInFont) {
    r.Status = TGlyphStatus::gsNotSymbolInFont;
    return r;
  }
  if (code != platform::kTextOk) {
    r.Status = TGlyphStatus::gsScriptShapeError;
    r.ErrorCode = code;
    return r;
  }
  // Glyphs are counted here, not characters: several characters that shape into one glyph pass,
  // while one character that shapes into two does not.
  if (glyphs.size() != 1) {
    r.Status = TGlyphStatus::gsNeedStringInfo;
    return r;
  }
  uint16_t glyph = glyphs[0];
  // The substitution comes before placing, so the advance, offset and box below belong to the
  // glyph that will be drawn. Glyphs of a fallback font are left alone, as the math font's tables
  // do not know their numbers.
  if (analysis.Font == 0) glyph = Substitute(glyph, ALevel, AShapeDtls);
  int32_t advance = 0;
  TGlyphOffset offset;
  TABC abc;
  code = font->Place(analysis, &glyph, attributes.data(), 1, &advance, &offset, abc);
  if (code != platform::kTextOk) {
    r.Status = TGlyphStatus::gsScriptPlaceError;
    r.ErrorCode = code;
    return r;
  }
  // The status is set before MeasureGlyphBox, which replaces it with the outline error when the
  // metrics cannot be had; set afterwards, it would hide that error.
  r.Status = TGlyphStatus::gsOK;
  r.GlyphID = glyph;
  r.Analysis = analysis;
  r.VisAttr = attributes[0];
  r.piAdvance = advance;
  r.gOffset = offset;
  r.ABC = abc;
  if (!MeasureGlyphBox(*font, r)) return r;
  if (AMathData) FillMathData(r, font->PixelSize());
  return r;
}

TGlyphInfo TEquationManager::GetGlyphInfo(const TMathSizeContext& AContext, bool AShapeDtls,
                                          std::u16string_view AText) {
  if (!CheckInit()) return {};
  const int32_t height = GetFontHeight(AContext);
  // The height picks the font size and the level picks the script-style glyphs; both follow from
  // the context, and both are part of the cache key.
  return MeasureGlyph(height, ScriptLevel(AContext.Style), AShapeDtls, true, AText);
}

// Tries the integer-keyed table first, so a repeated character builds no text, then falls back to
// MeasureGlyph and its text-keyed cache. A code point without a key, such as the surrogate 0xD800,
// gets key 0: Find misses, Add does nothing, and the second cache serves it alone.
TGlyphInfo TEquationManager::MeasureCodePoint(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, bool AMathData,
                                              uint32_t AChar) {
  const uint64_t key = TGlyphCodeCache::KeyOf(AChar, CacheKey(AFontHeight), ALevel, AShapeDtls, AMathData);
  TGlyphCodeCache& glyphs = Caches().CodeGlyphs;
  // The record is copied out at once, because the pointer holds only until the table's next Add or
  // Clear.
  if (const TGlyphInfo* found = glyphs.Find(key)) return *found;
  const TGlyphInfo r = MeasureGlyph(AFontHeight, ALevel, AShapeDtls, AMathData, CodePointToText(AChar));
  glyphs.Add(key, r);
  return r;
}

TGlyphInfo TEquationManager::GetGlyphInfoByUCS4(const TMathSizeContext& AContext, bool AShapeDtls, uint32_t AChar) {
  if (!CheckInit()) return {};
  return MeasureCodePoint(GetFontHeight(AContext), ScriptLevel(AContext.Style), AShapeDtls, true, AChar);
}

// Measures at the base font height, with no script-style or dotless substitution and no MATH data,
// so the italic correction, accent and stretch fields are not filled in. DrawGlyphInfoEx takes its
// font from the same height, which makes the two a pair.
TGlyphInfo TEquationManager::GetGlyphInfoByUCS4Ex(const TMathSizeContext& ABase, uint32_t AChar) {
  if (!CheckInit()) return {};
  return MeasureCodePoint(GetBaseFontHeight(ABase), 0, false, false, AChar);
}

// Measures a known glyph again at the context's size without shaping it anew. The glyph number
// stays as it was, so a change of script level does not bring another script-style glyph; for that
// the character has to be measured from the start.
TGlyphInfo TEquationManager::UpdateGlyphInfo(const TMathSizeContext& AContext, const TGlyphInfo& AInfo) {
  TGlyphInfo r = AInfo;
  if (!CheckInit()) return r;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) {
    r.Status = TGlyphStatus::gsErrorNoFontHandle;
    return r;
  }
  const int32_t code = font->Place(r.Analysis, &r.GlyphID, &r.VisAttr, 1, &r.piAdvance, &r.gOffset, r.ABC);
  if (code != platform::kTextOk) {
    r.Status = TGlyphStatus::gsScriptPlaceError;
    r.ErrorCode = code;
    return r;
  }
  r.Status = TGlyphStatus::gsOK;
  // The copied record may carry the code of an earlier failure, which must not stand beside an OK
  // status.
  r.ErrorCode = 0;
  if (!MeasureGlyphBox(*font, r)) return r;
  r.BaselinePoint = {};
  // MATH data is filled in here even when the record came from GetGlyphInfoByUCS4Ex, which leaves
  // it out.
  FillMathData(r, font->PixelSize());
  return r;
}

TGlyphMetrics TEquationManager::GetGlyphMetric(const TMathSizeContext& AContext, uint16_t AGlyph) {
  TGlyphMetrics m;
  if (!CheckInit()) return m;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  // A failed call may have written part of `m`, so a fresh record is returned instead.
  if (!font || !font->Metrics({}, AGlyph, m)) return {};
  return m;
}

// Shapes, places and measures one run for both string methods. The caller sets
// ARun.NextBaselinePoint to where the pen starts, and measuring moves it to where the pen ends.
// The analysis is a copy that shaping may change, and the changed one is stored in ARun for
// drawing. A result other than Ok can leave the run partly filled, so its status has to be checked
// first.
TEquationManager::TRunResult TEquationManager::LayOutRun(ShapingFont& AFont, std::u16string_view AText,
                                                        platform::ScriptAnalysis AAnalysis, int32_t ALevel,
                                                        bool AShapeDtls, TStringItemInfo& ARun, bool& AHasBox,
                                                        int32_t& ACode) {
  std::vector<uint16_t> glyphs;
  std::vector<TScriptVisAttr> attributes;
  ACode = ShapeRun(AFont, AText, AAnalysis, glyphs, attributes);
  if (ACode == platform::kTextErrorNotInFont) {
    // The result value already names this case, so the caller gets no error code along with it.
    ACode = platform::kTextOk;
    return TRunResult::NotInFont;
  }
  if (ACode != platform::kTextOk) return TRunResult::ShapeError;
  if (AAnalysis.Font == 0) {
    // Substitution is one glyph for one glyph, so the attributes from shaping still match by
    // index.
    for (uint16_t& g : glyphs) g = Substitute(g, ALevel, AShapeDtls);
  }
  ARun.Analysis = AAnalysis;
  ARun.GlyphsCount = static_cast<int32_t>(glyphs.size());
  ARun.GlyphsID = glyphs;
  // Place writes through raw pointers, so both arrays must have their full length beforehand.
  ARun.piAdvances.assign(glyphs.size(), 0);
  ARun.gOffsets.assign(glyphs.size(), {});
  ACode = AFont.Place(AAnalysis, glyphs.data(), attributes.data(), glyphs.size(), ARun.piAdvances.data(),
                      ARun.gOffsets.data(), ARun.ABC);
  if (ACode != platform::kTextOk) return TRunResult::PlaceError;
  int32_t lastInked = -1;
  if (!MeasureRun(AFont, AAnalysis, glyphs, attributes, ARun.NextBaselinePoint, ARun.BlackboxRect, AHasBox,
                  lastInked)) {
    ACode = kGlyphOutlineErrorCode;
    return TRunResult::OutlineError;
  }
  if (!glyphs.empty() && AAnalysis.Font == 0) {
    TGlyphInfo last;
    // The italic correction is that of the last glyph that moved the pen, so a zero-width mark at
    // the end does not hide the letter before it. A run of zero-width glyphs alone falls back to
    // its first glyph.
    last.GlyphID = glyphs[lastInked >= 0 ? lastInked : 0];
    FillMathData(last, AFont.PixelSize());
    ARun.ItalicCorrection = last.ItalicCorrection;
  }
  return TRunResult::Ok;
}

TStringInfo TEquationManager::GetStringInfo(const TMathSizeContext& AContext, bool AShapeDtls,
                                            std::u16string_view AText) {
  if (!CheckInit()) return {};
  const int32_t height = GetFontHeight(AContext);
  const int32_t level = ScriptLevel(AContext.Style);
  // Strings have a cache of their own and are measured in one way only, so the MATH-data part of
  // the key is fixed.
  TGlyphKey key{CacheKey(height), level, AShapeDtls, false, std::u16string(AText)};
  auto& strings = Caches().Strings;
  if (auto found = strings.find(key); found != strings.end()) return found->second;
  TStringInfo r = MeasureStringOnce(height, level, AShapeDtls, AText);
  // As with single glyphs, a full cache is emptied as a whole, and failed measurements are kept
  // too.
  if (strings.size() >= kMaxMeasuredStrings) strings.clear();
  strings.emplace(std::move(key), r);
  return r;
}

// Measures a text that forms a single run. A text with several runs ends as ssTooComplex, since
// one record holds just one analysis; GetStringItemsInfo lays out such texts.
TStringInfo TEquationManager::MeasureStringOnce(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls,
                                                std::u16string_view AText) {
  // The status of each way laying out the run can end, in the order of TRunResult.
  static constexpr TStringStatus kStatus[] = {TStringStatus::ssOK, TStringStatus::ssNotSymbolInFont,
                                              TStringStatus::ssScriptShapeError, TStringStatus::ssScriptPlaceError,
                                              TStringStatus::ssGetGlyphOutlineError};
  TStringInfo r;
  ShapingFont* font = GetShapingFont(AFontHeight);
  if (!font) {
    r.Status = TStringStatus::ssErrorNoFontHandle;
    return r;
  }
  std::vector<ScriptItem> items;
  int32_t code = platform::ItemizeText(AText, font->Face().get(), 10, items);
  if (code == platform::kTextErrorTooManyItems || items.size() > 1) {
    r.Status = TStringStatus::ssTooComplex;
    return r;
  }
  if (code != platform::kTextOk) {
    r.ErrorCode = code;  // the status stays "not initialised"
    return r;
  }
  bool haveBox = false;
  // The record itself serves as the run, and its pen starts from the default NextBaselinePoint.
  const TRunResult result = LayOutRun(*font, AText, items[0].Analysis, ALevel, AShapeDtls, r, haveBox, code);
  r.Status = kStatus[static_cast<size_t>(result)];
  r.ErrorCode = code;
  return r;
}

// Lays out a text of any number of runs, each starting where the one before ended, and joins their
// boxes. The first run that fails ends the work: the runs before it stay filled in, the ones after
// it stay empty, and the status tells which step failed.
TStringItemsInfo TEquationManager::GetStringItemsInfo(const TMathSizeContext& AContext, bool AShapeDtls,
                                                      std::u16string_view AText) {
  // The status of each way laying out a run can end, in the order of TRunResult.
  static constexpr TStringItemsStatus kStatus[] = {
      TStringItemsStatus::sisOK, TStringItemsStatus::sisNotSymbolInFont, TStringItemsStatus::sisScriptShapeError,
      TStringItemsStatus::sisScriptPlaceError, TStringItemsStatus::sisGetGlyphOutlineError};
  TStringItemsInfo r;
  if (!CheckInit()) return r;
  const int32_t level = ScriptLevel(AContext.Style);
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) {
    r.Status = TStringItemsStatus::sisErrorNoFontHandle;
    return r;
  }
  std::vector<ScriptItem> items;
  int32_t code = platform::ItemizeText(AText, font->Face().get(), std::numeric_limits<size_t>::max(), items);
  if (code != platform::kTextOk) {
    r.ErrorCode = code;  // the status stays "not initialised"
    return r;
  }
  // All runs are created up front, so the reference taken in the loop stays valid.
  r.Items.resize(items.size());
  bool haveBox = false;
  for (size_t k = 0; k < items.size(); ++k) {
    TStringItemInfo& run = r.Items[k];
    // BaselinePoint keeps the start of the run for drawing, while NextBaselinePoint is the pen
    // that LayOutRun moves. With advances of 30 and 20, the second run has its baseline at 30 and
    // ends at 50, and its box is already in the coordinates of the whole text.
    run.BaselinePoint = r.NextBaselinePoint;
    run.NextBaselinePoint = r.NextBaselinePoint;
    const std::u16string_view text = AText.substr(static_cast<size_t>(items[k].Start),
                                                  static_cast<size_t>(items[k].Length));
    // A fresh flag per run keeps a run's own box free of the ink of the runs before it.
    bool runHasBox = false;
    const TRunResult result = LayOutRun(*font, text, items[k].Analysis, level, AShapeDtls, run, runHasBox, code);
    r.NextBaselinePoint = run.NextBaselinePoint;
    if (result != TRunResult::Ok) {
      r.Status = kStatus[static_cast<size_t>(result)];
      r.ErrorCode = code;
      return r;
    }
    r.BlackboxRect = haveBox ? UnionRect(r.BlackboxRect, run.BlackboxRect) : run.BlackboxRect;
    haveBox = haveBox || runHasBox;
    // Each run overwrites the value, so the text ends up with the correction of its last run.
    r.ItalicCorrection = run.ItalicCorrection;
  }
  r.Status = TStringItemsStatus::sisOK;
  return r;
}

// ---------------------------------------------------------------------------------------
// Stretching

bool TEquationManager::FindGlyphMinSize(uint16_t AGlyphId, bool AVertical, int32_t AMinSize, uint16_t& ANewGlyphId) {
  // The result is cleared before the early returns, so false comes with glyph 0. AMinSize is in
  // design units, unlike the pixel sizes of FindGlyphByMinSize, and the search is strict: with
  // variants of 1000 and 1500, a size of 1000 gives the second.
  ANewGlyphId = 0;
  if (AGlyphId == 0 || !CheckInit()) return false;
  const TGlyphConstruction* construction = FMathTable->Variants().Find(AGlyphId, AVertical);
  if (!construction) return false;
  ANewGlyphId = construction->GetMinGlyph(AMinSize);
  return ANewGlyphId != 0;
}

bool TEquationManager::FindGlyphLargest(uint16_t AGlyphId, bool AVertical, uint16_t& ANewGlyphId) {
  ANewGlyphId = 0;
  if (AGlyphId == 0 || !CheckInit()) return false;
  const TGlyphConstruction* construction = FMathTable->Variants().Find(AGlyphId, AVertical);
  if (!construction || construction->Variants().empty()) return false;
  // The map is ordered by advance, so its last entry is the largest variant.
  ANewGlyphId = construction->Variants().rbegin()->second;
  return ANewGlyphId != 0;
}

// Does the shared work of the two pixel searches; APick is the construction's method that chooses
// the variant. ACanAssembly is reported even when the result is false, so the caller can turn to
// GetAssembly next. RealSize is not written when the method leaves before the pick.
bool TEquationManager::FindSizedGlyph(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical,
                                      int32_t ASize, TVariantPick APick, uint16_t& ANewGlyphId, int32_t& RealSize,
                                      bool& ACanAssembly) {
  ANewGlyphId = 0;
  ACanAssembly = false;
  if (AGlyphId == 0 || !CheckInit()) return false;
  const TGlyphConstruction* construction = FMathTable->Variants().Find(AGlyphId, AVertical);
  if (!construction) return false;
  ACanAssembly = construction->CanAssembly();
  const int32_t ppem = GetPixelsPerEm(AContext);
  bool needAssembly = true;
  ANewGlyphId = (construction->*APick)(ASize, ppem, RealSize, needAssembly);
  // A variant that is too small is refused only when parts exist to build a better one. Without
  // parts it is accepted as the best the font has. ANewGlyphId keeps the variant found in either
  // case.
  return ANewGlyphId != 0 && !(needAssembly && ACanAssembly);
}

bool TEquationManager::FindGlyphBySize(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical,
                                       int32_t ASize, uint16_t& ANewGlyphId, int32_t& RealSize, bool& ACanAssembly) {
  return FindSizedGlyph(AContext, AGlyphId, AVertical, ASize, &TGlyphConstruction::GetGlyphBySize, ANewGlyphId,
                        RealSize, ACanAssembly);
}

bool TEquationManager::FindGlyphByMinSize(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical,
                                          int32_t AMinSize, uint16_t& ANewGlyphId, int32_t& RealSize,
                                          bool& ACanAssembly) {
  return FindSizedGlyph(AContext, AGlyphId, AVertical, AMinSize, &TGlyphConstruction::GetGlyphByMinSize, ANewGlyphId,
                        RealSize, ACanAssembly);
}

// Builds the glyph from parts for a length in pixels. RealSize and ItalicCorrection come back in
// pixels, but the offsets in AAssembly stay in design units and DrawAssembly scales them. The
// outputs are untouched when the glyph has no parts.
bool TEquationManager::GetAssembly(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical, int32_t ASize,
                                   int32_t& RealSize, int32_t& ItalicCorrection,
                                   std::vector<TGlyphAssemblyPosition>& AAssembly) {
  if (AGlyphId == 0 || !CheckInit()) return false;
  const TGlyphConstruction* construction = FMathTable->Variants().Find(AGlyphId, AVertical);
  if (!construction || !construction->CanAssembly()) return false;
  const int32_t ppem = GetPixelsPerEm(AContext);
  const int32_t em = FMathTable->EmSize();
  int32_t realDesign = 0;
  // Pixels become design units by em over ppem, and the real length goes back the other way. With
  // em 1000 and ppem 20, a request for 50 pixels asks for 2500 units, and a built length of 2600
  // units is reported as 52 pixels.
  AAssembly = construction->GetAssembly(MulDiv(ASize, em, ppem), realDesign);
  RealSize = MulDiv(realDesign, ppem, em);
  ItalicCorrection = construction->ItalicsCorrection().GetValue(static_cast<uint16_t>(ppem));
  return !AAssembly.empty();
}

// ---------------------------------------------------------------------------------------
// Drawing

int32_t TEquationManager::DrawGlyphInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX,
                                        int32_t AY, const TGlyphInfo& AInfo) {
  if (!ADC) return platform::kTextErrorNoContext;
  // A record whose shaping failed holds no glyph: it must not paint the missing-glyph box.
  if (AInfo.Status != TGlyphStatus::gsOK) return platform::kTextNothingDone;
  if (!CheckInit()) return platform::kTextErrorNoFont;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) return platform::kTextErrorNoFont;
  // The record's fields stand in for arrays of one element. Advance and offset are pixels of the
  // size the record was measured at and are not rescaled here, so the context must give that same
  // size; UpdateGlyphInfo adapts a record to another one.
  return DrawRun(*ADC, *font, AInfo.Analysis, &AInfo.GlyphID, &AInfo.piAdvance, &AInfo.gOffset, 1,
                 double(AX) + AInfo.BaselinePoint.X, double(AY) + AInfo.BaselinePoint.Y);
}

int32_t TEquationManager::DrawGlyphInfoEx(platform::DeviceContext* ADC, const TMathSizeContext& ABase, int32_t AX,
                                          int32_t AY, const TRect& AClipRect, const TGlyphInfo& AInfo) {
  if (!ADC) return platform::kTextErrorNoContext;
  if (AInfo.Status != TGlyphStatus::gsOK) return platform::kTextNothingDone;
  if (!CheckInit()) return platform::kTextErrorNoFont;
  ShapingFont* font = GetShapingFont(GetBaseFontHeight(ABase));
  if (!font) return platform::kTextErrorNoFont;
  // The clip is pushed after the last early return, and DrawRun reports failure by its result, so
  // the pop below is reached on each path that pushed.
  ADC->PushClipRect({AClipRect.Left, AClipRect.Top, AClipRect.Right, AClipRect.Bottom});
  const int32_t result = DrawRun(*ADC, *font, AInfo.Analysis, &AInfo.GlyphID, &AInfo.piAdvance, &AInfo.gOffset, 1,
                                 double(AX) + AInfo.BaselinePoint.X, double(AY) + AInfo.BaselinePoint.Y);
  ADC->PopClip();
  return result;
}

namespace {

// The glyphs [start, start + count) of a record's arrays that exist.
bool GlyphRange(int32_t size, int32_t AStart, int32_t ACount, size_t& from, size_t& count) {
  // Cuts the wanted range down to the glyphs there are, in 64 bits so that start plus count cannot
  // overflow. With 5 glyphs, start -2 and count 4 leave glyphs 0 and 1, and start 3 and count 10
  // leave glyphs 3 and 4.
  const int64_t first = std::max<int64_t>(AStart, 0);
  const int64_t end = std::min<int64_t>(int64_t{AStart} + ACount, size);
  if (end <= first) return false;
  from = static_cast<size_t>(first);
  count = static_cast<size_t>(end - first);
  return true;
}

// Whether a record's arrays hold as many glyphs as it says.
template <class T>
bool Consistent(const T& info) {
  // The drawing methods hand raw pointers into these arrays to DrawRun, so the arrays must be at
  // least as long as the count. A negative count passes as 0 and is sorted out by the callers.
  const auto n = static_cast<size_t>(std::max(info.GlyphsCount, 0));
  return info.GlyphsID.size() >= n && info.piAdvances.size() >= n && info.gOffsets.size() >= n;
}

}  // namespace

int32_t TEquationManager::DrawStringInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX,
                                         int32_t AY, const TStringInfo& AInfo) {
  return DrawPartialStringInfo(ADC, AContext, AX, AY, AInfo, 0, 0, AInfo.GlyphsCount);
}

int32_t TEquationManager::DrawPartialStringInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext,
                                                int32_t AX, int32_t AY, const TStringInfo& AInfo, int32_t AStartShift,
                                                int32_t AStart, int32_t ACount) {
  if (!ADC) return platform::kTextErrorNoContext;
  if (!CheckInit()) return platform::kTextErrorNoFont;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) return platform::kTextErrorNoFont;
  size_t from = 0, count = 0;
  // The range is checked against GlyphsCount, which Consistent has just shown to be covered by the
  // arrays, so `from` is a valid index into all three.
  if (!Consistent(AInfo) || !GlyphRange(AInfo.GlyphsCount, AStart, ACount, from, count)) {
    return platform::kTextNothingDone;
  }
  // The pen does not move over the glyphs left out; AStartShift has to supply their width. With
  // advances 10 and 12, drawing from the second glyph at its usual place needs a shift of 10.
  return DrawRun(*ADC, *font, AInfo.Analysis, &AInfo.GlyphsID[from], &AInfo.piAdvances[from], &AInfo.gOffsets[from],
                 count, double(AX) + AInfo.BaselinePoint.X + AStartShift, double(AY) + AInfo.BaselinePoint.Y);
}

int32_t TEquationManager::DrawStringItemsInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext,
                                              int32_t AX, int32_t AY, const TStringItemsInfo& AInfo) {
  if (!ADC) return platform::kTextErrorNoContext;
  if (!CheckInit()) return platform::kTextErrorNoFont;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) return platform::kTextErrorNoFont;
  int32_t result = platform::kTextNothingDone;
  for (const TStringItemInfo& run : AInfo.Items) {
    // Each run carries its own baseline point, so passing over one does not move the others.
    if (!Consistent(run) || run.GlyphsCount <= 0) continue;
    result = DrawRun(*ADC, *font, run.Analysis, run.GlyphsID.data(), run.piAdvances.data(), run.gOffsets.data(),
                     static_cast<size_t>(run.GlyphsCount), double(AX) + run.BaselinePoint.X,
                     double(AY) + run.BaselinePoint.Y);
  }
  return result;
}

// Draws a range of glyphs counted across all runs. Take runs of 3 and 4 glyphs, start 2 and count
// 3: the first run covers indices 0 to 2 and gives its last glyph, the second covers 3 to 6 and
// gives 2 + 3 - 3 = 2 glyphs.
int32_t TEquationManager::DrawPartialStringItemsInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext,
                                                     int32_t AX, int32_t AY, const TStringItemsInfo& AInfo,
                                                     int32_t AStartShift, int32_t AStart, int32_t ACount) {
  if (!ADC) return platform::kTextErrorNoContext;
  if (!CheckInit()) return platform::kTextErrorNoFont;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) return platform::kTextErrorNoFont;
  int32_t result = platform::kTextNothingDone;
  const int64_t start = AStart;
  const int64_t last = start + ACount - 1;  // the last glyph of the range
  int64_t s = 0;                            // glyphs before the run
  for (const TStringItemInfo& run : AInfo.Items) {
    const int64_t n = std::max(run.GlyphsCount, 0);
    const int64_t e = s + n - 1;
    if (!Consistent(run)) {
      // A run that cannot be drawn still counts, or the indices of the runs after it would shift.
      s += n;
      continue;
    }
    int64_t from = 0, count = 0;
    double x = double(AX) + run.BaselinePoint.X;
    // The range begins inside this run, after its first glyph. The run's baseline point is of no
    // use for a glyph in the middle, so the caller's shift sets the pen instead.
    if (s < start && start <= e) {
      from = start - s;
      count = std::min<int64_t>(e - start + 1, ACount);
      x = double(AX) + AStartShift;
    } else if (s >= start) {
      // The run begins within or after the range. It is drawn whole when the range reaches its
      // end, otherwise up to the range's end; past the range the difference is not positive and
      // the count becomes 0. An empty run also gets 0.
      count = last >= e ? n : std::max<int64_t>(start + ACount - s, 0);
    }
    if (count > 0) {
      result = DrawRun(*ADC, *font, run.Analysis, &run.GlyphsID[from], &run.piAdvances[from], &run.gOffsets[from],
                       static_cast<size_t>(count), x, double(AY) + run.BaselinePoint.Y);
    }
    s += n;
  }
  return result;
}

int32_t TEquationManager::DrawAssemblyInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX,
                                           int32_t AY, int32_t AOffset, const TGlyphInfo& AInfo, bool AIsVertical,
                                           const std::vector<TGlyphAssemblyPosition>& AAssembly) {
  return DrawAssembly(ADC, AContext, AX, AY, AOffset, AInfo, AIsVertical, AAssembly, true);
}

int32_t TEquationManager::DrawAssemblyInfoNoClip(platform::DeviceContext* ADC, const TMathSizeContext& AContext,
                                                 int32_t AX, int32_t AY, int32_t AOffset, const TGlyphInfo& AInfo,
                                                 bool AIsVertical,
                                                 const std::vector<TGlyphAssemblyPosition>& AAssembly) {
  return DrawAssembly(ADC, AContext, AX, AY, AOffset, AInfo, AIsVertical, AAssembly, false);
}

// Draws the parts that GetAssembly placed, scaling their offsets to pixels of the context's font.
// Vertical parts stack upwards from the baseline plus AOffset, horizontal ones run to the right
// and use neither AOffset nor Delta.
int32_t TEquationManager::DrawAssembly(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX,
                                       int32_t AY, int32_t AOffset, const TGlyphInfo& AInfo, bool AIsVertical,
                                       const std::vector<TGlyphAssemblyPosition>& AAssembly, bool AClip) {
  if (!ADC) return platform::kTextErrorNoContext;
  if (!CheckInit()) return platform::kTextErrorNoFont;
  ShapingFont* font = GetShapingFont(GetFontHeight(AContext));
  if (!font) return platform::kTextErrorNoFont;
  const int32_t ppem = font->PixelSize();
  const int32_t em = FMathTable->EmSize();
  // The parts are glyphs of the math font whatever run the base glyph came from.
  platform::ScriptAnalysis analysis = AInfo.Analysis;
  analysis.Font = 0;
  constexpr int32_t kUnlimited = 8388607;
  auto edge = [](int64_t v) { return SaturateToInt32(v); };
  // Positions are summed in 64 bits and brought back to 32 only at the clip edges.
  const int64_t baseX = int64_t{AX} + AInfo.BaselinePoint.X;
  const int64_t baseY = int64_t{AY} + AInfo.BaselinePoint.Y;
  int32_t result = platform::kTextNothingDone;
  for (size_t i = 0; i < AAssembly.size(); ++i) {
    const TGlyphAssemblyPosition& part = AAssembly[i];
    // Each offset is scaled from the start of the assembly, not from the part before, so rounding
    // errors do not add up. With em 1000 and ppem 20, offsets 0, 900 and 1800 become 0, 18 and 36.
    const int64_t o = MulDiv(part.Offset, ppem, em);
    const int64_t q = i + 1 < AAssembly.size() ? MulDiv(AAssembly[i + 1].Offset, ppem, em) : 0;
    double x, y;
    platform::IntRect band;
    if (AIsVertical) {
      x = double(baseX);
      y = double(baseY + AOffset - o + part.Delta);
      // The band reaches from this part's start to the next one's, so overlapping connectors are
      // not painted over each other. With base 200 and offsets 0, 18 and 36, the first part is
      // clipped to 182 through 200 and the second to 164 through 182. Delta moves the glyph but
      // not its band.
      band = {-kUnlimited, edge(baseY + AOffset - q), kUnlimited, edge(baseY + AOffset - o)};
    } else {
      x = double(baseX + o);
      y = double(baseY);
      band = {edge(baseX + o), -kUnlimited, edge(baseX + q), kUnlimited};
    }
    // The last part has no next start, its `q` is 0, and it is drawn in full. The same test spares
    // a part whose successor also falls on pixel 0, where the band would be empty.
    const bool clipped = AClip && q != 0;
    if (clipped) ADC->PushClipRect(band);
    // The advance is the base glyph's, which does no harm: with a single glyph it only moves a pen
    // that is not used again.
    result = DrawRun(*ADC, *font, analysis, &part.Glyph, &AInfo.piAdvance, &AInfo.gOffset, 1, x, y);
    if (clipped) ADC->PopClip();
  }
  return result;
}

}  // namespace formulant
