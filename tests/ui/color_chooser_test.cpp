// The drop-down colour chooser and the colour combo, offscreen: keyboard moves, where the
// chooser opens, when a lost activation closes it, the "More Colors..." dialog (scripted),
// and the combo's caption, swatch and result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

#include "foundations/core/message_beep.h"
#include "foundations/text/unicode.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_localize.h"
#include "ui/colors/color_combo.h"
#include "ui/colors/color_dialog.h"
#include "ui/colors/color_form.h"
#include "ui/colors/color_palette.h"
#include "ui/colors/color_popup_keys.h"
#include "ui/colors/color_popup_placement.h"
#include "tests/ui/dialog_test_app.h"

namespace formulant {
namespace {

// Checks run in three layers: pure index and position functions, the real QColorDialog, then
// choosers and combos shown as windows. ColorChooser holds the palette, a scripted dialog and the
// colour source built on both; the two combo fixtures derive from it and hand the same source to
// their combo, so expected colours can be read back with Cell. A chooser reports through OnDestroy
// into outcome, while a combo reports through its selected colour and the changes counter. Closing
// a chooser ends in a deferred deletion, so the tests drain events with ProcessDeletions before
// they look at a QPointer or at outcome.
QApplication& App() { return testing::UiTestApp(); }

// Three passes are needed because processEvents does not deliver deferred deletions by itself. The
// first pass lets queued handlers run and call deleteLater, the second delivers those deletions
// explicitly, and the third handles what the destruction posted, such as a change of activation.
void ProcessDeletions() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// ---- keyboard moves, without a window ----

TEST(ColorPopupKeys, MovesFollowTheButtonsOrder) {
  // 7 x 10 cells between the default button (0), the transparent one (1) and "More Colors..."
  // (72); without the transparent button the cells start at 1, without "More" they end the list.
  const TColorPopupButtons full{73, 10, true, true};
  // The fields are the button count, the columns, whether the transparent button is there and
  // whether "More" is. Both reduced layouts count 72, but 1 + 1 + 70 ends in a cell at 71, while 1
  // + 70 + 1 ends in "More" at 71, so a move has to go by the flags and not by the count alone.
  const TColorPopupButtons noMore{72, 10, true, false};
  const TColorPopupButtons noTransparent{72, 10, false, true};
  using M = TColorPopupMove;
  struct Case {
    const char* what;
    TColorPopupButtons buttons;
    int from;
    M move;
    int to;
  };
  // A vertical move adds or subtracts the ten columns and then corrects the result at the ends.
  // Down from 65 gives 75, past the cells, so it stops on 72 when "More" exists and wraps to 0
  // when it does not. Up from 5 gives -5, above the cells, so it lands on the transparent button,
  // or on the default one without it. Up from "More" is the exception: it goes to the last cell,
  // 71, not ten back to 62.
  const Case cases[] = {
      {"right steps on", full, 5, M::Right, 6},
      {"left steps back", full, 5, M::Left, 4},
      {"right wraps past More to the default button", full, 72, M::Right, 0},
      {"left wraps from the default button to More", full, 0, M::Left, 72},
      {"none highlighted yet: right takes the default button", full, -1, M::Right, 0},
      {"down from the default button to the transparent one", full, 0, M::Down, 1},
      {"down from the transparent button to the first cell", full, 1, M::Down, 2},
      {"down a row of cells", full, 2, M::Down, 12},
      {"down from the last row's first cell lands on More", full, 62, M::Down, 72},
      {"down past the last row stops on More", full, 65, M::Down, 72},
      {"down from More wraps to the default button", full, 72, M::Down, 0},
      {"without More, down past the last row wraps to the default button", noMore, 65, M::Down, 0},
      {"down with nothing highlighted goes a row from before the first", full, -1, M::Down, 9},
      {"the same without the transparent button", noTransparent, -1, M::Down, 9},
      {"and without More", noMore, -1, M::Down, 9},
      {"up with nothing highlighted goes to the top buttons", noMore, -1, M::Up, 1},
      {"left with nothing highlighted wraps to the last button", noMore, -1, M::Left, 71},
      {"up from the default button wraps to More", full, 0, M::Up, 72},
      {"up from the transparent button to the default one", full, 1, M::Up, 0},
      {"up from More to the last cell", full, 72, M::Up, 71},
      {"up a row of cells", full, 25, M::Up, 15},
      {"up from the first row to the transparent button", full, 5, M::Up, 1},
      {"without the transparent button, up from the first row to the default one", noTransparent, 5, M::Up, 0},
      {"without the transparent button, down from the first cell a row", noTransparent, 1, M::Down, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveColorPopupIndex(c.buttons, c.from, c.move), c.to) << c.what;
  // With no buttons there is no index to land on, so the result is -1, the value that also means
  // nothing is highlighted, and not the 9 that -1 + 10 would give.
  EXPECT_EQ(MoveColorPopupIndex({0, 10, false, false}, -1, M::Down), -1);
  EXPECT_EQ(MoveColorPopupIndex({3, 0, false, false}, 1, M::Down), 2);  // no columns: a column of one
}

// ---- placement, without a window ----

TEST(ColorPopupPlacement, KeepsTheFormOnTheWorkArea) {
  const QRect area(0, 0, 1000, 700);
  const QSize form(200, 300);
  struct PointCase {
    QPoint at;
    std::optional<QRect> area;
    QPoint expected;
  };
  // For a 200 x 300 form asked to open at (950, 650), x becomes 1000 - 200 = 800 and y becomes 700
  // - 300 = 400. In the last case the right edge alone would give 100 - 200 = -100, so the
  // expected 0 fixes that the left and top edges win when both sides cannot be met.
  const PointCase points[] = {
      {{100, 100}, area, {100, 100}},
      {{950, 650}, area, {800, 400}},   // pushed back from the right and bottom edges
      {{-50, -20}, area, {0, 0}},
      {{950, 650}, std::nullopt, {950, 650}},  // no monitor: where asked
      {{10, 10}, QRect(0, 0, 100, 100), {0, 0}},  // a form larger than the area keeps its top-left in it
  };
  for (const PointCase& c : points) EXPECT_EQ(ColorPopupPosition(c.at, form, c.area), c.expected) << c.at.x();

  struct RectCase {
    const char* what;
    QRect under;
    std::optional<QRect> area;
    QPoint expected;
  };
  // The form goes below when the rectangle's y + height + 300 is at most 700. At y 380 that is 400
  // + 300 = 700, which still fits; at 381 it is 701, so the form goes above, at 381 - 300 = 81.
  // The horizontal correction is separate: 900 + 200 passes 1000, so x becomes 800 while y stays
  // below the rectangle.
  const RectCase rects[] = {
      {"room below: under the rectangle", QRect(100, 100, 120, 20), area, {100, 120}},
      {"no room below: above the rectangle", QRect(100, 600, 120, 20), area, {100, 300}},
      {"just enough room below", QRect(100, 380, 120, 20), area, {100, 400}},
      {"one pixel short: above", QRect(100, 381, 120, 20), area, {100, 81}},
      {"near the right edge: moved left", QRect(900, 100, 120, 20), area, {800, 120}},
      {"no monitor: left and bottom unchanged", QRect(900, 600, 120, 20), std::nullopt, {900, 620}},
  };
  for (const RectCase& c : rects) EXPECT_EQ(ColorPopupPosition(c.under, form, c.area), c.expected) << c.what;
}

// ---- the standard colour dialog, answered by a timer ----

TEST(StandardColorDialog, ShowsTheColourAndGivesBackTheChoice) {
  App();
  struct Case {
    const char* what;
    TColor start;
    bool accept;
    bool result;
    TColor after;
  };
  // The start colour may be symbolic, but an accepted dialog gives back a plain colour:
  // clWindowText and clNone both come out as black. Only a cancel must leave the stored colour
  // exactly as it was set.
  const Case cases[] = {
      {"accepted as shown", RGBColor(0x12, 0x34, 0x56), true, true, RGBColor(0x12, 0x34, 0x56)},
      {"a system colour is shown resolved", clWindowText, true, true, clBlack},
      {"no colour starts at black", clNone, true, true, clBlack},
      {"cancelled: the colour stays", RGBColor(0xAB, 0xCD, 0xEF), false, false, RGBColor(0xAB, 0xCD, 0xEF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStandardColorDialog dialog;
    dialog.SetColor(c.start);
    // Starts as true so that the check below passes only if the timer's handler reached the dialog
    // and read its option.
    bool native = true;
    QTimer answer;  // answers the dialog once it is up
    answer.setInterval(10);
    // Execute blocks in its own event loop until the dialog is closed, so the answer has to come
    // from a timer running inside that loop. A tick that finds no active colour dialog returns and
    // leaves the timer running for the next one. Once the dialog is found the timer is stopped
    // before answering, so it is answered once.
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* shown = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!shown) return;
      answer.stop();
      native = !shown->testOption(QColorDialog::DontUseNativeDialog);
      if (c.accept)
        shown->accept();
      else
        shown->reject();
    });
    answer.start();
    EXPECT_EQ(dialog.Execute(nullptr), c.result);
    EXPECT_FALSE(native);
    EXPECT_EQ(dialog.GetColor(), c.after);
  }
}

// ---- the chooser and the combo as windows ----

// A colour dialog that answers as scripted and records what it was given.
class ScriptedColorDialog : public TCustomColorDialog {
 public:
  // The colour is replaced only on acceptance. After a cancel, GetColor still returns what
  // SetColor stored, which is the same contract the standard dialog is tested for above.
  bool Execute(QWidget* AParent) override {
    ++Calls;
    Parent = AParent;
    if (Accept) FColor = Answer;
    return Accept;
  }
  TColor GetColor() const override { return FColor; }
  void SetColor(TColor AValue) override {
    FColor = AValue;
    // Kept apart from FColor because an accepting Execute overwrites that one. A test can then
    // still see the colour the dialog was opened with after it has answered.
    Given = AValue;
  }

