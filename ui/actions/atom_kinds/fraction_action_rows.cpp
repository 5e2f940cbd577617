// The stacked structures: the fraction, the radical, the stretch stack and the set with limits.
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

namespace {

using namespace atom_kind_rules;
using F = TAtomKindFamily;
using C = TMathChildType;
using FT = TFractionType;
using T = TAtomKindTarget;

// The cast needs a fraction target; the rows whose functions come through here carry
// F::akfFraction.
FT FractionType(const T& t) { return t.As<TMathFracAtom>().FractionType(); }
bool IsStack(FT AType) { return AType == FT::ftStack || AType == FT::ftTinyStack || AType == FT::ftDisplayStack; }
// With a bar: the plain, tiny and display fractions, which come before the stacks.
bool HasBar(FT AType) { return AType < FT::ftStack; }

// The parameter is the type the command makes.
bool CanRetype(const T& t, int32_t p) {
  if (!t.Writable()) return false;
  const FT type = FractionType(t);
  // Back to the plain fraction only from the skewed or linear form. A tiny or display fraction
  // already has its bar, and a stack gets one through SwitchBar, so for those this command is
  // disabled.
  if (Param<FT>(p) == FT::ftFraction) return type == FT::ftSkewedFraction || type == FT::ftLinearFraction;
  // For the skewed and linear commands: a linear fraction may become skewed directly, a skewed one
  // may not become skewed again, and the three stacks are refused.
  return type != Param<FT>(p) && !IsStack(type);
}
void Retype(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeFractionType(a, Param<FT>(p)); });
}

// Relies on the order of TFractionType: the types with a bar, then the stacks, then
// ftSkewedFraction. The comparison admits both sides of the switch, so a stack can get its bar
// back.
bool CanSwitchBar(const T& t, int32_t) { return t.Writable() && FractionType(t) < FT::ftSkewedFraction; }
bool BarShown(const T& t, int32_t) { return HasBar(FractionType(t)); }
// Each fraction with a bar has its stack three places further on.
void SwitchBar(const T& t, int32_t, bool c) {
  // The flag c is the mark as it stood before the command: true means the bar is shown and is to
  // go. So ftFraction + 3 gives ftStack, and with c false ftStack - 3 gives ftFraction.
  // CanSwitchBar has to hold first, since the sum has no partner to land on from the skewed or
  // linear type. A value inserted among these types in the enumeration would break the pairs.
  const int32_t type = P(FractionType(t));
  const FT switched = Param<FT>(c ? type + 3 : type - 3);
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeFractionType(a, switched); });
}
bool CanThickenRule(const T& t, int32_t) { return t.Writable() && HasBar(FractionType(t)); }

bool HasDegree(const T& t, int32_t) { return t.As<TMathSqrtAtom>().Degree() != nullptr; }
// The shifts belong to the degree, so the command stays disabled while the radical has none.
bool CanShiftDegree(const T& t, int32_t p) { return t.Writable() && HasDegree(t, p); }
void ToggleDegree(const T& t, int32_t, bool c) {
  // As in SwitchBar, c is the state before the command, so checked means remove. RemoveDegree
  // takes the radical itself, hence the cast, while adding goes through the general AddChild.
  if (c)
    t.Core().RemoveDegree(&t.As<TMathSqrtAtom>());
  else
    t.Core().AddChild(t.Atom, C::mctDegree);
}

// The stretch stack without the text of the parameter's other side: that text replaces it.
bool CanExtractText(const T& t, int32_t p) { return t.Writable() && t.Atom->HaveChild(Param<C>(p), 0); }
// The parameter names the child that stays: TMathRemoveStretchStackAboveAction carries mctUnder,
// so the lower text is what is left. CanExtractText has to hold first, as it makes sure that this
// child exists.
void ExtractText(const T& t, int32_t p, bool) { t.Core().ExtractChild(t.Atom, Param<C>(p), 0); }

