// Drawing records of font output: one glyph, a glyph assembly, a shaped string, or a string
// of several runs. The view infos make one for each character or text they show, ask it for
// its box, side bearings, black box, glyph id and kerning, stretch it to a size, draw it
// whole or in part, and turn it into SVG path data.
//
// Every measuring or drawing call takes the same context: the style, the math size and its
// custom value, the layout info (device context, resolution, equation properties whose
// FontsizeDouble is the base size) and the equation manager. A null manager or device
// context draws nothing and measures as an empty record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundations/fonts/glyph_assembly.h"
#include "foundations/fonts/glyph_info.h"
#include "foundations/units/layout_data.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/core/math_base.h"
#include "foundations/core/small_object_pool.h"
#include "foundations/units/math_size.h"

namespace formulant {

class TEquationManager;

class TMathDrawInfo {
 public:
  // Every layout makes one per character or text: from the pool of small objects.
  FORMULANT_POOLED_ALLOCATION()

  TMathDrawInfo() = default;
  TMathDrawInfo(const TMathDrawInfo&) = delete;
  TMathDrawInfo& operator=(const TMathDrawInfo&) = delete;
  virtual ~TMathDrawInfo() = default;

  virtual TLayoutData GetLayout() const = 0;
  // The side bearings that are not ink, never negative.
  virtual void GetSpaces(int32_t& ALeft, int32_t& ARight) const = 0;
  virtual TRect GetBlackboxRect() const = 0;
  // The pen x of glyph AIndex from the start.
  virtual int32_t GetShift(int32_t AIndex) const = 0;
  virtual bool CanVertStretch() const { return false; }
  virtual bool CanHorzStretch() const { return false; }
  // The math-font glyph, or 0 (also for a glyph of a fallback font, which the MATH data does
  // not describe).
  virtual uint16_t GetGlyphId() const { return 0; }
  virtual void UpdateGlyphId(uint16_t AId, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                             const TEquationLayoutInfo& ALayout, TEquationManager* AManager);
  virtual int32_t GetTopAlignPoint() const { return 0; }
  virtual void Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                    const TEquationLayoutInfo& ALayout, TEquationManager* AManager) = 0;
  // Glyphs AStart to AEnd (AEnd < 0: to the last).
  virtual void PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd, TMathStyle AStyle,
                           TMathSize AMathSize, const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                           TEquationManager* AManager) = 0;
  virtual int32_t GlyphsCount() const = 0;

  // Height plus depth.
  int32_t GetHeight() const;
  // The math kern of the glyph's corner at a height; 0 without a glyph id.
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, TMathStyle AStyle, TMathSize AMathSize,
                        const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                        TEquationManager* AManager) const;
  // The outlines that Draw at (AX, AY) would paint, as SVG path data in the device
  // context's integer coordinates ("M x y ", "L x y ", "C x y,x y,x y ", "Z " after a closed
  // figure, without a trailing blank); empty when nothing would be painted.
  std::u16string GetSVGPath(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                            const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                            TEquationManager* AManager);
  // The same path data appended to AText; answers whether there was any.
  bool AppendSVGPath(std::u16string& AText, int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize,
                     const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout, TEquationManager* AManager);

  // A glyph draw info when the character is one glyph (or cannot be measured: the record
  // then carries the error status), else a string or string-items draw info.
  static std::unique_ptr<TMathDrawInfo> CreateInfoByChar(uint32_t AChar, bool AShapeDtls, TMathStyle AStyle,
                                                         TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                                         const TEquationLayoutInfo& ALayout,
                                                         TEquationManager* AManager);
  static std::unique_ptr<TMathDrawInfo> CreateInfoByString(std::u16string_view AStr, bool AShapeDtls,
                                                           TMathStyle AStyle, TMathSize AMathSize,
                                                           const TMathSizeEx& AMathSizeEx,
                                                           const TEquationLayoutInfo& ALayout,
                                                           TEquationManager* AManager);

 protected:
  bool FSVGMode = false;  // set while GetSVGPath records
};

