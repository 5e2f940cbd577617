/*
 * Holds formula settings as one record of values, tells listeners when a value changes, and turns
 * the record into a stream and back. A setter ends in Put, which asks TakesChange, stores the
 * value and calls PropertyChanged; a read goes through ValuesFor, which may answer from the root
 * instead of the object itself. The root and the objects below it meet in a shared TRootLink, so
 * either side can be destroyed first. Streams carry values without tags, in enumerator order, so
 * WriteValue, ReadValue and SizeOfValue must agree case by case.
 */
#include "foundations/core/equation_properties.h"

#include <algorithm>

#include "foundations/core/math_stream.h"
#include "foundations/text/utf16.h"

namespace formulant {

// The listeners of one root. The root owns it; subscriptions refer to it weakly and users of
// the root strongly, so that a root destroyed first leaves `Root` empty instead of dangling.
struct TRootLink {
  struct TEntry {
    // Matches the FId of the subscription that registered the handler.
    uint64_t Id;
    TPropertyNotifyEvent Handler;
  };
  TRootEquationProperties* Root = nullptr;
  // In registration order: entries are only appended, so the ids ascend.
  std::vector<TEntry> Notifiers;
  // Starts at 1 because a subscription with FId 0 is an empty one.
  uint64_t NextId = 1;

