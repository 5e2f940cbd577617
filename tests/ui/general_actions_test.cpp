// The general actions on a real editor control: editing, formatting (variants, bold and
// italic, colours, font properties, clear formatting), inserting (spaces, breaks, a custom
// space, a rule), zoom, view style, non-printing marks and the input panel; when each is
// enabled and checked, what it changes, undo giving the formula back, and the dialogs
// answered OK or Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/space/space.h"
#include "localization/math_string_names.h"
#include "tests/ui/editor_action_fixture.h"
#include "ui/actions/action_factory.h"
#include "ui/actions/general/color_apply_actions.h"
#include "ui/actions/general/edit_actions.h"
#include "ui/actions/general/formatting_actions.h"
#include "ui/actions/general/input_panel_action.h"
#include "ui/actions/general/insert_rule_action.h"
#include "ui/actions/general/insert_space_actions.h"
#include "ui/actions/general/insert_symbol_action.h"
#include "ui/actions/general/variant_actions.h"
#include "ui/actions/general/view_actions.h"
#include "ui/actions/general/zoom_action.h"
#include "ui/dialogs/dimension_dialog.h"
#include "ui/dialogs/math_font_list.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/characters/ins_symbol_form.h"
#include "ui/dialogs/properties/eq_props_form.h"
#include "ui/dialogs/properties/font_props_form.h"
#include "ui/dialogs/properties/zoom_form.h"
#include "ui/panel/control_panel.h"

