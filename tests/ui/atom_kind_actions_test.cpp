// The commands on the structure around the caret, on a real editor control: when each is
// enabled and checked at a place in a formula, what each does to the formula (and that Undo
// takes it back), the dialog commands asking and remembering their values, and the box's
// line colour.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/text/unicode.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/ui/dialog_test_app.h"
#include "ui/actions/action_factory.h"
#include "ui/actions/atom_kinds/atom_kind_action.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/actions/atom_kinds/boxed_line_color_action.h"
#include "ui/dialogs/boxes/move_prop_form.h"
#include "ui/dialogs/boxes/raise_prop_form.h"
#include "ui/dialogs/boxes/resize_prop_form.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/boxes/sqrt_shifts_form.h"
#include "ui/dialogs/characters/delimiter_form.h"
#include "ui/dialogs/characters/fenced_delims_form.h"
#include "ui/dialogs/characters/stretch_char_form.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/operators/op_break_form.h"
#include "ui/dialogs/operators/op_class_form.h"
#include "ui/dialogs/operators/op_delimiter_form.h"
#include "ui/dialogs/operators/op_size_form.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

using F = TAtomKindFamily;
// FamilyOf and ClassOf answer for this id themselves and do not pass it to AtomKindActionRow. Its
// action is the one class in the factories that is not a TCustomMathAtomKindAction, which the
// table test at the end checks by a cast. A new command outside that base class would need the
// same special treatment in both helpers.
constexpr TMathStringId kLineColorId = kStrBorderColor;

// The formula in the pack's own LaTeX.
std::u16string LatexOf(TMathEditControlCore& AControl) {
  // Both sides of a text comparison go through this call, the control by Latex() and the expected
  // formula by Rewritten(). The mode and the flag must therefore stay the same for both, or equal
  // formulas could come out spelled differently.
  return AControl.Document().AsLatex(TLatexCompartibleMode::lcmNative, false);
}

// Replaces the whole formula and leaves the control writable, unmodified and without undo history.
// The assertion returns from this helper only: after LaTeX that cannot be inserted the failure is
// recorded, the resets below are skipped, and the calling test carries on. A test that wants the
// control read-only has to set that after loading, because the last steps here turn it off.
void LoadInto(TMathEditControlCore& AControl, std::u16string_view ALatex) {
  // The control's present width type and width are handed back to it, so that loading another
  // formula does not bring in a different document width.
  AControl.ClearAll(false, AControl.DocumentWidthType(), AControl.DocumentWidth(), false);
  ASSERT_TRUE(AControl.InsertLatex(ALatex)) << Utf16ToUtf8(ALatex);
  // The insertion leaves no undo step behind: turning read-only empties the history.
  AControl.SetReadOnly(true);
  // Read-only was wanted just for its effect on the history. Left on, it would disable the
  // commands, as NothingIsEnabledWhileReadOnlyOrNotAllowed shows.
  AControl.SetReadOnly(false);
  // Tests read Modified() as proof that a command did or did not edit. If the flag were still set
  // from the insertion, the check in RunEditCase would hold without any edit, and the tests that
  // expect an untouched formula would fail.
  AControl.SetModified(false);
}

// A formula as the editor writes it after reading it: what the commands' results are
// compared with.
std::string Rewritten(std::u16string_view ALatex) {
  // A separate core without a widget does the rewriting, so the control under test keeps its
  // formula, its caret and its undo step while the expected text is worked out. RunEditCase relies
  // on this, since it calls Undo after the comparison.
  TMathEditControlCore scratch;
  LoadInto(scratch, ALatex);
  return Utf16ToUtf8(LatexOf(scratch));
}

// The family a command's row belongs to (the line colour: the box).
F FamilyOf(TMathStringId AId) { return AId == kLineColorId ? F::akfBoxed : AtomKindActionRow(AId).Family; }

// The class of an object as the compiler names it, without its namespace.
std::string DynamicClassName(const QObject& AObject) {
  // With no buffer passed in, __cxa_demangle allocates the result with malloc and reports success
  // as status 0. On failure the raw type name is used instead, so the comparison in the table test
  // fails with a readable text rather than on a null pointer.
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(AObject).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(AObject).name();
  // The name has been copied into the string by now, so the buffer can go. Freeing a null pointer
  // does nothing, which covers a failed demangling.
  std::free(demangled);
  // For a name such as "formulant::TMathKernSizeAction" the last "::" is at 9, and the text from
  // 11 on is the class name. A name without "::" needs its own branch: npos + 2 wraps round to 1
  // and would cut off the first letter.
  return name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
}

// The class name is the link between an id and its factory. Make compares it with the ClassName of
// the factory entries, because the tests learn an action's id only from an action that has already
// been created.
std::u16string_view ClassOf(TMathStringId AId) {
  return AId == kLineColorId ? u"TMathLineColorBoxedAction" : AtomKindActionRow(AId).ClassName;
}

// One row for RunEditCase. X counts parts from 0, with -1 for the structure itself, whereas the
// option of \toggle in LaTeX counts from 1: choosing the argument at X 1 is expected to give
// \toggle[2]{a}{b}.
struct EditCase {
  const char16_t* Latex;
  TMathStringId Id;
  int32_t X;
  const char16_t* Expected;  // read and written back by the editor before comparing
};

// Googletest builds a new fixture for each test, so window, control and actions are not shared
// between tests. The usual order is Load, PlaceCaret, Make, trigger. Make has to follow PlaceCaret
// because it computes the enabled and checked state for the place where the caret is at that
// moment.
class AtomKindActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, so this call must
    // stay ahead of the window. The owner object is created even earlier, with the fixture, which
    // is possible because it is a plain QObject and no widget.
    testing::UiTestApp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // The window is the parent of the control and of the layout and deletes both. The control
    // member is a plain pointer that must not be used after window.reset() and must not be deleted
    // separately.
    control = new TMathEditControl(window.get());
    layout->addWidget(control);
    window->resize(500, 300);
    window->show();
  }
  void TearDown() override {
    // The runner is global and outlives a test, while the runners set below capture local
    // variables of their test by reference. Clearing it keeps a later test from calling into
    // variables that no longer exist.
    SetModalRunner({});
    // The default panel is shared by all tests as well. The panel-off pass switches it off, and an
    // assertion can end that pass early, so it is switched on again here whatever happened.
    DefaultControlPanel().Enabled = true;
    // The actions are children of owner and were bound to the control, so they go first, while the
    // control still exists. Without the explicit resets the members would be destroyed in reverse
    // order of declaration, the window before owner.
    owner.reset();
    window.reset();
  }

  // The model inside the widget. Caret moves, undo and loading go through it, while the finder and
  // the actions are given the widget, so both ways lead to the same formula.
  TMathEditControlCore& Core() { return control->Model(); }
  void Load(std::u16string_view ALatex) { LoadInto(Core(), ALatex); }
  std::string Latex() { return Utf16ToUtf8(LatexOf(Core())); }
  // The document as bytes shows changes that the LaTeX text may not, such as the alignment of a
  // part, so this is what the Undo checks compare.
  TBytes Stream() { return testing::StreamBytes(Core().Document()); }

  // The caret goes, stop by stop from the start, to the AOccurrence-th place where the family
  // finds its atom with the part AX.
  bool PlaceCaret(F AFamily, int32_t AX, int AOccurrence = 0) {
    // Starting from the beginning makes the result independent of where the caret was, so the
    // occurrence number has the same meaning on a second call. The loop tests a stop before moving
    // on, so an atom found right at the start counts too.
    Core().MoveCaretStart(true);
    do {
      // The place is judged by FindAtomKindTarget itself and not by counting characters. A row's X
      // therefore means exactly what that search reports at a caret stop.
      const TAtomKindTarget target = FindAtomKindTarget(control, AFamily);
      // The decrement comes last in the chain, so only a matching stop uses up a count. With
      // AOccurrence 1 the first match compares 1 with 0, fails and leaves 0, and the next match
      // succeeds. Matching stops are counted, not different atoms: two stops with the same atom
      // and the same X would count as two.
      if (target.Atom && target.X == AX && AOccurrence-- == 0) return true;
    } while (Core().MoveCaret(true));
    // The caret could not move any further and now stands where the walk ended, not where it was
    // before the call. Callers check the result before they make an action.
    return false;
  }
  // Null when the caret is in no structure of the family. The tests look the atom up again after a
  // command or an Undo instead of keeping an earlier pointer, so they do not depend on whether the
  // edit replaced the object.
  TMathAtom* Found(F AFamily) { return FindAtomKindTarget(control, AFamily).Atom; }

  // The command of the id as the action module makes it, bound to the control and updated.
  TCustomMathAction* Make(TMathStringId AId) {
    for (const TMathActionFactoryEntry& entry : AtomKindActionFactories())
      if (entry.ClassName == ClassOf(AId)) {
        // A new action on every call, owned by owner until TearDown. Values kept by one action are
        // not seen through another made for the same id, so a test about a remembered answer has
        // to hold on to a single pointer.
        TCustomMathAction* action = entry.Create(owner.get());
        action->SetControl(control);
        // The state is computed for the present caret and formula. Tests that read isEnabled or
        // isChecked again after a command call UpdateTarget once more first, as is done with left
        // and top further down.
        action->UpdateTarget(control);
        return action;
      }
    // The failure is recorded without leaving the test, and the caller gets null. CheckStates
    // asserts on that, and MakeAs reports it through its cast.
    ADD_FAILURE() << "no factory for " << AId;
    return nullptr;
  }
  // The concrete type is needed to reach the fields that hold a command's kept values, such as
  // Size or Delimiter. A missing factory and a factory that makes another class both end as null
  // here. The check is an EXPECT because the fatal assertions of googletest return without a value
  // and do not compile in a function that returns one.
  template <class TAction>
  TAction* MakeAs(TMathStringId AId) {
    auto* action = dynamic_cast<TAction*>(Make(AId));
    EXPECT_NE(action, nullptr) << AId;
    return action;
  }

  // The command at the place changes the formula to the expected one, marks the control
  // modified, and one Undo brings the formula back.
  void RunEditCase(const EditCase& c) {
    // All rows of a table run through the same lines, so the trace is what tells which formula and
    // which command id a failure belongs to.
    SCOPED_TRACE(Utf16ToUtf8(c.Latex) + " #" + std::to_string(c.Id));
    Load(c.Latex);
    // The assertion leaves only this helper, so the loop that calls it goes on with the next row.
    // The tests that have these steps in their own loop end at the first such failure.
    ASSERT_TRUE(PlaceCaret(FamilyOf(c.Id), c.X));
    // Taken after loading and before the command, so this is the state that the single Undo below
    // has to reach.
    const TBytes before = Stream();
    TCustomMathAction* action = Make(c.Id);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    // Both texts have passed through the same reader and writer, so a row may spell its expected
    // formula in any way the editor reads. For \sqrt{y} with the degree command, the control's
    // text is compared with \sqrt[\placeholder]{y} as a fresh core writes it.
    EXPECT_EQ(Latex(), Rewritten(c.Expected));
    EXPECT_TRUE(Core().Modified());
    // One call is part of the requirement. A command that recorded its change as two steps would
    // leave the formula halfway, and the comparison of the bytes would fail.
    ASSERT_TRUE(Core().Undo());
    EXPECT_EQ(Stream(), before);
  }

  std::unique_ptr<QObject> owner = std::make_unique<QObject>();
  std::unique_ptr<QWidget> window;
  TMathEditControl* control = nullptr;
};

