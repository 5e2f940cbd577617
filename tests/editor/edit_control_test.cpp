// The editor control without a window: the command dispatcher, the read-only guard, the
// update patterns it asks of its view, text insertion and the style toggles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/toggle/toggle.h"
#include "editor/control/math_edit_control.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/text/unicode.h"
#include "tests/editor/edit_document_test_util.h"

namespace formulant {
namespace {

using testing::ReadLatex;
using testing::StreamBytes;
using C = TMathEditCommand;

// Counts what the control asks of its window.
class RecordingView : public TMathEditView {
 public:
  // Counted apart from Invalidate so that a test can tell a full refresh from a mere repaint:
  // typing raises Layouts and Repaints, while moving the selection raises only Repaints.
  void BuildLayout() override { ++Layouts; }
  // Keeps the arguments in call order, so comparing the whole vector checks both how often a
  // scroll was asked for and with which flag.
  void ScrollCaretIntoView(bool AScrollOnly) override { Scrolls.push_back(AScrollOnly); }
  void Invalidate() override { ++Repaints; }
  void UpdateCaret(bool AReset) override { Carets.push_back(AReset); }
  // The answer is the test's to choose and picks the branch of the control's update after a move:
  // with false a move repaints nothing, with true it asks for one repaint.
  bool UpdateSelectionState() override { return SelectionChanged; }
  void SetZoom(double AZoom) override { Zoom = AZoom; }
  void TakeFocus() override { ++Focus; }
  // A recognisable nonzero value: the panel test looks for 42 in the platform panel to show that
  // the handle came from the view.
  TMathWindowHandle WindowHandle() const override { return 42; }

  // No method here sets these back, so a test that asserts on them after a set-up edit or in a
  // loop has to clear them itself.
  int Layouts = 0, Repaints = 0, Focus = 0;
  std::vector<bool> Scrolls, Carets;
  bool SelectionChanged = false;
  double Zoom = 0;
};

// Writes the calls into one string, which checks their order as well as their number.
class CountingClipboard : public TMathEditClipboardCommands {
 public:
  void CopySelection() override { Log += "copy;"; }
  void CutSelection() override { Log += "cut;"; }
  void Paste() override { Log += "paste;"; }
  std::string Log;
};

// Each test gets a new control wired to a recording view and a change counter. Formulas are loaded
// into the document directly, past the control's own operations, so loading leaves Modified,
// Changes and the view's counters as they were; what they show afterwards comes from the operation
// under test.
class EditControlTest : public ::testing::Test {
 public:  // the case tables' lambdas reach in
  EditControlTest() {
    Control.SetView(&View);
    // Counts notifications separately from the Modified flag, which can't show whether a second
    // edit was announced once it is set.
    FChanged = Control.OnChange.Connect([this] { ++Changes; });
  }
  // Leaves the caret at 0, so a test that types at the end calls CaretAtEnd afterwards. It resets
  // neither Modified nor the counters.
  void Load(std::u16string_view ALatex) { Control.Document().SetList(ReadLatex(ALatex), false); }
  // A raw pointer into the document's tree. Fetch it again after an edit that may have put another
  // atom at that index.
  TMathAtom* Item(int32_t AIndex) { return Control.Document().List().Item(AIndex); }
  // The formula in the pack's own LaTeX, without the spaces the writer puts between atoms.
  std::string Latex() {
    std::string latex = Utf16ToUtf8(Control.Document().AsLatex(TLatexCompartibleMode::lcmNative, false));
    // Strips every space, even one that ends a command name, so \alpha followed by b would read
    // \alphab. The result is for comparing with expected text, not for parsing again.
    std::erase(latex, ' ');
    return latex;
  }
  // The flag says whether to go to the start, so false means the end.
  void CaretAtEnd() { Control.Document().Selection().SetCaretStart(false); }
  void SelectAll() { Control.Document().Selection().SelectAll(); }
  // Neither the document nor the control's state moved, and the view heard nothing of an edit.
  void ExpectUntouched(const TBytes& ABefore) {
    // Compares the whole native stream rather than LaTeX text. The checks below are on absolute
    // values, so a caller whose earlier steps changed something must first clear Modified, Changes
    // and Layouts.
    EXPECT_EQ(StreamBytes(Control.Document()), ABefore);
    EXPECT_FALSE(Control.Modified());
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(View.Layouts, 0);
  }

