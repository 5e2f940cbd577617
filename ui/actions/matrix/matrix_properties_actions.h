// Placeholders of the matrix around the caret (shown or hidden) and its spacing dialog, whose
// answer the action keeps and can hand to every insert-matrix action of its owner.
#pragma once

#include "ui/actions/matrix/matrix_action.h"
#include "ui/actions/matrix/matrix_layout_values.h"

namespace formulant {

class TMathMatrixPlaceholdersAction final : public TCustomMathMatrixAction {
 public:
  explicit TMathMatrixPlaceholdersAction(QObject* AOwner = nullptr);

 protected:
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;
};

class TInsertMatrixMathAction;

class TMathMatrixPropertiesAction final : public TCustomMathMatrixAction {
 public:
  explicit TMathMatrixPropertiesAction(QObject* AOwner = nullptr);

  bool UserInterface = true;
  bool UpdateAllInsertMatrixActions = true;
  TMatrixLayoutValues Layout;
  bool SetLineColor = false;

  // The insert-matrix actions among this action's siblings (none unless
  // UpdateAllInsertMatrixActions), in order.
  std::vector<TInsertMatrixMathAction*> GetInsertActions() const;
  // Hands Layout to them: the next matrix they insert takes it.
  void UpdateInsertActions();

 protected:
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;
};

}  // namespace formulant