// ---- enabled and checked ----

struct StateCase {
  // A row gives a place and the state expected there, and nothing is triggered. X is handed to
  // PlaceCaret, so a part number at which the family is not found is reported as a missing place
  // and not as a disabled command.
  const char16_t* Latex;
  TMathStringId Id;
  int32_t X;  // the part the caret is in, -1 on the structure itself
  bool Enabled, Checked;
};

// Stands outside the fixture and gets the fixture's work through two callbacks, which lets the
// read-only test add its obstacles around the same checks. APlace must run before AMake, because a
// new action reads its state from the caret at once.
void CheckStates(std::span<const StateCase> ACases,
                 const std::function<TCustomMathAction*(TMathStringId)>& AMake,
                 const std::function<bool(const StateCase&)>& APlace) {
  for (const StateCase& c : ACases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Latex) + " #" + std::to_string(c.Id) + " X " + std::to_string(c.X));
    if (!APlace(c)) {
      // A missing place spoils just its own row, so the loop continues. A missing action ends the
      // whole table by the assertion below, since the state checks would dereference it.
      ADD_FAILURE() << "no such place";
      continue;
    }
    TCustomMathAction* action = AMake(c.Id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isEnabled(), c.Enabled);
    EXPECT_EQ(action->isChecked(), c.Checked);
  }
}

TEST_F(AtomKindActions, EnabledAndCheckedFollowTheStructureAndThePlaceOfTheCaret) {
  // Rows that differ only in X fix the part the caret plays. In the fence of two arguments, adding
  // a first argument is enabled at -1 and off at 1, while adding before, adding after and deleting
  // are off at -1 and enabled at 1. The toggle rows follow the same pattern. A command checked in
  // one of these rows is also enabled there.
  const StateCase cases[] = {
      // A plain fraction: it may become skewed or linear, its bar may go, its parts align.
      {u"\\frac{a}{b}", kStrChangeToStackedFraction, -1, false, false},
      {u"\\frac{a}{b}", kStrChangeToSkewedFraction, -1, true, false},
      {u"\\frac{a}{b}", kStrChangeToLinearFraction, -1, true, false},
      {u"\\frac{a}{b}", kStrFractionBar, -1, true, true},
      {u"\\frac{a}{b}", kStrBarThickness, -1, true, false},
      {u"\\frac{a}{b}", kStrFractionParentAlignAction, -1, false, false},  // no part under the caret
      {u"\\frac{a}{b}", kStrFractionParentAlignAction, 0, true, true},     // the numerator inherits its alignment
      {u"\\frac{a}{b}", kStrFractionDefaultAlignAction, 0, true, false},
      {u"\\frac{a}{b}", kStrFractionLeftAlignAction, 1, true, false},
      // A stack: neither skewed nor linear, no rule to thicken; the bar may come back.
      {u"\\stack{a}{b}", kStrChangeToStackedFraction, -1, false, false},
      {u"\\stack{a}{b}", kStrChangeToSkewedFraction, -1, false, false},
      {u"\\stack{a}{b}", kStrChangeToLinearFraction, -1, false, false},
      {u"\\stack{a}{b}", kStrFractionBar, -1, true, false},
      {u"\\stack{a}{b}", kStrBarThickness, -1, false, false},
      {u"\\tfrac{a}{b}", kStrFractionBar, -1, true, true},
      {u"\\tstack{a}{b}", kStrFractionBar, -1, true, false},
      // Skewed and linear fractions may become stacked again, never take the bar command.
      {u"\\sfrac{a}{b}", kStrChangeToStackedFraction, -1, true, false},
      {u"\\sfrac{a}{b}", kStrChangeToSkewedFraction, -1, false, false},
      {u"\\sfrac{a}{b}", kStrChangeToLinearFraction, -1, true, false},
      {u"\\sfrac{a}{b}", kStrFractionBar, -1, false, false},
      {u"\\lfrac{a}{b}", kStrChangeToLinearFraction, -1, false, false},
      {u"\\lfrac{a}{b}", kStrChangeToSkewedFraction, -1, true, false},
      // A fenced group of two arguments with stretched brackets.
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddArgAction, -1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddArgBeforeAction, -1, false, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddArgAfterAction, -1, false, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedDeleteArgAction, -1, false, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddArgAction, 1, false, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddArgBeforeAction, 1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddArgAfterAction, 1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedDeleteArgAction, 1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrRemoveEnclosingCharactersAndSeparators, -1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedRemoveLeftDelimAction, -1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedAddLeftDelimAction, -1, false, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrChangeDelimiters, 0, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedStretchBracketsAction, -1, true, true},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrFencedMatchBracketsAction, -1, true, false},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrCustomBracketsSize, -1, true, false},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedStretchBracketsAction, -1, true, false},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedMatchBracketsAction, -1, false, false},  // matching needs stretching first
      // Without a left delimiter: it can be added, not removed.
      {u"\\fenced[.)]{a} \\endfenced", kStrFencedRemoveLeftDelimAction, -1, false, false},
      {u"\\fenced[.)]{a} \\endfenced", kStrFencedAddLeftDelimAction, -1, true, false},
      {u"\\fenced[.)]{a} \\endfenced", kStrFencedRemoveRightDelimAction, -1, true, false},
      {u"\\fenced[.)]{a} \\endfenced", kStrFencedAddRightDelimAction, -1, false, false},
      // A toggle with the caret on it: only a first argument and the removal.
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgAction, -1, true, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgBeforeAction, -1, false, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgAfterAction, -1, false, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleDeleteArgAction, -1, false, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrSelectArgument, -1, false, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrRemoveToggle, -1, true, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgAction, 0, false, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgBeforeAction, 0, true, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleDeleteArgAction, 1, true, false},
      {u"\\toggle{a}{b} \\endtoggle", kStrSelectArgument, 0, true, true},  // the shown argument
      {u"\\toggle{a}{b} \\endtoggle", kStrSelectArgument, 1, true, false},
      {u"\\toggle[2]{a}{b} \\endtoggle", kStrSelectArgument, 1, true, true},
      // A box with its four edges.
      {u"\\boxed{x}", kStrTopEdge, -1, true, true},
      {u"\\boxed{x}", kStrLeftEdge, -1, true, true},
      {u"\\boxed{x}", kStrHorizontalStrike, -1, true, false},
      {u"\\boxed{x}", kStrCircle, -1, true, false},
      {u"\\boxed{x}", kStrBorderColor, -1, true, false},
      {u"\\boxed{x}", kStrRemoveBorders, -1, true, false},
      // An n-ary operator with both limits.
      {u"\\sum_{i}^{n}", kStrNAryUpperLimitAction, -1, true, true},
      {u"\\sum_{i}^{n}", kStrNAryLowerLimitAction, -1, true, true},
      {u"\\sum", kStrNAryUpperLimitAction, -1, true, false},
      {u"\\sum", kStrNAryLowerLimitAction, -1, true, false},
      {u"\\sum", kStrDefaultStretch, -1, true, true},
      {u"\\sum", kStrStretchNAryOperator, -1, true, false},
      {u"\\sum", kStrNAryPropertiesAction, -1, true, false},
      // Scripts.
      {u"x_{1}^{2}", kStrRemoveSubscript, -1, true, false},
      {u"x_{1}^{2}", kStrRemoveSuperscript, -1, true, false},
      {u"x_{1}^{2}", kStrRemovePresubscript, -1, false, false},
      {u"x_{1}^{2}", kStrRemovePresuperscript, -1, false, false},
      {u"x_{1}^{2}", kStrRemoveScripts, -1, true, false},
      {u"x_{1}^{2}", kStrSwapScripts, -1, true, false},
      {u"x_{1}^{2}", kStrAlignScripts, -1, true, false},
      {u"x_{1}^{2}", kStrDefaultLimitsLocation, -1, true, true},  // the default place of the limits
      {u"x_{1}^{2}", kStrLimitsAboveAndBelow, -1, true, false},
      {u"x_{1}^{2}", kStrLimitsAtTheSide, -1, true, false},
      // Radicals with and without a degree.
      {u"\\sqrt{y}", kStrRemoveRadical, -1, true, false},
      {u"\\sqrt{y}", kStrRadicalDegree, -1, true, false},
      {u"\\sqrt{y}", kStrDegreeShifts, -1, false, false},
      {u"\\sqrt[3]{y}", kStrRadicalDegree, -1, true, true},
      {u"\\sqrt[3]{y}", kStrDegreeShifts, -1, true, false},
      // The stretch stack and the set: a text can go only when the other one is there.
      {u"\\xrightarrow[b]{a}", kStrRemoveCharacterAboveText, -1, true, false},
      {u"\\xrightarrow[b]{a}", kStrUpperText, -1, true, true},
      {u"\\xrightarrow[b]{a}", kStrLowerText, -1, true, true},
      {u"\\xrightarrow{a}", kStrRemoveCharacterAboveText, -1, false, false},
      {u"\\xrightarrow{a}", kStrRemoveCharacterBelowText, -1, true, false},
      {u"\\xrightarrow{a}", kStrLowerText, -1, true, false},
      {u"\\xrightarrow[b]{a}", kStrStretchStackParentAlignAction, 0, true, true},
      {u"\\xrightarrow[b]{a}", kStrStretchStackParentAlignAction, -1, false, false},
      {u"\\overset{a}{b}", kStrSetOverAction, -1, true, true},
      {u"\\overset{a}{b}", kStrSetUnderAction, -1, true, false},
      {u"\\overset{a}{b}", kStrSetParentAlignAction, 1, true, true},
      {u"\\overset{a}{b}", kStrSetDefaultAlignAction, 1, true, false},
      // The wrappers.
      {u"\\overline{x}", kStrAboveBase, -1, true, true},
      {u"\\overline{x}", kStrBelowBase, -1, true, false},
      {u"\\phantom{x}", kStrWidthPhantom, -1, true, false},  // a full phantom keeps all three
      {u"\\phantom{x}", kStrHeightPhantom, -1, true, false},
      {u"\\hphantom{x}", kStrWidthPhantom, -1, true, false},  // height and depth set to 0
      {u"\\hphantom{x}", kStrHeightPhantom, -1, true, true},
      {u"\\hphantom{x}", kStrDepthPhantom, -1, true, true},
      {u"\\hat{x}", kStrDefaultAccentStretch, -1, true, true},
      {u"\\hat{x}", kStrStretchAccent, -1, true, false},
      {u"\\mathrlap{x}", kStrRightOverlap, -1, true, true},
      {u"\\mathrlap{x}", kStrLeftOverlap, -1, true, false},
      {u"\\smash{x}", kStrAllSmash, -1, true, true},
      {u"\\smash{x}", kStrHeightSmash, -1, true, false},
      {u"\\rule{1em}{2em}", kStrRuleVisible, -1, true, true},
      {u"\\kern 1em", kStrKernSizeAction, -1, true, false},
      {u"\\mathchoice{a}{b}{c}{d}", kStrRemoveChoice, -1, true, false},
      {u"\\vcenter{x}", kStrRemoveVerticalCenter, -1, true, false},
      {u"\\raise 1em{x}", kStrRaiseLowerProperties, -1, true, false},
      {u"\\mathbin{x}", kStrSpecialClassProperties, -1, true, false},
  };
  CheckStates(cases, [this](TMathStringId AId) { return Make(AId); },
              [this](const StateCase& c) {
                // The formula is loaded anew for each row even where the previous row used the
                // same one, so rows can be added, removed or reordered without affecting one
                // another.
                Load(c.Latex);
                return PlaceCaret(FamilyOf(c.Id), c.X);
              });
}

