/*
 * Finds string numbers by enumeration ordinal and works out the category set of a filter by
 * scanning the catalogue tables, so the sets follow the table data.
 */
#include "catalogue/math_symbols.h"

#include <cstddef>

#include "catalogue/catalogue_tables.h"

namespace formulant {

namespace {

template <typename E>
TMathStringId IdOf(std::span<const TMathStringId> ids, E value) {
  auto i = static_cast<size_t>(value);
  return i < ids.size() ? ids[i] : TMathStringId{0};
}

}  // namespace

TMathStringId SymbolTypeStringId(TMathSymbolType type) { return IdOf(SymbolTypeStringIds(), type); }
TMathStringId SymbolFilterStringId(TMathSymbolFilter filter) { return IdOf(SymbolFilterStringIds(), filter); }
TMathStringId ExpressionTypeStringId(TMathExpressionType type) { return IdOf(ExpressionTypeStringIds(), type); }
TMathStringId ExpressionFilterStringId(TMathExpressionFilterType filter) {
  return IdOf(ExpressionFilterStringIds(), filter);
}

TMathSymbolTypes SymbolFilterTypes(TMathSymbolFilter filter) {
  TMathSymbolTypes result;
  auto groups = MathSymbolGroupTable();
  // The position in the group table is itself the category, so its order must match
  // TMathSymbolType.
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].Filter == static_cast<int32_t>(filter)) result.Include(static_cast<TMathSymbolType>(i));
  return result;
}

TMathExpressionTypes ExpressionFilterTypes(TMathExpressionFilterType filter) {
  TMathExpressionTypes result;
  // Including a category again changes nothing, so templates may share one; a category whose
  // templates have different filters appears in each filter's set.
  for (const TMathExpressionRecord& r : MathExpressionTable())
    if (r.FilterType == filter) result.Include(r.ExprType);
  return result;
}

}  // namespace formulant
