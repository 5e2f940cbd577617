// The operator dialogs: every record goes in and comes out unchanged, each control edits
// exactly its own field, the custom size edit is enabled only with the custom choice, values
// past the buttons check none, and the alignment column is kept within its range.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

#include "foundations/text/unicode.h"
#include "tests/ui/dialog_gallery.h"
#include "tests/ui/dialog_test_app.h"
#include "tests/ui/property_dialog_fixture.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/dimension_text.h"
#include "ui/dialogs/operators/delim_size_choice.h"
#include "ui/dialogs/operators/op_break_form.h"
#include "ui/dialogs/operators/op_class_form.h"
#include "ui/dialogs/operators/op_delimiter_form.h"
#include "ui/dialogs/operators/op_size_form.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

using testing::Points;

using TButton = TDelimSizeChoice::TButton;

// A namespace-scope object whose constructor runs during static initialization, so constructing it
// is enough to hand over the name and the factory. The factory builds a new dialog on each call
// and passes its ownership out as a QDialog pointer; the explicit conversion makes that the
// lambda's deduced return type.
const testing::TGalleryRegistrar kOpSize("op-size", [] {
  auto form = std::make_unique<TVeOpSizeForm>();
  // The custom kind together with osCustom is the one pairing that enables the size edit, so the
  // dialog is built with 14 pt in an editable field.
  form->SetSize({TDelimiterSizeType::dstCustomSize, TOperatorSize::osCustom, Points(14)});
  return std::unique_ptr<QDialog>(std::move(form));
});
const testing::TGalleryRegistrar kOpClass("op-class", [] {
  auto form = std::make_unique<TVeOpClassForm>();
  form->SetAtomClass(TMathAtomClass::macBin);
  return std::unique_ptr<QDialog>(std::move(form));
});
const testing::TGalleryRegistrar kOpDelimiter("op-delimiter", [] {
  auto form = std::make_unique<TVeOpDelimiterForm>();
  // Here the kind is dstStretch, so the 12 points are held by an edit that is disabled.
  form->SetDelimProp({TDelimiterClass::dcLeft, TDelimiterSizeType::dstStretch, TOperatorSize::osNormal, Points(12)});
  return std::unique_ptr<QDialog>(std::move(form));
});
const testing::TGalleryRegistrar kOpBreak("op-break", [] {
  auto form = std::make_unique<TVeOpBreakForm>();
  // Column 4 lies inside the 0 to 100 range, so it is kept as given.
  form->SetBreakProp({TLineBreakType::lbtNewLine, TLineBreakStyle::lbsAfter, 4});
  return std::unique_ptr<QDialog>(std::move(form));
});

using OperatorDialogs = testing::PropertyDialogTest;
using testing::Bytes;
using testing::Click;
using testing::ExpectSameRecord;

// Every sizing kind and fixed size, with custom sizes of each kind the edit allows.
std::vector<TDelimSizeRecord> SizeCases() {
  using D = TDelimiterSizeType;
  using O = TOperatorSize;
  // The kinds other than dstCustomSize are paired with osNormal, the fixed size the dialogs give
  // back when one of those buttons is checked.
  std::vector<TDelimSizeRecord> cases = {
      {D::dstNormal, O::osNormal, Points(0)},
      {D::dstStretch, O::osNormal, Points(7.5)},
      {D::dstMatch, O::osNormal, Points(3)},  // the custom size survives in the disabled edit
      {D::dstCustomSize, O::osCustom, TTeXSize::GetEntity(1.5, TMathConst::mcAxisHeight)},
      {D::dstCustomSize, O::osCustom, TTeXSize::GetSize(2.25, TSizeDimension::sdEm)},
  };
  // Adds five records to the five above. osCustom is left out because it is covered there; the 9
  // points must survive although a fixed size is chosen.
  for (O fixed : {O::osNormal, O::osLarge1, O::osLarge2, O::osLarge3, O::osLarge4})
    cases.push_back({D::dstCustomSize, fixed, Points(9)});
  return cases;
}