// Read-only, a switched-off panel or a disabled command: nothing is enabled, nothing checked.
TEST_F(AtomKindActions, NothingIsEnabledWhileReadOnlyOrNotAllowed) {
  // Each of these commands is enabled at the same kind of place in other tests of this file, and
  // several, such as the fraction bar and the top edge, are checked there too. A false here
  // therefore comes from the obstacle and not from the formula. A row added without such a
  // counterpart would prove nothing.
  const StateCase cases[] = {
      {u"\\frac{a}{b}", kStrChangeToSkewedFraction, -1, false, false},        {u"\\frac{a}{b}", kStrFractionBar, -1, false, false},
      {u"\\frac{a}{b}", kStrFractionParentAlignAction, 0, false, false},         {u"\\boxed{x}", kStrTopEdge, -1, false, false},
      {u"\\boxed{x}", kStrBorderColor, -1, false, false},          {u"\\fenced{a}{b} \\endfenced", kStrFencedAddArgAction, -1, false, false},
      {u"\\fenced{a}{b} \\endfenced", kStrRemoveEnclosingCharactersAndSeparators, -1, false, false}, {u"\\toggle{a}{b} \\endtoggle", kStrSelectArgument, 0, false, false},
      {u"x_{1}^{2}", kStrRemoveSubscript, -1, false, false},           {u"x_{1}^{2}", kStrDefaultLimitsLocation, -1, false, false},
      {u"\\sum_{i}^{n}", kStrNAryUpperLimitAction, -1, false, false},       {u"\\kern 1em", kStrKernSizeAction, -1, false, false},
  };
  // The obstacles are applied one at a time, so each has to be enough by itself. The trace prints
  // them as 0 for read-only, 1 for the panel and 2 for the disabled command.
  enum class Way { ReadOnly, PanelOff, Disabled };
  for (Way way : {Way::ReadOnly, Way::PanelOff, Way::Disabled}) {
    SCOPED_TRACE(static_cast<int>(way));
    CheckStates(
        cases,
        [&](TMathStringId AId) {
          TCustomMathAction* action = Make(AId);
          if (way == Way::Disabled) {
            // Make has already updated the action while it was still allowed. The update after
            // this line is what brings the disabled setting into the state that CheckStates reads.
            action->SetDisabled(true);
            action->UpdateTarget(control);
          }
          return action;
        },
        [&](const StateCase& c) {
          // The previous row of the read-only pass left the control read-only. It has to be
          // writable before Load, which inserts the formula before it resets the flag itself.
          Core().SetReadOnly(false);
          Load(c.Latex);
          const bool placed = PlaceCaret(FamilyOf(c.Id), c.X);
          // This must come after Load, whose last steps turn read-only off. Set any earlier, the
          // obstacle would be gone before the action is made, and the rows would find their
          // commands enabled.
          Core().SetReadOnly(way == Way::ReadOnly);
          // Written in every pass and not just in the panel's own, so the pass that follows the
          // switched-off panel starts with it on again.
          DefaultControlPanel().Enabled = way != Way::PanelOff;
          return placed;
        });
  }
  Core().SetReadOnly(false);
}

// Where the caret is in no structure of a family, no command of it is enabled, and
// triggering it changes nothing.
TEST_F(AtomKindActions, WithoutTheStructureEveryCommandIsDisabledAndDoesNothing) {
  // The plain letter leaves nearly everything to be tried, and the other two formulas add a
  // structure that belongs to another family than most commands. Which commands are left out is
  // not listed: the search at the start of the formula decides it for each family.
  for (std::u16string_view latex : {u"a", u"\\frac{a}{b}", u"\\boxed{x}"}) {
    Load(latex);
    Core().MoveCaretStart(true);
    // Taken once per formula, since none of the commands may change it. The comparison inside the
    // inner loop then names the first command that does.
    const TBytes before = Stream();
    for (const TMathActionFactoryEntry& entry : AtomKindActionFactories()) {
      // Created straight from the factory and not by Make, because Make needs the id, and here the
      // id is read from the finished action.
      TCustomMathAction* action = entry.Create(owner.get());
      action->SetControl(control);
      const TMathStringId id = action->ActionId();
      // The caret is in a structure of this command's family, so the command may well be enabled
      // and to run it would edit the formula.
      if (Found(FamilyOf(id))) continue;
      SCOPED_TRACE(Utf16ToUtf8(latex) + " " + Utf16ToUtf8(std::u16string(entry.ClassName)));
      action->UpdateTarget(control);
      EXPECT_FALSE(action->isEnabled());
      EXPECT_FALSE(action->isChecked());
      // ExecuteTarget is called directly so that the command's own work meets a formula without
      // its structure, even if a trigger on a disabled action goes no further. The line colour
      // command is not of this type, so the cast gives null and only trigger is tried on it.
      if (auto* kind = dynamic_cast<TCustomMathAtomKindAction*>(action)) kind->ExecuteTarget(control);
      action->trigger();
      EXPECT_EQ(Stream(), before);
    }
    EXPECT_FALSE(Core().Modified());
  }
}

// ---- what the commands do ----

