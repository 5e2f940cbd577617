// The control's caret and selection moves: the selection's arithmetic, then the after-move
// pattern; a caret that cannot move tells the host where it tried to go.
#include "editor/control/math_edit_control.h"

namespace formulant {

namespace {

using D = TMathCaretOutDirection;

D Horizontal(bool ARight) { return ARight ? D::mcodRight : D::mcodLeft; }
D Vertical(bool AUp) { return AUp ? D::mcodUp : D::mcodDown; }
// Used for line starts and ends as well as document ones, so a failed move to the line start
// reports mcodTop, not mcodLeft.
D Edge(bool AStart) { return AStart ? D::mcodTop : D::mcodBottom; }

}  // namespace

// Called with the result of a move that has already taken place in the selection. Success runs
// MoveDone, failure tells the host the direction through OnCaretOut, and the caller gets AMoved
// back unchanged.
bool TMathEditControlCore::CaretMoved(bool AMoved, TMathCaretOutDirection AOut) {
  if (AMoved)
    MoveDone();
  else
    OnCaretOut(AOut);
  return AMoved;
}

// Unlike CaretMoved, a failed selection move is not reported to the host.
bool TMathEditControlCore::SelectionMoved(bool AMoved) {
  if (AMoved) MoveDone();
  return AMoved;
}

// Without a view the page height is 0.
int32_t TMathEditControlCore::PageShift() const { return FView ? FView->PageShift() : 0; }

bool TMathEditControlCore::MoveCaret(bool ARight) {
  return CaretMoved(FDocument->Selection().MoveCaret(ARight), Horizontal(ARight));
}

bool TMathEditControlCore::MoveCaretWord(bool ARight) {
  return CaretMoved(FDocument->Selection().MoveCaretWord(ARight), Horizontal(ARight));
}

bool TMathEditControlCore::MoveCaretStart(bool AStart) {
  return CaretMoved(FDocument->Selection().SetCaretStart(AStart), Edge(AStart));
}

bool TMathEditControlCore::MoveCaretLineStart(bool AStart) {
  return CaretMoved(FDocument->Selection().SetCaretLineStart(AStart), Edge(AStart));
}

bool TMathEditControlCore::MoveCaretVert(bool AUp) {
  return CaretMoved(FDocument->Selection().MoveCaretVert(AUp), Vertical(AUp));
}

bool TMathEditControlCore::MoveCaretPageVert(bool AUp) {
  TMathSelection& selection = FDocument->Selection();
  // The jump to the start or end is tried only when the page move fails, so the caret still
  // reaches the edge when no page move is possible. The host hears of it only if both fail, and
  // then as up or down.
  const bool moved = selection.MoveCaretPageVert(AUp, PageShift()) || selection.SetCaretStart(AUp);
  return CaretMoved(moved, Vertical(AUp));
}

// Gates every selection move below, not just SelectAll. It is false only for a read-only control
// without meoAllowReadOnlySelection; the caret moves above do not ask it.
bool TMathEditControlCore::CanSelectAll() const {
  return !FReadOnly || FEditOptions.Contains(TMathEditOption::meoAllowReadOnlySelection);
}

bool TMathEditControlCore::MoveSelection(bool ARight) {
  // The gate comes first in the && so that a refused call leaves the selection untouched.
  return CanSelectAll() && SelectionMoved(FDocument->Selection().MoveSelection(ARight));
}

bool TMathEditControlCore::MoveSelectionWord(bool ARight) {
  return CanSelectAll() && SelectionMoved(FDocument->Selection().MoveSelectionWord(ARight));
}

bool TMathEditControlCore::MoveSelectionVert(bool AUp) {
  return CanSelectAll() && SelectionMoved(FDocument->Selection().MoveSelectionVert(AUp));
}

bool TMathEditControlCore::MoveSelectionStart(bool AStart) {
  return CanSelectAll() && SelectionMoved(FDocument->Selection().MoveSelectionStart(AStart));
}

bool TMathEditControlCore::MoveSelectionLineStart(bool AStart) {
  return CanSelectAll() && SelectionMoved(FDocument->Selection().MoveSelectionLineStart(AStart));
}

bool TMathEditControlCore::MoveSelectionPageVert(bool AUp) {
  if (!CanSelectAll()) return false;
  TMathSelection& selection = FDocument->Selection();
  // The same fallback as in MoveCaretPageVert, extending the selection to the start or end when
  // the page move fails.
  return SelectionMoved(selection.MoveSelectionPageVert(AUp, PageShift()) || selection.MoveSelectionStart(AUp));
}

bool TMathEditControlCore::SelectAll() { return CanSelectAll() && SelectionMoved(FDocument->Selection().SelectAll()); }

}  // namespace formulant
