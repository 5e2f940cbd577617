/*
 * Implements the base behaviour of a formula tree: copying, filling and emptying slots, searching
 * and walking, view and edit data, and tidying. Scripts sit in four fixed fields, while a kind's
 * own children are reached through the virtual ForEachChildSlot walk, whose callback stops it by
 * returning true; methods therefore handle the two groups in separate steps. A slot owns its atom,
 * and the atom points back at its owner, a link renewed through Adopt and Detach when atoms move
 * between slots. Changes to the tree also move a global stamp that outdates remembered styles.
 */
#include "atoms/core/math_atom.h"

#include <array>
#include <atomic>
#include <typeinfo>
#include <utility>
#include <vector>

#include "atoms/core/atom_registry.h"
#include "foundations/text/math_error.h"

namespace formulant {

void RegisterMathAtomClass() { RegisterAtomClass(TMathAtom::kClassTag, &CreateAtomOfKind<TMathAtom>); }

namespace {

// Moves on with every change that can give an atom another font owner or inherited style, when
// one has been remembered since it last moved. 0 is never current.
std::atomic<uint64_t> GTreeStamp{1};

}  // namespace

// Anything remembered under the old stamp stops matching: a value stored at stamp 5 is stale once
// the stamp is 6. Clearing the flag records that nothing has been remembered under the new stamp
// yet.
void TMathAtom::TreeStampMoved() {
  sTreeCacheFilled.store(false, std::memory_order_relaxed);
  GTreeStamp.fetch_add(1, std::memory_order_relaxed);
}

uint64_t TMathAtom::TreeStamp() { return GTreeStamp.load(std::memory_order_relaxed); }

void TMathAtom::TreeCacheFilled() {
  // The flag is read before it is written, so repeated calls from several threads do not keep
  // writing to the same shared memory.
  if (!sTreeCacheFilled.load(std::memory_order_relaxed)) sTreeCacheFilled.store(true, std::memory_order_relaxed);
}

// The members free the infos, then the scripts, then the formula tool tip (see their order).
TMathAtom::~TMathAtom() { TreeChanged(); }

// A derived kind has to override this with its own class, because CloneWithoutOwner compares the
// types of source and copy and throws when they differ.
std::unique_ptr<TMathAtom> TMathAtom::NewInstance(TMathAtom* AOwner) const { return std::make_unique<TMathAtom>(AOwner); }

std::unique_ptr<TCustomMathViewInfo> TMathAtom::CreateViewInfo() { return std::make_unique<TCustomMathViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathAtom::CreateEditInfo() { return std::make_unique<TCustomMathEditInfo>(this); }

// ---- copying ----

std::unique_ptr<TMathAtom> TMathAtom::CloneAtom(const TMathAtom* AAtom) {
  // The copy is complete before it gets its owner. A null source gives a null result, yet
  // TreeChanged still runs, which AssignOwnParts relies on.
  std::unique_ptr<TMathAtom> clone = CloneWithoutOwner(AAtom);
  if (clone) clone->FOwner = this;
  TreeChanged();
  return clone;
}

std::unique_ptr<TMathAtom> TMathAtom::CloneWithoutOwner(const TMathAtom* AAtom) {
  if (!AAtom) return nullptr;
  std::unique_ptr<TMathAtom> clone = AAtom->NewInstance(nullptr);
  // A kind that does not create its own class would be silently cut down to a base atom.
  const TMathAtom* made = clone.get();
  if (!made || typeid(*made) != typeid(*AAtom)) throw EMathDebugException(u"Atom kind without its own NewInstance");
  // DoAssign copies scripts and child slots through AssignAtom, which clones in turn, so this one
  // call copies the whole subtree. An exception on the way frees the partial clone.
  clone->DoAssign(*AAtom);
  return clone;
}

// Makes ADst a deep copy of ASrc owned by this atom, and frees what ADst held before. A null
// source empties the slot.
void TMathAtom::AssignAtom(std::unique_ptr<TMathAtom>& ADst, const TMathAtom* ASrc) {
  if (!ASrc) {
    // Mostly an empty script slot staying empty.
    TreeChanged();
    ADst.reset();
    return;
  }
  // The copy is taken before the old atom goes, so ASrc may lie inside ADst.
  std::unique_ptr<TMathAtom> clone = CloneAtom(ASrc);
  ADst = std::move(clone);
}

namespace {

// Whether ARoot's tree, formula tool tips included, holds ATarget.
bool HoldsAtom(TMathAtom* ARoot, const TMathAtom* ATarget) {
  // IterateAtoms does not enter tool tip formulas, so each one found is searched by a nested call.
  // ARoot itself counts as held.
  return ARoot->IterateAtoms([ATarget](TMathAtom* a) {
    return a == ATarget || (a->GetTooltipMath() && HoldsAtom(a->GetTooltipMath(), ATarget));
  });
}

}  // namespace

void TMathAtom::Assign(const TMathAtom& ASource) {
  if (&ASource == this) return;
  if (HoldsAtom(this, &ASource)) {
    // The source lies inside this atom and would be freed on the way: copy it first.
    std::unique_ptr<TMathAtom> copy = CloneWithoutOwner(&ASource);
    DoAssign(*copy);
    return;
  }
  DoAssign(ASource);
}

void TMathAtom::DoAssign(const TMathAtom& ASource) {
  // Own parts come first, then the children, and the layout is dropped last because it describes
  // the content just replaced.
  AssignOwnParts(ASource);
  AssignChildSlots(ASource);
  ForgetLayout();
}

// Copies scripts, properties and the rare fields. FOwner is not touched, so the atom keeps its
// place in its own tree whatever tree the source belongs to.
void TMathAtom::AssignOwnParts(const TMathAtom& ASource) {
  // Most atoms have no scripts on either side: then nothing is copied or freed.
  if (ASource.FSuperscript || ASource.FSubscript || ASource.FPreSuperscript || ASource.FPreSubscript || FSuperscript ||
      FSubscript || FPreSuperscript || FPreSubscript) {
    AssignAtom(FSuperscript, ASource.FSuperscript.get());
    AssignAtom(FSubscript, ASource.FSubscript.get());
    AssignAtom(FPreSuperscript, ASource.FPreSuperscript.get());
    AssignAtom(FPreSubscript, ASource.FPreSubscript.get());
  } else {
    // In the other branch AssignAtom reports the change; with no scripts to copy it has to be
    // reported here.
    TreeChanged();
  }
  FAlignScripts = ASource.FAlignScripts;
  FSamePreAlign = ASource.FSamePreAlign;
  FLimits = ASource.FLimits;
  FParentStyle = ASource.FParentStyle;
  // Read as GetStyle writes it: another thread may be exporting the source.
  FStyle = std::atomic_ref<TMathStyle>(ASource.FStyle).load(std::memory_order_relaxed);
  // The copied style may have been inherited from the source's owner. Stamp 0 matches no current
  // stamp, so the value does not pass for one worked out in this tree.
  FStyleStamp = 0;
  FParentAlign = ASource.FParentAlign;
  FAlign = ASource.FAlign;
  FParentColor = ASource.FParentColor;
  FColor = ASource.FColor;
  FParentHyperlinkColor = ASource.FParentHyperlinkColor;
  FHyperlinkColor = ASource.FHyperlinkColor;
  FParentBackground = ASource.FParentBackground;
  FBackground = ASource.FBackground;
  FParentFontname = ASource.FParentFontname;
  FFontname = ASource.FFontname;
  // Reported a second time because the style and font fields have changed since the first report,
  // and something could have been remembered in between.
  TreeChanged();
  FDelimiterClass = ASource.FDelimiterClass;
  FDefaultSize = ASource.FDefaultSize;
  FAtomSize = ASource.FAtomSize;
  FAtomSizeEx = ASource.FAtomSizeEx;
  FProperties = ASource.FProperties;
  if (ASource.FRare) {
    TRareFields& rare = Rare();
    rare.Hyperlink = ASource.FRare->Hyperlink;
    rare.Tooltip = ASource.FRare->Tooltip;
    // The tool tip formula is cloned without an owner, since it hangs outside the tree of slots
    // and inherits nothing through this atom.
    rare.TooltipMath = CloneWithoutOwner(ASource.FRare->TooltipMath.get());
    rare.StatusLine = ASource.FRare->StatusLine;
  } else {
    FRare.reset();
  }
}

// Clears the contents but keeps the info objects for reuse; FreeInfos is the call that gives them
// up.
void TMathAtom::ForgetLayout() {
  if (FViewInfo) FViewInfo->Clear();
  if (FEditInfo) FEditInfo->Clear();
}

// Works in two walks: the first notes the source's slots, the second pairs them with this atom's
// slots by position and normalize mode. Slots are filled after the whole shape has matched, so a
// mismatch leaves the target's children as they were. A source with two slots and a target with
// one ends with count 2 and seen 1, and nothing is copied.
void TMathAtom::AssignChildSlots(const TMathAtom& ASource) {
  // Plain fields, so that the pairs on the stack cost nothing until a slot fills them.
  struct TSlotPair {
    const TMathAtom* Source;
    std::unique_ptr<TMathAtom>* Target;
    int32_t X;
    int32_t Y;
    TMathSlotNormalize Normalize;
  };
  // Most kinds have a handful of slots: they stay on the stack, only the rest go on the heap.
  constexpr size_t kOnStack = 8;
  std::array<TSlotPair, kOnStack> onStack;
  std::vector<TSlotPair> onHeap;
  auto at = [&](size_t AIndex) -> TSlotPair& { return AIndex < kOnStack ? onStack[AIndex] : onHeap[AIndex - kOnStack]; };
  size_t count = 0;
  ASource.ForEachSlotOf([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo& AInfo) {
    // The child pointer is borrowed from the source, and the target stays null until the second
    // walk finds its partner.
    const TSlotPair pair{ASlot.get(), nullptr, AInfo.Pos.X, AInfo.Pos.Y, AInfo.Normalize};
    if (count < kOnStack) {
      onStack[count] = pair;
    } else {
      onHeap.push_back(pair);
    }
    ++count;
    return false;
  });
  if (count == 0) return;
  size_t seen = 0;
  bool same = true;
  ForEachChildSlot([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo& AInfo) {
    // The bound is tested first because the entry at count has not been filled. The first
    // difference ends the walk.
    same = seen < count && at(seen).X == AInfo.Pos.X && at(seen).Y == AInfo.Pos.Y && at(seen).Normalize == AInfo.Normalize;
    if (same) at(seen).Target = &ASlot;
    ++seen;
    return !same;
  });
  // Another shape of children (another kind): nothing to copy.
  if (!same || seen != count) return;
  // Empty source slots are passed on as well, so they empty their partners instead of leaving old
  // children behind.
  for (size_t i = 0; i < count; ++i) AssignAtom(*at(i).Target, at(i).Source);
}

// ---- slots ----

void TMathAtom::AddToSlot(std::unique_ptr<TMathAtom>& ASlot, std::unique_ptr<TMathAtom> AAtom) {
  if (AAtom && AAtom.get() == ASlot.get()) {
    // Already in place: the slot keeps its one owner.
    (void)AAtom.release();
    return;
  }
  // Adopt has to run while AAtom still holds the atom, as the move leaves it null. The move then
  // frees whatever the slot held before; use ReplaceInSlot to keep that atom.
  Adopt(AAtom.get());
  ASlot = std::move(AAtom);
}

// Hands the former atom to the caller, detached from this owner. The result is null both when the
// slot was empty and when the new atom was already in it.
std::unique_ptr<TMathAtom> TMathAtom::ReplaceInSlot(std::unique_ptr<TMathAtom>& ASlot, std::unique_ptr<TMathAtom> AAtom) {
  if (AAtom && AAtom.get() == ASlot.get()) {
    (void)AAtom.release();
    return nullptr;
  }
  std::unique_ptr<TMathAtom> old = std::move(ASlot);
  Detach(old.get());
  Adopt(AAtom.get());
  ASlot = std::move(AAtom);
  return old;
}

std::unique_ptr<TMathAtom> TMathAtom::RemoveFromSlot(std::unique_ptr<TMathAtom>& ASlot) {
  std::unique_ptr<TMathAtom> old = std::move(ASlot);
  Detach(old.get());
  return old;
}

// Finds the slot for a child type: the script types map to fixed fields, and for others the first
// slot of that type in the walk wins. The result is null when this kind has no such slot, which
// differs from a slot that exists but is empty.
std::unique_ptr<TMathAtom>* TMathAtom::SlotOfType(TMathChildType AChildType) {
  switch (AChildType) {
    case TMathChildType::mctSuperscript: return &FSuperscript;
    case TMathChildType::mctSubscript: return &FSubscript;
    case TMathChildType::mctPreSuperscript: return &FPreSuperscript;
    case TMathChildType::mctPreSubscript: return &FPreSubscript;
    default: break;
  }
  std::unique_ptr<TMathAtom>* found = nullptr;
  ForEachChildSlot([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo& AInfo) {
    if (AInfo.Type != AChildType) return false;
    found = &ASlot;
    return true;
  });
  return found;
}

// ---- scripts ----

void TMathAtom::AddSuperscript(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FSuperscript, std::move(AAtom)); }
void TMathAtom::AddSubscript(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FSubscript, std::move(AAtom)); }
void TMathAtom::AddPreSuperscript(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FPreSuperscript, std::move(AAtom)); }
void TMathAtom::AddPreSubscript(std::unique_ptr<TMathAtom> AAtom) { AddToSlot(FPreSubscript, std::move(AAtom)); }

