/*
 * Runs the editing commands of a control through one action class and a table of constant
 * operations. Each operation pairs an action id with a test whether it can run and a function that
 * runs it. UpdateTarget uses the test to enable the action, and ExecuteTarget calls the function
 * on the control found for the target. The clipboard commands go to the control's clipboard
 * object, the others to its model, so the actions hold no editing logic themselves.
 */
#include "localization/math_string_names.h"
#include "ui/actions/general/edit_actions.h"

#include "editor/widgets/math_edit_control.h"

namespace formulant {

namespace {

// Gives the model as a TMathEditViewModel, the type through which the operations below that are
// not clipboard commands reach it.
TMathEditViewModel& ModelOf(TMathEditControl& AControl) { return AControl.Model(); }

// The lambdas capture nothing and get the control as an argument, so one constant serves whatever
// control the action is aimed at.
constexpr TMathEditOperation kCut{
    kStrCut, [](TMathEditControl& c) { return c.Clipboard().CanCut(); }, [](TMathEditControl& c) { c.Clipboard().CutSelection(); }};
constexpr TMathEditOperation kCopy{
    kStrCopy, [](TMathEditControl& c) { return c.Clipboard().CanCopy(); }, [](TMathEditControl& c) { c.Clipboard().CopySelection(); }};
constexpr TMathEditOperation kPaste{
    kStrPaste, [](TMathEditControl& c) { return c.Clipboard().CanPaste(); }, [](TMathEditControl& c) { c.Clipboard().Paste(); }};
// Has a test of its own, so it can be enabled or disabled independently of the ordinary paste.
constexpr TMathEditOperation kPasteAsText{kStrPasteAsText, [](TMathEditControl& c) { return c.Clipboard().CanPasteAsText(); },
                                          [](TMathEditControl& c) { c.Clipboard().PasteAsText(); }};
constexpr TMathEditOperation kDelete{kStrActionDelete, [](TMathEditControl& c) { return ModelOf(c).CanDeleteSelection(); },
                                     [](TMathEditControl& c) { ModelOf(c).DeleteSelection(); }};
constexpr TMathEditOperation kUndo{
    kStrUndo, [](TMathEditControl& c) { return ModelOf(c).CanUndo(); }, [](TMathEditControl& c) { ModelOf(c).Undo(); }};
constexpr TMathEditOperation kRedo{
    kStrRedo, [](TMathEditControl& c) { return ModelOf(c).CanRedo(); }, [](TMathEditControl& c) { ModelOf(c).Redo(); }};
constexpr TMathEditOperation kSelectAll{kStrSelectAll, [](TMathEditControl& c) { return ModelOf(c).CanSelectAll(); },
                                        [](TMathEditControl& c) { ModelOf(c).SelectAll(); }};
constexpr TMathEditOperation kGroup{
    kStrGroup, [](TMathEditControl& c) { return ModelOf(c).CanGroup(); }, [](TMathEditControl& c) { ModelOf(c).Group(); }};
constexpr TMathEditOperation kUngroup{
    kStrUngroup, [](TMathEditControl& c) { return ModelOf(c).CanUngroup(); }, [](TMathEditControl& c) { ModelOf(c).Ungroup(); }};

}  // namespace

TCustomMathEditAction::TCustomMathEditAction(QObject* AOwner, const TMathEditOperation& AOperation)
    : TCustomMathAction(AOwner), FOperation(AOperation) {
  FActionId = AOperation.ActionId;
}

void TCustomMathEditAction::UpdateTarget(QObject* ATarget) {
  TMathEditControl* control = GetControl(ATarget);
  // The order matters: CanRun takes a reference, so the control must be known to exist before it
  // is called.
  setEnabled(IsAllowed() && control && FOperation.CanRun(*control));
}

void TCustomMathEditAction::ExecuteTarget(QObject* ATarget) {
  // CanRun is not asked again here; a direct call runs the operation whatever state UpdateTarget
  // last set. Without a control nothing happens.
  if (TMathEditControl* control = GetControl(ATarget)) FOperation.Run(*control);
}

// The concrete actions differ only in the constant they pass on, so a further command needs an
// operation above and a constructor like these.
TMathActionCut::TMathActionCut(QObject* AOwner) : TCustomMathEditAction(AOwner, kCut) {}
TMathActionCopy::TMathActionCopy(QObject* AOwner) : TCustomMathEditAction(AOwner, kCopy) {}
TMathActionPaste::TMathActionPaste(QObject* AOwner) : TCustomMathEditAction(AOwner, kPaste) {}
TMathActionPasteAsText::TMathActionPasteAsText(QObject* AOwner) : TCustomMathEditAction(AOwner, kPasteAsText) {}
TMathActionDelete::TMathActionDelete(QObject* AOwner) : TCustomMathEditAction(AOwner, kDelete) {}
TMathActionUndo::TMathActionUndo(QObject* AOwner) : TCustomMathEditAction(AOwner, kUndo) {}
TMathActionRedo::TMathActionRedo(QObject* AOwner) : TCustomMathEditAction(AOwner, kRedo) {}
TMathActionSelectAll::TMathActionSelectAll(QObject* AOwner) : TCustomMathEditAction(AOwner, kSelectAll) {}
TMathActionGroup::TMathActionGroup(QObject* AOwner) : TCustomMathEditAction(AOwner, kGroup) {}
TMathActionUngroup::TMathActionUngroup(QObject* AOwner) : TCustomMathEditAction(AOwner, kUngroup) {}

}  // namespace formulant
