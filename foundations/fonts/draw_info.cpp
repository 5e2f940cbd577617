/*
 * Measures, stretches and draws the records behind a piece of formula text: a glyph, a string, a
 * list of string items or an assembly of glyph parts. CreateInfoByChar and CreateInfoByString try
 * a single glyph first and fall back to the string records. The stretch functions take a glyph
 * record and either change its glyph in place or replace the whole object with an assembly, so raw
 * pointers to the old object must not be kept across them. Measuring and drawing go through the
 * equation manager; without one nothing is drawn. Y grows downwards.
 */
#include "foundations/fonts/draw_info.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

// The metrics of an assembly's parts, read once per distinct glyph (an assembly repeats
// its few glyphs many times).
class PartMetrics {
 public:
  // Keeps a reference to the context, so the caller's context must outlive this object; the
  // stretch functions hold theirs in a local until the assembly is built.
  PartMetrics(TEquationManager& manager, const TMathSizeContext& context) : FManager(manager), FContext(context) {}
  // The returned reference points into FKnown and holds only until the next call with a new glyph,
  // when the vector may move its elements. Callers finish with one result before asking for
  // another.
  const TGlyphMetrics& Of(uint16_t glyph) {
    for (const auto& [g, m] : FKnown) {
      if (g == glyph) return m;
    }
    FKnown.emplace_back(glyph, FManager.GetGlyphMetric(FContext, glyph));
    return FKnown.back().second;
  }

 private:
  TEquationManager& FManager;
  const TMathSizeContext& FContext;
  std::vector<std::pair<uint16_t, TGlyphMetrics>> FKnown;
};

// Callers that subtract pass the negated operand as int64_t, because negating the smallest int32_t
// in 32 bits would overflow.
int32_t Sum(int64_t a, int64_t b) { return SaturateToInt32(a + b); }

void PositiveSpaces(const TABC& abc, int32_t& ALeft, int32_t& ARight) {
  ALeft = std::max(abc.A, 0);
  ARight = std::max(abc.C, 0);
}

// The box of a measured record: from its baseline point to its next one, its ink above
// and below the next baseline point, raised by `raise`.
TLayoutData RecordLayout(const TPoint& bp, const TPoint& nbp, const TRect& bb, int32_t italic, int32_t raise) {
  TLayoutData l;
  l.Width = Sum(nbp.X, -int64_t{bp.X});
  // Raising the ink adds to the height what it takes from the depth. With a next baseline at 20,
  // ink from 5 to 24 and a raise of 3, the height is 18 and the depth 1; their sum stays the ink's
  // 19.
  l.Height = Sum(int64_t{nbp.Y} + raise, -int64_t{bb.Top});
  l.Depth = Sum(bb.Bottom, -(int64_t{nbp.Y} + raise));
  l.ItalicCorrection = italic;
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TMathDrawInfo

void TMathDrawInfo::UpdateGlyphId(uint16_t, TMathStyle, TMathSize, const TMathSizeEx&, const TEquationLayoutInfo&,
                                  TEquationManager*) {}

int32_t TMathDrawInfo::GetHeight() const {
  const TLayoutData l = GetLayout();
  return Sum(l.Height, l.Depth);
}

int32_t TMathDrawInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea, TMathStyle AStyle, TMathSize AMathSize,
                                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                     TEquationManager* AManager) const {
  const uint16_t glyph = GetGlyphId();
  if (glyph == 0 || !AManager) return 0;
  return AManager->GetKernShift(glyph, AArea, AHeight, ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx));
}

