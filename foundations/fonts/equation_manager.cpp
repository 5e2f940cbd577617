/*
 * Loads a math font and, for a style, size and resolution, works out the pixel sizes, MATH
 * constants, kerns and font records of a layout; a registry hands out one manager per font name.
 * Measuring calls check that a font was loaded, turn the context into pixels per em and then look
 * in caches that belong to the calling thread. The manager owns the caches of its threads, and a
 * thread finds its own by the manager's current caches id. Loading a font or clearing the font
 * cache renews that id and frees the sets of all threads, so no other thread may be measuring with
 * the manager then.
 */
#include "foundations/fonts/equation_manager.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundations/text/ascii.h"
#include "foundations/units/math_round.h"
#include "foundations/text/unicode.h"
#include "platform/font_face.h"
#include "platform/font_library.h"
#include "platform/shaper.h"

namespace formulant {

namespace {

int32_t ClampPpem(int32_t ppem) { return platform::ClampPixelSize(ppem); }

// Unlike the integer overload this one keeps the fraction, so that an exact size can be scaled
// further before it is rounded.
double ClampPpem(double ppem) {
  if (!(ppem >= platform::kMinPixelSize)) return platform::kMinPixelSize;  // also NaN
  return std::min<double>(ppem, platform::kMaxPixelSize);
}

bool IsDisplay(TMathStyle s) { return s == TMathStyle::msDisplayStyle || s == TMathStyle::msDisplayStyleCramped; }

// The caches ids of the managers that exist, each with the current id only and its manager,
// under one lock that also guards every manager's sets of thread caches: a thread that misses
// its link, a thread that ends, and a manager freeing its sets take it. Made once and never
// freed, so that managers destroyed and threads ended at exit still find it.
struct TLiveCaches {
  std::mutex Mutex;
  std::unordered_map<uint64_t, const TEquationManager*> Owners;
  // An id is handed out once and not reused, so a link left from a renewed or destroyed manager
  // cannot match a newer one, even one at the same address. Starting at 1 leaves 0 free to mean no
  // caches, as the end of a thread sets it.
  uint64_t Next = 1;
};

TLiveCaches& LiveCaches() {
  static TLiveCaches* const live = new TLiveCaches;
  return *live;
}

// Counts the sets of all managers together. Relaxed order is enough, because no other data is read
// on the strength of this number.
std::atomic<size_t> GLiveThreadSets{0};

}  // namespace

TEquationManager::TThreadCaches::TThreadCaches() { GLiveThreadSets.fetch_add(1, std::memory_order_relaxed); }

TEquationManager::TThreadCaches::~TThreadCaches() { GLiveThreadSets.fetch_sub(1, std::memory_order_relaxed); }

size_t TEquationManager::LiveThreadSets() { return GLiveThreadSets.load(std::memory_order_relaxed); }

// Only takes a caches id and enters the manager among the live ones; no font is opened here.
TEquationManager::TEquationManager() { RenewCaches(); }

// The id leaves Owners under the lock, so a thread that ends afterwards finds no owner and does
// not touch this object. The vector is declared before the lock and therefore destroyed after it:
// the sets are freed once other threads can go on.
TEquationManager::~TEquationManager() {
  std::vector<std::unique_ptr<TThreadCaches>> sets;
  TLiveCaches& live = LiveCaches();
  std::lock_guard lock(live.Mutex);
  live.Owners.erase(FCachesId.load(std::memory_order_relaxed));
  sets.swap(FThreadSets);
}

// ---- life ----

void TEquationManager::Init() {
  // Loads again whatever was loaded before, whereas InitOnce leaves an earlier result alone.
  std::lock_guard lock(FInitMutex);
  Load();
}

// The flag is tested under the lock, so of several threads arriving together one loads and the
// others find it done. A load that found no font counts as tried too and is not repeated here; the
// answer is then false.
bool TEquationManager::InitOnce() {
  std::lock_guard lock(FInitMutex);
  if (!FInitTried.load(std::memory_order_relaxed)) Load();
  return FInit;
}

// Both callers hold FInitMutex. The font name that was set comes first, then the platform's
// fallbacks in their order; the first family that passes the name check, opens and yields a table
// wins. When none does, FMathTable is an empty table and not null, FFace is null and FInit stays
// false.
void TEquationManager::Load() {
  // The caches go first, since their font records refer to the former face and their measures were
  // taken with it.
  RenewCaches();
  FMathTable = std::make_unique<TMathTable>();
  FFace.reset();
  FLoadedFamily.clear();
  FInit = false;
  auto& library = platform::FontLibrary::Instance();
  std::vector<std::string> candidates{Utf16ToUtf8(FFontname)};
  for (const std::string& fallback : platform::MathFontFallbacks()) candidates.push_back(fallback);
  for (const std::string& family : candidates) {
    if (!TMathTable::IsValidMathFont(Utf8ToUtf16(family))) continue;
    auto face = library.OpenFamily(family);
    if (!face) continue;
    // Filled apart from FMathTable, so that a font whose reading breaks off half way leaves
    // nothing of itself in the manager.
    auto table = std::make_unique<TMathTable>();
    if (!table->FillFromFace(*face)) continue;  // damaged: try the next family
    FMathTable = std::move(table);
    FFace = std::move(face);
    // The family name as the library spells it is preferred to the candidate's spelling. It may
    // name a fallback and so differ from FFontname, which is how the registry tells that the
    // wanted font was not the one loaded.
    auto ref = library.FindFamily(family);
    FLoadedFamily = Utf8ToUtf16(ref ? ref->Family : family);
    FInit = true;
    break;
  }
  // Only now may other threads read what was found.
  FInitTried.store(true, std::memory_order_release);
}

// Drops the caches of all threads in one step. The old id is removed from Owners and a new one
// stored, so the next lookup in each thread finds no link for it and makes a fresh set. References
// into the old sets are dead after this call.
void TEquationManager::RenewCaches() {
  std::vector<std::unique_ptr<TThreadCaches>> sets;  // freed after the lock
  TLiveCaches& live = LiveCaches();
  std::lock_guard lock(live.Mutex);
  live.Owners.erase(FCachesId.load(std::memory_order_relaxed));
  sets.swap(FThreadSets);
  // Reset under the same lock an ending thread takes: that thread either subtracted its bytes
  // before, or finds its id without an owner and leaves the new count alone.
  FCacheBytes.store(0, std::memory_order_relaxed);
  const uint64_t id = live.Next++;
  live.Owners.emplace(id, this);
  FCachesId.store(id, std::memory_order_relaxed);
}

// Looks through the thread's own links for the current id and makes a set when none fits. The
// links belong to this thread, so only a miss needs the lock. The set returned lives until the
// caches are renewed, the manager is destroyed or the thread ends.
TEquationManager::TThreadCaches& TEquationManager::FindCaches() const {
  thread_local TThreadLinks links;
  const uint64_t id = FCachesId.load(std::memory_order_relaxed);
  TThreadCaches* caches = nullptr;
  for (const TCachesLink& link : links.Links)
    if (link.Id == id) caches = link.Caches;
  if (!caches) {
    TLiveCaches& live = LiveCaches();
    std::lock_guard lock(live.Mutex);
    // Links to managers freed or renewed since lead nowhere: their sets are gone.
    std::erase_if(links.Links, [&live](const TCachesLink& link) { return live.Owners.count(link.Id) == 0; });
    // The manager owns the set and the link holds a plain pointer. Each set is allocated by
    // itself, so its address stays the same while FThreadSets grows or loses other entries.
    caches = FThreadSets.emplace_back(std::make_unique<TThreadCaches>()).get();
    links.Links.push_back({id, caches});
  }
  // The id is kept beside the pointer, because the pointer is good only for the manager and the
  // renewal it was made for.
  tLastCaches = {id, caches};
  return *caches;
}

// Gives back the sets of a thread that ends, so that a long-lived manager does not gather the
// caches of finished threads. A link whose id has no owner is skipped: its set was freed when the
// manager was renewed or destroyed.
TEquationManager::TThreadLinks::~TThreadLinks() {
  // Cleared before the sets are freed, so that nothing that runs later on this thread follows the
  // pointer into one of them.
  tLastCaches = {0, nullptr};
  std::vector<std::unique_ptr<TThreadCaches>> sets;  // freed after the lock
  TLiveCaches& live = LiveCaches();
  std::lock_guard lock(live.Mutex);
  for (const TCachesLink& link : Links) {
    auto owner = live.Owners.find(link.Id);
    if (owner == live.Owners.end()) continue;
    auto& owned = owner->second->FThreadSets;
    auto it = std::find_if(owned.begin(), owned.end(), [&link](const auto& set) { return set.get() == link.Caches; });
    if (it == owned.end()) continue;
    owner->second->FCacheBytes.fetch_sub((*it)->Bytes, std::memory_order_relaxed);
    sets.push_back(std::move(*it));
    owned.erase(it);
  }
}

namespace {

// A field added to TCacheCounts needs a line here as well, or the total over the managers leaves
// it out.
void AddCounts(TEquationManager::TCacheCounts& ATotal, const TEquationManager::TCacheCounts& AMore) {
  ATotal.ThreadSets += AMore.ThreadSets;
  ATotal.FontRecords += AMore.FontRecords;
  ATotal.ShapingFonts += AMore.ShapingFonts;
  ATotal.Glyphs += AMore.Glyphs;
  ATotal.Strings += AMore.Strings;
  ATotal.ConstRows += AMore.ConstRows;
  ATotal.Bytes += AMore.Bytes;
  ATotal.ShapingFontsMade += AMore.ShapingFontsMade;
}

}  // namespace

// Adds up the sets of all threads of this manager. Bytes is asked anew from the shaping fonts and
// is not the running FCacheBytes, so the two can differ while a font has grown since
// CountFontBytes last booked it.
TEquationManager::TCacheCounts TEquationManager::CacheCounts() const {
  TCacheCounts counts;
  std::lock_guard lock(LiveCaches().Mutex);
  for (const auto& set : FThreadSets) {
    ++counts.ThreadSets;
    counts.FontRecords += set->FontCache.size();
    for (const TFontSlot& slot : set->FontCache) {
      // A record starts without a shaping font; until it has one it counts as a record only.
      if (!slot.Record.UCache) continue;
      ++counts.ShapingFonts;
      counts.Bytes += static_cast<const platform::ShapingFont*>(slot.Record.UCache.get())->MemoryUse();
    }
    counts.ShapingFontsMade += set->ShapingFontsMade;
    counts.Glyphs += set->Glyphs.size() + set->CodeGlyphs.Count();
    counts.Strings += set->Strings.size();
    counts.ConstRows += set->ConstRows.size();
  }
  return counts;
}

// The managers are listed under the lock, but counted after it is released: CacheCounts locks the
// same mutex, which is not recursive, so holding it here would block for ever. The managers must
// therefore outlive the call.
TEquationManager::TCacheCounts TEquationManager::AllCacheCounts() {
  std::vector<const TEquationManager*> managers;
  {
    TLiveCaches& live = LiveCaches();
    std::lock_guard lock(live.Mutex);
    for (const auto& [id, manager] : live.Owners) managers.push_back(manager);
  }
  TCacheCounts total;
  for (const TEquationManager* manager : managers) AddCounts(total, manager->CacheCounts());
  return total;
}

// Loads at once and so renews the caches as well. Fontname is afterwards the name asked for, while
// LoadedFamily tells what was really opened.
void TEquationManager::SetFontname(const std::u16string& AFontname) {
  FFontname = AFontname;
  Init();
}

// ---- sizes ----

int32_t TEquationManager::StylePercent(TMathStyle AStyle) const {
  // Reads FMathTable unchecked, so callers come here only after CheckInit has succeeded.
  switch (ScriptLevel(AStyle)) {
    case 1: return FMathTable->MathConsts().ScriptPercentScaleDown();
    case 2: return FMathTable->MathConsts().ScriptScriptPercentScaleDown();
    default: return 100;
  }
}

// A font height is the pixels per em with a minus sign. CacheKey folds both signs into one key.
int32_t TEquationManager::GetBaseFontHeight(const TMathSizeContext& AContext) { return -GetBasePixelsPerEm(AContext); }

// Ignores the style and math size of the context. FontsizeDouble counts half points, hence 144 and
// not 72: 24 at 96 pixels per inch gives 24 * 96 / 144 = 16 pixels per em.
int32_t TEquationManager::GetBasePixelsPerEm(const TMathSizeContext& AContext) {
  if (!CheckInit()) return 0;
  return ClampPpem(MulDiv(AContext.FontsizeDouble, AContext.PixelsPerInch, 144));
}

// The fraction by which FontsizeDouble times the resolution is multiplied. 1/144 is the normal
// size, so a fraction times 144 is its scale: 7/1440 is 0.7, 1/120 is 1.2 and 1/288 is 0.5. The
// two sizes taken from the font put its percentage over 14400, so 70 percent is again 0.7; without
// a font they give 0. A size without a case of its own, msCustom among them, gets 1/144.
void TEquationManager::GetMathSizeRatio(TMathSize AMathSize, int32_t& ANumerator, int32_t& ADenominator) {
  const bool haveTable = CheckInit();
  switch (AMathSize) {
    case TMathSize::msTiny1: ANumerator = 1; ADenominator = 288; break;
    case TMathSize::msFontScriptScript:
      ANumerator = haveTable ? FMathTable->MathConsts().ScriptScriptPercentScaleDown() : 0;
      ADenominator = 14400;
      break;
    case TMathSize::msTiny2: ANumerator = 3; ADenominator = 720; break;
    case TMathSize::msScript: ANumerator = 7; ADenominator = 1440; break;
    case TMathSize::msFontScript:
      ANumerator = haveTable ? FMathTable->MathConsts().ScriptPercentScaleDown() : 0;
      ADenominator = 14400;
      break;
    case TMathSize::msSmall: ANumerator = 1; ADenominator = 180; break;
    case TMathSize::msFootnote: ANumerator = 9; ADenominator = 1440; break;
    case TMathSize::msLarge1: ANumerator = 1; ADenominator = 120; break;
    case TMathSize::msLarge2: ANumerator = 1; ADenominator = 100; break;
    case TMathSize::msLarge3: ANumerator = 3; ADenominator = 250; break;
    case TMathSize::msHuge1: ANumerator = 9; ADenominator = 625; break;
    case TMathSize::msHuge2: ANumerator = 54; ADenominator = 3125; break;
    default: ANumerator = 1; ADenominator = 144; break;
  }
}

// Keeps one result per pair of style and named size, for the resolution and base size last asked.
// Style 2 with size 5 uses entry 2 * 16 + 5 = 37. A custom size goes round the memo, because its
// result also depends on SizeEx, which the memo does not hold.
int32_t TEquationManager::GetPixelsPerEm(const TMathSizeContext& AContext) {
  if (!CheckInit()) return 0;
  const auto style = static_cast<size_t>(AContext.Style);
  const auto size = static_cast<size_t>(AContext.Size);
  if (AContext.Size != TMathSize::msCustom && style < 8 && size < 16) {
    TPpemMemo& memo = Caches().PpemMemo[style * 16 + size];
    if (!memo.Valid || memo.PixelsPerInch != AContext.PixelsPerInch || memo.FontsizeDouble != AContext.FontsizeDouble) {
      memo = {true, AContext.PixelsPerInch, AContext.FontsizeDouble, WorkOutPixelsPerEm(AContext)};
    }
    return memo.Ppem;
  }
  return WorkOutPixelsPerEm(AContext);
}

// A named size is worked out in a single multiplication and division, so it is rounded once and
// not again for the style. A custom size takes the exact value and rounds that.
int32_t TEquationManager::WorkOutPixelsPerEm(const TMathSizeContext& AContext) {
  if (AContext.Size != TMathSize::msCustom) {
    int32_t n = 1;
    int32_t d = 144;
    GetMathSizeRatio(AContext.Size, n, d);
    if (ScriptLevel(AContext.Style) == 0) {
      return ClampPpem(MulDiv(AContext.FontsizeDouble, SaturateToInt32(int64_t{AContext.PixelsPerInch} * n), d));
    }
    // The products are formed in 64 bits and saturated, so a large resolution cannot wrap round.
    // With FontsizeDouble 24, 96 pixels per inch, 70 percent and the ratio 1/144 this is 24 * 6720
    // / 14400 = 11.2, which becomes 11.
    const int64_t percent = StylePercent(AContext.Style);
    return ClampPpem(MulDiv(AContext.FontsizeDouble, SaturateToInt32(int64_t{AContext.PixelsPerInch} * percent * n),
                            SaturateToInt32(int64_t{d} * 100)));
  }
  return ClampPpem(Round(GetPixelsPerEmExact(AContext)));
}

// The size before rounding, for lengths that would otherwise multiply the rounding error. It is
// clamped to the same limits as the whole number.
double TEquationManager::GetPixelsPerEmExact(const TMathSizeContext& AContext) {
  if (!CheckInit()) return 0;
  const double percent = StylePercent(AContext.Style);
  double pixels;
  if (AContext.Size != TMathSize::msCustom) {
    int32_t n = 1;
    int32_t d = 144;
    GetMathSizeRatio(AContext.Size, n, d);
    pixels = double(AContext.PixelsPerInch) * AContext.FontsizeDouble * percent * n / (double(d) * 100);
  } else {
    // Works on a copy, since Normalize changes the size. The ratio passed in is the font's
    // x-height to its em, or 0.43 when the em size is 0. A dimension other than point or em after
    // that leaves points at 0, and the result is then the least pixel size.
    TMathSizeEx size = AContext.SizeEx;
    const int32_t em = FMathTable->EmSize();
    size.Normalize(em ? double(FMathTable->ExSize()) / em : 0.43, AContext.PixelsPerInch);
    double points = 0;
    if (size.Dimension == TSizeDimension::sdPoint) points = size.Value;
    else if (size.Dimension == TSizeDimension::sdEm)
      points = AContext.FontsizeDouble / 2.0 * size.Value;
    // 7200 is 72 points per inch times 100 percent. A size of 2 em with FontsizeDouble 24 is 24
    // points, and at 96 pixels per inch in a full-size style 24 * 96 * 100 / 7200 = 32 pixels.
    pixels = points * AContext.PixelsPerInch * percent / 7200;
  }
  return ClampPpem(pixels);
}

int32_t TEquationManager::GetFontHeight(const TMathSizeContext& AContext) { return -GetPixelsPerEm(AContext); }

int32_t TEquationManager::ConvertDesignToPixel(const TMathSizeContext& AContext, int32_t AValue) {
  if (!CheckInit()) return 0;
  return ConvertDesignToPixel(AValue, GetPixelsPerEm(AContext));
}

// Scales font units by the ratio of pixels to units per em: 250 units of a 1000 unit em at 40
// pixels per em are 10 pixels.
int32_t TEquationManager::ConvertDesignToPixel(int32_t AValue, int32_t ppem) {
  if (!CheckInit()) return 0;
  return MulDiv(AValue, ppem, FMathTable->EmSize());
}

// b is the length in pixels as if ASize were inches; each fixed unit divides it by how many of
// that unit make an inch. 10 sdPoint at 96 pixels per inch are 960 / 72.27 = 13.28, rounded to 13.
// sdBigPoint uses 72 to the inch, and sdScaledPoint 65536 times 72.27.
int32_t TEquationManager::GetSize(double ASize, TSizeDimension ADimension, const TMathSizeContext& AContext) {
  if (!CheckInit()) return 0;
  constexpr double kDidot = 1238.0 / 1157.0;
  const double b = AContext.PixelsPerInch * ASize;
  // Called only by the units that depend on the font, so the fixed ones do not pay for it. It is
  // the unrounded size, because ASize may be large and would multiply an error.
  auto ppem = [&] { return GetPixelsPerEmExact(AContext); };
  switch (ADimension) {
    case TSizeDimension::sdPoint: return Round(b / 72.27);
    case TSizeDimension::sdPica: return Round(b * 12 / 72.27);
    case TSizeDimension::sdInch: return Round(b);
    case TSizeDimension::sdBigPoint: return Round(b / 72);
    case TSizeDimension::sdCentimeter: return Round(b / 2.54);
    case TSizeDimension::sdMillimeter: return Round(b / 25.4);
    case TSizeDimension::sdDidotPoint: return Round(b * kDidot / 72.27);
    case TSizeDimension::sdCicero: return Round(b * 12 * kDidot / 72.27);
    case TSizeDimension::sdScaledPoint: return Round(b / 4736286.72);
    case TSizeDimension::sdPixel: return Round(ASize);
    case TSizeDimension::sdEm: return Round(ASize * ppem());
    case TSizeDimension::sdEx: {
      const int32_t em = FMathTable->EmSize();
      return em ? Round(ASize * ppem() * FMathTable->ExSize() / em) : 0;
    }
    case TSizeDimension::sdMu: return Round(ASize * ppem() / 18);
  }
  return 0;
}

// 18 mu make one em, so 4 mu at 36 pixels per em are 8 pixels. This starts from the whole pixels
// per em, while GetSize with sdMu starts from the exact size, so the two may differ by rounding.
int32_t TEquationManager::GetMuSpace(const TMathSizeContext& AContext, int32_t AMuSize) {
  if (!CheckInit()) return 0;
  return MulDiv(GetPixelsPerEm(AContext), AMuSize, 18);
}

// The width is the advance of the font's own space character of that kind. A type without a
// character here and a glyph that could not be measured both give 0.
int32_t TEquationManager::GetSpaceSize(TMathSpaceType ASpaceType, const TMathSizeContext& AContext) {
  uint32_t ch;
  switch (ASpaceType) {
    case TMathSpaceType::mstNormal: ch = 0x0020; break;
    case TMathSpaceType::mstFigure: ch = 0x2007; break;
    case TMathSpaceType::mstPunct: ch = 0x2008; break;
    default: return 0;
  }
  const TGlyphInfo info = GetGlyphInfoByUCS4(AContext, false, ch);
  return info.Status == TGlyphStatus::gsOK ? info.NextBaselinePoint.X : 0;
}

// Returns the smaller of two sizes. A named result leaves ASizeEx at 1 em; with a custom result
// ASizeEx holds the size. Two named sizes are compared by their ratios and two equal custom ones
// are passed through; otherwise both are brought to a TMathSizeEx and compared there. A tie keeps
// the left size.
TMathSize TEquationManager::GetMinMathSize(const TMathSizeContext& ABase, TMathSize ALeftSize,
                                           const TMathSizeEx& ALeftSizeEx, TMathSize ARightSize,
                                           const TMathSizeEx& ARightSizeEx, TMathSizeEx& ASizeEx) {
  ASizeEx = TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm);
  const TMathSize custom = TMathSize::msCustom;
  if (ALeftSize == ARightSize && ALeftSize != custom) return ALeftSize;
  if (ALeftSize != custom && ARightSize != custom) {
    int32_t ln = 1, ld = 144, rn = 1, rd = 144;
    GetMathSizeRatio(ALeftSize, ln, ld);
    GetMathSizeRatio(ARightSize, rn, rd);
    // Cross-multiplied to compare the fractions without dividing. Left 7/1440 and right 1/180 give
    // 1 * 1440 against 7 * 180 = 1260; the right is not smaller, so the left stays.
    return int64_t{rn} * ld < int64_t{ln} * rd ? ARightSize : ALeftSize;
  }
  if (ALeftSize == custom && ARightSize == custom && ALeftSizeEx.IsEqual(ARightSizeEx)) {
    ASizeEx = ALeftSizeEx;
    return custom;
  }
  const bool haveTable = CheckInit();
  const int32_t scriptPercent = haveTable ? FMathTable->MathConsts().ScriptPercentScaleDown() : 0;
  const int32_t scriptScriptPercent = haveTable ? FMathTable->MathConsts().ScriptScriptPercentScaleDown() : 0;
  const int32_t em = haveTable ? FMathTable->EmSize() : 0;
  const double exSize = em ? double(FMathTable->ExSize()) / em : 0.43;
  auto asSizeEx = [&](TMathSize size, const TMathSizeEx& sizeEx) {
    if (size != custom) return TMathSizeEx::FromMathSize(size, scriptScriptPercent, scriptPercent);
    TMathSizeEx s = sizeEx;
    s.Normalize(exSize, ABase.PixelsPerInch);
    return s;
  };
  const TMathSizeEx left = asSizeEx(ALeftSize, ALeftSizeEx);
  const TMathSizeEx right = asSizeEx(ARightSize, ARightSizeEx);
  if (left.Dimension == right.Dimension) {
    ASizeEx = right.Value < left.Value ? right : left;  // a value that is not a number keeps the left
  } else {
    // Points and ems are made comparable through the base size, which counts half points: 6 points
    // with FontsizeDouble 24 are 6 * 2 / 24 = 0.5 em. A base size of 0 would divide by zero and
    // counts as 1 em.
    auto inEm = [&](const TMathSizeEx& s) {
      if (s.Dimension == TSizeDimension::sdEm) return s.Value;
      if (s.Dimension == TSizeDimension::sdPoint) {
        return ABase.FontsizeDouble != 0 ? s.Value * 2 / ABase.FontsizeDouble : 1.0;
      }
      return 1.0;
    };
    ASizeEx = TMathSizeEx::GetSizeEx(std::min(inEm(left), inEm(right)), TSizeDimension::sdEm);
  }
  return custom;
}