// Both dialogs are reused for all ten records, so a button or a text left over from the previous
// record would show up as a difference.
TEST_F(OperatorDialogs, SizeRecordsComeBackUnchangedFromBothSizeDialogs) {
  TVeOpSizeForm brackets;
  TVeOpDelimiterForm op;
  for (const TDelimSizeRecord& c : SizeCases()) {
    SCOPED_TRACE(Bytes(c.ToBytes()));
    brackets.SetSize(c);
    ExpectSameRecord(brackets.Size(), c);
    for (TDelimiterClass cls : {TDelimiterClass::dcNotDefine, TDelimiterClass::dcMiddle, TDelimiterClass::dcRight}) {
      // The size part is copied field by field behind the class, so the second dialog is checked
      // with the same ten sizes under three classes, 30 records in all.
      const TDelimPropRecord prop{cls, c.DelimiterSize, c.CustomSize, c.CustomSizeEx};
      op.SetDelimProp(prop);
      ExpectSameRecord(op.DelimProp(), prop);
    }
  }
}

TEST_F(OperatorDialogs, EachSizeButtonSetsItsKindAndOnlyTheCustomButtonEnablesTheEdit) {
  using D = TDelimiterSizeType;
  using O = TOperatorSize;
  // One row pairs a button with the kind and fixed size the record must hold after a click on it.
  // Six of the nine buttons share dstCustomSize and differ only in the fixed size.
  struct Case {
    TButton button;
    D kind;
    O fixed;
  };
  const Case cases[] = {
      {TButton::rbNormal, D::dstNormal, O::osNormal},        {TButton::rbStretch, D::dstStretch, O::osNormal},
      {TButton::rbMatch, D::dstMatch, O::osNormal},          {TButton::rbCustomNormal, D::dstCustomSize, O::osNormal},
      {TButton::rbLarge1, D::dstCustomSize, O::osLarge1},    {TButton::rbLarge2, D::dstCustomSize, O::osLarge2},
      {TButton::rbLarge3, D::dstCustomSize, O::osLarge3},    {TButton::rbLarge4, D::dstCustomSize, O::osLarge4},
      {TButton::rbCustom, D::dstCustomSize, O::osCustom},
  };
  TVeOpSizeForm form;
  form.show();
  // A window that never appears ends the test here, before the clicks could fail for a less
  // obvious reason.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TDelimSizeChoice* choice = form.SizeChoice();
  // Each row starts again from Match with 3 pt. For rbMatch the button is already checked, so the
  // click must leave the record as it was.
  const TDelimSizeRecord start{D::dstMatch, O::osNormal, Points(3)};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    form.SetSize(start);
    QRadioButton* button = choice->Button(c.button);
    Click(button);
    ASSERT_TRUE(button->isChecked());
    // The kind alone does not decide this: rbLarge1 also gives dstCustomSize, yet its edit stays
    // disabled.
    EXPECT_EQ(choice->CustomEdit()->isEnabled(), c.button == TButton::rbCustom);
    ExpectSameRecord(form.Size(), TDelimSizeRecord{c.kind, c.fixed, Points(3)});
  }
}

TEST_F(OperatorDialogs, TypingACustomSizeChangesOnlyTheCustomSize) {
  TVeOpSizeForm form;
  // With osLarge3 chosen the edit is disabled, but setText still changes its content. The reading
  // must take the new size and keep Large3 as the choice.
  const TDelimSizeRecord start{TDelimiterSizeType::dstCustomSize, TOperatorSize::osLarge3, Points(3)};
  form.SetSize(start);
  EXPECT_TRUE(form.SizeChoice()->Button(TButton::rbLarge3)->isChecked());
  form.SizeChoice()->CustomEdit()->setText(QStringLiteral("12 pt"));
  TDelimSizeRecord expected = start;
  expected.CustomSizeEx = Points(12);
  ExpectSameRecord(form.Size(), expected);
  // A size kind the edit does not allow reads as nothing: zero in the panel's default unit.
  form.SizeChoice()->CustomEdit()->setText(QStringLiteral("-2 pt"));
  // The result is zero, not the 12 pt read just before: a refused text does not fall back to the
  // last accepted value.
  expected.CustomSizeEx = Points(0);
  ExpectSameRecord(form.Size(), expected);
}

// Kind 4 matches no button, and the dialog does not hand it back. With nothing checked the reading
// becomes dstCustomSize with osCustom, while the 5 points from the edit are kept.
TEST_F(OperatorDialogs, NoCheckedSizeButtonReadsAsACustomSize) {
  TVeOpSizeForm form;
  form.SetSize({static_cast<TDelimiterSizeType>(4), TOperatorSize::osNormal, Points(5)});
  for (int i = 0; i < TDelimSizeChoice::kButtonCount; ++i)
    EXPECT_FALSE(form.SizeChoice()->Button(static_cast<TButton>(i))->isChecked()) << i;
  ExpectSameRecord(form.Size(), TDelimSizeRecord{TDelimiterSizeType::dstCustomSize, TOperatorSize::osCustom, Points(5)});
}