std::u16string TMathDrawInfo::GetSVGPath(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                                         const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                         TEquationManager* AManager) {
  std::u16string path;
  AppendSVGPath(path, AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
  return path;
}

// Draws as usual while the device context writes the path into AText, behind whatever text is
// already there. Returns true only when text was added; without a device context AText is left as
// it was.
bool TMathDrawInfo::AppendSVGPath(std::u16string& AText, int32_t AX, int32_t AY, TMathStyle AStyle,
                                  TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                  const TEquationLayoutInfo& ALayout, TEquationManager* AManager) {
  if (!ALayout.DC) return false;
  // The record ends however the drawing ends: the context must not keep writing to AText.
  struct TRecording {
    platform::DeviceContext& DC;
    bool& Mode;
    ~TRecording() {
      // Without this reset a later ordinary drawing of an assembly would still take the unclipped
      // call.
      Mode = false;
      DC.EndPathInto();
    }
  } recording{*ALayout.DC, FSVGMode};
  const size_t start = AText.size();
  ALayout.DC->BeginPathInto(AText);
  FSVGMode = true;
  Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
  // Ends the recording before the length is compared; the guard alone would do so only after the
  // return value is computed. On this way out EndPathInto is therefore called twice.
  recording.DC.EndPathInto();
  return AText.size() > start;
}

namespace {

// textOf gives the text, only asked for when it needs a string record.
template <class TFirst, class TText>
std::unique_ptr<TMathDrawInfo> CreateInfo(TFirst measureGlyph, TText textOf, bool AShapeDtls, TMathStyle AStyle,
                                          TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                          const TEquationLayoutInfo& ALayout, TEquationManager* AManager) {
  // The callbacks use the manager without a check of their own, so this test has to come first;
  // the result is then a glyph record with default contents.
  if (!AManager) return TGlyphDrawInfo::CreateByInfo(TGlyphInfo{});
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  TGlyphInfo glyph = measureGlyph(context);
  if (glyph.Status != TGlyphStatus::gsNeedStringInfo) return TGlyphDrawInfo::CreateByInfo(glyph);
  const auto text = textOf();
  TStringInfo string = AManager->GetStringInfo(context, AShapeDtls, text);
  if (string.Status != TStringStatus::ssTooComplex) return TStringDrawInfo::CreateByInfo(std::move(string));
  string.Finalize();
  return TStringItemsDrawInfo::CreateByInfo(AManager->GetStringItemsInfo(context, AShapeDtls, text));
}

}  // namespace

std::unique_ptr<TMathDrawInfo> TMathDrawInfo::CreateInfoByChar(uint32_t AChar, bool AShapeDtls, TMathStyle AStyle,
                                                               TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                                               const TEquationLayoutInfo& ALayout,
                                                               TEquationManager* AManager) {
  auto measure = [&](const TMathSizeContext& context) {
    return AManager->GetGlyphInfoByUCS4(context, AShapeDtls, AChar);
  };
  auto text = [AChar] { return CodePointToText(AChar); };
  return CreateInfo(measure, text, AShapeDtls, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

std::unique_ptr<TMathDrawInfo> TMathDrawInfo::CreateInfoByString(std::u16string_view AStr, bool AShapeDtls,
                                                                 TMathStyle AStyle, TMathSize AMathSize,
                                                                 const TMathSizeEx& AMathSizeEx,
                                                                 const TEquationLayoutInfo& ALayout,
                                                                 TEquationManager* AManager) {
  auto measure = [&](const TMathSizeContext& context) { return AManager->GetGlyphInfo(context, AShapeDtls, AStr); };
  auto text = [AStr] { return AStr; };
  return CreateInfo(measure, text, AShapeDtls, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

// ---------------------------------------------------------------------------------------
// TGlyphDrawInfo

TLayoutData TGlyphDrawInfo::GetLayout() const {
  // FOffsetY is passed as the raise, matching Draw, which subtracts it from the y position; the
  // two must change together.
  return RecordLayout(FDrawInfo.BaselinePoint, FDrawInfo.NextBaselinePoint, FDrawInfo.BlackboxRect,
                      FDrawInfo.ItalicCorrection, FOffsetY);
}

void TGlyphDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const { PositiveSpaces(FDrawInfo.ABC, ALeft, ARight); }

// Only a glyph of the math font, Analysis.Font 0, has an id to offer. Glyphs of other fonts give
// 0, which keeps them out of kerning and stretching.
uint16_t TGlyphDrawInfo::GetGlyphId() const { return FDrawInfo.Analysis.Font == 0 ? FDrawInfo.GlyphID : 0; }

void TGlyphDrawInfo::UpdateGlyphId(uint16_t AId, TMathStyle AStyle, TMathSize AMathSize,
                                   const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                   TEquationManager* AManager) {
  if (AId == 0 || AId == GetGlyphId() || !AManager) return;
  FDrawInfo.GlyphID = AId;
  FDrawInfo.Analysis.Font = 0;  // a glyph id of the math font
  // The id and font are set first because UpdateGlyphInfo takes the record itself as its input and
  // returns the one that replaces it.
  FDrawInfo = AManager->UpdateGlyphInfo(ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx), FDrawInfo);
}

void TGlyphDrawInfo::Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                          const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                          TEquationManager* AManager) {
  if (!AManager) return;
  AManager->DrawGlyphInfo(ALayout.DC, ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx), AX,
                          Sum(AY, -int64_t{FOffsetY}), FDrawInfo);
}

void TGlyphDrawInfo::PartialDraw(int32_t AX, int32_t AY, int32_t, int32_t, TMathStyle AStyle, TMathSize AMathSize,
                                 const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                 TEquationManager* AManager) {
  Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

// ---------------------------------------------------------------------------------------
// TAssemblyDrawInfo

TLayoutData TAssemblyDrawInfo::GetLayout() const {
  const TGlyphInfo& r = FDrawInfo;
  if (!FIsVertical) {
    TLayoutData l = RecordLayout(r.BaselinePoint, r.NextBaselinePoint, r.BlackboxRect, r.ItalicCorrection, 0);
    l.Width = FFullSize;
    return l;
  }
  TLayoutData l;
  l.Width = Sum(r.NextBaselinePoint.X, -int64_t{r.BaselinePoint.X});
  // FOffset is the part below the baseline and the rest is height: a full size of 100 with an
  // offset of 30 gives height 70 and depth 30.
  l.Height = Sum(FFullSize, -int64_t{FOffset});
  l.Depth = FOffset;
  l.ItalicCorrection = r.ItalicCorrection;
  return l;
}

void TAssemblyDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  PositiveSpaces(FDrawInfo.ABC, ALeft, ARight);
}

// The box is relative to the drawing point. Vertically, a full size of 100 with an offset of 30
// runs from -70 to 30, in step with GetLayout; horizontally it starts at 0 and is FFullSize wide,
// with top and bottom from the record.
TRect TAssemblyDrawInfo::GetBlackboxRect() const {
  const TGlyphInfo& r = FDrawInfo;
  if (FIsVertical) {
    return {0, Sum(FOffset, -int64_t{FFullSize}), Sum(r.NextBaselinePoint.X, -int64_t{r.BaselinePoint.X}), FOffset};
  }
  return {0, r.BlackboxRect.Top, FFullSize, r.BlackboxRect.Bottom};
}

void TAssemblyDrawInfo::Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                             const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                             TEquationManager* AManager) {
  if (!AManager) return;
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  // AppendSVGPath sets FSVGMode while it records a path, and that picks the call without clipping.
  if (FSVGMode) {
    AManager->DrawAssemblyInfoNoClip(ALayout.DC, context, AX, AY, FOffset, FDrawInfo, FIsVertical, FAssembly);
  } else {
    AManager->DrawAssemblyInfo(ALayout.DC, context, AX, AY, FOffset, FDrawInfo, FIsVertical, FAssembly);
  }
}

void TAssemblyDrawInfo::PartialDraw(int32_t AX, int32_t AY, int32_t, int32_t, TMathStyle AStyle, TMathSize AMathSize,
                                    const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                    TEquationManager* AManager) {
  Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

// ---------------------------------------------------------------------------------------
// TStringDrawInfo and TStringItemsDrawInfo

namespace {

// The sum of the first `count` advances (clamped to the array).
int64_t AdvanceSum(const std::vector<int32_t>& advances, int64_t count) {
  int64_t sum = 0;
  const auto n = static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(advances.size())));
  for (size_t i = 0; i < n; ++i) sum += advances[i];
  return sum;
}

// The glyph count of a partial draw: to the last glyph when AEnd < 0.
int64_t PartialCount(int32_t glyphs, int32_t AStart, int32_t AEnd) {
  // AEnd is inclusive, hence the + 1: start 3 and end 5 give 3 glyphs, while start 3 and end -1 of
  // 10 glyphs give 7.
  return AEnd < 0 ? int64_t{glyphs} - AStart : int64_t{AEnd} - AStart + 1;
}

}  // namespace

