// The editing commands: cut, copy, paste, paste as text, delete, undo, redo, select all,
// group and ungroup. Each runs one operation of the editor control and is enabled while the
// control says that operation can run.
#pragma once

#include "ui/actions/math_action.h"

namespace formulant {

// One editing command: its caption id, the control's query and the control's operation.
struct TMathEditOperation {
  TMathStringId ActionId;
  bool (*CanRun)(TMathEditControl& AControl);
  void (*Run)(TMathEditControl& AControl);
};

class TCustomMathEditAction : public TCustomMathAction {
 public:
  TCustomMathEditAction(QObject* AOwner, const TMathEditOperation& AOperation);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

 private:
  const TMathEditOperation& FOperation;
};

class TMathActionCut final : public TCustomMathEditAction {
 public:
  explicit TMathActionCut(QObject* AOwner = nullptr);
};
class TMathActionCopy final : public TCustomMathEditAction {
 public:
  explicit TMathActionCopy(QObject* AOwner = nullptr);
};
class TMathActionPaste final : public TCustomMathEditAction {
 public:
  explicit TMathActionPaste(QObject* AOwner = nullptr);
};
class TMathActionPasteAsText final : public TCustomMathEditAction {
 public:
  explicit TMathActionPasteAsText(QObject* AOwner = nullptr);
};
class TMathActionDelete final : public TCustomMathEditAction {
 public:
  explicit TMathActionDelete(QObject* AOwner = nullptr);
};
class TMathActionUndo final : public TCustomMathEditAction {
 public:
  explicit TMathActionUndo(QObject* AOwner = nullptr);
};
class TMathActionRedo final : public TCustomMathEditAction {
 public:
  explicit TMathActionRedo(QObject* AOwner = nullptr);
};
class TMathActionSelectAll final : public TCustomMathEditAction {
 public:
  explicit TMathActionSelectAll(QObject* AOwner = nullptr);
};
class TMathActionGroup final : public TCustomMathEditAction {
 public:
  explicit TMathActionGroup(QObject* AOwner = nullptr);
};
class TMathActionUngroup final : public TCustomMathEditAction {
 public:
  explicit TMathActionUngroup(QObject* AOwner = nullptr);
};

}  // namespace formulant