// A row holds the class name, the text id, the family, the parameter and three functions: may it
// run, is it checked, and run it. A null second function means there is no mark to work out. A
// null third one belongs to a dialog command, whose class finds the row by its text id and works
// in its own Run, so that id must stay equal to the class's template argument. In the alignment
// rows the parameter indexes kAlignMembers: 3 is centre, and at() throws above 4.
constexpr TAtomKindActionRow kRows[] = {
    {u"TMathStackedFractionAction", kStrChangeToStackedFraction, F::akfFraction, P(FT::ftFraction), CanRetype, nullptr, Retype},
    {u"TMathSkewedFractionAction", kStrChangeToSkewedFraction, F::akfFraction, P(FT::ftSkewedFraction), CanRetype, nullptr, Retype},
    {u"TMathLinearFractionAction", kStrChangeToLinearFraction, F::akfFraction, P(FT::ftLinearFraction), CanRetype, nullptr, Retype},
    {u"TMathFractionBarAction", kStrFractionBar, F::akfFraction, 0, CanSwitchBar, BarShown, SwitchBar},
    {u"TMathFractionRuleThickAction", kStrBarThickness, F::akfFraction, 0, CanThickenRule, nullptr, nullptr},  // a dialog
    {u"TMathFractionParentAlignAction", kStrFractionParentAlignAction, F::akfFraction, 0, CanAlignPart<TMathFracAtom>, PartAligned<TMathFracAtom>, AlignPart<TMathFracAtom>},
    {u"TMathFractionDefaultAlignAction", kStrFractionDefaultAlignAction, F::akfFraction, 1, CanAlignPart<TMathFracAtom>, PartAligned<TMathFracAtom>, AlignPart<TMathFracAtom>},
    {u"TMathFractionLeftAlignAction", kStrFractionLeftAlignAction, F::akfFraction, 2, CanAlignPart<TMathFracAtom>, PartAligned<TMathFracAtom>, AlignPart<TMathFracAtom>},
    {u"TMathFractionCenterAlignAction", kStrFractionCenterAlignAction, F::akfFraction, 3, CanAlignPart<TMathFracAtom>, PartAligned<TMathFracAtom>, AlignPart<TMathFracAtom>},
    {u"TMathFractionRightAlignAction", kStrFractionRightAlignAction, F::akfFraction, 4, CanAlignPart<TMathFracAtom>, PartAligned<TMathFracAtom>, AlignPart<TMathFracAtom>},
    {u"TMathRemoveSqrtAction", kStrRemoveRadical, F::akfSqrt, 0, Writable, nullptr, RemoveStructure},
    {u"TMathSqrtDegreeAction", kStrRadicalDegree, F::akfSqrt, 0, Writable, HasDegree, ToggleDegree},
    {u"TMathSqrtShiftsAction", kStrDegreeShifts, F::akfSqrt, 0, CanShiftDegree, nullptr, nullptr},  // a dialog
    {u"TMathRemoveStretchStackAboveAction", kStrRemoveCharacterAboveText, F::akfStretchStack, P(C::mctUnder), CanExtractText, nullptr, ExtractText},
    {u"TMathRemoveStretchStackBelowAction", kStrRemoveCharacterBelowText, F::akfStretchStack, P(C::mctOver), CanExtractText, nullptr, ExtractText},
    {u"TMathStretchStackOverAction", kStrUpperText, F::akfStretchStack, P(C::mctOver), Writable, HasChildSlot, ToggleChildSlot},
    {u"TMathStretchStackUnderAction", kStrLowerText, F::akfStretchStack, P(C::mctUnder), Writable, HasChildSlot, ToggleChildSlot},
    {u"TMathStretchStackParentAlignAction", kStrStretchStackParentAlignAction, F::akfStretchStack, 0, CanAlignPart<TMathStretchStackAtom>, PartAligned<TMathStretchStackAtom>, AlignPart<TMathStretchStackAtom>},
    {u"TMathStretchStackDefaultAlignAction", kStrStretchStackDefaultAlignAction, F::akfStretchStack, 1, CanAlignPart<TMathStretchStackAtom>, PartAligned<TMathStretchStackAtom>, AlignPart<TMathStretchStackAtom>},
    {u"TMathStretchStackLeftAlignAction", kStrStretchStackLeftAlignAction, F::akfStretchStack, 2, CanAlignPart<TMathStretchStackAtom>, PartAligned<TMathStretchStackAtom>, AlignPart<TMathStretchStackAtom>},
    {u"TMathStretchStackCenterAlignAction", kStrStretchStackCenterAlignAction, F::akfStretchStack, 3, CanAlignPart<TMathStretchStackAtom>, PartAligned<TMathStretchStackAtom>, AlignPart<TMathStretchStackAtom>},
    {u"TMathStretchStackRightAlignAction", kStrStretchStackRightAlignAction, F::akfStretchStack, 4, CanAlignPart<TMathStretchStackAtom>, PartAligned<TMathStretchStackAtom>, AlignPart<TMathStretchStackAtom>},
    {u"TMathRemoveSetAction", kStrRemoveLimits, F::akfSet, 0, Writable, nullptr, RemoveStructure},
    {u"TMathSetOverAction", kStrSetOverAction, F::akfSet, P(C::mctOver), Writable, HasChildSlot, ToggleChildSlot},
    {u"TMathSetUnderAction", kStrSetUnderAction, F::akfSet, P(C::mctUnder), Writable, HasChildSlot, ToggleChildSlot},
    {u"TMathSetParentAlignAction", kStrSetParentAlignAction, F::akfSet, 0, CanAlignPart<TMathSetAtom>, PartAligned<TMathSetAtom>, AlignPart<TMathSetAtom>},
    {u"TMathSetDefaultAlignAction", kStrSetDefaultAlignAction, F::akfSet, 1, CanAlignPart<TMathSetAtom>, PartAligned<TMathSetAtom>, AlignPart<TMathSetAtom>},
    {u"TMathSetLeftAlignAction", kStrSetLeftAlignAction, F::akfSet, 2, CanAlignPart<TMathSetAtom>, PartAligned<TMathSetAtom>, AlignPart<TMathSetAtom>},
    {u"TMathSetCenterAlignAction", kStrSetCenterAlignAction, F::akfSet, 3, CanAlignPart<TMathSetAtom>, PartAligned<TMathSetAtom>, AlignPart<TMathSetAtom>},
    {u"TMathSetRightAlignAction", kStrSetRightAlignAction, F::akfSet, 4, CanAlignPart<TMathSetAtom>, PartAligned<TMathSetAtom>, AlignPart<TMathSetAtom>},
};

}  // namespace

// The span views the constant table, which lives as long as the program, so the caller may keep
// it. Its length follows the array.
std::span<const TAtomKindActionRow> FractionActionRows() { return kRows; }

}  // namespace formulant
