/*
 * Checks that the screen resolution is reported as 96 pixels per inch.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace formulant::platform {
namespace {

TEST(Platform, ScreenIs96Dpi) { EXPECT_EQ(ScreenPixelsPerInch(), 96); }

}  // namespace
}  // namespace formulant::platform
