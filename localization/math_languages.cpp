// The program's registry of languages and the error-text hook's lifetime.
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"

namespace formulant {

namespace {

class TProgramLocalization {
 public:
  // Registers the languages without building one; GetLanguage makes the instance on first demand.
  TProgramLocalization() {
    FRegistry.RegisterLanguage(TMathEngUSLanguage::Class(), true);
    FRegistry.RegisterLanguage(TMathRusLanguage::Class(), false);
    SetMathErrorTextHook(GetLocalizedErrorText);
  }
  ~TProgramLocalization() {
    // Clears the hook only while it is still this one, so a hook installed later by other code
    // survives.
    if (GetMathErrorTextHook() == GetLocalizedErrorText) SetMathErrorTextHook(nullptr);
  }
  TMathLanguageRegistry& Registry() { return FRegistry; }

 private:
  TMathLanguageRegistry FRegistry;
};

}  // namespace

// The function-local static is built on the first call.
TMathLanguageRegistry& MathLanguages() {
  static TProgramLocalization localization;
  return localization.Registry();
}

}  // namespace formulant
