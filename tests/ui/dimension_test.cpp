// The size edit: the text form of a size, reading it under the allowed kinds, the step
// limits and steps (without a widget); the edit with keys and its dialog; the size dialog's
// rows, lists and the size it gives back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <string>

#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "localization/math_names.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/dimension_text.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

// The size dialog with every row it can show.
const testing::TGalleryRegistrar kSizeDialog("size", [] {
  // This constant is initialised at program start, while a Qt widget can be made only once an
  // application object exists, hence a function that builds the form on demand.
  auto form = std::make_unique<TVeDimenForm>();
  using Mode = TDimensionAllowMode;
  form->Init(u"Size", {Mode::damDefault, Mode::damSizeEntity, Mode::damRelEntity, Mode::damRelBase});
  return std::unique_ptr<QDialog>(std::move(form));
});

using Mode = TDimensionAllowMode;
using TRow = TVeDimenForm::TRow;

// Expected texts are put together from the library's own names, so the cases do not depend on how
// the current language words them.
std::string Short(TMathConst c) { return Utf16ToUtf8(GetMathConstName(c, true)); }
std::string Short(TRelativeSize r) { return Utf16ToUtf8(GetRelativeSizeName(r, true)); }
std::string DefaultWord() { return Utf16ToUtf8(GetMathString(kStrDefault_3000)); }

// Unless a case names another unit, a number without one is read in points.
TDimensionTextRules RulesOf(TDimensionAllowModes AAllowed, TSizeDimension ADefault = TSizeDimension::sdPoint) {
  TDimensionTextRules rules;
  rules.Allowed = AAllowed;
  rules.DefaultDimension = ADefault;
  return rules;
}

// The "(none)" form lets a failed read be printed in a message without dereferencing an empty
// optional.
std::string Text(const std::optional<TTeXSize>& ASize) {
  return ASize ? Utf16ToUtf8(FormatSize(*ASize)) : std::string("(none)");
}

