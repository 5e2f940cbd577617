// The shift, move, resize-box, rule and radical-shift dialogs: every value goes in and comes
// out unchanged, each control edits exactly its own field, each size edit accepts only the
// kinds of length its field allows, and the rule's raise and depth swap places.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>

#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/property_dialog_fixture.h"
#include "ui/dialogs/boxes/move_prop_form.h"
#include "ui/dialogs/boxes/raise_prop_form.h"
#include "ui/dialogs/boxes/resize_prop_form.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/boxes/sqrt_shifts_form.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/dimension_text.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

using testing::Points;

// Takes the size by value, so only the copy is marked and the caller's length keeps its kind.
// Increment(Points(2)) is the length that the width field of the resize dialog shows as "+2 pt".
TTeXSize Increment(TTeXSize ASize) {
  ASize.ValueType = TMathValueType::mvtIncrement;
  return ASize;
}

// The form is kept under its own type until its values are set, since QDialog has no SetShift. The
// move into unique_ptr<QDialog> then hands ownership to whoever called the lambda. The other
// entries work the same way.
const testing::TGalleryRegistrar kRaise("raise-lower", [] {
  auto form = std::make_unique<TVeRaisePropForm>();
  form->SetShift(TShiftType::stLower, Points(3));
  return std::unique_ptr<QDialog>(std::move(form));
});
const testing::TGalleryRegistrar kMove("move", [] {
  auto form = std::make_unique<TVeMovePropForm>();
  form->SetMoveProp(TMoveType::mtUp, TTeXSize::GetEntity(0.5, TMathConst::mcAxisHeight));
  return std::unique_ptr<QDialog>(std::move(form));
});
// Height and Depth are not set, so they show whatever a new record holds. The three set fields
// differ in kind: an increment, a plain length and a zero.
const testing::TGalleryRegistrar kResize("resize-box", [] {
  auto form = std::make_unique<TVeResizePropForm>();
  TResizePropRecord prop;
  prop.Width = Increment(Points(2));
  prop.LSpace = Points(1.5);
  prop.VOffset = Points(0);
  form->SetResizeProp(prop);
  return std::unique_ptr<QDialog>(std::move(form));
});
// RaiseH, Depth and NormalRule stay as a new record has them; the true passed to SetRuleSize ticks
// the visible box.
const testing::TGalleryRegistrar kRule("rule", [] {
  auto form = std::make_unique<TVeRuleSizeForm>();
  form->setWindowTitle(MathText(kStrInsertRule));
  TRuleSizeRecord rule;
  rule.Width = Points(20);
  rule.Height = Points(0.4);
  form->SetRuleSize(true, rule);
  return std::unique_ptr<QDialog>(std::move(form));
});
const testing::TGalleryRegistrar kSqrtShifts("sqrt-shifts", [] {
  auto form = std::make_unique<TVeSqrtShiftsForm>();
  form->SetShifts(Points(-1), Points(2));
  return std::unique_ptr<QDialog>(std::move(form));
});

using BoxDialogs = testing::PropertyDialogTest;
using testing::Bytes;
using testing::Click;
using testing::ExpectSameRecord;

// The suffix marks a default length in traces and failure messages, where the formatted text alone
// need not tell it from another length.
std::string Text(const TTeXSize& ASize) { return Utf16ToUtf8(FormatSize(ASize)) + (ASize.IsDefault() ? " (default)" : ""); }

// The value type is compared on its own beside IsEqual, so an increment of 2 pt and an exact 2 pt
// cannot pass for each other, whatever IsEqual itself looks at.
void ExpectSize(const TTeXSize& AActual, const TTeXSize& AExpected) {
  EXPECT_TRUE(AActual.IsEqual(AExpected) && AActual.ValueType == AExpected.ValueType)
      << Text(AActual) << " instead of " << Text(AExpected);
}

// The row and column of a widget in its parent's grid.
std::pair<int, int> GridPlace(QWidget* AWidget) {
  // The widget must have a parent. The cast gives null when the parent has no layout or one of
  // another kind, and the answer is then -1, -1.
  auto* grid = qobject_cast<QGridLayout*>(AWidget->parentWidget()->layout());
  if (!grid) return {-1, -1};
  // getItemPosition also wants somewhere to put the spans; they are filled and dropped.
  int row = -1, column = -1, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(AWidget), &row, &column, &rows, &columns);
  return {row, column};
}

// Lengths of every kind the shift fields take.
const TTeXSize kShifts[] = {
    Points(0), Points(-2.5), TTeXSize::GetSize(1.25, TSizeDimension::sdEm),
    TTeXSize::GetEntity(-0.5, TMathConst::mcAxisHeight), TTeXSize::GetRelative(1.5, TRelativeSize::rsHeight),
};

