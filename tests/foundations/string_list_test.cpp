/*
 * Adds strings out of order and with a repeat, then checks that the list keeps them sorted without
 * the second copy, and that lookups respect case and give -1 on a miss.
 */
#include "foundations/text/string_list.h"

#include <gtest/gtest.h>

namespace formulant {
namespace {

TEST(MathStringList, KeepsOneSortedCopy) {
  TMathStringList list;
  EXPECT_TRUE(list.Add(u"xfrac"));
  EXPECT_TRUE(list.Add(u"amsmath"));
  EXPECT_FALSE(list.Add(u"xfrac"));
  EXPECT_TRUE(list.Add(u"cancel"));
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0], u"amsmath");
  EXPECT_EQ(list[1], u"cancel");
  EXPECT_EQ(list[2], u"xfrac");
  EXPECT_TRUE(list.Contains(u"cancel"));
  EXPECT_FALSE(list.Contains(u"Cancel"));
  EXPECT_EQ(list.IndexOf(u"xfrac"), 2);
  EXPECT_EQ(list.IndexOf(u"zzz"), -1);
}

}  // namespace
}  // namespace formulant