// Taken at the base size whatever the style and math size of the context, unlike mcAxisHeight from
// GetMathConst, which follows them.
int32_t TEquationManager::GetAxisHeight(const TMathSizeContext& ABase) {
  if (!CheckInit()) return 0;
  return FMathTable->MathConsts().AxisHeight().GetValue(static_cast<uint16_t>(GetBasePixelsPerEm(ABase)));
}

int32_t TEquationManager::GetMathConst(TMathConst AConst, const TMathSizeContext& AContext) {
  const auto index = static_cast<size_t>(AConst);
  if (index >= size_t{kMathConstCount}) return 0;  // no constant of the pack
  return GetMathConsts(AContext).Values[index];
}

// Gives all constants of a context as one row, made at the first request and then shared. The hint
// answers a repeated named context without working out its pixels per em or searching. The
// reference holds until the row table is emptied or the caches are renewed, so callers should not
// keep it across other requests.
const TMathConstValues& TEquationManager::GetMathConsts(const TMathSizeContext& AContext) {
  static const TMathConstValues none;
  if (!CheckInit()) return none;
  TThreadCaches& caches = Caches();
  std::vector<TConstRow>& rows = caches.ConstRows;
  TConstRowHint& hint = caches.ConstRowHint;
  const bool named = AContext.Size != TMathSize::msCustom;
  if (named && hint.Row != kNoRow && hint.Style == AContext.Style && hint.Size == AContext.Size &&
      hint.PixelsPerInch == AContext.PixelsPerInch && hint.FontsizeDouble == AContext.FontsizeDouble) {
    return rows[hint.Row].Values;
  }
  const int32_t ppem = GetPixelsPerEm(AContext);
  const bool display = IsDisplay(AContext.Style);
  const bool cramped = IsCramped(AContext.Style);
  size_t found = 0;
  // The key is just what ReadMathConst depends on, so contexts that differ in resolution or base
  // size share a row when they come to the same pixels per em and the same two style flags.
  while (found < rows.size()) {
    const TConstRow& row = rows[found];
    if (row.Ppem == ppem && row.Display == display && row.Cramped == cramped) break;
    ++found;
  }
  if (found == rows.size()) {
    // A full table is emptied as a whole, which ends the life of rows handed out earlier.
    if (rows.size() >= kMaxConstRows) rows.clear();
    rows.reserve(kMaxConstRows);  // rows stay where they are while the table fills
    found = rows.size();
    TConstRow& row = rows.emplace_back();
    row.Ppem = ppem;
    row.Display = display;
    row.Cramped = cramped;
    for (size_t i = 0; i < row.Values.Values.size(); ++i) {
      row.Values.Values[i] = ReadMathConst(static_cast<TMathConst>(i), ppem, display, cramped);
    }
  }
  // Set after each search, because emptying the table may have put another row at the remembered
  // index. A custom size clears the hint: the hint has no SizeEx, so two custom sizes would look
  // alike to it.
  hint = named ? TConstRowHint{found, AContext.PixelsPerInch, AContext.FontsizeDouble, AContext.Style, AContext.Size}
               : TConstRowHint{};
  return rows[found].Values;
}

