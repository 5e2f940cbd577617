// Glimmet's form of the catalogue: the same symbols and groups with English hint texts, its
// own spelling of the templates ("%%" marks the main slot, "%" every further one), no filters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/catalogue_types.h"

namespace formulant {

struct TImageSymbolRecord {
  std::u16string_view Command;
  std::u16string_view Hint;
};

struct TImageExpressionRecord {
  TMathExpressionImageSize Size;
  TMathExpressionType ExprType;
  uint8_t Reserved;  // always 0
  std::u16string_view Command;
  std::u16string_view Hint;
};

std::span<const TImageSymbolRecord> ImageSymbolTable();
// Indexed by TMathSymbolType; Filter holds the category's own ordinal.
std::span<const TMathSymbolGroupRecord> ImageSymbolGroupTable();
std::span<const TImageExpressionRecord> ImageExpressionTable();

// Glimmet's fixed English names; empty past the enumeration.
std::u16string_view ImageSymbolTypeName(TMathSymbolType type);
std::u16string_view ImageExpressionTypeName(TMathExpressionType type);

// True when the template holds a slot mark ("%").
bool HasTemplateMarks(std::u16string_view text);

}  // namespace formulant
