/*
 * Keeps a list of registered actions and re-evaluates them against the focused target. Signals
 * from focus, menus and watched editors end in UpdateAll, either directly or through Schedule and
 * the timer. Focus changes also enrol the editor they reach, so its later changes are noticed. The
 * list holds plain pointers, so an action must be removed before it dies.
 */
#include "ui/actions/action_updater.h"

#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <functional>

#include "editor/widgets/math_edit_control.h"
#include "foundations/core/message_beep.h"
#include "ui/actions/math_action.h"

namespace formulant {

namespace {

}  // namespace

// Without a QApplication there is no focus tracking, and controls must then be passed to
// WatchControl explicitly.
TMathActionUpdater::TMathActionUpdater(QObject* AParent) : QObject(AParent) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(0);
  connect(&FTimer, &QTimer::timeout, this, [this] { UpdateAll(); });
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) {
      // Focus may land on a child of the editor, so the parents are searched too; a null ANow
      // skips the loop.
      for (QWidget* w = ANow; w; w = w->parentWidget())
        if (auto* control = dynamic_cast<TMathEditControl*>(w)) {
          WatchControl(control);
          break;
        }
      Schedule();
    });
  }
}

void TMathActionUpdater::Add(TCustomMathAction* AAction) {
  if (std::find(FActions.begin(), FActions.end(), AAction) == FActions.end()) FActions.push_back(AAction);
  Schedule();
}

void TMathActionUpdater::Remove(TCustomMathAction* AAction) { std::erase(FActions, AAction); }

void TMathActionUpdater::UpdateAll() {
  // Stopped before the actions run, so a Schedule call made by one of them starts a fresh update
  // instead of being cancelled.
  FTimer.stop();
  ++FUpdateCount;
  QObject* target = FocusedActionTarget();
  // A copy: an update may create or destroy actions.
  const std::vector<TCustomMathAction*> actions = FActions;
  for (TCustomMathAction* action : actions) {
    // Skips an action removed earlier in this pass; its pointer is compared but not dereferenced.
    if (std::find(FActions.begin(), FActions.end(), action) == FActions.end()) continue;
    try {
      if (action->HandlesTarget(target))
        action->UpdateTarget(target);
      else
        action->setEnabled(false);
    } catch (...) {
      // One failing action is disabled, and the remaining ones are still updated.
      action->setEnabled(false);
      MessageBeep();
    }
  }
}

void TMathActionUpdater::Schedule() {
  if (!FTimer.isActive()) FTimer.start();
}

void TMathActionUpdater::WatchMenu(QMenu* AMenu) {
  if (AMenu) connect(AMenu, &QMenu::aboutToShow, this, [this] { UpdateAll(); });
}

void TMathActionUpdater::WatchControl(TMathEditControl* AControl) {
  if (!AControl || FWatched.contains(AControl)) return;
  TMathEditViewModel& model = AControl->Model();
  std::vector<TConnection>& connections = FWatched[AControl];
  connections.push_back(model.OnChange.Connect([this] { Schedule(); }));
  connections.push_back(model.OnSelectionChange.Connect([this] { Schedule(); }));
  // The display style, the width and the other properties that actions show as checked.
  connections.push_back(model.OnPropertiesChange.Connect([this](TEquationProp) { Schedule(); }));
  // By this signal only the QObject part is left, so the address alone serves as key.
  connect(AControl, &QObject::destroyed, this, [this](QObject* AGone) {
    FWatched.erase(AGone);
    Schedule();
  });
}

TMathActionUpdater& ActionUpdater() {
  // QPointer becomes null when the application deletes its child, so a later call makes a new
  // updater.
  static QPointer<TMathActionUpdater> updater;
  if (!updater) updater = new TMathActionUpdater(QCoreApplication::instance());
  return *updater;
}

}  // namespace formulant
