// The catalogue of Quillet's commands: every action class the action module holds one instance
// of, with the string number of its caption (the hint is the next number) and its category.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "localization/math_string_id.h"

namespace formulant {

struct TMathActionCatalogueEntry {
  std::u16string_view ClassName;  // e.g. u"TMathActionCut"
  TMathStringId ActionId;         // even; ActionId + 1 is the hint
  std::u16string_view Category;   // e.g. u"Velmora Math Edit"
};

inline constexpr std::size_t kMathActionCount = 211;
inline constexpr std::size_t kMathActionCategoryCount = 30;

// The actions in the order the module creates them, a category's actions together.
std::span<const TMathActionCatalogueEntry> MathActionCatalogue();
// The categories in the order they first appear in the catalogue.
std::span<const std::u16string_view> MathActionCategories();

}  // namespace formulant
