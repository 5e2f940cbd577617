/*
 * Converts between caret stops and their numbers within an atom, finds the stop nearest to a
 * point, and carries vertical and line moves from an atom up through its owners. CalcStops fills
 * the counts that numbering in both directions reads, and each count includes the spans of the
 * scripts, so scripts have to be counted before the atom holding them. Points and distances come
 * from the view info and therefore need a layout. A question the atom cannot answer climbs the
 * owner chain, each owner being told which direct child the climb came through. The stop
 * structure's own methods bring stops that mean the same place to one form and compare them with
 * item and list edges.
 */
#include "atoms/core/edit_info.h"

#include <array>
#include <cstdlib>

#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "atoms/list/list_stops.h"
#include "foundations/text/math_error.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// The same test as TCustomMathEditInfo::IsSimple. For such an atom the item and base stops on one
// side are the same place, which the stop predicates below rely on.
bool AtomIsSimple(TMathAtom* AAtom) { return !AAtom->HaveScripts() && !AAtom->GetEditInfo()->HasInsideStops(); }

bool HasInsideStopsOf(TMathAtom* AAtom) { return AAtom->GetEditInfo()->HasInsideStops(); }

int32_t ItemCount(const TMathAtom* AList) { return AList->GetChildCount(TMathChildType::mctItem); }

TMathAtom* Item(const TMathAtom* AList, int32_t AIndex) { return AList->GetChild(TMathChildType::mctItem, AIndex); }

// Null for an empty list; Normalize depends on this to leave the stops of an empty list alone.
TMathAtom* FirstItem(const TMathAtom* AList) { return ItemCount(AList) > 0 ? Item(AList, 0) : nullptr; }

TMathAtom* LastItem(const TMathAtom* AList) {
  const int32_t count = ItemCount(AList);
  return count > 0 ? Item(AList, count - 1) : nullptr;
}

// The scripts in numbering order: before the base, then after it.
std::array<TMathAtom*, 2> PreScripts(const TMathAtom* AAtom) {
  // A missing script is a null entry, so callers skip nulls. GetStopProperties and GetStopValue
  // both walk these pairs, which keeps their numbering the same.
  return {AAtom->GetPreSubscript(), AAtom->GetPreSuperscript()};
}
std::array<TMathAtom*, 2> PostScripts(const TMathAtom* AAtom) {
  return {AAtom->GetSubscript(), AAtom->GetSuperscript()};
}

}  // namespace

// ---- TStopProperties ----

void TStopProperties::Normalize() {
  // A stop without an atom stays as it is. Lists are resolved by one level only: an edge item that
  // is itself a list is not entered.
  if (!Atom) return;
  if (!Atom->IsAtomList()) {
    if (AtomIsSimple(Atom)) {
      if (StopType == TStopType::stBeforeBase) StopType = TStopType::stBeforeItem;
      else if (StopType == TStopType::stAfterBase) StopType = TStopType::stAfterItem;
    }
    // An atom with scripts or inside stops keeps its base stops, because they differ from its item
    // stops.
    return;
  }
  TMathAtom* first = FirstItem(Atom);
  TMathAtom* last = LastItem(Atom);
  // An empty list has no item to take the stop, so the stop remains on the list.
  if (!first || !last) return;
  const bool scripts = Atom->HaveScripts();
  const bool inside = HasInsideStopsOf(Atom);
  switch (StopType) {
    case TStopType::stBeforeItem:
      // With scripts, the outer edge of the list is not the edge of its first item, so the stop
      // has to stay on the list.
      if (!scripts && !inside && !first->IsAtomList()) Atom = first;
      break;
    case TStopType::stBeforeBase:
      if (!first->IsAtomList() && !scripts) {
        Atom = first;
        StopType = TStopType::stBeforeItem;
      }
      break;
    case TStopType::stAfterBase:
      if (!last->IsAtomList()) {
        Atom = last;
        StopType = TStopType::stAfterItem;
      }
      break;
    case TStopType::stAfterItem:
      if (!scripts && !inside && !last->IsAtomList()) Atom = last;
      break;
    default:
      break;
  }
}