namespace formulant {
namespace {

using testing::FormulaBytes;

// In a TColor the red byte is the lowest one, so this is full red with no green or blue.
constexpr TColor kRed = 0x0000FF;

using GeneralActions = testing::EditorActionTest;

// The enabled state of each action is read again after every change of the control, because it
// depends on the selection, on the undo history and on the read-only flag.
TEST_F(GeneralActions, EditActionsFollowTheControlsState) {
  Load(u"a+b");
  CaretAfterAll();
  auto undo = Make<TMathActionUndo>();
  auto redo = Make<TMathActionRedo>();
  auto del = Make<TMathActionDelete>();
  auto copy = Make<TMathActionCopy>();
  auto cut = Make<TMathActionCut>();
  auto selectAll = Make<TMathActionSelectAll>();
  // A fresh formula with the caret and no selection.
  EXPECT_FALSE(EnabledNow(*undo));
  EXPECT_FALSE(EnabledNow(*redo));
  EXPECT_FALSE(EnabledNow(*copy));
  EXPECT_FALSE(EnabledNow(*cut));
  EXPECT_TRUE(EnabledNow(*selectAll));

  // Bytes of the whole formula, taken before the deletion, so that the undo below can be held
  // against an exact state and not just against the number of atoms.
  const TBytes before = FormulaBytes(Doc());
  ASSERT_TRUE(Run(*selectAll));
  EXPECT_TRUE(Doc().Selection().IsSelection());
  EXPECT_TRUE(EnabledNow(*copy));
  EXPECT_TRUE(EnabledNow(*cut));
  // With everything selected the deletion empties the top-level list, which gives undo and redo
  // two states that are easy to tell apart: the old bytes and a count of 0.
  ASSERT_TRUE(Run(*del));
  EXPECT_EQ(Doc().List().Count(), 0);
  ASSERT_TRUE(Run(*undo));
  EXPECT_EQ(FormulaBytes(Doc()), before);
  // Nothing may be edited between the undo and this step, since the redo has to repeat the
  // deletion that was just taken back.
  ASSERT_TRUE(Run(*redo));
  EXPECT_EQ(Doc().List().Count(), 0);

  // Read-only: nothing that changes the formula.
  Load(u"a+b");
  CaretAfterAll();
  // The insertion leaves something to undo and the next line something to delete or cut. Without
  // them the three actions could be disabled for lack of work, and the checks would say nothing
  // about the read-only flag.
  control->Model().InsertChar(u'c');
  control->Model().SelectAll();
  control->Model().SetReadOnly(true);
  EXPECT_FALSE(EnabledNow(*del));
  EXPECT_FALSE(EnabledNow(*cut));
  EXPECT_FALSE(EnabledNow(*undo));
}

// The action's own switch and the panel's switch are turned off one at a time, so each has to
// disable the action by itself. Both are checked for every entry of the factory list, which covers
// a newly registered action without a change here.
TEST_F(GeneralActions, ThePanelAndTheActionsOwnSwitchDisableEverything) {
  Load(u"a");
  QObject owner;
  for (const TMathActionFactoryEntry& entry : GeneralActionFactories()) {
    TCustomMathAction* action = entry.Create(&owner);
    action->SetControl(control.get());
    action->SetDisabled(true);
    // The enabled state is worked out in UpdateTarget, so it must run after each switch and before
    // isEnabled is read.
    action->UpdateTarget(nullptr);
    EXPECT_FALSE(action->isEnabled()) << action->ActionId();
    // Switched on again before the panel goes off; otherwise the second check would pass because
    // of the action's own switch.
    action->SetDisabled(false);
    CurrentControlPanel().Enabled = false;
    action->UpdateTarget(nullptr);
    EXPECT_FALSE(action->isEnabled()) << action->ActionId();
    // If the panel stayed off, the first check of the next action would pass whatever SetDisabled
    // does. The checks above are EXPECT and not ASSERT, so a failure still reaches this line.
    CurrentControlPanel().Enabled = true;
  }
}

// Walks the whole factory list, so an action that is in neither list below must come out disabled.
// An action that should work on a read-only control has to be entered in one of them.
TEST_F(GeneralActions, AReadOnlyControlLeavesOnlyWhatChangesNoAtom) {
  Load(u"a+b");
  // Copy needs a selection to be enabled, so everything is selected before the control becomes
  // read-only.
  control->Model().SelectAll();
  control->Model().SetReadOnly(true);
  // Enabled on a read-only control with a selection; the view settings only when allowed.
  const std::vector<TMathStringId> enabled = {kStrCopy, kStrSelectAll, kStrZoomAction};
  const std::vector<TMathStringId> allowedOnly = {kStrInlineViewStyleAction, kStrDisplayViewStyleAction, kStrNonPrintingCharacters, kStrEquationPropertiesAction};
  QObject owner;
  for (const TMathActionFactoryEntry& entry : GeneralActionFactories()) {
    TCustomMathAction* action = entry.Create(&owner);
    action->SetControl(control.get());
    const TMathStringId id = action->ActionId();
    const bool expected = std::find(enabled.begin(), enabled.end(), id) != enabled.end();
    // The ids of allowedOnly count as disabled here too, because their permission has not been
    // given yet.
    EXPECT_EQ(EnabledNow(*action), expected) << id;
    // Only the properties actions have the permission flag. One that is missing from allowedOnly
    // fails the next check, which keeps the list in step with the class hierarchy; an id in the
    // list that no such action has is not noticed.
    if (auto* properties = dynamic_cast<TCustomMathPropertiesAction*>(action)) {
      EXPECT_NE(std::find(allowedOnly.begin(), allowedOnly.end(), id), allowedOnly.end()) << id;
      properties->AllowChangeInReadOnlyMode = true;
      EXPECT_TRUE(EnabledNow(*action)) << id;
    }
  }
}

TEST_F(GeneralActions, InkEquationStaysDisabledWithoutAHandwritingPanel) {
  Load(u"a");
  auto ink = Make<TMathActionInputPanel>();
  // The formula is loaded and the control is left writable, so the disabled state is not owed to a
  // read-only document.
  ink->UpdateTarget(nullptr);
  EXPECT_EQ(control->Model().MathPanel(), nullptr);
  EXPECT_FALSE(ink->isEnabled());
  EXPECT_FALSE(ink->isChecked());
}

// Each variant is applied to a freshly loaded letter, so no case sees the variant of the one
// before.
TEST_F(GeneralActions, VariantsApplyToTheSelectionAndUndo) {
  struct Case {
    // A maker and not a finished action, because the action is created anew inside the loop, after
    // the formula has been loaded.
    std::function<std::unique_ptr<TCustomMathVariantAction>()> Make;
    TMathVariant Expected;
  };
  const Case cases[] = {
      {[] { return std::make_unique<TFrakturMathVariantAction>(); }, TMathVariant::mvFraktur},
      {[] { return std::make_unique<TBoldScriptMathVariantAction>(); }, TMathVariant::mvBoldScript},
      {[] { return std::make_unique<TSansSerifBoldMathVariantAction>(); }, TMathVariant::mvBoldSansSerif},
      {[] { return std::make_unique<TDoubleStruckMathVariantAction>(); }, TMathVariant::mvDoubleStruck},
  };
  for (const Case& c : cases) {
    Load(u"x");
    control->Model().SelectAll();
    const TBytes before = FormulaBytes(Doc());
    std::unique_ptr<TCustomMathVariantAction> action = c.Make();
    // These actions do not come from the fixture's Make, so they are given their control by hand
    // before anything is run.
    action->SetControl(control.get());
    EXPECT_EQ(action->Variant(), c.Expected);
    ASSERT_TRUE(Run(*action));
    EXPECT_EQ(Item(0)->GetVariant(), c.Expected);
    // A single undo has to bring back the old bytes, so applying a variant must be one step in the
    // history, however many properties it writes.
    ASSERT_TRUE(control->Model().Undo());
    EXPECT_EQ(FormulaBytes(Doc()), before);
  }
}

// The checked state follows the selection only after UpdateTarget, so every run is followed by one
// before isChecked is read. The first run finds the style off and sets it, the second finds it on
// and clears it.
TEST_F(GeneralActions, BoldClearsAShownStyleAndSetsItOnAMixedSelection) {
  Load(u"ab");
  control->Model().SelectAll();
  auto bold = Make<TBoldMathAction>();
  bold->UpdateTarget(nullptr);
  ASSERT_TRUE(bold->isEnabled());
  EXPECT_FALSE(bold->isChecked());
  ASSERT_TRUE(Run(*bold));
  bold->UpdateTarget(nullptr);
  EXPECT_TRUE(bold->isChecked());
  // The document is asked as well as the action, so that a button that is merely shown as pressed
  // would not be enough.
  EXPECT_TRUE(Doc().GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  ASSERT_TRUE(Run(*bold));
  bold->UpdateTarget(nullptr);
  EXPECT_FALSE(bold->isChecked());

  // A plain letter, then a bold one: the first decides, so the selection shows no bold and a
  // click sets it.
  Load(u"a\\mathbf{b}");
  control->Model().SelectAll();
  bold->UpdateTarget(nullptr);
  EXPECT_FALSE(bold->isChecked());
  ASSERT_TRUE(Run(*bold));
  bold->UpdateTarget(nullptr);
  EXPECT_TRUE(bold->isChecked());
}

TEST_F(GeneralActions, ATriggerActsOnTheStateBeforeTheClick) {
  // The platform's own toggling of a checkable action must not decide: bold is set by the
  // first trigger and cleared by the second.
  Load(u"ab");
  control->Model().SelectAll();
  auto bold = Make<TBoldMathAction>();
  bold->UpdateTarget(nullptr);
  ASSERT_TRUE(bold->isCheckable());
  // QAction::trigger flips a checkable action before it emits triggered. A handler that trusted
  // isChecked would already find true on this first click, take the text for bold and clear it.
  bold->trigger();
  EXPECT_TRUE(Doc().GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  bold->trigger();
  EXPECT_FALSE(Doc().GetCurrentFontStyles().Contains(TFontStyle::fsBold));
  auto marks = Make<TMathNonPrintingSymbolsAction>();
  // The current setting is read and not assumed, so the test holds for either default: one trigger
  // gives the opposite, the second gives this value back.
  const bool shown = control->Model().EquationProperties().GetShowNonPrintingSymbols();
  marks->trigger();
  EXPECT_EQ(control->Model().EquationProperties().GetShowNonPrintingSymbols(), !shown);
  marks->trigger();
  EXPECT_EQ(control->Model().EquationProperties().GetShowNonPrintingSymbols(), shown);
}

// Each case writes one kind of colour and reads it back twice, from the atom through Check and
// from the action through GetCurrentColor, then undoes it.
TEST_F(GeneralActions, ColoursApplyAValueOrTheInheritedColour) {
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TCustomMathColorPropertyAction>()> Make;
    TColor Color;
    std::function<void(const TMathAtom&)> Check;
  };
  const Case cases[] = {
      {"font colour", [] { return std::make_unique<TMathFontColorAction>(); }, kRed,
       [](const TMathAtom& a) {
         EXPECT_FALSE(a.ParentColor());
         EXPECT_EQ(a.Color(), kRed);
       }},
      {"hyperlink colour", [] { return std::make_unique<TMathFontHyperlinkColorAction>(); }, kRed,
       [](const TMathAtom& a) {
         EXPECT_FALSE(a.ParentHyperlinkColor());
         EXPECT_EQ(a.HyperlinkColor(), kRed);
       }},
      {"transparent background is a value", [] { return std::make_unique<TMathBackgroundColorAction>(); }, clNone,
       [](const TMathAtom& a) {
         EXPECT_FALSE(a.ParentBackground());
         EXPECT_EQ(a.Background(), clNone);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The letter starts with a colour of its own. In the font colour case red therefore replaces
    // blue, and the undo must bring the blue back and not merely the inherited colour.
    Load(u"\\color{blue}{x}");
    control->Model().SelectAll();
    std::unique_ptr<TCustomMathColorPropertyAction> action = c.Make();
    action->SetControl(control.get());
    ASSERT_TRUE(EnabledNow(*action));
    const TBytes before = FormulaBytes(Doc());
    // The colour is passed in directly, without Run, so no palette or dialog takes part.
    action->ApplyColorToControl(control.get(), c.Color);
    c.Check(*Item(0));
    // Both results start at values that differ from what is expected, except that 0 is never an
    // expected colour either, so a call that writes nothing fails.
    bool has = false;
    TColor current = 0;
    action->GetCurrentColor(control.get(), has, current);
    EXPECT_TRUE(has);
    EXPECT_EQ(current, c.Color);
    ASSERT_TRUE(control->Model().Undo());
    EXPECT_EQ(FormulaBytes(Doc()), before);
  }
  // The inherited colour: only the parent flag is written.
  Load(u"\\color{red}{x}");
  control->Model().SelectAll();
  auto font = Make<TMathFontColorAction>();
  // clDefault stands for the inherited colour. It must not be stored as a colour value; it turns
  // the parent flag on, and the action then reports clDefault as the current colour.
  font->ApplyColorToControl(control.get(), clDefault);
  EXPECT_TRUE(Item(0)->ParentColor());
  bool has = false;
  TColor current = 0;
  font->GetCurrentColor(control.get(), has, current);
  // An inherited colour still counts as a known one: the result is true although the letter has no
  // colour of its own any more.
  EXPECT_TRUE(has);
  EXPECT_EQ(current, clDefault);
}

// The captions are filled by Localize, so it has to be called before they are compared. Only the
// background offers a transparent entry, and the font colour must leave it out.
TEST_F(GeneralActions, ColourActionsTakeTheirPalettesCaptions) {
  auto font = Make<TMathFontColorAction>();
  auto background = Make<TMathBackgroundColorAction>();
  font->Localize();
  background->Localize();
  EXPECT_EQ(font->DefaultColorCaption, GetMathString(kStrParentColor));
  EXPECT_EQ(background->DefaultColorCaption, GetMathString(kStrParentBackground));
  EXPECT_EQ(background->TransparentColorCaption, GetMathString(kStrTransparent));
  EXPECT_FALSE(font->ShowTransparentColor);
  EXPECT_TRUE(background->ShowTransparentColor);
}

// Colour and alignment are both set on the atom itself, then formatting is cleared: the colour
// goes back to the inherited one while the alignment stays.
TEST_F(GeneralActions, ClearFormattingKeepsTheAlignment) {
  Load(u"x");
  TMathAtom* x = Item(0);
  control->Model().SelectAll();
  control->Model().ApplyToSelection([](TMathEditDocument& d) {
    // The last argument names the parts to write. Both the parent flag and the value are listed,
    // so the letter stops inheriting and gets its own red in the same call.
    return d.ApplyColor(true, false, kRed, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue});
  });
  control->Model().ApplyToSelection([](TMathEditDocument& d) {
    return d.ApplyAlign(true, false, TAtomAlign::aaRight, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue});
  });
  // Both properties must be the letter's own before the action runs. If the colour were still
  // inherited, the check after clearing would pass without anything being cleared.
  ASSERT_FALSE(x->ParentColor());
  ASSERT_FALSE(x->ParentAlign());
  auto clear = Make<TMathClearFormattingAction>();
  ASSERT_TRUE(Run(*clear));
  // The atom is fetched again, so the result does not depend on the old pointer still being the
  // atom in the list after the action.
  EXPECT_TRUE(Item(0)->ParentColor());
  EXPECT_FALSE(Item(0)->ParentAlign());
  // The value is checked besides the flag, since an alignment that is kept but reset to another
  // side would be lost as well.
  EXPECT_EQ(Item(0)->Align(), TAtomAlign::aaRight);
}

TEST_F(GeneralActions, FontPropertiesDialogOkAppliesAndRemembersCancelChangesNothing) {
  Load(u"x");
  control->Model().SelectAll();
  auto action = Make<TMathFontPropertiesAction>();
  const TBytes before = FormulaBytes(Doc());
  // The answer has to be set up before Run, because the dialog is opened and closed inside it. Run
  // returns true for a cancelled dialog too, so its result does not tell whether anything was
  // applied.
  Cancel();
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(FormulaBytes(Doc()), before);
  EXPECT_TRUE(action->Properties.ParentColor);

  Answer<TVeFontPropsForm>([](TVeFontPropsForm& AForm) {
    TMathAtomRootPropertiesInfo info = AForm.GetInfo();
    // The colour's entry in ValidProperties, the parent flag and the value belong together, so the
    // answer changes all three and leaves the rest of the info as the form gave it.
    info.ValidProperties.Include(TMathAtomRootProperty::mrpColor);
    info.ParentColor = false;
    info.Color = kRed;
    AForm.SetInfo(info);
  });
  ASSERT_TRUE(Run(*action));
  EXPECT_FALSE(Item(0)->ParentColor());
  EXPECT_EQ(Item(0)->Color(), kRed);
  // The accepted answer is also stored in the action. The last part of the test depends on this,
  // since it applies the stored properties without asking.
  EXPECT_FALSE(action->Properties.ParentColor);
  EXPECT_EQ(action->Properties.Color, kRed);

  // Without the dialog the remembered properties are applied to another formula.
  Load(u"y");
  control->Model().SelectAll();
  action->UserInterface = false;
  // Replaces the earlier answer: a dialog that opens now is a failure. Rejected is returned so
  // that the run would still come to an end.
  SetModalRunner([](QDialog&) -> int { ADD_FAILURE() << "no dialog expected"; return QDialog::Rejected; });
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(Item(0)->Color(), kRed);
}

// All seven kinds are inserted as the same atom class and differ only in SpaceType, so the type is
// what each case has to compare.
TEST_F(GeneralActions, EachSpaceActionInsertsItsKind) {
  struct Case {
    std::function<std::unique_ptr<TCustomSpaceInsertMathAction>()> Make;
    TMathSpaceType Type;
  };
  const Case cases[] = {
      {[] { return std::make_unique<TInsertNormSpaceMathAction>(); }, TMathSpaceType::mstNormal},
      {[] { return std::make_unique<TInsertFigureSpaceMathAction>(); }, TMathSpaceType::mstFigure},
      {[] { return std::make_unique<TInsertPunctSpaceMathAction>(); }, TMathSpaceType::mstPunct},
      {[] { return std::make_unique<TInsertAlignPointMathAction>(); }, TMathSpaceType::mstAlignPoint},
      {[] { return std::make_unique<TInsertBreakMathAction>(); }, TMathSpaceType::mstBreak},
      {[] { return std::make_unique<TInsertDisplayBreakMathAction>(); }, TMathSpaceType::mstDisplayBreak},
      {[] { return std::make_unique<TInsertSoftBreakMathAction>(); }, TMathSpaceType::mstSoftBreak},
  };
  for (const Case& c : cases) {
    Load(u"a");
    CaretAfterAll();
    std::unique_ptr<TCustomSpaceInsertMathAction> action = c.Make();
    action->SetControl(control.get());
    ASSERT_TRUE(Run(*action));
    // The loaded letter and the new atom. The count is asserted first because the next line reads
    // index 1.
    ASSERT_EQ(Doc().List().Count(), 2);
    auto* space = dynamic_cast<TMathSpaceAtom*>(Item(1));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->SpaceType(), c.Type);
    control->Model().SetReadOnly(true);
    EXPECT_FALSE(EnabledNow(*action));
    // The same control serves the next case, which could not insert anything if it stayed
    // read-only.
    control->Model().SetReadOnly(false);
  }
}

// Covers the three ways to a size: a cancelled dialog, an accepted one, and the action's own Size
// without a dialog.
TEST_F(GeneralActions, CustomSpaceAsksForItsSize) {
  Load(u"a");
  CaretAfterAll();
  auto action = Make<TInsertCustomSpaceMathAction>();
  const TTeXSize twoEm = TTeXSize::GetSize(2, TSizeDimension::sdEm);
  Cancel();
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(Doc().List().Count(), 1);
  // The starting size is 1 em, and cancelling leaves it untouched.
  EXPECT_TRUE(action->Size.IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdEm)));