TEST(DimensionText, ReadsTheTextUnderTheAllowedKinds) {
  const TDimensionAllowModes all{Mode::damNegative, Mode::damDefault, Mode::damSizeEntity,
                                 Mode::damRelEntity, Mode::damRelBase, Mode::damIncValues};
  const std::string axis = Short(TMathConst::mcAxisHeight);
  const std::string height = Short(TRelativeSize::rsHeight);
  const std::string base = Short(TRelativeSize::rsBase);
  struct Case {
    std::string text;
    TDimensionAllowModes allowed;
    std::optional<TTeXSize> expected;
  };
  // Same number and unit as the exact "+2 pt" case below; just the value type tells the two apart.
  TTeXSize increment = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  increment.ValueType = TMathValueType::mvtIncrement;
  // An empty set still admits plain non-negative sizes. Comma and point both separate decimals,
  // the space before the unit is optional and the case of letters does not matter. A plus sign
  // makes an increment only under damIncValues; otherwise it is dropped and the size is exact. Two
  // decimal points or an unknown unit are refused even with each kind allowed.
  const Case cases[] = {
      {"2,5 cm", {}, TTeXSize::GetSize(2.5, TSizeDimension::sdCentimeter)},
      {"2.5 cm", {}, TTeXSize::GetSize(2.5, TSizeDimension::sdCentimeter)},
      {"2.5cm", {}, TTeXSize::GetSize(2.5, TSizeDimension::sdCentimeter)},
      {"  3 PT ", {}, TTeXSize::GetSize(3, TSizeDimension::sdPoint)},
      {"3", {}, TTeXSize::GetSize(3, TSizeDimension::sdPoint)},  // the default unit
      {"", {}, TTeXSize::GetSize(0, TSizeDimension::sdPoint)},
      {"em", {}, TTeXSize::GetSize(0, TSizeDimension::sdEm)},  // no number: an unsigned 0
      {"-3 pt", {}, std::nullopt},
      {"-3 pt", {Mode::damNegative}, TTeXSize::GetSize(-3, TSizeDimension::sdPoint)},
      {"+2 pt", {Mode::damIncValues}, increment},
      {"+2 pt", {}, TTeXSize::GetSize(2, TSizeDimension::sdPoint)},
      {"1.2.3 pt", all, std::nullopt},
      {"2 furlongs", all, std::nullopt},
      {"0.5 <" + axis + ">", {Mode::damSizeEntity}, TTeXSize::GetEntity(0.5, TMathConst::mcAxisHeight)},
      {"0.5 <" + axis + ">", {}, std::nullopt},
      {"1 <xyz>", {Mode::damSizeEntity}, std::nullopt},
      {"1 <>", {Mode::damSizeEntity}, std::nullopt},
      {"2 [" + height + "]", {Mode::damRelEntity}, TTeXSize::GetRelative(2, TRelativeSize::rsHeight)},
      {"1 [" + base + "]", {Mode::damRelEntity}, std::nullopt},
      {"1 [" + base + "]", {Mode::damRelEntity, Mode::damRelBase}, TTeXSize::GetRelative(1, TRelativeSize::rsBase)},
      {DefaultWord(), {Mode::damDefault}, TTeXSize::Default()},
      {Utf16ToUtf8(QString::fromStdString(DefaultWord()).toUpper().toStdU16String()), {Mode::damDefault},
       TTeXSize::Default()},
      {DefaultWord(), {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseSize(Utf8ToUtf16(c.text), RulesOf(c.allowed));
    // Both must be present or both absent, so the single check of parsed on the next line also
    // covers the dereference of c.expected.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << Text(parsed);
    if (!parsed) continue;
    EXPECT_TRUE(parsed->IsEqual(*c.expected)) << Text(parsed);
    // Compared separately, so that an exact 2 pt cannot pass for an increment of 2 pt whatever
    // IsEqual takes into account.
    EXPECT_EQ(parsed->ValueType, c.expected->ValueType);
  }
}

TEST(DimensionText, WritesEveryKindSoThatItReadsBack) {
  // Negative numbers and increments are both allowed here, which leaves "-1 em" open to two
  // readings. The value type checked below requires it to come back as an increment.
  const TDimensionTextRules rules = RulesOf({Mode::damNegative, Mode::damDefault, Mode::damSizeEntity,
                                             Mode::damRelEntity, Mode::damRelBase, Mode::damIncValues});
  TTeXSize up = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  up.ValueType = TMathValueType::mvtIncrement;
  TTeXSize down = TTeXSize::GetSize(-1, TSizeDimension::sdEm);
  down.ValueType = TMathValueType::mvtIncrement;
  struct Case {
    TTeXSize size;
    std::string text;
  };
  const Case cases[] = {
      {TTeXSize::GetSize(2.5, TSizeDimension::sdCentimeter), "2.5 cm"},
      {TTeXSize::GetSize(3, TSizeDimension::sdPoint), "3 pt"},
      {TTeXSize::GetSize(1.004, TSizeDimension::sdMu), "1 mu"},  // two decimals
      {up, "+2 pt"},
      {down, "-1 em"},
      {TTeXSize::GetEntity(0.5, TMathConst::mcAxisHeight), "0.5 <" + Short(TMathConst::mcAxisHeight) + ">"},
      {TTeXSize::GetRelative(2, TRelativeSize::rsHeight), "2 [" + Short(TRelativeSize::rsHeight) + "]"},
      {TTeXSize::Default(), DefaultWord()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf16ToUtf8(FormatSize(c.size)), c.text);
    const auto back = ParseSize(FormatSize(c.size), rules);
    ASSERT_TRUE(back.has_value());
    // The number itself is not compared, since writing may round it: 1.004 mu is written as "1 mu"
    // and reads back as 1.
    EXPECT_EQ(back->SizeType, c.size.SizeType);
    EXPECT_EQ(back->ValueType, c.size.ValueType);
  }
  // The second argument changes the decimal separator of the written text; without it a point is
  // used.
  EXPECT_EQ(Utf16ToUtf8(FormatSize(TTeXSize::GetSize(2.5, TSizeDimension::sdCentimeter), u',')), "2,5 cm");
}

TEST(DimensionText, StepLimitsFollowTheKindAndUnit) {
  struct Case {
    TTeXSize size;
    double small, large;
  };
  // Small units such as points, pixels and mu step by 1 and 10, large ones such as inches and ems
  // by 0.1 and 1. Scaled points, being tiny, step by 1000 and 10000. Constants have a small step
  // of 0.5, relative sizes one of 0.1, and the default size steps like points.
  const Case cases[] = {
      {TTeXSize::GetSize(1, TSizeDimension::sdPoint), 1, 10},
      {TTeXSize::GetSize(1, TSizeDimension::sdPixel), 1, 10},
      {TTeXSize::GetSize(1, TSizeDimension::sdMu), 1, 10},
      {TTeXSize::GetSize(1, TSizeDimension::sdScaledPoint), 1000, 10000},
      {TTeXSize::GetSize(1, TSizeDimension::sdInch), 0.1, 1},
      {TTeXSize::GetSize(1, TSizeDimension::sdEm), 0.1, 1},
      {TTeXSize::GetSize(1, TSizeDimension::sdCicero), 0.1, 1},
      {TTeXSize::GetEntity(1, TMathConst::mcAxisHeight), 0.5, 1},
      {TTeXSize::GetRelative(1, TRelativeSize::rsWidth), 0.1, 1},
      {TTeXSize::Default(), 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.size));
    const TDimensionStepLimits limits = GetStepLimits(c.size, {});
    EXPECT_EQ(limits.SmallStep, c.small);
    EXPECT_EQ(limits.LargeStep, c.large);
    // The range depends on the allowed kinds and not on the unit: it starts at 0, or at the
    // negated maximum when damNegative is allowed. 2147483647 is the largest signed 32-bit
    // integer.
    EXPECT_EQ(limits.MinValue, 0);
    EXPECT_EQ(limits.MaxValue, 2147483647);
    EXPECT_EQ(GetStepLimits(c.size, {Mode::damNegative}).MinValue, -2147483647);
  }
}

TEST(DimensionText, StepsTheNumber) {
  const std::string axis = Short(TMathConst::mcAxisHeight);
  struct Case {
    std::string text;
    TDimensionStep step;
    TDimensionAllowModes allowed;
    std::optional<std::string> written;  // none: the text stays
  };
  const auto up = TDimensionStep::dsSmallUp, down = TDimensionStep::dsSmallDown;
  // A small step takes a number that lies between steps to the next multiple: 1.25 em goes to 1.3
  // or 1.2, and 5 sp to 1000, not 1005. A large step is added, so 2 pt becomes 12 pt. 2.5 pt less
  // 10 would be negative and stops at 0. Down from 0 gives the default size if that is allowed,
  // but negative numbers take precedence and give -1 pt. When there is nowhere to go, as at the
  // maximum, no size is returned.
  const Case cases[] = {
      {"1.3 em", up, {}, "1.4 em"},
      {"1.25 em", up, {}, "1.3 em"},
      {"1.25 em", down, {}, "1.2 em"},
      {"2 pt", TDimensionStep::dsLargeUp, {}, "12 pt"},
      {"2.5 pt", TDimensionStep::dsLargeDown, {}, "0 pt"},  // clamped at 0
      {"5 sp", up, {}, "1000 sp"},
      {"0.5 <" + axis + ">", up, {Mode::damSizeEntity}, "1 <" + axis + ">"},
      {"0 pt", down, {Mode::damDefault}, DefaultWord()},  // stepping down from 0
      {"0 pt", down, {Mode::damDefault, Mode::damNegative}, "-1 pt"},
      {"0 pt", down, {}, std::nullopt},
      {DefaultWord(), up, {Mode::damDefault}, "1 pt"},
      {"abc", up, {}, "0 pt"},  // unreadable: the zero size
      {"", up, {}, "0 pt"},
      {"2147483647 pt", up, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto stepped = StepSize(Utf8ToUtf16(c.text), c.step, RulesOf(c.allowed));
    ASSERT_EQ(stepped.has_value(), c.written.has_value()) << Text(stepped);
    if (stepped) {
      EXPECT_EQ(Text(stepped), *c.written);
    }
  }
}

TEST(DimensionText, ReadingKeepsTheNumberInItsLimits) {
  // Millimetres differ both from the unit in the texts and from the usual default, so the fallback
  // below can have got its unit only from these rules.
  const TDimensionTextRules rules = RulesOf({Mode::damDefault}, TSizeDimension::sdMillimeter);
  // Unlike ParseSize, ReadSize returns a size for each text. A number that is too large is
  // clamped, and a refused text becomes zero in the default unit, so "-3 pt" gives 0 mm and not 0
  // pt.
  EXPECT_EQ(ReadSize(u"99999999999 pt", rules).Value, 2147483647);
  const TTeXSize junk = ReadSize(u"-3 pt", rules);  // refused: no negative numbers
  EXPECT_EQ(junk.Value, 0);
  EXPECT_EQ(junk.Dimension, TSizeDimension::sdMillimeter);
  EXPECT_TRUE(ReadSize(Utf8ToUtf16(DefaultWord()), rules).IsDefault());
}

// Selects a unit of the fixed row by its value.
void SelectUnit(TVeDimenForm& AForm, TSizeDimension AUnit) {
  QComboBox* units = AForm.RowList(TRow::rFixed);
  // The units are stored as integers in the item data. A unit that is not in the list makes
  // findData return -1, which clears the selection instead of failing.
  units->setCurrentIndex(units->findData(static_cast<int>(AUnit)));
}

// Scripted dialogs end with each case.
class DimensionWidgets : public testing::EditInWindow<TVeDimensionEdit> {
 protected:
  // The runners set by the tests capture the test's locals by reference, so they must not stay
  // installed for a later test.
  void TearDown() override {
    SetModalRunner({});
    EditInWindow::TearDown();
  }
};

TEST_F(DimensionWidgets, LeavingRewritesOnlyTextThatDoesNotRead) {
  struct Case {
    const char* typed;
    const char* after;
  };
  // "2.5cm" reads well and is left exactly as typed, without a space being put in. "99999999999
  // pt" has a readable form too, but its number exceeds the maximum and is rewritten with the
  // limit.
  const Case cases[] = {{"-3 pt", "0 pt"}, {"abc", "0 pt"}, {"2.5cm", "2.5cm"}, {"99999999999 pt", "2147483647 pt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The case before left the focus on the other edit. It has to come back here first, or moving
    // it away below would not be a focus change and nothing would be corrected.
    edit->setFocus();
    QApplication::processEvents();
    edit->setText(c.typed);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text().toStdString(), c.after);
  }
}

TEST_F(DimensionWidgets, IncrementsReadAndWriteWithTheirSign) {
  edit->SetAllowed({Mode::damIncValues});
  edit->setText("+2 pt");
  const TTeXSize size = edit->Value();
  EXPECT_EQ(size.ValueType, TMathValueType::mvtIncrement);
  EXPECT_EQ(size.Value, 2);
  edit->SetValue(size);
  EXPECT_EQ(edit->text(), "+2 pt");
  // The allowed kinds decide what the sign means: with increments no longer allowed, the value
  // reads as an exact size.
  edit->SetAllowed({});
  EXPECT_EQ(edit->Value().ValueType, TMathValueType::mvtExact);
}

TEST_F(DimensionWidgets, KeysStep) {
  edit->SetAllowed({Mode::damDefault});
  // The steps for em are 0.1 and 1. Up takes 1.25 to the next tenth, 1.3, and Page Up then adds 1
  // to make 2.3.
  edit->setText("1.25 em");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "1.3 em");
  QTest::keyClick(edit, Qt::Key_PageUp);
  EXPECT_EQ(edit->text(), "2.3 em");
  // Negative numbers are not allowed here but the default size is, so Down from 0 reaches the
  // default word, and Up from there counts from 0 to 1 pt.
  edit->setText("0 pt");
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text().toStdString(), DefaultWord());
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "1 pt");
}

