// Watches the whole program for what ends an editor's mode armed for one key, beyond what the
// editor itself sees: a press of a mouse button, a pen or a finger anywhere in the program's
// windows (the editor, the pickers, tabs, status bar, splitters, toolbars, dialogs, window
// frames), a turn of the wheel, a drop, a shortcut of any command, and a popup or modal
// dialog coming up. The keyboard focus need not leave the editor for any of them.
#pragma once

#include <QObject>

#include <functional>

namespace formulant {

class TOneKeyModeWatch : public QObject {
 public:
  // AEnd ends the mode; it is called for every such event while the application lives.
  explicit TOneKeyModeWatch(std::function<void()> AEnd, QObject* AParent = nullptr);
  ~TOneKeyModeWatch() override;

  // Whether the event, sent to the object, ends a mode armed for one key.
  static bool EndsOneKeyMode(const QObject* AObject, const QEvent* AEvent);

 protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

 private:
  std::function<void()> FEnd;
};

}  // namespace formulant