std::unique_ptr<TMathAtom> TMathAtom::ReplaceSuperscript(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FSuperscript, std::move(AAtom));
}
std::unique_ptr<TMathAtom> TMathAtom::ReplaceSubscript(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FSubscript, std::move(AAtom));
}
std::unique_ptr<TMathAtom> TMathAtom::ReplacePreSuperscript(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FPreSuperscript, std::move(AAtom));
}
std::unique_ptr<TMathAtom> TMathAtom::ReplacePreSubscript(std::unique_ptr<TMathAtom> AAtom) {
  return ReplaceInSlot(FPreSubscript, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathAtom::RemoveSuperscript() { return RemoveFromSlot(FSuperscript); }
std::unique_ptr<TMathAtom> TMathAtom::RemoveSubscript() { return RemoveFromSlot(FSubscript); }
std::unique_ptr<TMathAtom> TMathAtom::RemovePreSuperscript() { return RemoveFromSlot(FPreSuperscript); }
std::unique_ptr<TMathAtom> TMathAtom::RemovePreSubscript() { return RemoveFromSlot(FPreSubscript); }

// No change is reported here because the destructor of each freed script does that itself.
void TMathAtom::ClearScripts() {
  FSuperscript.reset();
  FSubscript.reset();
  FPreSuperscript.reset();
  FPreSubscript.reset();
}

void TMathAtom::SwapScripts() {
  // Both slots belong to this atom, so the owner pointers stay right and the scripts need no
  // Adopt.
  std::swap(FSubscript, FPreSubscript);
  std::swap(FSuperscript, FPreSuperscript);
}

namespace {

// One bit a script slot.
enum TMathScriptSlot : uint8_t { mssSuperscript = 1, mssSubscript = 2, mssPreSuperscript = 4, mssPreSubscript = 8 };

}  // namespace

// Moves the scripts selected by the bits of ASlots and returns the bits of those that moved. If
// AAtom has a superscript (1) and a pre-subscript (8) and ASlots is 3, only the superscript moves
// and the result is 1. An empty source slot leaves the target's script in place.
uint8_t TMathAtom::SetScriptsFrom(TMathAtom* AAtom, uint8_t ASlots) {
  if (!AAtom || AAtom == this) return 0;
  uint8_t moved = 0;
  const auto move = [&](std::unique_ptr<TMathAtom>& AFrom, std::unique_ptr<TMathAtom>& ATo, uint8_t ASlot) {
    if (!AFrom || !(ASlots & ASlot)) return;
    // Removal comes first, so the script is detached from its old owner before this atom adopts
    // it. A script already in the target slot is freed.
    AddToSlot(ATo, RemoveFromSlot(AFrom));
    moved |= ASlot;
  };
  move(AAtom->FSuperscript, FSuperscript, mssSuperscript);
  move(AAtom->FSubscript, FSubscript, mssSubscript);
  move(AAtom->FPreSuperscript, FPreSuperscript, mssPreSuperscript);
  move(AAtom->FPreSubscript, FPreSubscript, mssPreSubscript);
  return moved;
}

// Uses the same bits as SetScriptsFrom: a superscript with a subscript gives 1 + 2 = 3, a
// pre-subscript alone gives 8.
uint8_t TMathAtom::ScriptSlots() const {
  return (FSuperscript ? mssSuperscript : 0) | (FSubscript ? mssSubscript : 0) |
         (FPreSuperscript ? mssPreSuperscript : 0) | (FPreSubscript ? mssPreSubscript : 0);
}

bool TMathAtom::HaveScripts() const { return HavePostScripts() || HavePreScripts(); }
bool TMathAtom::HavePostScripts() const { return FSuperscript || FSubscript; }
bool TMathAtom::HavePreScripts() const { return FPreSuperscript || FPreSubscript; }

int TMathAtom::CountScripts() const {
  return (FSuperscript ? 1 : 0) + (FSubscript ? 1 : 0) + (FPreSuperscript ? 1 : 0) + (FPreSubscript ? 1 : 0);
}

// ---- children ----

bool TMathAtom::HaveChild(TMathChildType AChildType, int32_t AIndex) const { return GetChild(AChildType, AIndex) != nullptr; }

// The index is ignored, because here a child type stands for a single slot.
TMathAtom* TMathAtom::GetChild(TMathChildType AChildType, int32_t) const {
  // Reading only: the slot is not changed.
  std::unique_ptr<TMathAtom>* slot = const_cast<TMathAtom*>(this)->SlotOfType(AChildType);
  return slot ? slot->get() : nullptr;
}

bool TMathAtom::AddChild(TMathChildType AChildType, int32_t, std::unique_ptr<TMathAtom>&& AAtom) {
  std::unique_ptr<TMathAtom>* slot = SlotOfType(AChildType);
  // Returning before the move leaves the atom with the caller, who can still use it after a
  // refusal.
  if (!slot) return false;
  AddToSlot(*slot, std::move(AAtom));
  return true;
}

std::unique_ptr<TMathAtom> TMathAtom::RemoveChild(TMathChildType AChildType, int32_t) {
  std::unique_ptr<TMathAtom>* slot = SlotOfType(AChildType);
  return slot ? RemoveFromSlot(*slot) : nullptr;
}

int32_t TMathAtom::GetChildCount(TMathChildType AChildType) const { return HaveChild(AChildType, -1) ? 1 : 0; }

// Looks for AAtom among the scripts, then among the direct child slots, and returns the atom taken
// out. ANewAtom is a reference so that it stays with the caller when AAtom is not found or
// CanTakeChild refuses; a null result alone does not tell these cases from the one where the atom
// was already in place. Scripts are replaced without asking CanTakeChild.
std::unique_ptr<TMathAtom> TMathAtom::ReplaceAtom(TMathAtom* AAtom, std::unique_ptr<TMathAtom>& ANewAtom) {
  if (!AAtom) return nullptr;
  for (auto* slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript})
    if (slot->get() == AAtom) return ReplaceInSlot(*slot, std::move(ANewAtom));
  std::unique_ptr<TMathAtom> old;
  ForEachChildSlot([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo&) {
    if (ASlot.get() != AAtom) return false;
    if (ANewAtom.get() == AAtom) {
      // Already in place: the slot keeps its one owner.
      (void)ANewAtom.release();
    } else if (CanTakeChild(ANewAtom.get())) {
      old = ReplaceInSlot(ASlot, std::move(ANewAtom));
    }
    // The search ends here even after a refusal, since the right slot has been found.
    return true;
  });
  return old;
}

bool TMathAtom::CanTakeChild(const TMathAtom*) const { return true; }

// ---- kind queries ----

std::unique_ptr<TMathAtom> TMathAtom::SplitToList(TMathAtom*) { return nullptr; }

void TMathAtom::SplitToArray(TMathAtomArray& AAtoms) { AAtoms.clear(); }

TMathAtomClass TMathAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

void TMathAtom::ResetStyle() {
  // Stamp 0 marks the remembered style as out of date, and PassDown carries the same mark further
  // down the tree.
  FStyleStamp = 0;
  PassDown([](TMathAtom& AAtom) { AAtom.ResetStyle(); });
}

bool TMathAtom::IsNewLine(const TCustomEquationProperties*, TLineBreakStyle& ABreakStyle, int32_t& AAlignAt) const {
  ABreakStyle = TLineBreakStyle::lbsNone;
  AAlignAt = 0;
  return false;
}

bool TMathAtom::CanAutoBreak(const TCustomEquationProperties*, TLineBreakStyle& ABreakStyle) const {
  ABreakStyle = TLineBreakStyle::lbsNone;
  return false;
}

TMathAtom* TMathAtom::GetExtractBase(bool& AIsChild) const {
  AIsChild = true;
  return nullptr;
}

// Accepts the slot whose atom answers IsOwner for AAtom, so it can locate the branch an atom
// belongs to, whereas GetChildPos wants that very atom in the slot. With no match the result is a
// default position.
TMathChildPos TMathAtom::FindChildPos(const TMathAtom* AAtom) const {
  TMathChildPos pos;
  if (!AAtom) return pos;
  ForEachSlotOf([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo& AInfo) {
    if (!ASlot || !ASlot->IsOwner(AAtom)) return false;
    pos = AInfo.Pos;
    return true;
  });
  return pos;
}

TMathChildPos TMathAtom::GetChildPos(const TMathAtom* AAtom) const {
  TMathChildPos pos;
  if (!AAtom) return pos;
  ForEachSlotOf([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo& AInfo) {
    if (ASlot.get() != AAtom) return false;
    pos = AInfo.Pos;
    return true;
  });
  return pos;
}

// ---- tree queries ----

bool TMathAtom::IsInList() const { return FOwner && FOwner->IsAtomList() && FOwner->GetChildPos(this).X >= 0; }

// The chain is gathered from this atom upwards and returned reversed, so the root comes first and
// this atom last.
std::vector<TMathAtom*> TMathAtom::GetOwners() {
  std::vector<TMathAtom*> chain;
  for (TMathAtom* a = this; a; a = a->FOwner) chain.push_back(a);
  return {chain.rbegin(), chain.rend()};
}

// The search starts at this atom and climbs, so the nearest atom that can toggle is returned,
// possibly this one.
TMathAtom* TMathAtom::GetTopToggle() {
  for (TMathAtom* a = this; a; a = a->FOwner)
    if (a->CanToggle()) return a;
  return nullptr;
}

bool TMathAtom::GetMatrixPlaceholdersVisible(bool& AShow) const { return FOwner && FOwner->GetChildPlaceholdersVisible(AShow); }

bool TMathAtom::GetChildPlaceholdersVisible(bool&) const { return false; }

// ---- iteration ----

bool TMathAtom::ForEachChildSlot(TMathChildSlotProc) { return false; }

bool TMathAtom::ForEachSlotOf(TMathChildSlotProc AProc) const {
  // The walk hands out the slots for reading; the const callers change nothing through them.
  return const_cast<TMathAtom*>(this)->ForEachChildSlot(AProc);
}

bool TMathAtom::ForEachChild(TMathChildProc AProc) {
  // Empty slots are skipped, so AProc can take a reference. A true from AProc ends the walk and
  // becomes the result.
  return ForEachChildSlot([&AProc](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo&) {
    return ASlot && AProc(*ASlot);
  });
}

// Lists all descendants but not this atom. An atom comes directly before its own descendants, and
// children come before scripts: with child c and superscript s the list is c, the contents of c,
// s, the contents of s.
void TMathAtom::CollectAtoms(std::vector<TMathAtom*>& AList) {
  ForEachChild([&AList](TMathAtom& AChild) {
    AList.push_back(&AChild);
    AChild.CollectAtoms(AList);
    return false;
  });
  CollectScriptAtoms(AList);
}

void TMathAtom::CollectScriptAtoms(std::vector<TMathAtom*>& AList) {
  for (auto* slot : {&FSubscript, &FSuperscript, &FPreSubscript, &FPreSuperscript}) {
    if (!*slot) continue;
    AList.push_back(slot->get());
    (*slot)->CollectAtoms(AList);
  }
}

bool TMathAtom::IterateAtoms(const TIterateAtomsProc& AProc) {
  // The atom itself is visited before its scripts and children, and the first true ends the whole
  // walk.
  if (AProc(this)) return true;
  for (auto* slot : {&FPreSubscript, &FPreSuperscript, &FSubscript, &FSuperscript})
    if (*slot && (*slot)->IterateAtoms(AProc)) return true;
  return ForEachChild([&AProc](TMathAtom& AChild) { return AChild.IterateAtoms(AProc); });
}

// Visits everything below an atom before the atom itself, so AProc can build on results already
// reached for the parts.
bool TMathAtom::IterateAtomsBottomUp(const TIterateAtomsProc& AProc) {
  if (ForEachChild([&AProc](TMathAtom& AChild) { return AChild.IterateAtomsBottomUp(AProc); })) return true;
  for (auto* slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript})
    if (*slot && (*slot)->IterateAtomsBottomUp(AProc)) return true;
  return AProc(this);
}

