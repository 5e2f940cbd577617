/*
 * Turns a category value into its fixed name by using it as an index into the name tables, and
 * tests a template for slot marks.
 */
#include "catalogue/math_images.h"

#include <cstddef>

#include "catalogue/catalogue_tables.h"

namespace formulant {

namespace {

template <typename E>
std::u16string_view NameOf(std::span<const std::u16string_view> names, E value) {
  auto i = static_cast<size_t>(value);
  // A value beyond the table gives an empty name instead of a read past its end.
  return i < names.size() ? names[i] : std::u16string_view{};
}

}  // namespace

std::u16string_view ImageSymbolTypeName(TMathSymbolType type) { return NameOf(ImageSymbolTypeNames(), type); }
std::u16string_view ImageExpressionTypeName(TMathExpressionType type) {
  return NameOf(ImageExpressionTypeNames(), type);
}

bool HasTemplateMarks(std::u16string_view text) { return text.find(u'%') != std::u16string_view::npos; }

}  // namespace formulant