TEST_F(AtomKindActions, EachCommandChangesTheFormulaAndUndoTakesItBack) {
  // Rows with a part number show two things. Commands for the whole structure also work from
  // inside it, such as the linear fraction from X 0. Commands for arguments act relative to the
  // caret: from X 1 in \fenced{a}{b}, adding before puts the placeholder between a and b, and
  // adding after puts it behind b. The \dfrac and \tfrac rows check that the style survives losing
  // the bar.
  const EditCase cases[] = {
      {u"x_{1}^{2}", kStrRemoveSubscript, -1, u"x^{2}"},
      {u"x_{1}^{2}", kStrRemoveSuperscript, -1, u"x_{1}"},
      {u"x_{1}^{2}", kStrRemoveScripts, -1, u"x"},
      {u"x_{1}^{2}", kStrSwapScripts, -1, u"\\prescript{2}{1}{x}"},  // the scripts go before the base
      {u"\\sum_{i}^{n}", kStrNAryUpperLimitAction, -1, u"\\sum_{i}"},
      {u"\\sum_{i}^{n}", kStrNAryLowerLimitAction, -1, u"\\sum^{n}"},
      {u"\\sum_{i}", kStrNAryUpperLimitAction, -1, u"\\sum_{i}^{\\placeholder}"},
      {u"\\frac{a}{b}", kStrChangeToSkewedFraction, -1, u"\\sfrac{a}{b}"},
      {u"\\frac{a}{b}", kStrChangeToLinearFraction, 0, u"\\lfrac{a}{b}"},
      {u"\\frac{a}{b}", kStrFractionBar, -1, u"\\stack{a}{b}"},
      {u"\\dfrac{a}{b}", kStrFractionBar, -1, u"\\dstack{a}{b}"},
      {u"\\tfrac{a}{b}", kStrFractionBar, -1, u"\\tstack{a}{b}"},
      {u"\\tstack{a}{b}", kStrFractionBar, -1, u"\\tfrac{a}{b}"},
      {u"\\sfrac{a}{b}", kStrChangeToStackedFraction, -1, u"\\frac{a}{b}"},
      {u"\\lfrac{a}{b}", kStrChangeToStackedFraction, 1, u"\\frac{a}{b}"},
      {u"\\sqrt{y}", kStrRemoveRadical, -1, u"y"},
      {u"\\sqrt[3]{y}", kStrRadicalDegree, -1, u"\\sqrt{y}"},
      {u"\\sqrt{y}", kStrRadicalDegree, -1, u"\\sqrt[\\placeholder]{y}"},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedAddArgAction, -1, u"\\fenced{\\placeholder}{a}{b} \\endfenced"},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedAddArgBeforeAction, 1, u"\\fenced{a}{\\placeholder}{b} \\endfenced"},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedAddArgAfterAction, 1, u"\\fenced{a}{b}{\\placeholder} \\endfenced"},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedDeleteArgAction, 0, u"\\fenced{b} \\endfenced"},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedRemoveLeftDelimAction, -1, u"\\fenced[.)]{a}{b} \\endfenced"},
      {u"\\fenced{a}{b} \\endfenced", kStrFencedRemoveRightDelimAction, 0, u"\\fenced[(.]{a}{b} \\endfenced"},
      {u"\\fenced{a} \\endfenced", kStrFencedStretchBracketsAction, -1, u"\\stretchfenced\\fenced{a} \\endfenced"},
      {u"\\stretchfenced\\fenced{a} \\endfenced", kStrFencedStretchBracketsAction, -1, u"\\fenced{a} \\endfenced"},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgAction, -1, u"\\toggle{\\placeholder}{a}{b} \\endtoggle"},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleAddArgAfterAction, 0, u"\\toggle{a}{\\placeholder}{b} \\endtoggle"},
      {u"\\toggle{a}{b} \\endtoggle", kStrToggleDeleteArgAction, 0, u"\\toggle{b} \\endtoggle"},
      {u"\\toggle{a}{b} \\endtoggle", kStrSelectArgument, 1, u"\\toggle[2]{a}{b} \\endtoggle"},
      {u"\\xrightarrow[b]{a}", kStrRemoveCharacterAboveText, -1, u"b"},
      {u"\\xrightarrow[b]{a}", kStrRemoveCharacterBelowText, -1, u"a"},
      {u"\\overset{a}{b}", kStrRemoveLimits, -1, u"b"},
      {u"\\overline{x}", kStrBelowBase, -1, u"\\underline{x}"},
      {u"\\overline{x}", kStrRemoveBar, -1, u"x"},
      {u"\\boxed{x}", kStrRemoveBorders, -1, u"x"},
      {u"\\hat{x}", kStrRemoveAccentCharacter, -1, u"x"},
      {u"\\mathbin{x}", kStrRemoveClassChange, -1, u"x"},
      {u"\\phantom{x}", kStrRemovePhantom, -1, u"x"},
      {u"\\smash{x}", kStrRemoveSmash, -1, u"x"},
      {u"\\mathrlap{x}", kStrLeftOverlap, -1, u"\\mathllap{x}"},
      {u"\\mathrlap{x}", kStrCenterOverlap, -1, u"\\mathclap{x}"},
      {u"\\mathrlap{x}", kStrRemoveOverlap, -1, u"x"},
      {u"\\vcenter{x}", kStrRemoveVerticalCenter, -1, u"x"},
      {u"\\raise 1em{x}", kStrRemoveRaiseLowerElement, -1, u"x"},
      {u"\\lower 1em{x}", kStrRemoveRaiseLowerElement, -1, u"x"},
  };
  for (const EditCase& c : cases) RunEditCase(c);
}

// Removing a fence, a toggle or a style choice leaves its arguments, joined into one row, in
// its place.
TEST_F(AtomKindActions, RemovingAnArgumentStructureLeavesItsContent) {
  const EditCase cases[] = {
      {u"\\fenced{a} \\endfenced", kStrRemoveEnclosingCharactersAndSeparators, -1, u"a"},
      {u"\\fenced{a}{b} \\endfenced", kStrRemoveEnclosingCharactersAndSeparators, -1, u"a\\ b"},
      {u"\\toggle{a}{b} \\endtoggle", kStrRemoveToggle, -1, u"a\\ b"},
      {u"\\mathchoice{a}{b}{c}{d}", kStrRemoveChoice, -1, u"a\\ b\\ c\\ d"},
  };
  for (const EditCase& c : cases) RunEditCase(c);
}

// Commands whose result shows in the atom's properties rather than in the text.
struct PropertyCase {
  // Holds is asked twice, before and after the command, and must turn from false to true. A row
  // whose formula already has the property fails at once instead of passing without the command
  // having done anything.
  const char16_t* Latex;
  TMathStringId Id;
  int32_t X;
  std::function<bool(TMathAtom& AFound)> Holds;  // on the family's atom afterwards
};

TEST_F(AtomKindActions, PropertyCommandsSetTheirValueAndUndoTakesItBack) {
  // Builds the check in two steps, first the part and then its alignment. The alignment is
  // compared only if the part does not inherit it. The inherit flag matters for the default
  // alignment: a part that inherits and a part set to aaDefault are different states, and the row
  // for that command expects the flag to be false.
  auto part = [](int32_t AIndex) {
    return [AIndex](TAtomAlign AAlign, bool AParent) {
      return [=](TMathAtom& f) {
        const TMathAtom* p = static_cast<TMathFracAtom&>(f).GetSubAtom(AIndex);
        return p->ParentAlign() == AParent && (AParent || p->Align() == AAlign);
      };
    };
  };
  // Compares the whole set of sides, so a command that also touched another edge is caught.
  // \boxed{x} starts with four edges: the horizontal strike makes five, and a click on the bottom
  // edge leaves three.
  auto sides = [](TBoxedSides AExpected) {
    return [=](TMathAtom& a) { return static_cast<TMathBoxedAtom&>(a).Sides() == AExpected; };
  };
  using B = TBoxedSide;
  // The casts in these checks rely on the row's family, which decides the class of the atom that
  // is found, so Id and cast must be changed together. In \hphantom{x} height and depth are both
  // checked at first, and the click on height leaves depth alone in the set.
  const PropertyCase cases[] = {
      {u"\\frac{a}{b}", kStrFractionLeftAlignAction, 0, part(0)(TAtomAlign::aaLeft, false)},
      {u"\\frac{a}{b}", kStrFractionRightAlignAction, 1, part(1)(TAtomAlign::aaRight, false)},
      {u"\\frac{a}{b}", kStrFractionDefaultAlignAction, 1, part(1)(TAtomAlign::aaDefault, false)},
      {u"x_{1}^{2}", kStrAlignScripts, -1, [](TMathAtom& a) { return a.AlignScripts(); }},
      {u"x_{1}^{2}", kStrLimitsAboveAndBelow, -1, [](TMathAtom& a) { return a.Limits() == TMathLimitsPosition::mlpOver; }},
      {u"x_{1}^{2}", kStrLimitsAtTheSide, -1, [](TMathAtom& a) { return a.Limits() == TMathLimitsPosition::mlpAfter; }},
      {u"\\sum", kStrDontStretchNAryOperator, -1,
       [](TMathAtom& a) { return static_cast<TMathBigOpAtom&>(a).Stretch() == TMathStretchType::mstNoStretch; }},
      {u"\\stretchfenced\\fenced{a} \\endfenced", kStrFencedMatchBracketsAction, -1,
       [](TMathAtom& a) { return static_cast<TMathFencedAtom&>(a).DelimiterSize() == TDelimiterSizeType::dstMatch; }},
      {u"\\boxed{x}", kStrHorizontalStrike, -1, sides({B::bsLeft, B::bsRight, B::bsTop, B::bsBottom, B::bsStrikeH})},
      {u"\\boxed{x}", kStrBottomEdge, -1, sides({B::bsLeft, B::bsRight, B::bsTop})},
      {u"\\phantom{x}", kStrWidthPhantom, -1,
       [](TMathAtom& a) { return static_cast<TMathPhantomAtom&>(a).PhantomTypes() == TPhantomTypes{TPhantomType::ptWidth}; }},
      {u"\\hphantom{x}", kStrHeightPhantom, -1,
       [](TMathAtom& a) { return static_cast<TMathPhantomAtom&>(a).PhantomTypes() == TPhantomTypes{TPhantomType::ptDepth}; }},
      {u"\\smash{x}", kStrDepthSmash, -1,
       [](TMathAtom& a) { return static_cast<TMathSmashAtom&>(a).SmashType() == TSmashType::stDepth; }},
      {u"\\hat{x}", kStrDontStretchAccent, -1,
       [](TMathAtom& a) { return static_cast<TMathAccentAtom&>(a).Stretch() == TMathStretchType::mstNoStretch; }},
      {u"\\rule{1em}{2em}", kStrRuleVisible, -1, [](TMathAtom& a) { return !static_cast<TMathRuleAtom&>(a).Visible(); }},
      {u"\\overset{a}{b}", kStrSetOverAction, -1, [](TMathAtom& a) { return !a.HaveChild(TMathChildType::mctOver, 0); }},
      {u"\\overset{a}{b}", kStrSetUnderAction, -1, [](TMathAtom& a) { return a.HaveChild(TMathChildType::mctUnder, 0); }},
      {u"\\overset{a}{b}", kStrSetLeftAlignAction, 1,
       [](TMathAtom& a) { return static_cast<TMathSetAtom&>(a).GetSubAtom(1)->Align() == TAtomAlign::aaLeft; }},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Latex) + " #" + std::to_string(c.Id));
    Load(c.Latex);
    ASSERT_TRUE(PlaceCaret(FamilyOf(c.Id), c.X));
    const TBytes before = Stream();
    TCustomMathAction* action = Make(c.Id);
    ASSERT_TRUE(action->isEnabled());
    // Guards against a row that proves nothing, because its value was already there before the
    // click.
    EXPECT_FALSE(c.Holds(*Found(FamilyOf(c.Id))));
    action->trigger();
    EXPECT_NE(Stream(), before);
    // Looked up again from the caret, which must still be in the structure after the edit. The
    // null check comes before the dereference, since a command that lost the structure would give
    // no atom.
    TMathAtom* after = Found(FamilyOf(c.Id));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(c.Holds(*after));
    ASSERT_TRUE(Core().Undo());
    // The properties are compared through the bytes again, so the Undo has to restore these values
    // as well and not just the visible text.
    EXPECT_EQ(Stream(), before);
  }
}

