// The last guard: an exception that escapes an event's delivery ends in one error box with its
// message, after the event; the delivery's own answer passes through.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <stdexcept>

#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "quillet/escaped_exception_guard.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/scripted_file_prompter.h"

namespace formulant::quillet {
namespace {

TEST(EscapedExceptionGuard, AnEscapedExceptionEndsInOneErrorBoxAfterTheEvent) {
  testing::UiTestApp();
  testing::ScriptedFilePrompter prompter;
  TEscapedExceptionGuard guard;
  EXPECT_TRUE(guard.Deliver([] { return true; }));
  EXPECT_FALSE(guard.Deliver([] { return false; }));

  struct Case {
    bool (*Deliver)();
    std::u16string Message;
  };
  const Case cases[] = {
      {[]() -> bool { throw EMathException(u"The formula could not be read."); }, u"The formula could not be read."},
      {[]() -> bool { throw std::runtime_error("out of range"); }, u"out of range"},
      {[]() -> bool { throw 42; }, u"Unknown error."},
  };
  for (const Case& c : cases) {
    const size_t before = prompter.Errors.size();
    EXPECT_FALSE(guard.Deliver(c.Deliver));
    // A second failure in the same burst shows no second box.
    EXPECT_FALSE(guard.Deliver(c.Deliver));
    EXPECT_EQ(prompter.Errors.size(), before);  // not while the event is delivered
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.Errors.size(), before + 1);
    EXPECT_EQ(prompter.Errors.back().Text, c.Message);
    EXPECT_EQ(prompter.Errors.back().Caption, GetMathString(kStrError));
  }
}

}  // namespace
}  // namespace formulant::quillet