// Reads one constant straight from the font's table, without a cache. The caller has loaded the
// font and keeps APpem within 16 bits, since it is narrowed for GetValue. APpem need not be a size
// on screen: the em size itself is passed to get design values.
int32_t TEquationManager::ReadMathConst(TMathConst AConst, int32_t APpem, bool ADisplay, bool ACramped) const {
  const int32_t ppemInt = APpem;
  const auto ppem = static_cast<uint16_t>(ppemInt);
  const TMathConstants& c = FMathTable->MathConsts();
  const int32_t em = FMathTable->EmSize();
  const int32_t lineHeight = FMathTable->FontMetrics().LineHeight;
  const bool display = ADisplay;
  const bool cramped = ACramped;
  auto pick = [&](bool first, const TMathValue& a, const TMathValue& b) { return (first ? a : b).GetValue(ppem); };
  // A rule the font draws stays visible at small sizes: never thinner than one pixel.
  auto rule = [&](const TMathValue& AValue) {
    // A rule of 40 units in a 1000 unit em at 10 pixels per em is 0.4 pixel and comes out as 1. A
    // thickness of 0 or less in the font stays as it is, so a font can still ask for no rule.
    const int32_t pixels = AValue.GetValue(ppem);
    return AValue.Value() > 0 && ppem > 0 ? std::max(pixels, 1) : pixels;
  };
  using C = TMathConst;
  switch (AConst) {
    case C::mcAccentBaseHeight: return c.AccentBaseHeight().GetValue(ppem);
    case C::mcFlattenedAccentBaseHeight: return c.FlattenedAccentBaseHeight().GetValue(ppem);
    case C::mcScriptAfterSpace: return c.SpaceAfterScript().GetValue(ppem);
    case C::mcSuperScriptShiftUp: return pick(cramped, c.SuperscriptShiftUpCramped(), c.SuperscriptShiftUp());
    case C::mcSuperScriptBaselineDropMax: return c.SuperscriptBaselineDropMax().GetValue(ppem);
    case C::mcSuperScriptBottomMin: return c.SuperscriptBottomMin().GetValue(ppem);
    case C::mcSubScriptShiftDown: return c.SubscriptShiftDown().GetValue(ppem);
    case C::mcSubScriptBaselineDropMin: return c.SubscriptBaselineDropMin().GetValue(ppem);
    case C::mcSubscriptTopMax: return c.SubscriptTopMax().GetValue(ppem);
    case C::mcSubSuperScriptGapMin: return c.SubSuperscriptGapMin().GetValue(ppem);
    case C::mcSuperScriptBottomMaxWithSubScript: return c.SuperscriptBottomMaxWithSubscript().GetValue(ppem);
    case C::mcUpperLimitBaselineRiseMin: return c.UpperLimitBaselineRiseMin().GetValue(ppem);
    case C::mcUpperLimitGapMin: return c.UpperLimitGapMin().GetValue(ppem);
    case C::mcLowerLimitBaselineDropMin: return c.LowerLimitBaselineDropMin().GetValue(ppem);
    case C::mcLowerLimitGapMin: return c.LowerLimitGapMin().GetValue(ppem);
    case C::mcAxisHeight: return c.AxisHeight().GetValue(ppem);
    case C::mcFractionNumeratorShiftUp:
      return pick(display, c.FractionNumeratorDisplayStyleShiftUp(), c.FractionNumeratorShiftUp());
    case C::mcFractionNumeratorGapMin:
      return pick(display, c.FractionNumDisplayStyleGapMin(), c.FractionNumeratorGapMin());
    case C::mcFractionDenominatorShiftDown:
      return pick(display, c.FractionDenominatorDisplayStyleShiftDown(), c.FractionDenominatorShiftDown());
    case C::mcFractionDenominatorGapMin:
      return pick(display, c.FractionDenomDisplayStyleGap(), c.FractionDenominatorGapMin());
    case C::mcFractionRuleThickness: return rule(c.FractionRuleThickness());
    case C::mcSkewedFractionHorizontalGap: return c.SkewedFractionHorizontalGap().GetValue(ppem);
    case C::mcSkewedFractionVerticalGap: return c.SkewedFractionVerticalGap().GetValue(ppem);
    case C::mcStackTopShiftUp: return pick(display, c.StackTopDisplayStyleShiftUp(), c.StackTopShiftUp());
    case C::mcStackBottomShiftDown:
      return pick(display, c.StackBottomDisplayStyleShiftDown(), c.StackBottomShiftDown());
    case C::mcStackGapMin: return pick(display, c.StackDisplayStyleGapMin(), c.StackGapMin());
    case C::mcRadicalRuleThickness: return rule(c.RadicalRuleThickness());
    case C::mcRadicalVerticalGap: return pick(display, c.RadicalDisplayStyleVerticalGap(), c.RadicalVerticalGap());
    case C::mcRadicalExtraAscender: return c.RadicalExtraAscender().GetValue(ppem);
    case C::mcRadicalKernBeforeDegree: return c.RadicalKernBeforeDegree().GetValue(ppem);
    case C::mcRadicalKernAfterDegree: return c.RadicalKernAfterDegree().GetValue(ppem);
    case C::mcOverbarVerticalGap: return c.OverbarVerticalGap().GetValue(ppem);
    case C::mcOverbarRuleThickness: return rule(c.OverbarRuleThickness());
    case C::mcOverbarExtraAscender: return c.OverbarExtraAscender().GetValue(ppem);
    case C::mcUnderbarVerticalGap: return c.UnderbarVerticalGap().GetValue(ppem);
    case C::mcUnderbarRuleThickness: return rule(c.UnderbarRuleThickness());
    // The font's table calls this value a descender, because the extra room of an underbar lies
    // below it.
    case C::mcUnderbarExtraAscender: return c.UnderbarExtraDescender().GetValue(ppem);
    case C::mcStretchStackTopShiftUp: return c.StretchStackTopShiftUp().GetValue(ppem);
    case C::mcStretchStackBottomShiftDown: return c.StretchStackBottomShiftDown().GetValue(ppem);
    case C::mcStretchStackGapAboveMin: return c.StretchStackGapAboveMin().GetValue(ppem);
    case C::mcStretchStackGapBelowMin: return c.StretchStackGapBelowMin().GetValue(ppem);
    // The MATH table has no constants for matrices, so these come from the font's line height:
    // 1200 units in a 1000 unit em at 20 pixels per em give 24.
    case C::mcMatrixVerticalShift:
    case C::mcMatrixHorzShift:
    case C::mcMatrixHorzGapMin:
    case C::mcBaseLineHeight: return MulDiv(lineHeight, ppemInt, em);
    // Rows of a matrix keep the same distance as the two parts of a stack.
    case C::mcMatrixVerticalGapMin: return pick(display, c.StackDisplayStyleGapMin(), c.StackGapMin());
    // Half the line height, by doubling the divisor: 12 pixels where the full height is 24.
    case C::mcMatrixVerticalLineGapMin:
    case C::mcMatrixHorzLineGapMin: return MulDiv(lineHeight, ppemInt, SaturateToInt32(int64_t{em} * 2));
    case C::mcMatrixVerticalBetweenLinesGapMin:
    case C::mcMatrixHorzBetweenLinesGapMin: return c.OverbarExtraAscender().GetValue(ppem);
    case C::mcMatrixLineThickness: return rule(c.OverbarRuleThickness());
  }
  return 0;
}

