#include "ui/grids/catalogue_hints.h"

#include "foundations/text/math_error.h"
#include "localization/math_localize.h"

namespace formulant {

std::u16string CatalogueHint(TMathStringId AHint, std::u16string_view AParam) {
  if (AParam.empty()) return GetMathString(AHint);
  try {
    return FormatMathString(AHint, {std::u16string(AParam)});
  } catch (const EMathException&) {
    // A translation whose pattern does not take the param: its text as it stands.
    return GetMathString(AHint);
  }
}

}  // namespace formulant
