// The name tables behind the lookups of math_symbols.h and math_images.h, one entry per
// enumerator in order (generated with the catalogue's records).
#pragma once

#include <span>
#include <string_view>

#include "localization/math_string_id.h"

namespace formulant {

std::span<const TMathStringId> SymbolTypeStringIds();
std::span<const TMathStringId> SymbolFilterStringIds();
std::span<const TMathStringId> ExpressionTypeStringIds();
std::span<const TMathStringId> ExpressionFilterStringIds();

std::span<const std::u16string_view> ImageSymbolTypeNames();
std::span<const std::u16string_view> ImageExpressionTypeNames();

}  // namespace formulant
