// The scripts of an atom, the operator, the n-ary operator and the kern.
#include "atoms/kinds/function/function.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

namespace {

using namespace atom_kind_rules;
using F = TAtomKindFamily;
using C = TMathChildType;
using T = TAtomKindTarget;

// One set serves both the test and the removal, so a command enabled by CanRemoveScripts acts on
// the same script types that were tested.
constexpr TMathChildTypes kAllScripts{C::mctSubscript, C::mctSuperscript, C::mctPreSubscript, C::mctPreSuperscript};

// p carries the child type from the row's parameter column: P(C::mctPreSubscript) is stored there
// and Param<C>(p) turns it back, so one pair of functions serves the four single-script rows.
bool CanRemoveScript(const T& t, int32_t p) { return t.Core().CanRemoveChild(t.Atom, Param<C>(p)); }
void RemoveScript(const T& t, int32_t p, bool) { t.Core().RemoveChild(t.Atom, Param<C>(p)); }

bool CanRemoveScripts(const T& t, int32_t) { return t.Core().CanRemoveChilds(t.Atom, kAllScripts); }
void RemoveScripts(const T& t, int32_t, bool) { t.Core().RemoveChilds(t.Atom, kAllScripts); }

void SwapScripts(const T& t, int32_t, bool) { t.Core().SwapScripts(t.Atom); }

bool ScriptsAligned(const T& t, int32_t) { return t.Atom->AlignScripts(); }
// c is the checked state before the command runs, so the new value is its opposite: with aligned
// scripts c is true and ChangeAlignScripts gets false.
void AlignScripts(const T& t, int32_t, bool c) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeAlignScripts(a, !c); });
}

// Being writable is not enough: the atom must also have the mspSamePreAlign property, or the test
// fails.
bool CanSamePreAlign(const T& t, int32_t) {
  return t.Writable() && t.Atom->HasSimpleProperty(TMathAtomSimpleProperty::mspSamePreAlign);
}
bool SamePreAligned(const T& t, int32_t) { return t.Atom->SamePreAlign(); }
void SamePreAlign(const T& t, int32_t, bool c) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeSamePreAlign(a, !c); });
}

// The limits position is offered only while the atom has post-scripts to place.
bool CanPlaceLimits(const T& t, int32_t) { return t.Writable() && t.Atom->HavePostScripts(); }
// The three location rows differ only in p, so the one matching the atom's Limits() tests as
// checked. PlaceLimits ignores the checked state: choosing a row sets its value and never toggles
// it off.
bool LimitsAt(const T& t, int32_t p) { return t.Atom->Limits() == Param<TMathLimitsPosition>(p); }
void PlaceLimits(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeLimitsLocation(a, Param<TMathLimitsPosition>(p)); });
}

// The n-ary operator's limits are its scripts.
bool HasScript(const T& t, int32_t p) {
  // Any child type other than mctSuperscript is answered with the subscript, so p must be one of
  // these two, as it is in the two rows that use this test.
  return (Param<C>(p) == C::mctSuperscript ? t.Atom->GetSuperscript() : t.Atom->GetSubscript()) != nullptr;
}
// A limit that exists is removed, a missing one added. With only a subscript present, the
// upper-limit row has c false and the atom gets a superscript child.
void ToggleScript(const T& t, int32_t p, bool c) {
  if (c)
    t.Core().RemoveChild(t.Atom, Param<C>(p));
  else
    t.Core().AddChild(t.Atom, Param<C>(p));
}

// The atom is read as a TMathBigOpAtom, so this test belongs to akfNAry rows only.
bool NAryStretchIs(const T& t, int32_t p) { return t.As<TMathBigOpAtom>().Stretch() == Param<TMathStretchType>(p); }
void StretchNAry(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeNAryStretch(a, Param<TMathStretchType>(p)); });
}

using L = TMathLimitsPosition;
using S = TMathStretchType;

