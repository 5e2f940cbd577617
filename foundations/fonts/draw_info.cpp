#include "foundations/fonts/draw_info.h"

#include <algorithm>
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
  PartMetrics(TEquationManager& manager, const TMathSizeContext& context) : FManager(manager), FContext(context) {}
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
  if (!ALayout.DC) return {};
  ALayout.DC->BeginPath();
  FSVGMode = true;
  Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
  FSVGMode = false;
  return ALayout.DC->EndPath();
}

namespace {

template <class TFirst>
std::unique_ptr<TMathDrawInfo> CreateInfo(TFirst measureGlyph, const std::u16string& text, bool AShapeDtls,
                                          TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                          const TEquationLayoutInfo& ALayout, TEquationManager* AManager) {
  if (!AManager) return TGlyphDrawInfo::CreateByInfo(TGlyphInfo{});
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  TGlyphInfo glyph = measureGlyph(context);
  if (glyph.Status != TGlyphStatus::gsNeedStringInfo) return TGlyphDrawInfo::CreateByInfo(glyph);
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
  return CreateInfo(measure, CodePointToText(AChar), AShapeDtls, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

std::unique_ptr<TMathDrawInfo> TMathDrawInfo::CreateInfoByString(std::u16string_view AStr, bool AShapeDtls,
                                                                 TMathStyle AStyle, TMathSize AMathSize,
                                                                 const TMathSizeEx& AMathSizeEx,
                                                                 const TEquationLayoutInfo& ALayout,
                                                                 TEquationManager* AManager) {
  auto measure = [&](const TMathSizeContext& context) { return AManager->GetGlyphInfo(context, AShapeDtls, AStr); };
  return CreateInfo(measure, std::u16string(AStr), AShapeDtls, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

// ---------------------------------------------------------------------------------------
// TGlyphDrawInfo

TLayoutData TGlyphDrawInfo::GetLayout() const {
  return RecordLayout(FDrawInfo.BaselinePoint, FDrawInfo.NextBaselinePoint, FDrawInfo.BlackboxRect,
                      FDrawInfo.ItalicCorrection, FOffsetY);
}

void TGlyphDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const { PositiveSpaces(FDrawInfo.ABC, ALeft, ARight); }

uint16_t TGlyphDrawInfo::GetGlyphId() const { return FDrawInfo.Analysis.Font == 0 ? FDrawInfo.GlyphID : 0; }

void TGlyphDrawInfo::UpdateGlyphId(uint16_t AId, TMathStyle AStyle, TMathSize AMathSize,
                                   const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                   TEquationManager* AManager) {
  if (AId == 0 || AId == GetGlyphId() || !AManager) return;
  FDrawInfo.GlyphID = AId;
  FDrawInfo.Analysis.Font = 0;  // a glyph id of the math font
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
  l.Height = Sum(FFullSize, -int64_t{FOffset});
  l.Depth = FOffset;
  l.ItalicCorrection = r.ItalicCorrection;
  return l;
}

void TAssemblyDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  PositiveSpaces(FDrawInfo.ABC, ALeft, ARight);
}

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
// TStringDrawInfo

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
  return AEnd < 0 ? int64_t{glyphs} - AStart : int64_t{AEnd} - AStart + 1;
}

}  // namespace

TLayoutData TStringDrawInfo::GetLayout() const {
  return RecordLayout(FDrawInfo.BaselinePoint, FDrawInfo.NextBaselinePoint, FDrawInfo.BlackboxRect,
                      FDrawInfo.ItalicCorrection, 0);
}

void TStringDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  PositiveSpaces(FDrawInfo.ABC, ALeft, ARight);
}

int32_t TStringDrawInfo::GetShift(int32_t AIndex) const {
  if (AIndex < 1 || AIndex > FDrawInfo.GlyphsCount) return 0;
  return SaturateToInt32(AdvanceSum(FDrawInfo.piAdvances, AIndex));
}

void TStringDrawInfo::Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                           const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                           TEquationManager* AManager) {
  if (!AManager) return;
  AManager->DrawStringInfo(ALayout.DC, ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx), AX, AY, FDrawInfo);
}

void TStringDrawInfo::PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd, TMathStyle AStyle,
                                  TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                  const TEquationLayoutInfo& ALayout, TEquationManager* AManager) {
  const int64_t count = PartialCount(GlyphsCount(), AStart, AEnd);
  if (count <= 0 || !AManager) return;
  AManager->DrawPartialStringInfo(ALayout.DC, ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx), AX, AY, FDrawInfo,
                                  GetShift(AStart), AStart, SaturateToInt32(count));
}

// ---------------------------------------------------------------------------------------
// TStringItemsDrawInfo

TLayoutData TStringItemsDrawInfo::GetLayout() const {
  return RecordLayout(FDrawInfo.BaselinePoint, FDrawInfo.NextBaselinePoint, FDrawInfo.BlackboxRect,
                      FDrawInfo.ItalicCorrection, 0);
}

void TStringItemsDrawInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  ALeft = 0;
  ARight = 0;
  if (FDrawInfo.Items.empty()) return;
  ALeft = std::max(FDrawInfo.Items.front().ABC.A, 0);
  ARight = std::max(FDrawInfo.Items.back().ABC.C, 0);
}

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

void TStringItemsDrawInfo::Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                                const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                TEquationManager* AManager) {
  if (!AManager) return;
  AManager->DrawStringItemsInfo(ALayout.DC, ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx), AX, AY, FDrawInfo);
}

void TStringItemsDrawInfo::PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd, TMathStyle AStyle,
                                       TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                       const TEquationLayoutInfo& ALayout, TEquationManager* AManager) {
  const int64_t count = PartialCount(GlyphsCount(), AStart, AEnd);
  if (count <= 0 || !AManager) return;
  AManager->DrawPartialStringItemsInfo(ALayout.DC, ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx), AX, AY,
                                       FDrawInfo, GetShift(AStart), AStart, SaturateToInt32(count));
}

// ---------------------------------------------------------------------------------------
// Stretching

void VertStretchDrawInfo(int32_t ASize, int32_t ADepth, TMathStyle AStyle, TMathSize AMathSize,
                         const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                         TEquationManager* AManager, std::unique_ptr<TMathDrawInfo>& ADrawInfo) {
  if (!ADrawInfo || !AManager) return;
  const uint16_t glyph = ADrawInfo->GetGlyphId();
  auto* glyphInfo = dynamic_cast<TGlyphDrawInfo*>(ADrawInfo.get());
  if (glyph == 0 || !glyphInfo) return;
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  uint16_t variant = 0;
  int32_t realSize = 0;
  bool canAssembly = false;
  if (AManager->FindGlyphBySize(context, glyph, true, ASize, variant, realSize, canAssembly)) {
    ADrawInfo->UpdateGlyphId(variant, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
    return;
  }
  std::vector<TGlyphAssemblyPosition> assembly;
  int32_t italic = 0;
  if (!AManager->GetAssembly(context, glyph, true, ASize, realSize, italic, assembly)) return;
  PartMetrics metrics(*AManager, context);
  TGlyphInfo info = glyphInfo->DrawInfo();
  info.ItalicCorrection = italic;
  info.NextBaselinePoint.X = metrics.Of(assembly[0].Glyph).CellIncX;  // as wide as the bottom part
  for (TGlyphAssemblyPosition& part : assembly) {
    // A part whose ink reaches below its baseline is lifted by that much.
    const TGlyphMetrics& m = metrics.Of(part.Glyph);
    part.Delta = std::min(0, Sum(m.OriginY, -int64_t{m.BlackBoxY}));
  }
  // Centred on the requested box when the assembly comes out longer or shorter.
  if (realSize != ASize) ADepth = Sum(ADepth, -int64_t{Div(Sum(ASize, -int64_t{realSize}), 2)});
  ADrawInfo = TAssemblyDrawInfo::CreateByInfo(info, true, ADepth, realSize, std::move(assembly));
}

void HorzStretchDrawInfo(int32_t ASize, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                         const TEquationLayoutInfo& ALayout, TEquationManager* AManager,
                         std::unique_ptr<TMathDrawInfo>& ADrawInfo) {
  if (!ADrawInfo || !AManager) return;
  const uint16_t glyph = ADrawInfo->GetGlyphId();
  auto* glyphInfo = dynamic_cast<TGlyphDrawInfo*>(ADrawInfo.get());
  if (glyph == 0 || !glyphInfo) return;
  const TMathSizeContext context = ALayout.SizeContext(AStyle, AMathSize, AMathSizeEx);
  uint16_t variant = 0;
  int32_t realSize = 0;
  bool canAssembly = false;
  if (AManager->FindGlyphBySize(context, glyph, false, ASize, variant, realSize, canAssembly)) {
    ADrawInfo->UpdateGlyphId(variant, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
    return;
  }
  std::vector<TGlyphAssemblyPosition> assembly;
  int32_t italic = 0;
  if (!AManager->GetAssembly(context, glyph, false, ASize, realSize, italic, assembly)) return;
  PartMetrics metrics(*AManager, context);
  TGlyphInfo info = glyphInfo->DrawInfo();
  info.ItalicCorrection = italic;
  info.NextBaselinePoint.Y = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  for (size_t i = 0; i < assembly.size(); ++i) {
    const TGlyphMetrics& m = metrics.Of(assembly[i].Glyph);
    const int32_t partTop = Sum(0, -int64_t{m.OriginY});
    const int32_t partBottom = Sum(partTop, m.BlackBoxY);
    top = i == 0 ? partTop : std::min(top, partTop);
    bottom = i == 0 ? partBottom : std::max(bottom, partBottom);
  }
  const int32_t offset = realSize != ASize ? Div(Sum(ASize, -int64_t{realSize}), 2) : 0;
  info.BlackboxRect = {offset, top, Sum(offset, realSize), bottom};
  ADrawInfo = TAssemblyDrawInfo::CreateByInfo(info, false, offset, realSize, std::move(assembly));
}

}  // namespace formulant
