/*
 * Writes, reads and measures atom records, each of which may hold further records. StoreAtom and
 * LoadAtom handle the flag and tag and pass the rest to the atom's StoreData and LoadData, which
 * call them again for scripts and a tooltip formula. The stream carries no field names, so
 * StoreData, LoadData and SizeOfData have to agree on the order of the fields and on the
 * conditions under which one is present. A change to one of the three needs the same change in the
 * other two.
 */
#include "atoms/core/atom_stream.h"

#include <algorithm>

#include "atoms/core/atom_registry.h"
#include "atoms/core/math_atom.h"
#include "foundations/text/math_error.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// The number of guards alive on this thread; one count per thread keeps loads that run at the same
// time from adding to each other's depth.
thread_local int GNestingDepth = 0;

}  // namespace

TAtomNestingGuard::TAtomNestingGuard() {
  // Raised before the count goes up: the destructor does not run for a guard whose constructor
  // threw, so counting first would leave the depth one too high for later loads on this thread.
  if (GNestingDepth >= kMaxAtomNestingDepth) throw EMathReadException(TMathErrorId::meNestedTooDeeply);
  ++GNestingDepth;
}

TAtomNestingGuard::~TAtomNestingGuard() { --GNestingDepth; }

// One more than the tallest part: an atom without parts gives 1, and an atom whose superscript
// carries a subscript gives 3.
int32_t NestingHeight(TMathAtom& AAtom) {
  int32_t below = 0;
  // The scripts, the tooltip's formula and the children are records of their own.
  for (TMathAtom* part : {AAtom.GetSuperscript(), AAtom.GetSubscript(), AAtom.GetPreSuperscript(),
                          AAtom.GetPreSubscript(), AAtom.GetTooltipMath()})
    if (part) below = std::max(below, NestingHeight(*part));
  // Returning false lets the visit go on, so that each child is measured.
  AAtom.ForEachChild([&below](TMathAtom& AChild) {
    below = std::max(below, NestingHeight(AChild));
    return false;
  });
  return below + 1;
}

int32_t NestingLevel(const TMathAtom& AAtom) {
  int32_t level = 1;
  // Climbs the owners up to the root, so an atom held directly by a root is at level 2.
  for (const TMathAtom* owner = AAtom.GetOwner(); owner; owner = owner->GetOwner()) ++level;
  return level;
}

uint32_t ReadCodePoint(TMathReader& AReader) {
  uint32_t code = AReader.ReadUInt32();
  if (!IsScalarValue(code)) TMathReader::Fail();
  return code;
}

int32_t ReadItemCount(TMathReader& AReader) {
  int32_t count = AReader.ReadInteger();
  // With 5 bytes left, a count of 6 is refused at once. A caller can therefore reserve room for
  // the count before it reads the items.
  if (count < 0 || static_cast<size_t>(count) > AReader.Remaining()) TMathReader::Fail();
  return count;
}

uint8_t ReadSetByte(TMathReader& AReader, int AMemberCount) {
  uint8_t bits = AReader.ReadUInt8();
  // With 4 members, 0x0F passes, while 0x13 shifted right by 4 leaves 1 and fails. From 8 members
  // on, every bit of the byte belongs to the set and there is nothing to test.
  if (AMemberCount < 8 && (bits >> AMemberCount) != 0) TMathReader::Fail();
  return bits;
}

void StoreAtom(TMathWriter& AWriter, const TMathAtom* AAtom) {
  AWriter.WriteBoolean(AAtom != nullptr);
  if (!AAtom) return;
  AWriter.WriteString(AAtom->GetClassTag());
  AAtom->StoreData(AWriter);
}