TEST_F(DimensionWidgets, TheDialogOpensOnTheSizeAndGivesItsSizeBack) {
  edit->SetAllowed({Mode::damDefault});
  edit->setText("3 mm");
  int runs = 0;
  TTeXSize shown;
  // Runs in place of the modal loop: it notes the size the dialog opened with before changing
  // anything, then fills in 4 cm and accepts. The cast to a reference throws if some other dialog
  // is opened.
  SetModalRunner([&](QDialog& ADialog) {
    ++runs;
    auto& form = dynamic_cast<TVeDimenForm&>(ADialog);
    shown = form.Size();
    EXPECT_EQ(form.windowTitle(), "Size");
    SelectUnit(form, TSizeDimension::sdCentimeter);
    form.RowEdit(TRow::rFixed)->setText("4");
    return static_cast<int>(QDialog::Accepted);
  });
  // The key event is delivered within the call and the runner answers at once, so the results can
  // be checked on the next line.
  QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(shown.IsEqual(TTeXSize::GetSize(3, TSizeDimension::sdMillimeter)));
  EXPECT_EQ(edit->text(), "4 cm");

  // This runner changes nothing and cancels, so the text must stay at the 4 cm accepted before.
  SetModalRunner([&](QDialog&) {
    ++runs;
    return static_cast<int>(QDialog::Rejected);
  });
  QTest::mouseClick(edit->DialogButton(), Qt::LeftButton);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(edit->text(), "4 cm");

  // With editing turned off the shortcut must not open the dialog, which shows in the count
  // staying at 2.
  edit->SetCanEdit(false);
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(runs, 2);
}

