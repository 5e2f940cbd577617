// The per-font service behind all layout: math constants and sizes in device pixels for a
// resolution, base font size, TeX style and math size; kerning and substitutions; the font
// objects of the family by pixel height. One manager per font name, from a program-wide
// registry.
//
// Several threads may use one manager at once: the font is read once, by the first call
// that needs it (the others wait for it), and everything the manager fills while measuring
// (font records, shaping fonts, measured glyphs and strings, constant rows) is kept per
// thread, in a set the manager owns, and it is freed when its thread ends, when the font is
// read again, by ClearFontCache, and with the manager, idle threads' sets included. The
// shaping fonts, which hold the glyphs' outlines, are bounded by memory: when those of all
// threads together hold more than the manager's cache budget, a thread that moves to another
// pixel height lets go of its own heights used longest ago (never the one it is at). A thread
// keeps at most kMaxFontRecords heights. Reading the font again (Init, SetFontname),
// ClearFontCache and freeing the managers must not run beside other calls on the same manager.
//
// Every size is given by one TMathSizeContext: the device resolution, the base font size in
// half points, the style, the math size and the custom size (used when the math size is
// msCustom).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundations/core/math_base.h"
#include "foundations/fonts/glyph_code_cache.h"
#include "foundations/fonts/glyph_info.h"
#include "foundations/fonts/math_const_values.h"
#include "foundations/fonts/math_table.h"
#include "foundations/units/math_size.h"
#include "foundations/units/math_size_context.h"

namespace formulant {

namespace platform {
class DeviceContext;
class FontFace;
class ShapingFont;
}  // namespace platform

// The default family of every equation. When it, or any other requested family, is not an
// installed math font, the first installed family of platform::MathFontFallbacks() is used.
inline constexpr char16_t kDefaultMathFontName[] = u"Cambria Math";

// The font of one pixel height: the open face, the size to use it at, and a cache the text
// layer keeps with it between calls (a platform::ShapingFont, made by the first glyph
// operation at that height); empty when the manager has no font.
struct TFontRecord {
  std::shared_ptr<platform::FontFace> Face;
  int32_t PixelSize = 0;
  std::shared_ptr<void> UCache;

  bool IsEmpty() const { return !Face; }
};

class TEquationManager {
 public:
  TEquationManager();
  ~TEquationManager();
  TEquationManager(const TEquationManager&) = delete;
  TEquationManager& operator=(const TEquationManager&) = delete;

  // Reads the font: the named family when it is an installed math font, else the first
  // installed fallback. Clears the font cache.
  void Init();
  // Initialises once; a font that could not be read is not read again until the name changes.
  // Threads that call it while another one reads the font wait for the outcome.
  bool CheckInit() {
    if (!FInitTried.load(std::memory_order_acquire)) [[unlikely]]
      return InitOnce();
    return FInit;
  }

  // None before the first initialisation.
  const TMathTable* MathTable() const { return FMathTable.get(); }
  const std::u16string& Fontname() const { return FFontname; }
  // Stores the name and initialises at once.
  void SetFontname(const std::u16string& AFontname);
  uint32_t FontQuality() const { return FFontQuality; }
  void SetFontQuality(uint32_t quality) { FFontQuality = quality; }
  bool UseSsty() const { return FUseSsty; }
  bool UseFlac() const { return FUseFlac; }
  bool UseDtls() const { return FUseDtls; }
  // The family that was read (the requested one or a fallback); empty when none.
  const std::u16string& LoadedFamily() const { return FLoadedFamily; }
  // The face that was read; null when none.
  const std::shared_ptr<platform::FontFace>& Face() const { return FFace; }

