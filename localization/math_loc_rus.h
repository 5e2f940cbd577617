// Russian.
#pragma once

#include "localization/math_language.h"

namespace formulant {

class TMathRusLanguage : public TMathLanguage {
 public:
  static const TMathLanguageClass* Class();

  void InitStrings() override;
  std::u16string GetCompanyName() const override;
  uint32_t GetLocaleId() const override { return 1049; }
  std::u16string GetNativeName() const override { return u"Русский"; }
  std::u16string GetEnglishName() const override { return u"Russian (RU)"; }
};

}  // namespace formulant
