// The selection's own data: the two numbers in the native stream and their copies.
#include <gtest/gtest.h>

#include "editor/selection/math_selection.h"
#include "foundations/text/math_error.h"

namespace formulant {
namespace {

// Checks that a selection's start and end pass through StoreData, LoadData and Assign unchanged
// and in order. The documents stay empty, so numbers such as -1 or 100000 must come through
// without being fitted to the formula.
TEST(SelectionData, StreamRoundTripKeepsBothNumbersInOrder) {
  struct Case {
    int32_t Start, End;
  };
  for (const Case c : {Case{0, 0}, Case{3, 7}, Case{7, 3}, Case{-1, 100000}, Case{0x7fffffff, -0x7fffffff - 1}}) {
    TMathDocument doc;
    TMathSelection sel(&doc, c.Start, c.End);
    TMathWriter w;
    sel.StoreData(w);
    EXPECT_EQ(w.Bytes().size(), sel.SizeOfData());

    TMathSelection back(&doc, 0, 0);
    TMathReader r(w.Bytes());
    back.LoadData(r);
    EXPECT_EQ(back.Start(), c.Start);
    EXPECT_EQ(back.End(), c.End);
    // Start and End keep their direction while the pointers are sorted: for {7, 3}, Start is 7 but
    // StartPointer is 3.
    EXPECT_EQ(back.StartPointer(), std::min(c.Start, c.End));
    EXPECT_EQ(back.EndPointer(), std::max(c.Start, c.End));
    EXPECT_EQ(back.IsSelection(), c.Start != c.End);
  }
}

TEST(SelectionData, TruncatedStreamRaisesAndKeepsTheNumbers) {
  TMathDocument doc;
  TMathSelection sel(&doc, 5, 9);
  TMathWriter w;
  w.WriteInteger(1);  // the second number is missing
  TMathReader r(w.Bytes());
  // If LoadData stored the first number before reading the second, Start would be 1 here instead
  // of 5.
  EXPECT_THROW(sel.LoadData(r), EMathException);
  EXPECT_EQ(sel.Start(), 5);
  EXPECT_EQ(sel.End(), 9);
}

TEST(SelectionData, AssignCopiesTheNumbers) {
  TMathDocument doc;
  TMathSelection a(&doc, 2, 4), b(&doc, 0, 0);
  b.Assign(a);
  EXPECT_EQ(b.Start(), 2);
  EXPECT_EQ(b.End(), 4);
}

}  // namespace
}  // namespace formulant
