// The structures of arguments: the fenced group, the toggle, and the style choice.
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/toggle/toggle.h"
#include "editor/properties/property_records.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_rules.h"

namespace formulant {

namespace {

using namespace atom_kind_rules;
using F = TAtomKindFamily;
using I = TInsertMode;
using T = TAtomKindTarget;

// The parameter: 0 the left delimiter, 1 the right one.
uint32_t Delimiter(const T& t, int32_t p) {
  // As is an unchecked cast. It holds because the rows using these rules name akfFenced, whose
  // lookup returns a TMathFencedAtom. A parameter other than 0 reads the right side.
  const auto& fenced = t.As<TMathFencedAtom>();
  return p == 0 ? fenced.LeftDelimiter() : fenced.RightDelimiter();
}
// A delimiter of 0 means that side has none. In a writable control exactly one of HasDelimiter and
// LacksDelimiter is true for a side; in a read-only one both are false.
bool HasDelimiter(const T& t, int32_t p) { return t.Writable() && Delimiter(t, p) != 0; }
bool LacksDelimiter(const T& t, int32_t p) { return t.Writable() && Delimiter(t, p) == 0; }
// Writes the 0 that LacksDelimiter tests for, so removing a side disables its remove command and
// enables its add command. The check state is ignored, as these rows have none.
void RemoveDelimiter(const T& t, int32_t p, bool) {
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) {
    return p == 0 ? d.ChangeFencedLeftDelimiter(a, 0) : d.ChangeFencedRightDelimiter(a, 0);
  });
}

using D = TDelimiterSizeType;

// Matching counts as stretched, so with dstMatch both the stretch and the match commands show a
// check mark.
bool Stretched(const T& t, int32_t) {
  const D size = t.As<TMathFencedAtom>().DelimiterSize();
  return size == D::dstStretch || size == D::dstMatch;
}
// Matching builds on stretching: from dstNormal the user must switch stretching on before this
// command is enabled.
bool CanMatch(const T& t, int32_t p) { return t.Writable() && Stretched(t, p); }
bool Matched(const T& t, int32_t) { return t.As<TMathFencedAtom>().DelimiterSize() == D::dstMatch; }
// The parameter is the sizing switched on; switching off falls back a step.
void SizeBrackets(const T& t, int32_t p, bool c) {
  const auto& fenced = t.As<TMathFencedAtom>();
  TDelimSizeRecord size;
  size.DelimiterSize = Param<D>(p);
  // With dstMatch set, clicking Match (p is dstMatch, c true) gives dstStretch, while clicking
  // Stretch (p is dstStretch, c true) gives dstNormal and clears both marks. With c false the
  // parameter itself is applied.
  if (c) size.DelimiterSize = size.DelimiterSize == D::dstMatch ? D::dstStretch : D::dstNormal;
  // The record is handed over whole, so the atom's present custom sizes are copied in; otherwise
  // the change would carry the record's initial values instead.
  size.CustomSize = fenced.CustomSize();
  size.CustomSizeEx = fenced.CustomSizeEx();
  Change(t, t.Atom, [&](TMathEditDocument& d, TMathAtom* a) { return d.ChangeFencedDelimiterSize(a, size); });
}

// X is -1 when the caret is on the toggle itself, and then there is no argument to select.
bool CanSelectArgument(const T& t, int32_t) { return t.X >= 0 && t.Writable(); }
bool ArgumentSelected(const T& t, int32_t) { return t.As<TMathToggleAtom>().Selection() == t.X; }
// The check state is ignored: choosing the argument that is already selected passes the same index
// again and does not deselect it.
void SelectArgument(const T& t, int32_t, bool) { t.Core().ChangeToggleSelection(t.Atom, t.X); }