// A checked command switches its state off, and the next click on again.
TEST_F(AtomKindActions, ACheckedCommandActsOnTheStateBeforeTheClick) {
  // Qt flips a checkable action before it emits triggered. A command that read its own check mark
  // while running would see the new state and could set what is already set. Switching an edge off
  // and on again by clicks brings such a mistake to light.
  Load(u"\\boxed{x}");
  ASSERT_TRUE(PlaceCaret(F::akfBoxed, -1));
  const TBytes original = Stream();
  // Off with the four edges: no side action is checked any more.
  for (TMathStringId id : {kStrTopEdge, kStrBottomEdge, kStrLeftEdge, kStrRightEdge}) Make(id)->trigger();
  // The four actions were made one after another, each updated after the click before it, so each
  // found its own edge still checked and removed it.
  auto& boxed = static_cast<TMathBoxedAtom&>(*Found(F::akfBoxed));
  EXPECT_TRUE(boxed.Sides().Empty());
  // Steps by 2 because the command ids are even and run without a gap, which the table test
  // checks. The loop relies on the commands for the sides lying together between these two ids. An
  // id in the range without a factory would be reported by Make.
  for (TMathStringId id = kStrTopEdge; id <= kStrLongDivision; id += 2) EXPECT_FALSE(Make(id)->isChecked()) << id;
  // Top Edge adds the top edge only.
  TCustomMathAction* top = Make(kStrTopEdge);
  // The same action is used before and after the click. It was made on a box without sides, so it
  // starts unchecked and this click has to add the edge.
  top->trigger();
  EXPECT_EQ(static_cast<TMathBoxedAtom&>(*Found(F::akfBoxed)).Sides(), TBoxedSides{TBoxedSide::bsTop});
  top->UpdateTarget(control);
  EXPECT_TRUE(top->isChecked());
  // Four clicks removed the edges and one put the top edge back, which makes five undo steps to
  // reach the original.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Core().Undo());
  EXPECT_EQ(Stream(), original);
}

// Setting what the atom already has changes nothing and leaves no undo step.
TEST_F(AtomKindActions, SettingTheCurrentValueLeavesNoTrace) {
  // These commands choose one value out of several and are already checked for their formula in
  // the table of states. A second click must not switch the value off, unlike a click on an edge
  // of a box or on the fraction bar.
  const std::pair<const char16_t*, TMathStringId> cases[] = {
      {u"\\overline{x}", kStrAboveBase}, {u"\\smash{x}", kStrAllSmash}, {u"\\sum", kStrDefaultStretch}, {u"\\mathrlap{x}", kStrRightOverlap}};
  for (auto [latex, id] : cases) {
    SCOPED_TRACE(id);
    Load(latex);
    ASSERT_TRUE(PlaceCaret(FamilyOf(id), -1));
    const TBytes before = Stream();
    Make(id)->trigger();
    EXPECT_EQ(Stream(), before);
    EXPECT_FALSE(Core().Modified());
    // Meaningful because LoadInto emptied the history. An empty step recorded by the command would
    // show here even though the bytes are the same.
    EXPECT_FALSE(Core().CanUndo());
  }
}

// Inside an n-ary operator's limit, the scripts commands take the scripted atom nearest to
// the caret, the n-ary commands the operator.
TEST_F(AtomKindActions, NestedStructuresEachFamilyFindsItsOwnAtom) {
  // PlaceCaret looks for a single family, but this test needs a stop where two families are found
  // at once, so it walks the caret itself.
  Load(u"\\sum_{x_{1}^{2}}");
  bool placed = false;
  Core().MoveCaretStart(true);
  do {
    const TAtomKindTarget scripts = FindAtomKindTarget(control, F::akfScript);
    const TAtomKindTarget nary = FindAtomKindTarget(control, F::akfNAry);
    // An operator that carries limits could be found by both searches as one and the same atom.
    // Asking for two different atoms passes over such stops until the caret is at the inner x with
    // its scripts.
    if (scripts.Atom && nary.Atom && scripts.Atom != nary.Atom) {
      placed = true;
      break;
    }
  } while (Core().MoveCaret(true));
  ASSERT_TRUE(placed);
  // Both commands start from this one caret place. The first may change only x, so \sum keeps its
  // limit x_{1}. The second action is made after that edit, finds the operator and removes the
  // limit with all that is left in it.
  Make(kStrRemoveSuperscript)->trigger();  // the x loses its superscript
  EXPECT_EQ(Latex(), Rewritten(u"\\sum_{x_{1}}"));
  Make(kStrNAryLowerLimitAction)->trigger();  // the operator loses its lower limit
  EXPECT_EQ(Latex(), Rewritten(u"\\sum"));
}

// ---- the dialog commands ----