  bool Accept = false;
  TColor Answer = clBlack;
  TColor Given = clBlack;
  int Calls = 0;
  QWidget* Parent = nullptr;

 private:
  TColor FColor = clBlack;
};

// What a chooser said when it went away.
struct Outcome {
  // Being destroyed and having chosen are recorded separately because a chooser can go away
  // without a choice: Escape leaves destroyed true and selected false.
  bool destroyed = false;
  bool selected = false;
  TColor colour = clDefault;
};

class ColorChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    // The tests compare captions and hints with English text such as "More Colors..." and "Blue,
    // Lighter 80%", so the language is set before a form or combo is built.
    SetMathLanguage(TMathEngUSLanguage::Class());
    // Counts beeps instead of sounding them. TearDown expects zero, so every test on this fixture
    // also checks that its keys and clicks did not beep.
    FOldBeep = SetMessageBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    // QPointer does not own the form, so a chooser still open at the end must be deleted here,
    // while the palette, dialog and outcome it refers to are alive. If it has already closed, the
    // pointer is null and the delete does nothing.
    delete form.data();
    ProcessDeletions();
    SetMessageBeepHook(FOldBeep);
    EXPECT_EQ(beeps, 0);
  }

  // A chooser of the theme palette, shown at a point with the clock at `now`.
  void Open(bool AShowTransparent, bool AIsSelected, TColor ASelected) {
    // Allocated on the heap without a parent because the form deletes itself when it closes; the
    // QPointer then turns null, which is how the tests see that it is gone.
    form = new TVeColorForm(&source);
    form->SetPixelsPerInch(96);
    // Replaces the form's clock with the fixture's now, so a test can move time by exact amounts
    // instead of sleeping.
    form->TickCount = [this] { return now; };
    // The choice is copied out at this point because the form cannot be asked once it is
    // destroyed. Enter, Escape, a click and a lost activation are all judged from this copy.
    FOutcome = form->OnDestroy.Connect([this](TVeColorForm* AForm) {
      outcome = {true, AForm->IsSelected(), AForm->SelectedColor()};
    });
    form->Init(u"Automatic", u"No Color", AShowTransparent, AIsSelected, clDefault, clNone, ASelected);
    form->Popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  }

