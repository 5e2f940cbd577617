// The six keymap modes serve one character. Anything else ends them: Escape (which then does
// nothing more), every key that types no character, every command of the control, a click,
// and the loss of the focus. The x typed afterwards is an x, as in the normal mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/space/space.h"
#include "editor/commands/edit_command.h"
#include "editor/widgets/math_edit_control.h"
#include "tests/widgets/widget_test_support.h"

namespace formulant {
namespace {

using C = TMathEditCommand;
using testing::LatexOf;
using testing::ModelOnWindow;

// The model tests arm a mode through Command and the window tests through Key with Modifiers, so
// both halves of a row must lead to the same mode. Name serves only the failure trace.
struct OneKeyMode {
  const char* Name;
  C Command;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

// Every test that loops over the modes reads this table, so a row added here is checked both in
// the model and in the window. Two rows share Key_K and differ by Shift alone.
const OneKeyMode kModes[] = {
    {"Greek", C::mecSetGreekMode, Qt::Key_G, Qt::ControlModifier},
    {"Symbol", C::mecSetSymbolMode, Qt::Key_K, Qt::ControlModifier},
    {"SymbolEx", C::mecSetSymbolExMode, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier},
    {"Accent", C::mecSetAccentMode, Qt::Key_W, Qt::ControlModifier},
    {"Template", C::mecSetTemplateMode, Qt::Key_T, Qt::ControlModifier},
    {"Chem", C::mecSetChemMode, Qt::Key_M, Qt::ControlModifier},
};

// This relies on the order of the enum: the commands from mecSetNormalMode to mecSetChemMode must
// stay together. A mode command placed outside the range would be run by ModelEvents as an
// ordinary event and leave a mode armed. A command placed inside it would drop out of the events
// unnoticed.
bool ArmsAMode(C ACommand) { return ACommand >= C::mecSetNormalMode && ACommand <= C::mecSetChemMode; }

// ---- the model, every event generated ----

struct ModelEvent {
  std::string Name;
  // Runs once on a model in the normal mode and once for each row of kModes, each time on a new
  // ModelOnWindow. It must therefore keep no state between calls and take all it needs from its
  // argument or from captured copies.
  std::function<void(ModelOnWindow&)> Act;
};

// The modifiers come in a fixed order before the decimal key code, so 'Q' with Ctrl gives
// "Ctrl+key 81".
std::string KeyName(uint16_t AKey, TShiftState AShift) {
  std::string name;
  if (AShift.Contains(TShiftStateMember::ssShift)) name += "Shift+";
  if (AShift.Contains(TShiftStateMember::ssCtrl)) name += "Ctrl+";
  if (AShift.Contains(TShiftStateMember::ssAlt)) name += "Alt+";
  return name + "key " + std::to_string(AKey);
}

// A key as the system sends it: the key, then the control character it types, if any.
void PressKey(TMathEditViewModel& AModel, uint16_t AKey, TShiftState AShift, uint32_t AChar = 0) {
  // The result of KeyDown is not looked at: the character follows even when the model has already
  // used the key. An AChar of 0 means that the key types nothing.
  AModel.KeyDown(AKey, AShift);
  if (AChar) AModel.KeyPress(AChar);
}

// Builds the list once for the whole test. The actions hold copies of the keys and states, because
// the local lists they come from are gone when the actions run.
std::vector<ModelEvent> ModelEvents() {
  std::vector<ModelEvent> events;
  const TShiftState none;
  const TShiftState shift{TShiftStateMember::ssShift};
  const TShiftState ctrl{TShiftStateMember::ssCtrl};
  const TShiftState alt{TShiftStateMember::ssAlt};
  // Keys that type no character, alone and with each modifier; the control character some of
  // them type comes after them.
  struct Key {
    uint16_t Code;
    uint32_t Char;
  };
  std::vector<Key> keys = {{VirtualKey::Back, 8},  {VirtualKey::Tab, 9},     {VirtualKey::Return, 13},
                           {0x1B, 27},             {VirtualKey::Prior, 0},   {VirtualKey::Next, 0},
                           {VirtualKey::End, 0},   {VirtualKey::Home, 0},    {VirtualKey::Left, 0},
                           {VirtualKey::Up, 0},    {VirtualKey::Right, 0},   {VirtualKey::Down, 0},
                           {VirtualKey::Insert, 0}, {VirtualKey::Delete, 127}, {0x13, 0} /* Pause */,
                           {0x5D, 0} /* Apps */};
  // Both ends are included, so this adds 24 codes to the 16 above. With four modifier states for
  // each, the loop below makes 160 events.
  for (uint16_t f = 0x70; f <= 0x87; ++f) keys.push_back({f, 0});
  for (const Key& key : keys)
    for (const TShiftState state : {none, shift, ctrl, alt})
      events.push_back({KeyName(key.Code, state), [key, state](ModelOnWindow& W) {
                          // With Ctrl or Alt only the key itself is sent. Shift does not hold the
                          // character back: Shift with Tab still sends 9, Ctrl with Tab sends
                          // none.
                          const bool chord = state.Contains(TShiftStateMember::ssCtrl) ||
                                             state.Contains(TShiftStateMember::ssAlt);
                          PressKey(W.model, key.Code, state, chord ? 0 : key.Char);
                        }});
  // Chords of character keys with Ctrl or Alt, bound or not.
  for (const uint16_t code : {uint16_t{'Q'}, uint16_t{'1'}, uint16_t{0xBE}, uint16_t{VirtualKey::Space}})
    for (const TShiftState state : {ctrl, alt})
      events.push_back({KeyName(code, state), [code, state](ModelOnWindow& W) { PressKey(W.model, code, state); }});
  // Every default binding but those that arm a mode.
  for (int i = 0; i < kMathEditCommandCount; ++i) {
    // The cast needs the commands to be numbered from 0 without gaps up to kMathEditCommandCount.
    const auto command = static_cast<C>(i);
    // A command that arms a mode would leave the model in it, and the test expects the normal mode
    // after every event. The range also takes out mecSetNormalMode.
    if (ArmsAMode(command)) continue;
    // A command with several default shortcuts gives one event for each of them, and a command
    // with none gives no event.
    for (const TShortCut shortcut : DefaultCommandShortcuts(command)) {
      TShiftState state;
      if (shortcut & scShift) state.Include(TShiftStateMember::ssShift);
      if (shortcut & scCtrl) state.Include(TShiftStateMember::ssCtrl);
      if (shortcut & scAlt) state.Include(TShiftStateMember::ssAlt);
      // The low byte of a shortcut is the key code and the modifiers are flags outside it. A
      // shortcut of scCtrl with 'Q' (0x51) thus becomes the state Ctrl and the code 81.
      const auto code = static_cast<uint16_t>(shortcut & 0xFF);
      events.push_back({"binding of command " + std::to_string(i) + ", " + KeyName(code, state),
                        [code, state](ModelOnWindow& W) { PressKey(W.model, code, state); }});
    }
  }
  // Control characters alone, as an input method may send them.
  for (const uint32_t c : {8u, 9u, 13u, 27u, 127u})
    events.push_back({"control character " + std::to_string(c), [c](ModelOnWindow& W) { W.model.KeyPress(c); }});
  // The mouse.
  for (const TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle})
    events.push_back({"a click of button " + std::to_string(static_cast<int>(button)), [button](ModelOnWindow& W) {
                        // Press and release come as a pair with no move between them, so the event
                        // is a click and no button stays down for the x that follows.
                        W.model.MouseDown(button, 3, 3);
                        W.model.MouseUp(button);
                      }});
  events.push_back({"the focus lost and back", [](ModelOnWindow& W) {
                      // FocusChanged takes no argument, and the window's HasFocus answers from
                      // this flag, so the flag has to be set before each call.
                      W.window.Focused = false;
                      W.model.FocusChanged();
                      W.window.Focused = true;
                      W.model.FocusChanged();
                    }});
  // Operations of the control that menus, dialogs and grids run.
  events.push_back({"an inserted space", [](ModelOnWindow& W) {
                      W.model.InsertAtom(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 3, true));
                    }});
  events.push_back({"an inserted expression", [](ModelOnWindow& W) { W.model.InsertLatexExpression(u"\\sqrt{#?}"); }});
  events.push_back({"a variant applied", [](ModelOnWindow& W) { W.model.ApplyVariant(true, TMathVariant::mvBold); }});
  events.push_back({"a property of the caret atom changed", [](ModelOnWindow& W) {
                      // The atom is looked up when the event runs, since each run has a document
                      // of its own.
                      TMathAtom* atom = W.model.Document().List().Item(0);
                      W.model.ChangeAtom(atom, [](TMathEditDocument& D, TMathAtom* A) {
                        return D.ChangeVariant(A, TMathVariant::mvItalic);
                      });
                    }});
  events.push_back({"a command run by a menu", [](ModelOnWindow& W) { W.model.ExecuteCommand(C::mecMoveStart); }});
  return events;
}

// The tests compare the LaTeX of separate models, so each must start from the same formula and
// caret. The function returns void because ASSERT_TRUE can be used only in such functions.
void Prepare(ModelOnWindow& W) {
  ASSERT_TRUE(W.model.LoadFromLatex(u"", u"a+b^{2}", std::nullopt));
  W.model.Document().Selection().SetCaretStart(false);
  W.model.MoveCaret(false);
}

void TypeX(TMathEditViewModel& AModel) {
  // The key code is the capital letter whatever the case typed; the character that follows without
  // Shift is the small x.
  AModel.KeyDown('X', {});
  AModel.KeyPress(u'x');
}

TEST(OneKeyModes, EveryEventButACharacterEndsTheModeAndXIsThenAnX) {
  const std::vector<ModelEvent> events = ModelEvents();
  for (const ModelEvent& event : events) {
    // What the event and x do in the normal mode.
    std::string expectedAfterEvent, expected;
    {
      // This run gives the expected values, so no result is written down by hand for any event.
      // Its model is dropped before the modes are tried.
      ModelOnWindow w;
      Prepare(w);
      event.Act(w);
      // The formula is taken twice. The first text shows whether the mode changed what the event
      // does, the second whether it changed the x.
      expectedAfterEvent = LatexOf(w.model.Document());
      TypeX(w.model);
      expected = LatexOf(w.model.Document());
    }
    for (const OneKeyMode& mode : kModes) {
      SCOPED_TRACE(std::string(mode.Name) + ", " + event.Name);
      ModelOnWindow w;
      Prepare(w);
      ASSERT_TRUE(w.model.ExecuteCommand(mode.Command));
      // Each of the six modes shows up as mimCustom. Without this check a command that armed
      // nothing would pass the test for mimNormal below.
      ASSERT_EQ(w.model.Document().InputMode(), TMathInputMode::mimCustom);
      event.Act(w);
      EXPECT_EQ(w.model.Document().InputMode(), TMathInputMode::mimNormal);
      EXPECT_EQ(LatexOf(w.model.Document()), expectedAfterEvent) << "the event does what it always does";
      TypeX(w.model);
      EXPECT_EQ(LatexOf(w.model.Document()), expected);
    }
  }
}

// Escape ends an armed mode and is taken for that alone: the caret and the formula stay, and
// the window does not see the key. Without a mode it is the window's.
TEST(OneKeyModes, EscapeOnlyEndsTheMode) {
  for (const OneKeyMode& mode : kModes) {
    SCOPED_TRACE(mode.Name);
    ModelOnWindow w;
    Prepare(w);
    // Caret and formula are recorded before the mode is armed, so the comparison covers the arming
    // command as well as Escape.
    const int32_t caret = w.model.Document().Selection().Start();
    const std::string before = LatexOf(w.model.Document());
    ASSERT_TRUE(w.model.ExecuteCommand(mode.Command));
    // True means that the model has used the key, false that the window may have it. The same call
    // is therefore expected to give true here and false at the end, when the mode is gone.
    EXPECT_TRUE(w.model.KeyDown(0x1B, {}));
    EXPECT_TRUE(w.model.KeyPress(27)) << "the character of the key is swallowed";
    EXPECT_EQ(w.model.Document().InputMode(), TMathInputMode::mimNormal);
    EXPECT_EQ(LatexOf(w.model.Document()), before);
    EXPECT_EQ(w.model.Document().Selection().Start(), caret);
    EXPECT_FALSE(w.model.KeyDown(0x1B, {})) << "with no mode armed Escape goes to the window";
  }
}

// What ends the one-key modes leaves the modes meant to stay and the built-in ones to their
// own rules: the LaTeX mode still resets after its atom only, and a custom mode without the
// reset flag stays through keys and clicks.
TEST(OneKeyModes, ModesMeantToStayKeepTheirRules) {
  ModelOnWindow w;
  Prepare(w);
  w.model.Document().SetInputMode(TMathInputMode::mimLatex);
  PressKey(w.model, VirtualKey::Left, {});
  w.model.MouseDown(TMouseButton::mbLeft, 3, 3);
  w.model.MouseUp(TMouseButton::mbLeft);
  EXPECT_EQ(w.model.Document().InputMode(), TMathInputMode::mimLatex);

  TMathCustomInputMode staying;
  // The set holds only the property for reading characters. Nothing in it asks for a reset, and
  // that is what this part of the test depends on.
  staying.Properties = {TMathInputModeProperty::mimpGetAtomChar};
  staying.OnGetChar = [](TMathEditDocument&, uint32_t AChar) { return AChar; };
  // The mode is registered under the number by which the next line selects it, so the two calls
  // must keep this order.
  w.model.Document().RegisterInputMode(-20, staying);
  w.model.Document().SetCustomInputMode(-20);
  PressKey(w.model, 0x1B, {}, 27);
  PressKey(w.model, VirtualKey::Right, {});
  w.window.Focused = false;
  w.model.FocusChanged();
  EXPECT_EQ(w.model.Document().InputMode(), TMathInputMode::mimCustom);
  // mimCustom alone would also be true of another custom mode, so the number is checked too.
  EXPECT_EQ(w.model.Document().CustomInputMode(), -20);
}

// ---- the window, with real events ----

// Counts the key presses that reach the window around the control.
class KeyCounter : public QObject {
 public:
  // Qt passes a key press on to the parent widget when the control does not accept it, and only
  // then does it arrive here. Returning false lets the event go on, so counting changes nothing.
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::KeyPress) ++Keys;
    return false;
  }
  // The count is not set back between modes, so a test has to compare it with a value taken just
  // before the key.
  int Keys = 0;
};