TEST(DimenFormRows, FollowTheAllowedKinds) {
  struct Case {
    TDimensionAllowModes allowed;
    TDimenFormRows rows;  // default, fixed choice, constant, relative, increment
  };
  // The choice button of the fixed row appears only when there is another kind of size to choose,
  // that is a default, a constant or a relative size. Negative numbers and increments alter the
  // fixed value itself and so do not bring it up; increments add just their own box.
  const Case cases[] = {
      {{}, {false, false, false, false, false}},
      {{Mode::damNegative}, {false, false, false, false, false}},
      {{Mode::damIncValues}, {false, false, false, false, true}},
      {{Mode::damDefault}, {true, true, false, false, false}},
      {{Mode::damSizeEntity}, {false, true, true, false, false}},
      {{Mode::damRelEntity, Mode::damRelBase}, {false, true, false, true, false}},
      {{Mode::damDefault, Mode::damSizeEntity, Mode::damRelEntity, Mode::damIncValues}, {true, true, true, true, true}},
  };
  testing::UiTestApp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed.Bits());
    EXPECT_EQ(DimenFormRows(c.allowed), c.rows);
    TVeDimenForm form;
    form.Init(u"Size", c.allowed);
    // The form is never shown, so isVisible() would be false for each of its widgets. isHidden()
    // tells whether the widget itself was hidden.
    EXPECT_EQ(!form.RowButton(TRow::rDefault)->isHidden(), c.rows.Default);
    EXPECT_EQ(!form.RowButton(TRow::rFixed)->isHidden(), c.rows.FixedChoice);
    EXPECT_FALSE(form.RowEdit(TRow::rFixed)->isHidden());  // the value and unit always show
    EXPECT_FALSE(form.RowList(TRow::rFixed)->isHidden());
    EXPECT_EQ(!form.RowButton(TRow::rConst)->isHidden(), c.rows.Constant);
    EXPECT_EQ(!form.RowEdit(TRow::rConst)->isHidden(), c.rows.Constant);
    EXPECT_EQ(!form.RowEdit(TRow::rRel)->isHidden(), c.rows.Relative);
    EXPECT_EQ(!form.IncrementBox()->isHidden(), c.rows.Increment);
  }
}

