// The dialog commands of the length dialogs: the radical's degree shifts, the rule, the
// raise or lower, the move and the resize box.
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/boxes/move_prop_form.h"
#include "ui/dialogs/boxes/raise_prop_form.h"
#include "ui/dialogs/boxes/resize_prop_form.h"
#include "ui/dialogs/boxes/rule_size_form.h"
#include "ui/dialogs/boxes/sqrt_shifts_form.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/modal_form.h"

namespace formulant {

namespace {

constexpr TMathStringId kRulePropertiesCaption = kStrRuleProperties;

}  // namespace

bool TMathSqrtShiftsAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& sqrt = ATarget.As<TMathSqrtAtom>();
  // The first lambda fills the form from the radical; the second, run on OK, writes straight into
  // the kept fields. On Cancel the fields stay as the last run left them.
  return AskModalForm<TVeSqrtShiftsForm>(
      GetDialogOwner(ATarget.Control), [&](TVeSqrtShiftsForm& f) { f.SetShifts(sqrt.LeftShift(), sqrt.UpShift()); },
      [&](TVeSqrtShiftsForm& f) { f.GetShifts(LeftShift, UpShift); });
}

bool TMathRulePropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& rule = ATarget.As<TMathRuleAtom>();
  return AskModalForm<TVeRuleSizeForm>(
      GetDialogOwner(ATarget.Control),
      [&](TVeRuleSizeForm& f) {
        f.setWindowTitle(MathText(kRulePropertiesCaption));
        f.SetRuleSize(rule.Visible(), rule.GetRuleSize());
      },
      [&](TVeRuleSizeForm& f) {
        // Both start from the rule's own values, since GetRuleSize receives them by reference:
        // whatever the form leaves unwritten stays as the atom has it, not as the previous run
        // left it.
        bool visible = rule.Visible();
        TRuleSizeRecord record = rule.GetRuleSize();
        f.GetRuleSize(visible, record);
        Visible = visible;
        NormalRule = record.NormalRule;
        Width = record.Width;
        Height = record.Height;
        RaiseH = record.RaiseH;
        Depth = record.Depth;
      });
}

bool TMathRaiseLowerPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& raise = ATarget.As<TMathRaiseLowerAtom>();
  return AskModalForm<TVeRaisePropForm>(
      GetDialogOwner(ATarget.Control), [&](TVeRaisePropForm& f) { f.SetShift(raise.ShiftType(), raise.Shift()); },
      [&](TVeRaisePropForm& f) {
        // The fields may still hold the last run's values, so they are first set to the atom's. If
        // Shift was kept at 2 em and this atom has 1 em, an amount that the form does not write
        // ends as 1 em.
        ShiftType = raise.ShiftType();
        Shift = raise.Shift();
        f.GetShift(ShiftType, Shift);
      });
}

bool TMathMovePropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& move = ATarget.As<TMathMoveCommandAtom>();
  return AskModalForm<TVeMovePropForm>(
      GetDialogOwner(ATarget.Control), [&](TVeMovePropForm& f) { f.SetMoveProp(move.MoveType(), move.MoveSize()); },
      [&](TVeMovePropForm& f) {
        // Set from the atom before the form writes to them, for the same reason as the raise or
        // lower fields.
        MoveType = move.MoveType();
        MoveSize = move.MoveSize();
        f.GetMoveProp(MoveType, MoveSize);
      });
}

bool TMathResizeBoxPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& box = ATarget.As<TMathResizeBoxAtom>();
  // Declared outside the lambdas, which use it by reference: it carries the atom's values into the
  // form and then the form's values out.
  TResizePropRecord record;
  record.Width = box.Width();
  record.Height = box.Height();
  record.Depth = box.Depth();
  record.LSpace = box.LSpace();
  record.VOffset = box.VOffset();
  return AskModalForm<TVeResizePropForm>(
      GetDialogOwner(ATarget.Control), [&](TVeResizePropForm& f) { f.SetResizeProp(record); },
      [&](TVeResizePropForm& f) {
        // The form returns a whole record, so the five fields are copied from it without being set
        // from the atom first.
        record = f.GetResizeProp();
        Width = record.Width;
        Height = record.Height;
        Depth = record.Depth;
        LSpace = record.LSpace;
        VOffset = record.VOffset;
      });
}

}  // namespace formulant