TEST_F(AtomKindActions, WithoutUserInterfaceTheKeptValuesApplyAtOnce) {
  Load(u"\\fenced[.)]{a} \\endfenced");
  ASSERT_TRUE(PlaceCaret(F::akfFenced, -1));
  auto* left = MakeAs<TMathFencedAddLeftDelimAction>(kStrFencedAddLeftDelimAction);
  ASSERT_TRUE(left->isEnabled());
  // From here on the command uses the values in its own fields and does not open its dialog.
  left->UserInterface = false;
  int asked = 0;
  // Counts any dialog and cancels it, so a command that asked in spite of the setting would be
  // seen both in the count and in the unchanged formula. The runner stays in place to the end of
  // the test, and the last check covers the rows below too.
  SetModalRunner([&](QDialog&) { return ++asked, QDialog::Rejected; });
  left->trigger();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Latex(), Rewritten(u"\\fenced{a} \\endfenced"));  // "(" by default
  // The remove command takes over, the add command steps back.
  left->UpdateTarget(control);
  EXPECT_FALSE(left->isEnabled());
  EXPECT_TRUE(Make(kStrFencedRemoveLeftDelimAction)->isEnabled());

  // Set writes into the fields that an accepted dialog would otherwise fill, and Holds reads the
  // result from the atom after the command has run.
  struct Case {
    const char16_t* Latex;
    TMathStringId Id;
    std::function<void(TCustomMathAction&)> Set;
    std::function<bool(TMathAtom&)> Holds;
  };
  const TTeXSize twoPt = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  // Several rows fill in just some of the fields, and the rest apply with the values the action
  // was created with. The \sum row sets only the stretch, so its operator becomes 0x222B. The
  // fence row sets only the left delimiter and gets the right one and the separator from the
  // command, not from the formula.
  const Case cases[] = {
      {u"\\kern 1em", kStrKernSizeAction, [&](TCustomMathAction& a) { static_cast<TMathKernSizeAction&>(a).Size = twoPt; },
       [&](TMathAtom& a) { return static_cast<TMathKernAtom&>(a).Size().IsEqual(twoPt); }},
      {u"\\raise 1em{x}", kStrRaiseLowerProperties,
       [&](TCustomMathAction& a) {
         auto& r = static_cast<TMathRaiseLowerPropertiesAction&>(a);
         r.ShiftType = TShiftType::stLower;
         r.Shift = twoPt;
       },
       [&](TMathAtom& a) {
         auto& r = static_cast<TMathRaiseLowerAtom&>(a);
         return r.ShiftType() == TShiftType::stLower && r.Shift().IsEqual(twoPt);
       }},
      {u"\\mathbin{x}", kStrSpecialClassProperties,
       [](TCustomMathAction& a) { static_cast<TMathSpecialClassPropertiesAction&>(a).AtomClass = TMathAtomClass::macRel; },
       [](TMathAtom& a) { return static_cast<TMathSpecialClassAtom&>(a).AtomClass() == TMathAtomClass::macRel; }},
      {u"\\rule{1em}{2em}", kStrRulePropertiesAction,
       [&](TCustomMathAction& a) {
         auto& r = static_cast<TMathRulePropertiesAction&>(a);
         r.Width = twoPt;
         r.Visible = false;
       },
       [&](TMathAtom& a) {
         auto& r = static_cast<TMathRuleAtom&>(a);
         return r.Width().IsEqual(twoPt) && !r.Visible();
       }},
      {u"\\hat{x}", kStrAccentPropertiesAction,
       [](TCustomMathAction& a) {
         auto& r = static_cast<TMathAccentPropertiesAction&>(a);
         r.Char = 0x0303;
         r.Stretch = TMathStretchType::mstStretch;
       },
       [](TMathAtom& a) {
         auto& r = static_cast<TMathAccentAtom&>(a);
         return r.Accent() == 0x0303 && r.Stretch() == TMathStretchType::mstStretch;
       }},
      {u"\\sum", kStrNAryPropertiesAction,
       [](TCustomMathAction& a) { static_cast<TMathNAryPropertiesAction&>(a).Stretch = TMathStretchType::mstStretch; },
       [](TMathAtom& a) {
         auto& r = static_cast<TMathBigOpAtom&>(a);
         return r.BigOperator() == 0x222B && r.Stretch() == TMathStretchType::mstStretch;  // the kept integral
       }},
      {u"\\stretchfenced\\fenced{a}{b} \\endfenced", kStrChangeDelimiters,
       [](TCustomMathAction& a) { static_cast<TMathFencedChangeDelimsAction&>(a).LeftDelimiter = u'['; },
       [](TMathAtom& a) {
         auto& r = static_cast<TMathFencedAtom&>(a);
         return r.LeftDelimiter() == u'[' && r.RightDelimiter() == u')' && r.Separators() == std::vector<uint32_t>{u'|'};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    Load(c.Latex);
    ASSERT_TRUE(PlaceCaret(FamilyOf(c.Id), -1));
    TCustomMathAction* action = Make(c.Id);
    ASSERT_TRUE(action->isEnabled());
    // The setting is in the common base of the dialog commands. The cast is not checked, so a row
    // added here must name a command derived from that class.
    static_cast<TCustomMathAtomKindPropertiesAction*>(action)->UserInterface = false;
    // Comes after Make, since the values belong to that one action, and before the trigger, which
    // copies them into the atom.
    c.Set(*action);
    const TBytes before = Stream();
    action->trigger();
    EXPECT_TRUE(c.Holds(*Found(FamilyOf(c.Id))));
    ASSERT_TRUE(Core().Undo());
    EXPECT_EQ(Stream(), before);
  }
  EXPECT_EQ(asked, 0);
}

// The size dialog opens on the atom's value (not the kept one); OK keeps and applies the
// answer, which later runs without a dialog apply again; Cancel changes nothing.
TEST_F(AtomKindActions, ASizeDialogCommandRemembersItsLastAnswer) {
  // The two kerns have different sizes, so the later steps can tell which of them was changed.
  Load(u"\\kern 1em \\kern 5pt");
  ASSERT_TRUE(PlaceCaret(F::akfKern, -1));
  auto* kern = MakeAs<TMathKernSizeAction>(kStrKernSizeAction);
  const TTeXSize first = static_cast<TMathKernAtom&>(*Found(F::akfKern)).Size();
  const TTeXSize answer = TTeXSize::GetSize(3, TSizeDimension::sdPoint);
  // The test works with four different sizes: 1em and 5pt in the formula, 7pt kept and 3pt as the
  // answer. Whichever value the dialog or the atom ends up with, its source is clear.
  kern->Size = TTeXSize::GetSize(7, TSizeDimension::sdPoint);  // not what the dialog shows

  std::u16string caption;
  TTeXSize shown;
  bool accept = false;
  SetModalRunner([&](QDialog& ADialog) {
    // Any other kind of dialog is cancelled and leaves the caption empty, so the caption check
    // after the first trigger would fail.
    auto* form = dynamic_cast<TVeDimenForm*>(&ADialog);
    if (!form) return static_cast<int>(QDialog::Rejected);
    caption = form->windowTitle().toStdU16String();
    // Read before SetSize, since afterwards the form would give back the answer instead of the
    // size it opened with.
    shown = form->Size();
    // The answer is filled in on the cancelled run too. The checks that follow therefore show that
    // Cancel throws away a value the user has already entered, and not just an untouched dialog.
    form->SetSize(answer);
    // The lambda has several return statements, and its return type is deduced, so all of them
    // must give the same type. The casts turn the dialog codes into int.
    return static_cast<int>(accept ? QDialog::Accepted : QDialog::Rejected);
  });

  const TBytes before = Stream();
  kern->trigger();  // Cancel
  EXPECT_EQ(caption, GetMathString(kStrKernSize));
  EXPECT_TRUE(shown.IsEqual(first)) << Utf16ToUtf8(shown.ToLatex());
  EXPECT_EQ(Stream(), before);
  EXPECT_FALSE(Core().Modified());
  // Cancel leaves the kept value at 7pt. Neither the 1em shown nor the 3pt entered may get into
  // the field.
  EXPECT_TRUE(kern->Size.IsEqual(TTeXSize::GetSize(7, TSizeDimension::sdPoint)));

  // The runner captured this variable by reference, so the same runner now accepts.
  accept = true;
  kern->trigger();
  EXPECT_TRUE(kern->Size.IsEqual(answer));
  EXPECT_TRUE(static_cast<TMathKernAtom&>(*Found(F::akfKern)).Size().IsEqual(answer));

  // The second kern takes the kept answer without a dialog.
  ASSERT_TRUE(PlaceCaret(F::akfKern, -1, 1));
  // Occurrence 1 asks for the second matching stop. The first kern holds 3pt by now, so a size
  // other than the answer proves that the caret has reached the other one.
  ASSERT_FALSE(static_cast<TMathKernAtom&>(*Found(F::akfKern)).Size().IsEqual(answer));
  kern->UserInterface = false;
  // Emptied so that a dialog opened by the next run would show as a caption filled in again.
  caption.clear();
  // The action is not updated after the caret has moved. The test expects the command to take its
  // atom from the caret when it runs and not from the last update.
  kern->trigger();
  EXPECT_TRUE(caption.empty());
  EXPECT_TRUE(static_cast<TMathKernAtom&>(*Found(F::akfKern)).Size().IsEqual(answer));
}

// Tells this use of the size form from others by its row for the default size. The check is made
// while the dialog is handed over, because the form is at hand only inside the runner.
TEST_F(AtomKindActions, TheRuleThicknessDialogAllowsTheDefaultSize) {
  Load(u"\\frac{a}{b}");
  ASSERT_TRUE(PlaceCaret(F::akfFraction, -1));
  auto* thick = MakeAs<TMathFractionRuleThickAction>(kStrBarThickness);
  const TTeXSize answer = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  bool defaultRow = false;
  SetModalRunner([&](QDialog& ADialog) {
    auto* form = dynamic_cast<TVeDimenForm*>(&ADialog);
    if (!form) return static_cast<int>(QDialog::Rejected);
    // A widget is not visible in Qt while its window is not on the screen, and here the runner
    // takes the place of showing the dialog. The second half covers that case: isHidden stays
    // false for a child that was not hidden itself, so it tells whether the row is offered.
    defaultRow = form->RowButton(TVeDimenForm::TRow::rDefault)->isVisible() ||
                 !form->RowButton(TVeDimenForm::TRow::rDefault)->isHidden();
    form->SetSize(answer);
    return static_cast<int>(QDialog::Accepted);
  });
  thick->trigger();
  EXPECT_TRUE(defaultRow);
  EXPECT_TRUE(thick->RuleThick.IsEqual(answer));
  EXPECT_TRUE(static_cast<TMathFracAtom&>(*Found(F::akfFraction)).RuleThick().IsEqual(answer));
}

// Every dialog command: its dialog opens on the atom's values; Cancel leaves the formula and
// the kept values alone; OK keeps the dialog's answer and applies it, and Undo takes it back.
struct DialogCase {
  // One row drives a cancelled and an accepted run of the same action. Answer is called in both,
  // so it must find the atom's values the second time as well, which holds because Cancel changed
  // nothing.
  const char16_t* Latex;
  TMathStringId Id;
  // Checks that the dialog shows the atom's values and fills in the answer; false for a
  // dialog of another kind or other values.
  std::function<bool(QDialog& ADialog, TMathAtom& AAtom)> Answer;
  // The answer is in the atom / among the command's kept values.
  std::function<bool(TMathAtom& AAtom)> Applied;
  // Must be false after Cancel and true after OK. The value it asks for therefore has to differ
  // from what the action starts with or from what Prime puts in: the break row is primed with 7
  // and asks for 3.
  std::function<bool(TCustomMathAction& AAction)> Kept;
  // Kept values other than the atom's, where the defaults are the atom's: the dialog must
  // still open on the atom's.
  std::function<void(TCustomMathAction& AAction)> Prime = nullptr;
};

// Wraps a check written for the concrete form and atom in the general signature of a row. The form
// is cast with a test, so a command that opens another dialog gives false. The atom is cast
// without one, since the row's family settles its class. The types must be written out at the
// call, because a lambda does not let them be deduced.
template <class TForm, class TAtom>
std::function<bool(QDialog&, TMathAtom&)> Answering(std::function<bool(TForm&, TAtom&)> AAnswer) {
  return [AAnswer](QDialog& ADialog, TMathAtom& AAtom) {
    auto* form = dynamic_cast<TForm*>(&ADialog);
    return form && AAnswer(*form, static_cast<TAtom&>(AAtom));
  };
}
// The same wrapping for a check on the atom alone. The cast is not tested, so TAtom must be the
// class that the row's family finds.
template <class TAtom>
std::function<bool(TMathAtom&)> AtomHolds(std::function<bool(TAtom&)> AHolds) {
  return [AHolds](TMathAtom& AAtom) { return AHolds(static_cast<TAtom&>(AAtom)); };
}
// The same for the command's fields. TAction must be the class Make picks for the row's id. The
// signature of the std::function fixes the type of the parameter, which is why the rows can write
// it as auto.
template <class TAction>
std::function<bool(TCustomMathAction&)> ActionKeeps(std::function<bool(TAction&)> AKeeps) {
  return [AKeeps](TCustomMathAction& AAction) { return AKeeps(static_cast<TAction&>(AAction)); };
}

TEST_F(AtomKindActions, EveryDialogCommandOpensOnTheAtomAndKeepsTheAnswer) {
  // Two different sizes, so that exchanged values are noticed: the degree shifts take 2pt to the
  // left and 3pt upwards. The rows capture both by reference, which works because they live as
  // long as the table does.
  const TTeXSize twoPt = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  const TTeXSize threePt = TTeXSize::GetSize(3, TSizeDimension::sdPoint);
  using O = TMathOperatorAtom;
  // Each answer compares the form with the atom first and writes afterwards, because the form
  // shows its opening values only until the first setter. A mismatch returns false without filling
  // anything in and appears as a failed check on answered. New answers have to differ from the
  // formula's own values.
  const DialogCase cases[] = {
      {u"a+b", kStrOperatorClassAction,
       Answering<TVeOpClassForm, O>([](TVeOpClassForm& f, O& a) {
         if (f.AtomClass() != a.OperatorClass()) return false;
         f.SetAtomClass(TMathAtomClass::macPunct);
         return true;
       }),
       AtomHolds<O>([](O& a) { return a.OperatorClass() == TMathAtomClass::macPunct; }),
       ActionKeeps<TMathOperatorClassAction>([](auto& x) { return x.AtomClass == TMathAtomClass::macPunct; })},
      {u"a+b", kStrOperatorDelimSizeAction,
       Answering<TVeOpDelimiterForm, O>([&](TVeOpDelimiterForm& f, O& a) {
         TDelimPropRecord r = f.DelimProp();
         if (r.DelimiterClass != a.GetDelimiterClass() || r.DelimiterSize != a.DelimiterSize()) return false;
         // The assignment replaces the whole record, so the last field is passed on from what the
         // form delivered. The other three are the answer.
         r = {TDelimiterClass::dcMiddle, TDelimiterSizeType::dstCustomSize, TOperatorSize::osLarge2, r.CustomSizeEx};
         f.SetDelimProp(r);
         return true;
       }),
       AtomHolds<O>([](O& a) {
         return a.GetDelimiterClass() == TDelimiterClass::dcMiddle && a.DelimiterSize() == TDelimiterSizeType::dstCustomSize &&
                a.CustomSize() == TOperatorSize::osLarge2;
       }),
       ActionKeeps<TMathOperatorDelimSizeAction>([](auto& x) {
         return x.DelimiterClass == TDelimiterClass::dcMiddle && x.OpSize == TOperatorSize::osLarge2;
       })},
      {u"a+b", kStrOperatorBreakAction,
       Answering<TVeOpBreakForm, O>([](TVeOpBreakForm& f, O& a) {
         const TBreakPropRecord r = f.BreakProp();
         if (r.BreakType != a.BreakType() || r.BreakAlignAt != a.BreakAlignAt()) return false;
         f.SetBreakProp({TLineBreakType::lbtNewLine, TLineBreakStyle::lbsAfter, 3});
         return true;
       }),
       AtomHolds<O>([](O& a) {
         return a.BreakType() == TLineBreakType::lbtNewLine && a.BreakStyle() == TLineBreakStyle::lbsAfter &&
                a.BreakAlignAt() == 3;
       }),
       ActionKeeps<TMathOperatorBreakAction>([](auto& x) { return x.BreakAlignAt == 3; }),
       [](TCustomMathAction& x) { static_cast<TMathOperatorBreakAction&>(x).BreakAlignAt = 7; }},
      {u"\\fenced{a} \\endfenced", kStrCustomBracketsSize,
       Answering<TVeOpSizeForm, TMathFencedAtom>([](TVeOpSizeForm& f, TMathFencedAtom& a) {
         TDelimSizeRecord r = f.Size();
         if (r.DelimiterSize != a.DelimiterSize()) return false;
         r.DelimiterSize = TDelimiterSizeType::dstCustomSize;
         r.CustomSize = TOperatorSize::osLarge3;
         f.SetSize(r);
         return true;
       }),
       AtomHolds<TMathFencedAtom>([](TMathFencedAtom& a) {
         return a.DelimiterSize() == TDelimiterSizeType::dstCustomSize && a.CustomSize() == TOperatorSize::osLarge3;
       }),
       ActionKeeps<TMathFenceCustomSizeBracketsAction>([](auto& x) { return x.OpSize == TOperatorSize::osLarge3; })},
      {u"\\mathbin{x}", kStrSpecialClassProperties,
       Answering<TVeOpClassForm, TMathSpecialClassAtom>([](TVeOpClassForm& f, TMathSpecialClassAtom& a) {
         if (f.AtomClass() != a.AtomClass()) return false;
         f.SetAtomClass(TMathAtomClass::macOpen);
         return true;
       }),
       AtomHolds<TMathSpecialClassAtom>([](TMathSpecialClassAtom& a) { return a.AtomClass() == TMathAtomClass::macOpen; }),
       ActionKeeps<TMathSpecialClassPropertiesAction>([](auto& x) { return x.AtomClass == TMathAtomClass::macOpen; })},
      {u"\\sqrt[3]{y}", kStrDegreeShifts,
       Answering<TVeSqrtShiftsForm, TMathSqrtAtom>([&](TVeSqrtShiftsForm& f, TMathSqrtAtom& a) {
         TTeXSize left, up;
         f.GetShifts(left, up);
         if (!left.IsEqual(a.LeftShift()) || !up.IsEqual(a.UpShift())) return false;
         f.SetShifts(twoPt, threePt);
         return true;
       }),
       AtomHolds<TMathSqrtAtom>([&](TMathSqrtAtom& a) { return a.LeftShift().IsEqual(twoPt) && a.UpShift().IsEqual(threePt); }),
       ActionKeeps<TMathSqrtShiftsAction>([&](auto& x) { return x.LeftShift.IsEqual(twoPt) && x.UpShift.IsEqual(threePt); }),
       [](TCustomMathAction& x) { static_cast<TMathSqrtShiftsAction&>(x).LeftShift = OneEm(); }},
      {u"\\rule{1em}{2em}", kStrRulePropertiesAction,
       Answering<TVeRuleSizeForm, TMathRuleAtom>([&](TVeRuleSizeForm& f, TMathRuleAtom& a) {
         // Starts as false although the rule in this row is visible, so a form that did not write
         // the value would fail the comparison. The raise and move rows below use the same trick
         // with stLower and mtDown as starting values.
         bool visible = false;
         TRuleSizeRecord r;
         f.GetRuleSize(visible, r);
         if (f.windowTitle().toStdU16String() != GetMathString(kStrRuleProperties)) return false;
         if (visible != a.Visible() || !r.Width.IsEqual(a.Width()) || !r.Height.IsEqual(a.Height())) return false;
         r.Width = threePt;
         f.SetRuleSize(false, r);
         return true;
       }),
       AtomHolds<TMathRuleAtom>([&](TMathRuleAtom& a) { return !a.Visible() && a.Width().IsEqual(threePt); }),
       ActionKeeps<TMathRulePropertiesAction>([&](auto& x) { return !x.Visible && x.Width.IsEqual(threePt); }),
       [&](TCustomMathAction& x) { static_cast<TMathRulePropertiesAction&>(x).Width = twoPt; }},
      {u"\\raise 1em{x}", kStrRaiseLowerProperties,
       Answering<TVeRaisePropForm, TMathRaiseLowerAtom>([&](TVeRaisePropForm& f, TMathRaiseLowerAtom& a) {
         TShiftType type = TShiftType::stLower;
         TTeXSize shift;
         f.GetShift(type, shift);
         if (type != a.ShiftType() || !shift.IsEqual(a.Shift())) return false;
         f.SetShift(TShiftType::stLower, twoPt);
         return true;
       }),
       AtomHolds<TMathRaiseLowerAtom>([&](TMathRaiseLowerAtom& a) {
         return a.ShiftType() == TShiftType::stLower && a.Shift().IsEqual(twoPt);
       }),
       ActionKeeps<TMathRaiseLowerPropertiesAction>([&](auto& x) { return x.ShiftType == TShiftType::stLower; })},
      {u"\\moveleft 1em{x}", kStrMoveProperties,
       Answering<TVeMovePropForm, TMathMoveCommandAtom>([&](TVeMovePropForm& f, TMathMoveCommandAtom& a) {
         TMoveType type = TMoveType::mtDown;
         TTeXSize size;
         f.GetMoveProp(type, size);
         if (type != a.MoveType() || !size.IsEqual(a.MoveSize())) return false;
         f.SetMoveProp(TMoveType::mtDown, twoPt);
         return true;
       }),
       AtomHolds<TMathMoveCommandAtom>([&](TMathMoveCommandAtom& a) {
         return a.MoveType() == TMoveType::mtDown && a.MoveSize().IsEqual(twoPt);
       }),
       ActionKeeps<TMathMovePropertiesAction>([&](auto& x) { return x.MoveType == TMoveType::mtDown; })},
      {u"\\paddedbox{1em}{default}{default}{0em}{0em}{x}", kStrResizeBoxPropertiesAction,
       Answering<TVeResizePropForm, TMathResizeBoxAtom>([&](TVeResizePropForm& f, TMathResizeBoxAtom& a) {
         TResizePropRecord r = f.GetResizeProp();
         if (!r.Width.IsEqual(a.Width()) || !r.Height.IsEqual(a.Height())) return false;
         r.Height = twoPt;
         r.LSpace = threePt;
         f.SetResizeProp(r);
         return true;
       }),
       AtomHolds<TMathResizeBoxAtom>([&](TMathResizeBoxAtom& a) {
         // Height and left space come from the answer, while the width was left as the dialog
         // showed it. That it is not the default afterwards shows that OK kept the 1em of the
         // formula.
         return a.Height().IsEqual(twoPt) && a.LSpace().IsEqual(threePt) && !a.Width().IsDefault();
       }),
       ActionKeeps<TMathResizeBoxPropertiesAction>([&](auto& x) { return x.Height.IsEqual(twoPt); })},
      {u"\\sum", kStrNAryPropertiesAction,
       Answering<TVeStretchCharForm, TMathBigOpAtom>([](TVeStretchCharForm& f, TMathBigOpAtom& a) {
         // The accent command uses the same form class, so the cast alone cannot tell the two
         // dialogs apart and the title has to do it.
         if (f.windowTitle().toStdU16String() != GetMathString(kStrNAryProperties)) return false;
         if (f.Char() != a.BigOperator() || f.Stretch() != a.Stretch()) return false;
         f.SetChar(0x220F);
         f.SetStretch(TMathStretchType::mstNoStretch);
         // Read back from the form, so that a character the dialog did not take over is noticed
         // here and not first as a wrong atom.
         return f.Char() == 0x220F;
       }),
       AtomHolds<TMathBigOpAtom>([](TMathBigOpAtom& a) {
         return a.BigOperator() == 0x220F && a.Stretch() == TMathStretchType::mstNoStretch;
       }),
       ActionKeeps<TMathNAryPropertiesAction>([](auto& x) { return x.NAryOperator == 0x220F; })},
      {u"\\hat{x}", kStrAccentPropertiesAction,
       Answering<TVeStretchCharForm, TMathAccentAtom>([](TVeStretchCharForm& f, TMathAccentAtom& a) {
         if (f.windowTitle().toStdU16String() != GetMathString(kStrAccentProperties)) return false;
         if (f.Char() != a.Accent()) return false;
         f.SetChar(0x0303);
         return f.Char() == 0x0303;
       }),
       AtomHolds<TMathAccentAtom>([](TMathAccentAtom& a) { return a.Accent() == 0x0303; }),
       ActionKeeps<TMathAccentPropertiesAction>([](auto& x) { return x.Char == 0x0303; })},
      {u"\\fenced[.)]{a} \\endfenced", kStrFencedAddLeftDelimAction,
       Answering<TVeDelimiterForm, TMathFencedAtom>([](TVeDelimiterForm& f, TMathFencedAtom&) {
         if (f.Delimiter() != 0) return false;  // the missing delimiter
         f.SetDelimiter(u'[');
         return f.Delimiter() == u'[';
       }),
       AtomHolds<TMathFencedAtom>([](TMathFencedAtom& a) { return a.LeftDelimiter() == u'['; }),
       ActionKeeps<TMathFencedAddLeftDelimAction>([](auto& x) { return x.Delimiter == u'['; })},
      {u"\\fenced[(.]{a} \\endfenced", kStrFencedAddRightDelimAction,
       Answering<TVeDelimiterForm, TMathFencedAtom>([](TVeDelimiterForm& f, TMathFencedAtom&) {
         if (f.Delimiter() != 0) return false;
         f.SetDelimiter(u']');
         return f.Delimiter() == u']';
       }),
       AtomHolds<TMathFencedAtom>([](TMathFencedAtom& a) { return a.RightDelimiter() == u']' && a.LeftDelimiter() == u'('; }),
       ActionKeeps<TMathFencedAddRightDelimAction>([](auto& x) { return x.Delimiter == u']'; })},
      {u"\\fenced{a}{b} \\endfenced", kStrChangeDelimiters,
       Answering<TVeFencedDelimsForm, TMathFencedAtom>([](TVeFencedDelimsForm& f, TMathFencedAtom& a) {
         uint32_t left = 0, right = 0;
         std::vector<uint32_t> separators;
         f.GetFencedDelims(left, right, separators);
         if (left != a.LeftDelimiter() || right != a.RightDelimiter() || separators != a.Separators()) return false;
         // The right delimiter is given as 0, the value for a missing one, and the separators as a
         // single comma. The checks below ask for both, so clearing a delimiter has to reach the
         // atom as well as the kept values.
         f.SetFencedDelims(u'[', 0, {u','});
         return true;
       }),
       AtomHolds<TMathFencedAtom>([](TMathFencedAtom& a) {
         return a.LeftDelimiter() == u'[' && a.RightDelimiter() == 0 && a.Separators() == std::vector<uint32_t>{u','};
       }),
       ActionKeeps<TMathFencedChangeDelimsAction>([](auto& x) {
         return x.LeftDelimiter == u'[' && x.RightDelimiter == 0 && x.Separators == std::vector<uint32_t>{u','};
       }),
       [](TCustomMathAction& x) { static_cast<TMathFencedChangeDelimsAction&>(x).LeftDelimiter = u'{'; }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Latex) + " #" + std::to_string(c.Id));
    Load(c.Latex);
    const F family = FamilyOf(c.Id);
    ASSERT_TRUE(PlaceCaret(family, -1));
    TCustomMathAction* action = Make(c.Id);
    ASSERT_TRUE(action->isEnabled());
    // Done after the action is made and before the first dialog. If the dialog opened on the kept
    // values, it would now show something other than the atom's, and Answer would return false.
    if (c.Prime) c.Prime(*action);
    const TBytes before = Stream();
    int runs = 0;
    bool answered = false;
    int result = QDialog::Rejected;
    // Captures the variables of this pass by reference and is replaced in the next one. It returns
    // whatever result holds at that moment, so the same runner cancels first and accepts later.
    SetModalRunner([&](QDialog& ADialog) {
      ++runs;
      // The atom is looked up while the dialog is open, before anything has been applied, so the
      // form is compared with the values the formula has now.
      answered = c.Answer(ADialog, *Found(family));
      return result;
    });

    action->trigger();  // Cancel
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Stream(), before);
    EXPECT_FALSE(Core().Modified());
    // The dialog had been filled in with the answer when it was cancelled, so this shows that the
    // kept values change on OK alone.
    EXPECT_FALSE(c.Kept(*action));

    result = QDialog::Accepted;
    action->trigger();  // OK
    // Two clicks and two dialogs: the accepted answer must not bring up a second one.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(c.Applied(*Found(family)));
    EXPECT_TRUE(c.Kept(*action));
    ASSERT_TRUE(Core().Undo());
    EXPECT_EQ(Stream(), before);
  }
}

