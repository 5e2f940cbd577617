#include "atoms/list/math_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/list_stops.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"

namespace formulant {

void RegisterMathAtomListClass() { RegisterAtomClass(TMathAtomList::kClassTag, &CreateAtomOfKind<TMathAtomList>); }

namespace {

using P = TMathAtomRootProperty;
using A = TMathAtomProperty;

// The root properties that carry a value and a Parent flag.

constexpr TRootPropertyParts kFlagAndValue{TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue};


}  // namespace

TMathAtomList::TMathAtomList(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

TMathAtomList::~TMathAtomList() {
  // The view info goes first: the clones of break operators it holds point to items. Then
  // the items, before the base frees the edit info and the scripts.
  FViewInfo.reset();
  FList.clear();
}

std::unique_ptr<TCustomMathViewInfo> TMathAtomList::CreateViewInfo() { return std::make_unique<TMathListViewInfo>(this); }

std::unique_ptr<TCustomMathEditInfo> TMathAtomList::CreateEditInfo() { return std::make_unique<TMathListEditInfo>(this); }

TMathListViewInfo* TMathAtomList::GetListViewInfo() { return static_cast<TMathListViewInfo*>(GetViewInfo()); }

TMathListEditInfo* TMathAtomList::GetListEditInfo() { return static_cast<TMathListEditInfo*>(GetEditInfo()); }

std::unique_ptr<TMathAtomList> TMathAtomList::CreateFromAtom(TMathAtom* AOwner, std::unique_ptr<TMathAtom> AAtom) {
  auto list = std::make_unique<TMathAtomList>(AOwner);
  list->CopyFromAtom(std::move(AAtom));
  return list;
}

bool TMathAtomList::CopyFromAtom(std::unique_ptr<TMathAtom>&& AAtom) {
  TMathAtom* atom = AAtom.get();
  if (!AddAtom(std::move(AAtom))) return false;
  CopyPropertiesFromAtom(*atom);
  return true;
}

void TMathAtomList::CopyPropertiesFromAtom(TMathAtom& AAtom) {
  if (&AAtom == this) return;
  for (P property : kLookRootProperties) {
    if (AAtom.InheritsRootProperty(property)) continue;
    CopyRootProperty(AAtom, property);
    AAtom.SetRootProperty(property, true, {TRootPropertyPart::rppUseParent}, {});
  }
  const TMathAtomProperties extras = AAtom.GetProperties();
  if (extras.Empty()) return;
  FProperties = extras;
  TRareFields& rare = Rare();
  rare.Hyperlink = AAtom.GetHyperlink();
  rare.Tooltip = AAtom.GetTooltip();
  rare.StatusLine = AAtom.GetStatusLine();
  // The formula moves: the list keeps a copy and the atom lets its own go.
  AddTooltipMathEx(CloneWithoutOwner(AAtom.GetTooltipMath()));
  AAtom.SetHyperlink(u"");
  AAtom.SetTooltip(u"");
  AAtom.SetStatusLine(u"");
  AAtom.AddTooltipMath(nullptr);
}

void TMathAtomList::DoAssign(const TMathAtom& ASource) {
  const auto* source = AsKindOrDerived<TMathAtomList>(ASource);
  if (!source) return TMathAtom::DoAssign(ASource);
  // Another list: its items are copied in order, the old ones go after.
  AssignOwnParts(ASource);
  TMathAtomRow old = std::move(FList);
  FList.clear();
  FList.reserve(source->FList.size());
  for (const auto& item : source->FList) FList.push_back(CloneAtom(item.get()));
  FTransparentSpacing = source->FTransparentSpacing;
  ForgetLayout();
}

// An item slot is never emptied this way: nullptr is refused.
bool TMathAtomList::CanTakeChild(const TMathAtom* ANewAtom) const { return CanTake(ANewAtom); }

// ---- items ----

TMathAtom* TMathAtomList::Item(int32_t AIndex) const { return ValidIndex(AIndex) ? FList[AIndex].get() : nullptr; }

int32_t TMathAtomList::IndexOf(const TMathAtom* AAtom) const {
  if (!AAtom) return -1;
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i].get() == AAtom) return static_cast<int32_t>(i);
  return -1;
}

