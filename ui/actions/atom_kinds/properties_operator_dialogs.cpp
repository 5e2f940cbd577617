// The dialog commands of the operator dialogs: the class of an operator or of a class
// change, the operator's delimiter role and size, its line break, and the size of a fence's
// brackets.
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/operator/operator.h"
#include "editor/properties/property_records.h"
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"
#include "ui/dialogs/modal_runner.h"
#include "ui/dialogs/operators/op_break_form.h"
#include "ui/dialogs/operators/op_class_form.h"
#include "ui/dialogs/operators/op_delimiter_form.h"
#include "ui/dialogs/operators/op_size_form.h"

namespace formulant {

namespace {

// The class dialog on the class; true on OK with the chosen one.
bool AskClass(TMathEditControl* AControl, TMathAtomClass& AClass) {
  TVeOpClassForm form(TCustomMathAction::GetDialogOwner(AControl));
  form.SetAtomClass(AClass);
  if (RunModal(form) != QDialog::Accepted) return false;
  AClass = form.AtomClass();
  return true;
}

}  // namespace

bool TMathOperatorClassAction::AskUser(const TAtomKindTarget& ATarget) {
  TMathAtomClass value = ATarget.As<TMathOperatorAtom>().OperatorClass();
  if (!AskClass(ATarget.Control, value)) return false;
  AtomClass = value;
  return true;
}

bool TMathSpecialClassPropertiesAction::AskUser(const TAtomKindTarget& ATarget) {
  TMathAtomClass value = ATarget.As<TMathSpecialClassAtom>().AtomClass();
  if (!AskClass(ATarget.Control, value)) return false;
  AtomClass = value;
  return true;
}

bool TMathOperatorDelimSizeAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& op = ATarget.As<TMathOperatorAtom>();
  TDelimPropRecord record;
  record.DelimiterClass = op.GetDelimiterClass();
  record.DelimiterSize = op.DelimiterSize();
  record.CustomSize = op.CustomSize();
  record.CustomSizeEx = op.CustomSizeEx();
  TVeOpDelimiterForm form(GetDialogOwner(ATarget.Control));
  form.SetDelimProp(record);
  if (RunModal(form) != QDialog::Accepted) return false;
  record = form.DelimProp();
  DelimiterClass = record.DelimiterClass;
  SizeType = record.DelimiterSize;
  OpSize = record.CustomSize;
  OpSizeEx = record.CustomSizeEx;
  return true;
}

bool TMathOperatorBreakAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& op = ATarget.As<TMathOperatorAtom>();
  TBreakPropRecord record;
  record.BreakType = op.BreakType();
  record.BreakStyle = op.BreakStyle();
  record.BreakAlignAt = op.BreakAlignAt();
  TVeOpBreakForm form(GetDialogOwner(ATarget.Control));
  form.SetBreakProp(record);
  if (RunModal(form) != QDialog::Accepted) return false;
  record = form.BreakProp();
  BreakType = record.BreakType;
  BreakStyle = record.BreakStyle;
  BreakAlignAt = record.BreakAlignAt;
  return true;
}

bool TMathFenceCustomSizeBracketsAction::AskUser(const TAtomKindTarget& ATarget) {
  const auto& fenced = ATarget.As<TMathFencedAtom>();
  TDelimSizeRecord record;
  record.DelimiterSize = fenced.DelimiterSize();
  record.CustomSize = fenced.CustomSize();
  record.CustomSizeEx = fenced.CustomSizeEx();
  TVeOpSizeForm form(GetDialogOwner(ATarget.Control));
  form.SetSize(record);
  if (RunModal(form) != QDialog::Accepted) return false;
  record = form.Size();
  SizeType = record.DelimiterSize;
  OpSize = record.CustomSize;
  OpSizeEx = record.CustomSizeEx;
  return true;
}

}  // namespace formulant