  // A linear search that answers end() for an id already unregistered. The iterator does not
  // survive an added or erased entry, so look the id up again after running a handler.
  std::vector<TEntry>::iterator Find(uint64_t id) {
    return std::find_if(Notifiers.begin(), Notifiers.end(), [id](const TEntry& e) { return e.Id == id; });
  }
};

namespace {

TMathFontValidator gMathFontValidator = nullptr;

// The count comes first, then four bytes per code point; ReadCodePoints and SizeOfCodePoints rely
// on this layout.
void WriteCodePoints(TMathWriter& w, const TCodePointList& list) {
  w.WriteInteger(static_cast<int32_t>(list.size()));
  for (char32_t c : list) w.WriteUInt32(static_cast<uint32_t>(c));
}

TCodePointList ReadCodePoints(TMathReader& r) {
  int32_t count = r.ReadInteger();
  // The count is checked against the bytes left before memory is reserved, so a damaged count
  // cannot ask for a huge list. With 10 bytes left, 10 / 4 = 2, and a count of 3 fails here. The
  // sign is tested first because a negative count would turn into a very large size_t.
  if (count < 0 || static_cast<size_t>(count) > r.Remaining() / 4) TMathReader::Fail();
  TCodePointList list;
  list.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    uint32_t c = r.ReadUInt32();
    if (c > kMaxCodePoint) TMathReader::Fail();
    list.push_back(static_cast<char32_t>(c));
  }
  return list;
}

// The length of the count depends on its value, so an empty list still takes the bytes of a
// written zero.
size_t SizeOfCodePoints(const TCodePointList& list) {
  return SizeOfWriterInteger(static_cast<int32_t>(list.size())) + 4 * list.size();
}

// Writes the bare value with nothing to identify it; the reader knows which property comes next
// from the order, or from the set of bits before it. eqStyle and eqMaxWidth have no field in the
// record and write nothing.
void WriteValue(TMathWriter& w, const TEquationPropertyValues& v, TEquationProp p) {
  switch (p) {
    case TEquationProp::eqFontname: w.WriteString(v.Fontname); break;
    case TEquationProp::eqFontsize: w.WriteInteger(v.FontsizeDouble); break;
    // Colours are written at a fixed four bytes, unlike the font size above, whose length
    // SizeOfWriterInteger derives from the value.
    case TEquationProp::eqTextColor: w.WriteInt32(v.TextColor); break;
    case TEquationProp::eqHyperlinkColor: w.WriteInt32(v.HyperlinkColor); break;
    case TEquationProp::eqBackground: w.WriteInt32(v.BackgroundColor); break;
    case TEquationProp::eqEnableBreaks: w.WriteBoolean(v.EnableBreaks); break;
    case TEquationProp::eqAutoBreaks: w.WriteBoolean(v.EnableAutoBreaks); break;
    case TEquationProp::eqBreakAlign: w.WriteEnum(v.BreakAlign); break;
    case TEquationProp::eqBreakStyle: w.WriteEnum(v.BreakStyle); break;
    case TEquationProp::eqSubtractChars: WriteCodePoints(w, v.SubtractChars); break;
    case TEquationProp::eqSubtractBreakStyle: w.WriteEnum(v.SubtractBreakStyle); break;
    case TEquationProp::eqBreakChars: WriteCodePoints(w, v.BreakChars); break;
    case TEquationProp::eqAutoBreakStyles: w.WriteSet(v.AutoBreakStyles); break;
    case TEquationProp::eqAutoWrapType: w.WriteEnum(v.AutoWrapType); break;
    case TEquationProp::eqBreakIndent: v.Indent.StoreData(w); break;
    case TEquationProp::eqLineShift: v.LineShift.StoreData(w); break;
    case TEquationProp::eqLineGap: v.LineGap.StoreData(w); break;
    case TEquationProp::eqAlignPointColor: w.WriteInt32(v.AlignPointColor); break;
    case TEquationProp::eqSpaceDrawStyle: w.WriteEnum(v.SpaceDrawStyle); break;
    case TEquationProp::eqShowNonPrinting: w.WriteBoolean(v.ShowNonPrintingSymbols); break;
    case TEquationProp::eqNonPrintingSymbols: w.WriteSet(v.VisibleNonPrintingSymbols); break;
    default: break;
  }
}

// The mirror of WriteValue: each case must consume just what its counterpart wrote, or the values
// after it are read from the wrong place. Callers pass a scratch record, since a failed read can
// leave it half filled.
void ReadValue(TMathReader& r, TEquationPropertyValues& v, TEquationProp p) {
  switch (p) {
    case TEquationProp::eqFontname: v.Fontname = r.ReadString(); break;
    case TEquationProp::eqFontsize: v.FontsizeDouble = r.ReadInteger(); break;
    case TEquationProp::eqTextColor: v.TextColor = r.ReadInt32(); break;
    case TEquationProp::eqHyperlinkColor: v.HyperlinkColor = r.ReadInt32(); break;
    case TEquationProp::eqBackground: v.BackgroundColor = r.ReadInt32(); break;
    case TEquationProp::eqEnableBreaks: v.EnableBreaks = r.ReadBoolean(); break;
    case TEquationProp::eqAutoBreaks: v.EnableAutoBreaks = r.ReadBoolean(); break;
    case TEquationProp::eqBreakAlign: v.BreakAlign = r.ReadEnum(TAtomAlign::aaRight); break;
    case TEquationProp::eqBreakStyle: v.BreakStyle = r.ReadEnum(TLineBreakStyle::lbsNone); break;
    case TEquationProp::eqSubtractChars: v.SubtractChars = ReadCodePoints(r); break;
    case TEquationProp::eqSubtractBreakStyle:
      v.SubtractBreakStyle = r.ReadEnum(TSubtractBreakStyle::sbsPlusAfter);
      break;
    case TEquationProp::eqBreakChars: v.BreakChars = ReadCodePoints(r); break;
    case TEquationProp::eqAutoBreakStyles: v.AutoBreakStyles = r.ReadSet<TAutoBreakStyle, 4>(); break;
    case TEquationProp::eqAutoWrapType: v.AutoWrapType = r.ReadEnum(TAutoWrapType::awtRightAlign); break;
    case TEquationProp::eqBreakIndent: v.Indent.LoadData(r); break;
    case TEquationProp::eqLineShift: v.LineShift.LoadData(r); break;
    case TEquationProp::eqLineGap: v.LineGap.LoadData(r); break;
    case TEquationProp::eqAlignPointColor: v.AlignPointColor = r.ReadInt32(); break;
    // The argument is the last enumerator of the type; a style added after it has to be named here
    // instead.
    case TEquationProp::eqSpaceDrawStyle: v.SpaceDrawStyle = r.ReadEnum(TMathSpaceDrawStyle::msdsFixedArrow); break;
    case TEquationProp::eqShowNonPrinting: v.ShowNonPrintingSymbols = r.ReadBoolean(); break;
    case TEquationProp::eqNonPrintingSymbols:
      // The 6 is the flag count of TMathNonPrintingSymbols, and the two must change together.
      v.VisibleNonPrintingSymbols = r.ReadSet<TMathNonPrintingSymbol, 6>();
      break;
    default: break;
  }
}

// Has to equal the number of bytes WriteValue produces for the same property, because SizeOfData
// adds these up without writing anything.
size_t SizeOfValue(const TEquationPropertyValues& v, TEquationProp p) {
  switch (p) {
    case TEquationProp::eqFontname: return SizeOfWriterString(v.Fontname);
    case TEquationProp::eqFontsize: return SizeOfWriterInteger(v.FontsizeDouble);
    case TEquationProp::eqTextColor:
    case TEquationProp::eqHyperlinkColor:
    case TEquationProp::eqBackground:
    case TEquationProp::eqAlignPointColor: return 4;
    case TEquationProp::eqEnableBreaks:
    case TEquationProp::eqAutoBreaks:
    case TEquationProp::eqShowNonPrinting: return SizeOfWriterBoolean();
    case TEquationProp::eqBreakAlign:
    case TEquationProp::eqBreakStyle:
    case TEquationProp::eqSubtractBreakStyle:
    case TEquationProp::eqAutoBreakStyles:
    case TEquationProp::eqAutoWrapType:
    case TEquationProp::eqSpaceDrawStyle:
    // Enumerations and the small sets take one byte each; the sets have 4 and 6 flags, so their
    // bits fit.
    case TEquationProp::eqNonPrintingSymbols: return 1;
    case TEquationProp::eqSubtractChars: return SizeOfCodePoints(v.SubtractChars);
    case TEquationProp::eqBreakChars: return SizeOfCodePoints(v.BreakChars);
    case TEquationProp::eqBreakIndent: return static_cast<size_t>(v.Indent.SizeOfData());
    case TEquationProp::eqLineShift: return static_cast<size_t>(v.LineShift.SizeOfData());
    case TEquationProp::eqLineGap: return static_cast<size_t>(v.LineGap.SizeOfData());
    default: return 0;
  }
}

// Copies one field from record to record without looking at which object answers for it; CopyFrom
// picks the properties.
void CopyValue(TEquationPropertyValues& dst, const TEquationPropertyValues& src, TEquationProp p) {
  switch (p) {
    case TEquationProp::eqFontname: dst.Fontname = src.Fontname; break;
    case TEquationProp::eqFontsize: dst.FontsizeDouble = src.FontsizeDouble; break;
    case TEquationProp::eqTextColor: dst.TextColor = src.TextColor; break;
    case TEquationProp::eqHyperlinkColor: dst.HyperlinkColor = src.HyperlinkColor; break;
    case TEquationProp::eqBackground: dst.BackgroundColor = src.BackgroundColor; break;
    case TEquationProp::eqEnableBreaks: dst.EnableBreaks = src.EnableBreaks; break;
    case TEquationProp::eqAutoBreaks: dst.EnableAutoBreaks = src.EnableAutoBreaks; break;
    case TEquationProp::eqBreakAlign: dst.BreakAlign = src.BreakAlign; break;
    case TEquationProp::eqBreakStyle: dst.BreakStyle = src.BreakStyle; break;
    case TEquationProp::eqSubtractChars: dst.SubtractChars = src.SubtractChars; break;
    case TEquationProp::eqSubtractBreakStyle: dst.SubtractBreakStyle = src.SubtractBreakStyle; break;
    case TEquationProp::eqBreakChars: dst.BreakChars = src.BreakChars; break;
    case TEquationProp::eqAutoBreakStyles: dst.AutoBreakStyles = src.AutoBreakStyles; break;
    case TEquationProp::eqAutoWrapType: dst.AutoWrapType = src.AutoWrapType; break;
    case TEquationProp::eqBreakIndent: dst.Indent = src.Indent; break;
    case TEquationProp::eqLineShift: dst.LineShift = src.LineShift; break;
    case TEquationProp::eqLineGap: dst.LineGap = src.LineGap; break;
    case TEquationProp::eqAlignPointColor: dst.AlignPointColor = src.AlignPointColor; break;
    case TEquationProp::eqSpaceDrawStyle: dst.SpaceDrawStyle = src.SpaceDrawStyle; break;
    case TEquationProp::eqShowNonPrinting: dst.ShowNonPrintingSymbols = src.ShowNonPrintingSymbols; break;
    case TEquationProp::eqNonPrintingSymbols: dst.VisibleNonPrintingSymbols = src.VisibleNonPrintingSymbols; break;
    default: break;
  }
}

// Stream position and bit number are both the enumerator's value: 0 is eqFontname, 14
// eqBreakIndent, 20 eqNonPrintingSymbols. Inserting or reordering enumerators would therefore
// change the meaning of stored data.
TEquationProp StoredProp(int i) { return static_cast<TEquationProp>(i); }

bool Contains(const TCodePointList& list, char32_t c) { return std::find(list.begin(), list.end(), c) != list.end(); }

}  // namespace

