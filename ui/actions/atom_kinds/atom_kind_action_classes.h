// The commands on the selected atom kind that need no dialog, each a class of its own named as
// the catalogue names it and made from its row. The commands that open a dialog are in
// atom_kind_properties_actions.h, the box's line colour in boxed_line_color_action.h.
#pragma once

#include "ui/actions/atom_kinds/atom_kind_action.h"

namespace formulant {

// Defines a distinct final class whose only content is the inherited constructor; the base's own
// name can be used there without repeating the id. AName is not compared with the row's ClassName,
// so a wrong number still compiles and yields a class that acts as another command. The classes do
// not override Run, so a row with a null operation would do nothing here. The semicolon comes from
// the line that uses the macro.
#define FORMULANT_ATOM_KIND_CLASS(AName, AId)            \
  class AName final : public TMathAtomKindActionOf<AId> { \
    using TMathAtomKindActionOf::TMathAtomKindActionOf;   \
  }

// The number is the string id by which AtomKindActionRow finds the row when an object is made, and
// it also becomes the action's FActionId. The search goes by id, so the order of these lines has
// no effect on behaviour.
FORMULANT_ATOM_KIND_CLASS(TMathRemoveSubscriptAction, 1610);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveSuperscriptAction, 1612);
FORMULANT_ATOM_KIND_CLASS(TMathRemovePreSubscriptAction, 1614);
FORMULANT_ATOM_KIND_CLASS(TMathRemovePreSuperscriptAction, 1616);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveScriptsAction, 1618);
FORMULANT_ATOM_KIND_CLASS(TMathSwapScriptsAction, 1620);
FORMULANT_ATOM_KIND_CLASS(TMathAlignScriptsAction, 1622);
FORMULANT_ATOM_KIND_CLASS(TMathSamePreAlignScriptsAction, 1624);
FORMULANT_ATOM_KIND_CLASS(TMathDefLimitsLocationAction, 1626);
FORMULANT_ATOM_KIND_CLASS(TMathAboveLimitsLocationAction, 1628);
FORMULANT_ATOM_KIND_CLASS(TMathSideLimitsLocationAction, 1630);
FORMULANT_ATOM_KIND_CLASS(TMathNAryUpperLimitAction, 1638);
FORMULANT_ATOM_KIND_CLASS(TMathNAryLowerLimitAction, 1640);
FORMULANT_ATOM_KIND_CLASS(TMathDefNAryStretchAction, 1642);
FORMULANT_ATOM_KIND_CLASS(TMathStretchNAryStretchAction, 1644);
FORMULANT_ATOM_KIND_CLASS(TMathNoStretchNAryStretchAction, 1646);
// The three adding commands share one enabling rule and one operation; their rows differ only in
// the insert mode: imFirst, imBefore or imAfter.
FORMULANT_ATOM_KIND_CLASS(TMathFencedAddArgAction, 1652);
FORMULANT_ATOM_KIND_CLASS(TMathFencedAddArgBeforeAction, 1654);
FORMULANT_ATOM_KIND_CLASS(TMathFencedAddArgAfterAction, 1656);
FORMULANT_ATOM_KIND_CLASS(TMathFencedDeleteArgAction, 1658);
// Takes away the fence structure itself, whereas the two commands after it clear one delimiter and
// keep the fenced atom.
FORMULANT_ATOM_KIND_CLASS(TMathFencedRemoveDelimsAction, 1660);
// The left and right commands use the same functions with parameters 0 and 1. Each is enabled only
// while its own side has a delimiter, so removing the left one leaves the right command available.
FORMULANT_ATOM_KIND_CLASS(TMathFencedRemoveLeftDelimAction, 1662);
FORMULANT_ATOM_KIND_CLASS(TMathFencedRemoveRightDelimAction, 1664);
// These two are checkable and depend on each other: matching can be switched on only while the
// brackets are stretched, and switching stretching off ends matching too.
FORMULANT_ATOM_KIND_CLASS(TMathFencedStretchBracketsAction, 1672);
FORMULANT_ATOM_KIND_CLASS(TMathFencedMatchBracketsAction, 1674);
// Its row stands in the argument table with the fence and toggle rows, though it belongs to a
// family of its own.
FORMULANT_ATOM_KIND_CLASS(TMathChoiceRemoveAction, 1704);
// The argument commands of the toggle use the same rules as those of the fence but look for a
// toggle atom. With a fence inside a toggle, each set finds its own structure from the same caret
// position.
FORMULANT_ATOM_KIND_CLASS(TMathToggleAddArgAction, 1706);
FORMULANT_ATOM_KIND_CLASS(TMathToggleAddArgBeforeAction, 1708);
FORMULANT_ATOM_KIND_CLASS(TMathToggleAddArgAfterAction, 1710);
FORMULANT_ATOM_KIND_CLASS(TMathToggleDeleteArgAction, 1712);
FORMULANT_ATOM_KIND_CLASS(TMathToggleRemoveAction, 1714);
// Marked when the caret's argument is the toggle's selected one, and disabled when the caret is on
// the toggle as a whole.
FORMULANT_ATOM_KIND_CLASS(TMathToggleSelectedAction, 1716);
// The fraction ids are lower than the toggle ids above; the lines are grouped by kind of
// structure, not sorted by number.
FORMULANT_ATOM_KIND_CLASS(TMathStackedFractionAction, 1678);
FORMULANT_ATOM_KIND_CLASS(TMathSkewedFractionAction, 1680);
FORMULANT_ATOM_KIND_CLASS(TMathLinearFractionAction, 1682);
FORMULANT_ATOM_KIND_CLASS(TMathFractionBarAction, 1684);
// The same five alignments come again for the stretch stack and the set under separate ids,
// because an id leads to one row and a row names one family.
FORMULANT_ATOM_KIND_CLASS(TMathFractionParentAlignAction, 1688);
FORMULANT_ATOM_KIND_CLASS(TMathFractionDefaultAlignAction, 1690);
FORMULANT_ATOM_KIND_CLASS(TMathFractionLeftAlignAction, 1692);
FORMULANT_ATOM_KIND_CLASS(TMathFractionCenterAlignAction, 1694);
FORMULANT_ATOM_KIND_CLASS(TMathFractionRightAlignAction, 1696);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveSqrtAction, 1698);
FORMULANT_ATOM_KIND_CLASS(TMathSqrtDegreeAction, 1700);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveStretchStackAboveAction, 1718);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveStretchStackBelowAction, 1720);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackOverAction, 1722);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackUnderAction, 1724);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackParentAlignAction, 1726);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackDefaultAlignAction, 1728);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackLeftAlignAction, 1730);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackCenterAlignAction, 1732);
FORMULANT_ATOM_KIND_CLASS(TMathStretchStackRightAlignAction, 1734);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveSetAction, 1736);
FORMULANT_ATOM_KIND_CLASS(TMathSetOverAction, 1738);
FORMULANT_ATOM_KIND_CLASS(TMathSetUnderAction, 1740);
FORMULANT_ATOM_KIND_CLASS(TMathSetParentAlignAction, 1742);
FORMULANT_ATOM_KIND_CLASS(TMathSetDefaultAlignAction, 1744);
FORMULANT_ATOM_KIND_CLASS(TMathSetLeftAlignAction, 1746);
FORMULANT_ATOM_KIND_CLASS(TMathSetCenterAlignAction, 1748);
FORMULANT_ATOM_KIND_CLASS(TMathSetRightAlignAction, 1750);
// From here on the rows come from the wrapper table, which the lookup searches last. An id
// repeated in an earlier table would hide the row meant here.
FORMULANT_ATOM_KIND_CLASS(TMathRuleVisibleAction, 1754);
FORMULANT_ATOM_KIND_CLASS(TMathOverBarAction, 1756);
FORMULANT_ATOM_KIND_CLASS(TMathUnderBarAction, 1758);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveBarAction, 1760);
FORMULANT_ATOM_KIND_CLASS(TMathTopEdgeBoxedAction, 1762);
FORMULANT_ATOM_KIND_CLASS(TMathBottomEdgeBoxedAction, 1764);
FORMULANT_ATOM_KIND_CLASS(TMathLeftEdgeBoxedAction, 1766);
FORMULANT_ATOM_KIND_CLASS(TMathRightEdgeBoxedAction, 1768);
FORMULANT_ATOM_KIND_CLASS(TMathHorzStrikeBoxedAction, 1770);
FORMULANT_ATOM_KIND_CLASS(TMathVertStrikeBoxedAction, 1772);
FORMULANT_ATOM_KIND_CLASS(TMathDiagStrikeTLBoxedAction, 1774);
FORMULANT_ATOM_KIND_CLASS(TMathDiagStrikeBLBoxedAction, 1776);
FORMULANT_ATOM_KIND_CLASS(TMathArrowBLBoxedAction, 1778);
FORMULANT_ATOM_KIND_CLASS(TMathCircleBoxedAction, 1780);
FORMULANT_ATOM_KIND_CLASS(TMathRoundRectBoxedAction, 1782);
FORMULANT_ATOM_KIND_CLASS(TMathPhasorBoxedAction, 1784);
FORMULANT_ATOM_KIND_CLASS(TMathLongDivBoxedAction, 1786);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveBoxedAction, 1790);
FORMULANT_ATOM_KIND_CLASS(TMathDefAccentStretchAction, 1792);
FORMULANT_ATOM_KIND_CLASS(TMathStretchAccentStretchAction, 1794);
FORMULANT_ATOM_KIND_CLASS(TMathNoStretchAccentStretchAction, 1796);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveAccentAction, 1800);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveSpecialClassAction, 1804);
FORMULANT_ATOM_KIND_CLASS(TMathWidthPhantomTypeAction, 1806);
FORMULANT_ATOM_KIND_CLASS(TMathHeightPhantomTypeAction, 1808);
FORMULANT_ATOM_KIND_CLASS(TMathDepthPhantomTypeAction, 1810);
FORMULANT_ATOM_KIND_CLASS(TMathRemovePhantomAction, 1812);
// The doubled word in the smash and overlap names belongs to the class names as the catalogue has
// them, so it has to stay.
FORMULANT_ATOM_KIND_CLASS(TMathFullSmashTypeTypeAction, 1814);
FORMULANT_ATOM_KIND_CLASS(TMathHeightSmashTypeTypeAction, 1816);
FORMULANT_ATOM_KIND_CLASS(TMathDepthSmashTypeTypeAction, 1818);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveSmashAction, 1820);
FORMULANT_ATOM_KIND_CLASS(TMathLeftOverlapTypeTypeAction, 1822);
FORMULANT_ATOM_KIND_CLASS(TMathCenterOverlapTypeTypeAction, 1824);
FORMULANT_ATOM_KIND_CLASS(TMathRightOverlapTypeTypeAction, 1826);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveOverlapAction, 1828);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveVCenterAction, 1830);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveRaiseLowerAction, 1834);
FORMULANT_ATOM_KIND_CLASS(TMathRemoveMoveAction, 1838);
// A further command without a dialog needs both a row in one of the tables and a line here, before
// the macro is undefined.
FORMULANT_ATOM_KIND_CLASS(TMathRemoveResizeBoxAction, 1842);

#undef FORMULANT_ATOM_KIND_CLASS

}  // namespace formulant
