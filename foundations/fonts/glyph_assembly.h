// What a math font says about glyphs beyond their plain metrics: cut-in kerning at the four
// corners of a glyph, and the larger variants and part assemblies of stretchy glyphs, with
// the searches and the assembly building over them. Sizes are design units unless a
// parameter says pixels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundations/fonts/math_value.h"

namespace formulant {

class TMathTable;

// The four corners of a glyph for math kerning.
enum class TMathKernArea : uint8_t { mkaTopLeft, mkaTopRight, mkaBottomLeft, mkaBottomRight };

// One corner's kerning: kern values between ascending correction heights.
class TMathKern {
 public:
  explicit TMathKern(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const std::vector<TMathValue>& CorrectionHeights() const { return FCorrectionHeights; }
  const std::vector<TMathValue>& KernValues() const { return FKernValues; }
  std::vector<TMathValue>& CorrectionHeights() { return FCorrectionHeights; }
  std::vector<TMathValue>& KernValues() { return FKernValues; }

  // The kern in pixels at a height in pixels, both at `ppem` pixels per em. A height equal
  // to a correction height belongs to the band above it.
  int32_t GetKernForHeight(int32_t AHeight, uint16_t ppem) const;

 private:
  const TMathTable* FOwner;
  std::vector<TMathValue> FCorrectionHeights;
  std::vector<TMathValue> FKernValues;
};

// The corner tables of one glyph; a corner without a table kerns by 0. Corner tables are
// read-only and may be shared by several glyphs that the font points at the same bytes.
class TGlyphKernInfo {
 public:
  explicit TGlyphKernInfo(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const TMathKern* TopRightMathKern() const { return FTopRightMathKern.get(); }
  const TMathKern* TopLeftMathKern() const { return FTopLeftMathKern.get(); }
  const TMathKern* BottomRightMathKern() const { return FBottomRightMathKern.get(); }
  const TMathKern* BottomLeftMathKern() const { return FBottomLeftMathKern.get(); }

  int32_t GetKern(TMathKernArea AArea, int32_t AHeight, uint16_t ppem) const;
  void SetKern(TMathKernArea AArea, std::shared_ptr<const TMathKern> kern);

 private:
  const TMathTable* FOwner;
  std::shared_ptr<const TMathKern> FTopRightMathKern;
  std::shared_ptr<const TMathKern> FTopLeftMathKern;
  std::shared_ptr<const TMathKern> FBottomRightMathKern;
  std::shared_ptr<const TMathKern> FBottomLeftMathKern;
};

class TMathKernInfo {
 public:
  explicit TMathKernInfo(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const std::unordered_map<uint16_t, std::unique_ptr<TGlyphKernInfo>>& KernInfo() const { return FKernInfo; }
  std::unordered_map<uint16_t, std::unique_ptr<TGlyphKernInfo>>& KernInfo() { return FKernInfo; }
  // The glyph's corner tables, or none.
  const TGlyphKernInfo* Find(uint16_t glyph) const;

 private:
  const TMathTable* FOwner;
  std::unordered_map<uint16_t, std::unique_ptr<TGlyphKernInfo>> FKernInfo;
};

// One part of a glyph assembly as the font lists it.
struct TGlyphAssemblyPart {
  uint16_t Glyph = 0;
  uint16_t StartConnectorLength = 0;
  uint16_t EndConnectorLength = 0;
  uint16_t FullAdvance = 0;
  bool CanSkipOrRepeat = false;  // an extender
};

// One placed part of a built assembly.
struct TGlyphAssemblyPosition {
  uint16_t Glyph = 0;
  int32_t Offset = 0;  // start of the part along the stretch direction, design units
  int32_t Delta = 0;   // extra vertical shift in pixels, set by the stretch builders
};

// The larger variants of one glyph in one direction, and its assembly.
class TGlyphConstruction {
 public:
  // Parts in one sequence never exceed this, however long the request; an assembly that
  // would need more stays shorter than asked.
  static constexpr size_t kMaxAssemblyParts = 1024;

  explicit TGlyphConstruction(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  const TMathValue& ItalicsCorrection() const { return FItalicsCorrection; }
  const std::vector<TGlyphAssemblyPart>& AssemblyParts() const { return FAssemblyParts; }
  // Advance measurement -> variant glyph; a later variant of equal advance replaces one before.
  const std::map<uint16_t, uint16_t>& Variants() const { return FVariants; }
  void SetItalicsCorrection(const TMathValue& v) { FItalicsCorrection = v; }
  std::vector<TGlyphAssemblyPart>& AssemblyParts() { return FAssemblyParts; }
  std::map<uint16_t, uint16_t>& Variants() { return FVariants; }

  // The variant of smallest advance strictly above `ADesignSize`; 0 when none.
  uint16_t GetMinGlyph(int32_t ADesignSize) const;
  // The variant nearest to `ASize` pixels below the glyph tolerance, else the smallest one
  // above it; `NeedAssembly` stays true when every variant is below the tolerance.
  uint16_t GetGlyphBySize(int32_t ASize, int32_t ppem, int32_t& RealSize, bool& NeedAssembly) const;
  // The smallest variant of at least `AMinSize` pixels; 0 when none.
  uint16_t GetGlyphByMinSize(int32_t AMinSize, int32_t ppem, int32_t& RealSize, bool& NeedAssembly) const;
  // A variant of exactly `ASize` pixels; 0 when none.
  uint16_t GetGlyphExact(int32_t ASize, int32_t ppem) const;
  bool CanAssembly() const { return !FAssemblyParts.empty(); }
  // The parts placed to span `ADesignSize` as closely as the connectors allow; `ASize`
  // receives the real length. Empty (and `ASize` untouched) without parts.
  std::vector<TGlyphAssemblyPosition> GetAssembly(int32_t ADesignSize, int32_t& ASize) const;

 private:
  int32_t EmSize() const;
  int32_t GlyphTolerance() const;
  int32_t MinConnectorOverlap() const;

  const TMathTable* FOwner;
  TMathValue FItalicsCorrection;
  std::vector<TGlyphAssemblyPart> FAssemblyParts;
  std::map<uint16_t, uint16_t> FVariants;
};

// Constructions by base glyph, vertical and horizontal. Constructions are read-only and may
// be shared by several glyphs that the font points at the same bytes.
class TMathVariants {
 public:
  using TConstructions = std::unordered_map<uint16_t, std::shared_ptr<const TGlyphConstruction>>;

  explicit TMathVariants(const TMathTable* owner) : FOwner(owner) {}
  const TMathTable* Owner() const { return FOwner; }
  uint16_t MinConnectorOverlap() const { return FMinConnectorOverlap; }
  void SetMinConnectorOverlap(uint16_t v) { FMinConnectorOverlap = v; }
  const TConstructions& VertGlyphConstruction() const { return FVertGlyphConstruction; }
  const TConstructions& HorzGlyphConstruction() const { return FHorzGlyphConstruction; }
  TConstructions& VertGlyphConstruction() { return FVertGlyphConstruction; }
  TConstructions& HorzGlyphConstruction() { return FHorzGlyphConstruction; }
  // The construction of a glyph in one direction, or none.
  const TGlyphConstruction* Find(uint16_t glyph, bool vertical) const;

 private:
  const TMathTable* FOwner;
  uint16_t FMinConnectorOverlap = 0;
  TConstructions FVertGlyphConstruction;
  TConstructions FHorzGlyphConstruction;
};

}  // namespace formulant
