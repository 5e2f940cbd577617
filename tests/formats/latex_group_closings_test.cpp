#include "formats/latex/latex_group_closings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "formats/latex/latex_parser.h"
#include "atoms/list/math_list.h"

namespace formulant {
namespace {

// Every start of a long text gets an entry (through many rounds of growth); each is found
// again as recorded, a later record of the same start replaces the earlier one, a view that
// ends before the brace or reaches past what the scan saw finds nothing, and starts never
// recorded find nothing.
TEST(GroupClosings, RecordsAndFindsEveryStart) {
  const std::u16string text(5000, u'x');
  const char16_t* base = text.data();
  const char16_t* end = base + text.size();
  TGroupClosings closings;
  std::map<size_t, std::pair<size_t, size_t>> expected;  // start -> (close, view end)
  for (size_t start = 0; start < 4000; start += 2) {
    const size_t close = start + 1 + start % 7;
    const size_t viewEnd = close + 1 + start % 5;
    closings.Add(base + start, base + close, base + viewEnd);
    expected[start] = {close, viewEnd};
  }
  for (size_t start = 0; start < 4000; start += 6) {
    const size_t close = start + 3;
    closings.Add(base + start, base + close, end);
    expected[start] = {close, text.size()};
  }
  for (const auto& [start, entry] : expected) {
    const auto [close, viewEnd] = entry;
    EXPECT_EQ(closings.Find(base + start, base + viewEnd), base + close) << start;
    EXPECT_EQ(closings.Find(base + start, base + close + 1), base + close) << start;
    EXPECT_EQ(closings.Find(base + start, base + close), nullptr) << start;
    if (viewEnd < text.size()) {
      EXPECT_EQ(closings.Find(base + start, base + viewEnd + 1), nullptr) << start;
    }
  }
  for (size_t start = 1; start < 4000; start += 2) EXPECT_EQ(closings.Find(base + start, end), nullptr) << start;
  EXPECT_EQ(TGroupClosings().Find(base, end), nullptr);
}

// Groups nested deeper than a scan keeps on its own stack still find their own ends: each
// level of the tree holds the one group of the level below.
TEST(GroupClosings, DeepNestingReadsEveryLevel) {
  for (int levels : {1, 31, 32, 33, 100}) {
    std::u16string text;
    for (int i = 0; i < levels; ++i) text += u"x^{";
    text += u"y";
    for (int i = 0; i < levels; ++i) text += u"}+z";
    const std::unique_ptr<TMathAtomList> list = ReadLatex(text);
    // "x" with its superscript, "+" and "z" at every level; "y" alone at the innermost.
    const TMathAtom* atom = list.get();
    for (int depth = 0; depth < levels; ++depth) {
      const auto* row = dynamic_cast<const TMathAtomList*>(atom);
      ASSERT_NE(row, nullptr) << levels << " at " << depth;
      ASSERT_EQ(row->Count(), 3) << levels << " at " << depth;
      atom = row->Item(0)->GetSuperscript();
    }
    ASSERT_NE(atom, nullptr) << levels;
    if (const auto* row = dynamic_cast<const TMathAtomList*>(atom)) {
      ASSERT_EQ(row->Count(), 1) << levels;
      atom = row->Item(0);
    }
    EXPECT_EQ(dynamic_cast<const TMathAtomList*>(atom), nullptr) << levels;
    EXPECT_EQ(atom->GetSuperscript(), nullptr) << levels;
  }
}

}  // namespace
}  // namespace formulant
