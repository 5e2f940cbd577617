/*
 * Carries a triggered action from the focused widget to its work on an editor control.
 * FocusedActionTarget supplies the target, GetControl resolves it to a control, UpdateTarget
 * decides whether the action is enabled, and ExecuteTarget runs only if it is. Actions register
 * with the shared updater for their whole life, and a change of control schedules a new update
 * there.
 */
#include "ui/actions/math_action.h"

#include <QApplication>
#include <QKeySequence>


#include "editor/commands/edit_command.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/core/message_beep.h"
#include "localization/math_string_id.h"
#include "ui/actions/action_updater.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/panel/control_panel.h"
#include "view/qt_keys.h"

namespace formulant {

namespace {

// The hint's short part goes to the tool tip, the long one (or the short one) to the status bar.
void ApplyHint(QAction& AAction, const std::u16string& AHint) {
  const QString hint = QString::fromStdU16String(AHint);
  // For "Cut|Cut the selection" the bar is at 3, so the tool tip is the 3 characters before it and
  // the status tip starts at 4. Without a bar both get the whole text.
  const qsizetype bar = hint.indexOf(u'|');
  const QString shortHint = bar < 0 ? hint : hint.left(bar);
  const QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
  AAction.setToolTip(shortHint);
  AAction.setStatusTip(longHint.isEmpty() ? shortHint : longHint);
}

}  // namespace

TCustomMathAction::TCustomMathAction(QObject* AOwner) : QAction(AOwner) {
  connect(this, &QAction::triggered, this, [this] { Triggered(); });
  ActionUpdater().Add(this);
}

// Undoes the Add of the constructor, so the updater does not keep a pointer to a destroyed action.
TCustomMathAction::~TCustomMathAction() { ActionUpdater().Remove(this); }

TMathEditControl* TCustomMathAction::Control() const { return FControl; }

void TCustomMathAction::SetControl(TMathEditControl* AControl) {
  if (AControl == FControl) return;
  FControl = AControl;
  if (AControl) ActionUpdater().WatchControl(AControl);
  // Needed for null too, since GetControl then falls back to another control and the enabled state
  // may differ.
  ActionUpdater().Schedule();
}

void TCustomMathAction::Localize() {
  if (FActionId == kActionWithoutStrings) return;
  setText(MathText(FActionId));
  FHint = GetMathString(HintOf(FActionId));
  ApplyHint(*this, FHint);
}

TMathEditControl* TCustomMathAction::GetControl(QObject* ATarget) const {
  if (FControl) return FControl;
  if (TMathEditControl* control = CurrentControlPanel().DefaultControl()) return control;
  return dynamic_cast<TMathEditControl*>(ATarget);
}

bool TCustomMathAction::IsAllowed() const { return CurrentControlPanel().Enabled && !FDisabled; }

void TCustomMathAction::UpdateTarget(QObject*) { setEnabled(IsAllowed()); }

void TCustomMathAction::ExecuteTarget(QObject*) {}

bool TCustomMathAction::SetShortcutIfFree(const QKeySequence& AShortcut) {
  if (EditorBindsShortcut(AShortcut)) return false;
  setShortcut(AShortcut);
  return true;
}

QWidget* TCustomMathAction::GetDialogOwner(TMathEditControl* AControl) {
  if (AControl) return AControl->window();
  return QApplication::activeWindow();
}

void TCustomMathAction::Triggered() {
  try {
    QObject* target = FocusedActionTarget();
    if (!HandlesTarget(target)) return;
    // A menu or dialog command, whatever comes of it, ends a mode armed for one key.
    if (TMathEditControl* control = GetControl(target)) control->Model().EndOneKeyMode();
    // The enabled state may be stale since the last update, so it is computed afresh for this
    // target before it is tested.
    UpdateTarget(target);
    if (isEnabled()) ExecuteTarget(target);
  } catch (...) {
    MessageBeep();
  }
}

bool EditorBindsShortcut(const QKeySequence& AShortcut) {
  // An empty sequence counts as unbound, so SetShortcutIfFree can be used to clear a shortcut.
  if (AShortcut.isEmpty()) return false;
  // A sequence of several keys is judged by its first one: Ctrl+K, Ctrl+C is refused if the editor
  // binds Ctrl+K.
  const QKeyCombination first = AShortcut[0];
  const TVirtualKeyEvent key = VirtualKeyOf(first.key(), first.keyboardModifiers());
  if (key.Key == 0) return false;
  const TShortCut shortcut = ShortCut(key.Key, key.Shift);
  for (int i = 0; i < kMathEditCommandCount; ++i)
    for (TShortCut bound : DefaultCommandShortcuts(static_cast<TMathEditCommand>(i)))
      if (bound == shortcut) return true;
  return false;
}

QObject* FocusedActionTarget() {
  QWidget* focus = QApplication::focusWidget();
  // The focus may be on a child widget inside the editor, so the parents are searched as well,
  // nearest first.
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* control = dynamic_cast<TMathEditControl*>(w)) return control;
  return focus;
}

void LocalizeActions(QObject* AOwner) {
  EnumComponentsByClass<TCustomMathAction>(AOwner, [](TCustomMathAction& AAction) { AAction.Localize(); });
}

}  // namespace formulant
