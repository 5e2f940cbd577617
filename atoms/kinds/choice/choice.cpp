/*
 * Holds four alternative contents in one array and lets the atom's style pick the current one.
 * That choice reaches the forwarding base through CurrentBranch, while storing, sizing and joining
 * walk the whole array in index order. StoreData, LoadData and SizeOfData describe the same record
 * layout, so a change to one has to be made in the other two.
 */
#include "atoms/kinds/choice/choice.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/list/math_list.h"

namespace formulant {

void RegisterMathChoiceAtomClass() { RegisterAtomClass(TMathChoiceAtom::kClassTag, &CreateAtomOfKind<TMathChoiceAtom>); }

TMathChoiceAtom::TMathChoiceAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathChoiceAtom::~TMathChoiceAtom() {
  // The branches go before the base frees the infos and scripts.
  for (auto& branch : FBranches) branch.reset();
}

// ---- branches ----

TMathAtom* TMathChoiceAtom::Branch(int AIndex) const {
  return (AIndex >= 0 && AIndex < kBranchCount) ? FBranches[AIndex].get() : nullptr;
}

int TMathChoiceAtom::BranchOfStyle(TMathStyle AStyle) {
  // Cramped and uncramped styles share a branch. The default takes whatever the cases above leave
  // over, so the result lies in 0..3 for any input and CurrentBranch can index the array without a
  // range check.
  switch (AStyle) {
    case TMathStyle::msDisplayStyle:
    case TMathStyle::msDisplayStyleCramped: return kDisplay;
    case TMathStyle::msTextStyle:
    case TMathStyle::msTextStyleCramped: return kText;
    case TMathStyle::msScriptStyle:
    case TMathStyle::msScriptStyleCramped: return kScript;
    default: return kScriptScript;
  }
}

TMathAtom* TMathChoiceAtom::CurrentBranch() const { return FBranches[BranchOfStyle(GetStyle())].get(); }

void TMathChoiceAtom::AddBranch(int AIndex, std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FBranches[AIndex], std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathChoiceAtom::ReplaceBranch(int AIndex, std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FBranches[AIndex], std::move(AAtom));
}

// ---- passed on to every branch ----

bool TMathChoiceAtom::ForEachChildSlot(TMathChildSlotProc AProc) {
  return VisitItemSlots(FBranches, TMathSlotNormalize::msnRequired, AProc);
}

bool TMathChoiceAtom::CanExtractBase() const {
  for (const auto& branch : FBranches)
    if (branch) return true;
  return false;
}

std::unique_ptr<TMathAtom> TMathChoiceAtom::CreateExtractBase() const { return JoinAlternatives(); }

std::unique_ptr<TMathAtomList> TMathChoiceAtom::JoinAlternatives() const {
  std::vector<const TMathAtom*> items;
  for (const auto& branch : FBranches)
    if (branch) items.push_back(branch.get());
  // With no branch present the result is nullptr and not an empty row, which agrees with
  // CanExtractBase returning false.
  if (items.empty()) return nullptr;
  return JoinAtomLists(items);
}

// ---- native stream ----

void TMathChoiceAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  // An absent branch is passed on as nullptr and not skipped: LoadData tells the branches apart by
  // position alone, so four calls here must meet four there.
  for (const auto& branch : FBranches) StoreAtom(AWriter, branch.get());
}

uint16_t TMathChoiceAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  for (int i = 0; i < kBranchCount; ++i) AddBranch(i, LoadAtom(AReader));
  return version;
}

size_t TMathChoiceAtom::SizeOfData() const {
  size_t size = TMathAtom::SizeOfData();
  for (const auto& branch : FBranches) size += SizeOfAtom(branch.get());
  return size;
}

}  // namespace formulant