template <class TInfo>
TLayoutData TStringRecordDrawInfo<TInfo>::GetLayout() const {
  return RecordLayout(FDrawInfo.BaselinePoint, FDrawInfo.NextBaselinePoint, FDrawInfo.BlackboxRect,
                      FDrawInfo.ItalicCorrection, 0);
}

template <class TInfo>
void TStringRecordDrawInfo<TInfo>::Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                                        const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                        TEquationManager* AManager) {
  if (!AManager) return;
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  if constexpr (std::is_same_v<TInfo, TStringInfo>) {
    AManager->DrawStringInfo(ALayout.DC, context, AX, AY, FDrawInfo);
  } else {
    AManager->DrawStringItemsInfo(ALayout.DC, context, AX, AY, FDrawInfo);
  }
}

template <class TInfo>
void TStringRecordDrawInfo<TInfo>::PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd,
                                               TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                               const TEquationLayoutInfo& ALayout, TEquationManager* AManager) {
  const int64_t count = PartialCount(GlyphsCount(), AStart, AEnd);
  if (count <= 0 || !AManager) return;
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  if constexpr (std::is_same_v<TInfo, TStringInfo>) {
    AManager->DrawPartialStringInfo(ALayout.DC, context, AX, AY, FDrawInfo, GetShift(AStart), AStart,
                                    SaturateToInt32(count));
  } else {
    AManager->DrawPartialStringItemsInfo(ALayout.DC, context, AX, AY, FDrawInfo, GetShift(AStart), AStart,
                                         SaturateToInt32(count));
  }
}