  // ---- sizes (0 when the manager has no font) ----
  // The base sizes read only the context's resolution and base font size.
  int32_t GetBaseFontHeight(const TMathSizeContext& AContext);
  int32_t GetBasePixelsPerEm(const TMathSizeContext& AContext);
  int32_t GetPixelsPerEm(const TMathSizeContext& AContext);
  // The negative height of the font for that size (minus the pixels per em).
  int32_t GetFontHeight(const TMathSizeContext& AContext);
  // The font height of a named size is FontsizeDouble * PixelsPerInch * numerator / denominator.
  void GetMathSizeRatio(TMathSize AMathSize, int32_t& ANumerator, int32_t& ADenominator);
  int32_t ConvertDesignToPixel(const TMathSizeContext& AContext, int32_t AValue);
  int32_t ConvertDesignToPixel(int32_t AValue, int32_t ppem);
  int32_t GetSize(double ASize, TSizeDimension ADimension, const TMathSizeContext& AContext);
  int32_t GetMuSpace(const TMathSizeContext& AContext, int32_t AMuSize);
  // The advance of the space character of a space type (normal, figure, punctuation); 0 for
  // the other types and when the font lacks the character.
  int32_t GetSpaceSize(TMathSpaceType ASpaceType, const TMathSizeContext& AContext);
  // The smaller of two sizes at the context's resolution and base font size (its style and
  // sizes are not read); ASizeEx receives the size when the result is msCustom.
  TMathSize GetMinMathSize(const TMathSizeContext& ABase, TMathSize ALeftSize, const TMathSizeEx& ALeftSizeEx,
                           TMathSize ARightSize, const TMathSizeEx& ARightSizeEx, TMathSizeEx& ASizeEx);
  int32_t GetAxisHeight(const TMathSizeContext& ABase);
  int32_t GetMathConst(TMathConst AConst, const TMathSizeContext& AContext);
  // Every constant at that size, read whole on first use; the reference holds until the
  // manager is next asked for constants, reads its font again or clears its font cache.
  const TMathConstValues& GetMathConsts(const TMathSizeContext& AContext);
  // Unscaled: DisplayOperatorMinHeight in design units, the three percents as stored.
  int32_t GetMathConst2(TMathConst2 AConst);
  // Every constant in em, as the top of a display formula takes it (the font's design units
  // over its units per em); false, leaving AEm as it was, where the font cannot be read.
  bool GetMathConstsEm(std::array<double, kMathConstCount>& AEm);
  // The constant in pixels before rounding: its design value at the exact pixels per em of the
  // context. A length given as a multiple of a constant is rounded once, as one given in em.
  double GetMathConstExact(TMathConst AConst, const TMathSizeContext& AContext);

  // ---- kerning and substitutions ----
  const TGlyphKernInfo* GetKernInfo(uint16_t AGlyph);
  int32_t GetKernShift(uint16_t AGlyph, TMathKernArea AArea, int32_t AHeight, const TMathSizeContext& AContext);
  bool CanShapeFlacGlyph(uint16_t AGlyphId, uint16_t& ANewGlyphId) const;
  bool CanShapeDtlsGlyph(uint16_t AGlyphId, uint16_t& ANewGlyphId) const;

  // ---- glyphs and strings ----
  // Shaping, measuring and drawing in the manager's font at a size. Measuring gives a
  // record with a status; nothing raises. A character the math font lacks is taken from an
  // installed font that has it (its record's Analysis.Font is then not 0 and it carries no
  // MATH data); only a character no installed font has gives the "not in font" statuses.

  // One character drawn as one glyph: script-style alternates in the script styles, the
  // dotless form when AShapeDtls, and the MATH data of the glyph. gsNeedStringInfo when the
  // text needs several glyphs or runs; gsScriptItemizeError for an empty text.
  TGlyphInfo GetGlyphInfo(const TMathSizeContext& AContext, bool AShapeDtls, std::u16string_view AText);
  // The same for a code point (one that is no Unicode scalar value reads as U+FFFD).
  TGlyphInfo GetGlyphInfoByUCS4(const TMathSizeContext& AContext, bool AShapeDtls, uint32_t AChar);
  // A code point at the base size, without alternates, dotless forms and MATH data.
  TGlyphInfo GetGlyphInfoByUCS4Ex(const TMathSizeContext& ABase, uint32_t AChar);
  // The record measured again for the glyph id it holds now (advance, black box, MATH data).
  TGlyphInfo UpdateGlyphInfo(const TMathSizeContext& AContext, const TGlyphInfo& AInfo);
  // A math-font glyph's metrics at a size; all zero without a font or for a glyph it lacks.
  TGlyphMetrics GetGlyphMetric(const TMathSizeContext& AContext, uint16_t AGlyph);
  // A text of one run; ssTooComplex when it has several.
  TStringInfo GetStringInfo(const TMathSizeContext& AContext, bool AShapeDtls, std::u16string_view AText);
  // A text of any number of runs.
  TStringItemsInfo GetStringItemsInfo(const TMathSizeContext& AContext, bool AShapeDtls, std::u16string_view AText);

