// The math input panel over a recording control: which settings reach the control and when,
// showing and hiding, the control's insert and close events, and the editor's panel commands
// with and without a control on the platform.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/ink/input_panel_slot.h"
#include "editor/ink/math_input_control.h"
#include "editor/ink/math_input_panel.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

using R = TMathInputEventResult;
using Log = std::vector<std::string>;

// Writes every call into a log that outlives it.
class RecordingControl : public TMathInputControl {
 public:
  explicit RecordingControl(std::shared_ptr<Log> ALog) : FLog(std::move(ALog)) {}
  void SetOwnerWindow(TMathWindowHandle AWindow) override { Add("SetOwnerWindow(" + std::to_string(AWindow) + ")"); }
  void Show() override { Add("Show"); }
  void Hide() override { Add("Hide"); }
  void Clear() override { Add("Clear"); }
  void SetCaptionText(std::u16string_view ACaption) override { Add("SetCaptionText(" + Utf16ToUtf8(ACaption) + ")"); }
  void EnableAutoGrow(bool AEnable) override { Add(std::string("EnableAutoGrow(") + (AEnable ? "1" : "0") + ")"); }
  void EnableExtendedButtons(bool AEnable) override {
    Add(std::string("EnableExtendedButtons(") + (AEnable ? "1" : "0") + ")");
  }
  void SetPosition(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) override {
    Add("SetPosition(" + std::to_string(ALeft) + "," + std::to_string(ATop) + "," + std::to_string(ARight) + "," +
        std::to_string(ABottom) + ")");
  }
  void SetPreviewHeight(int32_t AHeight) override { Add("SetPreviewHeight(" + std::to_string(AHeight) + ")"); }
  // The cookie is an arbitrary number. It comes back as "Unadvise(7)" when the panel disconnects,
  // which shows that the panel kept the value it was given here.
  int32_t Advise(std::shared_ptr<TMathInputPanelEvents> ASink) override {
    Sink = std::move(ASink);
    Add("Advise");
    return 7;
  }
  void Unadvise(int32_t ACookie) override {
    Add("Unadvise(" + std::to_string(ACookie) + ")");
    Sink.reset();
  }

  // An event of the control, as the platform would deliver it.
  R Fire(TMathInputEventId AId, const std::vector<std::u16string>& AParams = {}) {
    // The local copy keeps the sink alive for the whole call. A handler may free the panel, whose
    // Unadvise empties Sink while Invoke is still running. Call this between Advise and Unadvise,
    // because outside that span Sink is null.
    const std::shared_ptr<TMathInputPanelEvents> sink = Sink;
    return sink->Invoke(static_cast<int32_t>(AId), AParams);
  }

  // Filled by Advise and emptied by Unadvise. It is public so that tests can compare it with the
  // panel's own events object and send raw event numbers through it.
  std::shared_ptr<TMathInputPanelEvents> Sink;

 private:
  void Add(std::string AEntry) { FLog->push_back(std::move(AEntry)); }
  std::shared_ptr<Log> FLog;
};

class MathInputPanelTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before ownership moves into the panel. Calls already holds its log at
  // this point, since member initializers run before the constructor body.
  MathInputPanelTest() {
    auto control = std::make_unique<RecordingControl>(Calls);
    Control = control.get();
    Panel = std::make_unique<TMathInputPanel>(std::move(control));
  }
  // The calls since the last look.
  Log Taken() {
    // A moved-from vector has no specified content, so the clear that follows is what makes the
    // next look start from an empty log.
    Log result = std::move(*Calls);
    Calls->clear();
    return result;
  }

  std::shared_ptr<Log> Calls = std::make_shared<Log>();
  // Owned by Panel, so it dangles once Panel is reset. Tests that free the panel hold on to the
  // events object instead.
  RecordingControl* Control;
  std::unique_ptr<TMathInputPanel> Panel;
};