// The same two forms serve all the lengths, so each set has to replace fully what the previous
// length and direction left behind.
TEST_F(BoxDialogs, RaiseAndMoveGiveBackTheirDirectionAndLength) {
  TVeRaisePropForm raise;
  TVeMovePropForm move;
  for (const TTeXSize& shift : kShifts) {
    SCOPED_TRACE(Text(shift));
    for (TShiftType type : {TShiftType::stRaise, TShiftType::stLower}) {
      raise.SetShift(type, shift);
      // The variable starts at the opposite direction, so a GetShift that wrote nothing would fail
      // the comparison below.
      TShiftType gotType = type == TShiftType::stRaise ? TShiftType::stLower : TShiftType::stRaise;
      TTeXSize got;
      raise.GetShift(gotType, got);
      EXPECT_EQ(gotType, type);
      ExpectSize(got, shift);
    }
    for (TMoveType type : {TMoveType::mtRight, TMoveType::mtLeft, TMoveType::mtUp, TMoveType::mtDown}) {
      move.SetMoveProp(type, shift);
      // The start value again differs from the expected one: mtRight when mtDown was set, mtDown
      // for the other three.
      TMoveType gotType = type == TMoveType::mtDown ? TMoveType::mtRight : TMoveType::mtDown;
      TTeXSize got;
      move.GetMoveProp(gotType, got);
      EXPECT_EQ(gotType, type);
      ExpectSize(got, shift);
    }
  }
}

// The index of the position box stands for the direction, so item 2 has to come back as the
// enumerator with value 2. With no item chosen, the getter leaves the caller's direction alone but
// still writes the length.
TEST_F(BoxDialogs, ChoosingADirectionChangesOnlyTheDirectionAndNoChoiceKeepsTheCallers) {
  TVeMovePropForm move;
  const TTeXSize shift = Points(4);
  for (int item = 0; item < 4; ++item) {
    // Setting the form anew gives each item the same starting direction and the same 4 pt, so a
    // changed length could only come from choosing the item.
    move.SetMoveProp(TMoveType::mtRight, shift);
    move.PositionBox()->setCurrentIndex(item);
    TMoveType type = TMoveType::mtRight;
    TTeXSize got;
    move.GetMoveProp(type, got);
    EXPECT_EQ(static_cast<int>(type), item);
    ExpectSize(got, shift);
  }
  // The length is edited just before the direction is cleared. Reading back must then give -7 pt,
  // while mtLeft, which the form was never given, stays as the caller had it.
  move.SizeEdit()->setText(QStringLiteral("-7 pt"));
  move.PositionBox()->setCurrentIndex(-1);
  TMoveType type = TMoveType::mtLeft;
  TTeXSize got;
  move.GetMoveProp(type, got);
  EXPECT_EQ(type, TMoveType::mtLeft);
  ExpectSize(got, Points(-7));

  TVeRaisePropForm raise;
  TShiftType untouched = TShiftType::stLower;
  // This form has not been given a shift yet, so only the direction is checked; the length written
  // to got is ignored.
  raise.GetShift(untouched, got);
  EXPECT_EQ(untouched, TShiftType::stLower) << "a fresh dialog has no direction chosen";
  raise.SetShift(TShiftType::stLower, shift);
  // The form held stLower until now. If clearing the choice did not count, the getter would
  // overwrite the stRaise below with it.
  raise.PositionBox()->setCurrentIndex(-1);
  TShiftType shiftType = TShiftType::stRaise;
  raise.GetShift(shiftType, got);
  EXPECT_EQ(shiftType, TShiftType::stRaise);
}