void SetMathFontValidator(TMathFontValidator validator) { gMathFontValidator = validator; }
TMathFontValidator GetMathFontValidator() { return gMathFontValidator; }

TEquationPropertyValues TEquationPropertyValues::Initial() {
  TEquationPropertyValues v;
  v.Fontname = u"Cambria Math";
  v.SubtractChars = {U'\u2212'};
  v.BreakChars = {U'\u2212', U'+', U'='};
  return v;
}

// ---- TCustomEquationProperties ----

void TCustomEquationProperties::Init() { FValues = TEquationPropertyValues::Initial(); }

// Takes the source's own record, not what its getters answer: a property the source inherits is
// copied with the source's local value, not the root's.
void TCustomEquationProperties::Assign(const TCustomEquationProperties& source) {
  if (&source != this) FValues = source.FValues;
}

// The base class has no listeners; the two derived classes override this.
void TCustomEquationProperties::PropertyChanged(TEquationProp) {}

const TEquationPropertyValues& TCustomEquationProperties::ValuesFor(TEquationProp) const { return FValues; }

bool TCustomEquationProperties::TakesChange(TEquationProp, bool same) { return !same; }

void TCustomEquationProperties::SetFontname(const TMathFontName& v) {
  // An unchanged name skips the validator, and Put then finds nothing to store.
  if (v != FValues.Fontname && gMathFontValidator != nullptr && !gMathFontValidator(v)) return;
  Put(TEquationProp::eqFontname, &TEquationPropertyValues::Fontname, v);
}

