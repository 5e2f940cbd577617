// The hint texts Quillet shows for the catalogue's records: the string of the hint's number
// in the current language, with the record's param put in when it has one.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/math_symbols.h"

namespace formulant {

std::u16string CatalogueHint(TMathStringId AHint, std::u16string_view AParam);
inline std::u16string GetHint(const TMathSymbolRecord& ARecord) { return CatalogueHint(ARecord.Hint, ARecord.Param); }
inline std::u16string GetHint(const TMathExpressionRecord& ARecord) {
  return CatalogueHint(ARecord.Hint, ARecord.Param);
}

}  // namespace formulant
