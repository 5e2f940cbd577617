// Alignment of the matrix around the caret: the matrix against the baseline, the default
// alignment of its cells, the caret's column and the caret's cell. Each shows a check mark
// for the alignment in force.
#pragma once

#include "atoms/core/atom_properties.h"
#include "localization/math_string_names.h"
#include "ui/actions/action_of.h"
#include "ui/actions/matrix/matrix_action.h"

namespace formulant {

// Aligns the matrix as a whole. It has no CanRun of its own, so a matrix found in an allowed,
// writable control is enough, wherever the caret is in it.
class TMathCustomMatrixVAlignAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixVAlignAction(QObject* AOwner, TMathStringId AActionId, TMatrixAlign AVAlign);

 protected:
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  // Both the value Run sets and the one CheckedFor compares with, so the mark appears once the
  // change is in force.
  TMatrixAlign FVAlign;
};

// Works on the alignment stored on the matrix itself; the coordinate is ignored, and columns and
// cells are not addressed.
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
  // Run passes X on without testing it, so this condition is what keeps a bad column index from
  // the document.
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  // Gives false, not an empty result, when there is no such column, so the mark is cleared instead
  // of left as it was.
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  // Uses X alone; the caret's row makes no difference.
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TAtomAlign FAlign;
};

// Enabled while the caret is in a cell; same as parent, or a value of its own.
class TMathCustomMatrixCellAlignAction : public TCustomMathMatrixAction {
 public:
  // With AParentAlign true, AAlign takes no part in the check mark and its value part is not among
  // those to set.
  TMathCustomMatrixCellAlignAction(QObject* AOwner, TMathStringId AActionId, bool AParentAlign, TAtomAlign AAlign);

 protected:
  // Asks the matrix for the cell atom instead of comparing indexes, so a coordinate without a cell
  // atom disables the action.
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  std::optional<bool> CheckedFor(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  // Must follow an accepted CanRun for the same coordinate, as the cell is looked up again and
  // used without a null test.
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  bool FParentAlign;
  TAtomAlign FAlign;
  // Derived from FParentAlign in the constructor and must stay in step with it: use-parent alone,
  // or use-parent and value together.
  TRootPropertyParts FSetParts;
};

// From here on the concrete classes add no code: they bind a string id and an alignment to one of
// the bases above as template arguments. The check mark and the change both follow from the bound
// value, so the two cannot drift apart.
class TMathMatrixTopVAlignAction final
    : public TMathActionOf<TMathCustomMatrixVAlignAction, kStrAlignTop, TMatrixAlign::maTopRow> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCenterVAlignAction final
    : public TMathActionOf<TMathCustomMatrixVAlignAction, kStrMatrixCenterVAlignAction, TMatrixAlign::maCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixBottomVAlignAction final
    : public TMathActionOf<TMathCustomMatrixVAlignAction, kStrAlignBottom, TMatrixAlign::maBottomRow> {
  using TMathActionOf::TMathActionOf;
};
// The default alignment is offered as left, center and right, with no aaDefault variant like those
// for columns and cells.
class TMathMatrixLeftDefAlignAction final
    : public TMathActionOf<TMathCustomMatrixDefAlignAction, kStrMatrixLeftDefAlignAction, TAtomAlign::aaLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCenterDefAlignAction final
    : public TMathActionOf<TMathCustomMatrixDefAlignAction, kStrMatrixCenterDefAlignAction, TAtomAlign::aaCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixRightDefAlignAction final
    : public TMathActionOf<TMathCustomMatrixDefAlignAction, kStrMatrixRightDefAlignAction, TAtomAlign::aaRight> {
  using TMathActionOf::TMathActionOf;
};
// Checked when the column's own Align is aaDefault. Such a column leaves the left, center and
// right actions unchecked, whatever the matrix's default alignment is.
class TMathMatrixDefaultColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, kStrMatrixDefaultColumnAlignAction, TAtomAlign::aaDefault> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixLeftColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, kStrMatrixLeftColumnAlignAction, TAtomAlign::aaLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCenterColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, kStrMatrixCenterColumnAlignAction, TAtomAlign::aaCenter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixRightColumnAlignAction final
    : public TMathActionOf<TMathCustomMatrixColumnAlignAction, kStrMatrixRightColumnAlignAction, TAtomAlign::aaRight> {
  using TMathActionOf::TMathActionOf;
};
// The aaDefault here merely fills the parameter: with true before it, CheckedFor stops at the
// parent flag and never compares the value.
class TMathMatrixCellParentAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, kStrMatrixCellParentAlignAction, true, TAtomAlign::aaDefault> {
  using TMathActionOf::TMathActionOf;
};
// Differs from the parent action by the false: the cell stops following its parent and holds
// aaDefault as its own value, so the two are never checked together.
class TMathMatrixCellDefaultAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, kStrMatrixCellDefaultAlignAction, false, TAtomAlign::aaDefault> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellLeftAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, kStrMatrixCellLeftAlignAction, false, TAtomAlign::aaLeft> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixCellCenterAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, kStrMatrixCellCenterAlignAction, false, TAtomAlign::aaCenter> {
  using TMathActionOf::TMathActionOf;
};
// For a cell with ParentAlign false and Align aaRight this is the one checked among the five cell
// actions, since each of them tests a different combination.
class TMathMatrixCellRightAlignAction final
    : public TMathActionOf<TMathCustomMatrixCellAlignAction, kStrMatrixCellRightAlignAction, false, TAtomAlign::aaRight> {
  using TMathActionOf::TMathActionOf;
};

}  // namespace formulant