  void Press(Qt::Key AKey) { QTest::keyClick(form.data(), AKey); }

  // Rows and columns count from 0. The matching button index is the number of buttons before the
  // cells plus row * 10 + column: Cell(1, 4) is button 2 + 14 = 16 with the transparent button and
  // 1 + 14 = 15 without it. The hint is a required output that is dropped here.
  TColor Cell(int ARow, int AColumn) {
    std::u16string hint;
    return palette.GetColor(ARow, AColumn, hint);
  }

  TMSWord2007ColorPalette palette;
  ScriptedColorDialog dialog;
  // Holds pointers to the two members above, so it must stay declared after them: members are
  // destroyed in reverse order, and the source goes first.
  TPaletteColorSource source{&palette, &dialog};
  QPointer<TVeColorForm> form;
  Outcome outcome;
  TConnection FOutcome;
  int64_t now = 1000;
  int beeps = 0;

 private:
  TMessageBeepHook FOldBeep;
};

TEST_F(ColorChooser, BuildsTheButtonsInKeyboardOrder) {
  Open(true, false, clNone);
  const auto& buttons = form->ColorList();
  ASSERT_EQ(buttons.size(), 1u + 1u + 70u + 1u);
  EXPECT_EQ(buttons[0]->text(), "Automatic");
  EXPECT_EQ(buttons[1]->text(), "No Color");
  EXPECT_EQ(buttons.back()->text(), "More Colors...");
  EXPECT_EQ(buttons[2 + 14]->SelectedColor(), Cell(1, 4));
  EXPECT_EQ(buttons[2 + 14]->toolTip(), "Blue, Lighter 80%");
  EXPECT_EQ(form->SelectedColorIndex(), -1);
  for (const TVeColorButton* button : buttons) EXPECT_FALSE(button->isChecked());
  // 18-pixel cells in ten columns, framed by 2 + 4 on each side
  EXPECT_EQ(form->width(), 4 + 2 * 4 + 10 * 18);
  // Buttons 2 and 3 are neighbours in a row, while button 12 is ten after 2 and so sits directly
  // below it. This ties the order of the list to the layout on screen, which the arrow keys rely
  // on.
  EXPECT_EQ(buttons[3]->geometry(), QRect(buttons[2]->x() + 18, buttons[2]->y(), 18, 18));
  EXPECT_EQ(buttons[12]->geometry().topLeft(), buttons[2]->geometry().topLeft() + QPoint(0, 18));
  EXPECT_GT(buttons.back()->y(), buttons[71]->geometry().bottom());
  EXPECT_LE(buttons.back()->geometry().bottom(), form->height());
}

