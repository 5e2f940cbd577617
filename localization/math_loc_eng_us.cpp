/*
 * Makes the English (US) language: Class hands out one static record whose Create builds an
 * instance, and InitStrings then copies the English table into it.
 */
#include "localization/math_loc_eng_us.h"

#include "localization/math_company.h"

namespace formulant {

const TMathLanguageClass* TMathEngUSLanguage::Class() {
  static const TMathLanguageClass kClass{[]() -> std::unique_ptr<TMathLanguage> {
    return std::make_unique<TMathEngUSLanguage>();
  }};
  return &kClass;
}

void TMathEngUSLanguage::InitStrings() { FillFrom(EnglishMathStrings()); }

std::u16string TMathEngUSLanguage::GetCompanyName() const { return std::u16string(kMathCompanyName); }

}  // namespace formulant