void TStopProperties::EndNormalize() {
  // IsInList comes first because the list is then taken from GetOwner without a null check.
  if (!Atom || StopType != TStopType::stBeforeItem || !Atom->IsInList()) return;
  TMathAtom* list = Atom->GetOwner();
  const int32_t index = list->GetChildPos(Atom).X;
  // The first item has no predecessor and keeps its before-item stop. A stop before item 3 becomes
  // the one after item 2.
  if (index <= 0) return;
  TMathAtom* previous = Item(list, index - 1);
  if (!previous) return;
  Atom = previous;
  StopType = TStopType::stAfterItem;
}

// Accepts the item stop of a simple atom too, so the answer is the same before and after
// Normalize. The three predicates that follow mirror this one.
bool TStopProperties::StartBase() const {
  return StopType == TStopType::stBeforeBase ||
         (StopType == TStopType::stBeforeItem && Atom && AtomIsSimple(Atom));
}

bool TStopProperties::EndBase() const {
  return StopType == TStopType::stAfterBase || (StopType == TStopType::stAfterItem && Atom && AtomIsSimple(Atom));
}

bool TStopProperties::StartItem() const {
  return StopType == TStopType::stBeforeItem ||
         (StopType == TStopType::stBeforeBase && Atom && AtomIsSimple(Atom));
}

bool TStopProperties::EndItem() const {
  return StopType == TStopType::stAfterItem || (StopType == TStopType::stAfterBase && Atom && AtomIsSimple(Atom));
}

// True at the start of a direct item of AList, and also at the first item of a list that is itself
// a child of AList, since Normalize moves a group's outer stop onto that item. Only one level of
// grouping is looked through.
bool TStopProperties::StartItemInList(const TMathAtom* AList) const {
  if (!StartItem() || !Atom || !Atom->GetOwner()) return false;
  const TMathAtom* owner = Atom->GetOwner();
  if (owner == AList) return true;
  return !Atom->IsAtomList() && owner->IsAtomList() && FirstItem(owner) == Atom && owner->GetOwner() == AList;
}

// The mirror of StartItemInList, with the last item of the inner list.
bool TStopProperties::EndItemInList(const TMathAtom* AList) const {
  if (!EndItem() || !Atom || !Atom->GetOwner()) return false;
  const TMathAtom* owner = Atom->GetOwner();
  if (owner == AList) return true;
  return !Atom->IsAtomList() && owner->IsAtomList() && LastItem(owner) == Atom && owner->GetOwner() == AList;
}

bool TStopProperties::IsInside() const {
  if (!Atom) return false;
  // Normalize leaves these base stops in place, as an atom with inside stops is never simple, so
  // normalized stops can be asked too.
  return (StopType == TStopType::stBeforeBase || StopType == TStopType::stInsideBase ||
          StopType == TStopType::stAfterBase) &&
         HasInsideStopsOf(Atom);
}

// ---- TSelectionProperties ----

bool TSelectionProperties::IsSimpleSelection() const {
  if (!Atom) return false;
  switch (SelectionType) {
    case TSelectionType::stItemsInList: {
      // Both indexes are inclusive here, so equal ones mean exactly one item.
      if (StartIndex != EndIndex) return false;
      TMathAtom* item = Item(Atom, StartIndex);
      if (!item || !item->IsLeaf() || item->HaveScripts()) return false;
      TCustomMathEditInfo* info = item->GetEditInfo();
      // An item with inside stops still counts as one unit while its base holds at most one
      // character.
      return !info->HasInsideStops() || info->GetBaseStops() < 2;
    }
    case TSelectionType::stCharsInBase:
      // EndIndex is exclusive: 3 to 4 is one character and passes, 3 to 5 is two and does not. An
      // empty range passes as well.
      return EndIndex - StartIndex < 2;
    case TSelectionType::stBase:
      return Atom->IsLeaf() && !HasInsideStopsOf(Atom);
    case TSelectionType::stItem:
      return Atom->IsLeaf() && !HasInsideStopsOf(Atom) && !Atom->HaveScripts();
    default:
      return false;
  }
}

