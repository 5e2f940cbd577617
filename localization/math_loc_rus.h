// Russian.
#pragma once

#include "localization/math_builtin_language.h"

namespace formulant {

class TMathRusLanguage : public TMathBuiltInLanguage {
 public:
  TMathRusLanguage() : TMathBuiltInLanguage(kInfo) {}
  static const TMathLanguageClass* Class() { return MathLanguageClassOf<TMathRusLanguage>(); }

 private:
  // Static because the base class keeps only a reference to it, so it has to outlive every
  // instance of the language.
  static constexpr TInfo kInfo{RussianMathStrings, 1049, u"Русский", u"Russian (RU)"};
};

}  // namespace formulant