// ---- infos ----

TCustomMathViewInfo* TMathAtom::GetViewInfo() {
  // Created on first use through the virtual factory, so a kind gets its own info class. The atom
  // keeps ownership of what is returned, and FreeInfos makes the pointer invalid.
  if (!FViewInfo) FViewInfo = CreateViewInfo();
  return FViewInfo.get();
}

TCustomMathEditInfo* TMathAtom::GetEditInfo() {
  if (!FEditInfo) FEditInfo = CreateEditInfo();
  return FEditInfo.get();
}

// Covers this atom and its scripts but not its child slots, which InitViewInfo adds afterwards. An
// owner's view info is thus initialized before those below it.
void TMathAtom::InitOwnViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  GetViewInfo()->Initialize(ALayoutInfo, AParams);
  for (auto* slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript})
    if (*slot) (*slot)->InitViewInfo(ALayoutInfo, AParams);
}

void TMathAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  InitOwnViewInfo(ALayoutInfo, AParams);
  ForEachChild([&](TMathAtom& AChild) {
    AChild.InitViewInfo(ALayoutInfo, AParams);
    return false;
  });
}

// Runs in the opposite direction to InitViewInfo: children and scripts are initialized first, so
// their edit infos are ready when this atom's own is set up.
void TMathAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) {
  ForEachChild([&ALayoutInfo](TMathAtom& AChild) {
    AChild.InitEditInfo(ALayoutInfo);
    return false;
  });
  for (auto* slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript})
    if (*slot) (*slot)->InitEditInfo(ALayoutInfo);
  GetEditInfo()->Initialize(ALayoutInfo);
}

