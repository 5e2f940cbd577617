// A sorted list of strings without duplicates: the packages a classic-LaTeX text needs and
// the definitions its preamble carries. Writers add to it; the document writer lists it.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace formulant {

class TLatexNameList {
 public:
  using const_iterator = std::set<std::u16string, std::less<>>::const_iterator;

  // Adds the text unless the list holds it already; true when it was added.
  bool Add(std::u16string_view text) { return FItems.emplace(text).second; }
  bool Contains(std::u16string_view text) const { return FItems.find(text) != FItems.end(); }
  size_t Count() const { return FItems.size(); }
  bool Empty() const { return FItems.empty(); }
  void Clear() { FItems.clear(); }

  // In ascending order of UTF-16 code units.
  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

 private:
  std::set<std::u16string, std::less<>> FItems;
};

}  // namespace formulant