// ---- TCustomMathEditInfo ----

bool TCustomMathEditInfo::IsSimple() const { return !FAtom->HaveScripts() && !HasInsideStops(); }

int32_t TCustomMathEditInfo::CountInsideStops(bool, const TCustomEquationProperties*) { return 0; }

// The result is the highest base number, not the count of places. A plain leaf gives 1, for before
// and after; a base of three characters with inside stops gives 3, for before, two inside and
// after. A base that is not a leaf gives 0 and keeps a single number.
int32_t TCustomMathEditInfo::CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) {
  if (!FAtom->IsLeaf()) return 0;
  if (HasInsideStops()) return CountInsideStops(ACanUseViewInfo, AProperties);
  return 1;
}

// Reads Span of the scripts, so their counts must be current. A plain leaf with a plain leaf as
// subscript has 1 base stop, adds the subscript's span of 2 and then 2, giving 5: 0 before the
// item, 1 and 2 the base, 3 and 4 the subscript, 5 after the item.
void TCustomMathEditInfo::CalcStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) {
  FBaseStops = CalcBaseStops(ACanUseViewInfo, AProperties);
  FStops = FBaseStops;
  if (IsSimple()) return;
  for (TMathAtom* script : {FAtom->GetPreSubscript(), FAtom->GetPreSuperscript(), FAtom->GetSubscript(),
                            FAtom->GetSuperscript()})
    if (script) FStops += script->GetEditInfo()->Span();
  // One for the separate stop before the item and one because the base takes FBaseStops + 1
  // numbers.
  FStops += 2;
}

int32_t TCustomMathEditInfo::GetInsideStopShift(int32_t) { return 0; }

// The view position is the left edge of the base, not of the item. With the base at 100, a base
// offset of 20 and a total width of 70, the item runs from 80 to 150.
TPoint TCustomMathEditInfo::GetStopPoint(TStopType AStopType, int32_t AIndex) {
  const TCustomMathViewInfo* view = FAtom->GetViewInfo();
  const TPoint p = view->GetPosition();
  switch (AStopType) {
    case TStopType::stBeforeItem:
      return {p.X - view->BaseOffsetX(), p.Y};
    case TStopType::stBeforeBase:
      return p;
    case TStopType::stInsideBase:
      return {p.X + GetInsideStopShift(AIndex), p.Y};
    case TStopType::stAfterBase:
    case TStopType::stAfterItem: {
      // After a break that ends its line typing goes on at the next line's start.
      TPoint open;
      // With scripts, the stop after the base is followed by the post-scripts and not by the next
      // item, so it never jumps to the next line.
      const bool afterAtom = AStopType == TStopType::stAfterItem || !FAtom->HaveScripts();
      if (afterAtom && NextLinePointAfter(FAtom, open)) return open;
      if (AStopType == TStopType::stAfterBase) return {p.X + view->BaseLayoutData().Width, p.Y};
      return {p.X + view->LayoutData().Width - view->BaseOffsetX(), p.Y};
    }
  }
  return p;
}

int32_t TCustomMathEditInfo::GetStopX(TStopType AStopType, int32_t AIndex) { return GetStopPoint(AStopType, AIndex).X; }

TStopProperties TCustomMathEditInfo::GetBaseStopProperties(int32_t AValue) {
  if (!FAtom->IsLeaf()) return {FAtom, TStopType::stBeforeBase, 0};
  if (AValue == 0) return {FAtom, TStopType::stBeforeBase, 0};
  // Values from 1 to FBaseStops - 1 lie between characters; FBaseStops itself is the stop after
  // the base.
  if (AValue < FBaseStops && HasInsideStops()) return {FAtom, TStopType::stInsideBase, AValue};
  return {FAtom, TStopType::stAfterBase, 0};
}

