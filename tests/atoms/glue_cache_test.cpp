// The cache of spaces between neighbouring atoms that a layout keeps for placing the pieces of
// a wrapped line again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"

namespace formulant {
namespace {

class GlueCache : public ::testing::Test {
 protected:
  GlueCache() {
    for (int i = 0; i < 48; ++i) atoms.push_back(std::make_unique<TMathAtomList>());
  }
  const TMathAtom* At(size_t i) const { return atoms[i].get(); }
  std::vector<std::unique_ptr<TMathAtomList>> atoms;
};

// Every pair keeps its own space, in either order and with an atom beside itself, however
// many pairs the cache grows to hold; a pair never added is not found.
TEST_F(GlueCache, FindsEachPairsSpaceAmongMany) {
  TGlueCache cache;
  std::map<std::pair<const TMathAtom*, const TMathAtom*>, int32_t> added;
  int32_t space = 0;
  EXPECT_FALSE(cache.Find(At(0), At(1), space));  // empty
  for (size_t a = 0; a < atoms.size(); ++a) {
    for (size_t b = 0; b <= a; ++b) {  // (a, b) with b <= a only: (b, a) stays unknown
      const auto value = static_cast<int32_t>(a * 100 + b) - 700;
      cache.Add(At(a), At(b), value);
      added[{At(a), At(b)}] = value;
    }
  }
  for (size_t a = 0; a < atoms.size(); ++a) {
    for (size_t b = 0; b < atoms.size(); ++b) {
      const auto known = added.find({At(a), At(b)});
      int32_t found = -12345;
      ASSERT_EQ(cache.Find(At(a), At(b), found), known != added.end()) << a << ", " << b;
      if (known != added.end()) {
        EXPECT_EQ(found, known->second) << a << ", " << b;
      }
    }
  }
}

TEST_F(GlueCache, ALaterSpaceReplacesTheEarlierOneAndClearForgetsAll) {
  TGlueCache cache;
  cache.Add(At(1), At(2), 5);
  cache.Add(At(2), At(1), 7);
  cache.Add(At(1), At(2), -3);
  int32_t space = 0;
  ASSERT_TRUE(cache.Find(At(1), At(2), space));
  EXPECT_EQ(space, -3);
  ASSERT_TRUE(cache.Find(At(2), At(1), space));
  EXPECT_EQ(space, 7);
  // No atom, no entry.
  cache.Add(nullptr, At(1), 9);
  EXPECT_FALSE(cache.Find(nullptr, At(1), space));

  cache.Clear();
  EXPECT_FALSE(cache.Find(At(1), At(2), space));
  EXPECT_FALSE(cache.Find(At(2), At(1), space));
  // Usable again after a clear.
  for (size_t i = 0; i + 1 < atoms.size(); ++i) cache.Add(At(i), At(i + 1), static_cast<int32_t>(i));
  for (size_t i = 0; i + 1 < atoms.size(); ++i) {
    ASSERT_TRUE(cache.Find(At(i), At(i + 1), space));
    EXPECT_EQ(space, static_cast<int32_t>(i));
    EXPECT_FALSE(cache.Find(At(i + 1), At(i), space));
  }
}

}  // namespace
}  // namespace formulant