// The member templates are defined in this source file, so other translation units link to them
// through these two instantiations; another record type needs its own line here.
template class TStringRecordDrawInfo<TStringInfo>;
template class TStringRecordDrawInfo<TStringItemsInfo>;

void TStringDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  PositiveSpaces(FDrawInfo.ABC, ALeft, ARight);
}

int32_t TStringDrawInfo::GetShift(int32_t AIndex) const {
  // An index equal to the glyph count is allowed and gives the full width. For three glyphs with
  // advances 5, 7 and 6, index 2 gives 12 and index 3 gives 18, but index 4 gives 0.
  if (AIndex < 1 || AIndex > FDrawInfo.GlyphsCount) return 0;
  return SaturateToInt32(AdvanceSum(FDrawInfo.piAdvances, AIndex));
}

// ---------------------------------------------------------------------------------------
// TStringItemsDrawInfo

void TStringItemsDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  ALeft = 0;
  ARight = 0;
  if (FDrawInfo.Items.empty()) return;
  ALeft = std::max(FDrawInfo.Items.front().ABC.A, 0);
  ARight = std::max(FDrawInfo.Items.back().ABC.C, 0);
}

// AIndex counts glyphs across the items. With items of 3 and 4 glyphs, index 5 takes all 3
// advances of the first and 2 of the second. Unlike in TStringDrawInfo::GetShift, an index past
// the last glyph gives the full sum.
int32_t TStringItemsDrawInfo::GetShift(int32_t AIndex) const {
  if (AIndex <= 0) return 0;
  int64_t left = AIndex;
  int64_t sum = 0;
  for (const TStringItemInfo& run : FDrawInfo.Items) {
    const int64_t n = std::clamp<int64_t>(run.GlyphsCount, 0, static_cast<int64_t>(run.piAdvances.size()));
    sum += AdvanceSum(run.piAdvances, std::min(left, n));
    left -= n;
    if (left <= 0) break;
  }
  return SaturateToInt32(sum);
}