// Peels off the spans in the order before-item, pre-scripts, base, post-scripts, after-item.
// GetStopValue has to walk the same order with the same widths, or a stop would not return to its
// own number.
TStopProperties TCustomMathEditInfo::GetStopProperties(int32_t AValue) {
  if (IsSimple()) return GetBaseStopProperties(AValue);
  if (AValue <= 0) return {FAtom, TStopType::stBeforeItem, 0};
  // Here n is the first number of the part being tested; 0 is already taken by the stop before the
  // item.
  int32_t n = 1;
  for (TMathAtom* script : PreScripts(FAtom)) {
    if (!script) continue;
    TCustomMathEditInfo* info = script->GetEditInfo();
    if (AValue < n + info->Span()) return info->GetStopProperties(AValue - n);
    n += info->Span();
  }
  if (AValue < n + FBaseStops + 1) return GetBaseStopProperties(AValue - n);
  n += FBaseStops + 1;
  for (TMathAtom* script : PostScripts(FAtom)) {
    if (!script) continue;
    TCustomMathEditInfo* info = script->GetEditInfo();
    if (AValue < n + info->Span()) return info->GetStopProperties(AValue - n);
    n += info->Span();
  }
  // Numbers past the end also land here and give the stop after the item.
  return {FAtom, TStopType::stAfterItem, 0};
}

int32_t TCustomMathEditInfo::GetBaseStopValue(const TStopProperties& AStop) {
  if (!FAtom->IsLeaf()) return 0;
  switch (AStop.StopType) {
    case TStopType::stBeforeItem:
    case TStopType::stBeforeBase:
      return 0;
    case TStopType::stInsideBase:
      // An index at or beyond the current count falls back to the start of the base.
      return HasInsideStops() && AStop.Index < FBaseStops ? AStop.Index : 0;
    case TStopType::stAfterBase:
    case TStopType::stAfterItem:
      return HasInsideStops() || FBaseStops < 1 ? FBaseStops : 1;
  }
  return 0;
}

// A script whose span leaves out its after-item stop gives that stop the next number of this atom,
// so converting it back yields the neighbouring stop, not the script's own.
int32_t TCustomMathEditInfo::GetStopValue(const TStopProperties& AStop) {
  if (!AStop.Atom || !FAtom->IsOwner(AStop.Atom)) throw EMathEditException(u"Invalid GetStopValue");
  if (IsSimple()) return GetBaseStopValue(AStop);
  const bool own = AStop.Atom == FAtom;
  if (own && AStop.StopType == TStopType::stBeforeItem) return 0;
  int32_t n = 1;
  for (TMathAtom* script : PreScripts(FAtom)) {
    if (!script) continue;
    TCustomMathEditInfo* info = script->GetEditInfo();
    // The script answers in its own numbering, which may recurse further, and n shifts the result
    // into this atom's.
    if (script->IsOwner(AStop.Atom)) return n + info->GetStopValue(AStop);
    n += info->Span();
  }
  const int32_t baseStart = n;
  n += FBaseStops + 1;
  for (TMathAtom* script : PostScripts(FAtom)) {
    if (!script) continue;
    TCustomMathEditInfo* info = script->GetEditInfo();
    if (script->IsOwner(AStop.Atom)) return n + info->GetStopValue(AStop);
    n += info->Span();
  }
  if (own && AStop.StopType == TStopType::stAfterItem) return FStops;
  // Also reached for a stop deeper in a base that is not a leaf; this class then answers with the
  // base's single number.
  return baseStart + GetBaseStopValue(AStop);
}