// Gives the constants as fractions of the em, for display style that is not cramped. On false AEm
// is left untouched. The em must fit 16 bits because ReadMathConst narrows it.
bool TEquationManager::GetMathConstsEm(std::array<double, kMathConstCount>& AEm) {
  if (!CheckInit()) return false;
  const int32_t em = FMathTable->EmSize();
  // At as many pixels per em as the font has units, a constant in pixels is its design value.
  if (em <= 0 || em > 0xFFFF) return false;
  for (size_t i = 0; i < AEm.size(); ++i)
    AEm[i] = static_cast<double>(ReadMathConst(static_cast<TMathConst>(i), em, true, false)) / em;
  return true;
}

// Scales the design value by the unrounded pixels per em, so the result has a fraction and the one
// pixel minimum of rules does not apply: 40 units of 1000 at 11.2 pixels per em are 0.448. With an
// em size outside 1 to 65535 the whole-pixel value is returned instead.
double TEquationManager::GetMathConstExact(TMathConst AConst, const TMathSizeContext& AContext) {
  if (static_cast<size_t>(AConst) >= size_t{kMathConstCount} || !CheckInit()) return 0;
  const int32_t em = FMathTable->EmSize();
  if (em <= 0 || em > 0xFFFF) return GetMathConst(AConst, AContext);
  const double design = ReadMathConst(AConst, em, IsDisplay(AContext.Style), IsCramped(AContext.Style));
  return design * GetPixelsPerEmExact(AContext) / em;
}

