// The rules that several families' rows share: the plain "writable" enable rule, removing a
// structure (its base takes its place), adding or deleting arguments at the caret, a child
// slot switched on and off, and the five alignment members of a part.
#pragma once

#include <array>

#include "atoms/core/atom_properties.h"
#include "editor/control/math_edit_control.h"
#include "editor/document/edit_document.h"
#include "ui/actions/atom_kinds/atom_kind_action.h"

namespace formulant::atom_kind_rules {

// The value of an enumeration as a row's parameter, and back.
template <class E>
constexpr int32_t P(E AValue) { return static_cast<int32_t>(AValue); }
template <class E>
constexpr E Param(int32_t AParam) { return static_cast<E>(AParam); }

inline bool Writable(const TAtomKindTarget& ATarget, int32_t) { return ATarget.Writable(); }

// Removing a structure: its base replaces it.
inline bool CanRemoveStructure(const TAtomKindTarget& ATarget, int32_t) {
  return ATarget.Core().CanExtractBase(ATarget.Atom);
}
inline void RemoveStructure(const TAtomKindTarget& ATarget, int32_t, bool) { ATarget.Core().ExtractBase(ATarget.Atom); }

// Runs a property command of the document on the atom through the control.
template <class F>
void Change(const TAtomKindTarget& ATarget, TMathAtom* AAtom, F&& AChange) {
  ATarget.Core().ChangeAtom(AAtom, [&](TMathEditDocument& ADocument, TMathAtom* AOn) { return AChange(ADocument, AOn); });
}

// Where a new argument goes (fences and toggles).
enum class TInsertMode : uint8_t { imFirst, imBefore, imAfter };

// First: with the caret on the structure itself; Before and After: with it in an argument.
inline bool CanAddArgument(const TAtomKindTarget& ATarget, int32_t AMode) {
  if (!ATarget.Core().CanAddArgument(ATarget.Atom)) return false;
  return Param<TInsertMode>(AMode) == TInsertMode::imFirst ? ATarget.X == -1 : ATarget.X >= 0;
}
inline void AddArgument(const TAtomKindTarget& ATarget, int32_t AMode, bool) {
  int32_t index = 0;
  if (Param<TInsertMode>(AMode) == TInsertMode::imBefore) index = ATarget.X;
  if (Param<TInsertMode>(AMode) == TInsertMode::imAfter) index = ATarget.X + 1;
  ATarget.Core().AddArgument(ATarget.Atom, index);
}
inline bool CanDeleteArgument(const TAtomKindTarget& ATarget, int32_t) {
  return ATarget.X >= 0 && ATarget.Core().CanDeleteArgument(ATarget.Atom, ATarget.X);
}
inline void DeleteArgument(const TAtomKindTarget& ATarget, int32_t, bool) {
  ATarget.Core().DeleteArgument(ATarget.Atom, ATarget.X);
}

// A child slot (the parameter) switched on and off: the check mark shows it is there.
inline bool HasChildSlot(const TAtomKindTarget& ATarget, int32_t AChild) {
  return ATarget.Atom->HaveChild(Param<TMathChildType>(AChild), 0);
}
inline void ToggleChildSlot(const TAtomKindTarget& ATarget, int32_t AChild, bool AChecked) {
  const auto child = Param<TMathChildType>(AChild);
  if (AChecked)
    ATarget.Core().RemoveChildSafety(ATarget.Atom, child);
  else
    ATarget.Core().AddChild(ATarget.Atom, child);
}

// The five alignment members, by the parameter 0..4: same as the parent, default, left,
// centre, right.
struct TAlignMember {
  bool ParentAlign;
  TAtomAlign Align;
  TRootPropertyParts SetParts;
};
inline constexpr std::array<TAlignMember, 5> kAlignMembers = {{
    {true, TAtomAlign::aaDefault, {TRootPropertyPart::rppUseParent}},
    {false, TAtomAlign::aaDefault, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}},
    {false, TAtomAlign::aaLeft, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}},
    {false, TAtomAlign::aaCenter, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}},
    {false, TAtomAlign::aaRight, {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}},
}};

// The part the caret is in, of a structure whose parts GetSubAtom numbers.
template <class TAtom>
TMathAtom* CaretPart(const TAtomKindTarget& ATarget) {
  return ATarget.X >= 0 ? ATarget.template As<TAtom>().GetSubAtom(ATarget.X) : nullptr;
}
template <class TAtom>
bool CanAlignPart(const TAtomKindTarget& ATarget, int32_t) {
  return CaretPart<TAtom>(ATarget) && ATarget.Writable();
}
template <class TAtom>
bool PartAligned(const TAtomKindTarget& ATarget, int32_t AMember) {
  const TAlignMember& member = kAlignMembers.at(static_cast<size_t>(AMember));
  const TMathAtom* part = CaretPart<TAtom>(ATarget);
  if (!part || part->ParentAlign() != member.ParentAlign) return false;
  return member.ParentAlign || part->Align() == member.Align;
}
template <class TAtom>
void AlignPart(const TAtomKindTarget& ATarget, int32_t AMember, bool) {
  const TAlignMember& member = kAlignMembers.at(static_cast<size_t>(AMember));
  Change(ATarget, CaretPart<TAtom>(ATarget), [&](TMathEditDocument& ADocument, TMathAtom* APart) {
    return ADocument.ChangeAtomAlign(APart, member.ParentAlign, member.Align, member.SetParts);
  });
}

}  // namespace formulant::atom_kind_rules
