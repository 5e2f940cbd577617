// English (US), the default language of the user interface.
#pragma once

#include "localization/math_builtin_language.h"

namespace formulant {

class TMathEngUSLanguage : public TMathBuiltInLanguage {
 public:
  TMathEngUSLanguage() : TMathBuiltInLanguage(kInfo) {}
  static const TMathLanguageClass* Class() { return MathLanguageClassOf<TMathEngUSLanguage>(); }

 private:
  static constexpr TInfo kInfo{EnglishMathStrings, 1033, u"English (US)", u"English (US)"};
};

}  // namespace formulant