// The default and transparent commands show their caption also when they stand for a real
// colour (an automatic black): the caption's ink reaches well past the colour cell's.
TEST_F(ColorChooser, CommandsShowTheirCaptionBesideARealColour) {
  struct Case {
    const char* what;
    TColor colour;
  };
  for (const Case c : {Case{"a real colour", clBlack}, Case{"the inherited colour", clDefault}}) {
    SCOPED_TRACE(c.what);
    TVeColorForm chooser(&source);
    chooser.SetPixelsPerInch(96);
    chooser.Init(u"Automatic", u"Transparent", true, false, c.colour, clNone, clNone);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    TVeColorButton* automatic = chooser.ColorList()[0];
    EXPECT_EQ(automatic->text(), "Automatic");
    EXPECT_EQ(automatic->SelectedColor(), c.colour);
    // Columns holding dark ink: the caption's letters, and the cell when there is one.
    const QImage image = automatic->grab().toImage();
    // A column counts once, at its first dark pixel. Gaps between letters and pale edges leave
    // some columns out, hence the tolerances: for a caption 60 pixels wide the ink must span at
    // least 45 columns and fill at least 30. The second check is needed because two distant marks
    // alone would satisfy the span. With no ink at all the span comes out negative and fails.
    int inked = 0, first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 100) {
          ++inked;
          first = std::min(first, x);
          last = std::max(last, x);
          break;
        }
    const int caption = automatic->fontMetrics().horizontalAdvance(QStringLiteral("Automatic"));
    EXPECT_GE(last - first + 1, caption * 3 / 4) << "ink from " << first << " to " << last;
    EXPECT_GE(inked, caption / 2);
  }
}

TEST_F(ColorChooser, ScalesItsLengthsWithThePixelsPerInch) {
  TVeColorForm scaled(&source);
  scaled.SetPixelsPerInch(144);
  scaled.Init(u"Automatic", u"", false, false, clDefault, clNone, clNone);
  // 144 is one and a half times 96, so 18 becomes 27 and the frame's 2 and 4 become 3 and 6: the
  // width is 6 + 12 + 270 = 288. Button 1 is the first cell here because the transparent button is
  // off. The form is never shown, so Init alone must settle the sizes.
  EXPECT_EQ(scaled.ColorList()[1]->size(), QSize(27, 27));
  EXPECT_EQ(scaled.width(), 6 + 2 * 6 + 10 * 27);
}

TEST_F(ColorChooser, TheCurrentColourIsPressedOnlyWhenItIsReal) {
  Open(false, true, Cell(1, 4));
  EXPECT_EQ(form->SelectedColorIndex(), 1 + 14);
  EXPECT_TRUE(form->ColorList()[15]->isChecked());
  // The first chooser has to go before Open assigns a new one to form; otherwise nothing would
  // point to it any more and TearDown would delete only the second.
  delete form.data();

  Open(false, false, Cell(1, 4));  // the same colour, but not a current one
  EXPECT_EQ(form->SelectedColorIndex(), -1);
  for (const TVeColorButton* button : form->ColorList()) EXPECT_FALSE(button->isChecked());
}

