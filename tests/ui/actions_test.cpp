// The actions' framework: which editor an action works on, when it is enabled, its texts in
// the current language, the control panel's rules and lifecycle, the updater, and the
// colour actions' three ways of choosing a colour.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/commands/edit_command.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/fonts/math_table.h"
#include "localization/math_loc_eng_us.h"
#include "localization/math_loc_rus.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/action_updater.h"
#include "ui/actions/apply_mode.h"
#include "ui/actions/color_action.h"
#include "ui/actions/math_action.h"
#include "ui/actions/module/actions_module.h"
#include "ui/colors/color_form.h"
#include "ui/panel/color_form_popup.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

// Drives actions against real editors in a shown window and against control panels, with recording
// doubles in place of real commands, dialogs and palettes. A trigger goes to the editor the action
// resolves, then to ExecuteTarget or, for a colour action, through a palette, a dialog or the
// stored colour to ApplyColorToControl; the updater brings the enabled states up to date in
// between. The current panel, the default panel, the focus, the updater, the language and the
// doubles' static members are shared by the whole program, so fixtures and tests restore what
// later ones rely on. Scheduled updates and deferred deletions happen only when events are
// processed, which is why counts are read after that.
constexpr TMathStringId kCutId = kStrCut;

class RecordingAction : public TCustomMathAction {
 public:
  // Writes the id straight into the base's field, so a test can give an action any id, including
  // the two special ones without strings of their own.
  explicit RecordingAction(QObject* AOwner, TMathStringId AId = kCutId) : TCustomMathAction(AOwner) { FActionId = AId; }
  // Notes the editor instead of changing it, so a test sees both how often the action ran and on
  // which control.
  void ExecuteTarget(QObject* ATarget) override { Executed.push_back(GetControl(ATarget)); }
  std::vector<TMathEditControl*> Executed;
};

// Two editors and a line edit in a window; the current panel is the default one.
class ActionWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UiTestApp();
    // A panel left over from an earlier test would take the place of the default one and answer
    // for it; the fixture refuses to start then.
    ASSERT_EQ(&CurrentControlPanel(), &DefaultControlPanel());
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // Created with the window as parent: the window deletes the editors and the line edit, so the
    // raw pointers below only borrow them.
    first = new TMathEditControl(window.get());
    second = new TMathEditControl(window.get());
    line = new QLineEdit(window.get());
    // The casts give the list's elements one common type, which the braces need.
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(line)})
      layout->addWidget(w);
    window->resize(300, 300);
    window->show();
    window->activateWindow();
    // Without an active window Qt reports no focus widget, and the tests that depend on the focus
    // would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    // The default panel outlives the test, so its control and its switch are put back by hand; the
    // control is cleared while the window still exists.
    TMathControlPanel& panel = DefaultControlPanel();
    panel.SetDefaultControl(nullptr);
    panel.Enabled = true;
    window.reset();
  }
  // Takes a widget that is not null and processes events, so updates caused by the focus change
  // may already have run on return. A failed assertion leaves only this helper, not the calling
  // test.
  void Focus(QWidget* AWidget) {
    AWidget->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), AWidget);
  }

  std::unique_ptr<QWidget> window;
  TMathEditControl* first = nullptr;
  TMathEditControl* second = nullptr;
  QLineEdit* line = nullptr;
};

TEST_F(ActionWidgets, TheTargetIsTheOwnControlThenThePanelsThenTheFocusedEditor) {
  enum Which { kNone, kFirst, kSecond, kLine };
  struct Case {
    // Where each of the three sources points, and which one must win. The focus is never kNone,
    // because Focus needs a widget.
    Which own, panelDefault, focus, expected;
  };
  // The last row has all three sources set: the own control wins over the panel's default and the
  // focus, both on the second editor. In {kNone, kSecond, kLine, kSecond} the panel's default
  // serves although a line edit has the focus.
  const Case cases[] = {
      {kNone, kNone, kFirst, kFirst},     {kNone, kNone, kSecond, kSecond},  {kNone, kNone, kLine, kNone},
      {kFirst, kNone, kSecond, kFirst},   {kFirst, kNone, kLine, kFirst},    {kNone, kSecond, kFirst, kSecond},
      {kNone, kSecond, kLine, kSecond},   {kFirst, kSecond, kSecond, kFirst},
  };
  auto widget = [&](Which w) -> QWidget* {
    switch (w) {
      case kFirst: return first;
      case kSecond: return second;
      case kLine: return line;
      default: return nullptr;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + "/" + std::to_string(c.panelDefault) + "/" + std::to_string(c.focus));
    RecordingAction action(nullptr);
    // The cast down is valid because the own, default and expected columns never hold kLine; a
    // null stays null.
    action.SetControl(static_cast<TMathEditControl*>(widget(c.own)));
    DefaultControlPanel().SetDefaultControl(static_cast<TMathEditControl*>(widget(c.panelDefault)));
    Focus(widget(c.focus));
    // Updates at once, without waiting for the event loop, so the enabled state read next belongs
    // to this case.
    ActionUpdater().UpdateAll();
    const auto* expected = static_cast<TMathEditControl*>(widget(c.expected));
    EXPECT_EQ(action.isEnabled(), expected != nullptr);
    action.trigger();
    if (expected) {
      ASSERT_EQ(action.Executed.size(), 1u);
      EXPECT_EQ(action.Executed[0], expected);
    } else {
      EXPECT_TRUE(action.Executed.empty());  // an unhandled action does nothing
    }
  }
}