// ---------------------------------------------------------------------------------------
// Stretching

namespace {

// An assembly standing in for a glyph draw info: the glyph's record with the assembly's italic
// correction, the parts, their length in pixels and the metrics of their glyphs.
struct StretchAssembly {
  TGlyphInfo Info;
  std::vector<TGlyphAssemblyPosition> Parts;
  int32_t RealSize = 0;
  std::optional<PartMetrics> Metrics;
};

// Stretches a glyph draw info along one direction to ASize pixels: by a variant, in place,
// where the font has one that fits (the nearest that needs no assembly, or with a least cover
// the smallest of at least that much); else the assembly of that size, for the caller to
// place (the draw info is left as it is). A glyph without an assembly and without a variant
// of the least cover takes the nearest variant, its largest. Nothing for a draw info without
// a glyph id, or when the font has neither.
std::optional<StretchAssembly> StretchToSize(int32_t ASize, int32_t ALeastCover, bool AVertical,
                                             const TMathSizeContext& AContext, TMathStyle AStyle,
                                             TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                             const TEquationLayoutInfo& ALayout, TEquationManager* AManager,
                                             std::unique_ptr<TMathDrawInfo>& ADrawInfo) {
  if (!ADrawInfo || !AManager) return std::nullopt;
  const uint16_t glyph = ADrawInfo->GetGlyphId();
  auto* glyphInfo = dynamic_cast<TGlyphDrawInfo*>(ADrawInfo.get());
  if (glyph == 0 || !glyphInfo) return std::nullopt;
  uint16_t variant = 0;
  std::optional<StretchAssembly> r(std::in_place);
  bool canAssembly = false;
  // With a least cover the order matters: the first search reports canAssembly, and the nearest
  // variant is tried only if that search failed and no assembly can be built. If one can, found
  // stays false and the code goes on to GetAssembly.
  const bool found =
      ALeastCover > 0
          ? AManager->FindGlyphByMinSize(AContext, glyph, AVertical, ALeastCover, variant, r->RealSize, canAssembly) ||
                (!canAssembly &&
                 AManager->FindGlyphBySize(AContext, glyph, AVertical, ASize, variant, r->RealSize, canAssembly))
          : AManager->FindGlyphBySize(AContext, glyph, AVertical, ASize, variant, r->RealSize, canAssembly);
  if (found) {
    ADrawInfo->UpdateGlyphId(variant, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
    // An empty result does not tell a stretched glyph from one that could not be stretched; in
    // both cases the callers have nothing more to place.
    return std::nullopt;
  }
  int32_t italic = 0;
  if (!AManager->GetAssembly(AContext, glyph, AVertical, ASize, r->RealSize, italic, r->Parts)) return std::nullopt;
  r->Metrics.emplace(*AManager, AContext);
  // A copy, because the caller goes on to replace the draw info that owns this record.
  r->Info = glyphInfo->DrawInfo();
  r->Info.ItalicCorrection = italic;
  return r;
}

}  // namespace

int32_t VertStretchLeastCover(int32_t ASize, TVertStretchFit AFit, TEquationManager& AManager,
                              const TMathSizeContext& AContext) {
  switch (AFit) {
    case TVertStretchFit::vsfNearest:
      return 0;
    case TVertStretchFit::vsfEnclose:
      // The larger of the two bounds counts. For a size of 100 and 16 pixels per em they are 90
      // and 92, so 92; for a size of 40 they are 36 and 32, so 36. Small sizes are thus bound by
      // the proportion and large ones by the fixed half em.
      return std::max(MulDiv(ASize, 901, 1000), Sum(ASize, -int64_t{AManager.GetPixelsPerEm(AContext) / 2}));
    case TVertStretchFit::vsfAtLeast:
      return ASize;
  }
  return 0;
}

void VertStretchDrawInfo(int32_t ASize, int32_t ADepth, TMathStyle AStyle, TMathSize AMathSize,
                         const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                         TEquationManager* AManager, std::unique_ptr<TMathDrawInfo>& ADrawInfo,
                         TVertStretchFit AFit) {
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  const int32_t leastCover = AManager ? VertStretchLeastCover(ASize, AFit, *AManager, context) : 0;
  std::optional<StretchAssembly> a = StretchToSize(ASize, leastCover, true, context, AStyle, AMathSize, AMathSizeEx,
                                                   ALayout, AManager, ADrawInfo);
  if (!a) return;
  a->Info.NextBaselinePoint.X = a->Metrics->Of(a->Parts[0].Glyph).CellIncX;  // as wide as the bottom part
  for (TGlyphAssemblyPosition& part : a->Parts) {
    // A part whose ink reaches below its baseline is lifted by that much.
    const TGlyphMetrics& m = a->Metrics->Of(part.Glyph);
    // OriginY is the height of the ink's top over the baseline and BlackBoxY the height of the
    // ink. With 12 and 15 the ink reaches 3 below, so Delta is -3, upwards; with 12 and 10 it ends
    // above the baseline and Delta is 0.
    part.Delta = std::min(0, Sum(m.OriginY, -int64_t{m.BlackBoxY}));
  }
  // Centred on the requested box when the assembly comes out longer or shorter.
  if (a->RealSize != ASize) ADepth = Sum(ADepth, -int64_t{Div(Sum(ASize, -int64_t{a->RealSize}), 2)});
  // For a requested size of 100 with depth 30 and an assembly of 110, the depth is now 35 and the
  // height becomes 75, which adds 5 at each end. The assignment destroys the old glyph draw info.
  ADrawInfo = TAssemblyDrawInfo::CreateByInfo(a->Info, true, ADepth, a->RealSize, std::move(a->Parts));
}

void HorzStretchDrawInfo(int32_t ASize, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                         const TEquationLayoutInfo& ALayout, TEquationManager* AManager,
                         std::unique_ptr<TMathDrawInfo>& ADrawInfo) {
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  // The least cover of 0 asks for the nearest variant, so the result may come out shorter than
  // ASize.
  std::optional<StretchAssembly> a =
      StretchToSize(ASize, 0, false, context, AStyle, AMathSize, AMathSizeEx, ALayout, AManager, ADrawInfo);
  if (!a) return;
  // Puts the baseline at 0, the origin from which the loop measures the parts, so that
  // RecordLayout's height is -top and its depth is bottom.
  a->Info.NextBaselinePoint.Y = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  for (size_t i = 0; i < a->Parts.size(); ++i) {
    const TGlyphMetrics& m = a->Metrics->Of(a->Parts[i].Glyph);
    const int32_t partTop = Sum(0, -int64_t{m.OriginY});
    const int32_t partBottom = Sum(partTop, m.BlackBoxY);
    // The first part sets both limits instead of the starting zeros. If all the ink lies above the
    // baseline, say from -20 to -15, a bottom that started at 0 would give a depth of 0 instead of
    // -15.
    top = i == 0 ? partTop : std::min(top, partTop);
    bottom = i == 0 ? partBottom : std::max(bottom, partBottom);
  }
  // Half the difference goes on each side: a request for 100 and an assembly of 90 give an offset
  // of 5 and a box from 5 to 95. An assembly of 110 gets -5 and sticks out on both sides.
  const int32_t offset = a->RealSize != ASize ? Div(Sum(ASize, -int64_t{a->RealSize}), 2) : 0;
  a->Info.BlackboxRect = {offset, top, Sum(offset, a->RealSize), bottom};
  ADrawInfo = TAssemblyDrawInfo::CreateByInfo(a->Info, false, offset, a->RealSize, std::move(a->Parts));
}

}  // namespace formulant