// ---- the box's line colour ----

TEST_F(AtomKindActions, TheLineColourOfABoxIsItsOwnOrTheTextColour) {
  // Made while the control is still empty, so the action starts without a box to work on. That is
  // why it is updated again further down, before it is triggered.
  auto* color = MakeAs<TMathLineColorBoxedAction>(kLineColorId);
  EXPECT_EQ(color->DefaultColorCaption, u"Font Color");
  color->Localize();
  EXPECT_EQ(color->DefaultColorCaption, GetMathString(kStrTextColor));

  // Begins as true, so that the false expected for the plain letter has to come from the call.
  bool has = true;
  TColor current = 0;
  Load(u"a");
  color->GetCurrentColor(control, has, current);
  EXPECT_FALSE(has);

  Load(u"\\boxed{x}");
  ASSERT_TRUE(PlaceCaret(F::akfBoxed, -1));
  color->GetCurrentColor(control, has, current);
  EXPECT_TRUE(has);
  EXPECT_EQ(current, clDefault);  // the text colour by default

  const TColor red = 0x0000FF;
  // With no interface the trigger applies the colour set in the action and does not ask for one.
  color->UserInterface = TMathColorUserInterface::cuiNone;
  color->SetColor(red);
  // Needed because the last update took place before the box was loaded. The state from that time
  // would still say that there is nothing to colour.
  color->UpdateTarget(control);
  color->trigger();
  auto& boxed = static_cast<TMathBoxedAtom&>(*Found(F::akfBoxed));
  EXPECT_FALSE(boxed.LineColorAsTextColor());
  EXPECT_EQ(boxed.LineColor(), red);
  color->GetCurrentColor(control, has, current);
  EXPECT_EQ(current, red);

  // The default colour is not stored as an ordinary one. It puts the box back to following the
  // text colour, which is why the flag is checked here and not LineColor().
  color->SetColor(clDefault);
  color->trigger();
  EXPECT_TRUE(static_cast<TMathBoxedAtom&>(*Found(F::akfBoxed)).LineColorAsTextColor());
}