  // ---- stretching: pixel sizes in, design-unit assemblies out ----
  // The variant of a glyph just above AMinSize design units.
  bool FindGlyphMinSize(uint16_t AGlyphId, bool AVertical, int32_t AMinSize, uint16_t& ANewGlyphId);
  // The largest variant of a glyph; false when it has none.
  bool FindGlyphLargest(uint16_t AGlyphId, bool AVertical, uint16_t& ANewGlyphId);
  // The variant nearest to ASize pixels; false when there is none, or when an assembly is
  // needed and possible (ACanAssembly).
  bool FindGlyphBySize(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical, int32_t ASize,
                       uint16_t& ANewGlyphId, int32_t& RealSize, bool& ACanAssembly);
  // The smallest variant of at least AMinSize pixels.
  bool FindGlyphByMinSize(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical, int32_t AMinSize,
                          uint16_t& ANewGlyphId, int32_t& RealSize, bool& ACanAssembly);
  // The glyph's assembly for ASize pixels: its parts (offsets in design units), its real
  // length and italic correction in pixels. False, the outputs untouched, without one.
  bool GetAssembly(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical, int32_t ASize,
                   int32_t& RealSize, int32_t& ItalicCorrection, std::vector<TGlyphAssemblyPosition>& AAssembly);