  Answer<TVeDimenForm>([&](TVeDimenForm& AForm) { AForm.SetSize(twoEm); });
  ASSERT_TRUE(Run(*action));
  ASSERT_EQ(Doc().List().Count(), 2);
  // A space of a free size is a kern atom, not a space atom with a special type.
  auto* kern = dynamic_cast<TMathKernAtom*>(Item(1));
  ASSERT_NE(kern, nullptr);
  EXPECT_TRUE(kern->Size().IsEqual(twoEm));
  // The accepted size is remembered and becomes the action's own.
  EXPECT_TRUE(action->Size.IsEqual(twoEm));

  action->UserInterface = false;
  // Negative sizes are legal for a kern and must arrive with their sign, so the value -3 pt is
  // compared as it was set.
  action->Size = TTeXSize::GetSize(-3, TSizeDimension::sdPoint);
  ASSERT_TRUE(Run(*action));
  ASSERT_EQ(Doc().List().Count(), 3);
  // The cast to a reference throws when the atom has another class, so no null check is needed
  // here.
  EXPECT_TRUE(dynamic_cast<TMathKernAtom&>(*Item(2)).Size().IsEqual(action->Size));
}

// Without the dialog the rule is built from the action's fields alone. The same action is run
// twice, and the caret moves behind each new rule, which puts the rules at index 1 and 2.
TEST_F(GeneralActions, TheInsertedRuleKeepsItsKindAndSizes) {
  Load(u"a");
  CaretAfterAll();
  auto action = Make<TInsertRuleMathAction>();
  action->UserInterface = false;
  action->NormalRule = false;
  action->Depth = TTeXSize::GetSize(2, TSizeDimension::sdPoint);
  action->Width = TTeXSize::GetSize(3, TSizeDimension::sdPoint);
  action->Visible = false;
  ASSERT_TRUE(Run(*action));
  auto* rule = dynamic_cast<TMathRuleAtom*>(Item(1));
  ASSERT_NE(rule, nullptr);
  EXPECT_FALSE(rule->NormalRule());
  EXPECT_FALSE(rule->Visible());
  EXPECT_TRUE(rule->Depth().IsEqual(action->Depth));
  EXPECT_TRUE(rule->Width().IsEqual(action->Width));

  // A normal rule with a raise stays a normal rule.
  action->NormalRule = true;
  // The raise is the one size set for this second rule. It must be carried over without turning
  // the rule into one that is not normal.
  action->RaiseH = TTeXSize::GetSize(1, TSizeDimension::sdPoint);
  ASSERT_TRUE(Run(*action));
  auto* raised = dynamic_cast<TMathRuleAtom*>(Item(2));
  ASSERT_NE(raised, nullptr);
  EXPECT_TRUE(raised->NormalRule());
  EXPECT_TRUE(raised->RaiseH().IsEqual(action->RaiseH));
}

