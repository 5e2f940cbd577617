// The binary atoms of a row that TeX spaces as ordinary ones, and the spacing class of an
// atom's edge once they are known.
#include "atoms/list/bin_spacing.h"

#include <algorithm>
#include <functional>

#include "atoms/core/math_atom.h"
#include "atoms/list/list_layout.h"

namespace formulant {

namespace {

using K = TMathAtomClass;

bool IsBinAtom(const TMathAtom* AAtom) {
  return AAtom->GetAtomClass(1) == K::macBin && AAtom->GetAtomClass(2) == K::macBin;
}

// A binary atom after an atom whose right edge has this class is a unary sign.
bool MakesNextBinOrd(K AClass) {
  return AClass == K::macBin || AClass == K::macOp || AClass == K::macRel || AClass == K::macOpen ||
         AClass == K::macFence || AClass == K::macPunct;
}

// A binary atom before an atom whose left edge has this class has nothing to its right.
bool MakesPreviousBinOrd(K AClass) { return AClass == K::macRel || AClass == K::macClose || AClass == K::macPunct; }

}  // namespace

std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(const std::vector<std::unique_ptr<TMathAtom>>& AItems) {
  std::vector<const TMathAtom*> atoms;
  atoms.reserve(AItems.size());
  for (const auto& item : AItems) atoms.push_back(item.get());
  return BinsSpacedAsOrd(atoms);
}

void CollectBinsSpacedAsOrd(std::span<const TMathAtom* const> AItems, std::vector<const TMathAtom*>& AResult) {
  const TMathAtom* previous = nullptr;
  // Whether the previous atom is already one of the result: only it is ever asked about.
  bool previousIsOrd = false;
  for (const TMathAtom* atom : AItems) {
    if (!atom || atom->GetAtomClass(0) == K::macSpace) continue;
    bool atomIsOrd = false;
    if (IsBinAtom(atom) && (!previous || MakesNextBinOrd(previousIsOrd ? K::macOrd : previous->GetAtomClass(2)))) {
      AResult.push_back(atom);
      atomIsOrd = true;
    }
    // A binary atom's left edge is binary, so the atom just added never makes the one before
    // it ordinary: the result stays in row order.
    if (previous && !previousIsOrd && IsBinAtom(previous) && MakesPreviousBinOrd(atom->GetAtomClass(1)))
      AResult.push_back(previous);
    previous = atom;
    previousIsOrd = atomIsOrd;
  }
  if (previous && !previousIsOrd && IsBinAtom(previous)) AResult.push_back(previous);
}

std::unordered_set<const TMathAtom*> BinsSpacedAsOrd(std::span<const TMathAtom* const> AItems) {
  std::vector<const TMathAtom*> bins;
  CollectBinsSpacedAsOrd(AItems, bins);
  return std::unordered_set<const TMathAtom*>(bins.begin(), bins.end());
}

TMathAtomClass TGlueCache::SpacingClass(const TMathAtom* AAtom, bool AIsClone, int ASide) const {
  const TMathAtom* original = AIsClone && AAtom->GetOwner() ? AAtom->GetOwner() : AAtom;
  if (std::binary_search(FOrdinaryBins.begin(), FOrdinaryBins.end(), original, std::less<>())) return K::macOrd;
  return AAtom->GetAtomClass(ASide);
}

}  // namespace formulant
