/*
 * Holds which marks surround a base and how their lines are coloured, and carries both through
 * properties and the native stream. The line colour is a pair: a flag that makes the lines follow
 * the text colour, and a colour of their own that counts only while the flag is off. Setters,
 * stream and size calculation all have to respect that pairing. Mark bits are checked against
 * kSidesMask before they are taken over.
 */
#include "atoms/kinds/boxed/boxed.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

void RegisterMathBoxedAtomClass() { RegisterAtomClass(TMathBoxedAtom::kClassTag, &CreateAtomOfKind<TMathBoxedAtom>); }

namespace {

// The marks as their 16-bit mask; bits past the last mark name no mark.
constexpr uint16_t kSidesMask = (1u << TBoxedSides::kMemberCount) - 1;

}  // namespace

TMathBoxedAtom::TMathBoxedAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

std::unique_ptr<TMathBoxedAtom> TMathBoxedAtom::CreateAtom(TMathAtom* AOwner, TBoxedSides ASides) {
  return CreateWithFields(AOwner, {.FSides = ASides});
}

void TMathBoxedAtom::SetLineColor(TColor AColor) {
  // Without clearing the flag the new colour would have no effect and StoreData would leave it
  // out.
  FLineColorAsTextColor = false;
  FLineColor = AColor;
}

// ---- simple properties ----

bool TMathBoxedAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspBoxedSides || AProperty == TMathAtomSimpleProperty::mspLineColor ||
         TMathBaseAtom::HasSimpleProperty(AProperty);
}

void TMathBoxedAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspBoxedSides: {
      const uint16_t bits = FSides.Bits();
      // Low byte first, whatever the machine's byte order: a mask of 0x0102 becomes the bytes 02,
      // 01, and the setter rebuilds it as 0x02 | (0x01 << 8).
      const uint8_t bytes[2] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8)};
      AValue = WriteToBytes(bytes, 2);
      return;
    }
    case TMathAtomSimpleProperty::mspLineColor: {
      const uint8_t flag = FLineColorAsTextColor ? 1 : 0;
      const TBytes color = ColorToBytes(FLineColor);
      // Five bytes: the flag, then the four colour bytes. The colour is included even while the
      // lines follow the text, unlike in the stream.
      AValue = WriteToBytes2(&flag, color.data(), 1, 4);
      return;
    }
    default: TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathBoxedAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspBoxedSides: {
      uint8_t bytes[2] = {};
      ReadFromBytes(AValue, bytes, 2);
      const auto bits = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
      // Checked before the assignment, so a refused value leaves the old marks in place.
      if ((bits & ~kSidesMask) != 0) RaiseInvalidPropertyValue();
      FSides = TBoxedSides::FromBits(bits);
      return;
    }
    case TMathAtomSimpleProperty::mspLineColor: {
      // Both blocks are read, and checked, whatever part is set.
      uint8_t flag = 0;
      TBytes colorBytes(4);
      ReadFromBytes2(AValue, &flag, colorBytes.data(), 1, 4);
      const bool asTextColor = flag != 0;
      const TColor color = BytesToColor(colorBytes);
      // The index picks the part to set: 0 both, 1 the flag alone, 2 the colour alone; other
      // values change nothing.
      switch (AIndex) {
        case 0:
          FLineColorAsTextColor = asTextColor;
          FLineColor = color;
          return;
        case 1:
          // Lines that stop following the text keep the colour they showed.
          if (FLineColorAsTextColor && !asTextColor) FLineColor = GetColor();
          // Comes after the test above, which needs the old flag to notice the switch from
          // following to not following.
          FLineColorAsTextColor = asTextColor;
          return;
        // The flag keeps its state, so lines that follow the text go on doing so and the colour
        // waits until they stop.
        case 2: FLineColor = color; return;
        default: return;
      }
    }
    default: TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// ---- native stream ----

void TMathBoxedAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  AWriter.WriteUInt16(FSides.Bits());
  AWriter.WriteBoolean(FLineColorAsTextColor);
  // A reader learns from the flag just written whether four colour bytes follow.
  if (!FLineColorAsTextColor) AWriter.WriteInt32(FLineColor);
}

uint16_t TMathBoxedAtom::LoadData(TMathReader& AReader) {
  // The base is already replaced when the fields below are read; only this atom's own fields wait
  // for the full record.
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  const uint16_t bits = AReader.ReadUInt16();
  if ((bits & ~kSidesMask) != 0) TMathReader::Fail();
  const bool asTextColor = AReader.ReadBoolean();
  // With the flag set the stream has no colour to read, and the present one is kept.
  const TColor color = asTextColor ? FLineColor : AReader.ReadInt32();
  FSides = TBoxedSides::FromBits(bits);
  FLineColorAsTextColor = asTextColor;
  FLineColor = color;
  return version;
}

// Two bytes of marks and one flag byte make 3, and a stored colour adds 4 for 7; a change to
// StoreData must be matched here.
size_t TMathBoxedAtom::SizeOfData() const { return TMathBaseAtom::SizeOfData() + (FLineColorAsTextColor ? 3 : 7); }

}  // namespace formulant
