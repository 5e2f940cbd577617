// The dialog commands' kept values and how they are applied; the dialogs themselves are
// asked in the properties_*_dialogs.cpp files, by the dialogs' folder.
#include "ui/actions/atom_kinds/atom_kind_properties_actions.h"

#include "atoms/kinds/rule/rule.h"
#include "editor/properties/property_records.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

using atom_kind_rules::Change;

// Called by the default member initializers in the header, so the size is made while a command is
// being constructed and no global has to be ready first.
TTeXSize OneEm() { return TTeXSize::GetSize(1, TSizeDimension::sdEm); }
TTeXSize ZeroEm() { return TTeXSize::GetSize(0, TSizeDimension::sdEm); }

void TCustomMathAtomKindPropertiesAction::Run(const TAtomKindTarget& ATarget) {
  // The order of the test matters: with UserInterface false the && stops before AskUser, and no
  // dialog appears. A false answer from AskUser leaves before Apply, so the document is not
  // touched.
  if (UserInterface && !AskUser(ATarget)) return;
  Apply(ATarget);
}

void TMathOperatorClassAction::Apply(const TAtomKindTarget& ATarget) {
  // The change is made on the atom handed to the lambda, through the control's ChangeAtom, and not
  // by writing to ATarget.Atom here. The other Apply methods take the same path.
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOperatorClass(a, AtomClass); });
}

// Both OpSize and OpSizeEx go into the record whatever SizeType is. Nothing here picks between
// them, so a caller that runs without a dialog sets the three together.
void TMathOperatorDelimSizeAction::Apply(const TAtomKindTarget& ATarget) {
  TDelimPropRecord record;
  record.DelimiterClass = DelimiterClass;
  record.DelimiterSize = SizeType;
  record.CustomSize = OpSize;
  record.CustomSizeEx = OpSizeEx;
  // The lambda holds the record by reference, so it is usable only until Apply returns.
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOperatorDelimProp(a, record); });
}

void TMathOperatorBreakAction::Apply(const TAtomKindTarget& ATarget) {
  TBreakPropRecord record;
  record.BreakType = BreakType;
  record.BreakStyle = BreakStyle;
  record.BreakAlignAt = BreakAlignAt;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeOperatorBreakProp(a, record); });
}

void TMathNAryPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom,
         [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeNAryProperties(a, Stretch, NAryOperator); });
}

void TMathKernSizeAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeKernSize(a, Size); });
}

void TCustomMathFencedAddDelimAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) {
    // One class serves both sides: the row's parameter picks the call, 0 for the left delimiter
    // and any other value for the right.
    return Left() ? d.ChangeFencedLeftDelimiter(a, Delimiter) : d.ChangeFencedRightDelimiter(a, Delimiter);
  });
}

TMathFencedAddLeftDelimAction::TMathFencedAddLeftDelimAction(QObject* AOwner)
    : TCustomMathFencedAddDelimAction(AOwner, AtomKindActionRow(kStrFencedAddLeftDelimAction)) {
  // Overwrites the 0 that the base class gives Delimiter, so a run without a dialog adds a
  // parenthesis. The side it goes to comes from the row, not from this constructor.
  Delimiter = u'(';
}

TMathFencedAddRightDelimAction::TMathFencedAddRightDelimAction(QObject* AOwner)
    : TCustomMathFencedAddDelimAction(AOwner, AtomKindActionRow(kStrFencedAddRightDelimAction)) {
  Delimiter = u')';
}

void TMathFencedChangeDelimsAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) {
    // Both delimiters and the separators are replaced in one change. A caller that wants to alter
    // only one of them first puts the atom's other values in the fields.
    return d.ChangeFencedDelimiters(a, LeftDelimiter, RightDelimiter, Separators);
  });
}

void TMathFenceCustomSizeBracketsAction::Apply(const TAtomKindTarget& ATarget) {
  TDelimSizeRecord record;
  record.DelimiterSize = SizeType;
  record.CustomSize = OpSize;
  record.CustomSizeEx = OpSizeEx;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeFencedDelimiterSize(a, record); });
}

void TMathFractionRuleThickAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRuleThick(a, RuleThick); });
}

void TMathSqrtShiftsAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeSqrtShifts(a, LeftShift, UpShift); });
}

void TMathRulePropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  TRuleSizeRecord record;
  record.NormalRule = NormalRule;
  record.Width = Width;
  record.Height = Height;
  record.RaiseH = RaiseH;
  record.Depth = Depth;
  // Visible is not set in the size record, so it is passed beside it; the two together describe
  // the rule.
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRuleProperties(a, Visible, record); });
}

void TMathAccentPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeAccentProperties(a, Stretch, Char); });
}

void TMathSpecialClassPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeSpecialClass(a, AtomClass); });
}

void TMathRaiseLowerPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeRaiseLower(a, ShiftType, Shift); });
}

void TMathMovePropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeMoveValue(a, MoveType, MoveSize); });
}

void TMathResizeBoxPropertiesAction::Apply(const TAtomKindTarget& ATarget) {
  // The five lengths are replaced together: a field that was not set for this atom overwrites the
  // atom's own value.
  TResizePropRecord record;
  record.Width = Width;
  record.Height = Height;
  record.Depth = Depth;
  record.LSpace = LSpace;
  record.VOffset = VOffset;
  Change(ATarget, ATarget.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeResizeBox(a, record); });
}

}  // namespace formulant
