// Alignment of the matrix around the caret: the matrix against the baseline, the default
// alignment of its cells, the caret's column and the caret's cell. Each shows a check mark
// for the alignment in force.
#pragma once

#include "atoms/core/atom_properties.h"
#include "ui/actions/matrix/matrix_action.h"

namespace formulant {

class TMathCustomMatrixVAlignAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixVAlignAction(QObject* AOwner, TMathStringId AActionId, TMatrixAlign AVAlign);

 protected:
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixAlign FVAlign;
};

class TMathCustomMatrixDefAlignAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixDefAlignAction(QObject* AOwner, TMathStringId AActionId, TAtomAlign AAlign);

 protected:
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TAtomAlign FAlign;
};

// Enabled while the caret is in a column (X a definition of the matrix).
class TMathCustomMatrixColumnAlignAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixColumnAlignAction(QObject* AOwner, TMathStringId AActionId, TAtomAlign AAlign);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TAtomAlign FAlign;
};

// Enabled while the caret is in a cell; same as parent, or a value of its own.
class TMathCustomMatrixCellAlignAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixCellAlignAction(QObject* AOwner, TMathStringId AActionId, bool AParentAlign, TAtomAlign AAlign);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  bool FParentAlign;
  TAtomAlign FAlign;
  TRootPropertyParts FSetParts;
};

class TMathMatrixTopVAlignAction final : public TMathCustomMatrixVAlignAction {
 public:
  explicit TMathMatrixTopVAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCenterVAlignAction final : public TMathCustomMatrixVAlignAction {
 public:
  explicit TMathMatrixCenterVAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixBottomVAlignAction final : public TMathCustomMatrixVAlignAction {
 public:
  explicit TMathMatrixBottomVAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixLeftDefAlignAction final : public TMathCustomMatrixDefAlignAction {
 public:
  explicit TMathMatrixLeftDefAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCenterDefAlignAction final : public TMathCustomMatrixDefAlignAction {
 public:
  explicit TMathMatrixCenterDefAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixRightDefAlignAction final : public TMathCustomMatrixDefAlignAction {
 public:
  explicit TMathMatrixRightDefAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixDefaultColumnAlignAction final : public TMathCustomMatrixColumnAlignAction {
 public:
  explicit TMathMatrixDefaultColumnAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixLeftColumnAlignAction final : public TMathCustomMatrixColumnAlignAction {
 public:
  explicit TMathMatrixLeftColumnAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCenterColumnAlignAction final : public TMathCustomMatrixColumnAlignAction {
 public:
  explicit TMathMatrixCenterColumnAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixRightColumnAlignAction final : public TMathCustomMatrixColumnAlignAction {
 public:
  explicit TMathMatrixRightColumnAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCellParentAlignAction final : public TMathCustomMatrixCellAlignAction {
 public:
  explicit TMathMatrixCellParentAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCellDefaultAlignAction final : public TMathCustomMatrixCellAlignAction {
 public:
  explicit TMathMatrixCellDefaultAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCellLeftAlignAction final : public TMathCustomMatrixCellAlignAction {
 public:
  explicit TMathMatrixCellLeftAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCellCenterAlignAction final : public TMathCustomMatrixCellAlignAction {
 public:
  explicit TMathMatrixCellCenterAlignAction(QObject* AOwner = nullptr);
};
class TMathMatrixCellRightAlignAction final : public TMathCustomMatrixCellAlignAction {
 public:
  explicit TMathMatrixCellRightAlignAction(QObject* AOwner = nullptr);
};

}  // namespace formulant
