// The binary atoms of a row that TeX spaces as ordinary ones, gathered without a set.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "atoms/list/fence_spacing.h"
#include "foundations/core/math_base.h"

namespace formulant {

class TMathAtom;

namespace bin_spacing_detail {

// A binary atom after an atom whose right edge has this class is a unary sign.
constexpr bool MakesNextBinOrd(TMathAtomClass AClass) {
  using K = TMathAtomClass;
  return AClass == K::macBin || AClass == K::macOp || AClass == K::macRel || AClass == K::macOpen ||
         AClass == K::macFence || AClass == K::macPunct;
}

// A binary atom before an atom whose left edge has this class has nothing to its right.
constexpr bool MakesPreviousBinOrd(TMathAtomClass AClass) {
  using K = TMathAtomClass;
  return AClass == K::macRel || AClass == K::macClose || AClass == K::macPunct;
}

}  // namespace bin_spacing_detail

// Calls AFound(k), in row order and once each, for the binary items k of a row of ACount items
// that are spaced as ordinary ones (the rules of BinsSpacedAsOrd). AClassOf(k, side) answers
// item k's class as GetAtomClass(side) does; an item whose whole class (side 0) is macSpace is
// passed over, and only such an item's other sides are never asked. A bare fence character
// counts as the ordinary symbol it is spaced as (SpacedEdgeClass).
template <typename TClassOf, typename TFound>
void ForEachBinSpacedAsOrd(size_t ACount, TClassOf&& AClassOf, TFound&& AFound) {
  using K = TMathAtomClass;
  using namespace bin_spacing_detail;
  auto isBin = [&](size_t k) { return AClassOf(k, 1) == K::macBin && AClassOf(k, 2) == K::macBin; };
  auto edgeClass = [&](size_t k, int ASide) { return SpacedEdgeClass(AClassOf(k, ASide)); };
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t previous = kNone;
  // Whether the previous item is already one of the result: only it is ever asked about.
  bool previousIsOrd = false;
  for (size_t k = 0; k < ACount; ++k) {
    if (AClassOf(k, 0) == K::macSpace) continue;
    bool isOrd = false;
    if (isBin(k) && (previous == kNone || MakesNextBinOrd(previousIsOrd ? K::macOrd : edgeClass(previous, 2)))) {
      AFound(k);
      isOrd = true;
    }
    // A binary item's left edge is binary, so the item just found never makes the one before
    // it ordinary: the result stays in row order.
    if (previous != kNone && !previousIsOrd && isBin(previous) && MakesPreviousBinOrd(edgeClass(k, 1)))
      AFound(previous);
    previous = k;
    previousIsOrd = isOrd;
  }
  if (previous != kNone && !previousIsOrd && isBin(previous)) AFound(previous);
}

// Appends to AResult, in row order and once each, the binary atoms of AItems that are spaced
// as ordinary ones (the rules of BinsSpacedAsOrd, an overlay laid over a relation counting as
// that relation; nullptr items are skipped). For a writer
// that asks about a few atoms of a row: sort the result and search it.
void CollectBinsSpacedAsOrd(std::span<const TMathAtom* const> AItems, std::vector<const TMathAtom*>& AResult);
// The same for the items a list owns.
void CollectBinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems, std::vector<const TMathAtom*>& AResult);
// The same, with the overlays of the row laid over a relation already found
// (CollectRelationOverlays).
void CollectBinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems,
                            const std::vector<size_t>& ARelationOverlays, std::vector<const TMathAtom*>& AResult);

}  // namespace formulant