class OneKeyModesInWindow : public ::testing::Test {
 public:
  void SetUp() override {
    // Qt needs the application object before the first widget is made.
    testing::WidgetTestApp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // The window is the parent of both widgets and deletes them, which is why the fixture keeps
    // plain pointers.
    control = new TMathEditControl(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(control);
    layout->addWidget(other);
    control->SetPixelsPerInch(96);
    window->resize(400, 240);
    window->show();
    window->activateWindow();
    // A widget gets the keyboard focus only in an active window, so this wait must come before
    // setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control->hasFocus());
    window->installEventFilter(&counter);
  }
  // The window goes while counter, its event filter, still exists. The pointers control and other
  // are not valid after this.
  void TearDown() override { window.reset(); }

  TMathEditViewModel& Model() { return control->Model(); }
  // All rounds of a test share one control, so the formula is loaded anew before each of them and
  // the caret sent to its end by a real key.
  void Prepare() {
    ASSERT_TRUE(Model().LoadFromLatex(u"", u"a+b", std::nullopt));
    QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  }

  std::unique_ptr<QWidget> window;
  TMathEditControl* control = nullptr;
  QLineEdit* other = nullptr;
  KeyCounter counter;
};

TEST_F(OneKeyModesInWindow, RealKeysClicksAndTheFocusEndTheModeAndXIsThenAnX) {
  struct Event {
    const char* Name;
    std::function<void(OneKeyModesInWindow&)> Act;
  };
  // The returned action holds copies of the key and modifiers, since the parameters end with this
  // call.
  auto key = [](Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    return [AKey, AModifiers](OneKeyModesInWindow& T) { QTest::keyClick(T.control, AKey, AModifiers); };
  };
  const Event events[] = {
      {"Escape", key(Qt::Key_Escape)},
      {"Left", key(Qt::Key_Left)},
      {"Right", key(Qt::Key_Right)},
      {"Up", key(Qt::Key_Up)},
      {"Down", key(Qt::Key_Down)},
      {"Backspace", key(Qt::Key_Backspace)},
      {"Delete", key(Qt::Key_Delete)},
      {"Enter", key(Qt::Key_Return)},
      {"Tab", key(Qt::Key_Tab)},
      {"Home", key(Qt::Key_Home)},
      {"End", key(Qt::Key_End)},
      {"Page Up", key(Qt::Key_PageUp)},
      {"Page Down", key(Qt::Key_PageDown)},
      {"F2", key(Qt::Key_F2)},
      {"the menu key", key(Qt::Key_Menu)},
      {"Ctrl+A", key(Qt::Key_A, Qt::ControlModifier)},
      {"Ctrl+Q, bound to nothing", key(Qt::Key_Q, Qt::ControlModifier)},
      {"Shift+Left", key(Qt::Key_Left, Qt::ShiftModifier)},
      {"a click", [](OneKeyModesInWindow& T) { QTest::mouseClick(T.control->viewport(), Qt::LeftButton, {}, {4, 4}); }},
      {"a right click",
       [](OneKeyModesInWindow& T) { QTest::mouseClick(T.control->viewport(), Qt::RightButton, {}, {4, 4}); }},
      {"the focus elsewhere and back",
       [](OneKeyModesInWindow& T) {
         // The line edit exists for this step: the control has to lose the focus to another widget
         // of the same window.
         T.other->setFocus();
         QApplication::processEvents();
         T.control->setFocus();
         QApplication::processEvents();
       }},
  };
  for (const Event& event : events) {
    // The expected formula comes from the same control with no mode armed, as in the model test.
    Prepare();
    event.Act(*this);
    QTest::keyClicks(control, "x");
    const std::string expected = LatexOf(Model().Document());
    for (const OneKeyMode& mode : kModes) {
      SCOPED_TRACE(std::string(mode.Name) + ", " + event.Name);
      Prepare();
      QTest::keyClick(control, mode.Key, mode.Modifiers);
      ASSERT_EQ(Model().Document().InputMode(), TMathInputMode::mimCustom);
      event.Act(*this);
      // Tab and similar keys can move the focus in a Qt window. The control must still hold it
      // after every event.
      ASSERT_TRUE(control->hasFocus());
      EXPECT_EQ(Model().Document().InputMode(), TMathInputMode::mimNormal);
      QTest::keyClicks(control, "x");
      EXPECT_EQ(LatexOf(Model().Document()), expected);
    }
  }
}

TEST_F(OneKeyModesInWindow, EscapeWhileAModeIsArmedStaysInTheControl) {
  for (const OneKeyMode& mode : kModes) {
    SCOPED_TRACE(mode.Name);
    Prepare();
    QTest::keyClick(control, mode.Key, mode.Modifiers);
    // Taken after the arming chord, so that only the Escape presses count.
    const int before = counter.Keys;
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_EQ(counter.Keys, before) << "the window saw the key";
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_EQ(counter.Keys, before + 1) << "without a mode the key is the window's";
  }
}

// A typed character of the mode still goes through it, with Shift for capitals: Shift alone
// leaves the mode armed.
TEST_F(OneKeyModesInWindow, ShiftForACapitalKeepsTheMode) {
  Prepare();
  QTest::keyClick(control, Qt::Key_G, Qt::ControlModifier);
  QTest::keyPress(control, Qt::Key_Shift);
  // This is the one character the Greek mode serves: A becomes the capital alpha, U+0391, and the
  // mode is over afterwards.
  QTest::keyClick(control, 'A', Qt::ShiftModifier);
  QTest::keyRelease(control, Qt::Key_Shift);
  EXPECT_NE(Model().Document().AsText().find(u'\u0391'), std::u16string::npos) << LatexOf(Model().Document());
  EXPECT_EQ(Model().Document().InputMode(), TMathInputMode::mimNormal);
}

}  // namespace
}  // namespace formulant