// After the caption come the family, the parameter p, the enabled test, the checked test and the
// function that runs. A null checked test means the row has no checked state; a null last column
// marks a command with nothing to run from the table, whose class asks through AskUser instead.
// The checked test and the runner of a row must read p as the same type.
constexpr TAtomKindActionRow kRows[] = {
    {u"TMathRemoveSubscriptAction", kStrRemoveSubscript, F::akfScript, P(C::mctSubscript), CanRemoveScript, nullptr, RemoveScript},
    {u"TMathRemoveSuperscriptAction", kStrRemoveSuperscript, F::akfScript, P(C::mctSuperscript), CanRemoveScript, nullptr, RemoveScript},
    {u"TMathRemovePreSubscriptAction", kStrRemovePresubscript, F::akfScript, P(C::mctPreSubscript), CanRemoveScript, nullptr, RemoveScript},
    {u"TMathRemovePreSuperscriptAction", kStrRemovePresuperscript, F::akfScript, P(C::mctPreSuperscript), CanRemoveScript, nullptr, RemoveScript},
    {u"TMathRemoveScriptsAction", kStrRemoveScripts, F::akfScript, 0, CanRemoveScripts, nullptr, RemoveScripts},
    {u"TMathSwapScriptsAction", kStrSwapScripts, F::akfScript, 0, Writable, nullptr, SwapScripts},
    {u"TMathAlignScriptsAction", kStrAlignScripts, F::akfScript, 0, Writable, ScriptsAligned, AlignScripts},
    {u"TMathSamePreAlignScriptsAction", kStrOnOneHeight, F::akfScript, 0, CanSamePreAlign, SamePreAligned, SamePreAlign},
    {u"TMathDefLimitsLocationAction", kStrDefaultLimitsLocation, F::akfScript, P(L::mlpDefault), CanPlaceLimits, LimitsAt, PlaceLimits},
    {u"TMathAboveLimitsLocationAction", kStrLimitsAboveAndBelow, F::akfScript, P(L::mlpOver), CanPlaceLimits, LimitsAt, PlaceLimits},
    {u"TMathSideLimitsLocationAction", kStrLimitsAtTheSide, F::akfScript, P(L::mlpAfter), CanPlaceLimits, LimitsAt, PlaceLimits},
    // The operator's three commands open their dialogs.
    {u"TMathOperatorClassAction", kStrOperatorClassAction, F::akfOperator, 0, Writable, nullptr, nullptr},
    {u"TMathOperatorDelimSizeAction", kStrOperatorDelimSizeAction, F::akfOperator, 0, Writable, nullptr, nullptr},
    {u"TMathOperatorBreakAction", kStrOperatorBreakAction, F::akfOperator, 0, Writable, nullptr, nullptr},
    {u"TMathNAryUpperLimitAction", kStrNAryUpperLimitAction, F::akfNAry, P(C::mctSuperscript), Writable, HasScript, ToggleScript},
    {u"TMathNAryLowerLimitAction", kStrNAryLowerLimitAction, F::akfNAry, P(C::mctSubscript), Writable, HasScript, ToggleScript},
    {u"TMathDefNAryStretchAction", kStrDefaultStretch, F::akfNAry, P(S::mstDefault), Writable, NAryStretchIs, StretchNAry},
    {u"TMathStretchNAryStretchAction", kStrStretchNAryOperator, F::akfNAry, P(S::mstStretch), Writable, NAryStretchIs, StretchNAry},
    {u"TMathNoStretchNAryStretchAction", kStrDontStretchNAryOperator, F::akfNAry, P(S::mstNoStretch), Writable, NAryStretchIs, StretchNAry},
    {u"TMathNAryPropertiesAction", kStrNAryPropertiesAction, F::akfNAry, 0, Writable, nullptr, nullptr},
    {u"TMathKernSizeAction", kStrKernSizeAction, F::akfKern, 0, Writable, nullptr, nullptr},
};

}  // namespace

// The span points into kRows, which has static storage, so callers may keep it; its length follows
// the table.
std::span<const TAtomKindActionRow> ScriptActionRows() { return kRows; }

}  // namespace formulant
