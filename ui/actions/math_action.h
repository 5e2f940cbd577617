// The base of every command of the editing user interface: which editor control it works on
// (its own control, else the current panel's default control, else the focused editor),
// whether it is allowed at all, and its caption and hint in the current language.
//
// Targets: the action updater offers each action the focused widget's editor control (or the
// focused widget when that is no editor); an action that handles no target is disabled, and
// triggering it does nothing. An exception from a concrete action's work never leaves the
// trigger: it is caught there and beeped.
#pragma once

#include <QAction>
#include <QPointer>

#include "localization/math_localize.h"
#include "localization/math_string_id.h"

namespace formulant {

class TMathEditControl;

// The string number that marks an action without texts of its own.
inline constexpr TMathStringId kActionWithoutStrings = 1;

class TCustomMathAction : public QAction, public IMathLocalize {
 public:
  explicit TCustomMathAction(QObject* AOwner = nullptr);
  ~TCustomMathAction() override;

  TMathStringId ActionId() const { return FActionId; }
  TMathEditControl* Control() const;
  // A weak link: it becomes null when the control is destroyed.
  virtual void SetControl(TMathEditControl* AControl);
  bool Disabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }

  // Caption from the string FActionId, hint (short|long) from the next one; an action whose
  // id is 1 keeps both.
  void Localize() override;
  // The caption's hint as the string table holds it ("Cut|Cut the selection...").
  const std::u16string& Hint() const { return FHint; }

  // The action's own control, else the current panel's default control, else the target
  // when it is an editor control, else null.
  virtual TMathEditControl* GetControl(QObject* ATarget) const;
  bool HandlesTarget(QObject* ATarget) const { return GetControl(ATarget) != nullptr; }
  // True while the current panel is enabled and this action is not disabled.
  bool IsAllowed() const;
  // Enabled when allowed; concrete actions add their own conditions.
  virtual void UpdateTarget(QObject* ATarget);
  // The work of the action on the target's control; reached only for a handled target.
  virtual void ExecuteTarget(QObject* ATarget);

  // Sets the shortcut unless the editor binds that key itself (the editor takes its keys
  // first, so such a shortcut would never reach the action); true when it was set.
  bool SetShortcutIfFree(const QKeySequence& AShortcut);

  // The window a dialog opened for the control is centred on, the active window without one.
  static QWidget* GetDialogOwner(TMathEditControl* AControl);

 protected:
  TMathStringId FActionId = 0;

 private:
  void Triggered();

  QPointer<TMathEditControl> FControl;
  bool FDisabled = false;
  std::u16string FHint;
};

// Whether an editor control binds the key sequence (its first key) among its default commands.
bool EditorBindsShortcut(const QKeySequence& AShortcut);

// The target the focused widget offers the actions: its editor control when the focus is in
// one, else the focused widget (null without focus).
QObject* FocusedActionTarget();

// Calls Localize on every action among the owner's children, in their order.
void LocalizeActions(QObject* AOwner);

// The first child of the owner (in child order) of the class or a descendant; null when none.
template <class T>
T* FindComponentByClass(QObject* AOwner) {
  if (!AOwner) return nullptr;
  for (QObject* child : AOwner->children())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

// Calls the procedure with each child of the owner of the class or a descendant, in order.
template <class T, class Proc>
void EnumComponentsByClass(QObject* AOwner, Proc&& AProc) {
  if (!AOwner) return;
  const QObjectList children = AOwner->children();
  for (QObject* child : children)
    if (auto* found = dynamic_cast<T*>(child)) AProc(*found);
}

}  // namespace formulant