bool TMathAtomList::ValidRange(int32_t AIndex, int32_t ACount) const {
  return AIndex >= 0 && ACount >= 0 && int64_t{AIndex} + ACount <= Count();
}

TMathAtomArray TMathAtomList::TakeRange(int32_t AIndex, int32_t ACount) {
  auto first = FList.begin() + AIndex;
  auto last = first + ACount;
  TMathAtomArray taken(std::make_move_iterator(first), std::make_move_iterator(last));
  FList.erase(first, last);
  for (auto& atom : taken) Detach(atom.get());
  return taken;
}

void TMathAtomList::PutRange(int32_t AIndex, TMathAtomArray& AAtoms) {
  std::erase(AAtoms, nullptr);
  for (auto& atom : AAtoms) Adopt(atom.get());
  FList.insert(FList.begin() + AIndex, std::make_move_iterator(AAtoms.begin()), std::make_move_iterator(AAtoms.end()));
  AAtoms.clear();
}

// ---- taking atoms in ----

void TMathAtomList::AppendMakingRoom(std::unique_ptr<TMathAtom>&& AAtom) {
  MakeRoomForOne();
  FList.push_back(std::move(AAtom));
}

bool TMathAtomList::AddAtoms(TMathAtomArray&& AAtoms) { return InsertAtomArray(Count(), std::move(AAtoms)); }

bool TMathAtomList::InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AIndex < 0 || AIndex > Count() || !CanTake(AAtom.get())) return false;
  Adopt(AAtom.get());
  MakeRoomForOne();
  FList.insert(FList.begin() + AIndex, std::move(AAtom));
  return true;
}

void TMathAtomList::MakeRoomForOne() {
  // Most rows hold a few items: the first item makes room for several at once instead of
  // growing the row one, two, four.
  if (FList.capacity() == 0) FList.reserve(kFirstItemRoom);
}

bool TMathAtomList::InsertAtomArray(int32_t AIndex, TMathAtomArray&& AAtoms) {
  if (AIndex < 0 || AIndex > Count()) return false;
  for (const auto& atom : AAtoms)
    if (atom && !CanTake(atom.get())) return false;
  PutRange(AIndex, AAtoms);
  return true;
}

// ---- taking atoms out ----

std::unique_ptr<TMathAtom> TMathAtomList::ExtractAtom(int32_t AIndex, bool AExtractListStyle) {
  if (!ValidIndex(AIndex)) return nullptr;
  std::unique_ptr<TMathAtom> atom = std::move(FList[AIndex]);
  FList.erase(FList.begin() + AIndex);
  Detach(atom.get());
  TMathAtom& item = *atom;
  if (AExtractListStyle) {
    for (P property : {P::mrpStyle, P::mrpColor, P::mrpHyperlinkColor, P::mrpBackground, P::mrpFontname, P::mrpSize})
      if (item.InheritsRootProperty(property)) item.CopyRootProperty(*this, property);
    const TMathAtomProperties extras = item.GetProperties();
    if (!extras.Contains(A::mapHyperlink)) item.SetHyperlink(GetHyperlink());
    if (!extras.Contains(A::mapTooltip) && !extras.Contains(A::mapTooltipMath)) {
      if (!GetTooltip().empty()) item.SetTooltip(GetTooltip());
      // Only a formula the list shows moves; a hidden one would change what the item shows.
      if (GetTooltipMath() && FProperties.Contains(A::mapTooltipMath)) {
        item.AddTooltipMath(TakeTooltipMath());
        FProperties.Exclude(A::mapTooltipMath);
      }
    }
    if (!extras.Contains(A::mapStatusLine)) item.SetStatusLine(GetStatusLine());
  }
  if (item.InheritsRootProperty(P::mrpAlign)) item.CopyRootProperty(*this, P::mrpAlign);
  return atom;
}

