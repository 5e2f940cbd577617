// The structures that wrap one base: the rule, the bar, the box, the accent, the class change,
// the phantom, the smash, the overlap, the vertical centring, the raise or lower, the move
// and the resize box. Most of them are removed by letting the base take their place.
#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/rule/rule.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

namespace {

using namespace atom_kind_rules;
using F = TAtomKindFamily;
using T = TAtomKindTarget;

bool RuleVisible(const T& t, int32_t) { return t.As<TMathRuleAtom>().Visible(); }
// Checked means visible, so the opposite of c is passed on: a visible rule has c true and
// ChangeRuleVisible gets false.
void ShowRule(const T& t, int32_t, bool c) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRuleVisible(a, !c); });
}

// The overbar and underbar rows share this test and differ in p. A bar holds one type at a time,
// so choosing one row replaces the other.
bool BarIs(const T& t, int32_t p) { return t.As<TMathBarAtom>().BarType() == Param<TBarType>(p); }
// The checked state is unused: choosing the type the bar already has passes the same value on
// instead of clearing it.
void SetBar(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeBarType(a, Param<TBarType>(p)); });
}

// Sides are a set, unlike the bar's single type: several edge and strike rows can be checked
// together, each asking for its own p.
bool HasSide(const T& t, int32_t p) { return t.As<TMathBoxedAtom>().HasSide(Param<TBoxedSide>(p)); }
void ToggleSide(const T& t, int32_t p, bool c) {
  // The work is done on a local copy of the set, so the atom keeps its old sides until
  // ChangeBoxedSides receives the complete new set in one edit.
  TBoxedSides sides = t.As<TMathBoxedAtom>().Sides();
  // With {bsTop, bsLeft} and p for bsTop, c is true and {bsLeft} remains; with p for bsCircle, c
  // is false and the set becomes {bsTop, bsLeft, bsCircle}. The other sides are carried over
  // untouched.
  if (c)
    sides.Exclude(Param<TBoxedSide>(p));
  else
    sides.Include(Param<TBoxedSide>(p));
  // The lambda holds sides by reference, so it has to run before this function returns.
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeBoxedSides(a, sides); });
}

// The default is a stretch value of its own: mstDefault is compared and set like the other two,
// not treated as the absence of a choice.
bool AccentStretchIs(const T& t, int32_t p) {
  return t.As<TMathAccentAtom>().Stretch() == Param<TMathStretchType>(p);
}
void StretchAccent(const T& t, int32_t p, bool) {
  Change(t, t.Atom,
         [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeAccentStretch(a, Param<TMathStretchType>(p)); });
}

// Width, height and depth are independent members of a set, so none, some or all of the three rows
// may be checked.
bool HasPhantomType(const T& t, int32_t p) {
  return t.As<TMathPhantomAtom>().PhantomTypes().Contains(Param<TPhantomType>(p));
}
void TogglePhantomType(const T& t, int32_t p, bool c) {
  // Same pattern as ToggleSide: copy, change one member, hand the whole set back. A phantom with
  // ptWidth and ptHeight, toggled on the height row, ends with ptWidth alone.
  TPhantomTypes types = t.As<TMathPhantomAtom>().PhantomTypes();
  if (c)
    types.Exclude(Param<TPhantomType>(p));
  else
    types.Include(Param<TPhantomType>(p));
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangePhantomTypes(a, types); });
}

// Full, height and depth are alternatives here, not a set as for the phantom: choosing stDepth on
// a smash of stHeight replaces the height, and covering both takes stFull.
bool SmashIs(const T& t, int32_t p) { return t.As<TMathSmashAtom>().SmashType() == Param<TSmashType>(p); }
void SetSmash(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeSmashType(a, Param<TSmashType>(p)); });
}

// Choosing left, centre or right replaces the previous overlap. None of the three clears it; that
// is left to the remove row, which runs RemoveStructure.
bool OverlapIs(const T& t, int32_t p) { return t.As<TMathOverlapAtom>().OverlapType() == Param<TOverlapType>(p); }
void SetOverlap(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOverlapType(a, Param<TOverlapType>(p)); });
}

using B = TBoxedSide;
using S = TMathStretchType;