// These values are not scaled to the context: three are percentages, and
// mcDisplayOperatorMinHeight is in design units, which ConvertDesignToPixel turns into pixels.
int32_t TEquationManager::GetMathConst2(TMathConst2 AConst) {
  if (!CheckInit()) return 0;
  const TMathConstants& c = FMathTable->MathConsts();
  switch (AConst) {
    case TMathConst2::mcDisplayOperatorMinHeight: return c.DisplayOperatorMinHeight();
    case TMathConst2::mcRadicalDegreeBottomRaisePercent: return c.RadicalDegreeBottomRaisePercent();
    case TMathConst2::mcScriptPercentScaleDown: return c.ScriptPercentScaleDown();
    case TMathConst2::mcScriptScriptPercentScaleDown: return c.ScriptScriptPercentScaleDown();
  }
  return 0;
}

// ---- kerning and substitutions ----

const TGlyphKernInfo* TEquationManager::GetKernInfo(uint16_t AGlyph) {
  if (!CheckInit()) return nullptr;
  return FMathTable->GlyphInfo().KernInfo().Find(AGlyph);
}

int32_t TEquationManager::GetKernShift(uint16_t AGlyph, TMathKernArea AArea, int32_t AHeight,
                                       const TMathSizeContext& AContext) {
  const TGlyphKernInfo* info = GetKernInfo(AGlyph);
  if (!info) return 0;
  const int32_t ppem = GetPixelsPerEm(AContext);
  return info->GetKern(AArea, AHeight, static_cast<uint16_t>(ppem));
}

