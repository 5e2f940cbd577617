// A fixture for the tests that build trees of character atoms: it registers the test kinds
// and checks, after each test, that every character atom made during the test was freed,
// and freed once.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/test_kinds.h"

namespace formulant::testing {

class CharAtomLeakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestAtomClasses();
    FLiveAtStart = TTestCharAtom::LiveCount;
  }
  void TearDown() override { EXPECT_EQ(TTestCharAtom::LiveCount, FLiveAtStart) << "atoms leaked or freed twice"; }
  // The character atoms alive now that were not before the test.
  int Live() const { return TTestCharAtom::LiveCount - FLiveAtStart; }

 private:
  int FLiveAtStart = 0;
};

}  // namespace formulant::testing
