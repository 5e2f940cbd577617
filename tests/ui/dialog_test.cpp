// The dialog base: its buttons and the help hook, the font and texts, scaling, selecting
// items by their values, widening a combo box's list, and OK correcting the edits that
// still hold the focus.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/dialogs/base_dialog.h"
#include "ui/dialogs/combo_auto_width.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/dimension_edit.h"
#include "ui/dialogs/item_objects.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/spin_edit.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

// A dialog of the base with a count and a size in it.
class CountForm : public TVeBaseMathForm {
 public:
  // The numbers matter to the OK test: with limits of 1 to 100, a typed 100000 has to come back as
  // 100.
  CountForm() {
    auto* layout = new QVBoxLayout(ClientArea());
    Count = new TVeSpinEdit(ClientArea());
    Count->SetMinValue(1);
    Count->SetMaxValue(100);
    Size = new TVeDimensionEdit(ClientArea());
    layout->addWidget(Count);
    layout->addWidget(Size);
    FormCreate();
  }
  TVeSpinEdit* Count;
  TVeDimensionEdit* Size;
};

// The application has to exist before the panel. The assertion in SetUp makes sure the new panel
// is the current one, so that settings made on it are those the dialogs under test look up. The
// forms are locals of the test bodies, so they are gone before TearDown destroys the panel.
class DialogWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UiTestApp();
    panel = std::make_unique<TMathControlPanel>();
    ASSERT_EQ(&CurrentControlPanel(), panel.get());
  }
  void TearDown() override { panel.reset(); }
  std::unique_ptr<TMathControlPanel> panel;
};

TEST_F(DialogWidgets, HelpShowsOnlyWhenThePanelEnablesItAndNamesTheDialog) {
  // Empty means that the hook has not run, which no value of the enumeration could express. It is
  // declared before the connection because the lambda writes to it by reference and must not
  // outlive it.
  std::optional<TMathDialogForm> asked;
  TConnection helping = panel->OnHelp.Connect([&](QObject*, TMathControlPanel&, TMathDialogForm AForm) { asked = AForm; });
  {
    // The block ends this form before the flag changes, so the hidden button belongs to a form
    // that was made and shown with the help button still off.
    CountForm form;
    form.show();
    EXPECT_FALSE(form.HelpButton()->isVisible());
    EXPECT_TRUE(form.OkButton()->isVisible());
    EXPECT_TRUE(form.CancelButton()->isVisible());
    EXPECT_LT(form.OkButton()->x(), form.CancelButton()->x());
  }
  panel->EnableHelpButton = true;
  struct Case {
    std::unique_ptr<TVeBaseMathForm> form;
    TMathDialogForm id;
  };
  // Both forms are made after EnableHelpButton is set. CountForm declares no id of its own and so
  // reports the base's mdfBase, while the size dialog reports mdfDimension.
  Case cases[] = {{std::make_unique<CountForm>(), TMathDialogForm::mdfBase},
                  {std::make_unique<TVeDimenForm>(), TMathDialogForm::mdfDimension}};
  for (Case& c : cases) {
    c.form->show();
    ASSERT_TRUE(c.form->HelpButton()->isVisible());
    EXPECT_LT(c.form->CancelButton()->x(), c.form->HelpButton()->x());
    // Without the reset the second case would find the first one's id here, and has_value() would
    // no longer prove that this click reached the hook.
    asked.reset();
    QTest::mouseClick(c.form->HelpButton(), Qt::LeftButton);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(*asked, c.id);
    EXPECT_EQ(c.form->FormId(), c.id);
  }
}