TEST_F(OperatorDialogs, TheFixedSizeLineRunsFromTheLabelToTheRightEdge) {
  for (bool inGroup : {false, true}) {
    SCOPED_TRACE(inGroup ? "operator properties" : "brackets size");
    // The form owns the widgets that choice points to, so this pointer must outlive every use of
    // choice. In both branches choice is fetched before the move, which leaves the local pointer
    // null.
    std::unique_ptr<TVeBaseMathForm> form;
    TDelimSizeChoice* choice;
    if (inGroup) {
      auto op = std::make_unique<TVeOpDelimiterForm>();
      choice = op->SizeChoice();
      form = std::move(op);
    } else {
      auto brackets = std::make_unique<TVeOpSizeForm>();
      choice = brackets->SizeChoice();
      form = std::move(brackets);
    }
    // The geometry is read only after the window is exposed, when the layout has placed the
    // widgets.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QRect label = choice->FixedLabel()->geometry();
    const QRect bevel = choice->FixedBevel()->geometry();
    // QRect::right() is left + width - 1, so a label at 10 with width 50 ends at 59; with a scaled
    // gap of 8 the line may start at 67 or later. The two checks after it make the line cross the
    // label's vertical centre.
    EXPECT_GE(bevel.left(), label.right() + form->ScaleValue(8));
    EXPECT_LE(bevel.top(), label.center().y());
    EXPECT_GE(bevel.bottom(), label.center().y());
    // Reaches the right edge of the buttons below it.
    EXPECT_GE(bevel.right(), choice->CustomEdit()->geometry().right() - 1);
  }
}

TEST_F(OperatorDialogs, EveryOperatorClassComesBackAndAValuePastThemChecksNone) {
  TVeOpClassForm form;
  for (int i = 0; i < TVeOpClassForm::kClassCount; ++i) {
    const auto cls = static_cast<TMathAtomClass>(i);
    form.SetAtomClass(cls);
    EXPECT_TRUE(form.ClassButton(cls)->isChecked()) << i;
    EXPECT_EQ(form.AtomClass(), cls) << i;
  }
  // The first value past the buttons is set while the last class is still checked, so the form has
  // to clear that button. Qt does not let setChecked(false) uncheck the current button of an
  // exclusive group. The value itself is lost: the reading is macOrd.
  form.SetAtomClass(static_cast<TMathAtomClass>(TVeOpClassForm::kClassCount));
  for (int i = 0; i < TVeOpClassForm::kClassCount; ++i)
    EXPECT_FALSE(form.ClassButton(static_cast<TMathAtomClass>(i))->isChecked()) << i;
  EXPECT_EQ(form.AtomClass(), TMathAtomClass::macOrd);
}

TEST_F(OperatorDialogs, DelimiterClassesComeBackAndAClickChangesOnlyTheClass) {
  TVeOpDelimiterForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Large2 with 6 pt makes a lost size visible, since neither is a plain default such as osNormal
  // or zero.
  const TDelimPropRecord start{TDelimiterClass::dcNotDefine, TDelimiterSizeType::dstCustomSize, TOperatorSize::osLarge2,
                               Points(6)};
  for (int i = 0; i < TVeOpDelimiterForm::kClassCount; ++i) {
    const auto cls = static_cast<TDelimiterClass>(i);
    form.SetDelimProp(start);
    QRadioButton* button = form.ClassButton(cls);
    Click(button);
    TDelimPropRecord expected = start;
    expected.DelimiterClass = cls;
    ExpectSameRecord(form.DelimProp(), expected);
    // The size buttons are a separate choice: the class click left them alone.
    EXPECT_TRUE(form.SizeChoice()->Button(TButton::rbLarge2)->isChecked());
  }
  // Class 7 has no button, so it comes back as dcNotDefine instead of the number that was set.
  form.SetDelimProp({static_cast<TDelimiterClass>(7), TDelimiterSizeType::dstNormal, TOperatorSize::osNormal, Points(1)});
  EXPECT_EQ(form.DelimProp().DelimiterClass, TDelimiterClass::dcNotDefine);
}

