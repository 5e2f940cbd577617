/*
 * Runs the table-driven commands on the structure around the caret. An action is bound to its row
 * once, when it is made, but looks up its atom afresh on every update and every execution: the
 * target gives a control, the row's family gives the finder, and the finder gives the atom and the
 * caret's part. The row's rules then decide on the state, and its operation or the virtual Run
 * does the work. No atom is kept between calls, so edits in between cannot leave a stale one
 * behind.
 */
#include "ui/actions/atom_kinds/atom_kind_action.h"

#include <array>
#include <string>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/toggle/toggle.h"
#include "editor/selection/math_selection.h"
#include "editor/widgets/math_edit_control.h"
#include "foundations/text/math_error.h"

namespace formulant {

namespace {

using TFind = TMathAtom* (*)(TMathSelection& ASelection, int32_t& AX);

// The nearest of the selected atom and its owners of the class, with the part the caret is in.
template <class TAtom>
TMathAtom* FindByClass(TMathSelection& ASelection, int32_t& AX) {
  TPoint coord;
  TMathAtom* atom = ASelection.GetSelectedAtomByClass<TAtom>(coord);
  AX = atom ? coord.X : -1;
  return atom;
}

// This finder and the next leave AX alone, so the target keeps its initial -1.
TMathAtom* FindWithScripts(TMathSelection& ASelection, int32_t&) { return ASelection.GetSelectedAtomWithScripts(); }

TMathAtom* FindOperator(TMathSelection& ASelection, int32_t&) {
  return ASelection.GetSimpleSelectedAtomByClass<TMathOperatorAtom>();
}

// The table below is indexed by the enumeration value: akfFraction is 5 and must find the sixth
// entry. A new family needs its enumerator, its entry at the same position and a higher
// kAtomKindFamilyCount. Raising the count without adding the entry still compiles and leaves a
// null Find.
struct TFamily {
  std::u16string_view Category;
  TFind Find;
};

// In the order of TAtomKindFamily.
constexpr std::array<TFamily, kAtomKindFamilyCount> kFamilies = {{
    {u"Velmora Math Script", &FindWithScripts},
    {u"Velmora Math Operator", &FindOperator},
    {u"Velmora Math NAry", &FindByClass<TMathBigOpAtom>},
    {u"Velmora Math Kern", &FindByClass<TMathKernAtom>},
    {u"Velmora Math Fenced", &FindByClass<TMathFencedAtom>},
    {u"Velmora Math Fraction", &FindByClass<TMathFracAtom>},
    {u"Velmora Math Square Root", &FindByClass<TMathSqrtAtom>},
    {u"Velmora Math Choice", &FindByClass<TMathChoiceAtom>},
    {u"Velmora Math Toggle", &FindByClass<TMathToggleAtom>},
    {u"Velmora Math Strecth Stack", &FindByClass<TMathStretchStackAtom>},
    {u"Velmora Math Set", &FindByClass<TMathSetAtom>},
    {u"Velmora Math Rule", &FindByClass<TMathRuleAtom>},
    {u"Velmora Math Bar", &FindByClass<TMathBarAtom>},
    {u"Velmora Math Boxed", &FindByClass<TMathBoxedAtom>},
    {u"Velmora Math Accents", &FindByClass<TMathAccentAtom>},
    {u"Velmora Math Special Class", &FindByClass<TMathSpecialClassAtom>},
    {u"Velmora Math Phantom", &FindByClass<TMathPhantomAtom>},
    {u"Velmora Math Smash", &FindByClass<TMathSmashAtom>},
    {u"Velmora Math Overlap", &FindByClass<TMathOverlapAtom>},
    {u"Velmora Math VCenter", &FindByClass<TMathVCenterAtom>},
    {u"Velmora Math Raise Lower", &FindByClass<TMathRaiseLowerAtom>},
    {u"Velmora Math Move", &FindByClass<TMathMoveCommandAtom>},
    {u"Velmora Math Resize Box", &FindByClass<TMathResizeBoxAtom>},
}};

// A value past the table raises std::out_of_range instead of reading beyond it.
const TFamily& FamilyOf(TAtomKindFamily AFamily) { return kFamilies.at(static_cast<size_t>(AFamily)); }

}  // namespace

std::u16string_view AtomKindFamilyCategory(TAtomKindFamily AFamily) { return FamilyOf(AFamily).Category; }

// Core and Writable dereference Control, so they need a target that has one; a found atom implies
// that.
TMathEditControlCore& TAtomKindTarget::Core() const { return Control->Model(); }

bool TAtomKindTarget::Writable() const { return !Control->Model().ReadOnly(); }

TAtomKindTarget FindAtomKindTarget(TMathEditControl* AControl, TAtomKindFamily AFamily) {
  TAtomKindTarget target;
  target.Control = AControl;
  if (!AControl) return target;
  // The finder writes the caret's part straight into target.X.
  target.Atom = FamilyOf(AFamily).Find(AControl->Model().Document().Selection(), target.X);
  if (!target.Atom) target.X = -1;
  return target;
}

// Scans the tables in the order given. The spans are copied by the loop but the rows are not, so
// the returned reference points into the table itself.
const TAtomKindActionRow& AtomKindActionRow(TMathStringId AId) {
  for (auto rows : {ScriptActionRows(), ArgumentActionRows(), FractionActionRows(), WrapperActionRows()})
    for (const TAtomKindActionRow& row : rows)
      if (row.Id == AId) return row;
  // Reached while an action is being constructed, so an id without a row shows up when the object
  // is made, not at compile time.
  throw EMathException(u"No atom-kind action has the id " + QString::number(AId).toStdU16String());
}

TCustomMathAtomKindAction::TCustomMathAtomKindAction(QObject* AOwner, const TAtomKindActionRow& ARow)
    : TCustomMathAction(AOwner), FRow(ARow) {
  FActionId = ARow.Id;
  setCheckable(ARow.Checked != nullptr);
}

TAtomKindTarget TCustomMathAtomKindAction::FindTarget(QObject* ATarget) const {
  return FindAtomKindTarget(GetControl(ATarget), FRow.Family);
}

bool TCustomMathAtomKindAction::IsEnabledFor(const TAtomKindTarget& ATarget) const {
  // The atom is tested before the rule is called, because rules dereference it without a check of
  // their own.
  return IsAllowed() && ATarget.Atom && FRow.Enabled(ATarget, FRow.Param);
}

void TCustomMathAtomKindAction::UpdateTarget(QObject* ATarget) {
  const TAtomKindTarget target = FindTarget(ATarget);
  const bool enabled = IsEnabledFor(target);
  setEnabled(enabled);
  // The check rule also needs an atom, so it is asked only when enabled; a disabled command loses
  // its mark.
  if (FRow.Checked) setChecked(enabled && FRow.Checked(target, FRow.Param));
}

void TCustomMathAtomKindAction::ExecuteTarget(QObject* ATarget) {
  // The caret or the document may have changed since the last update, so the atom and the rule are
  // evaluated again instead of relying on the action's enabled state.
  const TAtomKindTarget target = FindTarget(ATarget);
  if (!IsEnabledFor(target)) return;
  // The check state is computed from the atom before the operation changes it. isChecked() would
  // not do, as Qt flips a checkable action before it emits triggered.
  if (FRow.Execute)
    FRow.Execute(target, FRow.Param, FRow.Checked && FRow.Checked(target, FRow.Param));
  else
    Run(target);
}

// A row without an operation does nothing unless its class overrides this.
void TCustomMathAtomKindAction::Run(const TAtomKindTarget&) {}

}  // namespace formulant