TEST_F(ActionWidgets, ABoundControlThatGoesIsForgotten) {
  RecordingAction action(nullptr);
  action.SetControl(second);
  DefaultControlPanel().SetDefaultControl(second);
  delete second;
  // The fixture's pointer would otherwise dangle. The window has already lost this child, so it is
  // not deleted a second time.
  second = nullptr;
  EXPECT_EQ(action.Control(), nullptr);
  EXPECT_EQ(DefaultControlPanel().DefaultControl(), nullptr);
  // Moves the focus off the remaining editor, which would otherwise be a valid target and keep the
  // action enabled.
  Focus(line);
  ActionUpdater().UpdateAll();
  EXPECT_FALSE(action.isEnabled());
}

TEST_F(ActionWidgets, ThePanelSwitchesAllActionsOffAndDisabledOnlyOne) {
  RecordingAction one(nullptr), other(nullptr);
  Focus(first);
  struct Case {
    bool panelEnabled, oneDisabled, oneEnabled, otherEnabled;
  };
  // The rows separate the two switches: the second turns off only the disabled action, the third
  // turns off both although neither is disabled itself. The panel ends switched off, and TearDown
  // switches it on again.
  const Case cases[] = {{true, false, true, true}, {true, true, false, true}, {false, false, false, false}};
  for (const Case& c : cases) {
    DefaultControlPanel().Enabled = c.panelEnabled;
    one.SetDisabled(c.oneDisabled);
    ActionUpdater().UpdateAll();
    // The rule's own answer and the state Qt shows must agree; the second follows only after an
    // update.
    EXPECT_EQ(one.IsAllowed(), c.oneEnabled);
    EXPECT_EQ(one.isEnabled(), c.oneEnabled);
    EXPECT_EQ(other.isEnabled(), c.otherEnabled);
  }
}

