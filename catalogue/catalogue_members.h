// What both pickers ask of the catalogue: the members of symbol categories in display order
// (each shown once when several categories are shown together) and the templates of a set of
// expression categories. Works on either form's tables.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "catalogue/catalogue_types.h"

namespace formulant {

// The 1-based record numbers of a group in display order, up to its first -1. A number
// outside 1..symbolCount ends the list as well (a damaged table never indexes past the end).
std::vector<int> SymbolGroupMembers(const TMathSymbolGroupRecord& group, int symbolCount = kMathSymbolCount);

// The 1-based record numbers of the categories of the set, category by category in
// enumeration order. With excludeDuplicates and at least two categories in the set, a record
// already listed is not listed again; with one category every member is listed.
std::vector<int> SymbolsOfTypes(std::span<const TMathSymbolGroupRecord> groups, TMathSymbolTypes types,
                                bool excludeDuplicates, int symbolCount = kMathSymbolCount);

// The 0-based indexes of the templates whose category is in the set, in table order.
template <typename Record>
std::vector<size_t> ExpressionsOfTypes(std::span<const Record> table, TMathExpressionTypes types) {
  std::vector<size_t> result;
  for (size_t i = 0; i < table.size(); ++i)
    if (types.Contains(table[i].ExprType)) result.push_back(i);
  return result;
}

}  // namespace formulant
