/*
 * Holds a language's texts as a list of id and text that is appended to while filling and sorted
 * on demand. Add marks the list as modified, and IndexOfString and Normalize sort it first when it
 * is so marked. TMathLanguage fills the list through FillFrom and answers lookups from it by
 * binary search. The sort happens inside const methods on mutable fields, so a first lookup
 * changes the order of the items.
 */
#include "localization/math_language.h"

#include <algorithm>
#include <string>

namespace formulant {

void TMathLanguageList::Add(TMathStringId id, std::u16string text) {
  FItems.push_back({id, std::move(text)});
  FModified = true;
}

void TMathLanguageList::SortList() const {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) { return a.Id < b.Id; });
  FModified = false;
}

bool TMathLanguageList::FindIndex(TMathStringId id, size_t& index) const {
  // Needs the list sorted. With a stable sort before it, the item added first wins among items of
  // one id.
  auto it = std::lower_bound(FItems.begin(), FItems.end(), id,
                             [](const TItem& item, TMathStringId value) { return item.Id < value; });
  index = static_cast<size_t>(it - FItems.begin());
  return it != FItems.end() && it->Id == id;
}

std::ptrdiff_t TMathLanguageList::IndexOfString(TMathStringId id) const {
  if (FModified) SortList();
  size_t index = 0;
  return FindIndex(id, index) ? static_cast<std::ptrdiff_t>(index) : -1;
}

// An item 12 with the text "&Open|Open a file" gives the lines "12 Open" and "12 Open a file".
std::vector<std::u16string> TMathLanguageList::Normalize() const {
  if (FModified) SortList();
  std::vector<std::u16string> lines;
  for (const TItem& item : FItems) {
    std::u16string text;
    for (char16_t c : item.Text)
      if (c != u'&') text.push_back(c);
    std::string number = std::to_string(item.Id);
    std::u16string prefix(number.begin(), number.end());
    prefix.push_back(u' ');
    size_t bar = text.find(u'|');
    if (bar == std::u16string::npos) {
      lines.push_back(prefix + text);
    } else {
      lines.push_back(prefix + text.substr(0, bar));
      lines.push_back(prefix + text.substr(bar + 1));
    }
  }
  return lines;
}

void TMathLanguage::FillFrom(std::span<const TMathStringEntry> table) {
  for (const TMathStringEntry& entry : table) AddString(entry.Id, std::u16string(entry.Text));
  FinishInit();
}

std::u16string TMathLanguage::GetString(TMathStringId id) const {
  std::u16string text;
  GetIsString(id, text);
  return text;
}

bool TMathLanguage::GetIsString(TMathStringId id, std::u16string& text) const {
  std::ptrdiff_t index = FStrList.IndexOfString(id);
  if (index < 0) return false;
  text = FStrList[static_cast<size_t>(index)].Text;
  return true;
}

std::u16string TMathLanguage::GetStringData(std::ptrdiff_t index, int64_t& id) const {
  // Does not sort, so a position taken before the first search may name another item afterwards.
  if (index < 0 || static_cast<size_t>(index) >= FStrList.Count()) {
    id = -1;
    return {};
  }
  const auto& item = FStrList[static_cast<size_t>(index)];
  id = item.Id;
  return item.Text;
}

}  // namespace formulant
