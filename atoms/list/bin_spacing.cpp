// The binary atoms of a row that TeX spaces as ordinary ones, and the spacing class of an
// atom's edge once they are known.
#include "atoms/list/bin_spacing.h"

#include <algorithm>
#include <functional>

#include "atoms/core/math_atom.h"
#include "atoms/list/list_layout.h"

namespace formulant {

std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems) {
  std::vector<const TMathAtom*> atoms;
  atoms.reserve(AItems.size());
  for (const auto& item : AItems) atoms.push_back(item.get());
  return BinsSpacedAsOrd(atoms);
}

void CollectBinsSpacedAsOrd(std::span<const TMathAtom* const> AItems, std::vector<const TMathAtom*>& AResult) {
  ForEachBinSpacedAsOrd(
      AItems.size(),
      [&](size_t k, int ASide) { return AItems[k] ? AItems[k]->GetAtomClass(ASide) : TMathAtomClass::macSpace; },
      [&](size_t k) { AResult.push_back(AItems[k]); });
}

void CollectBinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems, std::vector<const TMathAtom*>& AResult) {
  ForEachBinSpacedAsOrd(
      AItems.size(),
      [&](size_t k, int ASide) { return AItems[k] ? AItems[k]->GetAtomClass(ASide) : TMathAtomClass::macSpace; },
      [&](size_t k) { AResult.push_back(AItems[k].get()); });
}

std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const TMathAtom* const> AItems) {
  std::vector<const TMathAtom*> bins;
  CollectBinsSpacedAsOrd(AItems, bins);
  return std::unordered_set<const TMathAtom*>(bins.begin(), bins.end());
}

TMathAtomClass TGlueCache::SpacingClass(const TMathAtom* AAtom, bool AIsClone, int ASide) const {
  const TMathAtom* original = AIsClone && AAtom->GetOwner() ? AAtom->GetOwner() : AAtom;
  if (std::binary_search(FOrdinaryBins.begin(), FOrdinaryBins.end(), original, std::less<>()))
    return TMathAtomClass::macOrd;
  return SpacedEdgeClass(AAtom->GetAtomClass(ASide));
}

}  // namespace formulant
