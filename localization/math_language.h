// The string table of one language: texts by number, filled in an order of the language's
// own, sorted once when first searched.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "localization/math_string_id.h"
#include "localization/tables/math_string_tables.h"

namespace formulant {

class TMathLanguageList {
 public:
  struct TItem {
    TMathStringId Id;
    std::u16string Text;
  };

  // Appends an item; the list is sorted again before the next search.
  void Add(TMathStringId id, std::u16string text);
  // Sorts the items by id (items of one id keep their order) and clears Modified.
  void SortList() const;
  // Binary search over the sorted list: true and the position of the first item with the id,
  // or false and the position where it would be inserted.
  bool FindIndex(TMathStringId id, size_t& index) const;
  // Sorts first when items were added since; the position of the id, or -1.
  std::ptrdiff_t IndexOfString(TMathStringId id) const;
  // One line per item, "<id> <text>", or two for a "caption|hint" item (the part before the
  // first "|", then the rest); every "&" is removed first. In id order.
  std::vector<std::u16string> Normalize() const;

  size_t Count() const { return FItems.size(); }
  const TItem& operator[](size_t index) const { return FItems[index]; }
  bool Modified() const { return FModified; }

 private:
  mutable std::vector<TItem> FItems;
  mutable bool FModified = false;
};

class TMathLanguage {
 public:
  virtual ~TMathLanguage() = default;

  // Fills the table, then FinishInit.
  virtual void InitStrings() = 0;
  virtual std::u16string GetCompanyName() const = 0;
  // The language's locale number (1033 English (US), 1049 Russian).
  virtual uint32_t GetLocaleId() const = 0;
  // The language's name in itself ("Русский") and in English ("Russian (RU)").
  virtual std::u16string GetNativeName() const = 0;
  virtual std::u16string GetEnglishName() const = 0;

  bool Init() const { return FInit; }
  bool Modified() const { return FStrList.Modified(); }

  // The text of the id, or the empty text when the table has no such id.
  std::u16string GetString(TMathStringId id) const;
  // True and the text when the table has the id; false and `text` unchanged otherwise.
  bool GetIsString(TMathStringId id, std::u16string& text) const;
  size_t GetStringCount() const { return FStrList.Count(); }
  // The id and text at a position of the list (in fill order until the first search);
  // outside the list id -1 and the empty text.
  std::u16string GetStringData(std::ptrdiff_t index, int64_t& id) const;
  std::vector<std::u16string> GetNormalizeList() const { return FStrList.Normalize(); }

 protected:
  // Used only while filling.
  void AddString(TMathStringId id, std::u16string text) { FStrList.Add(id, std::move(text)); }
  void FinishInit() { FInit = true; }
  // Adds a built-in table in its order, then FinishInit.
  void FillFrom(std::span<const TMathStringEntry> table);

 private:
  bool FInit = false;
  TMathLanguageList FStrList;
};

// A language "class": how the registry makes an instance of it. Languages are registered and
// switched by the address of their class record.
struct TMathLanguageClass {
  std::unique_ptr<TMathLanguage> (*Create)();
};

// The class record of a language type with a constructor without arguments.
template <class TLanguage>
const TMathLanguageClass* MathLanguageClassOf() {
  static const TMathLanguageClass kClass{[]() -> std::unique_ptr<TMathLanguage> { return std::make_unique<TLanguage>(); }};
  return &kClass;
}

}  // namespace formulant