// Does not load the font: while there is no table, or with the feature switched off, the answer is
// false.
bool TEquationManager::CanShapeFlacGlyph(uint16_t AGlyphId, uint16_t& ANewGlyphId) const {
  return FUseFlac && FMathTable && FMathTable->FlacSubstituion().CanShape(AGlyphId, ANewGlyphId);
}

bool TEquationManager::CanShapeDtlsGlyph(uint16_t AGlyphId, uint16_t& ANewGlyphId) const {
  return FUseDtls && FMathTable && FMathTable->DtlsSubstituion().CanShape(AGlyphId, ANewGlyphId);
}

// ---- fonts by pixel height ----

int32_t TEquationManager::CacheKey(int32_t AFontHeight) {
  // Widened first, because the least 32-bit number has no positive counterpart. Heights 16 and -16
  // both give the key -16, and heights outside the pixel size limits share the key of the limit.
  const int64_t h = AFontHeight;
  return -platform::ClampPixelSize(SaturateToInt32(h < 0 ? -h : h));
}

TFontRecord TEquationManager::GetFont(const TMathSizeContext& AContext) {
  if (!CheckInit()) return {};
  return GetFontRecord(GetFontHeight(AContext));
}

TFontRecord TEquationManager::GetFontFromHeight(int32_t AFontHeight) { return GetFontRecord(AFontHeight); }