TEST_F(BoxDialogs, ResizeRecordsComeBackAndEachEditChangesOnlyItsField) {
  TResizePropRecord start;
  // Each field gets a different length and most a different kind, so two fields swapped on the way
  // in or out would show up in the comparison.
  start.Width = Increment(Points(2));
  start.Height = TTeXSize::GetRelative(1.5, TRelativeSize::rsBase);
  start.Depth = TTeXSize::Default();
  start.LSpace = Points(-1.5);
  start.VOffset = TTeXSize::GetEntity(0.25, TMathConst::mcAxisHeight);
  TVeResizePropForm form;
  form.SetResizeProp(start);
  ExpectSameRecord(form.GetResizeProp(), start);
  EXPECT_EQ(form.Edit(TVeResizePropForm::TField::deWidth)->text(), QStringLiteral("+2 pt"));

  using F = TVeResizePropForm::TField;
  // The member pointer ties an edit to the record field it must change. For deLSpace,
  // expected.LSpace becomes one axis height while the other four fields stay as in start.
  struct Case {
    F field;
    TTeXSize TResizePropRecord::*member;
    TTeXSize typed;
  };
  const Case cases[] = {
      {F::deWidth, &TResizePropRecord::Width, Points(10)},
      {F::deHeight, &TResizePropRecord::Height, Increment(TTeXSize::GetSize(-1, TSizeDimension::sdEm))},
      {F::deDepth, &TResizePropRecord::Depth, TTeXSize::GetRelative(2, TRelativeSize::rsDepth)},
      {F::deLSpace, &TResizePropRecord::LSpace, TTeXSize::GetEntity(1, TMathConst::mcAxisHeight)},
      {F::deVOffset, &TResizePropRecord::VOffset, Points(-3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.typed));
    // Without this the edit of the previous case would still be in the form, and the expected
    // record, built from start, would not match.
    form.SetResizeProp(start);
    // The text comes from FormatSize, so each case also checks that the edit reads back what the
    // formatter writes, such as the plus or minus sign of an increment.
    form.Edit(c.field)->setText(QString::fromStdU16String(FormatSize(c.typed)));
    TResizePropRecord expected = start;
    expected.*c.member = c.typed;
    ExpectSameRecord(form.GetResizeProp(), expected);
  }
}