TEST_F(ColorChooser, ArrowsMoveTheHighlightAndEnterChoosesIt) {
  Open(false, false, clNone);
  Press(Qt::Key_Down);  // nothing highlighted: a row on from before the first button
  EXPECT_EQ(form->SelectedColorIndex(), 9);
  Press(Qt::Key_Down);
  EXPECT_EQ(form->SelectedColorIndex(), 19);
  Press(Qt::Key_Left);
  EXPECT_EQ(form->SelectedColorIndex(), 18);
  EXPECT_TRUE(form->ColorList()[18]->isChecked());
  // Index 18 less the default button is cell 17, which is row 1, column 7.
  EXPECT_EQ(form->SelectedColor(), Cell(1, 7));
  // Moving the highlight already changes SelectedColor, but it is not yet a choice. IsSelected
  // must stay false until Enter, or closing the form now would report a colour nobody confirmed.
  EXPECT_FALSE(form->IsSelected());
  Press(Qt::Key_Return);
  ProcessDeletions();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(outcome.destroyed);
  EXPECT_TRUE(outcome.selected);
  EXPECT_EQ(outcome.colour, Cell(1, 7));
}

TEST_F(ColorChooser, EnterOnThePressedCurrentColourChoosesIt) {
  Open(false, true, Cell(5, 2));
  Press(Qt::Key_Enter);
  ProcessDeletions();
  EXPECT_TRUE(outcome.selected);
  EXPECT_EQ(outcome.colour, Cell(5, 2));
}

TEST_F(ColorChooser, EscapeAndEnterWithoutHighlightChooseNothing) {
  Open(true, false, clNone);
  Press(Qt::Key_Enter);  // nothing highlighted: nothing happens
  Press(Qt::Key_Space);
  ProcessDeletions();
  ASSERT_FALSE(form.isNull());
  EXPECT_FALSE(outcome.destroyed);
  // Right highlights the default button first, so the Escape that follows shows that a highlight
  // alone is dropped on closing.
  Press(Qt::Key_Right);
  Press(Qt::Key_Escape);
  ProcessDeletions();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(outcome.destroyed);
  EXPECT_FALSE(outcome.selected);
}

TEST_F(ColorChooser, ClickingACellChoosesIt) {
  Open(true, false, clNone);
  QTest::mouseClick(form->ColorList()[2 + 60 + 1], Qt::LeftButton);  // row 6, column 1: red
  ProcessDeletions();
  EXPECT_TRUE(outcome.selected);
  EXPECT_EQ(outcome.colour, RGBColor(0xFF, 0, 0));
}

TEST_F(ColorChooser, MoreColorsRunsTheDialog) {
  struct Case {
    bool accept;
    bool closes;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.accept);
    // The fixture's members live through both rounds, so the outcome and the call count are reset,
    // or the second round would see the first one's values.
    outcome = {};
    dialog.Calls = 0;
    dialog.Accept = c.accept;
    dialog.Answer = RGBColor(0x12, 0x34, 0x56);
    Open(false, false, clNone);
    Press(Qt::Key_Left);  // from nothing highlighted round to "More Colors..."
    ASSERT_EQ(form->SelectedColorIndex(), static_cast<int>(form->ColorList().size()) - 1);
    // "More Colors..." stands for no colour of its own, so highlighting it gives clNone, and a
    // real colour is known only after the dialog has accepted.
    EXPECT_EQ(form->SelectedColor(), clNone);
    Press(Qt::Key_Return);
    ProcessDeletions();
    EXPECT_EQ(dialog.Calls, 1);
    EXPECT_EQ(dialog.Given, clNone);
    // Cancelling the dialog returns to the open chooser; only an accepted colour closes it.
    EXPECT_EQ(form.isNull(), c.closes);
    EXPECT_EQ(outcome.selected, c.accept);
    if (c.accept) {
      EXPECT_EQ(outcome.colour, RGBColor(0x12, 0x34, 0x56));
    }
    // After a cancel the chooser is still open and must be removed before the next Open. After an
    // acceptance the pointer is already null and this does nothing.
    delete form.data();
  }
}

