// Keeps the actions' enabled state current: every action is offered the focused target and
// updated when a menu is about to show (at once), and after a focus change, a change of an
// editor's document, selection or properties, or a change of the actions' own settings (through one
// zero-time timer, so that a burst of changes costs one update). An action that handles no
// target is disabled.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

#include "foundations/core/event.h"

class QMenu;

namespace formulant {

class TCustomMathAction;
class TMathEditControl;

class TMathActionUpdater : public QObject {
 public:
  explicit TMathActionUpdater(QObject* AParent);

  void Add(TCustomMathAction* AAction);
  void Remove(TCustomMathAction* AAction);
  // Updates every action now.
  void UpdateAll();
  // Updates every action once the events pending now are handled.
  void Schedule();
  bool Scheduled() const { return FTimer.isActive(); }
  // Updates the actions when the menu is about to show.
  void WatchMenu(QMenu* AMenu);
  // Updates the actions after the control's document, selection or properties changed (the
  // listeners connected before keep running first); a control is watched once.
  void WatchControl(TMathEditControl* AControl);
  // How many updates ran (tests count them).
  int UpdateCount() const { return FUpdateCount; }

 private:
  std::vector<TCustomMathAction*> FActions;
  // The watched controls and this updater's connections to their events.
  std::map<const QObject*, std::vector<TConnection>> FWatched;
  QTimer FTimer;
  int FUpdateCount = 0;
};

// The updater of the program's actions, made on first use as a child of the application.
TMathActionUpdater& ActionUpdater();

}  // namespace formulant