// Looks in the list that holds here, which may be the root's, and avoids the copy that
// GetSubtractChars returns.
bool TCustomEquationProperties::IsSubtractChar(char32_t c) const {
  return Contains(ValuesFor(TEquationProp::eqSubtractChars).SubtractChars, c);
}

bool TCustomEquationProperties::IsBreakChar(char32_t c) const {
  return Contains(ValuesFor(TEquationProp::eqBreakChars).BreakChars, c);
}

// The base format is the version word alone. The derived classes read and write that word
// themselves and do not call these.
uint16_t TCustomEquationProperties::LoadData(TMathReader& r) { return r.ReadUInt16(); }
void TCustomEquationProperties::StoreData(TMathWriter& w) const { w.WriteUInt16(GetDataVersion()); }
int32_t TCustomEquationProperties::SizeOfData() const { return 2; }

// ---- subscriptions ----

TNotifierSubscription::TNotifierSubscription(TNotifierSubscription&& other) noexcept
    : FLink(std::move(other.FLink)), FId(other.FId) {
  other.FLink.reset();
  // With no link and a zero id the source equals a default subscription, so its destructor
  // unregisters nothing.
  other.FId = 0;
}

TNotifierSubscription& TNotifierSubscription::operator=(TNotifierSubscription&& other) noexcept {
  // Without this test, moving a subscription onto itself would unregister its own listener in
  // Reset.
  if (this != &other) {
    // The listener held so far is unregistered first; once the id is overwritten nothing could
    // find its entry.
    Reset();
    FLink = std::move(other.FLink);
    FId = other.FId;
    other.FLink.reset();
    other.FId = 0;
  }
  return *this;
}

// Can be called repeatedly. If the root is gone but another object still holds the link, the lock
// succeeds, the list is empty and Find answers end().
void TNotifierSubscription::Reset() {
  if (auto link = FLink.lock()) {
    auto it = link->Find(FId);
    if (it != link->Notifiers.end()) link->Notifiers.erase(it);
  }
  FLink.reset();
  FId = 0;
}

bool TNotifierSubscription::Active() const {
  auto link = FLink.lock();
  // A link that can be locked does not prove that the root exists, since each TEquationProperties
  // holds its link strongly; hence the test of Root.
  return link && link->Root != nullptr && link->Find(FId) != link->Notifiers.end();
}

// ---- TRootEquationProperties ----

TRootEquationProperties::TRootEquationProperties() : FLink(std::make_shared<TRootLink>()) {
  Init();
  // The address stays valid for the root's whole life, because these objects can be neither copied
  // nor moved.
  FLink->Root = this;
}

TRootEquationProperties::~TRootEquationProperties() {
  // Cleared before any handler is destroyed, so code run by a handler's destructor already sees no
  // root.
  FLink->Root = nullptr;
  // Moved out first: a handler's destructor must not find a half-cleared list.
  std::vector<TRootLink::TEntry> gone = std::move(FLink->Notifiers);
  // A moved-from vector is only promised to be in some valid state; this makes it empty. The
  // handlers themselves die with the local list at the end of the scope.
  FLink->Notifiers.clear();
}

