// The office flavour marks a fenced element that stands for a run of loose delimiters with the
// private attribute fml-loose (the delimiters' classes), for our reader. Tests of how runs are
// grouped into fenced elements compare the text without it.
#pragma once

#include <string>
#include <string_view>

namespace formulant::testing {

template <typename TString>
TString WithoutLooseRunMarks(TString AText) {
  using TChar = typename TString::value_type;
  static constexpr TChar kMark[] = {' ', 'f', 'm', 'l', '-', 'l', 'o', 'o', 's', 'e', '=', '"', 0};
  const std::basic_string_view<TChar> mark(kMark);
  for (size_t at; (at = AText.find(mark)) != TString::npos;) {
    const size_t end = AText.find(TChar('"'), at + mark.size());
    if (end == TString::npos) break;
    AText.erase(at, end + 1 - at);
  }
  return AText;
}

}  // namespace formulant::testing