void TMathAtom::FreeInfos() {
  // The fields are emptied before the objects go.
  std::unique_ptr<TCustomMathViewInfo> view = std::move(FViewInfo);
  std::unique_ptr<TCustomMathEditInfo> edit = std::move(FEditInfo);
  view.reset();
  edit.reset();
  PassDown([](TMathAtom& AAtom) { AAtom.FreeInfos(); });
}

// ---- normalisation ----

std::unique_ptr<TMathAtom> TMathAtom::NewPlaceholder() {
  // The placeholder kind is looked up by its tag at run time. When it is not registered the result
  // is null, and callers have to cope with that.
  TMathClass placeholder = FindAtomClassByTag(u"plh");
  return placeholder ? placeholder->Create(this) : nullptr;
}

// Takes the child out of the caller's hands and returns what belongs in the slot, which may be a
// different atom: a placeholder for an empty list, or a list for an atom that splits. An empty
// list with a superscript comes back as a placeholder carrying that superscript. The caller has to
// adopt the result.
std::unique_ptr<TMathAtom> TMathAtom::NormalizeChild(std::unique_ptr<TMathAtom> AChild, bool AFindFenced) {
  if (!AChild) return nullptr;
  std::unique_ptr<TMathAtom> result = std::move(AChild);
  if (result->IsAtomList() && result->GetChildCount(TMathChildType::mctItem) == 0) {
    if (std::unique_ptr<TMathAtom> placeholder = NewPlaceholder()) {
      // The scripts are moved before the next line frees the list that held them.
      placeholder->SetScriptsFrom(result.get());
      result = std::move(placeholder);
    }
  } else if (result->CanSplit()) {
    // A null from SplitToList means there was nothing to split, and the atom is kept.
    if (std::unique_ptr<TMathAtom> list = result->SplitToList(this)) result = std::move(list);
  }
  result->Normalize(AFindFenced);
  // A list that held only what tidying took away (empty groups) is empty now: it becomes a
  // placeholder too, as it would when read back.
  if (result->IsAtomList() && result->GetChildCount(TMathChildType::mctItem) == 0) {
    if (std::unique_ptr<TMathAtom> placeholder = NewPlaceholder()) {
      placeholder->SetScriptsFrom(result.get());
      result = std::move(placeholder);
    }
  }
  return result;
}