TEST(DimenForm, ListsThePanelsUnitsAndConstants) {
  testing::UiTestApp();
  // Declared before the form, so it is still the current panel when the form is destroyed.
  TMathControlPanel panel;  // current while it lives
  ASSERT_EQ(&CurrentControlPanel(), &panel);
  panel.SetAvaiableDimensions({TSizeDimension::sdPoint, TSizeDimension::sdEm, TSizeDimension::sdMillimeter});
  panel.AvaiableConsts = {TMathConst::mcAxisHeight};
  TVeDimenForm form;
  form.Init(u"Space", {Mode::damSizeEntity, Mode::damRelEntity});
  EXPECT_EQ(form.windowTitle(), "Space");
  QComboBox* units = form.RowList(TRow::rFixed);
  ASSERT_EQ(units->count(), 2);  // millimetres are not kept by an assigned set
  EXPECT_EQ(units->itemText(0).toStdU16String(), GetDimensionName(TSizeDimension::sdPoint, false));
  EXPECT_EQ(units->itemText(1).toStdU16String(), GetDimensionName(TSizeDimension::sdEm, false));
  EXPECT_EQ(form.RowList(TRow::rConst)->count(), 1);
  EXPECT_EQ(form.RowList(TRow::rRel)->count(), 4);  // no base size without damRelBase
  // A second Init has to rebuild the lists. If it appended to them, the relative sizes would
  // number 9 and not 5.
  form.Init(u"Space", {Mode::damRelEntity, Mode::damRelBase});
  EXPECT_EQ(form.RowList(TRow::rRel)->count(), 5);
}