// The form is read before it is overwritten, so one run shows both what the dialog was opened with
// and what becomes of its answer.
TEST_F(GeneralActions, TheRuleDialogsAnswerIsUsedOnceAndNotKept) {
  Load(u"a");
  CaretAfterAll();
  auto action = Make<TInsertRuleMathAction>();
  TRuleSizeRecord shown;
  // Starts as false, the opposite of what is expected, so the check below fails if the form is
  // never read.
  bool shownVisible = false;
  TRuleSizeRecord answer;
  answer.NormalRule = false;
  answer.Width = TTeXSize::GetSize(4, TSizeDimension::sdPoint);
  answer.Height = TTeXSize::GetSize(5, TSizeDimension::sdPoint);
  answer.RaiseH = TTeXSize::GetSize(0, TSizeDimension::sdEm);
  answer.Depth = TTeXSize::GetSize(1, TSizeDimension::sdPoint);
  Answer<TVeRuleSizeForm>([&](TVeRuleSizeForm& AForm) {
    // Reading must come first: after SetRuleSize the form holds the answer and no longer the
    // action's values.
    AForm.GetRuleSize(shownVisible, shown);
    AForm.SetRuleSize(false, answer);
  });
  ASSERT_TRUE(Run(*action));
  // The dialog opened on the action's values.
  EXPECT_TRUE(shownVisible);
  EXPECT_TRUE(shown.NormalRule);
  EXPECT_TRUE(shown.Width.IsEqual(action->Width));
  auto* rule = dynamic_cast<TMathRuleAtom*>(Item(1));
  ASSERT_NE(rule, nullptr);
  EXPECT_FALSE(rule->Visible());
  EXPECT_FALSE(rule->NormalRule());
  EXPECT_TRUE(rule->Width().IsEqual(answer.Width));
  EXPECT_TRUE(rule->Depth().IsEqual(answer.Depth));
  // The action keeps its own values.
  EXPECT_TRUE(action->NormalRule);
  EXPECT_TRUE(action->Visible);
  // Still the starting width of 1 em and not the 4 pt of the answer, so the next run would begin
  // with the same defaults.
  EXPECT_TRUE(action->Width.IsEqual(TTeXSize::GetSize(1, TSizeDimension::sdEm)));
}