// Rows that share functions are told apart by p, so a new side or type needs its own P(...) value;
// a wrong one would test and change another row's side. The checked test and the runner must be a
// matching pair, because the toggling runners derive the new state from c. The remove rows pass 0
// and have no checked test, since RemoveStructure needs neither a parameter nor a state; a null
// runner marks a dialog command.
constexpr TAtomKindActionRow kRows[] = {
    {u"TMathRulePropertiesAction", kStrRulePropertiesAction, F::akfRule, 0, Writable, nullptr, nullptr},  // a dialog
    {u"TMathRuleVisibleAction", kStrRuleVisible, F::akfRule, 0, Writable, RuleVisible, ShowRule},
    {u"TMathOverBarAction", kStrAboveBase, F::akfBar, P(TBarType::btOverbar), Writable, BarIs, SetBar},
    {u"TMathUnderBarAction", kStrBelowBase, F::akfBar, P(TBarType::btUnderbar), Writable, BarIs, SetBar},
    {u"TMathRemoveBarAction", kStrRemoveBar, F::akfBar, 0, Writable, nullptr, RemoveStructure},
    {u"TMathTopEdgeBoxedAction", kStrTopEdge, F::akfBoxed, P(B::bsTop), Writable, HasSide, ToggleSide},
    {u"TMathBottomEdgeBoxedAction", kStrBottomEdge, F::akfBoxed, P(B::bsBottom), Writable, HasSide, ToggleSide},
    {u"TMathLeftEdgeBoxedAction", kStrLeftEdge, F::akfBoxed, P(B::bsLeft), Writable, HasSide, ToggleSide},
    {u"TMathRightEdgeBoxedAction", kStrRightEdge, F::akfBoxed, P(B::bsRight), Writable, HasSide, ToggleSide},
    {u"TMathHorzStrikeBoxedAction", kStrHorizontalStrike, F::akfBoxed, P(B::bsStrikeH), Writable, HasSide, ToggleSide},
    {u"TMathVertStrikeBoxedAction", kStrVerticalStrike, F::akfBoxed, P(B::bsStrikeV), Writable, HasSide, ToggleSide},
    {u"TMathDiagStrikeTLBoxedAction", kStrDiagonalStrikeFromTopLeft, F::akfBoxed, P(B::bsStrikeTLBR), Writable, HasSide, ToggleSide},
    {u"TMathDiagStrikeBLBoxedAction", kStrDiagonalStrikeFromBottomLeft, F::akfBoxed, P(B::bsStrikeBLTR), Writable, HasSide, ToggleSide},
    {u"TMathArrowBLBoxedAction", kStrArrowFromBottomLeft, F::akfBoxed, P(B::bsArrowBLTR), Writable, HasSide, ToggleSide},
    {u"TMathCircleBoxedAction", kStrCircle, F::akfBoxed, P(B::bsCircle), Writable, HasSide, ToggleSide},
    {u"TMathRoundRectBoxedAction", kStrRoundedRectangle, F::akfBoxed, P(B::bsRoundBox), Writable, HasSide, ToggleSide},
    {u"TMathPhasorBoxedAction", kStrPhasorAngle, F::akfBoxed, P(B::bsPhasorAngle), Writable, HasSide, ToggleSide},
    {u"TMathLongDivBoxedAction", kStrLongDivision, F::akfBoxed, P(B::bsLongdiv), Writable, HasSide, ToggleSide},
    // kStrBorderColor, the line colour, is a colour command of its own class.
    {u"TMathRemoveBoxedAction", kStrRemoveBorders, F::akfBoxed, 0, Writable, nullptr, RemoveStructure},
    {u"TMathDefAccentStretchAction", kStrDefaultAccentStretch, F::akfAccent, P(S::mstDefault), Writable, AccentStretchIs, StretchAccent},
    {u"TMathStretchAccentStretchAction", kStrStretchAccent, F::akfAccent, P(S::mstStretch), Writable, AccentStretchIs, StretchAccent},
    {u"TMathNoStretchAccentStretchAction", kStrDontStretchAccent, F::akfAccent, P(S::mstNoStretch), Writable, AccentStretchIs, StretchAccent},
    {u"TMathAccentPropertiesAction", kStrAccentPropertiesAction, F::akfAccent, 0, Writable, nullptr, nullptr},  // a dialog
    {u"TMathRemoveAccentAction", kStrRemoveAccentCharacter, F::akfAccent, 0, Writable, nullptr, RemoveStructure},
    {u"TMathSpecialClassPropertiesAction", kStrSpecialClassProperties, F::akfSpecialClass, 0, Writable, nullptr, nullptr},  // a dialog
    {u"TMathRemoveSpecialClassAction", kStrRemoveClassChange, F::akfSpecialClass, 0, Writable, nullptr, RemoveStructure},
    {u"TMathWidthPhantomTypeAction", kStrWidthPhantom, F::akfPhantom, P(TPhantomType::ptWidth), Writable, HasPhantomType, TogglePhantomType},
    {u"TMathHeightPhantomTypeAction", kStrHeightPhantom, F::akfPhantom, P(TPhantomType::ptHeight), Writable, HasPhantomType, TogglePhantomType},
    {u"TMathDepthPhantomTypeAction", kStrDepthPhantom, F::akfPhantom, P(TPhantomType::ptDepth), Writable, HasPhantomType, TogglePhantomType},
    {u"TMathRemovePhantomAction", kStrRemovePhantom, F::akfPhantom, 0, Writable, nullptr, RemoveStructure},
    {u"TMathFullSmashTypeTypeAction", kStrAllSmash, F::akfSmash, P(TSmashType::stFull), Writable, SmashIs, SetSmash},
    {u"TMathHeightSmashTypeTypeAction", kStrHeightSmash, F::akfSmash, P(TSmashType::stHeight), Writable, SmashIs, SetSmash},
    {u"TMathDepthSmashTypeTypeAction", kStrDepthSmash, F::akfSmash, P(TSmashType::stDepth), Writable, SmashIs, SetSmash},
    {u"TMathRemoveSmashAction", kStrRemoveSmash, F::akfSmash, 0, Writable, nullptr, RemoveStructure},
    {u"TMathLeftOverlapTypeTypeAction", kStrLeftOverlap, F::akfOverlap, P(TOverlapType::otLeft), Writable, OverlapIs, SetOverlap},
    {u"TMathCenterOverlapTypeTypeAction", kStrCenterOverlap, F::akfOverlap, P(TOverlapType::otCenter), Writable, OverlapIs, SetOverlap},
    {u"TMathRightOverlapTypeTypeAction", kStrRightOverlap, F::akfOverlap, P(TOverlapType::otRight), Writable, OverlapIs, SetOverlap},
    {u"TMathRemoveOverlapAction", kStrRemoveOverlap, F::akfOverlap, 0, Writable, nullptr, RemoveStructure},
    {u"TMathRemoveVCenterAction", kStrRemoveVerticalCenter, F::akfVCenter, 0, Writable, nullptr, RemoveStructure},
    {u"TMathRaiseLowerPropertiesAction", kStrRaiseLowerProperties, F::akfRaiseLower, 0, Writable, nullptr, nullptr},  // a dialog
    {u"TMathRemoveRaiseLowerAction", kStrRemoveRaiseLowerElement, F::akfRaiseLower, 0, Writable, nullptr, RemoveStructure},
    {u"TMathMovePropertiesAction", kStrMoveProperties, F::akfMove, 0, Writable, nullptr, nullptr},  // a dialog
    {u"TMathRemoveMoveAction", kStrRemoveMoveElement, F::akfMove, 0, Writable, nullptr, RemoveStructure},
    {u"TMathResizeBoxPropertiesAction", kStrResizeBoxPropertiesAction, F::akfResizeBox, 0, Writable, nullptr, nullptr},  // a dialog
    {u"TMathRemoveResizeBoxAction", kStrRemoveResizeBox, F::akfResizeBox, 0, Writable, nullptr, RemoveStructure},
};

}  // namespace

// Hands out a view of the table, not a copy. kRows has static storage, so the view stays valid,
// and added rows are counted without a change here.
std::span<const TAtomKindActionRow> WrapperActionRows() { return kRows; }

}  // namespace formulant