  // The order of these members matters: they are destroyed from last to first, so the connection
  // goes before the counter its handler raises, and the view outlives the control that was given
  // its address.
  RecordingView View;
  TMathEditControlCore Control;
  int Changes = 0;
  TConnection FChanged;
};

TEST_F(EditControlTest, ExecuteCommandAnswersTrueForEveryCommandAndFalseOtherwise) {
  Load(u"a+b");
  EXPECT_FALSE(Control.ExecuteCommand(C::mecUndefine));
  // The count itself is the first value past the last command, so it tests the upper edge exactly;
  // the other two lie further out.
  for (int value : {kMathEditCommandCount, 100, 255})
    EXPECT_FALSE(Control.ExecuteCommand(static_cast<C>(value))) << value;
  // Every command, whatever it does to this document, is taken.
  for (int value = 1; value < kMathEditCommandCount; ++value)
    EXPECT_TRUE(Control.ExecuteCommand(static_cast<C>(value))) << value;
}

// Seeded key sequences over a few formulas, read-only switched on and off at random: while
// read-only no command changes the document or marks the control, and the answer of
// ExecuteCommand depends only on the value.
TEST_F(EditControlTest, RandomCommandSequencesKeepTheReadOnlyPromise) {
  // The fixed seed makes a failing sequence come up again on the same standard library. The
  // generator lives outside the loop, so the formulas get different sequences.
  std::mt19937 random(20261214);
  // Both bounds of the distribution are inclusive, hence the minus one: below(10) gives 0 to 9.
  auto below = [&random](int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(random); };
  for (std::u16string_view latex :
       {u"a+b", u"x^{2}+\\frac{a}{b}", u"\\sqrt[3]{y}-(c)", u"\\begin{matrix}a&b\\\\c&d\\end{matrix}"}) {
    SCOPED_TRACE(Utf16ToUtf8(latex));
    Load(latex);
    for (int step = 0; step < 300; ++step) {
      // One step in ten on average, so about thirty switches per formula, with runs of commands in
      // both states. Modified is cleared at the switch so that its later values come from commands
      // run since.
      if (below(10) == 0) {
        Control.SetReadOnly(!Control.ReadOnly());
        Control.SetModified(false);
      }
      // Draws from 0 to the count plus one, so that 0 and the two values just past the last
      // command turn up among the valid ones.
      const int value = below(kMathEditCommandCount + 2);
      const bool readOnly = Control.ReadOnly();
      // The flag may already be set here by an edit made while writable. The promise is that a
      // read-only command leaves it as it was, not that it is false.
      const bool modified = Control.Modified();
      // Compare the tree only: selection moves stay allowed while read-only.
      const std::string before = Latex();
      const bool taken = Control.ExecuteCommand(static_cast<C>(value));
      ASSERT_EQ(taken, value > 0 && value < kMathEditCommandCount) << value;
      if (readOnly) {
        ASSERT_EQ(Latex(), before) << "command " << value;
        ASSERT_EQ(Control.Modified(), modified) << "command " << value;
      }
    }
    // The random switching may have ended in either state; the next formula has to start writable.
    Control.SetReadOnly(false);
  }
}

TEST_F(EditControlTest, MoveAtTheStartIsTakenAndTellsWhereTheCaretWentOut) {
  std::vector<TMathCaretOutDirection> outs;
  // The vector is declared before the connection and so outlives the handler that refers to it.
  TConnection caretOut = Control.OnCaretOut.Connect([&outs](TMathCaretOutDirection ADirection) { outs.push_back(ADirection); });
  Load(u"a+b");
  const TBytes before = StreamBytes(Control.Document());
  // The caret stands at 0, so neither move can go anywhere. The answer is still true because it
  // says that the command is known, not that it had an effect; the effect is told through
  // OnCaretOut, left for the first and top for the second.
  EXPECT_TRUE(Control.ExecuteCommand(C::mecMoveLeft));
  EXPECT_TRUE(Control.ExecuteCommand(C::mecMoveStart));
  ExpectUntouched(before);
  EXPECT_EQ(outs, (std::vector{TMathCaretOutDirection::mcodLeft, TMathCaretOutDirection::mcodTop}));
  // A move that went nowhere skips the after-move update altogether, down to the caret.
  EXPECT_TRUE(View.Carets.empty());

  // A move that went: the after-move pattern, without a selection change only a scroll.
  EXPECT_TRUE(Control.ExecuteCommand(C::mecMoveRight));
  EXPECT_EQ(View.Scrolls, std::vector<bool>{false});
  EXPECT_EQ(View.Carets, std::vector<bool>{false});
  EXPECT_EQ(View.Repaints, 0);
  // Still the two from before: a move that succeeds does not fire OnCaretOut.
  EXPECT_EQ(outs.size(), 2u);

  // With a selection change: a repaint, still no layout.
  View.SelectionChanged = true;
  EXPECT_TRUE(Control.ExecuteCommand(C::mecMoveSelectionRight));
  EXPECT_EQ(View.Repaints, 1);
  EXPECT_EQ(View.Layouts, 0);
  EXPECT_TRUE(Control.Document().Selection().IsSelection());
}

TEST_F(EditControlTest, ReadOnlySelectionFollowsTheOption) {
  Load(u"a+b");
  Control.SetReadOnly(true);
  // Relies on the default options, which allow selecting while read-only.
  EXPECT_TRUE(Control.CanSelectAll());
  EXPECT_TRUE(Control.MoveSelection(true));
  EXPECT_TRUE(Control.MoveCaret(true));  // caret moves work read-only

  TMathEditOptions options = Control.EditOptions();
  // This works on a copy; the control follows the new option only once the set is handed back
  // through SetEditOptions.
  options.Exclude(TMathEditOption::meoAllowReadOnlySelection);
  Control.SetEditOptions(options);
  EXPECT_FALSE(Control.CanSelectAll());
  EXPECT_FALSE(Control.SelectAll());
  EXPECT_FALSE(Control.MoveSelection(true));
  // A selection was made earlier in this test, so this shows both that none of it is left and that
  // the two refused calls made no new one.
  EXPECT_FALSE(Control.Document().Selection().IsSelection());
  EXPECT_TRUE(Control.MoveCaret(true));
}

TEST_F(EditControlTest, AnEditMarksModifiedFiresOnChangeAndRefreshesTheView) {
  int selectionChanges = 0;
  TConnection selection = Control.OnSelectionChange.Connect([&selectionChanges] { ++selectionChanges; });
  Load(u"a");
  CaretAtEnd();
  Control.InsertChar(u'b');
  // The handler was connected before Load and CaretAtEnd, yet the count is 1: only the insertion
  // through the control is announced, and it fires this event as well as OnChange.
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(Latex(), "ab");
  EXPECT_TRUE(Control.Modified());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(View.Layouts, 1);
  // An edit passes true both here and to UpdateCaret, where a plain caret move passes false to
  // both.
  EXPECT_EQ(View.Scrolls, std::vector<bool>{true});
  EXPECT_EQ(View.Repaints, 1);
  EXPECT_EQ(View.Carets, std::vector<bool>{true});
}

// Two listeners of the change and the selection events both hear an edit; once one is
// disconnected the other still hears the next.
TEST_F(EditControlTest, EveryListenerOfTheChangeEventsHearsItUntilDisconnected) {
  struct Case {
    const char* Name;
    // Returns a reference so that the handlers are connected to the control's own event.
    TEvent<>& (*Event)(TMathEditControlCore&);
  };
  const Case cases[] = {
      {"change", [](TMathEditControlCore& c) -> TEvent<>& { return c.OnChange; }},
      {"selection", [](TMathEditControlCore& c) -> TEvent<>& { return c.OnSelectionChange; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(u"a");
    CaretAtEnd();
    int first = 0, second = 0;
    // For each event, typing b takes both counters to 1. After the first connection is cut, typing
    // c takes only the second to 2.
    TConnection firstConnection = c.Event(Control).Connect([&] { ++first; });
    TConnection secondConnection = c.Event(Control).Connect([&] { ++second; });
    Control.InsertChar(u'b');
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    firstConnection.Disconnect();
    Control.InsertChar(u'c');
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Latex(), "abc");
  }
}

TEST_F(EditControlTest, CommandsReachTheDocumentAndTheView) {
  struct Case {
    C command;
    std::function<bool(EditControlTest&)> holds;
  };
  // The lambdas look at the effect, since ExecuteCommand answers true for a command that changed
  // nothing as well. The Greek and chemistry keymaps both run as custom modes and are told apart
  // by number, -1 and -6. The view gets the zoom as a factor, so mecZoom400 arrives as 4.0.
  const std::vector<Case> cases = {
      {C::mecSetLatexMode, [](auto& t) { return t.Control.Document().InputMode() == TMathInputMode::mimLatex; }},
      {C::mecSetGreekMode,
       [](auto& t) {
         return t.Control.Document().InputMode() == TMathInputMode::mimCustom &&
                t.Control.Document().CustomInputMode() == -1;
       }},
      {C::mecSetChemMode, [](auto& t) { return t.Control.Document().CustomInputMode() == -6; }},
      {C::mecZoom400, [](auto& t) { return t.View.Zoom == 4.0; }},
      {C::mecSelectAll, [](auto& t) { return t.Control.Document().Selection().IsSelection(); }},
      {C::mecInsertBreak, [](auto& t) { return t.Control.Modified(); }},
      {C::mecInsertThinSpace, [](auto& t) { return t.Latex().find("\\,") != std::string::npos; }},
      {C::mecInsertQuadSpace, [](auto& t) { return t.Latex().find("\\quad") != std::string::npos; }},
  };
  for (const Case& c : cases) {
    // One control serves all the cases and keeps its input mode and zoom between them. The formula
    // and the flag are renewed because the insertion checks read them and would otherwise pass on
    // an earlier case's edit.
    Load(u"x");
    Control.SetModified(false);
    EXPECT_TRUE(Control.ExecuteCommand(c.command));
    EXPECT_TRUE(c.holds(*this)) << static_cast<int>(c.command) << " gave " << Latex();
  }
}

TEST_F(EditControlTest, ClipboardCommandsGoToTheInstalledHandler) {
  Load(u"x");
  EXPECT_TRUE(Control.ExecuteCommand(C::mecCopy));  // none installed: taken, nothing done
  CountingClipboard clipboard;
  Control.SetClipboardCommands(&clipboard);
  for (C c : {C::mecCopy, C::mecCut, C::mecPaste}) EXPECT_TRUE(Control.ExecuteCommand(c));
  EXPECT_EQ(clipboard.Log, "copy;cut;paste;");
}

TEST_F(EditControlTest, ShortcutsRunTheirBoundCommand) {
  Load(u"a");
  CaretAtEnd();
  Control.InsertChar(u'b');
  // Runs undo, which takes back the typed b and leaves it to be redone. Unlike a known command, a
  // shortcut bound to nothing answers false, as the last check shows.
  EXPECT_TRUE(Control.ExecuteShortcut(ShortCut('Z', TShiftState{TShiftStateMember::ssCtrl})));
  EXPECT_EQ(Latex(), "a");
  EXPECT_TRUE(Control.CanRedo());
  EXPECT_FALSE(Control.ExecuteShortcut(ShortCut('Q', TShiftState{TShiftStateMember::ssCtrl, TShiftStateMember::ssAlt})));
}

TEST_F(EditControlTest, ReadOnlyRefusesEveryModifyingOperation) {
  struct Case {
    const char* name;
    std::function<void(EditControlTest&)> run;
    // Set for the operations that act on a selection. Without one they would have nothing to work
    // on, and a refusal would say little about the read-only guard.
    bool selectAll = false;
  };
  const std::vector<Case> cases = {
      {"InsertChar", [](auto& t) { t.Control.InsertChar(u'z'); }},
      {"InsertLatex", [](auto& t) { EXPECT_FALSE(t.Control.InsertLatex(u"z")); }},
      {"InsertMathML", [](auto& t) { EXPECT_FALSE(t.Control.InsertMathML(u"<math><mi>z</mi></math>")); }},
      {"DeleteChar", [](auto& t) { EXPECT_FALSE(t.Control.DeleteChar(true)); }},
      {"DeleteWord", [](auto& t) { EXPECT_FALSE(t.Control.DeleteWord(true)); }},
      {"DeleteSelection", [](auto& t) { EXPECT_FALSE(t.Control.DeleteSelection()); }, true},
      {"Group", [](auto& t) { EXPECT_FALSE(t.Control.Group()); }, true},
      {"Undo", [](auto& t) { EXPECT_FALSE(t.Control.Undo()); }},
      {"ToggleStyle", [](auto& t) { EXPECT_FALSE(t.Control.ToggleStyle(true, TFontStyle::fsBold)); }, true},
      {"SwapScripts", [](auto& t) { EXPECT_FALSE(t.Control.SwapScripts(t.Item(0))); }},
      {"DeleteAtom", [](auto& t) { EXPECT_FALSE(t.Control.DeleteAtom(t.Item(0), true)); }},
      {"ChangeVariant", [](auto& t) { EXPECT_FALSE(t.Control.ChangeVariant(t.Item(0), TMathVariant::mvBold)); }},
      {"commands",
       [](auto& t) {
         // Through the dispatcher a refused edit still answers true, while the direct calls above
         // answer false. The unchanged document is what shows the refusal here.
         for (C c : {C::mecDeletePrevChar, C::mecInsertBreak, C::mecInsertThinSpace, C::mecToggleBoldStyle,
                     C::mecReplaceCode, C::macIncBreakAlign})
           EXPECT_TRUE(t.Control.ExecuteCommand(c));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(u"x^{2}+y");
    if (c.selectAll)
      SelectAll();
    else
      CaretAtEnd();
    // The formula and the selection are prepared while writable. The counters are cleared and the
    // bytes taken after the switch, so the comparison covers nothing but the case's own operation.
    Control.SetReadOnly(true);
    Control.SetModified(false);
    Changes = 0;
    View.Layouts = 0;
    const TBytes before = StreamBytes(Control.Document());
    c.run(*this);
    ExpectUntouched(before);
    // Without this the next case would load and place its caret in a control that is still
    // read-only.
    Control.SetReadOnly(false);
  }
}

TEST_F(EditControlTest, ReadOnlyQueriesAnswerFalseAndBecomingReadOnlyEmptiesTheHistories) {
  Load(u"x^{2}+y");
  CaretAtEnd();
  Control.InsertChar(u'z');
  Control.InsertChar(u'w');
  // Two insertions and one undo leave a step on each side: z can still be undone and w redone.
  // This and the assertions below prove that the queries answer true beforehand, so their later
  // false comes from the switch.
  ASSERT_TRUE(Control.Undo());
  ASSERT_TRUE(Control.CanUndo());
  ASSERT_TRUE(Control.CanRedo());
  SelectAll();
  ASSERT_TRUE(Control.CanDeleteSelection());
  ASSERT_TRUE(Control.CanRemoveChild(Item(0), TMathChildType::mctSuperscript));

  Control.SetReadOnly(true);
  // Asks the document, not the control: the control's answer could be false just because of its
  // guard, while this shows that the history itself is empty.
  EXPECT_FALSE(Control.Document().CanUndo());
  EXPECT_FALSE(Control.Document().CanRedo());
  EXPECT_FALSE(Control.CanDeleteSelection());
  EXPECT_FALSE(Control.CanGroup());
  EXPECT_FALSE(Control.CanApplyVariant(true));
  EXPECT_FALSE(Control.CanRemoveChild(Item(0), TMathChildType::mctSuperscript));
  EXPECT_FALSE(Control.CanAddChild(Item(0), TMathChildType::mctSubscript));
  EXPECT_FALSE(Control.CanShiftBreakAlign(1));
}

TEST_F(EditControlTest, DeleteCharThatDeletesNothingIsAMoveNotAnEdit) {
  Load(u"a");
  const TBytes before = StreamBytes(Control.Document());
  EXPECT_FALSE(Control.DeleteChar(true));  // backspace at the start
  ExpectUntouched(before);
  // The caret is refreshed with false, as after a move; an edit would have passed true.
  EXPECT_EQ(View.Carets, std::vector<bool>{false});
}

TEST_F(EditControlTest, ChildOperationsThatCannotApplyDoNothing) {
  Load(u"x^{2}+f(a,b)");
  // Kept over all the refused calls, which leave the tree alone. After the removal further down
  // the atom is fetched anew.
  TMathAtom* x = Item(0);
  const TBytes before = StreamBytes(Control.Document());
  EXPECT_FALSE(Control.AddChild(x, TMathChildType::mctSuperscript));  // exists
  EXPECT_FALSE(Control.RemoveChild(x, TMathChildType::mctSubscript));  // missing
  EXPECT_FALSE(Control.RemoveChildSafety(x, TMathChildType::mctSubscript));
  EXPECT_FALSE(Control.DeleteArgument(x, 5));  // no items at all
  EXPECT_FALSE(Control.AddArgument(x, 0));
  EXPECT_FALSE(Control.SwapScripts(nullptr));
  EXPECT_FALSE(Control.RemoveChild(nullptr, TMathChildType::mctSuperscript));
  // One child of the set is enough for true. The atom has only a superscript, so subscript with
  // degree gives false and subscript with superscript gives true.
  EXPECT_FALSE(Control.CanRemoveChilds(x, TMathChildTypes{TMathChildType::mctSubscript, TMathChildType::mctDegree}));
  EXPECT_TRUE(Control.CanRemoveChilds(x, TMathChildTypes{TMathChildType::mctSubscript, TMathChildType::mctSuperscript}));
  ExpectUntouched(before);

  EXPECT_TRUE(Control.RemoveChild(x, TMathChildType::mctSuperscript));
  EXPECT_EQ(Latex(), "x+f(a,b)");
  EXPECT_TRUE(Control.AddChild(Item(0), TMathChildType::mctSubscript));
  // One for the removal and one for the addition; the refused calls above announced nothing.
  EXPECT_EQ(Changes, 2);
  // Adding a child does not scroll; removing one does.
  EXPECT_EQ(View.Scrolls, (std::vector<bool>{true}));
}

TEST_F(EditControlTest, MatrixOperationsGoThroughTheGuard) {
  Load(u"\\begin{matrix}a&b\\\\c&d\\end{matrix}");
  // The matrix operations take the concrete type. The assertion after the cast stops the test if
  // the formula was read as something else, since the later calls would then be given null.
  auto* matrix = dynamic_cast<TMathMatrixAtom*>(Item(0));
  ASSERT_NE(matrix, nullptr);
  const TBytes before = StreamBytes(Control.Document());
  // The matrix has two rows, so 9 is out of range; the next call has no matrix at all. Both are
  // refused before the document is touched.
  EXPECT_FALSE(Control.DeleteMatrixRow(matrix, 9));
  EXPECT_FALSE(Control.AddMatrixColumn(nullptr, 0));
  ExpectUntouched(before);
  EXPECT_TRUE(Control.AddMatrixRow(matrix, 0));
  EXPECT_TRUE(Control.Modified());
  EXPECT_NE(StreamBytes(Control.Document()), before);
}

TEST_F(EditControlTest, PropertyChangesRefreshOnlyWhenTheDocumentChanged) {
  Load(u"\\frac{a}{b}");
  TMathAtom* fraction = Item(0);
  // Builds the change that ChangeAtom runs on the document, whose boolean answer decides whether
  // the control refreshes. The type is captured by value because the inner lambda is used after
  // toType has returned.
  auto toType = [](TFractionType AType) {
    return [AType](TMathEditDocument& d, TMathAtom* a) { return d.ChangeFractionType(a, AType); };
  };
  EXPECT_FALSE(Control.ChangeAtom(nullptr, toType(TFractionType::ftSkewedFraction)));
  EXPECT_TRUE(Control.ChangeAtom(fraction, toType(TFractionType::ftSkewedFraction)));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(View.Layouts, 1);
  // A property change lays the formula out again but, unlike typing, asks for no scroll.
  EXPECT_TRUE(View.Scrolls.empty());
  // The same value again: the document refuses, the control stays quiet.
  EXPECT_FALSE(Control.ChangeAtom(fraction, toType(TFractionType::ftSkewedFraction)));
  EXPECT_EQ(Changes, 1);
}

TEST_F(EditControlTest, ToggleSelectionRepaintsWithoutLayoutAndDeleteAtomAlwaysRefreshes) {
  Load(u"a");
  CaretAtEnd();
  // Built by hand with two alternatives, so that its selection has another valid value to change
  // to.
  auto toggle = std::make_unique<TMathToggleAtom>();
  toggle->AddAtom(ReadLatex(u"x"));
  toggle->AddAtom(ReadLatex(u"y"));
  ASSERT_TRUE(Control.InsertAtom(std::move(toggle)));
  auto* inserted = dynamic_cast<TMathToggleAtom*>(Item(1));
  ASSERT_NE(inserted, nullptr);
  // The insertion was an edit itself and has raised all of these; from here on they count only the
  // operations under test.
  Changes = View.Layouts = View.Repaints = 0;
  View.Scrolls.clear();

  // With two alternatives, numbered 0 and 1, subtracting from 1 gives the other one. It counts as
  // a change, but the view is asked for a repaint and no layout.
  EXPECT_TRUE(Control.ChangeToggleSelection(inserted, 1 - inserted->Selection()));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(View.Layouts, 0);
  EXPECT_EQ(View.Repaints, 1);
  EXPECT_TRUE(View.Scrolls.empty());
  // Asking for the alternative already shown is refused, so Changes stays at 1.
  EXPECT_FALSE(Control.ChangeToggleSelection(inserted, inserted->Selection()));
  EXPECT_EQ(Changes, 1);

  // In contrast to the toggle, deleting an atom takes the full path of an edit: a layout and a
  // scroll with true.
  EXPECT_TRUE(Control.DeleteAtom(Item(0), true));
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(View.Layouts, 1);
  EXPECT_EQ(View.Scrolls, std::vector<bool>{true});
}

TEST_F(EditControlTest, SelectedFontnameFallsBackToTheEquationsWhereAtomsDisagreeOrInherit) {
  // Names both parts of the property, the inheriting and the value, so that one call changes the
  // two together.
  const TRootPropertyParts both{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue};
  const TMathFontName equationFont = Control.EquationProperties().GetFontname();
  Load(u"ab");
  SelectAll();
  EXPECT_EQ(Control.GetSelectedFontname(), equationFont);  // all inherit

  // Changes the first atom only. The second still inherits, so the two have no common name to
  // report.
  ASSERT_TRUE(Control.ChangeAtom(Item(0), [&](TMathEditDocument& d, TMathAtom* a) {
    return d.ChangeAtomFontname(a, false, u"Other Math", both);
  }));
  // Selects anew after each change, so that the query covers both atoms whatever the edit did to
  // the selection.
  SelectAll();
  EXPECT_EQ(Control.GetSelectedFontname(), equationFont);  // they disagree

  // Now both atoms carry the same name of their own, and that name is reported in place of the
  // equation's.
  ASSERT_TRUE(Control.ApplyToSelection(
      [&](TMathEditDocument& d) { return d.ApplyFontname(false, false, u"Other Math", both); }));
  SelectAll();
  EXPECT_EQ(Control.GetSelectedFontname(), u"Other Math");
}

TEST_F(EditControlTest, InsertLatex) {
  Load(u"a");
  CaretAtEnd();
  EXPECT_TRUE(Control.InsertLatex(u"+x^2"));
  // The writer puts the script in braces, so the text read back differs from the text inserted.
  // The whole insertion is announced once, however many atoms it brought.
  EXPECT_EQ(Latex(), "a+x^{2}");
  EXPECT_EQ(Changes, 1);

  Control.SetModified(false);
  Changes = 0;
  View.Layouts = 0;
  const TBytes before = StreamBytes(Control.Document());
  // Each text breaks off early: an open brace, a fraction without its end, an environment never
  // closed. The parse has to fail before the document is touched, or part of the text would
  // remain.
  for (std::u16string_view bad : {u"{x", u"\\frac{a", u"\\begin{matrix}a"}) {
    EXPECT_FALSE(Control.InsertLatex(bad)) << Utf16ToUtf8(bad);
    ExpectUntouched(before);
  }
}

// An insert of nothing over a selection answers false, as nothing went in, but the selection
// is deleted first: the control is modified, tells its listeners once and lays the formula out.
TEST_F(EditControlTest, AnInsertOfNothingOverTheSelectionShowsTheSelectionGone) {
  struct Case {
    const char* Name;
    std::function<bool()> Insert;
  };
  const Case cases[] = {
      {"no atoms", [&] { return Control.InsertAtoms({}); }},
      {"an empty LaTeX text", [&] { return Control.InsertLatex(u""); }},
      {"an empty group", [&] { return Control.InsertLatex(u"{}"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(u"a+b");
    // Selects from position 1 to 3, the plus sign and b of a+b, so deleting the selection leaves
    // a.
    Control.Document().Selection().SetNumbers(1, 3);
    Control.SetModified(false);
    Changes = 0;
    View.Layouts = 0;
    EXPECT_FALSE(c.Insert());
    EXPECT_EQ(Latex(), "a");
    EXPECT_TRUE(Control.Modified());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(View.Layouts, 1);
    // Without a selection nothing changes and nobody hears of it.
    const TBytes before = StreamBytes(Control.Document());
    Control.SetModified(false);
    Changes = 0;
    View.Layouts = 0;
    // The same insertion again, now with the selection gone: there is nothing to delete and
    // nothing to put in, so the answer is the same false but no change goes with it.
    EXPECT_FALSE(c.Insert());
    ExpectUntouched(before);
  }
}

TEST_F(EditControlTest, InsertLatexExpression) {
  Load(u"a");
  Control.SetReadOnly(true);
  // Read-only answers before the template is read: a broken one raises nothing.
  EXPECT_FALSE(Control.InsertLatexExpression(u"\\frac{"));
  // The empty cache shows that the refused call did not store a template either.
  EXPECT_EQ(Control.TemplateCache().Count(), 0u);
  Control.SetReadOnly(false);
  // When writable, a broken template raises the parser's exception, where InsertLatex answers
  // false for broken text.
  EXPECT_THROW(Control.InsertLatexExpression(u"\\frac{"), EMathParserException);
  CaretAtEnd();
  EXPECT_TRUE(Control.InsertLatexExpression(u"\\sqrt{x}"));
  EXPECT_EQ(Latex(), "a\\sqrt{x}");
}

TEST_F(EditControlTest, InsertMathML) {
  struct Case {
    std::u16string_view text;
    bool ok;
    // The whole formula afterwards, so a refused text is expected to leave the original a.
    const char* latex;
  };
  // The last text declares an entity of its own. It is refused as a whole, and nothing of the
  // entity's replacement reaches the formula.
  const std::vector<Case> cases = {
      {u"<math><mi>y</mi></math>", true, "ay"},
      // A named entity the XML parser alone rejects.
      {u"<math><mi>&alpha;</mi></math>", true, "a\\alpha"},
      {u"<math><mi>y</mi>", false, "a"},
      {u"<b>x</b>", false, "a"},
      {u"", false, "a"},
      {u"<!DOCTYPE math [<!ENTITY e \"yy\">]><math><mi>&e;</mi></math>", false, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    Load(u"a");
    CaretAtEnd();
    Control.SetModified(false);
    EXPECT_EQ(Control.InsertMathML(c.text), c.ok);
    EXPECT_EQ(Latex(), c.latex);
    EXPECT_EQ(Control.Modified(), c.ok);
  }
}

TEST_F(EditControlTest, ToggleStyleSetsUnlessShownThroughoutThenClears) {
  Load(u"xy");
  SelectAll();
  EXPECT_TRUE(Control.ToggleStyle(false, TFontStyle::fsBold));
  EXPECT_TRUE(Control.Document().GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  // The command goes the same way as the direct call: bold is now shown throughout the selection,
  // so this second toggle clears it.
  EXPECT_TRUE(Control.ExecuteCommand(C::mecToggleBoldStyle));
  EXPECT_FALSE(Control.Document().GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  EXPECT_EQ(Changes, 2);
}

TEST_F(EditControlTest, ToggleAtomStyleFollowsTheAtomsVariant) {
  Load(u"x");
  EXPECT_FALSE(Control.ToggleAtomStyle(nullptr, TFontStyle::fsBold));
  ASSERT_TRUE(Control.ToggleAtomStyle(Item(0), TFontStyle::fsBold));
  // The atom holds a variant, not separate style flags, so the variant is converted before looking
  // for bold.
  EXPECT_TRUE(MathVariantToFontStyles(Item(0)->GetVariant(), true).Contains(TFontStyle::fsBold));
  ASSERT_TRUE(Control.ToggleAtomStyle(Item(0), TFontStyle::fsBold));
  EXPECT_FALSE(MathVariantToFontStyles(Item(0)->GetVariant(), true).Contains(TFontStyle::fsBold));
}

TEST_F(EditControlTest, LatexModeTextConvertsThroughTheControlsHelper) {
  Load(u"");
  EXPECT_TRUE(Control.ExecuteCommand(C::mecSetLatexMode));
  // Typed key by key, as a user would. In this mode the letters gather as text, and they become
  // the symbol only when ConvertLatex is run over the selection.
  for (char16_t ch : std::u16string_view(u"\\alpha")) Control.InsertChar(ch);
  SelectAll();
  EXPECT_TRUE(Control.ConvertLatex());
  EXPECT_EQ(Latex(), "\\alpha");
}

TEST(EditDocumentHelperTest, ConvertLatexEmptiesTheAtomsOnFailure) {
  TLatexReadOptions options;
  TEditDocumentHelper helper(options);
  TMathAtomArray atoms;
  EXPECT_TRUE(helper.ConvertLatex(u"a+b", true, atoms));
  EXPECT_EQ(atoms.size(), 3u);
  // The array still holds the three atoms of the first call, so finding it empty afterwards proves
  // that the failure cleared it.
  EXPECT_FALSE(helper.ConvertLatex(u"\\frac{a", true, atoms));
  EXPECT_TRUE(atoms.empty());
}

TEST_F(EditControlTest, PanelCommandsWithoutAPlatformPanelDoNothing) {
  Load(u"a");
  // No factory for a platform panel is set in this test, so there is nothing to show or hide; the
  // commands are still taken, as every known one is.
  for (C c : {C::mecShowMathPanel, C::mecToggleMathPanel, C::mecHideMathPanel})
    EXPECT_TRUE(Control.ExecuteCommand(c));
  EXPECT_EQ(Control.MathPanel(), nullptr);
  EXPECT_FALSE(Control.CreateMathPanelIfPossible());
}

// A platform panel that only keeps what the panel hands it: the owner window and the sink.
class SinkControl : public TMathInputControl {
 public:
  // The panel takes ownership of this object through a unique_ptr, so it reports its own address
  // for the test to reach it later.
  explicit SinkControl(SinkControl** ASelf) { *ASelf = this; }
  void SetOwnerWindow(TMathWindowHandle AWindow) override { Owner = AWindow; }
  void Show() override {}
  void Hide() override {}
  void Clear() override {}
  void SetCaptionText(std::u16string_view) override {}
  void EnableAutoGrow(bool) override {}
  void EnableExtendedButtons(bool) override {}
  void SetPosition(int32_t, int32_t, int32_t, int32_t) override {}
  void SetPreviewHeight(int32_t) override {}
  // Shares ownership of the sink until Unadvise releases it. One sink is kept at a time, so a
  // constant serves as the cookie.
  int32_t Advise(std::shared_ptr<TMathInputPanelEvents> ASink) override {
    Sink = std::move(ASink);
    return 1;
  }
  void Unadvise(int32_t) override { Sink.reset(); }

  TMathWindowHandle Owner = 0;
  std::shared_ptr<TMathInputPanelEvents> Sink;
};

TEST_F(EditControlTest, PanelInputIsInsertedAndTheWindowTakesTheFocus) {
  // The factory is set for the whole process and its lambda refers to a local of this test. A
  // destructor takes it away even when an ASSERT leaves the test early, so it can't be called
  // later or affect the test that expects no panel.
  struct FactoryReset {
    ~FactoryReset() { SetMathInputControlFactory(nullptr); }
  } reset;
  SinkControl* platform = nullptr;
  SetMathInputControlFactory([&platform] { return std::make_unique<SinkControl>(&platform); });
  Load(u"a");
  CaretAtEnd();
  EXPECT_TRUE(Control.ExecuteCommand(C::mecToggleMathPanel));
  ASSERT_NE(Control.MathPanel(), nullptr);
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(Control.MathPanel()->Visible());
  EXPECT_EQ(platform->Owner, TMathWindowHandle{42});
  // Plays the part of the platform: the event goes through the sink to the panel and on to the
  // control, which inserts the MathML at the caret. The named entity is resolved on this path too.
  platform->Sink->Invoke(static_cast<int32_t>(TMathInputEventId::mieInsert), {u"<math><mi>&beta;</mi></math>"});
  EXPECT_EQ(Latex(), "a\\beta");
  EXPECT_EQ(View.Focus, 1);
  EXPECT_FALSE(Control.MathPanel()->Visible());  // an insert closes the panel
  // The panel can be shown again after an insert has closed it, and toggling a visible one hides
  // it.
  EXPECT_TRUE(Control.ExecuteCommand(C::mecShowMathPanel));
  EXPECT_TRUE(Control.MathPanel()->Visible());
  EXPECT_TRUE(Control.ExecuteCommand(C::mecToggleMathPanel));
  EXPECT_FALSE(Control.MathPanel()->Visible());
}

}  // namespace
}  // namespace formulant