TEST(DimenForm, GivesBackTheSizeItWasGiven) {
  testing::UiTestApp();
  TVeDimenForm form;
  // One form takes all the sizes in turn, so SetSize also has to undo what the size before left
  // behind. The constant that follows the increment, for example, must come back as an exact
  // value.
  form.Init(u"Size", {Mode::damDefault, Mode::damSizeEntity, Mode::damRelEntity, Mode::damIncValues,
                      Mode::damNegative});
  TTeXSize increment = TTeXSize::GetSize(-1.5, TSizeDimension::sdEm);
  increment.ValueType = TMathValueType::mvtIncrement;
  const TTeXSize sizes[] = {
      TTeXSize::GetSize(2.5, TSizeDimension::sdCentimeter),
      TTeXSize::GetSize(12, TSizeDimension::sdPica),  // a unit the panel does not offer is added
      increment,
      TTeXSize::GetEntity(1.5, TMathConst::mcFractionRuleThickness),
      TTeXSize::GetEntity(2, TMathConst::mcRadicalRuleThickness),
      TTeXSize::GetRelative(0.5, TRelativeSize::rsDepth),
      TTeXSize::Default(),
  };
  for (const TTeXSize& size : sizes) {
    SCOPED_TRACE(Text(size));
    form.SetSize(size);
    const TTeXSize back = form.Size();
    EXPECT_TRUE(back.IsEqual(size)) << Text(back);
    EXPECT_EQ(back.ValueType, size.ValueType);
  }
  // The loop ended on the default size, so the check of the row below also shows that setting a
  // measured size moves the choice back to the fixed row.
  form.SetSizeEx(TMathSizeEx::GetSizeEx(7, TSizeDimension::sdMillimeter));
  EXPECT_TRUE(form.SizeEx().IsEqual(TMathSizeEx::GetSizeEx(7, TSizeDimension::sdMillimeter)));
  EXPECT_EQ(form.CheckedRow(), TRow::rFixed);
}

TEST(DimenForm, ReadsTheNumbersClampedToTheirLimits) {
  testing::UiTestApp();
  TVeDimenForm form;
  form.Init(u"Size", {Mode::damDefault});
  form.SetSize(TTeXSize::GetSize(1, TSizeDimension::sdPoint));
  struct Case {
    const char* typed;
    double read;
  };
  // The upper limit is 2147483647, and the lower one is 0 because damNegative is not among the
  // allowed kinds. 12.5 lies between them and keeps its fraction.
  const Case cases[] = {{"100000000000", 2147483647}, {"-3", 0}, {"12.5", 12.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    form.RowEdit(TRow::rFixed)->setText(c.typed);  // still being typed: nothing corrected yet
    // Size() clamps the number it reads by itself, without waiting for the edit to lose the focus
    // and correct its text.
    EXPECT_EQ(form.Size().Value, c.read);
  }
}

TEST(DimenForm, ARowIsEnabledOnlyWhileChosenAndTakesTheStepsOfItsItem) {
  testing::UiTestApp();
  TVeDimenForm form;
  form.Init(u"Size", {Mode::damDefault, Mode::damSizeEntity});
  // A click, as by the user, runs the handlers that move the enabled state from one row to the
  // other.
  form.RowButton(TRow::rConst)->click();
  EXPECT_EQ(form.CheckedRow(), TRow::rConst);
  EXPECT_TRUE(form.RowEdit(TRow::rConst)->isEnabled());
  EXPECT_FALSE(form.RowEdit(TRow::rFixed)->isEnabled());
  EXPECT_EQ(form.RowEdit(TRow::rConst)->Increment(), 0.5);
  // The constant row is still the chosen one, so this shows that the fixed row's step follows its
  // unit even while that row is disabled: 0.1 for inches, then 1 for points.
  SelectUnit(form, TSizeDimension::sdInch);
  EXPECT_EQ(form.RowEdit(TRow::rFixed)->Increment(), 0.1);
  SelectUnit(form, TSizeDimension::sdPoint);
  EXPECT_EQ(form.RowEdit(TRow::rFixed)->Increment(), 1);
  EXPECT_EQ(form.RowEdit(TRow::rFixed)->MinValue(), 0);
}

}  // namespace
}  // namespace formulant
