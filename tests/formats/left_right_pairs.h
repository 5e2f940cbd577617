// How a LaTeX text pairs its \left, \middle and \right, for the tests of what the writers give
// LaTeX and MathJax, which refuse a \right no \left opened in its group, a \left no \right
// closes, and a \middle outside a pair.
#pragma once

#include <string_view>
#include <vector>

#include "foundations/text/ascii.h"

namespace formulant::test {

struct TLeftRightPairs {
  // Every brace group pairs its \left and \right in order, and the braces close.
  bool Paired = true;
  // The \middle commands that stand in no \left ... \right pair of their own group.
  int MiddlesOutside = 0;
};

inline TLeftRightPairs LeftRightPairsOf(std::u16string_view AText) {
  TLeftRightPairs pairs;
  std::vector<int> open{0};
  for (size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (c == u'\\') {
      size_t end = i + 1;
      while (end < AText.size() && IsAsciiLetter(AText[end])) ++end;
      const std::u16string_view name = AText.substr(i + 1, end - i - 1);
      if (name == u"left") ++open.back();
      if (name == u"right" && open.back()-- == 0) pairs.Paired = false;
      if (name == u"middle" && open.back() <= 0) ++pairs.MiddlesOutside;
      i = end > i + 1 ? end - 1 : i + 1;
    } else if (c == u'{') {
      open.push_back(0);
    } else if (c == u'}') {
      if (open.back() != 0 || open.size() == 1) pairs.Paired = false;
      if (open.size() > 1) open.pop_back();
    }
  }
  if (open.size() != 1 || open.back() != 0) pairs.Paired = false;
  return pairs;
}

}  // namespace formulant::test
