// The numeric edit: reading, checking, writing and stepping its number (without a widget),
// the typed-character filter, and the edit itself with real key, wheel and button events.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <string>

#include "foundations/text/unicode.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/dialogs/spin_value.h"

namespace formulant {
namespace {

// Checks numeric input at two levels. The SpinValueRules tests drive the plain rules object
// through tables of cases: text is parsed, clamped to the range, formatted, stepped and filtered
// by character. The SpinEditWidget tests then send real events to an edit placed in a window
// beside a second control, which serves to take the focus away. They check when the edit applies
// those rules to its own text and when it leaves the text alone.
constexpr auto kInt = TSpinValueType::svtInt;
constexpr auto kFloat = TSpinValueType::svtFloat;

// The order of the setters matters. Integer rules round the bounds they are given, so the type
// comes first; a minimum above the current maximum is cut down to it, so the maximum is set before
// the minimum.
TSpinValueRules Rules(TSpinValueType AType, double AMin, double AMax, int32_t ADigits = 2) {
  TSpinValueRules rules;
  rules.SetValueType(AType);
  rules.SetMaxValue(AMax);
  rules.SetMinValue(AMin);
  rules.Digits = ADigits;
  return rules;
}

TEST(SpinValueRules, ReadsChecksAndWritesTheText) {
  struct Case {
    TSpinValueType type;
    double min, max;
    const char* text;
    double raw;      // the number as typed
    double checked;  // clamped (and rounded) to the range
    const char* shown;
  };
  const Case cases[] = {
      {kInt, 1, 100, "250", 250, 100, "100"},
      {kInt, 1, 100, " 42 ", 42, 42, "42"},
      {kInt, 1, 100, "abc", 1, 1, "1"},  // unreadable text reads as the checked 0
      {kInt, 0, 100, "", 0, 0, "0"},
      {kInt, 0, 100, "2.6", 0, 0, "0"},  // no integer
      {kInt, -5, 5, "-3", -3, -3, "-3"},
      {kInt, -5, 5, "+4", 4, 4, "4"},
      {kInt, 0, 100, "99999999999999999999", 0, 0, "0"},  // beyond 64 bits: unreadable
      {kInt, -1e12, 1e12, "123456789012", 123456789012.0, 123456789012.0, "123456789012"},
      {kFloat, 0, 100, "0.5", 0.5, 0.5, "0.5"},
      {kFloat, 0, 100, "2", 2, 2, "2"},
      {kFloat, 0, 100, "2,50", 2.5, 2.5, "2.5"},
      {kFloat, 0, 100, "3.14159", 3.14159, 3.14159, "3.14"},
      {kFloat, 0, 100, "101.5", 101.5, 100, "100"},
      {kFloat, 0, 100, "-0.25", -0.25, 0, "0"},
      {kFloat, 0, 100, "1.2.3", 0, 0, "0"},
      {kFloat, 10, 100, "x", 10, 10, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TSpinValueRules rules = Rules(c.type, c.min, c.max);
    const std::u16string text = Utf8ToUtf16(c.text);
    // A readable number comes back unclamped, so 250 stays 250 with a maximum of 100. Unreadable
    // text has no number to keep and already gives the clamped 0, which is 1 for "abc" in the
    // range 1 to 100.
    EXPECT_DOUBLE_EQ(rules.Parse(text), c.raw);
    EXPECT_DOUBLE_EQ(rules.CheckValue(rules.Parse(text)), c.checked);
    // Digits limits only the text: 3.14159 passes the check unchanged and is shortened to "3.14"
    // when written.
    EXPECT_EQ(Utf16ToUtf8(rules.FormatValue(rules.CheckValue(rules.Parse(text)))), c.shown);
  }
}

// Two limits apply to a decimal: the digits after the separator and ten significant digits in
// total. 1234567.891 fits both as "1234567.89", while the nine whole digits of 123456789.123 leave
// room for just one decimal. A small negative value that rounds to zero loses its sign.
TEST(SpinValueRules, FormatsIntegersAndFixedDecimalsWithoutTrailingZeros) {
  struct Case {
    TSpinValueType type;
    int32_t digits;
    char16_t separator;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {kFloat, 2, u'.', 2.5, "2.5"},
      {kFloat, 2, u'.', 3, "3"},
      {kFloat, 2, u'.', 0.005, "0.01"},
      {kFloat, 2, u'.', -0.001, "0"},
      {kFloat, 2, u',', 0.5, "0,5"},
      {kFloat, 3, u'.', 1.23456, "1.235"},
      {kFloat, 2, u'.', 1234567.891, "1234567.89"},
      {kFloat, 2, u'.', 123456789.123, "123456789.1"},  // ten significant digits
      {kFloat, 0, u'.', 2.25, "2.25"},                  // the general form
      {kInt, 2, u'.', 2.5, "2"},                        // halves to even
      {kInt, 2, u'.', 3.5, "4"},
      {kInt, 2, u'.', -7, "-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TSpinValueRules rules = Rules(c.type, -1e12, 1e12, c.digits);
    rules.DecimalSeparator = c.separator;
    EXPECT_EQ(Utf16ToUtf8(rules.FormatValue(c.value)), c.text);
  }
}

// The expected values follow from starting at the grid point behind the direction of travel and
// adding the delta. Going up from 1.3 starts at 1, so a delta of 10 gives 11; going down starts at
// 2, so a delta of -1 gives 1. In binary 0.3 / 0.1 falls just below 3, and without a tolerance the
// step up would start at 0.2 and stay at 0.3.
TEST(SpinValueRules, StepsToTheNextMultipleInTheDirectionOfTravel) {
  struct Case {
    TSpinValueType type;
    double increment;
    const char* text;
    double delta;
    double expected;
  };
  const Case cases[] = {
      {kFloat, 1, "1.3", 1, 2},      // between two steps: the next one up
      {kFloat, 1, "1.3", -1, 1},     // and down
      {kFloat, 1, "2", 1, 3},        // on a step: one step
      {kFloat, 1, "2", -1, 1},
      {kFloat, 0.1, "0.3", 0.1, 0.4},  // 0.3 / 0.1 is a whole number within the tolerance
      {kFloat, 1, "1.3", 10, 11},    // the large step from the grid of the small one
      {kFloat, 0, "1.3", 0.5, 1.8},  // no grid without a positive increment
      {kFloat, 1, "99.5", 1, 100},   // clamped to the range
      {kFloat, 1, "abc", 1, 1},      // unreadable text steps from 0
      {kInt, 1, "5", 1, 6},
      {kInt, 1, "5", -10, 0},
      {kInt, 1, "95", 10, 100},
      {kInt, 1, "7", 1.6, 9},  // the delta rounded
  };
  for (const Case& c : cases) {
    // The text alone would not identify a row, since "1.3" appears with several deltas.
    SCOPED_TRACE(std::string(c.text) + " by " + std::to_string(c.delta));
    TSpinValueRules rules = Rules(c.type, 0, 100);
    rules.Increment = c.increment;
    EXPECT_NEAR(rules.StepValue(Utf8ToUtf16(c.text), c.delta), c.expected, 1e-9);
  }
}

TEST(SpinValueRules, BoundsNeverCross) {
  TSpinValueRules rules = Rules(kFloat, 0, 10);
  // The bound being set gives way and the other one stays, so both end at 10 after the two calls.
  rules.SetMinValue(20);  // above the maximum: the maximum
  EXPECT_EQ(rules.MinValue(), 10);
  rules.SetMaxValue(5);  // below the minimum: the minimum
  EXPECT_EQ(rules.MaxValue(), 10);

  TSpinValueRules whole = Rules(kInt, 0, 100);
  // Integer bounds round halves to even: 2.5 becomes 2 and 7.5 becomes 8.
  whole.SetMinValue(2.5);
  whole.SetMaxValue(7.5);
  EXPECT_EQ(whole.MinValue(), 2);
  EXPECT_EQ(whole.MaxValue(), 8);

  TSpinValueRules switched = Rules(kFloat, 0.5, 10.5);
  // Changing the type rounds bounds that are already stored, by the same rule: 0.5 becomes 0 and
  // 10.5 becomes 10.
  switched.SetValueType(kInt);
  EXPECT_EQ(switched.MinValue(), 0);
  EXPECT_EQ(switched.MaxValue(), 10);
}

TEST(SpinValueRules, KeepsOnlyNumberCharacters) {
  struct Case {
    TSpinValueType type;
    bool canEdit;
    char16_t c;
    bool kept;
  };
  const Case cases[] = {
      {kInt, true, u'7', true},   {kInt, true, u'-', true},    {kInt, true, u'+', true},
      {kInt, true, u'.', false},  {kInt, true, u'a', false},   {kInt, true, 8, true},
      {kFloat, true, u'.', true}, {kFloat, true, u',', true},  {kFloat, true, u'e', false},
      {kFloat, true, u' ', false}, {kInt, false, u'7', false}, {kInt, false, 8, false},
      {kInt, false, 3, true},  // Ctrl+C copies even when editing is not allowed
  };
  for (const Case& c : cases) {
    // Printed as a number because some cases are control characters, such as 8 for Backspace.
    SCOPED_TRACE(static_cast<int>(c.c));
    TSpinValueRules rules = Rules(c.type, 0, 100);
    rules.CanEdit = c.canEdit;
    EXPECT_EQ(rules.AcceptsChar(c.c), c.kept);
  }
}

using SpinEditWidget = testing::EditInWindow<TVeSpinEdit>;

TEST_F(SpinEditWidget, OutOfRangeTextReadsClampedAndIsCorrectedOnLeaving) {
  edit->SetMinValue(1);
  edit->SetMaxValue(100);
  edit->setText("250");
  EXPECT_EQ(edit->RawValue(), 250);
  EXPECT_EQ(edit->Value(), 100);  // what a dialog's getter reads
  EXPECT_EQ(edit->ValueAsInt(), 100);
  EXPECT_EQ(edit->text(), "250");  // nothing rewritten before the focus leaves
  // The correction hangs on the loss of focus, and processing the events lets that change reach
  // the edit.
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(edit->text(), "100");

  edit->setText("junk");
  // Runs the correction without moving the focus. "junk" reads as 0, which the minimum raises to
  // 1.
  edit->CheckInput();
  EXPECT_EQ(edit->text(), "1");
}

TEST_F(SpinEditWidget, KeysWheelAndButtonsStep) {
  // The rest of the test carries on from this value: 60, 61, 60, 50 by keys, 51 by the wheel, then
  // 49 after two clicks.
  edit->SetValue(50);
  struct Case {
    int key;
    const char* text;
  };
  const Case cases[] = {{Qt::Key_PageUp, "60"}, {Qt::Key_Up, "61"}, {Qt::Key_Down, "60"}, {Qt::Key_PageDown, "50"}};
  for (const Case& c : cases) {
    QTest::keyClick(edit, static_cast<Qt::Key>(c.key));
    EXPECT_EQ(edit->text(), c.text);
    EXPECT_EQ(edit->selectedText(), edit->text());  // the whole text is selected after a step
  }
  // An angle delta of 120 is one notch of a common mouse wheel, and a positive one turns away from
  // the user, so it steps up by one.
  QWheelEvent up(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(edit, &up);
  EXPECT_EQ(edit->text(), "51");
  QTest::mouseClick(edit->DownButton(), Qt::LeftButton);
  QTest::mouseClick(edit->DownButton(), Qt::LeftButton);
  EXPECT_EQ(edit->text(), "49");

  // Read-only blocks stepping as well as typing, from the keyboard and from the buttons.
  edit->setReadOnly(true);
  QTest::keyClick(edit, Qt::Key_PageUp);
  QTest::mouseClick(edit->UpButton(), Qt::LeftButton);
  EXPECT_EQ(edit->text(), "49");
}

TEST_F(SpinEditWidget, APressOnAButtonTakesTheFocus) {
  other->setFocus();
  QApplication::processEvents();
  // Without this check the test could pass simply because the edit had the focus from the start.
  ASSERT_FALSE(edit->hasFocus());
  QTest::mousePress(edit->UpButton(), Qt::LeftButton);
  QTest::mouseRelease(edit->UpButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(SpinEditWidget, TypingKeepsOnlyNumberCharacters) {
  edit->clear();
  QTest::keyClicks(edit, "1a2.b3-");
  // The filter judges each character by itself and not its position, so a minus sign after the
  // digits stays in the text.
  EXPECT_EQ(edit->text(), "123-");

  edit->SetValueType(kFloat);
  edit->SetDecimalSeparator(u',');
  edit->clear();
  QTest::keyClicks(edit, "2.5");  // the typed full stop becomes the separator
  EXPECT_EQ(edit->text(), "2,5");
  EXPECT_DOUBLE_EQ(edit->Value(), 2.5);

  edit->SetCanEdit(false);
  edit->setText("7");
  // With everything selected, an accepted "9" would replace the 7 and an accepted Backspace would
  // empty the edit, so either slip would show.
  edit->selectAll();
  QTest::keyClicks(edit, "9");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "7");
}

TEST_F(SpinEditWidget, SwitchingToIntegersRoundsTheBoundsAndRewritesOnlyAnIntegerOutOfRange) {
  edit->SetValueType(kFloat);
  edit->SetMaxValue(10.6);
  edit->setText("2.6");
  edit->SetValueType(kInt);
  EXPECT_EQ(edit->MaxValue(), 11);
  EXPECT_EQ(edit->text(), "2.6");  // left as it is
  // "2.6" is unreadable as an integer and therefore counts as 0; it is not cut to 2 or rounded to
  // 3.
  EXPECT_EQ(edit->Value(), 0);     // and no longer an integer

  edit->SetValueType(kFloat);
  edit->setText("250");
  // "250" does read as an integer, so this time the switch clamps it to the maximum, still 11 from
  // the first rounding.
  edit->SetValueType(kInt);
  EXPECT_EQ(edit->text(), "11");
}

TEST_F(SpinEditWidget, EmptyClearsAndRefills) {
  edit->SetMinValue(3);
  edit->SetEmpty(true);
  EXPECT_TRUE(edit->Empty());
  // Were the empty text treated like other unreadable text, it would be rewritten as the minimum,
  // 3.
  edit->CheckInput();  // an empty edit stays empty
  EXPECT_TRUE(edit->Empty());
  edit->SetEmpty(false);
  EXPECT_EQ(edit->text(), "3");
  edit->setText("9");
  // Leaving the empty state fills in a number only when there is no text, so the 9 survives.
  edit->SetEmpty(false);
  EXPECT_EQ(edit->text(), "9");
}

}  // namespace
}  // namespace formulant