// The distance at this atom's own stops is horizontal only. On a tie the stop offered first wins,
// so the order here is a preference: before-item ahead of the others, and the superscript ahead of
// the subscript.
void TCustomMathEditInfo::GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                                         bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren) {
  TNearestStopChoice nearest(AStop, ADistance);
  auto consider = [&](const TStopProperties& AStopCandidate, int32_t ADist) { nearest.Offer(AStopCandidate, ADist); };
  auto candidate = [&](TStopType AType, int32_t AIndex) {
    consider({FAtom, AType, AIndex}, std::abs(AX - GetStopX(AType, AIndex)));
  };
  candidate(TStopType::stBeforeItem, 0);
  // Without scripts the edges of the base add no places beyond the item's own, so they are not
  // offered.
  if (FAtom->HaveScripts()) {
    candidate(TStopType::stBeforeBase, 0);
    candidate(TStopType::stAfterBase, 0);
  }
  if (FAtom->IsLeaf() && HasInsideStops())
    for (int32_t i = 1; i < FBaseStops; ++i) candidate(TStopType::stInsideBase, i);
  if (AIncludeAfterItem) candidate(TStopType::stAfterItem, 0);
  if (AWithScripts && AIntoChildren) {
    for (TMathAtom* script : {FAtom->GetSuperscript(), FAtom->GetSubscript(), FAtom->GetPreSuperscript(),
                              FAtom->GetPreSubscript()}) {
      if (!script) continue;
      // Each script searches into its own variables; writing into AStop directly would overwrite
      // the best stop found so far.
      TStopProperties stop;
      int32_t distance = 0;
      script->GetEditInfo()->GetNearestStop(AX, AY, stop, distance, true, AWithScripts, AIntoChildren);
      consider(stop, distance);
    }
  }
}

bool TCustomMathEditInfo::GetChildStopToLine(bool, TMathAtom*, TStopProperties&) { return false; }

bool TCustomMathEditInfo::FindChildLineBreakInfo(TMathAtom*, const TLineInfo*&, const TLineInfo*&) { return false; }

// Moves between the base and its scripts. Going up from a subscript lands on the base, and going
// up from the base enters a superscript; going down from a subscript returns false, so the search
// goes on with the owners.
bool TCustomMathEditInfo::GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild,
                                           int32_t AY) {
  auto baseStop = [&]() {
    int32_t distance = 0;
    GetNearestStop(AX, AY, AStop, distance, true, false, true);
    // The move comes from a script and must land at the base, while the search offers item stops,
    // so these are turned into the base stops of the same side.
    if (AStop.StopType == TStopType::stBeforeItem) AStop.StopType = TStopType::stBeforeBase;
    else if (AStop.StopType == TStopType::stAfterItem) AStop.StopType = TStopType::stAfterBase;
    return true;
  };
  if (AChild && (AChild == FAtom->GetSubscript() || AChild == FAtom->GetPreSubscript()))
    return AUp ? baseStop() : false;
  if (AChild && (AChild == FAtom->GetSuperscript() || AChild == FAtom->GetPreSuperscript()))
    return AUp ? false : baseStop();
  TMathAtom* post = AUp ? FAtom->GetSuperscript() : FAtom->GetSubscript();
  TMathAtom* pre = AUp ? FAtom->GetPreSuperscript() : FAtom->GetPreSubscript();
  if (!post && !pre) return false;
  TStopProperties best;
  int32_t bestDistance = 0;
  if (post) post->GetEditInfo()->GetNearestStop(AX, AY, best, bestDistance, true, false, true);
  if (pre) {
    TStopProperties stop;
    int32_t distance = 0;
    pre->GetEditInfo()->GetNearestStop(AX, AY, stop, distance, true, false, true);
    // A post-script wins a tie with the pre-script on the same side.
    if (!post || distance < bestDistance) best = stop;
  }
  AStop = best;
  return true;
}

// Passes the question up with this atom as the child. At the root nobody has answered: the layout
// is empty and AOffsetY keeps the value it came with.
void TCustomMathEditInfo::GetChildLineInfo(TMathAtom*, int32_t& AOffsetY, TLayoutData& ALayout) {
  if (TMathAtom* owner = FAtom->GetOwner()) {
    owner->GetEditInfo()->GetChildLineInfo(FAtom, AOffsetY, ALayout);
    return;
  }
  ALayout = TLayoutData::Empty();
}

void TCustomMathEditInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo) {
  UpdateStopProperties(true, ALayoutInfo.Properties);
}

// Clears the flag on each recount, so a class that wants its after-item stop shared must set it
// after calling this.
void TCustomMathEditInfo::UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) {
  CalcStops(ACanUseViewInfo, AProperties);
  FAfterItemStopInclude = false;
}

