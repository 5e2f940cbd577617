// The delimiters of the matrix around the caret: remove one that is there, add one that is
// not (chosen in the delimiter dialog, which the action remembers, or the stored one).
#pragma once

#include <cstdint>

#include "localization/math_string_names.h"
#include "ui/actions/action_of.h"
#include "ui/actions/matrix/matrix_action.h"

namespace formulant {

// Which delimiter an action works on.
enum class TMatrixDelimiterSide : uint8_t { mdsLeft, mdsRight };

// Returns the character code of the delimiter on the given side, or 0 when that side has none.
uint32_t MatrixDelimiter(const TMathMatrixAtom& AMatrix, TMatrixDelimiterSide ASide);
// Replaces the delimiter of one side, 0 clearing it, and passes on the result of ChangeMatrix.
bool ChangeMatrixDelimiter(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TMatrixDelimiterSide ASide,
                           uint32_t ADelimiter);

// Clears the delimiter on the side given at construction. It can run only while that side's code
// is nonzero, so there is something to remove.
class TMathCustomMatrixRemoveDelimAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixRemoveDelimAction(QObject* AOwner, TMathStringId AActionId, TMatrixDelimiterSide ASide);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixDelimiterSide FSide;
};

// The counterpart of the remove action: it can run only while its side is empty, so an existing
// delimiter has to be removed before another can be added here.
class TMathCustomMatrixAddDelimAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixAddDelimAction(QObject* AOwner, TMathStringId AActionId, TMatrixDelimiterSide ASide,
                                  uint32_t ADelimiter);
  // When false, Run skips the dialog and applies Delimiter as it stands.
  bool UserInterface = true;
  // Holds the constructor's value until a dialog is confirmed, then the last confirmed choice.
  uint32_t Delimiter;

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixDelimiterSide FSide;
};

// The concrete classes add no behaviour; they fix the string id, the side and, for adding, the
// initial delimiter.
class TMathMatrixRemoveLeftDelimAction final
    : public TMathActionOf<TMathCustomMatrixRemoveDelimAction, kStrMatrixRemoveLeftDelimAction, TMatrixDelimiterSide::mdsLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixRemoveRightDelimAction final
    : public TMathActionOf<TMathCustomMatrixRemoveDelimAction, kStrMatrixRemoveRightDelimAction, TMatrixDelimiterSide::mdsRight> {
  using TMathActionOf::TMathActionOf;
};
// Until a dialog answer replaces it, a run without the dialog adds '('.
class TMathMatrixAddLeftDelimAction final
    : public TMathActionOf<TMathCustomMatrixAddDelimAction, kStrMatrixAddLeftDelimAction, TMatrixDelimiterSide::mdsLeft, u'('> {
  using TMathActionOf::TMathActionOf;
};
// The same for the right side, with ')' as the initial delimiter.
class TMathMatrixAddRightDelimAction final
    : public TMathActionOf<TMathCustomMatrixAddDelimAction, kStrMatrixAddRightDelimAction, TMatrixDelimiterSide::mdsRight, u')'> {
  using TMathActionOf::TMathActionOf;
};

}  // namespace formulant