std::unique_ptr<TMathAtom> LoadAtom(TMathReader& AReader) {
  if (!AReader.ReadBoolean()) return nullptr;
  // Taken after the flag, so an absent atom uses no level. It lives until the function returns, so
  // the records that LoadData reads inside this one count as deeper.
  TAtomNestingGuard depth;
  std::u16string tag = AReader.ReadString();
  TMathClass cls = FindAtomClassByTag(tag);
  if (!cls) throw EMathReadException(TMathErrorId::meInvalidAtomClass);
  // Created without an owner; the caller puts the atom in its place, as LoadData does with
  // AddSuperscript. Until then the unique_ptr holds it, so an exception from LoadData frees it.
  std::unique_ptr<TMathAtom> atom = cls->Create(nullptr);
  atom->LoadData(AReader);
  return atom;
}

size_t SizeOfAtom(const TMathAtom* AAtom) {
  if (!AAtom) return 1;
  return 1 + SizeOfWriterString(AAtom->GetClassTag()) + AAtom->SizeOfData();
}

// ---- the base data every atom writes first ----

void TMathAtom::StoreData(TMathWriter& AWriter) const {
  // The version goes first, and LoadData hands it back to its caller without acting on it.
  AWriter.WriteUInt16(GetDataVersion());
  StoreAtom(AWriter, FSuperscript.get());
  StoreAtom(AWriter, FSubscript.get());
  StoreAtom(AWriter, FPreSuperscript.get());
  StoreAtom(AWriter, FPreSubscript.get());
  AWriter.WriteBoolean(FAlignScripts);
  AWriter.WriteBoolean(FSamePreAlign);
  AWriter.WriteEnum(FLimits);
  AWriter.WriteEnum(FDelimiterClass);
  AWriter.WriteBoolean(FParentStyle);
  // The flag just before tells the reader whether a value follows. An inherited style takes one
  // byte and an own style two; the fields below follow the same pattern.
  if (!FParentStyle) AWriter.WriteEnum(FStyle);
  AWriter.WriteBoolean(FParentAlign);
  if (!FParentAlign) AWriter.WriteEnum(FAlign);
  AWriter.WriteBoolean(FParentColor);
  if (!FParentColor) AWriter.WriteInt32(FColor);
  AWriter.WriteBoolean(FParentHyperlinkColor);
  if (!FParentHyperlinkColor) AWriter.WriteInt32(FHyperlinkColor);
  AWriter.WriteBoolean(FParentBackground);
  if (!FParentBackground) AWriter.WriteInt32(FBackground);
  AWriter.WriteBoolean(FParentFontname);
  if (!FParentFontname) AWriter.WriteString(FFontname);
  AWriter.WriteBoolean(FDefaultSize);
  if (!FDefaultSize) {
    AWriter.WriteEnum(FAtomSize);
    if (FAtomSize == TMathSize::msCustom) FAtomSizeEx.StoreData(AWriter);
  }
  // The set goes before the values it announces, since its bits tell the reader which of the four
  // follow.
  AWriter.WriteSet(FProperties);
  if (FProperties.Contains(TMathAtomProperty::mapHyperlink)) AWriter.WriteString(GetHyperlink());
  if (FProperties.Contains(TMathAtomProperty::mapTooltip)) AWriter.WriteString(GetTooltip());
  if (FProperties.Contains(TMathAtomProperty::mapTooltipMath)) StoreAtom(AWriter, GetTooltipMath());
  if (FProperties.Contains(TMathAtomProperty::mapStatusLine)) AWriter.WriteString(GetStatusLine());
}