// The layout may no longer match the atoms here, so the counts are taken without view infos.
// Children go first because holders add up their spans, and the owners follow because their own
// totals contain this atom.
void TCustomMathEditInfo::UpdateAllStopProperties(const TCustomEquationProperties* AProperties) {
  FAtom->IterateAtomsBottomUp([AProperties](TMathAtom* AAtom) {
    AAtom->GetEditInfo()->UpdateStopProperties(false, AProperties);
    return false;
  });
  for (TMathAtom* owner = FAtom->GetOwner(); owner; owner = owner->GetOwner())
    owner->GetEditInfo()->UpdateStopProperties(false, AProperties);
}

bool TCustomMathEditInfo::FindLineBreakInfo(const TLineInfo*& AFirstLineInfo, const TLineInfo*& ALineBreakInfo) {
  TMathAtom* child = FAtom;
  for (TMathAtom* owner = FAtom->GetOwner(); owner; child = owner, owner = owner->GetOwner())
    if (owner->GetEditInfo()->FindChildLineBreakInfo(child, AFirstLineInfo, ALineBreakInfo)) return true;
  return false;
}

bool TCustomMathEditInfo::GetStopToLine(bool AStart, TStopProperties& AStop) {
  TMathAtom* child = FAtom;
  for (TMathAtom* owner = FAtom->GetOwner(); owner; child = owner, owner = owner->GetOwner())
    if (owner->GetEditInfo()->GetChildStopToLine(AStart, child, AStop)) return true;
  return false;
}

// The starting point is measured once and kept for the whole climb, so every owner aims at the
// same x. A stop at the item's edge skips the atom's own scripts and starts with the owners.
bool TCustomMathEditInfo::GetStopVert(bool AUp, const TStopProperties& ACurrentStop, TStopProperties& AStop) {
  const TPoint p = GetStopPoint(ACurrentStop.StopType, ACurrentStop.Index);
  const bool atBase = ACurrentStop.StopType == TStopType::stBeforeBase ||
                      ACurrentStop.StopType == TStopType::stInsideBase ||
                      ACurrentStop.StopType == TStopType::stAfterBase;
  if (atBase && GetChildStopVert(AUp, p.X, AStop, FAtom, p.Y)) return true;
  TMathAtom* child = FAtom;
  for (TMathAtom* owner = FAtom->GetOwner(); owner; child = owner, owner = owner->GetOwner())
    if (owner->GetEditInfo()->GetChildStopVert(AUp, p.X, AStop, child, p.Y)) return true;
  return false;
}

TLayoutData TCustomMathEditInfo::GetLineInfo(int32_t& AOffsetY) {
  TLayoutData layout;
  GetChildLineInfo(FAtom, AOffsetY, layout);
  return layout;
}

// ---- TCustomMathAtomEditInfo ----

int32_t TCustomMathAtomEditInfo::CountInsideStops(bool ACanUseViewInfo, const TCustomEquationProperties*) {
  // After a layout the glyphs of the drawing record are counted; with no record the count is 0.
  if (ACanUseViewInfo) {
    auto* view = dynamic_cast<TCustomMathAtomViewInfo*>(FAtom->GetViewInfo());
    return view && view->DrawInfo() ? view->DrawInfo()->GlyphsCount() : 0;
  }
  // Counts code points, not UTF-16 units: a letter stored as a surrogate pair is one caret step.
  return CountCodePoints(FAtom->GetBaseText());
}

int32_t TCustomMathAtomEditInfo::GetInsideStopShift(int32_t AIndex) {
  auto* view = dynamic_cast<TCustomMathAtomViewInfo*>(FAtom->GetViewInfo());
  return view && view->DrawInfo() ? view->DrawInfo()->GetShift(AIndex) : 0;
}

// The flag is set after the inherited call, which clears it. With two characters and inside stops
// an atom without scripts has 4 stops and a span of 4 instead of 5, so its after-item stop shares
// the next number of its holder.
void TCustomMathAtomEditInfo::UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) {
  TCustomMathEditInfo::UpdateStopProperties(ACanUseViewInfo, AProperties);
  FAfterItemStopInclude = HasInsideStops();
}

}  // namespace formulant
