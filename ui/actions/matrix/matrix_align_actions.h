// Alignment of the matrix around the caret: the matrix against the baseline, the default
// alignment of its cells, the caret's column and the caret's cell. Each shows a check mark
// for the alignment in force.
#pragma once

#include "atoms/core/atom_properties.h"
#include "ui/actions/action_of.h"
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

class TMathMatrixTopVAlignAction final
    : public TMathActionOf<TMathCustomMatrixVAlignAction, 1884, TMatrixAlign::maTopRow> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCenterVAlignAction final
    : public TMathActionOf<TMathCustomMatrixVAlignAction, 1886, TMatrixAlign::maCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixBottomVAlignAction final
    : public TMathActionOf<TMathCustomMatrixVAlignAction, 1888, TMatrixAlign::maBottomRow> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixLeftDefAlignAction final
    : public TMathActionOf<TMathCustomMatrixDefAlignAction, 1890, TAtomAlign::aaLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCenterDefAlignAction final
    : public TMathActionOf<TMathCustomMatrixDefAlignAction, 1892, TAtomAlign::aaCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixRightDefAlignAction final
    : public TMathActionOf<TMathCustomMatrixDefAlignAction, 1894, TAtomAlign::aaRight> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixDefaultColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, 1896, TAtomAlign::aaDefault> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixLeftColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, 1898, TAtomAlign::aaLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCenterColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, 1900, TAtomAlign::aaCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixRightColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, 1902, TAtomAlign::aaRight> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellParentAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, 1904, true, TAtomAlign::aaDefault> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellDefaultAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, 1906, false, TAtomAlign::aaDefault> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellLeftAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, 1908, false, TAtomAlign::aaLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellCenterAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, 1910, false, TAtomAlign::aaCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellRightAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, 1912, false, TAtomAlign::aaRight> {
  using TMathActionOf::TMathActionOf;
};

}  // namespace formulant