TEST_F(OperatorDialogs, BreakPropertiesComeBackAndTheNoneStyleReadsAsAutomatic) {
  TVeOpBreakForm form;
  for (int type = 0; type < TVeOpBreakForm::kTypeCount; ++type)
    for (int style = 0; style < TVeOpBreakForm::kStyleCount; ++style) {
      // The column differs from one record to the next, for example 21 for type 2 with style 1, so
      // a value left from the previous record cannot pass.
      const TBreakPropRecord prop{static_cast<TLineBreakType>(type), static_cast<TLineBreakStyle>(style), type * 10 + style};
      form.SetBreakProp(prop);
      ExpectSameRecord(form.BreakProp(), prop);
    }
  // lbsNone has no button of its own: the Auto button is checked in its place, and the record
  // reads back as lbsAuto. The type and the column, here at its upper limit, are unchanged.
  form.SetBreakProp({TLineBreakType::lbtSoftBreak, TLineBreakStyle::lbsNone, 100});
  EXPECT_TRUE(form.StyleButton(TLineBreakStyle::lbsAuto)->isChecked());
  ExpectSameRecord(form.BreakProp(), TBreakPropRecord{TLineBreakType::lbtSoftBreak, TLineBreakStyle::lbsAuto, 100});
}

TEST_F(OperatorDialogs, EachBreakControlChangesOnlyItsField) {
  TVeOpBreakForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const TBreakPropRecord start{TLineBreakType::lbtNoBreak, TLineBreakStyle::lbsDuplicate, 20};
  for (int type = 0; type < TVeOpBreakForm::kTypeCount; ++type) {
    // Restoring the start record before each click keeps one click's change out of the next
    // comparison.
    form.SetBreakProp(start);
    QRadioButton* button = form.TypeButton(static_cast<TLineBreakType>(type));
    Click(button);
    TBreakPropRecord expected = start;
    expected.BreakType = static_cast<TLineBreakType>(type);
    ExpectSameRecord(form.BreakProp(), expected);
  }
  for (int style = 0; style < TVeOpBreakForm::kStyleCount; ++style) {
    form.SetBreakProp(start);
    QRadioButton* button = form.StyleButton(static_cast<TLineBreakStyle>(style));
    Click(button);
    TBreakPropRecord expected = start;
    expected.BreakStyle = static_cast<TLineBreakStyle>(style);
    ExpectSameRecord(form.BreakProp(), expected);
  }
  form.SetBreakProp(start);
  form.AlignEdit()->setFocus();
  // The field holds 20 at this point. Selecting it makes the typed digits replace that text;
  // otherwise they would be added to it and the column would not read as 35.
  form.AlignEdit()->selectAll();
  QTest::keyClicks(form.AlignEdit(), QStringLiteral("35"));
  TBreakPropRecord expected = start;
  expected.BreakAlignAt = 35;
  ExpectSameRecord(form.BreakProp(), expected);
}

TEST_F(OperatorDialogs, TheAlignmentColumnIsKeptWithinItsRange) {
  struct Case {
    QString typed;
    int32_t read;
  };
  // Numbers beyond a limit go to the nearest one (150 to 100, -5 to 0), text that is no number
  // reads as 0, and both limits are themselves accepted.
  const Case cases[] = {{QStringLiteral("150"), 100}, {QStringLiteral("-5"), 0}, {QStringLiteral("abc"), 0},
                        {QStringLiteral("100"), 100}, {QStringLiteral("0"), 0}};
  TVeOpBreakForm form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    form.SetBreakProp({});
    // Read straight after typing, before the edit corrects its text.
    form.AlignEdit()->setText(c.typed);
    // The reading applies the range itself, so a caller gets a valid column even while the field
    // still shows 150.
    EXPECT_EQ(form.BreakProp().BreakAlignAt, c.read);
  }
  // OK corrects the text too, so that what the dialog shows is what it returns.
  form.AlignEdit()->setText(QStringLiteral("150"));
  form.accept();
  // The text is checked rather than the record, because BreakProp() would give 100 even if
  // accept() had left 150 in the field.
  EXPECT_EQ(form.AlignEdit()->text(), QStringLiteral("100"));
}

}  // namespace
}  // namespace formulant