TEST_F(ColorChooser, LosingTheActivationClosesOnlyAfterTheDoubleClickTime) {
  const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  QWidget other;
  other.resize(50, 50);
  other.move(400, 400);
  other.show();
  // Activates the other window, already shown, so that the chooser really loses the activation,
  // and then drains events so that a chooser that decided to close is gone when this returns.
  auto deactivate = [&] {
    other.activateWindow();
    QApplication::processEvents();
    ProcessDeletions();
  };

  Open(false, false, clNone);
  now += doubleClick;  // not more than the double-click time: the opening click
  deactivate();
  ASSERT_FALSE(form.isNull());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.data()));  // it took the activation back
  EXPECT_FALSE(outcome.destroyed);

  // The limit is measured from the opening, not from the previous loss of activation. With a
  // double-click time of 400 the chooser opens at 1000, stays at 1400 and closes at 1401, although
  // only 1 has passed since the first attempt.
  now += 1;
  deactivate();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(outcome.destroyed);
  EXPECT_FALSE(outcome.selected);
}

// A window with a combo at the top and an editor to take the focus.
class ColorComboWidget : public ColorChooser {
 protected:
  void SetUp() override {
    // The base comes first because it creates the application, without which no QWidget may be
    // constructed, and sets the language the combo's texts come from.
    ColorChooser::SetUp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    combo = new TVeColorCombo(window.get(), &source);
    layout->addWidget(combo);
    layout->addStretch();
    window->resize(200, 120);
    window->move(100, 100);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FChanged = combo->OnSelectedColorChange.Connect([this] { ++changes; });
  }
  void TearDown() override {
    // The window takes the combo with it, and with the combo any open popup. That has to happen
    // before the base restores the beep hook and before the colour source they use is destroyed.
    window.reset();
    ColorChooser::TearDown();
  }

  QRect ComboOnScreen() const { return QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size()); }
  QRgb SwatchPixel() const {
    const QImage image = combo->grab().toImage();
    // Samples a point near the left edge at half height, inside the swatch when one is drawn and
    // on the plain background when not.
    return image.pixel(10, image.height() / 2);
  }

  std::unique_ptr<QWidget> window;
  TVeColorCombo* combo = nullptr;
  int changes = 0;
  TConnection FChanged;
};

