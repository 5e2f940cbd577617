/*
 * Flattens the catalogue's symbol groups into lists of record numbers, with SymbolsOfTypes drawing
 * on SymbolGroupMembers, whose range check lets each number index the shown flags directly.
 */
#include "catalogue/catalogue_members.h"

namespace formulant {

std::vector<int> SymbolGroupMembers(const TMathSymbolGroupRecord& group, int symbolCount) {
  std::vector<int> result;
  for (int32_t n : group.Symbols) {
    if (n < 1 || n > symbolCount) break;
    result.push_back(n);
  }
  return result;
}

std::vector<int> SymbolsOfTypes(std::span<const TMathSymbolGroupRecord> groups, TMathSymbolTypes types,
                                bool excludeDuplicates, int symbolCount) {
  int chosen = 0;
  for (int t = 0; t < kMathSymbolTypeCount; ++t)
    if (types.Contains(static_cast<TMathSymbolType>(t))) ++chosen;
  const bool skip = excludeDuplicates && chosen >= 2;
  // Numbers start at 1, so slot 0 stays unused: a symbolCount of 5 needs 6 flags. A negative count
  // is taken as 0.
  std::vector<bool> shown(static_cast<size_t>(symbolCount > 0 ? symbolCount : 0) + 1, false);
  std::vector<int> result;
  // A group's position is its category value, and the walk ends at the shorter of the two ranges.
  for (size_t t = 0; t < groups.size() && t < static_cast<size_t>(kMathSymbolTypeCount); ++t) {
    if (!types.Contains(static_cast<TMathSymbolType>(t))) continue;
    for (int n : SymbolGroupMembers(groups[t], symbolCount)) {
      if (skip && shown[static_cast<size_t>(n)]) continue;
      shown[static_cast<size_t>(n)] = true;
      result.push_back(n);
    }
  }
  return result;
}

}  // namespace formulant