  // ---- drawing ----
  // Each draws in the device context's text colour at the pen position (AX, AY) plus the
  // record's baseline point, and returns platform::kTextOk, platform::kTextNothingDone when
  // there was nothing to draw, or a failure code: kTextErrorNoContext without a device
  // context, kTextErrorNoFont when the manager has no font for the size.
  int32_t DrawGlyphInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                        const TGlyphInfo& AInfo);
  // At the base size, clipped to AClipRect.
  int32_t DrawGlyphInfoEx(platform::DeviceContext* ADC, const TMathSizeContext& ABase, int32_t AX, int32_t AY,
                          const TRect& AClipRect, const TGlyphInfo& AInfo);
  int32_t DrawStringInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                         const TStringInfo& AInfo);
  // Glyphs AStart .. AStart + ACount - 1, the first at AStartShift (its pen x) from the start.
  int32_t DrawPartialStringInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                                const TStringInfo& AInfo, int32_t AStartShift, int32_t AStart, int32_t ACount);
  int32_t DrawStringItemsInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                              const TStringItemsInfo& AInfo);
  // Glyphs counted across the runs.
  int32_t DrawPartialStringItemsInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX,
                                     int32_t AY, const TStringItemsInfo& AInfo, int32_t AStartShift, int32_t AStart,
                                     int32_t ACount);
  // The parts of an assembly. Vertical: the first (bottom) part with its baseline AOffset
  // below AY, later parts rising, each lifted by its Delta. Horizontal: the first (left) part
  // at AX, later parts to the right. Each part but the last is clipped to the band up to the
  // next part's start, so that overlapping parts do not paint the same pixels twice.
  int32_t DrawAssemblyInfo(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                           int32_t AOffset, const TGlyphInfo& AInfo, bool AIsVertical,
                           const std::vector<TGlyphAssemblyPosition>& AAssembly);
  // The same places without clipping (for recording outlines).
  int32_t DrawAssemblyInfoNoClip(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                                 int32_t AOffset, const TGlyphInfo& AInfo, bool AIsVertical,
                                 const std::vector<TGlyphAssemblyPosition>& AAssembly);

  // ---- fonts by pixel height ----
  TFontRecord GetFont(const TMathSizeContext& AContext);
  TFontRecord GetFontFromHeight(int32_t AFontHeight);
  // The cached record of that height, created and cached when new; empty without a font.
  TFontRecord GetFontRecord(int32_t AFontHeight);
  // Stores a record back (with the cache the caller filled), replacing the cached one.
  void UpdateFontRecord(int32_t AFontHeight, const TFontRecord& ARecord);
  // Forgets the font records and measures of every thread.
  void ClearFontCache();
  // The records the calling thread holds.
  size_t FontCacheSize() const;
  // The most font records (pixel heights with their shaping fonts) a thread keeps of one
  // manager: a new height pushes out the one used longest ago.
  static constexpr size_t kMaxFontRecords = 64;
  // The bytes the shaping fonts of all threads together may hold before a thread lets go of
  // its heights used longest ago: room for ten sizes with their script sizes, at two zooms,
  // on a thread or two.
  static constexpr size_t kDefaultCacheBudget = size_t{32} << 20;
  size_t CacheBudget() const { return FCacheBudget.load(std::memory_order_relaxed); }
  // Set while no other thread uses the manager; it holds from the next change of height on.
  void SetCacheBudget(size_t ABytes) { FCacheBudget.store(ABytes, std::memory_order_relaxed); }

  // What the measuring caches hold, in entries, summed over the threads' sets.
  struct TCacheCounts {
    size_t ThreadSets = 0;   // threads that keep caches of the manager
    size_t FontRecords = 0;  // pixel heights with their font records
    size_t ShapingFonts = 0;  // of those, the ones with a shaping font made
    size_t Glyphs = 0;       // measured glyphs, by text and by code point
    size_t Strings = 0;      // measured strings
    size_t ConstRows = 0;    // rows of math constants
    size_t Bytes = 0;        // what the shaping fonts hold (see CacheBudget)
    size_t ShapingFontsMade = 0;  // shaping fonts made since the sets were made
    bool operator==(const TCacheCounts&) const = default;
  };
  // Read while no other thread uses the manager.
  TCacheCounts CacheCounts() const;
  // The same over every manager that exists (0 when none does).
  static TCacheCounts AllCacheCounts();
  // The threads' sets of caches that exist in the process, whatever manager made them.
  static size_t LiveThreadSets();

 private:
  // CheckInit's first call: reads the font under the lock unless another thread did.
  bool InitOnce();
  // Init with the lock held.
  void Load();

  // Pixels per em kept fractional (for sizes in em, ex and mu); 0 without a font.
  double GetPixelsPerEmExact(const TMathSizeContext& AContext);
  // The script percent of a style's level (100 for display and text).
  int32_t StylePercent(TMathStyle AStyle) const;
  static int32_t CacheKey(int32_t AFontHeight);

  // The shaping font of a height, made and cached with the font record; null without a font.
  // Moving to another height counts what the font used before holds now, and keeps the
  // manager's fonts within the cache budget.
  platform::ShapingFont* GetShapingFont(int32_t AFontHeight);
  // MeasureGlyph answers from the caches a text it measured before at the same font and level.
  TGlyphInfo MeasureGlyph(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, bool AMathData,
                          std::u16string_view AText);
  TGlyphInfo MeasureGlyphOnce(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, bool AMathData,
                              std::u16string_view AText);
  // MeasureGlyph of a code point's text, answered from the caches when measured before.
  TGlyphInfo MeasureCodePoint(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, bool AMathData, uint32_t AChar);
  // GetStringInfo answers from the caches a text it measured before at the same font and level.
  TStringInfo MeasureStringOnce(int32_t AFontHeight, int32_t ALevel, bool AShapeDtls, std::u16string_view AText);
  // Forgets what MeasureGlyph and GetStringInfo found on the calling thread.
  void ForgetMeasures();
  // The record's black box and next baseline point from its glyph's metrics, and its MATH
  // data; false (and the outline status) when the metrics cannot be read.
  bool MeasureGlyphBox(platform::ShapingFont& AFont, TGlyphInfo& AInfo);
  void FillMathData(TGlyphInfo& AInfo, int32_t ppem) const;
  uint16_t Substitute(uint16_t AGlyph, int32_t ALevel, bool AShapeDtls) const;
  // How laying out one run of text ended.
  enum class TRunResult : uint8_t { Ok, NotInFont, ShapeError, PlaceError, OutlineError };
  // Shapes AText as one run into ARun (the math font's glyphs in their script-level and
  // dotless forms), places it and measures it, the pen starting at ARun.NextBaselinePoint;
  // the run's italic correction is that of its last inked glyph. AHasBox: whether a glyph
  // inked the box. ACode: the text layer's code of a failed shape or place, -1 for a failed
  // outline query, else 0.
  TRunResult LayOutRun(platform::ShapingFont& AFont, std::u16string_view AText, platform::ScriptAnalysis AAnalysis,
                       int32_t ALevel, bool AShapeDtls, TStringItemInfo& ARun, bool& AHasBox, int32_t& ACode);
  // The construction's pick of a variant for a size in pixels (nearest, or smallest at least).
  using TVariantPick = uint16_t (TGlyphConstruction::*)(int32_t, int32_t, int32_t&, bool&) const;
  // FindGlyphBySize and FindGlyphByMinSize, by the construction's pick.
  bool FindSizedGlyph(const TMathSizeContext& AContext, uint16_t AGlyphId, bool AVertical, int32_t ASize,
                      TVariantPick APick, uint16_t& ANewGlyphId, int32_t& RealSize, bool& ACanAssembly);
  int32_t DrawAssembly(platform::DeviceContext* ADC, const TMathSizeContext& AContext, int32_t AX, int32_t AY,
                       int32_t AOffset, const TGlyphInfo& AInfo, bool AIsVertical,
                       const std::vector<TGlyphAssemblyPosition>& AAssembly, bool AClip);

  // One math constant read from the table at a pixel size and a style's kind.
  int32_t ReadMathConst(TMathConst AConst, int32_t APpem, bool ADisplay, bool ACramped) const;

  // Written only while FInitMutex is held and before FInitTried is set; read after it.
  bool FInit = false;
  std::atomic<bool> FInitTried{false};
  std::mutex FInitMutex;
  bool FUseSsty = true;
  bool FUseFlac = true;
  bool FUseDtls = true;
  std::u16string FFontname = kDefaultMathFontName;
  uint32_t FFontQuality = 0;
  std::unique_ptr<TMathTable> FMathTable;
  std::shared_ptr<platform::FontFace> FFace;
  std::u16string FLoadedFamily;
  // What MeasureGlyph found: by font record, script level, dotless and MATH-data wishes and
  // text. Emptied with the font records; bounded by kMaxMeasuredGlyphs.
  struct TGlyphKey {
    int32_t FontKey = 0;
    int32_t Level = 0;
    bool ShapeDtls = false;
    bool MathData = false;
    std::u16string Text;
    bool operator==(const TGlyphKey&) const = default;
  };
  struct TGlyphKeyHash {
    size_t operator()(const TGlyphKey& AKey) const;
  };
  static constexpr size_t kMaxMeasuredGlyphs = 4096;
  static constexpr size_t kMaxMeasuredStrings = 1024;
  // The math constants of a pixel size and style kind, each row read whole on first use.
  struct TConstRow {
    int32_t Ppem = 0;
    bool Display = false;
    bool Cramped = false;
    TMathConstValues Values;
  };
  // Room for every size command with its script sizes, in each style kind, at two zooms (a
  // full table starts afresh).
  static constexpr size_t kMaxConstRows = 128;
  // The row the last named-size context asked for, answered again without working out the
  // pixels per em while the next context asks for the same: kNoRow when there is none.
  static constexpr size_t kNoRow = static_cast<size_t>(-1);
  struct TConstRowHint {
    size_t Row = kNoRow;
    int32_t PixelsPerInch = 0;
    int32_t FontsizeDouble = 0;
    TMathStyle Style = TMathStyle::msDisplayStyle;
    TMathSize Size = TMathSize::msNormal;
  };
  // Pixels per em of named sizes answered before, one slot per style and size (8 by 16).
  struct TPpemMemo {
    bool Valid = false;
    int32_t PixelsPerInch = 0;
    int32_t FontsizeDouble = 0;
    int32_t Ppem = 0;
  };
  // A font record with its pixel height's cache key and when it was last used.
  struct TFontSlot {
    int32_t Key = 0;
    uint64_t Used = 0;
    TFontRecord Record;
    size_t Bytes = 0;  // what its shaping font held when last counted
  };
  // What one thread keeps of this manager between calls, for one reading of the font: a
  // thread has its own shaping fonts (HarfBuzz fonts and buffers, metrics and outline
  // caches), so threads measuring and drawing at once never share or lock them.
  struct TThreadCaches {
    TThreadCaches();  // counted by LiveThreadSets
    ~TThreadCaches();
    TThreadCaches(const TThreadCaches&) = delete;
    TThreadCaches& operator=(const TThreadCaches&) = delete;
    // At most kMaxFontRecords, in no order.
    std::vector<TFontSlot> FontCache;
    // Counts the uses of FontCache's records.
    uint64_t FontClock = 0;
    // The sum of the slots' Bytes, counted into the manager's FCacheBytes too.
    size_t Bytes = 0;
    // The slot whose shaping font GetShapingFont gave last (kNoSlot for none): its bytes are
    // counted when the thread moves to another height.
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t LastShaped = kNoSlot;
    size_t ShapingFontsMade = 0;
    std::unordered_map<TGlyphKey, TGlyphInfo, TGlyphKeyHash> Glyphs;
    // What MeasureCodePoint found, by code point; emptied with Glyphs.
    TGlyphCodeCache CodeGlyphs;
    // What GetStringInfo found, by the same keys (MathData false); emptied with Glyphs and
    // bounded by kMaxMeasuredStrings.
    std::unordered_map<TGlyphKey, TStringInfo, TGlyphKeyHash> Strings;
    // Bounded by kMaxConstRows.
    std::vector<TConstRow> ConstRows;
    TConstRowHint ConstRowHint;
    std::array<TPpemMemo, 8 * 16> PpemMemo{};
  };
  // The record of a height's cache key in the calling thread's set, made when new (the
  // record used longest ago making room); the reference holds until the next call.
  TFontRecord& FontRecordOf(int32_t AKey);
  // The record of a key in a thread's set, or null.
  static TFontSlot* FindFontSlot(TThreadCaches& ACaches, int32_t AKey);
  // Counts again what a slot's shaping font holds.
  void CountFontBytes(TThreadCaches& ACaches, TFontSlot& ASlot) const;
  // Takes a slot's bytes off the counts, before it is dropped or reused.
  void UncountFontBytes(TThreadCaches& ACaches, TFontSlot& ASlot) const;
  // Lets go of the thread's heights used longest ago, but AKeepKey's, while the manager's
  // fonts hold more than the budget; LastShaped becomes AKeepKey's slot.
  void TrimFontCache(TThreadCaches& ACaches, int32_t AKeepKey);
  // A link from a thread to its caches of a manager, followed only while Id is the
  // manager's caches id: a manager freed or renewed since never gets the id again.
  struct TCachesLink {
    uint64_t Id;  // 0 until the thread asks a manager
    TThreadCaches* Caches;
  };
  // The links of one thread; when the thread ends, it gives the sets they reach back to
  // their managers, which free them.
  struct TThreadLinks {
    std::vector<TCachesLink> Links;
    TThreadLinks() = default;
    TThreadLinks(const TThreadLinks&) = delete;
    TThreadLinks& operator=(const TThreadLinks&) = delete;
    ~TThreadLinks();
  };
  // The calling thread's caches of the last manager it asked.
  static inline thread_local TCachesLink tLastCaches{0, nullptr};
  TThreadCaches& Caches() const {
    const TCachesLink& slot = tLastCaches;
    if (slot.Id == FCachesId.load(std::memory_order_relaxed)) [[likely]]
      return *slot.Caches;
    return FindCaches();
  }
  // The calling thread's caches, made on first use.
  TThreadCaches& FindCaches() const;
  // Frees every thread's caches and gives the manager a new caches id: every thread starts
  // afresh at its next call.
  void RenewCaches();
  // Names the current set of per-thread caches; never 0, never used twice in the process.
  std::atomic<uint64_t> FCachesId{0};
  // The caches of every thread that asked the manager since its caches id was given; kept
  // under the lock of the live caches ids (see equation_manager.cpp).
  mutable std::vector<std::unique_ptr<TThreadCaches>> FThreadSets;
  // What the shaping fonts of all the sets hold, as counted (see TThreadCaches::Bytes).
  mutable std::atomic<size_t> FCacheBytes{0};
  std::atomic<size_t> FCacheBudget{kDefaultCacheBudget};
  // GetPixelsPerEm without the memo.
  int32_t WorkOutPixelsPerEm(const TMathSizeContext& AContext);
};

// The manager of a font name. The default name in any letter case gives the default
// manager; so does a name that is not an installed math font.
TEquationManager* GetEquationManager(const std::u16string& AFontname);
// The manager of AFontname, or of AFallbackFontname when AFontname only got the default.
TEquationManager* GetEquationManagerWithFallback(const std::u16string& AFontname,
                                                 const std::u16string& AFallbackFontname);
// True when AManager, got for AFontname, is only the default standing in for a font that is
// no math font of its own.
bool IsEquationManagerStandIn(const TEquationManager* AManager, const std::u16string& AFontname);
// Frees every manager; the next request starts a new registry.
void FreeEquationManagers();

}  // namespace formulant