TMathAtomArray TMathAtomList::ExtractAllAtoms(bool ANormalize, bool AFindFenced) {
  if (ANormalize) Normalize(AFindFenced);
  return TakeRange(0, Count());
}

std::vector<TMathAtom*> TMathAtomList::CopyRangeToArray(int32_t AStart, int32_t ACount) const {
  std::vector<TMathAtom*> atoms;
  if (AStart < 0 || AStart > Count() || ACount <= 0) return atoms;
  const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t{AStart} + ACount, Count()));
  for (int32_t i = AStart; i < end; ++i) atoms.push_back(FList[i].get());
  return atoms;
}

bool TMathAtomList::DeleteRange(int32_t AIndex, int32_t ACount) {
  if (!ValidRange(AIndex, ACount)) return false;
  TakeRange(AIndex, ACount);
  return true;
}

bool TMathAtomList::ExtractRange(int32_t AIndex, int32_t ACount, TMathAtomArray& AAtoms) {
  if (!ValidRange(AIndex, ACount)) return false;
  AAtoms = TakeRange(AIndex, ACount);
  return true;
}

bool TMathAtomList::ReplaceRange(int32_t AIndex, int32_t ACount, TMathAtomArray&& ANewAtoms, TMathAtomArray& AOldAtoms) {
  if (!ValidRange(AIndex, ACount)) return false;
  for (const auto& atom : ANewAtoms)
    if (atom && !CanTake(atom.get())) return false;
  AOldAtoms = TakeRange(AIndex, ACount);
  PutRange(AIndex, ANewAtoms);
  return true;
}

// ---- structure ----

void TMathAtomList::LiftCommonProperties(TMathAtomList& AGroup) const {
  if (AGroup.FList.empty()) return;
  const TMathAtom& reference = *AGroup.FList.front();
  auto all = [&AGroup](auto&& APredicate) {
    return std::all_of(AGroup.FList.begin(), AGroup.FList.end(), [&](const auto& atom) { return APredicate(*atom); });
  };
  for (P property : kLookRootProperties) {
    bool useParent = true;
    TBytes value;
    reference.GetRootProperty(property, useParent, value);
    if (useParent) continue;
    const bool common = all([&](const TMathAtom& atom) {
      bool otherParent = true;
      TBytes other;
      atom.GetRootProperty(property, otherParent, other);
      if (otherParent) return false;
      if (property == P::mrpSize)
        return atom.GetAtomSize() == reference.GetAtomSize() && atom.GetAtomSizeEx().IsEqual(reference.GetAtomSizeEx());
      return SameBytes(other, value);
    });
    if (common) AGroup.SetRootProperty(property, false, kFlagAndValue, value);
  }
  auto lift = [&](A AFlag, const std::u16string& (TMathAtom::*AText)() const, std::u16string TRareFields::*ATarget) {
    const std::u16string& text = (reference.*AText)();
    const bool common = all([&](const TMathAtom& atom) { return atom.GetProperties().Contains(AFlag) && (atom.*AText)() == text; });
    if (!common) return;
    AGroup.Rare().*ATarget = text;
    AGroup.FProperties.Include(AFlag);
  };
  lift(A::mapHyperlink, &TMathAtom::GetHyperlink, &TRareFields::Hyperlink);
  lift(A::mapStatusLine, &TMathAtom::GetStatusLine, &TRareFields::StatusLine);
  lift(A::mapTooltip, &TMathAtom::GetTooltip, &TRareFields::Tooltip);
}

TMathAtomList* TMathAtomList::GroupRange(int32_t AIndex, int32_t ACount) {
  if (!ValidRange(AIndex, ACount)) return nullptr;
  auto group = std::make_unique<TMathAtomList>();
  TMathAtomArray atoms = TakeRange(AIndex, ACount);
  group->PutRange(0, atoms);
  LiftCommonProperties(*group);
  TMathAtomList* raw = group.get();
  Adopt(raw);
  FList.insert(FList.begin() + AIndex, std::move(group));
  return raw;
}