TEST_F(ActionWidgets, UpdatesComeFromMenusFocusAndEditorChangesOnce) {
  RecordingAction action(nullptr);
  TMathActionUpdater& updater = ActionUpdater();
  // Lets updates still pending from the fixture's start run out, so they are not counted below.
  QApplication::processEvents();

  int count = updater.UpdateCount();
  for (int i = 0; i < 5; ++i) updater.Schedule();
  QApplication::processEvents();
  EXPECT_EQ(updater.UpdateCount(), count + 1);  // a burst costs one update

  QMenu menu;
  updater.WatchMenu(&menu);
  count = updater.UpdateCount();
  // Emitted by hand, with no menu shown and no events processed: the count must rise during the
  // signal itself.
  emit menu.aboutToShow();
  EXPECT_EQ(updater.UpdateCount(), count + 1);  // at once, before the menu shows

  Focus(line);
  EXPECT_FALSE(action.isEnabled());
  Focus(first);
  EXPECT_TRUE(action.isEnabled());  // the focus change updated it

  int ownChanges = 0;
  // Connected before the action is bound to this editor, to show that the updater's listening does
  // not displace an earlier listener.
  TConnection own = second->Model().OnChange.Connect([&] { ++ownChanges; });
  action.SetControl(second);
  // Binding the control may ask for an update too; it is used up here before the count is taken.
  QApplication::processEvents();
  count = updater.UpdateCount();
  // The keys are sent straight to the second editor, although the first one has the focus.
  QTest::keyClicks(second, "x");
  EXPECT_GE(ownChanges, 1);  // the editor's own handler still runs
  QApplication::processEvents();
  EXPECT_EQ(updater.UpdateCount(), count + 1);

  // The own listener gone, the updater still hears the editor's changes and selection moves,
  // and a listener connected after the updater hears them too.
  own.Disconnect();
  // Frozen after the disconnection: the next key must leave it unchanged, while the updater still
  // counts.
  const int before = ownChanges;
  int laterSelections = 0;
  TConnection later = second->Model().OnSelectionChange.Connect([&] { ++laterSelections; });
  count = updater.UpdateCount();
  QTest::keyClicks(second, "y");
  QApplication::processEvents();
  EXPECT_EQ(ownChanges, before);
  // Typing raises a selection change as well as a content change, yet the count below grows by
  // one: both fall into the same pending update.
  EXPECT_EQ(laterSelections, 1);
  EXPECT_EQ(updater.UpdateCount(), count + 1);
  count = updater.UpdateCount();
  // Changes only the selection and not the content, so this update can come only from the
  // selection event.
  QTest::keyClick(second, Qt::Key_Left, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(laterSelections, 2);
  EXPECT_EQ(updater.UpdateCount(), count + 1);
}

// With every action of the program watching an editor, a change of the editor's display style
// or width is one update (the actions that show them checked follow) and a resize none, after
// which the updater rests: the update itself changes nothing that asks for another.
TEST_F(ActionWidgets, TheProgramsActionsRestAfterAStyleOrWidthChange) {
  // Brings all the program's actions to life, so any that changes the editor during an update
  // would show up below as extra updates.
  TVeActionsModule module;
  Focus(first);
  TMathActionUpdater& updater = ActionUpdater();
  // These actions have no control of their own, so the updater is told directly which editor to
  // listen to.
  updater.WatchControl(first);
  ASSERT_TRUE(first->Model().InsertLatex(u"a+\\frac{b}{c}"));
  first->Model().SelectAll();
  // Several rounds with short waits, because handling one event may queue another or start a short
  // timer that a single pass would miss.
  auto settle = [] {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(2);
    }
  };
  // The insertion and the selection ask for updates as well; they must be over before the first
  // count.
  settle();
  TMathEditViewModel& model = first->Model();
  struct Change {
    const char* Name;
    std::function<void()> Make;
    int Updates;
  };
  // The order is part of the test, since each row starts from the state the one before left: the
  // style goes to inline and back, and the custom width type is set before the width it applies
  // to. The resize narrows the window from 300 to 250.
  const Change changes[] = {
      {"inline", [&] { model.SetDisplayInline(true); }, 1},
      {"display", [&] { model.SetDisplayInline(false); }, 1},
      {"width type", [&] { model.SetDocumentWidthType(TDocumentWidthType::dwtCustomSize); }, 1},
      {"width", [&] { model.SetDocumentWidth(TTeXSize::GetSize(2, TSizeDimension::sdCentimeter)); }, 1},
      {"client width", [&] { model.SetDocumentWidthType(TDocumentWidthType::dwtClientWidthZoom); }, 1},
      {"resize", [&] { window->resize(250, 300); }, 0},
  };
  for (const Change& c : changes) {
    const int before = updater.UpdateCount();
    c.Make();
    settle();
    const int after = updater.UpdateCount();
    EXPECT_EQ(after - before, c.Updates) << c.Name;
    // A second wait with nothing changed. If updating itself asked for another update, the count
    // would go on growing here.
    settle();
    EXPECT_EQ(updater.UpdateCount(), after) << c.Name << ": the updater rests";
  }
}

TEST_F(ActionWidgets, ShortcutsTheEditorBindsAreRefused) {
  RecordingAction action(nullptr);
  // The arrow key belongs to the editor; taking it for an action would stop it from moving the
  // caret. The refusal leaves the action without a shortcut.
  EXPECT_FALSE(action.SetShortcutIfFree(QKeySequence(Qt::Key_Left)));
  EXPECT_TRUE(action.shortcut().isEmpty());
  // Ctrl+Shift+F12 is no editor binding.
  const TShortCut f12 = static_cast<TShortCut>(0x7B | scCtrl | scShift);
  // Proves the precondition against every editor command, so that a later binding of this chord
  // stops the test here with a clear cause.
  for (int i = 0; i < kMathEditCommandCount; ++i)
    for (TShortCut bound : DefaultCommandShortcuts(static_cast<TMathEditCommand>(i))) ASSERT_NE(bound, f12);
  const QKeySequence free(Qt::CTRL | Qt::SHIFT | Qt::Key_F12);
  EXPECT_TRUE(action.SetShortcutIfFree(free));
  EXPECT_EQ(action.shortcut(), free);
}

