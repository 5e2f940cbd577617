// The binary atoms of a row that TeX spaces as ordinary ones, and the spacing class of an
// atom's edge once they and the overlays laid over a relation are known.
#include "atoms/list/bin_spacing.h"

#include <algorithm>
#include <functional>

#include "atoms/core/math_atom.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/overlay_spacing.h"

namespace formulant {

std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems) {
  std::vector<const TMathAtom*> atoms;
  atoms.reserve(AItems.size());
  for (const auto& item : AItems) atoms.push_back(item.get());
  return BinsSpacedAsOrd(atoms);
}

namespace {

// The binary items of a row of ACount items that are spaced as ordinary ones, appended to
// ABins; AAtomOf(k) gives item k or nullptr. AOverlays: the overlays of the row laid over a
// relation (CollectRelationOverlays, from the last item to the first), which stand with the
// relation's class on their edges.
template <typename TAtomOf>
void CollectRowBins(size_t ACount, TAtomOf&& AAtomOf, const std::vector<size_t>& AOverlays,
                    std::vector<const TMathAtom*>& ABins) {
  auto overlaid = [&](size_t k) {
    return !AOverlays.empty() && std::binary_search(AOverlays.rbegin(), AOverlays.rend(), k);
  };
  ForEachBinSpacedAsOrd(
      ACount,
      [&](size_t k, int ASide) {
        const TMathAtom* atom = AAtomOf(k);
        if (!atom) return TMathAtomClass::macSpace;
        return ASide != 0 && overlaid(k) ? TMathAtomClass::macRel : atom->GetAtomClass(ASide);
      },
      [&](size_t k) { ABins.push_back(AAtomOf(k)); });
}

}  // namespace

void CollectBinsSpacedAsOrd(std::span<const TMathAtom* const> AItems, std::vector<const TMathAtom*>& AResult) {
  std::vector<size_t> overlays;
  CollectRelationOverlays(AItems, overlays);
  CollectRowBins(AItems.size(), [&](size_t k) { return AItems[k]; }, overlays, AResult);
}

void CollectBinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems, std::vector<const TMathAtom*>& AResult) {
  std::vector<size_t> overlays;
  CollectRelationOverlays(AItems, overlays);
  CollectBinsSpacedAsOrd(AItems, overlays, AResult);
}

void CollectBinsSpacedAsOrd(std::span<const std::unique_ptr<TMathAtom>> AItems,
                            const std::vector<size_t>& ARelationOverlays, std::vector<const TMathAtom*>& AResult) {
  CollectRowBins(
      AItems.size(), [&](size_t k) -> const TMathAtom* { return AItems[k].get(); }, ARelationOverlays, AResult);
}

std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const TMathAtom* const> AItems) {
  std::vector<const TMathAtom*> bins;
  CollectBinsSpacedAsOrd(AItems, bins);
  return std::unordered_set<const TMathAtom*>(bins.begin(), bins.end());
}

TMathAtomClass TGlueCache::SpacingClass(const TMathAtom* AAtom, bool AIsClone, int ASide) const {
  const TMathAtom* original = AIsClone && AAtom->GetOwner() ? AAtom->GetOwner() : AAtom;
  GatherRow();
  if (std::binary_search(FOrdinaryBins.begin(), FOrdinaryBins.end(), original, std::less<>()))
    return TMathAtomClass::macOrd;
  if (std::binary_search(FRelationOverlays.begin(), FRelationOverlays.end(), original, std::less<>()))
    return TMathAtomClass::macRel;
  return SpacedEdgeClass(AAtom->GetAtomClass(ASide));
}

}  // namespace formulant