class TGlyphDrawInfo final : public TMathDrawInfo {
 public:
  explicit TGlyphDrawInfo(const TGlyphInfo& AInfo) : FDrawInfo(AInfo) {}
  static std::unique_ptr<TGlyphDrawInfo> CreateByInfo(const TGlyphInfo& AInfo) {
    return std::make_unique<TGlyphDrawInfo>(AInfo);
  }

  const TGlyphInfo& DrawInfo() const { return FDrawInfo; }
  // An upward shift of the drawn glyph: it adds to the height and takes from the depth.
  int32_t GetOffsetY() const { return FOffsetY; }
  void SetOffsetY(int32_t AOffsetY) { FOffsetY = AOffsetY; }

  TLayoutData GetLayout() const override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  TRect GetBlackboxRect() const override { return FDrawInfo.BlackboxRect; }
  int32_t GetShift(int32_t) const override { return 0; }
  bool CanVertStretch() const override { return FDrawInfo.IsVertStretch; }
  bool CanHorzStretch() const override { return FDrawInfo.IsHorzStretch; }
  uint16_t GetGlyphId() const override;
  // Nothing for 0 or the current glyph; otherwise the record is measured again for AId.
  void UpdateGlyphId(uint16_t AId, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                     const TEquationLayoutInfo& ALayout, TEquationManager* AManager) override;
  int32_t GetTopAlignPoint() const override { return FDrawInfo.TopAccent; }
  void Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
            const TEquationLayoutInfo& ALayout, TEquationManager* AManager) override;
  void PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd, TMathStyle AStyle, TMathSize AMathSize,
                   const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                   TEquationManager* AManager) override;
  int32_t GlyphsCount() const override { return 1; }

 private:
  TGlyphInfo FDrawInfo;
  int32_t FOffsetY = 0;
};

class TAssemblyDrawInfo final : public TMathDrawInfo {
 public:
  // AOffset: vertical, the depth of the assembly below the baseline; horizontal, kept (the
  // parts start at the pen). AFullSize: the assembly's length in pixels.
  TAssemblyDrawInfo(const TGlyphInfo& AInfo, bool AIsVertical, int32_t AOffset, int32_t AFullSize,
                    std::vector<TGlyphAssemblyPosition> AAssembly)
      : FDrawInfo(AInfo), FIsVertical(AIsVertical), FOffset(AOffset), FFullSize(AFullSize),
        FAssembly(std::move(AAssembly)) {}
  static std::unique_ptr<TAssemblyDrawInfo> CreateByInfo(const TGlyphInfo& AInfo, bool AIsVertical, int32_t AOffset,
                                                         int32_t AFullSize,
                                                         std::vector<TGlyphAssemblyPosition> AAssembly) {
    return std::make_unique<TAssemblyDrawInfo>(AInfo, AIsVertical, AOffset, AFullSize, std::move(AAssembly));
  }

  const TGlyphInfo& DrawInfo() const { return FDrawInfo; }
  bool IsVertical() const { return FIsVertical; }
  int32_t Offset() const { return FOffset; }
  int32_t FullSize() const { return FFullSize; }
  const std::vector<TGlyphAssemblyPosition>& Assembly() const { return FAssembly; }

  TLayoutData GetLayout() const override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  TRect GetBlackboxRect() const override;
  int32_t GetShift(int32_t) const override { return 0; }
  void Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
            const TEquationLayoutInfo& ALayout, TEquationManager* AManager) override;
  void PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd, TMathStyle AStyle, TMathSize AMathSize,
                   const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                   TEquationManager* AManager) override;
  int32_t GlyphsCount() const override { return 1; }

 private:
  TGlyphInfo FDrawInfo;
  bool FIsVertical;
  int32_t FOffset;
  int32_t FFullSize;
  std::vector<TGlyphAssemblyPosition> FAssembly;
};

// A draw info that owns a shaped string record, TStringInfo or TStringItemsInfo: its box is
// the record's, and it draws the record whole or in part.
template <class TInfo>
class TStringRecordDrawInfo : public TMathDrawInfo {
 public:
  // Takes over the record's arrays.
  explicit TStringRecordDrawInfo(TInfo&& AInfo) : FDrawInfo(std::move(AInfo)) {}
  ~TStringRecordDrawInfo() override { FDrawInfo.Finalize(); }