// The same action is run once for each page of the form. ShowCode tells which page was used last,
// and with it whether Char or SpecialChar is the entry to look at.
TEST_F(GeneralActions, InsertSymbolKeepsTheFontOnlyWhereItDiffers) {
  Load(u"a");
  CaretAfterAll();
  auto action = Make<TInsertSymbolMathAction>();
  const TMathFontName equationFont = control->Model().EquationProperties().GetFontname();
  // The symbols page with alpha in the equation's own font: the new atom inherits its font.
  Answer<TVeInsSymbolForm>([](TVeInsSymbolForm& AForm) { AForm.SetFocusChar(true, 0x03B1, TSpecialCharacterType::sctEnDash); });
  ASSERT_TRUE(Run(*action));
  ASSERT_EQ(Doc().List().Count(), 2);
  EXPECT_EQ(Item(1)->ToText(), u"\u03B1");
  // The chosen font is the one the equation already has, so the atom keeps inheriting and will
  // follow a later change of the equation's font.
  EXPECT_TRUE(Item(1)->ParentFontname());
  EXPECT_TRUE(action->ShowCode);
  EXPECT_EQ(action->Char, 0x03B1u);

  // The special page: the em dash in the default font, and the action remembers the entry.
  Answer<TVeInsSymbolForm>([](TVeInsSymbolForm& AForm) { AForm.SetFocusChar(false, 0, TSpecialCharacterType::sctEmDash); });
  ASSERT_TRUE(Run(*action));
  ASSERT_EQ(Doc().List().Count(), 3);
  EXPECT_TRUE(Item(2)->ParentFontname());
  EXPECT_FALSE(action->ShowCode);
  EXPECT_EQ(action->SpecialChar, TSpecialCharacterType::sctEmDash);
  EXPECT_FALSE(equationFont.empty());
}