// What each size field makes of a typed text, by the kinds of length the field allows.
TEST_F(BoxDialogs, EachSizeFieldTakesOnlyTheKindsOfLengthItAllows) {
  // This comes before the forms are built, and their edits are expected to have taken up the unit.
  // Millimetres also make a refused text easy to recognise: it reads as 0 mm, while the typed
  // lengths are in points.
  panel->DefaultDimenson = TSizeDimension::sdMillimeter;
  const QString defaultWord = MathText(kStrDefault_3000);
  const TTeXSize zero = TTeXSize::GetSize(0, TSizeDimension::sdMillimeter);
  TVeResizePropForm resize;
  TVeRuleSizeForm rule;
  TVeSqrtShiftsForm sqrt;
  TVeRaisePropForm raise;
  using RF = TVeResizePropForm::TField;
  using UF = TVeRuleSizeForm::TField;
  struct Case {
    const char* name;
    TVeDimensionEdit* edit;
    QString typed;
    TTeXSize read;
  };
  // A refused text reads as zero in the panel's unit; it is not brought to the nearest allowed
  // value. "-2 pt" in the rule's width gives 0 mm, not 2 pt. The same "+2 pt" is an increment in
  // the resize width but an exact 2 pt in the offset, which takes no increments.
  const Case cases[] = {
      {"resize width: default", resize.Edit(RF::deWidth), defaultWord, TTeXSize::Default()},
      {"resize width: increment", resize.Edit(RF::deWidth), QStringLiteral("+2 pt"), Increment(Points(2))},
      {"resize offset: no default", resize.Edit(RF::deVOffset), defaultWord, zero},
      {"resize offset: signed is exact", resize.Edit(RF::deVOffset), QStringLiteral("+2 pt"), Points(2)},
      {"resize offset: negative", resize.Edit(RF::deLSpace), QStringLiteral("-2 pt"), Points(-2)},
      {"rule width: no negative", rule.Edit(UF::deWidth), QStringLiteral("-2 pt"), zero},
      {"rule width: positive", rule.Edit(UF::deWidth), QStringLiteral("2 pt"), Points(2)},
      {"rule depth: negative", rule.Edit(UF::deDepth), QStringLiteral("-2 pt"), Points(-2)},
      {"rule raise: no relative", rule.Edit(UF::deRaiseH), QStringLiteral("1 [h]"), zero},
      {"sqrt left: negative", sqrt.LeftShiftEdit(), QStringLiteral("-1.5 pt"), Points(-1.5)},
      {"sqrt up: no default", sqrt.UpShiftEdit(), defaultWord, zero},
      {"raise: unparsable", raise.SizeEdit(), QStringLiteral("two points"), zero},
      {"raise: no unit is the panel's", raise.SizeEdit(), QStringLiteral("3"), TTeXSize::GetSize(3, TSizeDimension::sdMillimeter)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked first, because both the zero of a refused text and the 3 mm read from a bare "3"
    // depend on it.
    EXPECT_EQ(c.edit->DefaultDimension(), TSizeDimension::sdMillimeter);
    c.edit->setText(c.typed);
    ExpectSize(c.edit->Value(), c.read);
  }
}

TEST_F(BoxDialogs, RuleSizesComeBackWhicheverOfRaiseAndDepthIsShown) {
  TRuleSizeRecord start;
  start.Width = Points(20);
  start.Height = Points(0.5);
  start.RaiseH = Points(-3);
  start.Depth = TTeXSize::GetEntity(1, TMathConst::mcAxisHeight);
  TVeRuleSizeForm form;
  // isVisible is true only when the widget's ancestors are shown as well, so the checks below need
  // the form on screen.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Four combinations of rule kind and visibility. The record that comes back must match in full,
  // so the field out of sight keeps its value too: a normal rule hides the depth, yet its one axis
  // height has to return.
  for (bool normal : {true, false})
    for (bool visible : {true, false}) {
      SCOPED_TRACE(std::string(normal ? "normal" : "by depth") + (visible ? ", visible" : ", hidden"));
      TRuleSizeRecord rule = start;
      rule.NormalRule = normal;
      form.SetRuleSize(visible, rule);
      EXPECT_EQ(form.Edit(TVeRuleSizeForm::TField::deRaiseH)->isVisible(), normal);
      EXPECT_EQ(form.Label(TVeRuleSizeForm::TField::deRaiseH)->isVisible(), normal);
      EXPECT_EQ(form.Edit(TVeRuleSizeForm::TField::deDepth)->isVisible(), !normal);
      EXPECT_EQ(form.Label(TVeRuleSizeForm::TField::deDepth)->isVisible(), !normal);
      bool gotVisible = !visible;
      TRuleSizeRecord got;
      form.GetRuleSize(gotVisible, got);
      EXPECT_EQ(gotVisible, visible);
      ExpectSameRecord(got, rule);
    }
  // The check box swaps the fields in place and changes only the rule's kind.
  TRuleSizeRecord rule = start;
  // The steps below count on start describing a normal rule, since one click on the box must turn
  // NormalRule to false.
  form.SetRuleSize(true, rule);
  Click(form.DepthRuleBox());
  // Lets the layout work that the click posted run before visibility and places are looked at.
  QApplication::processEvents();
  EXPECT_FALSE(form.Edit(TVeRuleSizeForm::TField::deRaiseH)->isVisible());
  ASSERT_TRUE(form.Edit(TVeRuleSizeForm::TField::deDepth)->isVisible());
  // A hidden widget keeps its item in the layout, so the raise edit still has a cell to compare
  // with the one the depth edit took.
  EXPECT_EQ(GridPlace(form.Edit(TVeRuleSizeForm::TField::deDepth)), GridPlace(form.Edit(TVeRuleSizeForm::TField::deRaiseH)));
  bool visible = false;
  TRuleSizeRecord got;
  form.GetRuleSize(visible, got);
  rule.NormalRule = false;
  ExpectSameRecord(got, rule);
  EXPECT_TRUE(visible);
  // The second box is clicked after the first, so the record must still say NormalRule false:
  // visibility and kind do not disturb each other.
  Click(form.VisibleBox());
  form.GetRuleSize(visible, got);
  EXPECT_FALSE(visible);
  ExpectSameRecord(got, rule);
}

TEST_F(BoxDialogs, RadicalShiftsComeBackAndEachEditChangesOnlyItsShift) {
  TVeSqrtShiftsForm form;
  // Five left shifts against two up shifts give ten pairs on one form. Where the left one is
  // relative, 1.5 times the height, it reads as 0 pt and the up shift beside it must still come
  // back.
  for (const TTeXSize& left : kShifts)
    for (const TTeXSize& up : {Points(1), TTeXSize::GetEntity(-0.5, TMathConst::mcAxisHeight)}) {
      form.SetShifts(left, up);
      TTeXSize gotLeft, gotUp;
      form.GetShifts(gotLeft, gotUp);
      if (left.SizeType == TTexSizeType::sztRelative) {
        // The radical's shifts take no multiple of the base box.
        ExpectSize(gotLeft, Points(0));
      } else {
        ExpectSize(gotLeft, left);
      }
      ExpectSize(gotUp, up);
    }
  form.SetShifts(Points(1), Points(2));
  // Only the up edit is typed into; a left shift other than 1 pt afterwards would mean that the
  // two edits are crossed.
  form.UpShiftEdit()->setText(QStringLiteral("-4 pt"));
  TTeXSize gotLeft, gotUp;
  form.GetShifts(gotLeft, gotUp);
  ExpectSize(gotLeft, Points(1));
  ExpectSize(gotUp, Points(-4));
}

}  // namespace
}  // namespace formulant