  const TInfo& DrawInfo() const { return FDrawInfo; }

  TLayoutData GetLayout() const override;
  TRect GetBlackboxRect() const override { return FDrawInfo.BlackboxRect; }
  void Draw(int32_t AX, int32_t AY, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
            const TEquationLayoutInfo& ALayout, TEquationManager* AManager) override;
  void PartialDraw(int32_t AX, int32_t AY, int32_t AStart, int32_t AEnd, TMathStyle AStyle, TMathSize AMathSize,
                   const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                   TEquationManager* AManager) override;

 protected:
  TInfo FDrawInfo;
};

extern template class TStringRecordDrawInfo<TStringInfo>;
extern template class TStringRecordDrawInfo<TStringItemsInfo>;

class TStringDrawInfo final : public TStringRecordDrawInfo<TStringInfo> {
 public:
  using TStringRecordDrawInfo::TStringRecordDrawInfo;
  static std::unique_ptr<TStringDrawInfo> CreateByInfo(TStringInfo&& AInfo) {
    return std::make_unique<TStringDrawInfo>(std::move(AInfo));
  }

  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  // The sum of the advances of the glyphs before AIndex (1 <= AIndex <= GlyphsCount), else 0.
  int32_t GetShift(int32_t AIndex) const override;
  int32_t GlyphsCount() const override { return FDrawInfo.GlyphsCount; }
};

class TStringItemsDrawInfo final : public TStringRecordDrawInfo<TStringItemsInfo> {
 public:
  using TStringRecordDrawInfo::TStringRecordDrawInfo;
  static std::unique_ptr<TStringItemsDrawInfo> CreateByInfo(TStringItemsInfo&& AInfo) {
    return std::make_unique<TStringItemsDrawInfo>(std::move(AInfo));
  }

  // The first run's A and the last run's C (0 when negative); 0, 0 without runs.
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  // The advances before AIndex counted across the runs: 0 for AIndex <= 0, all of them
  // past the last glyph.
  int32_t GetShift(int32_t AIndex) const override;
  int32_t GlyphsCount() const override { return FDrawInfo.GlyphsCount(); }
};

// Which of a glyph's vertical variants a stretch to a size takes before it builds an assembly.
enum class TVertStretchFit : uint8_t {
  // The variant nearest the size below the font's glyph tolerance (110 %), else the smallest
  // one above it.
  vsfNearest,
  // A delimiter that encloses: the smallest variant that covers what TeX's delimiter rule
  // covers, at least 0.901 of the size and at least the size less half an em.
  vsfEnclose,
  // The smallest variant of at least the size (large operators).
  vsfAtLeast,
};

// The least size in pixels a variant must reach to stand for ASize pixels under AFit; 0 for
// vsfNearest.
int32_t VertStretchLeastCover(int32_t ASize, TVertStretchFit AFit, TEquationManager& AManager,
                              const TMathSizeContext& AContext);

// Replaces a glyph draw info by one of its variants for ASize pixels (picked as AFit says), or
// by a vertical assembly of ASize whose depth below the baseline is ADepth (kept centred on
// the requested box when the assembly comes out longer or shorter). With vsfEnclose and
// vsfAtLeast, a glyph that has no variant that large and no assembly takes its largest
// variant. Nothing changes for a draw info without a glyph id, or when the font has neither.
void VertStretchDrawInfo(int32_t ASize, int32_t ADepth, TMathStyle AStyle, TMathSize AMathSize,
                         const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                         TEquationManager* AManager, std::unique_ptr<TMathDrawInfo>& ADrawInfo,
                         TVertStretchFit AFit = TVertStretchFit::vsfNearest);
// The same across: a variant, or a horizontal assembly of ASize pixels.
void HorzStretchDrawInfo(int32_t ASize, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                         const TEquationLayoutInfo& ALayout, TEquationManager* AManager,
                         std::unique_ptr<TMathDrawInfo>& ADrawInfo);

}  // namespace formulant