TEST_F(DialogWidgets, TakesThePanelsFontAndRelabelsOnALanguageSwitch) {
  // Set before the form is made, since the form is expected to have the size right after
  // construction.
  panel->DialogFontsize = 13;
  CountForm form;
  EXPECT_EQ(form.font().pointSize(), 13);
  EXPECT_EQ(form.CancelButton()->text().toStdU16String(), GetMathString(kStrCancel));
  const QString english = form.CancelButton()->text();
  // The form stays open across the switch, so its button has to be relabelled in place. Comparing
  // with GetMathString shows that the text follows the language, and comparing with the English
  // text shows that it really changed.
  SetMathLanguage(TMathRusLanguage::Class());
  EXPECT_EQ(form.CancelButton()->text().toStdU16String(), GetMathString(kStrCancel));
  EXPECT_NE(form.CancelButton()->text(), english);
  // The language is shared by the whole process, so it has to be English again for the tests that
  // follow. Only EXPECT checks stand before this line, so a failure cannot skip it.
  SetMathLanguage(TMathEngUSLanguage::Class());
  EXPECT_EQ(form.CancelButton()->text(), english);
}

TEST_F(DialogWidgets, OkCorrectsTheEditsThatStillHoldTheFocus) {
  CountForm form;
  form.show();
  form.activateWindow();
  // Keyboard focus exists only in an active window; without the wait, the focus and key events
  // below could go astray.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Size is given text that its rules refuse, as negative numbers are not allowed by default. OK
  // has to turn it into the zero size, "0 pt".
  form.Size->setText("-3 pt");
  form.Count->setFocus();
  // Emptied first, so that the typed digits are the whole text and do not join the number already
  // there.
  form.Count->clear();
  QTest::keyClicks(form.Count, "100000");
  EXPECT_EQ(form.Count->Value(), 100);  // a getter never sees the number out of range
  QTest::keyClick(form.Count, Qt::Key_Return);  // OK without leaving the edit
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Count->text(), "100");
  EXPECT_EQ(form.Size->text(), "0 pt");
  EXPECT_EQ(form.Size->Value().Value, 0);
}

TEST_F(DialogWidgets, ScalesByTheResolution) {
  struct Case {
    int ppi, value, scaled;
  };
  // The factor is ppi / 96, so 24 at 120 gives 24 * 120 / 96 = 30 and 50 at 144 gives 75. Negative
  // values keep their sign. At 72, 3 becomes 2.25 and the whole-number form returns 2, whereas
  // ScaleValueFloat keeps the fraction: 1.5 at 120 is 1.875.
  const Case cases[] = {{96, 24, 24}, {120, 24, 30}, {144, 50, 75}, {192, -8, -16}, {72, 3, 2}};
  CountForm form;
  for (const Case& c : cases) {
    form.SetPixelsPerInch(c.ppi);
    EXPECT_EQ(form.ScaleValue(c.value), c.scaled) << c.ppi;
    EXPECT_FLOAT_EQ(form.ScaleValueFloat(1.5f), 1.5f * static_cast<float>(c.ppi) / 96.0f) << c.ppi;
  }
}

TEST_F(DialogWidgets, TheGridFontIsThePanelsWithoutAnAtom) {
  panel->GridUseAtomFont = true;
  // With no atom to take a font from, the panel's grid font is used even though GridUseAtomFont is
  // on, and the name passed as the second argument is ignored.
  EXPECT_EQ(TVeBaseMathForm::GetGridFontname(nullptr, u"Other"), panel->GridMathFontname());
}

// After a modal dialog, the widget that had the keyboard has it again in its active window,
// whatever the answer; a widget the dialog removed or hid is left alone.
TEST(ModalRunner, GivesTheKeyboardBackToTheWidgetThatHadIt) {
  testing::UiTestApp();
  struct Case {
    const char* what;
    int answer;
    bool removeEditor;
  };
  const Case cases[] = {{"OK", QDialog::Accepted, false},
                        {"Cancel", QDialog::Rejected, false},
                        {"the editor went away meanwhile", QDialog::Accepted, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A QPointer becomes null when the runner deletes the edit; a plain pointer would be left
    // dangling.
    QPointer<QLineEdit> editor = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(editor);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor.data());

    // Declared after the window it is a child of, so it is destroyed first and the window does not
    // try to delete an object on the stack.
    QDialog dialog(&window);
    auto* field = new QLineEdit(&dialog);
    // The runner stands in for the modal loop and captures this turn's locals by reference, so the
    // previous one must be put back before the turn ends. No ASSERT lies between the two calls, so
    // no early return can leave it installed.
    const TModalRunner old = SetModalRunner([&](QDialog& ADialog) {
      ADialog.show();
      ADialog.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&ADialog));
      field->setFocus();
      // Deleted while the dialog is open, so the widget remembered for the focus no longer exists
      // when RunModal comes to restore it.
      if (c.removeEditor) delete editor.data();
      ADialog.done(c.answer);
      QApplication::processEvents();
      return c.answer;
    });
    EXPECT_EQ(RunModal(dialog), c.answer);
    SetModalRunner(old);
    if (c.removeEditor) continue;  // nothing to give the keyboard to, and nothing touched
    // The main window itself is active again, not only through the closed dialog.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(QApplication::focusWidget(), editor.data());
    EXPECT_FALSE(other->hasFocus());
  }
}

