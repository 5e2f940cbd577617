/*
 * Keeps two optional child atoms, one over and one under a middle that the derived kinds supply,
 * and gives each a smaller style. Changes to a part go through the slot helpers of the base class,
 * which free or hand back the atom held before. Loading has two steps: LoadParts reads both atoms
 * aside, and TakeParts then moves them into the slots, so a caller can drop a bad record without
 * touching the atom.
 */
#include "atoms/kinds/over_under/over_under.h"

#include <utility>

#include "atoms/core/atom_stream.h"

namespace formulant {

namespace {

// One script level below AStyle: plain over the middle (crampedness kept), cramped under it.
TMathStyle PartStyle(TMathStyle AStyle, bool AOver) {
  // Level 0 goes to script style and every other level to script-script style, where it stays
  // however deep the nesting. The cramped form is reached by adding 1, so each cramped enumerator
  // must directly follow its plain one.
  const int plain = ScriptLevel(AStyle) == 0 ? static_cast<int>(TMathStyle::msScriptStyle)
                                             : static_cast<int>(TMathStyle::msScriptScriptStyle);
  return static_cast<TMathStyle>(plain + ((!AOver || IsCramped(AStyle)) ? 1 : 0));
}

}  // namespace

TMathOverUnderAtom::~TMathOverUnderAtom() {
  // The parts go before the base frees the infos and scripts.
  FOver.reset();
  FUnder.reset();
}

// ---- parts ----

void TMathOverUnderAtom::AddOver(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FOver, std::move(AAtom)); }
void TMathOverUnderAtom::AddUnder(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FUnder, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathOverUnderAtom::ReplaceOver(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FOver, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathOverUnderAtom::ReplaceUnder(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FUnder, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathOverUnderAtom::RemoveOver() { return RemoveFromSlot(FOver); }
std::unique_ptr<TMathAtom> TMathOverUnderAtom::RemoveUnder() { return RemoveFromSlot(FUnder); }

TMathStyle TMathOverUnderAtom::GetChildStyle(const TMathAtom* AChild) const {
  // The null test is needed because a missing part is null too, and a null AChild would otherwise
  // match an empty slot.
  if (AChild && AChild == FOver.get()) return PartStyle(GetStyle(), true);
  if (AChild && AChild == FUnder.get()) return PartStyle(GetStyle(), false);
  return TMathAtom::GetChildStyle(AChild);
}

// ---- native stream ----

void TMathOverUnderAtom::StoreParts(TMathWriter& AWriter) const {
  // Both records are written even when a part is missing, since LoadParts always reads two, in
  // this order.
  StoreAtom(AWriter, FOver.get());
  StoreAtom(AWriter, FUnder.get());
}

TMathOverUnderAtom::TLoadedParts TMathOverUnderAtom::LoadParts(TMathReader& AReader) {
  TLoadedParts parts;
  parts.Over = LoadAtom(AReader);
  parts.Under = LoadAtom(AReader);
  return parts;
}

// A part that was not loaded empties its slot, because a null atom replaces the one held.
void TMathOverUnderAtom::TakeParts(TLoadedParts AParts) {
  AddOver(std::move(AParts.Over));
  AddUnder(std::move(AParts.Under));
}

size_t TMathOverUnderAtom::SizeOfParts() const { return SizeOfAtom(FOver.get()) + SizeOfAtom(FUnder.get()); }

}  // namespace formulant
