// The language registry, the current language and the lookups of the user interface's texts
// by number; the switch of language that asks every registered window to read its texts again;
// the hook that gives the formula model's error messages the current language's text.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundations/text/math_error.h"
#include "localization/math_language.h"
#include "localization/math_string_id.h"

namespace formulant {

// A window whose texts come from the string table: it registers itself while open and reads
// every caption again when the language changes.
class IMathLocalize {
 public:
  virtual void Localize() = 0;

 protected:
  ~IMathLocalize() = default;
};

class TMathLanguageRegistry {
 public:
  TMathLanguageRegistry() = default;
  TMathLanguageRegistry(const TMathLanguageRegistry&) = delete;
  TMathLanguageRegistry& operator=(const TMathLanguageRegistry&) = delete;

  // Adds the class once; it becomes the default when asked to or when there is none yet.
  void RegisterLanguage(const TMathLanguageClass* languageClass, bool isDefault);
  const std::vector<const TMathLanguageClass*>& Classes() const { return FClasses; }
  const TMathLanguageClass* DefaultClass() const { return FDefault; }

  // The current language; the first call makes and fills one of the default class. Raises
  // EMathException "Default language not specified." when there is no default class.
  TMathLanguage& GetLanguage();
  // Registers the class when absent (the default stays), frees the current language, makes
  // and fills one of the class, then calls Localize once on every registered window.
  void SetLanguage(const TMathLanguageClass* languageClass);

  // Registering twice keeps one entry; a window unregistered while others localise is skipped.
  void RegisterLocalize(IMathLocalize* window);
  void UnregisterLocalize(IMathLocalize* window);

 private:
  std::vector<const TMathLanguageClass*> FClasses;
  const TMathLanguageClass* FDefault = nullptr;
  std::unique_ptr<TMathLanguage> FCurrent;
  std::vector<IMathLocalize*> FWindows;
};

// The program's registry: English (US), the default, and Russian, registered on first use,
// when the error-text hook is installed too; the hook is cleared when the program ends.
TMathLanguageRegistry& MathLanguages();
// Sets up the program's localisation at start-up (the first use of MathLanguages).
inline void InitMathLocalization() { MathLanguages(); }

inline TMathLanguage& GetMathLanguage() { return MathLanguages().GetLanguage(); }
inline void SetMathLanguage(const TMathLanguageClass* languageClass) { MathLanguages().SetLanguage(languageClass); }
inline void RegisterMathLanguage(const TMathLanguageClass* languageClass, bool isDefault) {
  MathLanguages().RegisterLanguage(languageClass, isDefault);
}
inline void RegisterMathLocalize(IMathLocalize* window) { MathLanguages().RegisterLocalize(window); }
inline void UnregisterMathLocalize(IMathLocalize* window) { MathLanguages().UnregisterLocalize(window); }

// Keeps a window registered for as long as it lives.
class TMathLocalizeRegistration {
 public:
  explicit TMathLocalizeRegistration(IMathLocalize* window) : FWindow(window) { RegisterMathLocalize(window); }
  ~TMathLocalizeRegistration() { UnregisterMathLocalize(FWindow); }
  TMathLocalizeRegistration(const TMathLocalizeRegistration&) = delete;
  TMathLocalizeRegistration& operator=(const TMathLocalizeRegistration&) = delete;

 private:
  IMathLocalize* FWindow;
};

// The text of the id in the current language; the empty text for an id the table lacks.
std::u16string GetMathString(TMathStringId id);
// The text between two spaces (captions of tab pages and group boxes).
std::u16string GetMathStringSpaced(TMathStringId id);
// The text formatted with the arguments; an id the table lacks gives the empty text. A text
// whose placeholders do not fit the arguments raises EMathException naming the mismatch.
std::u16string FormatMathString(TMathStringId id, std::initializer_list<TFormatArg> args);

// The error-text hook: the current language's text 12000 + identity for the identities the
// table words; the built-in pattern for the others.
void GetLocalizedErrorText(TMathErrorId id, std::u16string& text);

}  // namespace formulant