TEST(MathAction, LocalizesFromItsStringNumbers) {
  testing::UiTestApp();
  // Owns the three actions through Qt's parent link, so they need no delete; it is also the root
  // that the localising and searching functions walk.
  QObject owner;
  auto* cut = new RecordingAction(&owner, kCutId);
  auto* fixed = new RecordingAction(&owner, kActionWithoutStrings);
  auto* unset = new RecordingAction(&owner, 0);
  fixed->setText("Mine");
  fixed->setToolTip("My hint");
  unset->setText("Something");

  // Run once per language: it reads the expected strings in whichever language is current, so the
  // same checks serve both.
  const auto check = [&] {
    const QString hint = QString::fromStdU16String(GetMathString(kStrCutHint));
    ASSERT_TRUE(hint.contains(u'|'));
    EXPECT_EQ(cut->text().toStdU16String(), GetMathString(kCutId));
    // The hint holds two texts parted by a bar: the part before the first bar becomes the tool
    // tip, all the rest the status tip. "A|B|C" would give "A" and "B|C".
    EXPECT_EQ(cut->toolTip(), hint.section(u'|', 0, 0));
    EXPECT_EQ(cut->statusTip(), hint.section(u'|', 1));
    EXPECT_EQ(fixed->text(), "Mine");  // id 1 keeps its texts
    EXPECT_EQ(fixed->toolTip(), "My hint");
    EXPECT_TRUE(unset->text().isEmpty());  // id 0 has none
  };
  LocalizeActions(&owner);
  check();
  const QString english = cut->text();
  SetMathLanguage(TMathRusLanguage::Class());
  LocalizeActions(&owner);
  check();
  EXPECT_NE(cut->text(), english);
  // No fixture resets the language for this test, so it is put back here before the last checks.
  SetMathLanguage(TMathEngUSLanguage::Class());
  LocalizeActions(&owner);
  EXPECT_EQ(cut->text(), english);

  // All three children are of this class, so the search returns the one made first.
  EXPECT_EQ(FindComponentByClass<RecordingAction>(&owner), cut);
  int found = 0;
  // Asked for the base class, the enumeration also finds objects of classes derived from it.
  EnumComponentsByClass<TCustomMathAction>(&owner, [&](TCustomMathAction&) { ++found; });
  EXPECT_EQ(found, 3);
  EXPECT_EQ(FindComponentByClass<TCustomMathColorAction>(&owner), nullptr);
}

TEST(ControlPanel, TheFirstPanelMadeAfterTheDefaultOneIsCurrentUntilItGoes) {
  testing::UiTestApp();
  TMathControlPanel& defaultPanel = DefaultControlPanel();
  ASSERT_EQ(&CurrentControlPanel(), &defaultPanel);
  auto a = std::make_unique<TMathControlPanel>();
  EXPECT_EQ(&CurrentControlPanel(), a.get());
  auto b = std::make_unique<TMathControlPanel>();
  EXPECT_EQ(&CurrentControlPanel(), a.get());  // the second does not replace the first
  a.reset();
  // The place falls back to the default panel although b is still alive: a panel gets its chance
  // to become current only when it is made.
  EXPECT_EQ(&CurrentControlPanel(), &defaultPanel);  // not the second one
  b.reset();
  EXPECT_EQ(&CurrentControlPanel(), &defaultPanel);
  // With the default one current again, a new panel takes over just as the first did. It goes at
  // the end of the test, leaving the default one for the next.
  auto c = std::make_unique<TMathControlPanel>();
  EXPECT_EQ(&CurrentControlPanel(), c.get());
}

TEST(ControlPanel, AnAssignedUnitSetKeepsPointsEmsAndPixels) {
  using D = TSizeDimension;
  struct Case {
    TSizeDimensions assigned, kept;
  };
  const Case cases[] = {
      {{D::sdPoint, D::sdInch, D::sdPica}, {D::sdPoint}},
      {{D::sdEm, D::sdPixel, D::sdMillimeter}, {D::sdEm, D::sdPixel}},
      {{D::sdCentimeter}, {}},
      {{D::sdPoint, D::sdEm, D::sdPixel}, {D::sdPoint, D::sdEm, D::sdPixel}},
  };
  for (const Case& c : cases) {
    // The free function and the panel's setter must apply the same filter, so each row checks
    // both.
    EXPECT_EQ(AssignableDimensions(c.assigned), c.kept);
    TMathControlPanel panel;
    panel.SetAvaiableDimensions(c.assigned);
    EXPECT_EQ(panel.AvaiableDimensions(), c.kept);
  }
  TMathControlPanel panel;
  const TSizeDimensions initial = panel.AvaiableDimensions();
  EXPECT_TRUE(initial.Contains(D::sdMillimeter));  // the constructor's set keeps all eight
  // Equality is tested before the filter; otherwise giving a panel its own eight units would cut
  // them down to three.
  panel.SetAvaiableDimensions(initial);              // the same set: nothing changes
  EXPECT_EQ(panel.AvaiableDimensions(), initial);
}

TEST(ControlPanel, TheGridFontTakesOnlyAMathFont) {
  testing::UiTestApp();
  TMathControlPanel panel;
  const std::u16string initial = panel.GridMathFontname();
  EXPECT_EQ(initial, kDefaultMathFontName);
  // An unknown name is ignored without an error, and the previous font stays.
  panel.SetGridMathFontname(u"No Such Font At All");
  EXPECT_EQ(panel.GridMathFontname(), initial);
  // Which math fonts exist depends on the machine: one other than the default is enough, and where
  // there is none this part checks nothing.
  for (const std::u16string& font : TMathTable::EnumMathFonts()) {
    if (font == initial) continue;
    panel.SetGridMathFontname(font);
    EXPECT_EQ(panel.GridMathFontname(), font);
    break;
  }
}

