/*
 * Keeps the known language classes, builds the current language from one of them and looks texts
 * up in it by number. GetLanguage creates the default lazily, while SetLanguage replaces the
 * instance at once and then asks the registered windows to read their texts again. The free
 * functions go through the program's registry, so a first lookup may build a language or raise
 * when there is no default.
 */
#include "localization/math_localize.h"
#include "localization/math_string_names.h"

#include <algorithm>

namespace formulant {

namespace {

// Every identity has its message at 12000 + identity, in the order of the enumeration.
constexpr TMathStringId kErrorTextBase = kStrMatrixPropertiesCommandCanBeUsed;
constexpr int kLocalizedErrorCount = kMathErrorIdCount;
// Checks the last id of the run, so adding an identity without its message stops the build.
static_assert(kErrorTextBase + kLocalizedErrorCount - 1 == kStrMacroExpansionIsTooLarge,
              "every error identity needs its message in the string tables");

}  // namespace

void TMathLanguageRegistry::RegisterLanguage(const TMathLanguageClass* languageClass, bool isDefault) {
  if (languageClass == nullptr) return;
  if (std::find(FClasses.begin(), FClasses.end(), languageClass) == FClasses.end())
    FClasses.push_back(languageClass);
  if (isDefault || FDefault == nullptr) FDefault = languageClass;
}

TMathLanguage& TMathLanguageRegistry::GetLanguage() {
  if (!FCurrent) {
    if (FDefault == nullptr) throw EMathException(std::u16string(u"Default language not specified."));
    auto language = FDefault->Create();
    language->InitStrings();
    // Stored only once filled: if InitStrings throws, nothing half-filled stays and the next call
    // tries again.
    FCurrent = std::move(language);
  }
  return *FCurrent;
}

void TMathLanguageRegistry::SetLanguage(const TMathLanguageClass* languageClass) {
  if (languageClass == nullptr) return;
  if (std::find(FClasses.begin(), FClasses.end(), languageClass) == FClasses.end())
    FClasses.push_back(languageClass);
  // References obtained from GetLanguage end here. If building the new language throws, the next
  // GetLanguage falls back to the default class.
  FCurrent.reset();
  auto language = languageClass->Create();
  language->InitStrings();
  FCurrent = std::move(language);
  // A window may close (and unregister) while another localises: walk a copy and skip the
  // ones no longer registered.
  std::vector<IMathLocalize*> windows = FWindows;
  for (IMathLocalize* window : windows)
    if (std::find(FWindows.begin(), FWindows.end(), window) != FWindows.end()) window->Localize();
}

void TMathLanguageRegistry::RegisterLocalize(IMathLocalize* window) {
  if (window != nullptr && std::find(FWindows.begin(), FWindows.end(), window) == FWindows.end())
    FWindows.push_back(window);
}

void TMathLanguageRegistry::UnregisterLocalize(IMathLocalize* window) {
  FWindows.erase(std::remove(FWindows.begin(), FWindows.end(), window), FWindows.end());
}

std::u16string GetMathString(TMathStringId id) { return GetMathLanguage().GetString(id); }

std::u16string GetMathStringSpaced(TMathStringId id) {
  std::u16string text(1, u' ');
  text.append(GetMathString(id));
  text.push_back(u' ');
  return text;
}

std::u16string FormatMathString(TMathStringId id, std::initializer_list<TFormatArg> args) {
  std::u16string pattern;
  // Tells an absent id from a present one, so a missing text is never checked against the
  // arguments.
  if (!GetMathLanguage().GetIsString(id, pattern)) return {};
  return FormatMathMessageChecked(pattern, args);
}

void GetLocalizedErrorText(TMathErrorId id, std::u16string& text) {
  int ordinal = static_cast<int>(id);
  if (ordinal < kLocalizedErrorCount) {
    try {
      text = GetMathString(kErrorTextBase + static_cast<TMathStringId>(ordinal));
      return;
    } catch (const EMathException&) {
      // No language to ask: the built-in pattern below.
    }
  }
  GetDefaultMathErrorText(id, text);
}

}  // namespace formulant
