// Inserts a new matrix at the caret: its size, alignment and delimiters from the new-matrix
// dialog (kept as the defaults when the user asks) or from the action's properties, its
// spacing and line from Layout.
#pragma once

#include <memory>

#include "ui/actions/math_action.h"
#include "ui/actions/matrix/matrix_dialogs.h"
#include "ui/actions/matrix/matrix_layout_values.h"

namespace formulant {

class TInsertMatrixMathAction final : public TCustomMathAction {
 public:
  explicit TInsertMatrixMathAction(QObject* AOwner = nullptr);
  // Enabled when allowed and writable.
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

  // A matrix of the given size, alignment and delimiters with the action's placeholders
  // setting and layout; every cell a placeholder.
  std::unique_ptr<TMathMatrixAtom> CreateMatrixAtom(const TMatrixNewValues& AValues) const;
  // The size, alignment and delimiters the action keeps.
  TMatrixNewValues NewValues() const;

  bool UserInterface = true;
  int32_t RowCount = 2;
  int32_t ColCount = 2;
  bool ShowPlaceholders = true;
  bool IsCases = false;
  TAtomAlign DefAlign = TAtomAlign::aaCenter;
  uint32_t LeftDelimiter = u'(';
  uint32_t RightDelimiter = u')';
  TMatrixLayoutValues Layout;
};

}  // namespace formulant