TEST(ControlPanel, ApplyModesFollowThePanelOrTheirOwnChoice) {
  testing::UiTestApp();
  // Made after the default panel and therefore current, which is how an action without an owner
  // comes to follow its flag.
  TMathControlPanel panel;
  struct Case {
    TMathApplyMode mode;
    bool panelFlag, expected;
  };
  // The last two rows set the panel's flag against the action's own choice, so a mode that wrongly
  // asked the panel would show.
  const Case cases[] = {
      {TMathApplyMode::mamUseControlPanel, true, true}, {TMathApplyMode::mamUseControlPanel, false, false},
      {TMathApplyMode::mamApply, false, true},          {TMathApplyMode::mamDoNotApply, true, false},
  };
  for (const Case& c : cases) {
    panel.ApplyToCurrentAtom = c.panelFlag;
    TCustomMathApplyAction action(nullptr);
    action.ApplyToCurrentAtomMode = c.mode;
    EXPECT_EQ(action.GetApplyToCurrentAtom(), c.expected);
  }
}

// A colour dialog that answers as told and counts the objects alive.
struct FakeColorDialog : TCustomColorDialog {
  // Static, because the panel makes and owns the dialog and the test has no other hold on it.
  static inline int Alive = 0;
  static inline TColor Started = 0;
  // Empty stands for a cancelled dialog: Execute then returns false and leaves the colour it was
  // given.
  static inline std::optional<TColor> Answer;
  FakeColorDialog() { ++Alive; }
  ~FakeColorDialog() override { --Alive; }
  void SetColor(TColor AColor) override { FColor = AColor, Started = AColor; }
  TColor GetColor() const override { return FColor; }
  bool Execute(QWidget*) override {
    if (Answer) FColor = *Answer;
    return Answer.has_value();
  }
  TColor FColor = 0;
};
std::unique_ptr<TCustomColorDialog> MakeFakeColorDialog() { return std::make_unique<FakeColorDialog>(); }
// The same product from another function. The panel tells chooser classes apart by the maker's
// address, so a second one is needed to see a dialog replaced.
std::unique_ptr<TCustomColorDialog> MakeOtherColorDialog() { return std::make_unique<FakeColorDialog>(); }

struct FakePalette : TCustomColorPalette {
  void GetProperties(int32_t& ARows, int32_t& AColumns, bool&) const override { ARows = 7, AColumns = 10; }
  TColor GetColor(int32_t ARow, int32_t AColumn, std::u16string& AHint) const override {
    AHint = u"cell";
    // Encodes the position in the colour, so a swapped row and column would show; with ten columns
    // no two cells share a value.
    return ARow * 16 + AColumn;
  }
  // Knows one colour only; an empty name is what the panel reports as no name found.
  std::u16string GetColorName(TColor AColor) const override { return AColor == 0xFF ? u"Red" : u""; }
};
std::unique_ptr<TCustomColorPalette> MakeFakePalette() { return std::make_unique<FakePalette>(); }

