// The base of the actions on the matrix around the caret. The matrix is the nearest of the
// selected atom and its owners that is a matrix; the coordinate (X, Y) is the caret's column
// definition and row entry in it (both counting line entries), -1 where the caret is not
// inside a cell. Every such action is enabled only when allowed, the control is writable and
// a matrix is found, and then by its own rule.
#pragma once

#include <functional>
#include <optional>

#include "atoms/kinds/matrix/matrix.h"
#include "foundations/units/rect.h"
#include "ui/actions/math_action.h"

namespace formulant {

class TMathEditDocument;

class TCustomMathMatrixAction : public TCustomMathAction {
 public:
  TCustomMathMatrixAction(QObject* AOwner, TMathStringId AActionId);

  // The matrix around the caret of the target's control and the caret's coordinate in it;
  // null without one.
  TMathMatrixAtom* FindMatrix(QObject* ATarget, TPoint& ACoord) const;

  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

 protected:
  // The action's own condition on the found matrix.
  virtual bool CanRun(TMathMatrixAtom&, TPoint) const { return true; }
  // The check mark the action shows for the matrix; none for an action without one.
  virtual std::optional<bool> CheckedFor(TMathMatrixAtom&, TPoint) const { return std::nullopt; }
  virtual void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) = 0;
};

// Runs a command of the editing document on the matrix as one change of the control.
bool ChangeMatrix(TMathEditControl& AControl, TMathMatrixAtom& AMatrix,
                  const std::function<bool(TMathEditDocument&, TMathMatrixAtom&)>& AChange);

}  // namespace formulant
