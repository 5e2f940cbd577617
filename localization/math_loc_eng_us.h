// English (US), the default language of the user interface.
#pragma once

#include "localization/math_language.h"

namespace formulant {

class TMathEngUSLanguage : public TMathLanguage {
 public:
  static const TMathLanguageClass* Class();

  void InitStrings() override;
  std::u16string GetCompanyName() const override;
  uint32_t GetLocaleId() const override { return 1033; }
  std::u16string GetNativeName() const override { return u"English (US)"; }
  std::u16string GetEnglishName() const override { return u"English (US)"; }
};

}  // namespace formulant