TEST(ControlPanel, ColourQuestionsGoToTheEventsOrTheChoosers) {
  testing::UiTestApp();
  TMathControlPanel panel;
  panel.SetColorDialogClass(nullptr);
  TColor color = 0x10;
  EXPECT_FALSE(panel.ExecuteColorDialog(nullptr, color));  // no chooser at all
  EXPECT_EQ(color, 0x10);

  panel.SetColorDialogClass(&MakeFakeColorDialog);
  EXPECT_EQ(FakeColorDialog::Alive, 0);  // made on first use
  FakeColorDialog::Answer = 0x345678;
  EXPECT_TRUE(panel.ExecuteColorDialog(nullptr, color));
  // The dialog is given the caller's colour before it runs, so it opens on the current choice.
  EXPECT_EQ(FakeColorDialog::Started, 0x10);
  EXPECT_EQ(color, 0x345678);
  EXPECT_EQ(FakeColorDialog::Alive, 1);
  FakeColorDialog::Answer.reset();
  EXPECT_FALSE(panel.ExecuteColorDialog(nullptr, color));
  // A cancelled dialog must leave the caller's variable alone; it still holds the answer from
  // before.
  EXPECT_EQ(color, 0x345678);
  panel.SetColorDialogClass(&MakeOtherColorDialog);
  EXPECT_EQ(FakeColorDialog::Alive, 0);  // the old maker's dialog went

  // The event comes before the chooser: the maker set above stays unused, as the count of living
  // dialogs shows.
  panel.OnColorDialog = [](QObject*, TMathControlPanel&, TColor& AColor) {
    AColor = 0x0000FF;
    return true;
  };
  EXPECT_TRUE(panel.ExecuteColorDialog(nullptr, color));
  EXPECT_EQ(color, 0x0000FF);
  EXPECT_EQ(FakeColorDialog::Alive, 0);  // the event answered: nothing made

  panel.SetColorPaletteClass(&MakeFakePalette);
  std::u16string name;
  EXPECT_TRUE(panel.GetColorName(nullptr, 0xFF, name));
  EXPECT_EQ(name, u"Red");
  EXPECT_FALSE(panel.GetColorName(nullptr, 0x01, name));
  int32_t rows = 0, columns = 0;
  bool more = false;
  panel.GetPaletteProperties(nullptr, rows, columns, more);
  EXPECT_EQ(rows, 7);
  // Setting the event is not enough. While the palette type is not custom, the palette keeps
  // answering, and it has no name for 0x01.
  panel.OnGetColorName = [](QObject*, TMathControlPanel&, TColor, std::u16string& AName) {
    AName = u"Custom";
    return true;
  };
  EXPECT_FALSE(panel.GetColorName(nullptr, 0x01, name));  // the palette's answer still
  panel.ColorPaletteType = TMathColorPaletteType::mcptCustom;  // only now the events answer
  EXPECT_TRUE(panel.GetColorName(nullptr, 0x01, name));
  EXPECT_EQ(name, u"Custom");
  TColor cell = 0;
  std::u16string hint;
  // Events and palette are chosen per question: the type is custom now, but without a handler for
  // cells the palette answers, 2 * 16 + 3 = 35.
  panel.GetColorProperties(nullptr, 2, 3, cell, hint);  // no cell event: the palette
  EXPECT_EQ(cell, 2 * 16 + 3);
  EXPECT_EQ(hint, u"cell");

  int helped = -1;
  TConnection helping = panel.OnHelp.Connect([&](QObject*, TMathControlPanel&, TMathDialogForm AForm) { helped = static_cast<int>(AForm); });
  panel.DoHelp(nullptr, TMathDialogForm::mdfZoom);
  EXPECT_EQ(helped, static_cast<int>(TMathDialogForm::mdfZoom));
}

// A drop-down palette that records how it is used; one that reports its closing when
// destroyed too, as a careless one might.
struct FakePopup : IMathColorPopup {
  // The palette last dropped down and not yet closed; it lets a test reach an object that only the
  // action owns.
  static inline FakePopup* Open = nullptr;
  // Never reset, so tests compare it with the value they read beforehand.
  static inline int Made = 0;
  FakePopup() { ++Made; }
  ~FakePopup() override {
    // Only if it is the open one: a closed palette may be destroyed later, when another is already
    // open.
    if (Open == this) Open = nullptr;
    if (OnClosed) OnClosed(false, clDefault);
  }
  void Init(const TMathColorPopupInit& AInit) override { Given = AInit; }
  void Popup(const QRect&) override { Open = this; }
  void Popup(const QPoint&) override { Open = this; }
  void Close() override { Report(false, clDefault); }
  void Report(bool ASelected, TColor AColor) {
    // Cleared before the callback, which may destroy this object; no member is touched after it
    // returns.
    Open = nullptr;
    OnClosed(ASelected, AColor);  // the owner may disconnect, or drop this palette, meanwhile
  }
  TMathColorPopupInit Given;
};
std::unique_ptr<IMathColorPopup> MakeFakePopup(QWidget*) { return std::make_unique<FakePopup>(); }

class RecordingColorAction : public TCustomMathColorAction {
 public:
  using TCustomMathColorAction::TCustomMathColorAction;
  void ApplyColorToControl(TMathEditControl* AControl, TColor AColor) override {
    Applied.push_back(AColor);
    AppliedTo = AControl;
  }
  void GetCurrentColor(TMathEditControl*, bool& AHasColor, TColor& AColor) override {
    AHasColor = Current.has_value();
    // Without a common colour the default colour is still filled in, so a caller that ignores the
    // flag would start from the wrong one.
    AColor = Current ? *Current : DefaultColor;
  }
  std::optional<TColor> Current;
  std::vector<TColor> Applied;
  TMathEditControl* AppliedTo = nullptr;
};

class ColorActionWidgets : public ActionWidgets {
 protected:
  void SetUp() override {
    // First, because the base insists that the default panel is current; the panel made next then
    // becomes the current one.
    ActionWidgets::SetUp();
    panel = std::make_unique<TMathControlPanel>();
    panel->ColorPopupClass = &MakeFakePopup;
    action = std::make_unique<RecordingColorAction>(nullptr);
    FShown = action->OnShowVeColorForm.Connect([this](TCustomMathColorAction&) { ++shown; });
    FHidden = action->OnHideVeColorForm.Connect([this](TCustomMathColorAction&) { ++hidden; });
    Focus(first);
  }
  // The action goes first, while its panel still exists, then the panel, which makes the default
  // one current again for the next test, and last the window.
  void TearDown() override {
    action.reset();
    panel.reset();
    ActionWidgets::TearDown();
  }
  std::unique_ptr<TMathControlPanel> panel;
  std::unique_ptr<RecordingColorAction> action;
  int shown = 0, hidden = 0;
  TConnection FShown, FHidden;
};

