// Quillet's form of the catalogue: symbols and templates with their hints as string numbers,
// and the filters over the categories that its combo boxes offer.
#pragma once

#include <span>
#include <string_view>

#include "catalogue/catalogue_types.h"
#include "localization/math_string_id.h"

namespace formulant {

struct TMathSymbolRecord {
  std::u16string_view Command;  // the LaTeX text the symbol inserts and draws
  TMathStringId Hint;
  std::u16string_view Param;  // empty, or the argument of the hint's pattern
};

struct TMathExpressionRecord {
  TMathExpressionImageSize Size;
  TMathExpressionType ExprType;
  TMathExpressionFilterType FilterType;
  std::u16string_view Command;  // \rootplaceholder marks the main slot, \placeholder the others
  TMathStringId Hint;
  std::u16string_view Param;
};

std::span<const TMathSymbolRecord> MathSymbolTable();
// Indexed by TMathSymbolType.
std::span<const TMathSymbolGroupRecord> MathSymbolGroupTable();
// In display order.
std::span<const TMathExpressionRecord> MathExpressionTable();

// The string numbers of the names; 0 (no string) for a value past its enumeration.
TMathStringId SymbolTypeStringId(TMathSymbolType type);
TMathStringId SymbolFilterStringId(TMathSymbolFilter filter);
TMathStringId ExpressionTypeStringId(TMathExpressionType type);
TMathStringId ExpressionFilterStringId(TMathExpressionFilterType filter);

// The categories whose group has this filter; empty past the enumeration.
TMathSymbolTypes SymbolFilterTypes(TMathSymbolFilter filter);
// The categories of the templates that have this filter.
TMathExpressionTypes ExpressionFilterTypes(TMathExpressionFilterType filter);

}  // namespace formulant