bool TMathAtomList::UngroupItem(int32_t AIndex) {
  auto* sub = dynamic_cast<TMathAtomList*>(Item(AIndex));
  // A sub-list with scripts would lose them: it stays.
  if (!sub || sub->HaveScripts()) return false;
  TMathAtomArray atoms = sub->TakeRange(0, sub->Count());
  sub->TransferRootPropertiesToAtoms(atoms);
  FList.erase(FList.begin() + AIndex);
  PutRange(AIndex, atoms);
  return true;
}

TMathPlaceholderAtom* TMathAtomList::FindRootPlaceholder() {
  TMathPlaceholderAtom* found = nullptr;
  IterateAtoms([&found](TMathAtom* atom) {
    if (!atom->IsPlaceholder()) return false;
    auto* placeholder = dynamic_cast<TMathPlaceholderAtom*>(atom);
    if (!placeholder || !placeholder->IsRootPlaceholder()) return false;
    found = placeholder;
    return true;
  });
  return found;
}

namespace {

enum class TDelimiterRole { drNone, drOpen, drSeparator, drClose };

TDelimiterRole RoleOfDelimiterClass(TDelimiterClass AClass) {
  switch (AClass) {
    case TDelimiterClass::dcLeft: return TDelimiterRole::drOpen;
    case TDelimiterClass::dcMiddle: return TDelimiterRole::drSeparator;
    case TDelimiterClass::dcRight: return TDelimiterRole::drClose;
    default: return TDelimiterRole::drNone;
  }
}

// The part an item plays in a run of loose delimiters. Only operators and spaces without
// scripts play one: a space by its delimiter class, an operator by its delimiter class or,
// without one, by its own class (open, fence, close).
TDelimiterRole DelimiterRole(const TMathAtom& AAtom) {
  if (AAtom.HaveScripts()) return TDelimiterRole::drNone;
  if (dynamic_cast<const TMathSpaceAtom*>(&AAtom)) return RoleOfDelimiterClass(AAtom.GetDelimiterClass());
  const auto* op = dynamic_cast<const TMathOperatorAtom*>(&AAtom);
  if (!op) return TDelimiterRole::drNone;
  if (TDelimiterRole role = RoleOfDelimiterClass(op->GetDelimiterClass()); role != TDelimiterRole::drNone) return role;
  switch (op->OperatorClass()) {
    case TMathAtomClass::macOpen: return TDelimiterRole::drOpen;
    case TMathAtomClass::macFence: return TDelimiterRole::drSeparator;
    case TMathAtomClass::macClose: return TDelimiterRole::drClose;
    default: return TDelimiterRole::drNone;
  }
}

// The character a delimiter item gives its fence: a space stands for no character.
uint32_t DelimiterCode(const TMathAtom& AAtom) {
  return dynamic_cast<const TMathSpaceAtom*>(&AAtom) ? 0 : AAtom.GetCharCode();
}

// The fence sizes its delimiters as the operator did.
bool TakeOperatorSizing(TMathFencedAtom& AFence, const TMathAtom& AAtom) {
  const auto* op = dynamic_cast<const TMathOperatorAtom*>(&AAtom);
  if (!op) return false;
  AFence.SetDelimiterSize(op->DelimiterSize());
  AFence.SetCustomSize(op->CustomSize());
  AFence.SetCustomSizeEx(op->CustomSizeEx());
  return true;
}

// One item of a fence from the atoms between two separators: a placeholder for none, the
// atom itself for one, a new list of them for more.
std::unique_ptr<TMathAtom> FenceItem(TMathAtomArray& AAtoms) {
  std::unique_ptr<TMathAtom> item;
  if (AAtoms.empty()) {
    item = std::make_unique<TMathPlaceholderAtom>();
  } else if (AAtoms.size() == 1) {
    item = std::move(AAtoms.front());
  } else {
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtoms(std::move(AAtoms));
    item = std::move(list);
  }
  AAtoms.clear();
  return item;
}

// The nesting height of a fence, gathered as its items come: the atoms between its delimiters
// are split at the separators, and each part is one item of the fence (a list when it holds
// several atoms, a placeholder when none). The height is one above the deepest item.
class TFenceHeight {
 public:
  void AddAtom(int32_t AHeight) { FLast.Add(AHeight, 1); }
  void AddSeparator() {
    if (FSeparated) {
      FDeepest = std::max(FDeepest, FLast.FenceHeight());
    } else {
      FFirst = FLast;
      FSeparated = true;
    }
    FLast = {};
  }
  // The atoms of another run after this one's.
  void Append(const TFenceHeight& AOther) {
    if (!AOther.FSeparated) {
      FLast.Add(AOther.FLast.Deepest, AOther.FLast.Count);
      return;
    }
    FLast.Add(AOther.FFirst.Deepest, AOther.FFirst.Count);
    AddSeparator();
    FDeepest = std::max(FDeepest, AOther.FDeepest);
    FLast = AOther.FLast;
  }
  int32_t Height() const {
    const int32_t height = std::max(FDeepest, FLast.FenceHeight());
    return FSeparated ? std::max(height, FFirst.FenceHeight()) : height;
  }