TEST_F(GeneralActions, ASymbolOfAnotherFontKeepsItsFont) {
  Load(u"a");
  CaretAfterAll();
  const TMathFontName equationFont = control->Model().EquationProperties().GetFontname();
  TMathFontName other;
  // The loop does not stop at the first match, so the last installed font that differs from the
  // equation's is used. Which one it is depends on the machine.
  for (const std::u16string& font : InstalledMathFonts())
    if (font != equationFont) other = font;
  if (other.empty()) GTEST_SKIP() << "one math font installed";
  auto action = Make<TInsertSymbolMathAction>();
  action->AllowChangeFontname = true;
  Answer<TVeInsSymbolForm>([&](TVeInsSymbolForm& AForm) {
    const int index = AForm.FontBox()->findText(QString::fromStdU16String(other));
    // findText gives -1 for a font that is not in the box. The assertion leaves only this lambda,
    // and the run below still goes on.
    ASSERT_GE(index, 0);
    AForm.FontBox()->setCurrentIndex(index);
    AForm.SetFocusChar(true, 0x03B2, TSpecialCharacterType::sctEnDash);
  });
  ASSERT_TRUE(Run(*action));
  ASSERT_EQ(Doc().List().Count(), 2);
  // The counterpart of the inherited case: the flag must be off and the name stored, or the symbol
  // would be drawn in the equation's font.
  EXPECT_FALSE(Item(1)->ParentFontname());
  EXPECT_EQ(Item(1)->Fontname(), other);
}