TEST_F(ColorActionWidgets, ASecondTriggerClosesThePaletteWithoutAColour) {
  action->Current = 0x00FF00;
  action->trigger();
  ASSERT_NE(FakePopup::Open, nullptr);
  EXPECT_TRUE(action->PaletteOpen());
  // The action remembers the editor for as long as the palette is open, because the choice comes
  // later, and lets go of it on closing.
  EXPECT_EQ(action->MathControl(), first);
  EXPECT_TRUE(FakePopup::Open->Given.HasCurrentColor);
  EXPECT_EQ(FakePopup::Open->Given.CurrentColor, 0x00FF00);
  EXPECT_EQ(shown, 1);
  action->trigger();
  EXPECT_FALSE(action->PaletteOpen());
  EXPECT_TRUE(action->Applied.empty());
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(action->MathControl(), nullptr);
  QApplication::processEvents();  // the closed palette goes
  // The fake reports its closing a second time when it is destroyed; that late report must not
  // count as another hiding.
  EXPECT_EQ(hidden, 1);
}

TEST_F(ColorActionWidgets, AColourChosenInThePaletteIsAppliedAndKept) {
  action->trigger();
  ASSERT_NE(FakePopup::Open, nullptr);
  // Plays the user's click on a colour: the palette reports a selection, and the action applies it
  // to the editor it opened for.
  FakePopup::Open->Report(true, 0x123456);
  EXPECT_EQ(action->Applied, std::vector<TColor>{0x123456});
  EXPECT_EQ(action->AppliedTo, first);
  EXPECT_EQ(action->Color(), 0x123456);
  EXPECT_EQ(hidden, 1);
  QApplication::processEvents();
  EXPECT_EQ(hidden, 1);
}

TEST_F(ColorActionWidgets, AnActionDestroyedWithItsPaletteOpenIsNotCalledBack) {
  action->trigger();
  ASSERT_NE(FakePopup::Open, nullptr);
  action.reset();
  // The palette was destroyed along with its action. Its destructor would report the closing
  // through OnClosed, so the unchanged count shows that the action had cut that link.
  EXPECT_EQ(FakePopup::Open, nullptr);
  EXPECT_EQ(hidden, 0);
}

TEST_F(ColorActionWidgets, TheColourDialogStartsFromTheInheritedColourWithoutACommonOne) {
  action->UserInterface = TMathColorUserInterface::cuiColorDialog;
  std::vector<TColor> started;
  std::optional<TColor> answer;
  panel->OnColorDialog = [&](QObject*, TMathControlPanel&, TColor& AColor) {
    started.push_back(AColor);
    if (answer) AColor = *answer;
    return answer.has_value();
  };
  // Differs from clDefault on purpose: with no common colour in the selection the dialog must
  // start from clDefault and not from this value.
  action->DefaultColor = 0x777777;
  const int made = FakePopup::Made;
  action->trigger();  // cancelled
  EXPECT_EQ(started, std::vector<TColor>{clDefault});
  EXPECT_TRUE(action->Applied.empty());

  action->Current = 0x0000FF;
  answer = 0x00FF00;
  action->trigger();
  EXPECT_EQ(started.back(), 0x0000FF);
  // Just one entry, so the cancelled first run applied nothing and did not change the stored
  // colour's way to the editor.
  EXPECT_EQ(action->Applied, std::vector<TColor>{0x00FF00});
  EXPECT_EQ(action->Color(), 0x00FF00);
  EXPECT_EQ(FakePopup::Made, made);  // no palette for the dialog
}

TEST_F(ColorActionWidgets, WithoutAChooserTheStoredColourIsApplied) {
  action->UserInterface = TMathColorUserInterface::cuiNone;
  // Here the stored colour is the answer itself, not a starting point: the trigger applies it
  // without asking anyone.
  action->SetColor(0x00AA00);
  const int made = FakePopup::Made;
  action->trigger();
  EXPECT_EQ(action->Applied, std::vector<TColor>{0x00AA00});
  EXPECT_EQ(FakePopup::Made, made);
  Focus(line);
  action->trigger();  // no editor: nothing
  EXPECT_EQ(action->Applied.size(), 1u);
}