uint16_t TMathAtom::LoadData(TMathReader& AReader) {
  uint16_t version = AReader.ReadUInt16();
  // The same order as in StoreData: superscript, subscript, then the two scripts in front.
  AddSuperscript(LoadAtom(AReader));
  AddSubscript(LoadAtom(AReader));
  AddPreSuperscript(LoadAtom(AReader));
  AddPreSubscript(LoadAtom(AReader));
  FAlignScripts = AReader.ReadBoolean();
  FSamePreAlign = AReader.ReadBoolean();
  FLimits = AReader.ReadEnum(TMathLimitsPosition::mlpOver);
  FDelimiterClass = AReader.ReadEnum(TDelimiterClass::dcRight);
  FParentStyle = AReader.ReadBoolean();
  FStyleStamp = 0;
  // When the flag says the style is inherited, no value is in the stream and FStyle keeps what it
  // held. The other inherited fields behave alike.
  if (!FParentStyle) FStyle = AReader.ReadEnum(TMathStyle::msScriptScriptStyleCramped);
  FParentAlign = AReader.ReadBoolean();
  if (!FParentAlign) FAlign = AReader.ReadEnum(TAtomAlign::aaRight);
  FParentColor = AReader.ReadBoolean();
  if (!FParentColor) FColor = AReader.ReadInt32();
  FParentHyperlinkColor = AReader.ReadBoolean();
  if (!FParentHyperlinkColor) FHyperlinkColor = AReader.ReadInt32();
  FParentBackground = AReader.ReadBoolean();
  if (!FParentBackground) FBackground = AReader.ReadInt32();
  FParentFontname = AReader.ReadBoolean();
  if (!FParentFontname) FFontname = AReader.ReadString();
  TreeChanged();
  FDefaultSize = AReader.ReadBoolean();
  if (!FDefaultSize) {
    FAtomSize = AReader.ReadEnum(TMathSize::msCustom);
    if (FAtomSize == TMathSize::msCustom) FAtomSizeEx.LoadData(AReader);
  }
  FProperties = TMathAtomProperties::FromBits(ReadSetByte(AReader, TMathAtomProperties::kMemberCount));
  if (FProperties.Contains(TMathAtomProperty::mapHyperlink)) Rare().Hyperlink = AReader.ReadString();
  if (FProperties.Contains(TMathAtomProperty::mapTooltip)) Rare().Tooltip = AReader.ReadString();
  // Read as a full record, so a tooltip formula uses up nesting levels just as NestingHeight
  // counts them.
  if (FProperties.Contains(TMathAtomProperty::mapTooltipMath)) AddTooltipMathEx(LoadAtom(AReader));
  if (FProperties.Contains(TMathAtomProperty::mapStatusLine)) Rare().StatusLine = AReader.ReadString();
  return version;
}

// An atom without scripts or properties that inherits everything and has the default size takes 18
// bytes: the 14 fixed ones and 4 flags for the absent scripts. A colour of its own makes that 22.
size_t TMathAtom::SizeOfData() const {
  // The version word and the twelve one-byte fields that are always present.
  size_t size = 14;
  size += SizeOfAtom(FSuperscript.get()) + SizeOfAtom(FSubscript.get()) + SizeOfAtom(FPreSuperscript.get()) +
          SizeOfAtom(FPreSubscript.get());
  if (!FParentStyle) size += 1;
  if (!FParentAlign) size += 1;
  if (!FParentColor) size += 4;
  if (!FParentHyperlinkColor) size += 4;
  if (!FParentBackground) size += 4;
  if (!FParentFontname) size += SizeOfWriterString(FFontname);
  if (!FDefaultSize) {
    size += 1;
    if (FAtomSize == TMathSize::msCustom) size += TMathSizeEx::SizeOfData();
  }
  // Tests the same bits as StoreData, because a value counted but not written, or the reverse,
  // would make the size wrong.
  if (FProperties.Contains(TMathAtomProperty::mapHyperlink)) size += SizeOfWriterString(GetHyperlink());
  if (FProperties.Contains(TMathAtomProperty::mapTooltip)) size += SizeOfWriterString(GetTooltip());
  if (FProperties.Contains(TMathAtomProperty::mapTooltipMath)) size += SizeOfAtom(GetTooltipMath());
  if (FProperties.Contains(TMathAtomProperty::mapStatusLine)) size += SizeOfWriterString(GetStatusLine());
  return size;
}

}  // namespace formulant