TEST_F(MathInputPanelTest, IsMadeConnectedWithItsDefaultsAndSendsNothingElse) {
  EXPECT_EQ(Taken(), Log{"Advise"});
  EXPECT_EQ(Control->Sink, Panel->Events());
  EXPECT_EQ(Panel->Events()->Panel(), Panel.get());
  EXPECT_FALSE(Panel->Visible());
  EXPECT_EQ(Panel->GetCaption(), u"Formulant");
  EXPECT_FALSE(Panel->GetEnableAutoGrow());
  EXPECT_TRUE(Panel->GetEnableExtButtons());
  EXPECT_FALSE(Panel->GetClearOnShow());
  EXPECT_FALSE(Panel->GetSetPosition());
  // The bitwise OR of the four sides is 0 only if each of them is 0, so one check covers the whole
  // rectangle.
  EXPECT_EQ(Panel->GetLeft() | Panel->GetTop() | Panel->GetRight() | Panel->GetBottom(), 0);
  EXPECT_EQ(Panel->GetPreviewHeight(), -1);
}

// Construction sends no settings, so Init has to bring the control up to date with whatever was
// set before it. Each case therefore builds its own panel with its own log and leaves the
// fixture's panel alone.
TEST_F(MathInputPanelTest, InitSendsTheWindowAndEverySettingThatApplies) {
  struct Case {
    const char* Name;
    std::function<void(TMathInputPanel&)> Prepare;
    Log Expected;
  };
  const Case cases[] = {
      {"defaults", [](TMathInputPanel&) {},
       {"SetOwnerWindow(42)", "SetCaptionText(Formulant)", "EnableAutoGrow(0)", "EnableExtendedButtons(1)"}},
      {"position and preview",
       [](TMathInputPanel& p) {
         // Four different numbers, so that swapped sides would show up in the logged SetPosition.
         p.SetLeft(1);
         p.SetTop(2);
         p.SetRight(3);
         p.SetBottom(4);
         p.SetSetPosition(true);
         // 0 is a real height and is sent, while the -7 of the next case is not. The limit lies
         // between negative values and 0, not between 0 and 1.
         p.SetPreviewHeight(0);
       },
       {"SetOwnerWindow(42)", "SetCaptionText(Formulant)", "EnableAutoGrow(0)", "EnableExtendedButtons(1)",
        "SetPosition(1,2,3,4)", "SetPreviewHeight(0)"}},
      {"rectangle not imposed, preview below 0",
       [](TMathInputPanel& p) {
         p.SetLeft(1);
         p.SetPreviewHeight(-7);
       },
       {"SetOwnerWindow(42)", "SetCaptionText(Formulant)", "EnableAutoGrow(0)", "EnableExtendedButtons(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto calls = std::make_shared<Log>();
    TMathInputPanel panel(std::make_unique<RecordingControl>(calls));
    c.Prepare(panel);
    // Drops Advise and whatever the setters sent by themselves. Imposing the rectangle, for
    // example, sends a SetPosition at once, even before Init, and would otherwise be counted as
    // part of Init.
    calls->clear();
    panel.Init(42);
    EXPECT_EQ(*calls, c.Expected);
  }
}

// The steps share one panel and build on each other, so their order matters. The left side of 10,
// set silently while the rectangle is free, first appears in the SetPosition(10,0,0,0) of the step
// that imposes it.
TEST_F(MathInputPanelTest, ASettingIsSentOnlyWhenItChanges) {
  struct Step {
    const char* Name;
    std::function<void(TMathInputPanel&)> Change;
    Log Expected;
  };
  const Step steps[] = {
      {"the current caption", [](TMathInputPanel& p) { p.SetCaption(u"Formulant"); }, {}},
      {"a new caption", [](TMathInputPanel& p) { p.SetCaption(u"Ink"); }, {"SetCaptionText(Ink)"}},
      {"that caption again", [](TMathInputPanel& p) { p.SetCaption(u"Ink"); }, {}},
      {"auto-grow on", [](TMathInputPanel& p) { p.SetEnableAutoGrow(true); }, {"EnableAutoGrow(1)"}},
      {"extended buttons on again", [](TMathInputPanel& p) { p.SetEnableExtButtons(true); }, {}},
      {"extended buttons off", [](TMathInputPanel& p) { p.SetEnableExtButtons(false); },
       {"EnableExtendedButtons(0)"}},
      {"a side while the rectangle is free", [](TMathInputPanel& p) { p.SetLeft(10); }, {}},
      {"imposing the rectangle", [](TMathInputPanel& p) { p.SetSetPosition(true); }, {"SetPosition(10,0,0,0)"}},
      {"imposing it again", [](TMathInputPanel& p) { p.SetSetPosition(true); }, {}},
      {"a side while imposed", [](TMathInputPanel& p) { p.SetTop(5); }, {"SetPosition(10,5,0,0)"}},
      {"the same side value", [](TMathInputPanel& p) { p.SetTop(5); }, {}},
      {"the other sides",
       [](TMathInputPanel& p) {
         // A changed side sends the whole rectangle, so two setters give two calls, the first of
         // them still with the old bottom of 0.
         p.SetRight(300);
         p.SetBottom(200);
       },
       {"SetPosition(10,5,300,0)", "SetPosition(10,5,300,200)"}},
      {"freeing the rectangle", [](TMathInputPanel& p) { p.SetSetPosition(false); }, {}},
      {"a side after freeing", [](TMathInputPanel& p) { p.SetRight(3); }, {}},
      {"the default preview height", [](TMathInputPanel& p) { p.SetPreviewHeight(-1); }, {}},
      {"another negative preview height", [](TMathInputPanel& p) { p.SetPreviewHeight(-5); }, {}},
      {"preview height 0", [](TMathInputPanel& p) { p.SetPreviewHeight(0); }, {"SetPreviewHeight(0)"}},
      {"back to the panel's own", [](TMathInputPanel& p) { p.SetPreviewHeight(-1); }, {}},
      {"clear on show is kept, not sent", [](TMathInputPanel& p) { p.SetClearOnShow(true); }, {}},
  };
  // Removes the Advise left by the fixture, which would otherwise be charged to the first step.
  Taken();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Change(*Panel);
    EXPECT_EQ(Taken(), s.Expected);
  }
  EXPECT_EQ(Panel->GetCaption(), u"Ink");
  // The 3 was set after the rectangle was freed and was not sent, but it must still be stored for
  // a later SetPosition.
  EXPECT_EQ(Panel->GetRight(), 3);
  EXPECT_EQ(Panel->GetPreviewHeight(), -1);
  EXPECT_TRUE(Panel->GetClearOnShow());
}

TEST_F(MathInputPanelTest, ShowAndHideActOnceAndClearOnShowClearsEachTime) {
  Taken();
  // The panel starts hidden, so this Hide has nothing to change and must not reach the control.
  Panel->Hide();
  EXPECT_EQ(Taken(), Log{});
  Panel->Show();
  Panel->Show();
  EXPECT_EQ(Taken(), Log{"Show"});
  EXPECT_TRUE(Panel->Visible());
  Panel->Hide();
  Panel->Hide();
  EXPECT_EQ(Taken(), Log{"Hide"});
  EXPECT_FALSE(Panel->Visible());

  Panel->SetClearOnShow(true);
  // Two rounds show that the clearing belongs to each showing and not just to the first. The
  // second Show inside a round finds the panel visible and must add neither a Show nor a Clear.
  for (int round = 0; round < 2; ++round) {
    Panel->Show();
    Panel->Show();
    EXPECT_EQ(Taken(), (Log{"Show", "Clear"}));
    Panel->Hide();
    Taken();
  }
  // Clear itself always goes through.
  Panel->Clear();
  Panel->Clear();
  EXPECT_EQ(Taken(), (Log{"Clear", "Clear"}));
}

TEST_F(MathInputPanelTest, AnInsertHandsOverTheTextThenClearsAndHides) {
  struct Case {
    const char* Name;
    bool Handler;
    bool Shown;
    Log Expected;
  };
  const Case cases[] = {
      {"shown, with a handler", true, true, {"OnInput(<math><mi>x</mi></math>)", "Clear", "Hide"}},
      {"shown, without a handler", false, true, {"Clear", "Hide"}},
      {"hidden, with a handler", true, false, {"OnInput(<math><mi>x</mi></math>)", "Clear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Lives for one round. The second case expects no OnInput entry, so the handler connected in
    // the first round has to be gone by then.
    TConnection input;
    if (c.Handler)
      input = Panel->OnInput.Connect([this](TMathInputPanel& ASender, std::u16string_view AMathML) {
        EXPECT_EQ(&ASender, Panel.get());
        // Writes into the control's own log, so that a single list proves the order: the handler
        // gets the text before the control is cleared.
        Calls->push_back("OnInput(" + Utf16ToUtf8(AMathML) + ")");
      });
    if (c.Shown) Panel->Show();
    Taken();
    // When the panel is hidden the insert still clears the control, but no Hide follows because
    // there is nothing to hide. Each case ends hidden, which is the state the next one starts
    // from.
    EXPECT_EQ(Control->Fire(TMathInputEventId::mieInsert, {u"<math><mi>x</mi></math>"}), R::mierOk);
    EXPECT_EQ(Taken(), c.Expected);
    EXPECT_FALSE(Panel->Visible());
  }
}

TEST_F(MathInputPanelTest, CloseHidesAndOtherEventsDoNothing) {
  int inputs = 0;
  TConnection counted = Panel->OnInput.Connect([&](TMathInputPanel&, std::u16string_view) { ++inputs; });
  Panel->Show();
  Taken();
  struct Case {
    const char* Name;
    int32_t Id;
    std::vector<std::u16string> Params;
    R Result;
    Log Expected;
  };
  // Raw numbers reach ids outside the known events, which are accepted and ignored. An insert with
  // no parameters is a failure instead, and it must stop before the handler, as the count of 0
  // below confirms. The two close cases depend on their order: the first hides the panel, so the
  // second has nothing left to do.
  const Case cases[] = {
      {"an unknown event", 5, {u"x"}, R::mierOk, {}},
      {"a negative event number", -1, {}, R::mierOk, {}},
      {"an insert without its text", 0, {}, R::mierFail, {}},
      {"close", 1, {}, R::mierOk, {"Hide"}},
      {"close when hidden", 1, {}, R::mierOk, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Control->Sink->Invoke(c.Id, c.Params), c.Result);
    EXPECT_EQ(Taken(), c.Expected);
  }
  EXPECT_EQ(inputs, 0);
  EXPECT_FALSE(Panel->Visible());
}

TEST_F(MathInputPanelTest, AHandlerThatRaisesStillLeavesThePanelClearedAndHidden) {
  TConnection raising = Panel->OnInput.Connect([](TMathInputPanel&, std::u16string_view) { throw EMathException(u"bad MathML"); });
  Panel->Show();
  Taken();
  // The exception must not leave the event call, which belongs to the platform's side. It turns
  // into a fail result, and the clearing and hiding still take place.
  EXPECT_EQ(Control->Fire(TMathInputEventId::mieInsert, {u"<math/>"}), R::mierFail);
  EXPECT_EQ(Taken(), (Log{"Clear", "Hide"}));
  EXPECT_FALSE(Panel->Visible());
}

TEST_F(MathInputPanelTest, EventsAfterThePanelWentFail) {
  Panel->Show();
  int inputs = 0;
  TConnection counted = Panel->OnInput.Connect([&](TMathInputPanel&, std::u16string_view) { ++inputs; });
  // This reference keeps the events object alive after the panel, as a platform still holding the
  // sink would.
  const std::shared_ptr<TMathInputPanelEvents> sink = Panel->Events();
  Taken();
  Panel.reset();
  // Hidden, then disconnected before the control goes.
  EXPECT_EQ(Taken(), (Log{"Hide", "Unadvise(7)"}));
  EXPECT_EQ(sink->Panel(), nullptr);
  EXPECT_EQ(sink->Invoke(0, {u"<math/>"}), R::mierFail);
  EXPECT_EQ(sink->DoInsert(u"<math/>"), R::mierFail);
  EXPECT_EQ(sink->DoClose(), R::mierFail);
  // An unknown event gives the same ok with or without a panel, so the missing panel matters just
  // for the events that need it.
  EXPECT_EQ(sink->Invoke(9, {}), R::mierOk);
  EXPECT_EQ(inputs, 0);
}

TEST_F(MathInputPanelTest, AHandlerMayFreeThePanel) {
  Panel->Show();
  std::u16string received;
  TConnection freeing = Panel->OnInput.Connect([&](TMathInputPanel&, std::u16string_view AMathML) {
    // The argument is only a view, so the text is copied into an owning string before the panel is
    // freed.
    received = AMathML;
    Panel.reset();
  });
  const std::shared_ptr<TMathInputPanelEvents> sink = Panel->Events();
  // The panel goes away in the middle of its own insert. DoInsert has to notice this after the
  // handler returns and report failure, without touching the panel to clear or hide it. The local
  // sink keeps the events object itself valid meanwhile.
  EXPECT_EQ(sink->DoInsert(u"<math><mn>1</mn></math>"), R::mierFail);
  EXPECT_EQ(received, u"<math><mn>1</mn></math>");
  EXPECT_EQ(Panel, nullptr);
}

// ---- the editor's panel commands ----

class MathInputPanelSlotTest : public ::testing::Test {
 protected:
  // The factory is set through a free function and outlives a test, so it is removed here.
  // Otherwise the test that expects no control would depend on which tests ran before it.
  ~MathInputPanelSlotTest() override { SetMathInputControlFactory(nullptr); }
  void InstallRecordingControl() {
    SetMathInputControlFactory([calls = Calls]() { return std::make_unique<RecordingControl>(calls); });
  }

  std::shared_ptr<Log> Calls = std::make_shared<Log>();
  std::vector<std::u16string> Inputs;
  // Declared last, so it is destroyed first, while the Inputs that its handler writes to still
  // exists. The 99 is the window handle that shows up as SetOwnerWindow(99).
  TMathInputPanelSlot Slot{99, [this](TMathInputPanel&, std::u16string_view AMathML) {
                             Inputs.emplace_back(AMathML);
                           }};
};

TEST_F(MathInputPanelSlotTest, WithoutAControlThePanelIsUnsupportedAndTheCommandsDoNothing) {
  EXPECT_FALSE(IsMathInputPanelSupported());
  EXPECT_THROW(TMathInputPanel(), EMathException);
  EXPECT_THROW(TMathInputPanel(nullptr), EMathException);
  // The constructors raise when no control can be had, but the slot turns that into false or into
  // a command without effect.
  EXPECT_FALSE(Slot.CreateMathPanelIfPossible());
  Slot.ShowMathPanel();
  Slot.ToggleMathPanel();
  Slot.HideMathPanel();
  EXPECT_EQ(Slot.MathPanel(), nullptr);
}

TEST_F(MathInputPanelSlotTest, AControlThatCannotBeMadeLeavesNoPanel) {
  // The two ways a factory can fail: by returning null and by throwing. Neither may let an
  // exception out of ShowMathPanel or leave a half-made panel in the slot.
  for (TMathInputControlFactory factory :
       {TMathInputControlFactory([] { return std::unique_ptr<TMathInputControl>(); }),
        TMathInputControlFactory([]() -> std::unique_ptr<TMathInputControl> {
          throw std::runtime_error("no class");
        })}) {
    SetMathInputControlFactory(factory);
    // Being supported means that a factory is installed, not that it will succeed, so this is true
    // even here.
    EXPECT_TRUE(IsMathInputPanelSupported());
    Slot.ShowMathPanel();
    EXPECT_EQ(Slot.MathPanel(), nullptr);
  }
}

TEST_F(MathInputPanelSlotTest, ThePanelIsMadeOnFirstUseAndToggles) {
  InstallRecordingControl();
  EXPECT_TRUE(IsMathInputPanelSupported());
  // Hiding must not create a panel just to hide it.
  Slot.HideMathPanel();
  EXPECT_EQ(Slot.MathPanel(), nullptr);
  Slot.ShowMathPanel();
  ASSERT_NE(Slot.MathPanel(), nullptr);
  // Advise comes from the panel's constructor, the next four entries from Init with the defaults,
  // and Show comes last, so the control has its window and settings before it appears.
  EXPECT_EQ(*Calls, (Log{"Advise", "SetOwnerWindow(99)", "SetCaptionText(Formulant)", "EnableAutoGrow(0)",
                         "EnableExtendedButtons(1)", "Show"}));
  TMathInputPanel* panel = Slot.MathPanel();
  Slot.ToggleMathPanel();
  EXPECT_FALSE(panel->Visible());
  Slot.ToggleMathPanel();
  EXPECT_TRUE(panel->Visible());
  // The same address after two toggles shows that the panel was hidden and shown again, not
  // remade.
  EXPECT_EQ(Slot.MathPanel(), panel);
  // An insert reaches the editor's handler and closes the panel.
  EXPECT_EQ(panel->Events()->DoInsert(u"<math><mi>y</mi></math>"), R::mierOk);
  EXPECT_EQ(Inputs, std::vector<std::u16string>{u"<math><mi>y</mi></math>"});
  EXPECT_FALSE(panel->Visible());
}

}  // namespace
}  // namespace formulant