// A hit also stamps the slot as the latest used, so even looking a height up protects it from
// being the next one replaced.
TEquationManager::TFontSlot* TEquationManager::FindFontSlot(TThreadCaches& ACaches, int32_t AKey) {
  for (TFontSlot& slot : ACaches.FontCache) {
    if (slot.Key == AKey) {
      slot.Used = ++ACaches.FontClock;
      return &slot;
    }
  }
  return nullptr;
}

// Finds the record of a key or makes one that has the face and pixel size but no shaping font yet.
// Once the table is full, the slot unused for longest is taken over. The reference is good only
// until a later call replaces or moves that slot.
TFontRecord& TEquationManager::FontRecordOf(int32_t AKey) {
  TThreadCaches& caches = Caches();
  if (TFontSlot* slot = FindFontSlot(caches, AKey)) [[likely]]
    return slot->Record;
  std::vector<TFontSlot>& slots = caches.FontCache;
  TFontSlot* slot;
  if (slots.size() < kMaxFontRecords) {
    // Room for the full table is taken at once, so adding slots does not move the ones in use.
    slots.reserve(kMaxFontRecords);
    slot = &slots.emplace_back();
  } else {
    slot = &*std::min_element(slots.begin(), slots.end(),
                              [](const TFontSlot& a, const TFontSlot& b) { return a.Used < b.Used; });
    // Must come before the slot is overwritten, or the bytes of the font it held would stay in
    // both counts.
    UncountFontBytes(caches, *slot);
  }
  *slot = {AKey, ++caches.FontClock, TFontRecord{FFace, -AKey, nullptr}, 0};
  return slot->Record;
}

// Books the change in a font's memory since it was last booked, in the thread's count and in the
// manager's count over all threads. From 300 to 200 bytes the unsigned growth wraps, and adding it
// lowers both counts by 100.
void TEquationManager::CountFontBytes(TThreadCaches& ACaches, TFontSlot& ASlot) const {
  const auto* font = static_cast<const platform::ShapingFont*>(ASlot.Record.UCache.get());
  const size_t now = font ? font->MemoryUse() : 0;
  if (now == ASlot.Bytes) [[likely]]
    return;
  const size_t growth = now - ASlot.Bytes;  // modulo: a font that was replaced may hold less
  ASlot.Bytes = now;
  ACaches.Bytes += growth;
  FCacheBytes.fetch_add(growth, std::memory_order_relaxed);
}

// Zeroing the slot's own figure makes a second call for the same slot take nothing more away.
void TEquationManager::UncountFontBytes(TThreadCaches& ACaches, TFontSlot& ASlot) const {
  ACaches.Bytes -= ASlot.Bytes;
  FCacheBytes.fetch_sub(ASlot.Bytes, std::memory_order_relaxed);
  ASlot.Bytes = 0;
}

// Drops this thread's longest unused fonts until the manager is within its budget, sparing the
// height in use. The count covers all threads, but a thread can drop only its own slots, so the
// total may still be over the budget at the end.
void TEquationManager::TrimFontCache(TThreadCaches& ACaches, int32_t AKeepKey) {
  std::vector<TFontSlot>& slots = ACaches.FontCache;
  const size_t budget = FCacheBudget.load(std::memory_order_relaxed);
  while (FCacheBytes.load(std::memory_order_relaxed) > budget) {
    size_t oldest = TThreadCaches::kNoSlot;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].Key != AKeepKey && (oldest == TThreadCaches::kNoSlot || slots[i].Used < slots[oldest].Used)) {
        oldest = i;
      }
    }
    if (oldest == TThreadCaches::kNoSlot) break;  // only the height in use is left
    UncountFontBytes(ACaches, slots[oldest]);
    // The last slot fills the gap, which saves shifting the rest. Order in the table means
    // nothing, as the age is in Used.
    slots[oldest] = std::move(slots.back());
    slots.pop_back();
  }
  // Slots may have changed places, so the remembered index is searched again by key; it stays
  // kNoSlot when the key is not in the table.
  ACaches.LastShaped = TThreadCaches::kNoSlot;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].Key == AKeepKey) ACaches.LastShaped = i;
  }
}

// Returns a copy, which keeps its values when the slot is later given to another height.
TFontRecord TEquationManager::GetFontRecord(int32_t AFontHeight) {
  if (!CheckInit()) return {};
  return FontRecordOf(CacheKey(AFontHeight));
}

// Puts a caller's record in place of the cached one. It does not start a load: before one was
// tried, after one that failed, or for an empty record it does nothing. The acquire pairs with the
// release at the end of Load, so FInit is read as that load left it.
void TEquationManager::UpdateFontRecord(int32_t AFontHeight, const TFontRecord& ARecord) {
  if (!FInitTried.load(std::memory_order_acquire) || !FInit || ARecord.IsEmpty()) return;
  const int32_t key = CacheKey(AFontHeight);
  const TFontSlot* slot = FindFontSlot(Caches(), key);
  // A record that only gains its shaping font measures as before; any other change does not.
  if (!slot || slot->Record.Face != ARecord.Face || slot->Record.PixelSize != ARecord.PixelSize) ForgetMeasures();
  FontRecordOf(key) = ARecord;
}

// Goes further than fonts: glyphs, strings and constant rows are dropped as well, for all threads.
void TEquationManager::ClearFontCache() { RenewCaches(); }

// Counts the records of the calling thread only.
size_t TEquationManager::FontCacheSize() const { return Caches().FontCache.size(); }

// Clears only the calling thread's measures. The constant rows can stay, since they come from the
// MATH table and the pixels per em and not from a font record.
void TEquationManager::ForgetMeasures() {
  TThreadCaches& caches = Caches();
  caches.Glyphs.clear();
  caches.CodeGlyphs.Clear();
  caches.Strings.clear();
}

// ---- registry ----