// A row's parameter means whatever its rules take it for: an insert mode, a side or a sizing. All
// the functions of one row must therefore read it alike, as HasDelimiter and RemoveDelimiter do
// with 0 and 1. A null check rule makes the action not checkable, and a null operation leaves the
// work to the class's Run. Ids must be unique, since the lookup stops at the first match.
constexpr TAtomKindActionRow kRows[] = {
    {u"TMathFencedAddArgAction", kStrFencedAddArgAction, F::akfFenced, P(I::imFirst), CanAddArgument, nullptr, AddArgument},
    {u"TMathFencedAddArgBeforeAction", kStrFencedAddArgBeforeAction, F::akfFenced, P(I::imBefore), CanAddArgument, nullptr, AddArgument},
    {u"TMathFencedAddArgAfterAction", kStrFencedAddArgAfterAction, F::akfFenced, P(I::imAfter), CanAddArgument, nullptr, AddArgument},
    {u"TMathFencedDeleteArgAction", kStrFencedDeleteArgAction, F::akfFenced, 0, CanDeleteArgument, nullptr, DeleteArgument},
    {u"TMathFencedRemoveDelimsAction", kStrRemoveEnclosingCharactersAndSeparators, F::akfFenced, 0, CanRemoveStructure, nullptr, RemoveStructure},
    {u"TMathFencedRemoveLeftDelimAction", kStrFencedRemoveLeftDelimAction, F::akfFenced, 0, HasDelimiter, nullptr, RemoveDelimiter},
    {u"TMathFencedRemoveRightDelimAction", kStrFencedRemoveRightDelimAction, F::akfFenced, 1, HasDelimiter, nullptr, RemoveDelimiter},
    // The adding and changing commands open their dialogs.
    {u"TMathFencedAddLeftDelimAction", kStrFencedAddLeftDelimAction, F::akfFenced, 0, LacksDelimiter, nullptr, nullptr},
    {u"TMathFencedAddRightDelimAction", kStrFencedAddRightDelimAction, F::akfFenced, 1, LacksDelimiter, nullptr, nullptr},
    {u"TMathFencedChangeDelimsAction", kStrChangeDelimiters, F::akfFenced, 0, Writable, nullptr, nullptr},
    {u"TMathFencedStretchBracketsAction", kStrFencedStretchBracketsAction, F::akfFenced, P(D::dstStretch), Writable, Stretched, SizeBrackets},
    {u"TMathFencedMatchBracketsAction", kStrFencedMatchBracketsAction, F::akfFenced, P(D::dstMatch), CanMatch, Matched, SizeBrackets},
    {u"TMathFenceCustomSizeBracketsAction", kStrCustomBracketsSize, F::akfFenced, 0, Writable, nullptr, nullptr},
    {u"TMathChoiceRemoveAction", kStrRemoveChoice, F::akfChoice, 0, CanRemoveStructure, nullptr, RemoveStructure},
    {u"TMathToggleAddArgAction", kStrToggleAddArgAction, F::akfToggle, P(I::imFirst), CanAddArgument, nullptr, AddArgument},
    {u"TMathToggleAddArgBeforeAction", kStrToggleAddArgBeforeAction, F::akfToggle, P(I::imBefore), CanAddArgument, nullptr, AddArgument},
    {u"TMathToggleAddArgAfterAction", kStrToggleAddArgAfterAction, F::akfToggle, P(I::imAfter), CanAddArgument, nullptr, AddArgument},
    {u"TMathToggleDeleteArgAction", kStrToggleDeleteArgAction, F::akfToggle, 0, CanDeleteArgument, nullptr, DeleteArgument},
    {u"TMathToggleRemoveAction", kStrRemoveToggle, F::akfToggle, 0, CanRemoveStructure, nullptr, RemoveStructure},
    {u"TMathToggleSelectedAction", kStrSelectArgument, F::akfToggle, 0, CanSelectArgument, ArgumentSelected, SelectArgument},
};

}  // namespace

// The table has static storage, so the span and references to its rows stay valid for as long as
// actions hold them.
std::span<const TAtomKindActionRow> ArgumentActionRows() { return kRows; }

}  // namespace formulant
