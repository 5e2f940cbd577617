// The display control under the mouse: toggles by click or double click, hyperlink clicks,
// cursors, the status line of the atom under the mouse and the tool tips.
#include <QHelpEvent>

#include <algorithm>
#include <utility>
#include <vector>

#include "atoms/kinds/toggle/toggle.h"
#include "glimmet/control/math_hint_window.h"
#include "tests/glimmet/control/control_test_support.h"

namespace formulant {
namespace {

using testing::ControlFixture;


// Finds the toggle both as an atom, to read its selection, and as a viewport point, to click on
// it, and records the links the control reports.
class DisplayControlMouseTest : public ControlFixture {
 protected:
  // Searches the atoms collected from the root list and returns the first toggle, or null when the
  // formula has none. The tests ask again after each step instead of keeping the pointer, since
  // showing another formula may replace the atoms.
  TMathToggleAtom* Toggle() {
    std::vector<TMathAtom*> atoms;
    RootList().CollectAtoms(atoms);
    for (TMathAtom* atom : atoms)
      if (auto* toggle = dynamic_cast<TMathToggleAtom*>(atom)) return toggle;
    return nullptr;
  }
  // Any atom that lies in a toggle will do, not just the toggle itself. A missing point is
  // recorded with EXPECT because ASSERT cannot be used in a function that returns a value; the
  // caller then goes on with the point 0, 0.
  QPoint TogglePoint() {
    const std::optional<QPoint> point = PointWhere([](TMathAtom& a) { return a.GetTopToggle() != nullptr; });
    EXPECT_TRUE(point.has_value());
    return point.value_or(QPoint());
  }
  std::vector<std::u16string> links;
  // Declared after the vector its handler fills, so it is destroyed before it.
  TConnection FLinks;
  void RecordLinks() {
    FLinks = control->OnNavigateHyperlink.Connect([this](TMathControl&, const std::u16string& ALink) { links.push_back(ALink); });
  }
};

TEST_F(DisplayControlMouseTest, TogglesSwitchOnTheirTrigger) {
  struct Case {
    const char* Name;
    TToggleTriggerType Trigger;
    bool DoubleClick;
    int32_t Shown;  // the alternative shown afterwards
  };
  const Case cases[] = {
      {"single click, double-click trigger", TToggleTriggerType::ttDblClick, false, 0},
      {"double click, double-click trigger", TToggleTriggerType::ttDblClick, true, 1},
      {"single click, click trigger", TToggleTriggerType::ttClick, false, 1},
      // The first click of the pair switches; the second press is a double click, not a click.
      {"double click, click trigger", TToggleTriggerType::ttClick, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Showing another formula first makes the toggle formula new in each pass, so that a selection
    // left by the case before does not carry over; the assertion on selection 0 checks this.
    Show(u"x");
    Show(u"\\toggle{a}{bb}{ccc}\\endtoggle");
    control->SetToggleTriggerType(c.Trigger);
    ASSERT_NE(Toggle(), nullptr);
    ASSERT_EQ(Toggle()->CurrentSelection(), 0);
    const QPoint point = TogglePoint();
    if (c.DoubleClick)
      DoubleClick(point);
    else
      QTest::mouseClick(Viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(Toggle()->CurrentSelection(), c.Shown);
    // Waits out the double-click interval, so that the next case's first press is not paired with
    // this one into a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
}

TEST_F(DisplayControlMouseTest, ASwitchedToggleIsLaidOutAgain) {
  control->SetToggleTriggerType(TToggleTriggerType::ttClick);
  Show(u"\\toggle{a}{a+b+c+d}\\endtoggle");
  // Measured while the short alternative is shown. The second one is longer, so the content width
  // can only grow if the switch led to a new layout.
  const int32_t width = control->ScrollModel().ContentWidth();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, TogglePoint());
  EXPECT_GT(control->ScrollModel().ContentWidth(), width);
}

TEST_F(DisplayControlMouseTest, AClickOnALinkReportsItAndAToggleInsideSwitchesOnlyOnDoubleClick) {
  RecordLinks();
  // Three kinds of target in one formula: a toggle inside a link, a link without a toggle, and
  // plain atoms.
  Show(u"\\href{https://example.org/x}{\\toggle{a}{b}\\endtoggle}+\\href{file:///etc/passwd}{y}+z");
  const QPoint toggle = TogglePoint();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, toggle);
  EXPECT_EQ(links, std::vector<std::u16string>{u"https://example.org/x"});
  // The toggle lies inside the link, and with the trigger the control starts with, a single click
  // goes to the link alone: it is reported once and the selection stays at 0.
  EXPECT_EQ(Toggle()->CurrentSelection(), 0);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  links.clear();
  // Only the selection is checked here. Links reported during the double click are thrown away by
  // the clear that follows the wait.
  DoubleClick(toggle);
  EXPECT_EQ(Toggle()->CurrentSelection(), 1);
  QTest::qWait(QApplication::doubleClickInterval() + 50);

  // Whatever the link says, the control only reports it; the owner decides.
  links.clear();
  const std::optional<QPoint> file = PointWhere([](TMathAtom& a) {
    std::u16string link;
    // The link text is filled in by the call, so it is read only after IsHyperlink has returned
    // true. The prefix passes over the first link, which starts with https.
    return a.IsHyperlink(link) && link.starts_with(u"file:");
  });
  ASSERT_TRUE(file);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, *file);
  EXPECT_EQ(links, std::vector<std::u16string>{u"file:///etc/passwd"});

  // Neither a plain atom nor empty space reports anything; nor does a right click.
  links.clear();
  // Leaves out links and toggles alike, so a plus sign or the z is found.
  const std::optional<QPoint> plain = PointWhere([](TMathAtom& a) {
    std::u16string link;
    return !a.IsHyperlink(link) && !a.GetTopToggle();
  });
  ASSERT_TRUE(plain);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, *plain);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, *PointWithoutAtom());
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // A left click at this same point was reported above, so the button alone makes the difference.
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, *file);
  // The list was emptied before the first of the three clicks, so this one check covers them all.
  EXPECT_TRUE(links.empty());
}