TEST_F(ColorComboWidget, CaptionsNameTheColour) {
  struct Case {
    const char* what;
    TColor colour;
    bool empty, showTransparent, showColorName, showDefaultName, showTransparentName;
    const char* caption;
  };
  const Case cases[] = {
      {"a palette colour", RGBColor(0xDB, 0xE5, 0xF1), false, false, true, true, false, "Blue, Lighter 80%"},
      {"a colour in no cell", RGBColor(0x12, 0x34, 0x56), false, false, true, true, false, ""},
      {"names hidden", RGBColor(0xFF, 0, 0), false, false, false, true, false, ""},
      {"the default colour", clDefault, false, false, false, true, false, "Default"},
      {"the default colour, its name hidden", clDefault, false, false, false, false, false, ""},
      {"the transparent colour", clNone, false, true, false, false, true, "Transparent"},
      {"the transparent colour, its choice not shown", clNone, false, false, true, false, true, ""},
      {"empty", clDefault, true, false, true, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The colour must be set before the empty state, because setting a colour clears it. Every
    // switch is set for each case since one combo serves them all. The default and transparent
    // names have switches of their own, so "Default" appears even with the colour names hidden.
    combo->SetSelectedColor(c.colour);
    combo->SetEmpty(c.empty);
    combo->SetShowTransparentColor(c.showTransparent);
    combo->SetShowColorName(c.showColorName);
    combo->SetShowDefaultName(c.showDefaultName);
    combo->SetShowTransparentName(c.showTransparentName);
    EXPECT_EQ(Utf16ToUtf8(combo->CaptionText()), c.caption);
  }
}

TEST_F(ColorComboWidget, SwatchAndCaptionColourFollowTheSelection) {
  combo->SetShowColorName(false);
  combo->SetSelectedColor(RGBColor(0x1F, 0x49, 0x7D));
  EXPECT_EQ(SwatchPixel(), qRgb(0x1F, 0x49, 0x7D));
  EXPECT_EQ(combo->CaptionColor(), clWindow);  // light text on the dark blue
  combo->SetSelectedColor(RGBColor(0xFF, 0xFF, 0x00));
  EXPECT_EQ(combo->CaptionColor(), clWindowText);
  combo->SetEmpty(true);
  EXPECT_TRUE(combo->Empty());
  EXPECT_EQ(SwatchPixel(), qRgb(255, 255, 255));  // no swatch: the window's colour
  // Setting any colour, even clNone, ends the empty state. The pixel looks the same as before,
  // because the transparent colour has no swatch either, so only Empty tells the two apart.
  combo->SetSelectedColor(clNone);
  EXPECT_FALSE(combo->Empty());
  EXPECT_EQ(SwatchPixel(), qRgb(255, 255, 255));
}

TEST_F(ColorComboWidget, OpensBelowOrAboveByTheRoomLeft) {
  struct Case {
    const char* what;
    int roomBelow;  // pixels between the combo's bottom and the work area's bottom
    bool above;
  };
  for (const Case c : {Case{"plenty of room", 1000, false}, Case{"near the bottom of the screen", 40, true}}) {
    SCOPED_TRACE(c.what);
    const QRect at = ComboOnScreen();
    // The area's bottom is derived from where the combo really is, so the result does not depend
    // on the test screen. With 40 pixels left the chooser cannot fit, as its seven rows of cells
    // alone take 7 * 18 = 126 at 96 pixels per inch.
    const QRect area(0, 0, 2000, at.y() + at.height() + c.roomBelow);
    // Captures the area by value because the combo keeps this function after the loop's local
    // variable is gone.
    combo->WorkAreaAt = [area](QPoint) { return std::optional<QRect>(area); };
    combo->DropDown();
    QPointer<TVeColorForm> popup = combo->PopupForm();
    ASSERT_FALSE(popup.isNull());
    EXPECT_EQ(popup->x(), at.x());
    EXPECT_EQ(popup->y(), c.above ? at.y() - popup->height() : at.y() + at.height());
    combo->DropDown();  // a second press closes it
    ProcessDeletions();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(combo->PopupForm(), nullptr);
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorComboWidget, AChoiceInThePopupBecomesTheSelection) {
  combo->SetSelectedColor(RGBColor(0xFF, 0, 0));
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_F4);
  QPointer<TVeColorForm> popup = combo->PopupForm();
  ASSERT_FALSE(popup.isNull());
  ASSERT_TRUE(QTest::qWaitForWindowActive(popup.data()));
  const int red = 1 + 60 + 1;  // the default button, then the cells: row 6, column 1
  EXPECT_EQ(popup->SelectedColorIndex(), red);
  // Up takes index 62 to 52. Less the default button that is cell 51, row 5, column 1.
  QTest::keyClick(popup.data(), Qt::Key_Up);
  QTest::keyClick(popup.data(), Qt::Key_Return);
  ProcessDeletions();
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(combo->PopupForm(), nullptr);
  // The count is 1 although the colour was also set from code at the start: SetSelectedColor does
  // not raise the event, only the user's choice does.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->SelectedColor(), Cell(5, 1));
}

TEST_F(ColorComboWidget, AnEmptyComboOpensWithNoButtonPressed) {
  combo->SetSelectedColor(clDefault);
  // Without this the default button would open pressed, since clDefault is a real selection. It
  // comes after SetSelectedColor because that call clears the empty state.
  combo->SetEmpty(true);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  QPointer<TVeColorForm> popup = combo->PopupForm();
  ASSERT_FALSE(popup.isNull());
  EXPECT_EQ(popup->SelectedColorIndex(), -1);
  for (const TVeColorButton* button : popup->ColorList()) EXPECT_FALSE(button->isChecked());
  QTest::keyClick(popup.data(), Qt::Key_Escape);
  ProcessDeletions();
  EXPECT_TRUE(combo->Empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorComboWidget, DestroyingTheComboClosesItsPopup) {
  combo->DropDown();
  QPointer<TVeColorForm> popup = combo->PopupForm();
  ASSERT_FALSE(popup.isNull());
  window.reset();
  ProcessDeletions();
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(changes, 0);
}

// The combo in a modal dialog, as the property dialogs hold it: the dialog blocks every
// other window, and the test's keys and clicks go through the window system's queue, where
// that blocking is applied.
class ColorComboInModalDialog : public ColorChooser {
 protected:
  void SetUp() override {
    ColorChooser::SetUp();
    modal = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(modal.get());
    combo = new TVeColorCombo(modal.get(), &source);
    ok = new QPushButton(QStringLiteral("OK"), modal.get());
    // Makes OK the button a Return in the dialog would press. A key that missed the chooser would
    // therefore accept the dialog and show up in the finished count.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, modal.get(), &QDialog::accept);
    layout->addWidget(combo);
    layout->addWidget(ok);
    QObject::connect(modal.get(), &QDialog::finished, [this](int) { ++finished; });
    modal->setWindowModality(Qt::ApplicationModal);
    modal->move(100, 100);
    modal->show();
    modal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(modal.get()));
    combo->SetSelectedColor(clDefault);
    FChanged = combo->OnSelectedColorChange.Connect([this] { ++changes; });
    combo->setFocus();
  }
  void TearDown() override {
    modal.reset();
    ColorChooser::TearDown();
  }

  // Opens the chooser and waits until it has the keyboard.
  TVeColorForm* Open() {
    // The key goes to whichever window has the focus, not straight to the combo, so it takes the
    // route a user's key takes past the modal blocking. The result is null if no chooser appeared
    // or it did not become active.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F4);
    TVeColorForm* popup = combo->PopupForm();
    if (!popup || !QTest::qWaitForWindowActive(popup)) return nullptr;
    return popup;
  }

  std::unique_ptr<QDialog> modal;
  int changes = 0;
  TConnection FChanged;
  TVeColorCombo* combo = nullptr;
  QPushButton* ok = nullptr;
  int finished = 0;
};

TEST_F(ColorComboInModalDialog, ArrowsAndReturnChooseInThePopupNotInTheDialog) {
  QPointer<TVeColorForm> popup = Open();
  ASSERT_FALSE(popup.isNull());
  EXPECT_EQ(popup->window(), popup.data());
  // The chooser is a window of its own, yet its parent is the dialog. Qt exempts a modal window's
  // child windows from the blocking, so without this parent the chooser would get neither keys nor
  // clicks.
  EXPECT_EQ(popup->parentWidget(), modal.get());
  // The focus window is looked up again for each key, so a chooser that lost the focus halfway
  // would be noticed. From the pressed default button the highlight goes 0, 1, 11, and button 11
  // is cell 10, row 1, column 0.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(QGuiApplication::focusWindow(), key);
  ProcessDeletions();
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(finished, 0);  // the dialog's default button was not pressed
  EXPECT_TRUE(modal->isVisible());
  EXPECT_EQ(combo->SelectedColor(), Cell(1, 0));  // from the pressed default button to the first cell, a row down
  EXPECT_EQ(changes, 1);
  // The keyboard is back in the dialog, on the combo.
  EXPECT_TRUE(QTest::qWaitForWindowActive(modal.get()));
  EXPECT_EQ(QApplication::focusWidget(), combo);
}

TEST_F(ColorComboInModalDialog, ClicksOnACellAndOnMoreColorsReachThePopup) {
  struct Case {
    const char* what;
    bool more;  // click "More Colors..." (the dialog answers) instead of a cell
    TColor chosen;
  };
  const Case cases[] = {{"a cell: row 6, column 1", false, RGBColor(0xFF, 0, 0)},
                        {"More Colors...", true, RGBColor(0x12, 0x34, 0x56)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    combo->SetSelectedColor(clDefault);
    dialog.Calls = 0;
    dialog.Accept = true;
    dialog.Answer = RGBColor(0x12, 0x34, 0x56);
    QPointer<TVeColorForm> popup = Open();
    ASSERT_FALSE(popup.isNull());
    const TVeColorButton* target = c.more ? popup->ColorList().back() : popup->ColorList()[1 + 60 + 1];
    // Clicks on the window handle at the button's position, not on the button object, so the click
    // passes through the modal filter and the chooser's own hit testing.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, target->geometry().center());
    ProcessDeletions();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(dialog.Calls, c.more ? 1 : 0);
    EXPECT_EQ(combo->SelectedColor(), c.chosen);
    EXPECT_EQ(finished, 0);
  }
}

TEST_F(ColorComboWidget, HeightIsTheSpinEditsForItsFont) {
  const int before = combo->height();
  QFont big = combo->font();
  big.setPointSize(big.pointSize() * 3);
  combo->setFont(big);
  EXPECT_GT(combo->height(), before);
  const int text = combo->fontMetrics().height();
  // The margin grows with the font only up to the application font's height. If the tripled font
  // is 45 pixels high and the application's 15, the height is 45 + 15 / 4 + 8 = 45 + 3 + 8 = 56,
  // the division dropping the remainder.
  EXPECT_EQ(combo->height(), text + std::min(text, QFontMetrics(QApplication::font()).height()) / 4 + 8);
}

}  // namespace
}  // namespace formulant
