// Rows, columns and the lines between them: insert first (when the caret is outside every
// cell), before or after the caret's row or column; delete the caret's row or column (the
// last one takes the whole matrix with it) and the line just before or after it.
#pragma once

#include <cstdint>

#include "localization/math_string_names.h"
#include "ui/actions/action_of.h"
#include "ui/actions/matrix/matrix_action.h"

namespace formulant {

// Where an insertion goes: at the start, before or after the caret's entry.
enum class TMatrixInsertMode : uint8_t { imFirst, imBefore, imAfter };

// The index an insertion of the mode gets for the caret's entry ACaretIndex; whether the
// mode can run at that entry (first only outside the cells, the others only inside).
int32_t InsertIndex(TMatrixInsertMode AMode, int32_t ACaretIndex);
bool CanInsertAt(TMatrixInsertMode AMode, int32_t ACaretIndex);

// The line an insertion action adds: its own values, or the line dialog's answer for this
// insertion only.
class TMathCustomMatrixLineAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixLineAction(QObject* AOwner, TMathStringId AActionId, TMatrixInsertMode AInsertMode);
  // The record of the action's own values.
  TMatrixLinePropRecord LineProperties() const;

  bool UserInterface = true;
  TMatrixLineStyle LineStyle = TMatrixLineStyle::mlsSolidLine;
  TTeXSize LineThickness = TTeXSize::Default();
  bool ParentLineColor = true;
  TColor LineColor = 0x000000;  // black

 protected:
  TMatrixInsertMode FInsertMode;
  // The line to add: the action's values, or the dialog's answer; none on Cancel.
  std::optional<TMatrixLinePropRecord> AskLine(TMathEditControl& AControl) const;
};

class TMathCustomMatrixAddRowAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixAddRowAction(QObject* AOwner, TMathStringId AActionId, TMatrixInsertMode AInsertMode);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixInsertMode FInsertMode;
};

class TMathCustomMatrixAddRowLineAction : public TMathCustomMatrixLineAction {
 public:
  using TMathCustomMatrixLineAction::TMathCustomMatrixLineAction;

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;
};

class TMathCustomMatrixAddColumnAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixAddColumnAction(QObject* AOwner, TMathStringId AActionId, TMatrixInsertMode AInsertMode);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  TMatrixInsertMode FInsertMode;
};

class TMathCustomMatrixAddColumnLineAction : public TMathCustomMatrixLineAction {
 public:
  using TMathCustomMatrixLineAction::TMathCustomMatrixLineAction;

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;
};

class TMathMatrixAddRowAction final
    : public TMathActionOf<TMathCustomMatrixAddRowAction, kStrInsertRow, TMatrixInsertMode::imFirst> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddRowBeforeAction final
    : public TMathActionOf<TMathCustomMatrixAddRowAction, kStrInsertRowBefore, TMatrixInsertMode::imBefore> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddRowAfterAction final
    : public TMathActionOf<TMathCustomMatrixAddRowAction, kStrInsertRowAfter, TMatrixInsertMode::imAfter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddRowLineAction final
    : public TMathActionOf<TMathCustomMatrixAddRowLineAction, kStrInsertRowLine, TMatrixInsertMode::imFirst> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddRowLineBeforeAction final
    : public TMathActionOf<TMathCustomMatrixAddRowLineAction, kStrInsertRowLineBefore, TMatrixInsertMode::imBefore> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddRowLineAfterAction final
    : public TMathActionOf<TMathCustomMatrixAddRowLineAction, kStrInsertRowLineAfter, TMatrixInsertMode::imAfter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddColumnAction final
    : public TMathActionOf<TMathCustomMatrixAddColumnAction, kStrInsertColumn, TMatrixInsertMode::imFirst> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddColumnBeforeAction final
    : public TMathActionOf<TMathCustomMatrixAddColumnAction, kStrInsertColumnBefore, TMatrixInsertMode::imBefore> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddColumnAfterAction final
    : public TMathActionOf<TMathCustomMatrixAddColumnAction, kStrInsertColumnAfter, TMatrixInsertMode::imAfter> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddColumnLineAction final
    : public TMathActionOf<TMathCustomMatrixAddColumnLineAction, kStrInsertColumnLine, TMatrixInsertMode::imFirst> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddColumnLineBeforeAction final
    : public TMathActionOf<TMathCustomMatrixAddColumnLineAction, kStrInsertColumnLineBefore, TMatrixInsertMode::imBefore> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixAddColumnLineAfterAction final
    : public TMathActionOf<TMathCustomMatrixAddColumnLineAction, kStrInsertColumnLineAfter, TMatrixInsertMode::imAfter> {
  using TMathActionOf::TMathActionOf;
};

// Deletes the caret's row; with DeleteMatrixIfZeroRows a matrix of one row entry goes
// as a whole (its scripts stay).
class TMathMatrixDeleteRowAction final : public TCustomMathMatrixAction {
 public:
  explicit TMathMatrixDeleteRowAction(QObject* AOwner = nullptr);
  bool DeleteMatrixIfZeroRows = true;

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;
};

// Deletes the caret's column; a matrix of one column definition goes as a whole.
class TMathMatrixDeleteColumnAction final : public TCustomMathMatrixAction {
 public:
  explicit TMathMatrixDeleteColumnAction(QObject* AOwner = nullptr);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;
};

// Deletes the row line just before (AOffset -1) or after (+1) the caret's row entry; enabled
// only when that entry is a line.
class TMathCustomMatrixDeleteRowLineAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixDeleteRowLineAction(QObject* AOwner, TMathStringId AActionId, int32_t AOffset);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  int32_t FOffset;
};

class TMathCustomMatrixDeleteColumnLineAction : public TCustomMathMatrixAction {
 public:
  TMathCustomMatrixDeleteColumnLineAction(QObject* AOwner, TMathStringId AActionId, int32_t AOffset);

 protected:
  bool CanRun(TMathMatrixAtom& AMatrix, TPoint ACoord) const override;
  void Run(TMathEditControl& AControl, TMathMatrixAtom& AMatrix, TPoint ACoord) override;

 private:
  int32_t FOffset;
};

class TMathMatrixDeleteRowLineBeforeAction final
    : public TMathActionOf<TMathCustomMatrixDeleteRowLineAction, kStrDeleteRowLineBefore, -1> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixDeleteRowLineAfterAction final : public TMathActionOf<TMathCustomMatrixDeleteRowLineAction, kStrDeleteRowLineAfter, 1> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixDeleteColumnLineBeforeAction final
    : public TMathActionOf<TMathCustomMatrixDeleteColumnLineAction, kStrDeleteColumnLineBefore, -1> {
  using TMathActionOf::TMathActionOf;
};
class TMathMatrixDeleteColumnLineAfterAction final
    : public TMathActionOf<TMathCustomMatrixDeleteColumnLineAction, kStrDeleteColumnLineAfter, 1> {
  using TMathActionOf::TMathActionOf;
};

// Whether the entry AIndex of a list of ACount entries exists and is a line, with the caret's
// entry ACaret inside the list: the shared rule of the four delete-line actions.
bool IsLineNextTo(int32_t ACaret, int32_t AOffset, int32_t ACount, const std::function<bool(int32_t)>& AIsLine);

}  // namespace formulant