// The program's own drop-down palette behind the action: the theme palette's form opens under
// the editor, a click on a cell applies that cell's colour, and Escape applies nothing.
TEST_F(ColorActionWidgets, TheThemePaletteFormChoosesTheColour) {
  // Replaces the fake popup that the fixture installed, so the trigger below opens the real form.
  InstallStandardColorChoosers(*panel);
  EXPECT_EQ(panel->ColorPaletteClass(), &MakeThemeColorPalette);
  TColor cell = clNone;
  std::u16string hint, name;
  panel->GetColorProperties(nullptr, 1, 4, cell, hint);
  ASSERT_TRUE(panel->GetColorName(nullptr, cell, name));
  // The hint shown over a cell and the name looked up from its colour must agree, or the user
  // would read two names for one colour.
  EXPECT_EQ(name, hint);
  EXPECT_FALSE(name.empty());

  auto openForm = [this]() -> TVeColorForm* {
    first->window()->activateWindow();  // the closed form took the activation with it
    EXPECT_TRUE(QTest::qWaitForWindowActive(first->window()));
    Focus(first);
    action->trigger();
    // The action gives no access to its form, so it is looked for among the top-level windows.
    // Hidden ones are passed over, as a closed form may still be waiting for its deletion.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TVeColorForm*>(w); form && form->isVisible()) return form;
    return nullptr;
  };
  auto settle = [] {
    QApplication::processEvents();
    // Processing events by hand does not carry out deferred deletions here, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  TVeColorForm* form = openForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(shown, 1);
  TVeColorButton* button = form->ColorList().at(5);
  // Read before the click, which closes the form and may take the button with it.
  const TColor chosen = button->SelectedColor();
  button->click();
  settle();
  EXPECT_EQ(action->Applied, std::vector<TColor>{chosen});
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(action->PaletteOpen());

  form = openForm();
  ASSERT_NE(form, nullptr);
  QTest::keyClick(form, Qt::Key_Escape);
  settle();
  EXPECT_EQ(action->Applied.size(), 1u);  // nothing chosen
  EXPECT_FALSE(action->PaletteOpen());
  // The count adds up over the test: one for the chosen colour, one for Escape, which also hides
  // the form but applies nothing.
  EXPECT_EQ(hidden, 2);

  ASSERT_NE(openForm(), nullptr);
  action.reset();  // the action goes with its form open: the form goes too, nobody is called
  settle();
  // Hidden forms count here as well: after the deferred deletions no form may be left in any
  // state.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TVeColorForm*>(w), nullptr);
}

// A panel a host program makes has the program's choosers, as the default panel has: the
// colour actions drop down the theme palette, which answers the palette questions, and the
// standard dialog stands behind "More Colors".
TEST_F(ColorActionWidgets, AHostsPanelHasTheStandardChoosers) {
  // The fixture's panel has to go before the new one is made, since a panel takes over only while
  // the default one is current. The fake popup goes with it.
  panel.reset();
  panel = std::make_unique<TMathControlPanel>();
  ASSERT_EQ(&CurrentControlPanel(), panel.get());
  for (TMathControlPanel* p : {panel.get(), &DefaultControlPanel()}) {
    EXPECT_EQ(p->ColorDialogClass(), &MakeStandardColorDialog);
    EXPECT_EQ(p->ColorPaletteClass(), &MakeThemeColorPalette);
    EXPECT_EQ(p->ColorPopupClass, &MakeColorFormPopup);
  }
  EXPECT_NE(panel->ColorDialog(), nullptr);
  int32_t rows = 0, columns = 0;
  bool more = false;
  panel->GetPaletteProperties(nullptr, rows, columns, more);
  EXPECT_GT(rows, 0);
  EXPECT_GT(columns, 0);
  EXPECT_TRUE(more);
  TColor cell = clNone;
  std::u16string hint, name;
  // The last cell, so the size just reported must fit the cells the palette can really answer for.
  panel->GetColorProperties(nullptr, rows - 1, columns - 1, cell, hint);
  EXPECT_NE(cell, clNone);
  EXPECT_TRUE(panel->GetColorName(nullptr, cell, name));

  // The action was made under the previous panel, yet it has to open the new one's palette: the
  // current panel is looked up when the action is triggered.
  action->trigger();
  TVeColorForm* form = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<TVeColorForm*>(w); f && f->isVisible()) form = f;
  ASSERT_NE(form, nullptr) << "the colour action drops down the palette";
  EXPECT_EQ(shown, 1);
  TVeColorButton* button = form->ColorList().at(3);
  const TColor chosen = button->SelectedColor();
  button->click();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(action->Applied, std::vector<TColor>{chosen});
}

TEST_F(ColorActionWidgets, LocalizingTakesTheColourCaptions) {
  // Values no language would give, so it shows that Localize overwrites captions already set.
  action->DefaultColorCaption = u"x";
  action->TransparentColorCaption = u"y";
  action->Localize();
  EXPECT_EQ(action->DefaultColorCaption, GetMathString(kStrParentColor));
  EXPECT_EQ(action->TransparentColorCaption, GetMathString(kStrTransparent));
}

}  // namespace
}  // namespace formulant