TNotifierSubscription TRootEquationProperties::AddOnChangeNotifier(TPropertyNotifyEvent handler) {
  TNotifierSubscription s;
  // An empty function is not registered, and the caller gets an inactive subscription.
  if (!handler) return s;
  s.FLink = FLink;
  // Ids are not reused, so an old subscription cannot match a listener registered later.
  s.FId = FLink->NextId++;
  FLink->Notifiers.push_back({s.FId, std::move(handler)});
  return s;
}

void TRootEquationProperties::RemoveOnChangeNotifier(TNotifierSubscription& subscription) {
  // Compares the links, not the ids, as two roots can hand out the same id. An expired
  // subscription locks to null and is left as it is.
  if (subscription.FLink.lock() == FLink) subscription.Reset();
}

size_t TRootEquationProperties::NotifierCount() const { return FLink->Notifiers.size(); }

void TRootEquationProperties::PropertyChanged(TEquationProp prop) {
  // Kept alive here even if a handler destroys this root.
  std::shared_ptr<TRootLink> link = FLink;
  // Ids are collected, not iterators, because a handler may add or remove entries and so
  // invalidate them. With listeners 1, 2 and 3, if the first unregisters 2 and registers 4, the
  // search for 2 fails and is skipped, 3 is called, and 4 waits for the next change.
  std::vector<uint64_t> ids;
  ids.reserve(link->Notifiers.size());
  for (const auto& e : link->Notifiers) ids.push_back(e.Id);
  for (uint64_t id : ids) {
    // A previous handler may have destroyed this root. From here on the loop uses the local link
    // and no member of this object.
    if (link->Root == nullptr) return;
    auto it = link->Find(id);
    if (it == link->Notifiers.end()) continue;
    TPropertyNotifyEvent handler = it->Handler;  // the handler may unregister itself
    handler(link->Root, prop);
  }
}

// Reads all values into a copy and replaces the record at the end, so a read that throws leaves
// the root as it was. Listeners are not told about loaded values.
uint16_t TRootEquationProperties::LoadData(TMathReader& r) {
  uint16_t version = r.ReadUInt16();
  TEquationPropertyValues v = FValues;
  for (int i = 0; i < kStoredEquationPropCount; ++i) ReadValue(r, v, StoredProp(i));
  FValues = std::move(v);
  return version;
}

void TRootEquationProperties::StoreData(TMathWriter& w) const {
  w.WriteUInt16(GetDataVersion());
  for (int i = 0; i < kStoredEquationPropCount; ++i) WriteValue(w, FValues, StoredProp(i));
}

int32_t TRootEquationProperties::SizeOfData() const {
  // The 2 is the version word.
  size_t n = 2;
  for (int i = 0; i < kStoredEquationPropCount; ++i) n += SizeOfValue(FValues, StoredProp(i));
  return static_cast<int32_t>(n);
}

// ---- TEquationProperties ----

TEquationProperties::TEquationProperties(TRootEquationProperties* rootProperties) {
  if (rootProperties != nullptr) {
    // Init is not run in this case: the local values keep their member initialisers, with an empty
    // font name and empty character lists, and stay hidden while the root answers.
    FRootLink = rootProperties->FLink;
  } else {
    FProps = kStoredEquationProps;
    Init();
  }
}

TEquationProperties::~TEquationProperties() = default;

TRootEquationProperties* TEquationProperties::GetRootProperties() const {
  // The link outlives the root, so there are two ways to have none: no link at all, or a link
  // whose Root has been cleared.
  return FRootLink ? FRootLink->Root : nullptr;
}

void TEquationProperties::SetRootProperties(TRootEquationProperties* rootProperties) {
  if (rootProperties == GetRootProperties()) return;
  // The old root must stop calling the handler before the object follows another one.
  FRootSubscription.Reset();
  FRootLink = rootProperties != nullptr ? rootProperties->FLink : nullptr;
  // Without a root FProps stays as it is; properties not in it are then answered from the local
  // values.
  if (rootProperties == nullptr) return;
  FProps = {};
  if (FOnPropertyChange) FRootSubscription = rootProperties->AddOnChangeNotifier(FOnPropertyChange);
}

void TEquationProperties::SetOnPropertyChange(TPropertyNotifyEvent handler) {
  // The root holds its own copy of the handler, so replacing FOnPropertyChange alone would leave
  // the old one registered.
  FRootSubscription.Reset();
  FOnPropertyChange = std::move(handler);
  // Without a root the handler is just kept; SetRootProperties registers it once there is one.
  if (TRootEquationProperties* root = GetRootProperties(); root != nullptr && FOnPropertyChange)
    FRootSubscription = root->AddOnChangeNotifier(FOnPropertyChange);
}

