// The binary atoms of a row that TeX spaces as ordinary ones, gathered without a set.
#pragma once

#include <span>
#include <vector>

namespace formulant {

class TMathAtom;

// Appends to AResult, in row order and once each, the binary atoms of AItems that are spaced
// as ordinary ones (the rules of BinsSpacedAsOrd; nullptr items are skipped). For a writer
// that asks about a few atoms of a row: sort the result and search it.
void CollectBinsSpacedAsOrd(std::span<const TMathAtom* const> AItems, std::vector<const TMathAtom*>& AResult);

}  // namespace formulant
