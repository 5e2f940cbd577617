// A language that comes with the program: its table is one of the generated ones.
#pragma once

#include <span>
#include <string_view>

#include "localization/math_language.h"
#include "localization/tables/math_string_tables.h"

namespace formulant {

class TMathBuiltInLanguage : public TMathLanguage {
 public:
  struct TInfo {
    std::span<const TMathStringEntry> (*Table)();
    uint32_t LocaleId;
    std::u16string_view NativeName;
    std::u16string_view EnglishName;
  };

  explicit TMathBuiltInLanguage(const TInfo& info) : FInfo(info) {}

  void InitStrings() override { FillFrom(FInfo.Table()); }
  // The same maker's name for every built-in language.
  std::u16string GetCompanyName() const override { return u"Velmora Software"; }
  uint32_t GetLocaleId() const override { return FInfo.LocaleId; }
  std::u16string GetNativeName() const override { return std::u16string(FInfo.NativeName); }
  std::u16string GetEnglishName() const override { return std::u16string(FInfo.EnglishName); }

 private:
  const TInfo& FInfo;
};

}  // namespace formulant