// ---- the table ----

// Every command of the family: a class of the name the table gives, an even id of its own in
// the family's range, checkable exactly when it has a check rule.
TEST(AtomKindActionTable, EveryClassIsMadeWithItsOwnIdAndName) {
  // This test does without the fixture, so it has to create the application itself, and a local
  // owner deletes the actions at the end.
  testing::UiTestApp();
  QObject owner;
  std::set<TMathStringId> ids;
  std::set<std::u16string_view> names;
  for (const TMathActionFactoryEntry& entry : AtomKindActionFactories()) {
    SCOPED_TRACE(Utf16ToUtf8(std::u16string(entry.ClassName)));
    // The second member of the result is false if the name was there already, so a class listed
    // twice fails here. The ids are checked in the same way below.
    EXPECT_TRUE(names.insert(entry.ClassName).second);
    TCustomMathAction* action = entry.Create(&owner);
    // Compares the class of the object actually created with the name in its entry. An entry that
    // pairs a name with the factory of another class would otherwise go unnoticed, since Make
    // searches by that name.
    EXPECT_EQ(DynamicClassName(*action), Utf16ToUtf8(std::u16string(entry.ClassName)));
    const TMathStringId id = action->ActionId();
    EXPECT_TRUE(ids.insert(id).second);
    EXPECT_EQ(id % 2, 0);
    EXPECT_GE(id, kStrRemoveSubscript);
    EXPECT_LE(id, kStrRemoveResizeBox);
    if (auto* kind = dynamic_cast<TCustomMathAtomKindAction*>(action)) {
      EXPECT_EQ(kind->ClassName(), entry.ClassName);
      // Compares addresses and not contents: the action must refer to the very row that the lookup
      // returns for its id. A copy with equal fields would fail.
      EXPECT_EQ(&kind->Row(), &AtomKindActionRow(id));
      EXPECT_EQ(kind->isCheckable(), kind->Row().Checked != nullptr);
      EXPECT_EQ(kind->Category().substr(0, 12), u"Velmora Math");
    } else {
      EXPECT_NE(dynamic_cast<TMathLineColorBoxedAction*>(action), nullptr);
    }
  }
  // The ids run without a gap from the first to the last.
  ASSERT_FALSE(ids.empty());
  // The ids are even and different from each other, so their span equals twice the count less one
  // only if none is left out. Three ids 10, 12 and 14 give 4 on both sides, while 10, 12 and 16
  // give 6 against 4.
  EXPECT_EQ(*ids.rbegin() - *ids.begin(), 2 * static_cast<int>(ids.size() - 1));
  // An id without a row must raise an exception and not return some other row, because callers
  // such as FamilyOf use the result without checking it.
  EXPECT_THROW(AtomKindActionRow(kStrNew), EMathException);
}

}  // namespace
}  // namespace formulant
