// The dialog commands of the length dialogs: the radical's degree shifts, the rule, the
// raise or lower, the move and the resize box.
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "localization/math_localize.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/boxes/move_prop_form.h"
#include "ui/dialogs/boxes/raise_prop_form.h"
#include "ui/dialogs/boxes/resize_prop_form.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/boxes/sqrt_shifts_form.h"
#include "ui/dialogs/modal_runner.h"

namespace formulant {

namespace {

constexpr TMathStringId kRulePropertiesCaption = 7901;

}  // namespace

bool TMathSqrtShiftsAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& sqrt = ATarget.As<TMathSqrtAtom>();
  TVeSqrtShiftsForm form(GetDialogOwner(ATarget.Control));
  form.SetShifts(sqrt.LeftShift(), sqrt.UpShift());
  if (RunModal(form) != QDialog::Accepted) return false;
  form.GetShifts(LeftShift, UpShift);
  return true;
}

bool TMathRulePropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& rule = ATarget.As<TMathRuleAtom>();
  TVeRuleSizeForm form(GetDialogOwner(ATarget.Control));
  form.setWindowTitle(QString::fromStdU16String(GetMathString(kRulePropertiesCaption)));
  form.SetRuleSize(rule.Visible(), rule.GetRuleSize());
  if (RunModal(form) != QDialog::Accepted) return false;
  bool visible = rule.Visible();
  TRuleSizeRecord record = rule.GetRuleSize();
  form.GetRuleSize(visible, record);
  Visible = visible;
  NormalRule = record.NormalRule;
  Width = record.Width;
  Height = record.Height;
  RaiseH = record.RaiseH;
  Depth = record.Depth;
  return true;
}

bool TMathRaiseLowerPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& raise = ATarget.As<TMathRaiseLowerAtom>();
  TVeRaisePropForm form(GetDialogOwner(ATarget.Control));
  form.SetShift(raise.ShiftType(), raise.Shift());
  if (RunModal(form) != QDialog::Accepted) return false;
  TShiftType type = raise.ShiftType();
  TTeXSize shift = raise.Shift();
  form.GetShift(type, shift);
  ShiftType = type;
  Shift = shift;
  return true;
}

bool TMathMovePropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& move = ATarget.As<TMathMoveCommandAtom>();
  TVeMovePropForm form(GetDialogOwner(ATarget.Control));
  form.SetMoveProp(move.MoveType(), move.MoveSize());
  if (RunModal(form) != QDialog::Accepted) return false;
  TMoveType type = move.MoveType();
  TTeXSize size = move.MoveSize();
  form.GetMoveProp(type, size);
  MoveType = type;
  MoveSize = size;
  return true;
}

bool TMathResizeBoxPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& box = ATarget.As<TMathResizeBoxAtom>();
  TResizePropRecord record;
  record.Width = box.Width();
  record.Height = box.Height();
  record.Depth = box.Depth();
  record.LSpace = box.LSpace();
  record.VOffset = box.VOffset();
  TVeResizePropForm form(GetDialogOwner(ATarget.Control));
  form.SetResizeProp(record);
  if (RunModal(form) != QDialog::Accepted) return false;
  record = form.GetResizeProp();
  Width = record.Width;
  Height = record.Height;
  Depth = record.Depth;
  LSpace = record.LSpace;
  VOffset = record.VOffset;
  return true;
}

}  // namespace formulant
