// The dialog commands' kept values and how they are applied; the dialogs themselves are
// asked in the properties_*_dialogs.cpp files, by the dialogs' folder.
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"

#include "atoms/kinds/rule/rule.h"
#include "editor/properties/property_records.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

using atom_kind_rules::Change;

TTeXSize OneEm() { return TTeXSize::GetSize(1, TSizeDimension::sdEm); }
TTeXSize ZeroEm() { return TTeXSize::GetSize(0, TSizeDimension::sdEm); }

void TCustomMathAtomKindPropertiesAction::Run(const TAtomKindTarget& ATarget) {
  if (UserInterface && !AskUser(ATarget)) return;
  Apply(ATarget);
}

TMathOperatorClassAction::TMathOperatorClassAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1632)) {}

void TMathOperatorClassAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOperatorClass(a, AtomClass); });
}

TMathOperatorDelimSizeAction::TMathOperatorDelimSizeAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1634)) {}

void TMathOperatorDelimSizeAction::Apply(const TAtomKindTarget& ATarget) {
  TDelimPropRecord record;
  record.DelimiterClass = DelimiterClass;
  record.DelimiterSize = SizeType;
  record.CustomSize = OpSize;
  record.CustomSizeEx = OpSizeEx;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOperatorDelimProp(a, record); });
}

TMathOperatorBreakAction::TMathOperatorBreakAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1636)) {}

void TMathOperatorBreakAction::Apply(const TAtomKindTarget& ATarget) {
  TBreakPropRecord record;
  record.BreakType = BreakType;
  record.BreakStyle = BreakStyle;
  record.BreakAlignAt = BreakAlignAt;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOperatorBreakProp(a, record); });
}

TMathNAryPropertiesAction::TMathNAryPropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1648)) {}

void TMathNAryPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom,
         [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeNAryProperties(a, Stretch, NAryOperator); });
}

TMathKernSizeAction::TMathKernSizeAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1650)) {}

void TMathKernSizeAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeKernSize(a, Size); });
}

void TCustomMathFencedAddDelimAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) {
    return Left() ? d.ChangeFencedLeftDelimiter(a, Delimiter) : d.ChangeFencedRightDelimiter(a, Delimiter);
  });
}

TMathFencedAddLeftDelimAction::TMathFencedAddLeftDelimAction(QObject* AOwner)
    : TCustomMathFencedAddDelimAction(AOwner, AtomKindActionRow(1666)) {
  Delimiter = u'(';
}

TMathFencedAddRightDelimAction::TMathFencedAddRightDelimAction(QObject* AOwner)
    : TCustomMathFencedAddDelimAction(AOwner, AtomKindActionRow(1668)) {
  Delimiter = u')';
}

TMathFencedChangeDelimsAction::TMathFencedChangeDelimsAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1670)) {}

void TMathFencedChangeDelimsAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) {
    return d.ChangeFencedDelimiters(a, LeftDelimiter, RightDelimiter, Separators);
  });
}

TMathFenceCustomSizeBracketsAction::TMathFenceCustomSizeBracketsAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1676)) {}

void TMathFenceCustomSizeBracketsAction::Apply(const TAtomKindTarget& ATarget) {
  TDelimSizeRecord record;
  record.DelimiterSize = SizeType;
  record.CustomSize = OpSize;
  record.CustomSizeEx = OpSizeEx;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeFencedDelimiterSize(a, record); });
}

TMathFractionRuleThickAction::TMathFractionRuleThickAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1686)) {}

void TMathFractionRuleThickAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRuleThick(a, RuleThick); });
}

TMathSqrtShiftsAction::TMathSqrtShiftsAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1702)) {}

void TMathSqrtShiftsAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeSqrtShifts(a, LeftShift, UpShift); });
}

TMathRulePropertiesAction::TMathRulePropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1752)) {}

void TMathRulePropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  TRuleSizeRecord record;
  record.NormalRule = NormalRule;
  record.Width = Width;
  record.Height = Height;
  record.RaiseH = RaiseH;
  record.Depth = Depth;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRuleProperties(a, Visible, record); });
}

TMathAccentPropertiesAction::TMathAccentPropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1798)) {}

void TMathAccentPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeAccentProperties(a, Stretch, Char); });
}

TMathSpecialClassPropertiesAction::TMathSpecialClassPropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1802)) {}

void TMathSpecialClassPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeSpecialClass(a, AtomClass); });
}

TMathRaiseLowerPropertiesAction::TMathRaiseLowerPropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1832)) {}

void TMathRaiseLowerPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRaiseLower(a, ShiftType, Shift); });
}

TMathMovePropertiesAction::TMathMovePropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1836)) {}

void TMathMovePropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeMoveValue(a, MoveType, MoveSize); });
}

TMathResizeBoxPropertiesAction::TMathResizeBoxPropertiesAction(QObject* AOwner)
    : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(1840)) {}

void TMathResizeBoxPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  TResizePropRecord record;
  record.Width = Width;
  record.Height = Height;
  record.Depth = Depth;
  record.LSpace = LSpace;
  record.VOffset = VOffset;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeResizeBox(a, record); });
}

}  // namespace formulant