bool TEquationProperties::IsShowNPSymbol(TMathNonPrintingSymbol symbol) const {
  // The two settings are looked up separately, so one may be local while the other comes from the
  // root.
  return GetShowNonPrintingSymbols() && GetVisibleNonPrintingSymbols().Contains(symbol);
}

void TEquationProperties::Assign(const TCustomEquationProperties& source) {
  TCustomEquationProperties::Assign(source);
  // A source that is a root has no such set, so FProps is kept, and a copied value stays hidden
  // wherever the property is still inherited. The root link and the change handler are not copied
  // in either case.
  if (const auto* s = dynamic_cast<const TEquationProperties*>(&source)) FProps = s->FProps;
}

void TEquationProperties::CopyFrom(const TEquationProperties& source) {
  if (&source == this) return;
  // The value of a property that is inherited here is stored too, but the getters go on answering
  // from the root.
  for (int i = 0; i < kStoredEquationPropCount; ++i)
    if (source.FProps.Contains(StoredProp(i))) CopyValue(FValues, source.FValues, StoredProp(i));
}

// Tells this object's handler only; the root and its other listeners do not hear of a local
// change.
void TEquationProperties::PropertyChanged(TEquationProp prop) {
  if (FOnPropertyChange) {
    TPropertyNotifyEvent handler = FOnPropertyChange;  // the handler may replace itself
    handler(this, prop);
  }
}

// Null means that the local value answers, either because the property is set here or because
// there is no living root.
const TRootEquationProperties* TEquationProperties::Inherits(TEquationProp prop) const {
  if (FProps.Contains(prop)) return nullptr;
  return GetRootProperties();
}

const TEquationPropertyValues& TEquationProperties::ValuesFor(TEquationProp prop) const {
  const TRootEquationProperties* root = Inherits(prop);
  return root != nullptr ? root->LocalValues() : FValues;
}

bool TEquationProperties::TakesChange(TEquationProp prop, bool same) {
  // `same` compares with the local value, which is not the visible one while the property is
  // inherited. With a root at font size 24 and an unused local 20, setting 20 must still go
  // through, or the getter would keep answering 24.
  if (Inherits(prop) == nullptr && same) return false;
  // Included before Put stores and notifies, so a handler that reads the property back gets the
  // new local value.
  FProps.Include(prop);
  return true;
}

void TEquationProperties::SetFontname(const TMathFontName& v) {
  Put(TEquationProp::eqFontname, &TEquationPropertyValues::Fontname, v);
}

uint16_t TEquationProperties::LoadData(TMathReader& r) {
  uint16_t version = r.ReadUInt16();
  // Bits past the stored properties name nothing that a stream carries.
  TEquationProps props = TEquationProps::FromBits(r.ReadUInt32()) & kStoredEquationProps;
  // Starts from the current values, so a property missing from the stream keeps its local one.
  // Bits 0x3, for example, mean that a font name and then a font size follow, and nothing else is
  // touched.
  TEquationPropertyValues v = FValues;
  for (int i = 0; i < kStoredEquationPropCount; ++i)
    if (props.Contains(StoredProp(i))) ReadValue(r, v, StoredProp(i));
  FValues = std::move(v);
  // Values and set are replaced together, after the last read has succeeded. No handler is called.
  FProps = props;
  return version;
}

void TEquationProperties::StoreData(TMathWriter& w) const {
  // Bits 21 and 22, eqStyle and eqMaxWidth, have no value to write and are kept out of the stored
  // set.
  TEquationProps props = FProps & kStoredEquationProps;
  w.WriteUInt16(GetDataVersion());
  w.WriteUInt32(props.Bits());
  for (int i = 0; i < kStoredEquationPropCount; ++i)
    if (props.Contains(StoredProp(i))) WriteValue(w, FValues, StoredProp(i));
}

int32_t TEquationProperties::SizeOfData() const {
  TEquationProps props = FProps & kStoredEquationProps;
  // Two bytes of version and four of property bits: 6 when everything is inherited, 10 when the
  // text colour alone is set.
  size_t n = 2 + 4;
  for (int i = 0; i < kStoredEquationPropCount; ++i)
    if (props.Contains(StoredProp(i))) n += SizeOfValue(FValues, StoredProp(i));
  return static_cast<int32_t>(n);
}

}  // namespace formulant