 private:
  struct TPart {
    int32_t Deepest = 0;
    int32_t Count = 0;
    void Add(int32_t AHeight, int32_t ACount) {
      Deepest = std::max(Deepest, AHeight);
      Count += ACount;
    }
    // The fence's height with this part as one of its items.
    int32_t FenceHeight() const { return 1 + (Count > 1 ? Deepest + 1 : std::max(Deepest, 1)); }
  };
  bool FSeparated = false;
  TPart FFirst;  // before the first separator, once there is one
  TPart FLast;   // after the last separator (all atoms without one)
  int32_t FDeepest = 1;  // the parts between separators
};

}  // namespace

void TMathAtomList::GroupDelimiters() {
  if (Count() < 2) return;
  // The items are matched in one walk into a new row: a closing delimiter closes the last
  // opening one still open, an opening one still open at the end takes everything after it,
  // so nested pairs are grouped from the inside. Each fence nests its items one or two levels
  // deeper; a pair whose fence would lie deeper than the native stream reads back stays
  // unmatched: its opening delimiter and its items belong to the pair around it, and its
  // closing delimiter closes that pair instead. A closing delimiter with no pair open stays an
  // ordinary item.
  const int32_t level = NestingLevel(*this);
  struct TOpenPair {
    size_t Open;  // the opening delimiter's index in the new row; its items follow it
    TFenceHeight Items;
  };
  TMathAtomRow row;
  row.reserve(FList.size());
  std::vector<TOpenPair> open;
  // Groups the innermost open pair, closed by AClose (freed) or by the end of the row (null);
  // false when it stays unmatched.
  const auto closePair = [&](std::unique_ptr<TMathAtom>* AClose) {
    const TOpenPair pair = open.back();
    open.pop_back();
    const int32_t height = pair.Items.Height();
    if (level + height > kMaxAtomNestingDepth) {
      if (!open.empty()) {
        open.back().Items.AddAtom(NestingHeight(*row[pair.Open]));
        open.back().Items.Append(pair.Items);
      }
      return false;
    }
    auto fence = std::make_unique<TMathFencedAtom>();
    const TMathAtom& opening = *row[pair.Open];
    fence->SetLeftDelimiter(DelimiterCode(opening));
    const bool sized = TakeOperatorSizing(*fence, opening);
    if (AClose != nullptr) {
      fence->SetRightDelimiter(DelimiterCode(**AClose));
      if (!sized) TakeOperatorSizing(*fence, **AClose);
      AClose->reset();
    } else {
      fence->SetRightDelimiter(0);
    }

    // The items between, split at the separators.
    std::vector<uint32_t> separators;
    TMathAtomArray group;
    for (size_t i = pair.Open + 1; i < row.size(); ++i) {
      std::unique_ptr<TMathAtom>& atom = row[i];
      Detach(atom.get());
      if (DelimiterRole(*atom) == TDelimiterRole::drSeparator) {
        separators.push_back(DelimiterCode(*atom));
        atom.reset();
        fence->AddAtom(FenceItem(group));
      } else {
        group.push_back(std::move(atom));
      }
    }
    row.resize(pair.Open + 1);
    fence->AddAtom(FenceItem(group));
    // A run of equal separators at the end stands for one.
    while (separators.size() > 1 && separators[separators.size() - 1] == separators[separators.size() - 2])
      separators.pop_back();
    if (!separators.empty()) fence->SetSeparators(std::move(separators));

    // The fence takes the opening delimiter's place; the delimiter goes.
    Adopt(fence.get());
    row[pair.Open] = std::move(fence);
    if (!open.empty()) open.back().Items.AddAtom(height);
    return true;
  };
  TMathAtomRow items = std::move(FList);
  FList.clear();
  for (std::unique_ptr<TMathAtom>& atom : items) {
    const TDelimiterRole role = DelimiterRole(*atom);
    if (role == TDelimiterRole::drOpen) {
      open.push_back({row.size(), {}});
    } else if (role == TDelimiterRole::drClose) {
      bool grouped = false;
      while (!grouped && !open.empty()) grouped = closePair(&atom);
      if (grouped) continue;
    } else if (!open.empty()) {
      if (role == TDelimiterRole::drSeparator) {
        open.back().Items.AddSeparator();
      } else {
        open.back().Items.AddAtom(NestingHeight(*atom));
      }
    }
    row.push_back(std::move(atom));
  }
  while (!open.empty()) closePair(nullptr);
  FList = std::move(row);
}

