// Rows, columns and the lines between them: insert first (when the caret is outside every
// cell), before or after the caret's row or column; delete the caret's row or column (the
// last one takes the whole matrix with it) and the line just before or after it.
#pragma once

#include <cstdint>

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

class TMathMatrixAddRowAction final : public TMathCustomMatrixAddRowAction {
 public:
  explicit TMathMatrixAddRowAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddRowBeforeAction final : public TMathCustomMatrixAddRowAction {
 public:
  explicit TMathMatrixAddRowBeforeAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddRowAfterAction final : public TMathCustomMatrixAddRowAction {
 public:
  explicit TMathMatrixAddRowAfterAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddRowLineAction final : public TMathCustomMatrixAddRowLineAction {
 public:
  explicit TMathMatrixAddRowLineAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddRowLineBeforeAction final : public TMathCustomMatrixAddRowLineAction {
 public:
  explicit TMathMatrixAddRowLineBeforeAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddRowLineAfterAction final : public TMathCustomMatrixAddRowLineAction {
 public:
  explicit TMathMatrixAddRowLineAfterAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddColumnAction final : public TMathCustomMatrixAddColumnAction {
 public:
  explicit TMathMatrixAddColumnAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddColumnBeforeAction final : public TMathCustomMatrixAddColumnAction {
 public:
  explicit TMathMatrixAddColumnBeforeAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddColumnAfterAction final : public TMathCustomMatrixAddColumnAction {
 public:
  explicit TMathMatrixAddColumnAfterAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddColumnLineAction final : public TMathCustomMatrixAddColumnLineAction {
 public:
  explicit TMathMatrixAddColumnLineAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddColumnLineBeforeAction final : public TMathCustomMatrixAddColumnLineAction {
 public:
  explicit TMathMatrixAddColumnLineBeforeAction(QObject* AOwner = nullptr);
};
class TMathMatrixAddColumnLineAfterAction final : public TMathCustomMatrixAddColumnLineAction {
 public:
  explicit TMathMatrixAddColumnLineAfterAction(QObject* AOwner = nullptr);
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

class TMathMatrixDeleteRowLineBeforeAction final : public TMathCustomMatrixDeleteRowLineAction {
 public:
  explicit TMathMatrixDeleteRowLineBeforeAction(QObject* AOwner = nullptr);
};
class TMathMatrixDeleteRowLineAfterAction final : public TMathCustomMatrixDeleteRowLineAction {
 public:
  explicit TMathMatrixDeleteRowLineAfterAction(QObject* AOwner = nullptr);
};
class TMathMatrixDeleteColumnLineBeforeAction final : public TMathCustomMatrixDeleteColumnLineAction {
 public:
  explicit TMathMatrixDeleteColumnLineBeforeAction(QObject* AOwner = nullptr);
};
class TMathMatrixDeleteColumnLineAfterAction final : public TMathCustomMatrixDeleteColumnLineAction {
 public:
  explicit TMathMatrixDeleteColumnLineAfterAction(QObject* AOwner = nullptr);
};

// Whether the entry AIndex of a list of ACount entries exists and is a line, with the caret's
// entry ACaret inside the list: the shared rule of the four delete-line actions.
bool IsLineNextTo(int32_t ACaret, int32_t AOffset, int32_t ACount, const std::function<bool(int32_t)>& AIsLine);

}  // namespace formulant
