// Overlays laid over the relation after them, found in a row.
#include "atoms/list/overlay_spacing.h"

#include "atoms/core/math_atom.h"
#include "atoms/kinds/class_atoms/class_atoms.h"

namespace formulant {

namespace {

bool IsRelation(const TMathAtom& AAtom) { return AAtom.GetAtomClass(1) == TMathAtomClass::macRel; }

// AAtomOf(k): item k of a row of ACount items, or nullptr.
template <typename TAtomOf>
void CollectOverlays(size_t ACount, TAtomOf&& AAtomOf, std::vector<size_t>& AResult) {
  // Whether the item after the current one is an overlay laid over a relation: a chain of
  // overlays ("\not\not=") is laid over the relation that ends it.
  bool nextIsOverlaid = false;
  for (size_t k = ACount; k-- > 0;) {
    const TMathAtom* atom = AAtomOf(k);
    bool overlaid = false;
    if (atom && k + 1 < ACount && OverlaysNextAtom(*atom)) {
      const TMathAtom* next = AAtomOf(k + 1);
      overlaid = nextIsOverlaid || (next && IsRelation(*next));
      if (overlaid) AResult.push_back(k);
    }
    nextIsOverlaid = overlaid;
  }
}

}  // namespace

bool OverlaysNextAtom(const TMathAtom& AAtom) {
  if (!SameClassTag(AAtom.GetClassTag(), TMathOverlapAtom::kClassTag)) return false;
  const auto& overlap = static_cast<const TMathOverlapAtom&>(AAtom);
  return overlap.OverlapType() == TOverlapType::otRight && overlap.GetBase() != nullptr;
}

bool OverlaysRelation(const TMathAtom& AOverlay, const TMathAtom& ANext) {
  return OverlaysNextAtom(AOverlay) && IsRelation(ANext);
}

void CollectRelationOverlays(std::span<const TMathAtom* const> AItems, std::vector<size_t>& AResult) {
  CollectOverlays(AItems.size(), [&](size_t k) { return AItems[k]; }, AResult);
}

void CollectRelationOverlays(std::span<const std::unique_ptr<TMathAtom>> AItems, std::vector<size_t>& AResult) {
  CollectOverlays(AItems.size(), [&](size_t k) -> const TMathAtom* { return AItems[k].get(); }, AResult);
}

}  // namespace formulant