TEST_F(GeneralActions, EquationPropertiesDialogWritesBackOnOk) {
  Load(u"a");
  auto action = Make<TMathEquationPropertiesAction>();
  // A reference to the control's own properties, so the later reads see what the dialog has
  // written without fetching them again.
  TEquationProperties& properties = control->Model().EquationProperties();
  const bool breaks = properties.GetEnableBreaks();
  Cancel();
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(properties.GetEnableBreaks(), breaks);
  // Starts as the opposite of the real setting. If the answer were never asked for, the comparison
  // after the run would fail.
  bool shown = !breaks;
  Answer<TVeEqPropsForm>([&](TVeEqPropsForm& AForm) {
    shown = AForm.AllowBreaksBox()->isChecked();
    AForm.AllowBreaksBox()->setChecked(!shown);
  });
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(shown, breaks);
  EXPECT_EQ(properties.GetEnableBreaks(), !breaks);
}

TEST_F(GeneralActions, DialogsCancelledInsertNothing) {
  // Set once for all four actions, since nothing in the loop replaces the answer.
  Cancel();
  const std::vector<std::function<std::unique_ptr<TCustomMathAction>()>> makers = {
      [] { return std::make_unique<TInsertRuleMathAction>(); },
      [] { return std::make_unique<TInsertSymbolMathAction>(); },
      [] { return std::make_unique<TInsertCustomSpaceMathAction>(); },
      [] { return std::make_unique<TMathEquationPropertiesAction>(); },
  };
  for (const auto& make : makers) {
    Load(u"a");
    CaretAfterAll();
    const TBytes before = FormulaBytes(Doc());
    std::unique_ptr<TCustomMathAction> action = make();
    action->SetControl(control.get());
    // A cancelled dialog still counts as a completed run, so the proof that nothing happened lies
    // in the bytes and in the modified flag.
    ASSERT_TRUE(Run(*action)) << action->ActionId();
    EXPECT_EQ(FormulaBytes(Doc()), before) << action->ActionId();
    // Unchanged bytes are not enough: a cancelled dialog must not mark the document as modified
    // either.
    EXPECT_FALSE(control->Model().Modified()) << action->ActionId();
  }
}

