// The dialog commands of the operator dialogs: the class of an operator or of a class
// change, the operator's delimiter role and size, its line break, and the size of a fence's
// brackets.
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/operator/operator.h"
#include "editor/properties/property_records.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/modal_form.h"
#include "ui/dialogs/operators/op_break_form.h"
#include "ui/dialogs/operators/op_class_form.h"
#include "ui/dialogs/operators/op_delimiter_form.h"
#include "ui/dialogs/operators/op_size_form.h"

namespace formulant {

namespace {

// The class dialog on the atom's class; true on OK with the chosen one kept in AKept.
bool AskClass(TMathEditControl* AControl, TMathAtomClass AClass, TMathAtomClass& AKept) {
  // AKept is assigned only in the second lambda, so after a cancel it still holds what the caller
  // had there.
  return AskModalForm<TVeOpClassForm>(
      TCustomMathAction::GetDialogOwner(AControl), [&](TVeOpClassForm& f) { f.SetAtomClass(AClass); },
      [&](TVeOpClassForm& f) { AKept = f.AtomClass(); });
}

}  // namespace

bool TMathOperatorClassAction::AskUser(const TAtomKindTarget& ATarget) {
  // The form starts on the operator's present class; AtomClass is the action's field that receives
  // the choice.
  return AskClass(ATarget.Control, ATarget.As<TMathOperatorAtom>().OperatorClass(), AtomClass);
}

bool TMathSpecialClassPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  // AtomClass appears twice with two meanings: the atom's method gives the class to start from,
  // the action's field takes the chosen one.
  return AskClass(ATarget.Control, ATarget.As<TMathSpecialClassAtom>().AtomClass(), AtomClass);
}

bool TMathOperatorDelimSizeAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& op = ATarget.As<TMathOperatorAtom>();
  // The record is shared by reference: one lambda hands it to the form, the other overwrites it
  // with the form's result. It lives on this stack frame, so both must run before AskModalForm
  // returns.
  TDelimPropRecord record;
  record.DelimiterClass = op.GetDelimiterClass();
  record.DelimiterSize = op.DelimiterSize();
  record.CustomSize = op.CustomSize();
  record.CustomSizeEx = op.CustomSizeEx();
  return AskModalForm<TVeOpDelimiterForm>(
      GetDialogOwner(ATarget.Control), [&](TVeOpDelimiterForm& f) { f.SetDelimProp(record); },
      [&](TVeOpDelimiterForm& f) {
        record = f.DelimProp();
        // The size travels as three values, the kind in SizeType and two custom ones. They are
        // copied together, so the kind is not left paired with custom sizes from an earlier
        // dialog.
        DelimiterClass = record.DelimiterClass;
        SizeType = record.DelimiterSize;
        OpSize = record.CustomSize;
        OpSizeEx = record.CustomSizeEx;
      });
}

bool TMathOperatorBreakAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& op = ATarget.As<TMathOperatorAtom>();
  TBreakPropRecord record;
  // All three values are loaded because all three are copied back on OK: one left out here would
  // start from the record's own initial value and not from the operator's.
  record.BreakType = op.BreakType();
  record.BreakStyle = op.BreakStyle();
  record.BreakAlignAt = op.BreakAlignAt();
  return AskModalForm<TVeOpBreakForm>(
      GetDialogOwner(ATarget.Control), [&](TVeOpBreakForm& f) { f.SetBreakProp(record); },
      [&](TVeOpBreakForm& f) {
        record = f.BreakProp();
        BreakType = record.BreakType;
        BreakStyle = record.BreakStyle;
        BreakAlignAt = record.BreakAlignAt;
      });
}

bool TMathFenceCustomSizeBracketsAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& fenced = ATarget.As<TMathFencedAtom>();
  // No delimiter class here, unlike in TMathOperatorDelimSizeAction: only the size kind and its
  // two custom values are asked.
  TDelimSizeRecord record;
  record.DelimiterSize = fenced.DelimiterSize();
  record.CustomSize = fenced.CustomSize();
  record.CustomSizeEx = fenced.CustomSizeEx();
  return AskModalForm<TVeOpSizeForm>(
      GetDialogOwner(ATarget.Control), [&](TVeOpSizeForm& f) { f.SetSize(record); },
      [&](TVeOpSizeForm& f) {
        record = f.Size();
        SizeType = record.DelimiterSize;
        OpSize = record.CustomSize;
        OpSizeEx = record.CustomSizeEx;
      });
}

}  // namespace formulant