std::unique_ptr<TMathAtom> TMathAtom::NormalizeChildOrPlaceholder(std::unique_ptr<TMathAtom> AChild, bool AFindFenced) {
  // This is the one difference from NormalizeChild: a missing child is filled in instead of
  // staying missing.
  if (!AChild) return NewPlaceholder();
  return NormalizeChild(std::move(AChild), AFindFenced);
}

void TMathAtom::Normalize(bool AFindFenced) {
  for (auto* slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript}) {
    if (!*slot) continue;
    // The slot is empty while its atom is being tidied. Slots empty from the start were skipped
    // above, so absent scripts do not turn into placeholders.
    std::unique_ptr<TMathAtom> normal = NormalizeChild(std::move(*slot), AFindFenced);
    Adopt(normal.get());
    *slot = std::move(normal);
  }
  ForEachChildSlot([&](std::unique_ptr<TMathAtom>& ASlot, const TMathChildSlotInfo& AInfo) {
    // Slots marked msnByKind are left as they are here; tidying them is up to the kind itself.
    if (AInfo.Normalize == TMathSlotNormalize::msnByKind) return false;
    std::unique_ptr<TMathAtom> normal = AInfo.Normalize == TMathSlotNormalize::msnRequired
                                            ? NormalizeChildOrPlaceholder(std::move(ASlot), AFindFenced)
                                            : NormalizeChild(std::move(ASlot), AFindFenced);
    // The result may be a new atom or, for an empty slot that is not required, null. Adopting
    // comes before the move, while normal still points at it.
    Adopt(normal.get());
    ASlot = std::move(normal);
    return false;
  });
}

}  // namespace formulant