// 0.125 is 12.5 percent and goes down to the even 12, 0.375 is 37.5 percent and goes up to the
// even 38. Both fractions are exact in binary, so they are true halves. 0.0749 is 7.49 percent and
// rounds down in the usual way.
TEST_F(GeneralActions, ZoomPercentRoundsHalvesToEven) {
  const std::pair<double, int32_t> cases[] = {{1.0, 100}, {0.125, 12}, {0.375, 38}, {2.5, 250}, {0.0749, 7}};
  for (const auto& [zoom, percent] : cases) EXPECT_EQ(ZoomPercent(zoom), percent) << zoom;
}

// The form and the action hold whole percent while the control holds a factor, so 150 in the
// dialog becomes 1.5 in the control.
TEST_F(GeneralActions, ZoomFromTheDialogOrFromTheAction) {
  Load(u"a");
  auto action = Make<TMathZoomAction>();
  int32_t shown = 0;
  Answer<TVeZoomForm>([&](TVeZoomForm& AForm) {
    shown = AForm.Zoom();
    AForm.SetZoom(150);
  });
  ASSERT_TRUE(Run(*action));
  EXPECT_EQ(shown, 100);
  EXPECT_DOUBLE_EQ(control->Zoom(), 1.5);
  EXPECT_EQ(action->Zoom, 150);

  Cancel();
  ASSERT_TRUE(Run(*action));
  EXPECT_DOUBLE_EQ(control->Zoom(), 1.5);
  EXPECT_EQ(action->Zoom, 150);

  action->UserInterface = false;
  // Without the dialog the action's own percentage is used: 75 gives the factor 0.75.
  action->Zoom = 75;
  ASSERT_TRUE(Run(*action));
  EXPECT_DOUBLE_EQ(control->Zoom(), 0.75);
}

TEST_F(GeneralActions, ViewStyleAndNonPrintingMarks) {
  Load(u"a");
  auto inlineStyle = Make<TMathInlineViewStyleAction>();
  auto display = Make<TMathDisplayViewStyleAction>();
  auto marks = Make<TMathNonPrintingSymbolsAction>();
  inlineStyle->UpdateTarget(nullptr);
  display->UpdateTarget(nullptr);
  EXPECT_EQ(inlineStyle->isChecked(), control->Model().DisplayInline());
  // The two styles exclude each other, so the display action must show the opposite of
  // DisplayInline. The starting style itself is not assumed.
  EXPECT_NE(display->isChecked(), control->Model().DisplayInline());
  ASSERT_TRUE(Run(*inlineStyle));
  EXPECT_TRUE(control->Model().DisplayInline());
  inlineStyle->UpdateTarget(nullptr);
  display->UpdateTarget(nullptr);
  EXPECT_TRUE(inlineStyle->isChecked());
  EXPECT_FALSE(display->isChecked());

  TEquationProperties& properties = control->Model().EquationProperties();
  const bool shown = properties.GetShowNonPrintingSymbols();
  // The marks action carries more than a switch: the colour and the set of visible marks are
  // written to the properties in the same run that toggles them.
  marks->AlignPointColor = kRed;
  marks->VisibleNonPrintingSymbols = {TMathNonPrintingSymbol::mpsBreak};
  ASSERT_TRUE(Run(*marks));
  EXPECT_EQ(properties.GetShowNonPrintingSymbols(), !shown);
  EXPECT_EQ(properties.GetAlignPointColor(), kRed);
  EXPECT_EQ(properties.GetVisibleNonPrintingSymbols(), marks->VisibleNonPrintingSymbols);
  marks->UpdateTarget(nullptr);
  EXPECT_EQ(marks->isChecked(), !shown);
  ASSERT_TRUE(Run(*marks));
  // Two runs cancel out for the switch, whatever it was at the start.
  EXPECT_EQ(properties.GetShowNonPrintingSymbols(), shown);

  // Read-only: only with AllowChangeInReadOnlyMode.
  control->Model().SetReadOnly(true);
  EXPECT_FALSE(EnabledNow(*display));
  EXPECT_FALSE(EnabledNow(*marks));
  display->AllowChangeInReadOnlyMode = true;
  marks->AllowChangeInReadOnlyMode = true;
  EXPECT_TRUE(EnabledNow(*display));
  EXPECT_TRUE(EnabledNow(*marks));
}

}  // namespace
}  // namespace formulant
