/*
 * Makes the Russian language: Class returns one static record whose Create builds an instance, and
 * InitStrings then copies the Russian table into it.
 */
#include "localization/math_loc_rus.h"

#include "localization/math_company.h"

namespace formulant {

const TMathLanguageClass* TMathRusLanguage::Class() {
  static const TMathLanguageClass kClass{[]() -> std::unique_ptr<TMathLanguage> {
    return std::make_unique<TMathRusLanguage>();
  }};
  return &kClass;
}

void TMathRusLanguage::InitStrings() { FillFrom(RussianMathStrings()); }

std::u16string TMathRusLanguage::GetCompanyName() const { return std::u16string(kMathCompanyName); }

}  // namespace formulant
