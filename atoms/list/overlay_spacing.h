// An overlay laid over a relation: a right overlap ("\rlap", "\mathrlap", and "\not", which the
// dictionary reads as a right overlap of a slash) standing right before a relation negates it.
// The row sets the pair as one relation, as it sets "\mathrel{\not=}": the overlay is spaced as
// the relation it is laid over (a thick space before the pair, none inside it) and no automatic
// break falls at the relation. The atoms stay as they are: only their spacing and breaking
// change.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace formulant {

class TMathAtom;

// Whether the atom lays its content over the atom after it in its row and takes no room of its
// own there: a right overlap with a base.
bool OverlaysNextAtom(const TMathAtom& AAtom);

// Whether ANext, the atom right after AOverlay in a row, is a relation that AOverlay is laid
// over.
bool OverlaysRelation(const TMathAtom& AOverlay, const TMathAtom& ANext);

// Appends to AResult the indices of the items of a row that are overlays laid over a relation,
// from the last to the first (nullptr items are none, and nothing is laid over them).
void CollectRelationOverlays(std::span<const TMathAtom* const> AItems, std::vector<size_t>& AResult);
void CollectRelationOverlays(std::span<const std::unique_ptr<TMathAtom>> AItems, std::vector<size_t>& AResult);

}  // namespace formulant