TEST(ItemObjects, SelectAndReadItemsByTheirValues) {
  testing::UiTestApp();
  QComboBox combo;
  QListWidget list;
  const int values[] = {5, 9, 2};
  for (int v : values) {
    combo.addItem(QString::number(v), v);
    auto* item = new QListWidgetItem(QString::number(v), &list);
    // QComboBox::addItem keeps its data under Qt::UserRole by default, so both widgets hold their
    // values in the same role.
    item->setData(Qt::UserRole, v);
  }
  int32_t read = -1;
  // A combo box selects its first item when one is added to an empty list, so the selection has to
  // be cleared to test reading nothing.
  combo.setCurrentIndex(-1);
  EXPECT_FALSE(GetComboItemObject(&combo, read));
  // A failed read still writes to its output: the -1 from above has become 0.
  EXPECT_EQ(read, 0);
  EXPECT_FALSE(GetListItemObject(&list, read));
  struct Case {
    int32_t select;
    int32_t expected;  // what stays selected
  };
  // The order counts: 7 is in neither widget, so selecting it leaves the 2 chosen by the case
  // before.
  const Case cases[] = {{9, 9}, {2, 2}, {7, 2}, {5, 5}};
  for (const Case& c : cases) {
    SelectComboItemByObject(&combo, c.select);
    SelectListItemByObject(&list, c.select);
    ASSERT_TRUE(GetComboItemObject(&combo, read));
    EXPECT_EQ(read, c.expected);
    ASSERT_TRUE(GetListItemObject(&list, read));
    EXPECT_EQ(read, c.expected);
  }
}

TEST(ComboAutoWidth, WidensOnlyAListThatDoesNotFit) {
  struct Case {
    int combo, widest, margin;
    bool scrolls;
    int expected;
  };
  // The needed width is the widest item plus the margin on both sides. 96 + 2 * 2 = 100 fits a
  // combo box of 100 and gives 0, even with a scroll bar, whose width is not part of that
  // comparison. 97 + 4 = 101 does not fit and gives 101, or 118 with the bar's 17 added.
  const Case cases[] = {
      {100, 80, 2, false, 0},   {100, 96, 2, true, 0},   {100, 97, 2, false, 101},
      {100, 97, 2, true, 118},  {50, 200, 4, false, 208},
  };
  for (const Case& c : cases) EXPECT_EQ(DropDownWidth(c.combo, c.widest, c.margin, c.scrolls, 17), c.expected);

  testing::UiTestApp();
  TVeBaseMathForm form;
  auto* combo = new QComboBox(&form);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(2);
  // Fixed, so that the long item added later cannot widen the combo box itself and make its list
  // fit after all.
  combo->setFixedWidth(60);
  combo->addItem("ab");
  TComboAutoWidthHelper helper(&form, combo);
  const int before = combo->view()->minimumWidth();
  helper.Widen();
  EXPECT_EQ(combo->view()->minimumWidth(), before);  // it fits: left alone
  combo->addItem(QString(60, u'W'));
  helper.Widen();
  // Only a lower bound is checked, because the exact width depends on the font in use.
  EXPECT_GT(combo->view()->minimumWidth(), 60);
}

}  // namespace
}  // namespace formulant