// ---- overrides ----

TMathAtomClass TMathAtomList::GetAtomClass(int ASide) const {
  if (FList.size() == 1) return FList.front()->GetAtomClass(ASide);
  if (!FTransparentSpacing || HaveScripts()) return TMathAtomClass::macOrd;
  auto notSpace = [](const auto& atom) { return atom->GetAtomClass(0) != TMathAtomClass::macSpace; };
  if (ASide == 1) {
    auto it = std::find_if(FList.begin(), FList.end(), notSpace);
    if (it != FList.end()) return (*it)->GetAtomClass(1);
  } else if (ASide == 2) {
    auto it = std::find_if(FList.rbegin(), FList.rend(), notSpace);
    if (it != FList.rend()) return (*it)->GetAtomClass(2);
  }
  return TMathAtomClass::macOrd;
}

TMathLimitsPosition TMathAtomList::GetLimitsPosition() const {
  if (FList.size() == 1 && FLimits == TMathLimitsPosition::mlpDefault) return FList.front()->GetLimitsPosition();
  return TMathAtom::GetLimitsPosition();
}

TMathLimitsPosition TMathAtomList::GetStaticLimitsPosition() const {
  // The group's scripts go over and under its item as the layout sets them: only an item of the
  // operator class takes them so (a horizontal brace sets its own labels under it, not the group's).
  if (FList.size() == 1 && FLimits == TMathLimitsPosition::mlpDefault)
    return FList.front()->GetAtomClass(0) == TMathAtomClass::macOp ? FList.front()->GetStaticLimitsPosition()
                                                                    : TMathLimitsPosition::mlpAfter;
  return TMathAtom::GetStaticLimitsPosition();
}

bool TMathAtomList::IsBreakAlignOperator() const { return FList.size() == 1 && FList.front()->IsBreakAlignOperator(); }

bool TMathAtomList::ForEachChildSlot(TMathChildSlotProc AProc) {
  return VisitItemSlots(FList, TMathSlotNormalize::msnByKind, AProc);
}

bool TMathAtomList::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspTransparentSpacing || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathAtomList::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspTransparentSpacing) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = BoolToBytes(FTransparentSpacing);
}

void TMathAtomList::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspTransparentSpacing) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  FTransparentSpacing = BytesToBool(AValue);
}

// ---- children ----

bool TMathAtomList::HaveChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::HaveChild(AChildType, AIndex);
  return AIndex == -1 || ValidIndex(AIndex);
}

TMathAtom* TMathAtomList::GetChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChild(AChildType, AIndex);
  return Item(AIndex);
}

