// The delimiters of the matrix around the caret: remove one that is there, add one that is
// not (chosen in the delimiter dialog, which the action remembers, or the stored one).
#pragma once

#include <cstdint>

#include "ui/actions/matrix/matrix_action.h"

namespace formulant {

// Which delimiter an action works on.
enum class TMatrixDelimiterSide : uint8_t { mdsLeft, mdsRight };

uint32_t MatrixDelimiter(const TMathMatrixAtom& AMatrix, TMatrixDelimiterSide ASide);
bool ChangeMatrixDelimiter(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TMatrixDelimiterSide ASide,
                           uint32_t ADelimiter);

class TMathCustomMatrixRemoveDelimAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixRemoveDelimAction(QObject* AOwner, TMathStringId AActionId, TMatrixDelimiterSide ASide);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixDelimiterSide FSide;
};

class TMathCustomMatrixAddDelimAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixAddDelimAction(QObject* AOwner, TMathStringId AActionId, TMatrixDelimiterSide ASide,
                                  uint32_t ADelimiter);
  bool UserInterface = true;
  uint32_t Delimiter;

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixDelimiterSide FSide;
};

class TMathMatrixRemoveLeftDelimAction final : public TMathCustomMatrixRemoveDelimAction {
 public:
  explicit TMathMatrixRemoveLeftDelimAction(QObject* AOwner = nullptr);
};
class TMathMatrixRemoveRightDelimAction final : public TMathCustomMatrixRemoveDelimAction {
 public:
  explicit TMathMatrixRemoveRightDelimAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddLeftDelimAction final : public TMathCustomMatrixAddDelimAction {
 public:
  explicit TMathMatrixAddLeftDelimAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddRightDelimAction final : public TMathCustomMatrixAddDelimAction {
 public:
  explicit TMathMatrixAddRightDelimAction(QObject* AOwner = nullptr);
};

}  // namespace formulant