namespace {

// Managers owns the default manager too; Default just points at that entry and is valid as long as
// the map is.
struct TEquationManagerRegistry {
  TEquationManager* Default = nullptr;
  std::map<std::u16string, std::unique_ptr<TEquationManager>> Managers;  // names compared exactly
  std::set<std::u16string> NotMathFonts;  // names asked before that gave the default
};

// The registry is filled under this lock; a thread keeps the answers it got (see Answers),
// so that finding a manager asked for before takes no lock.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<TEquationManagerRegistry>& Registry() {
  static std::unique_ptr<TEquationManagerRegistry> registry;
  return registry;
}

// Moves on whenever the managers are freed: the answers threads kept are then forgotten.
std::atomic<uint64_t> GRegistryGeneration{1};

// What the calling thread was told by the registry of the current generation: the default
// manager (plain values, read without any start-up check of the thread's storage) and the
// managers of other names.
thread_local uint64_t tAnswersGeneration = 0;
thread_local TEquationManager* tDefaultManager = nullptr;

// Has a generation of its own because CheckAnswersGeneration resets only the plain values. The map
// catches up when Answers is next called, and until then it may hold pointers to freed managers.
struct TRegistryAnswers {
  uint64_t Generation = 0;
  std::map<std::u16string, TEquationManager*, std::less<>> Managers;
};

// Forgets the default manager the thread knew when the managers were freed since.
void CheckAnswersGeneration() {
  const uint64_t generation = GRegistryGeneration.load(std::memory_order_acquire);
  if (tAnswersGeneration != generation) {
    tDefaultManager = nullptr;
    tAnswersGeneration = generation;
  }
}

// Compares with the thread's generation and not the registry's, so CheckAnswersGeneration has to
// run first in the same request.
TRegistryAnswers& Answers() {
  thread_local TRegistryAnswers answers;
  if (answers.Generation != tAnswersGeneration) {
    answers.Managers.clear();
    answers.Generation = tAnswersGeneration;
  }
  return answers;
}

// The registry, made with its default manager on first use. The caller holds RegistryMutex.
TEquationManagerRegistry& StartedRegistry() {
  auto& registry = Registry();
  if (!registry) {
    registry = std::make_unique<TEquationManagerRegistry>();
    auto manager = std::make_unique<TEquationManager>();  // initialised on first use
    // Read before the pointer moves into the map. The default manager is entered under the name it
    // is constructed with, without loading its font.
    registry->Default = manager.get();
    registry->Managers.emplace(manager->Fontname(), std::move(manager));
  }
  return *registry;
}

// The manager of a name that is not the default's. The caller holds RegistryMutex.
TEquationManager* FindOrAddManager(TEquationManagerRegistry& registry, const std::u16string& AFontname) {
  TEquationManager* fallback = registry.Default;
  auto found = registry.Managers.find(AFontname);
  if (found != registry.Managers.end()) return found->second.get();
  if (registry.NotMathFonts.count(AFontname)) return fallback;
  if (TMathTable::IsValidMathFont(AFontname)) {
    auto manager = std::make_unique<TEquationManager>();
    // Loads the font at once and under the registry's lock, so other threads asking for a name new
    // to them wait meanwhile.
    manager->SetFontname(AFontname);
    // A font whose tables turn out damaged reads as a fallback: it is no math font of its own.
    if (manager->CheckInit() &&
        platform::FontLibrary::SameFamily(Utf16ToUtf8(manager->LoadedFamily()), Utf16ToUtf8(AFontname))) {
      TEquationManager* result = manager.get();
      registry.Managers.emplace(AFontname, std::move(manager));
      return result;
    }
  }
  registry.NotMathFonts.insert(AFontname);
  return fallback;
}

// The default manager as the calling thread knows it.
TEquationManager* DefaultManager() {
  // The lock is taken once per thread and generation; afterwards the thread's own pointer answers.
  // The caller has run CheckAnswersGeneration, which clears a pointer to a freed manager.
  if (!tDefaultManager) {
    std::lock_guard lock(RegistryMutex());
    tDefaultManager = StartedRegistry().Default;
  }
  return tDefaultManager;
}

}  // namespace

// Asks the default's name first, then the thread's own answers, and the shared registry last. The
// default is matched without regard to ASCII case, while other names are map keys and must match
// exactly, so two spellings of one font are two entries. The result is not null; an unusable name
// yields the default manager.
TEquationManager* GetEquationManager(const std::u16string& AFontname) {
  CheckAnswersGeneration();
  TEquationManager* fallback = DefaultManager();
  if (EqualsIgnoreAsciiCase(AFontname, fallback->Fontname())) return fallback;
  TRegistryAnswers& answers = Answers();
  auto known = answers.Managers.find(AFontname);
  if (known != answers.Managers.end()) return known->second;
  TEquationManager* manager;
  {
    std::lock_guard lock(RegistryMutex());
    manager = FindOrAddManager(StartedRegistry(), AFontname);
  }
  // An answer that was the default is kept too, so an unusable name also costs the lock only once
  // per thread.
  answers.Managers.emplace(AFontname, manager);
  return manager;
}

// The second name goes through the same lookup, so if it is not usable either the result is again
// the default manager.
TEquationManager* GetEquationManagerWithFallback(const std::u16string& AFontname,
                                                 const std::u16string& AFallbackFontname) {
  TEquationManager* manager = GetEquationManager(AFontname);
  if (IsEquationManagerStandIn(manager, AFontname)) return GetEquationManager(AFallbackFontname);
  return manager;
}

// True when the manager is the default one but the name is not the default's, which means the font
// asked for was not usable. A null AManager gives false, because the comparison with the default
// fails before its name is read.
bool IsEquationManagerStandIn(const TEquationManager* AManager, const std::u16string& AFontname) {
  CheckAnswersGeneration();
  const TEquationManager* fallback = tDefaultManager;
  if (!fallback) {
    std::lock_guard lock(RegistryMutex());
    const auto& registry = Registry();
    // Without a registry there is no default that could stand in, and a mere question does not
    // create one.
    if (!registry) return false;
    fallback = tDefaultManager = registry->Default;
  }
  return AManager == fallback && !EqualsIgnoreAsciiCase(AFontname, AManager->Fontname());
}

// Pointers handed out earlier are dead after this, so callers must ask again; the new generation
// makes each thread drop its kept answers at its next request. The destructors take the lock of
// the live caches while RegistryMutex is held, so code holding that lock must not ask the registry
// for a manager.
void FreeEquationManagers() {
  std::lock_guard lock(RegistryMutex());
  Registry().reset();
  GRegistryGeneration.fetch_add(1, std::memory_order_release);
}

}  // namespace formulant