bool TMathAtomList::AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
  return InsertAtom(AIndex, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathAtomList::RemoveChild(TMathChildType AChildType, int32_t AIndex) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::RemoveChild(AChildType, AIndex);
  return ExtractAtom(AIndex, false);
}

int32_t TMathAtomList::GetChildCount(TMathChildType AChildType) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChildCount(AChildType);
  return Count();
}

// ---- normalisation ----

void TMathAtomList::Normalize(bool AFindFenced) {
  TMathAtom::Normalize(AFindFenced);
  if (AFindFenced) GroupDelimiters();
  // Each item is tidied until it stays as it is, so that a second pass finds nothing to do (a
  // formula read back from its stream is the formula that was stored). A sub-list is tidied
  // first: what it holds afterwards decides whether it stays, gives way to its one item or goes.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    bool normalized = false;  // FList[i] is tidied inside already
    for (;;) {
      TMathAtom* x = FList[i].get();
      auto* sub = dynamic_cast<TMathAtomList*>(x);
      if (sub && !normalized) {
        sub->Normalize(AFindFenced);
        normalized = true;
      }
      if (x->IsAtomList() && x->GetChildCount(TMathChildType::mctItem) == 0) {
        // An empty list: its scripts live on in a placeholder; without scripts it goes.
        if (!x->HaveScripts()) {
          FList.erase(FList.begin() + i);
          break;
        }
        auto placeholder = std::make_unique<TMathPlaceholderAtom>(this);
        placeholder->SetScriptsFrom(x);
        placeholder->Normalize(AFindFenced);
        FList[i] = std::move(placeholder);
        break;
      }
      if (x->IsPlaceholder() && !x->HaveScripts() && Count() >= 2) {
        FList.erase(FList.begin() + i);
        break;
      }
      if (sub && !sub->HaveScripts() && sub->Count() == 1 && !sub->FList.front()->HaveScripts() &&
          !sub->FList.front()->IsPlaceholder()) {
        // A bare one-item sub-list gives way to its item, which keeps the sub-list's look and
        // was tidied with it; the item is looked at again in its new place.
        std::unique_ptr<TMathAtom> item = sub->ExtractAtom(0, true);
        Adopt(item.get());
        FList[i] = std::move(item);
        continue;
      }
      if (!x->CanSplit()) {
        if (!normalized) x->Normalize(AFindFenced);
        break;
      }
      if (x->HaveScripts()) {
        std::unique_ptr<TMathAtom> list = x->SplitToList(this);
        if (!list) {
          if (!normalized) x->Normalize(AFindFenced);
          break;
        }
        Adopt(list.get());
        FList[i] = std::move(list);
        normalized = false;
        continue;
      }
      TMathAtomArray parts;
      x->SplitToArray(parts);
      std::erase(parts, nullptr);
      if (parts.empty()) {
        // Nothing to put in its place: the atom stays rather than vanish.
        if (!normalized) x->Normalize(AFindFenced);
        break;
      }
      FList.erase(FList.begin() + i);
      PutRange(i, parts);
      break;
    }
  }
}

// ---- native stream ----

void TMathAtomList::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteBoolean(FTransparentSpacing);
  AWriter.WriteInteger(Count());
  for (const auto& item : FList) StoreAtom(AWriter, item.get());
}

uint16_t TMathAtomList::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  const bool transparent = AReader.ReadBoolean();
  const int32_t count = ReadItemCount(AReader);
  // The items are read aside and put in only when all of them are there, so a damaged
  // stream never leaves a half-read row or a missing item behind.
  TMathAtomRow items;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TMathAtom> item = LoadAtom(AReader);
    if (!item) TMathReader::Fail();
    items.push_back(std::move(item));
  }
  for (auto& item : items) Adopt(item.get());
  FList = std::move(items);
  FTransparentSpacing = transparent;
  return version;
}

size_t TMathAtomList::SizeOfData() const {
  size_t size = TMathAtom::SizeOfData() + SizeOfWriterBoolean() + SizeOfWriterInteger(Count());
  for (const auto& item : FList) size += SizeOfAtom(item.get());
  return size;
}

}  // namespace formulant