TEST_F(DisplayControlMouseTest, TheCursorFollowsTheAtomKind) {
  // Three different shapes, so that each result below can come from only one of the settings.
  control->SetMainCursor(Qt::CrossCursor);
  control->SetHRefCursor(Qt::PointingHandCursor);
  control->SetToggleCursor(Qt::OpenHandCursor);
  Show(u"\\href{https://example.org}{y}+\\toggle{a}{b}\\endtoggle+z");
  struct Case {
    const char* Name;
    // The predicates have different closure types; std::function lets them stand in one table and
    // be handed to PointWhere in turn.
    std::function<bool(TMathAtom&)> Where;
    Qt::CursorShape Cursor;
  };
  const Case cases[] = {
      {"toggle", [](TMathAtom& a) { return a.GetTopToggle() != nullptr; }, Qt::OpenHandCursor},
      {"hyperlink", [](TMathAtom& a) { std::u16string l; return a.IsHyperlink(l); }, Qt::PointingHandCursor},
      {"plain", [](TMathAtom& a) { std::u16string l; return !a.IsHyperlink(l) && !a.GetTopToggle(); },
       Qt::CrossCursor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<QPoint> point = PointWhere(c.Where);
    ASSERT_TRUE(point);
    QTest::mouseMove(Viewport(), *point);
    EXPECT_EQ(Viewport()->cursor().shape(), c.Cursor);
  }
}

TEST_F(DisplayControlMouseTest, TheStatusFollowsTheAtomUnderTheMouse) {
  // Each report is kept as the flag, whether there is a status at all, together with its text.
  std::vector<std::pair<bool, std::u16string>> reports;
  TConnection status = control->OnStatusChange.Connect([&](TMathControl&, bool AIsStatus, const std::u16string& AText) {
    reports.emplace_back(AIsStatus, AText);
  });
  Show(u"\\statusline{first}{a}+\\statusline{second}{b}+\\statusline{}{c}+d");
  const std::optional<QPoint> first = PointWithStatus(u"first");
  const std::optional<QPoint> second = PointWithStatus(u"second");
  const std::optional<QPoint> plain = PointWhere([](TMathAtom& a) {
    std::u16string s;
    return !a.IsStatusLine(s);
  });
  const std::optional<QPoint> empty = PointWithoutAtom();
  // Checked together up front, because the step table below dereferences all four.
  ASSERT_TRUE(first && second && plain && empty);

  struct Step {
    const char* Name;
    QPoint Point;
    // What this one move may report, counted from an emptied list; an empty list means the control
    // has to stay silent.
    std::vector<std::pair<bool, std::u16string>> Reports;
  };
  // The order matters: each step starts where the one before left the mouse. Empty space is silent
  // after the plain atom, whose move already cleared the status, but reports when the mouse comes
  // straight from the first atom.
  const Step steps[] = {
      {"onto the first", *first, {{true, u"first"}}},
      {"the same atom again", *first, {}},
      // The flag stays: only the text differs, and the text must not go stale.
      {"onto the second", *second, {{true, u"second"}}},
      {"onto an atom without one", *plain, {{false, u""}}},
      {"onto empty space", *empty, {}},
      {"back to the first", *first, {{true, u"first"}}},
      {"onto empty space from a status", *empty, {{false, u""}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    reports.clear();
    QTest::mouseMove(Viewport(), s.Point);
    EXPECT_EQ(reports, s.Reports);
  }

  // Leaving the window leaves no text behind.
  QTest::mouseMove(Viewport(), *second);
  // Drops the report of moving onto the second atom, so that only what the leave event causes is
  // compared.
  reports.clear();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(control, &leave);
  EXPECT_EQ(reports, (std::vector<std::pair<bool, std::u16string>>{{false, u""}}));
}

TEST_F(DisplayControlMouseTest, ANewFormulaClearsTheStatus) {
  std::vector<std::pair<bool, std::u16string>> reports;
  TConnection status = control->OnStatusChange.Connect([&](TMathControl&, bool AIsStatus, const std::u16string& AText) {
    reports.emplace_back(AIsStatus, AText);
  });
  Show(u"\\statusline{shown}{a}");
  QTest::mouseMove(Viewport(), *PointWithStatus(u"shown"));
  Show(u"b");
  // The mouse does not move between the two formulas, so the clearing report has to come from the
  // change of formula itself. The list is never emptied, which rules out further reports.
  EXPECT_EQ(reports, (std::vector<std::pair<bool, std::u16string>>{{true, u"shown"}, {false, u""}}));
}

// Asks for tips directly instead of waiting for the system's delay, and looks at the hint window
// for the result.
class DisplayControlTooltip : public ControlFixture {
 protected:
  // Sends the system's tool-tip request for the viewport point.
  void AskTooltip(QPoint APoint) {
    // The event carries the point twice, in viewport and in screen coordinates. It is delivered
    // before sendEvent returns, so the tests can look at the hint window right afterwards.
    QHelpEvent event(QEvent::ToolTip, APoint, Viewport()->mapToGlobal(APoint));
    QApplication::sendEvent(Viewport(), &event);
  }
  // The hint window is tested for null before its visibility is asked for.
  bool HintShown() const { return control->HintWindow() && control->HintWindow()->isVisible(); }
  // Static, so that it can be passed by name as a predicate to PointWhere. Both results of
  // IsTooltip are dropped; only the verdict counts.
  static bool HasTip(TMathAtom& AAtom) {
    std::u16string text;
    TMathAtom* formula = nullptr;
    return AAtom.IsTooltip(text, formula);
  }
  std::optional<QPoint> PointWithTip() { return PointWhere(HasTip); }
};

TEST_F(DisplayControlTooltip, AFormulaTipIsShownInItsOwnWindowAtTheTipSize) {
  Show(u"\\mathtip{a}{\\frac{1}{2}}+b");
  // Only the first atom carries a tip.
  const std::optional<QPoint> tipped = PointWithTip();
  ASSERT_TRUE(tipped);
  AskTooltip(*tipped);
  ASSERT_TRUE(HintShown());
  const TMathEquation* tip = control->HintWindow()->Equation();
  ASSERT_NE(tip, nullptr);
  // The tip size, or the formula's own when that is larger.
  EXPECT_EQ(tip->Properties().GetFontsizeDouble(), std::max(16, control->EquationProperties().GetFontsizeDouble()));
  EXPECT_EQ(tip->Properties().GetFontname(), control->EquationProperties().GetFontname());
  EXPECT_EQ(tip->AsLatex(TLatexCompartibleMode::lcmNative).find(u"frac") != std::u16string::npos, true);
  const int height16 = control->HintWindow()->height();
  const QImage shot = control->HintWindow()->grab().toImage();
  // Counts the dark pixels but leaves out the outermost rows and columns, where the frame would
  // count as ink even without a formula.
  int dark = 0;
  for (int y = 1; y < shot.height() - 1; ++y)
    for (int x = 1; x < shot.width() - 1; ++x) dark += qGray(shot.pixel(x, y)) < 128;
  EXPECT_GT(dark, 0) << "the tip formula left no ink";

  // The new size has to take effect at the next request, although the window has already been
  // shown with the old one.
  control->SetTooltipFontsizeDouble(40);
  AskTooltip(*tipped);
  EXPECT_EQ(control->HintWindow()->Equation()->Properties().GetFontsizeDouble(), 40);
  EXPECT_GT(control->HintWindow()->height(), height16);

  // Moving to another atom takes the tip away.
  QTest::mouseMove(Viewport(), *PointWithoutAtom());
  EXPECT_FALSE(HintShown());
}

TEST_F(DisplayControlTooltip, AFormulaTipIsReadableWithItsFractionBar) {
  Show(u"\\mathtip{a}{\\frac{1}{2}}+b");
  struct Case {
    int32_t FontsizeDouble;  // of the formula in the window
    double Zoom;
    bool Inline;
    int32_t TipSize;  // half points the tip is drawn at
  };
  // The tip takes the formula's size times the zoom, but not less than 16: 20 at zoom 2 gives 40,
  // while 20 at zoom 0.5 would give 10 and is raised to 16, as is 12 at zoom 1.
  const Case cases[] = {
      {20, 1.0, false, 20}, {12, 1.0, false, 16}, {20, 2.0, false, 40}, {20, 0.5, false, 16}, {20, 1.0, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.FontsizeDouble << " at " << c.Zoom << (c.Inline ? " inline" : ""));
    control->EquationProperties().SetFontsizeDouble(c.FontsizeDouble);
    control->SetZoom(c.Zoom);
    control->SetDisplayInline(c.Inline);
    // Looked up again in each case, because size, zoom and style all move the atom on the screen.
    const std::optional<QPoint> point = PointWithTip();
    ASSERT_TRUE(point);
    AskTooltip(*point);
    ASSERT_TRUE(HintShown());
    const TMathEquation& tip = *control->HintWindow()->Equation();
    EXPECT_EQ(tip.Properties().GetFontsizeDouble(), c.TipSize);
    EXPECT_EQ(tip.DisplayInline(), c.Inline) << "the tip takes the style of the formula";
    // The fraction bar: the row with the longest dark run inside the frame, between the
    // numerator's ink and the denominator's.
    const QImage shot = control->HintWindow()->grab().toImage();
    int longestRun = 0, barRow = -1;
    int inkTop = shot.height(), inkBottom = -1;
    for (int y = 1; y < shot.height() - 1; ++y) {
      int run = 0;
      for (int x = 1; x < shot.width() - 1; ++x) {
        const int grey = qGray(shot.pixel(x, y));
        // A lighter pixel ends the run, and each row starts again at 0, so a run never reaches
        // across two rows.
        run = grey < 128 ? run + 1 : 0;
        // Only a longer run replaces the best one, so among equal rows the topmost is kept.
        if (run > longestRun) longestRun = run, barRow = y;
        // The ink's extent uses a lighter threshold than the run, so that the blurred edges of the
        // digits still count as ink.
        if (grey < 200) inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
    }
    EXPECT_GE(longestRun, 3);
    EXPECT_GT(barRow, inkTop + 1) << "no fraction bar";
    // The foot of the 2 can be a long run as well. It lies at the lowest ink, so this bound keeps
    // it from passing for the bar.
    EXPECT_LT(barRow, inkBottom - 1) << "no fraction bar";
    // Two digits stacked over each other: in display style more than one and a half of the
    // tip's em, inline (script-size digits) at least one em. Pixels per em at 96 dpi.
    const int em = c.TipSize * 96 / 144;
    // Both sides are doubled to stay in whole numbers. With an em of 13, display style needs 2 *
    // rows >= 39, so 20 rows, and inline 2 * rows >= 26, so 13 rows.
    EXPECT_GE(2 * (inkBottom - inkTop + 1), (c.Inline ? 2 : 3) * em) << "too small to read";
    // Nothing of the formula lies under the frame or touches it.
    EXPECT_GT(inkTop, 1);
    // In a window 30 rows high the frame is row 29 and the ink may reach row 27 at most, which
    // keeps row 28 free.
    EXPECT_LT(inkBottom, shot.height() - 2);
  }
}

TEST_F(DisplayControlTooltip, AWideTipIsBrokenAtTheHintWidth) {
  Show(u"\\mathtip{a}{x+y+z+u+v+w+p+q+r+s+t}");
  const std::optional<QPoint> tipped = PointWithTip();
  ASSERT_TRUE(tipped);
  AskTooltip(*tipped);
  ASSERT_TRUE(HintShown());
  // The size under the width limit the control starts with, to compare with the narrow tip.
  const QSize wide = control->HintWindow()->size();
  control->SetTooltipMaxWidth(60);
  AskTooltip(*tipped);
  ASSERT_TRUE(HintShown());
  EXPECT_LE(control->HintWindow()->width(), 60);
  // Being narrower would also hold for a formula cut off at the edge; the greater height shows
  // that it was broken into lines.
  EXPECT_GT(control->HintWindow()->height(), wide.height());
}

TEST_F(DisplayControlTooltip, ATextTipIsPlainTextAndTipsCanBeSwitchedOff) {
  Show(u"\\texttip{a}{<b>bold</b>}+b");
  const std::optional<QPoint> tipped = PointWithTip();
  ASSERT_TRUE(tipped);
  AskTooltip(*tipped);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(control->HintWindow()->Equation(), nullptr);
  // The tags have to come through as characters, not as formatting.
  EXPECT_EQ(control->HintWindow()->TipText(), QString("<b>bold</b>"));

  const std::optional<QPoint> plain = PointWhere([](TMathAtom& a) { return !HasTip(a); });
  ASSERT_TRUE(plain);
  // The text tip is still on the screen here, so asking over an atom without a tip also has to
  // take the old one away.
  AskTooltip(*plain);
  EXPECT_FALSE(HintShown());

  control->SetShowTooltip(false);
  // The same point showed a tip before, so the setting alone keeps it away now.
  AskTooltip(*tipped);
  EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace formulant
