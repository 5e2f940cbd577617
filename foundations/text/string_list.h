// A sorted list of strings without duplicates: the package and preamble lists that the
// classic LaTeX writers fill and the document writer puts before the body.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace formulant {

class TMathStringList {
 public:
  using const_iterator = std::vector<std::u16string>::const_iterator;

  // Adds the string in its sorted place (code-unit order, case-sensitive); true when it was
  // not there yet, false when the list already held it.
  bool Add(std::u16string_view s) {
    auto it = LowerBound(s);
    if (it != FItems.end() && *it == s) return false;
    FItems.insert(it, std::u16string(s));
    return true;
  }

  bool Contains(std::u16string_view s) const {
    auto it = LowerBound(s);
    return it != FItems.end() && *it == s;
  }

  // Index of the string, or -1.
  std::ptrdiff_t IndexOf(std::u16string_view s) const {
    auto it = LowerBound(s);
    return it != FItems.end() && *it == s ? it - FItems.begin() : -1;
  }

  size_t Count() const { return FItems.size(); }
  bool Empty() const { return FItems.empty(); }
  const std::u16string& operator[](size_t i) const { return FItems[i]; }
  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }
  void Clear() { FItems.clear(); }

 private:
  const_iterator LowerBound(std::u16string_view s) const {
    return std::lower_bound(FItems.begin(), FItems.end(), s,
                            [](const std::u16string& a, std::u16string_view b) { return std::u16string_view(a) < b; });
  }
  std::vector<std::u16string> FItems;
};

}  // namespace formulant
