/*
 * Registers the three shifting atom kinds and gives the resize box its editor property and its
 * stored form. The five sizes travel in two ways: as fixed 16-byte records for the editor, and in
 * their own stream form after the base atom's data. Both use the order width, height, depth, left
 * space, vertical offset, and each reader must follow its writer in it.
 */
#include "atoms/kinds/shift_atoms/shift_atoms.h"

#include <utility>

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"

namespace formulant {

using S = TMathAtomSimpleProperty;

// Pairs each class tag with the function that creates its atom. Nothing here runs this by itself,
// so the program has to call it.
void RegisterMathShiftAtomClasses() {
  RegisterAtomClass(TMathRaiseLowerAtom::kClassTag, &CreateAtomOfKind<TMathRaiseLowerAtom>);
  RegisterAtomClass(TMathMoveCommandAtom::kClassTag, &CreateAtomOfKind<TMathMoveCommandAtom>);
  RegisterAtomClass(TMathResizeBoxAtom::kClassTag, &CreateAtomOfKind<TMathResizeBoxAtom>);
}

namespace {

// A default size with every field at ordinal zero.
TTeXSize ZeroDefaultSize() {
  // Each field is assigned here, so none is left to the initial values of TTeXSize.
  TTeXSize size;
  size.Value = 0;
  size.Dimension = static_cast<TSizeDimension>(0);
  size.SizeEntity = static_cast<TMathConst>(0);
  size.ValueType = static_cast<TMathValueType>(0);
  size.RelativeEntity = static_cast<TRelativeSize>(0);
  size.SizeType = TTexSizeType::sztDefault;
  return size;
}

}  // namespace

// ---- raise or lower ----

TTeXSize TMathRaiseLowerAtom::InitialSize() { return ZeroDefaultSize(); }

// ---- resize ----

TMathResizeBoxAtom::TMathResizeBoxAtom(TMathAtom* AOwner) : TMathAtomOfKind(AOwner) {}

std::unique_ptr<TMathResizeBoxAtom> TMathResizeBoxAtom::CreateAtom(TMathAtom* AOwner, const TTeXSize& AWidth,
                                                                   const TTeXSize& AHeight, const TTeXSize& ADepth,
                                                                   const TTeXSize& ALSpace, const TTeXSize& AVOffset) {
  // Designated initializers must follow the declaration order of TMathResizeBoxFields.
  return CreateWithFields(
      AOwner, {.FWidth = AWidth, .FHeight = AHeight, .FDepth = ADepth, .FLSpace = ALSpace, .FVOffset = AVOffset});
}

bool TMathResizeBoxAtom::HasSimpleProperty(S AProperty) const {
  return AProperty == S::mspResizeProp || TMathBaseAtom::HasSimpleProperty(AProperty);
}

// The index plays no part for the resize property: all five records come back at once, 5 * 16 = 80
// bytes, replacing what AValue held.
void TMathResizeBoxAtom::GetSimpleProperty(S AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != S::mspResizeProp) return TMathBaseAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  TBytes bytes;
  bytes.reserve(kResizePropByteSize);
  for (const TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) AppendTeXSizeBytes(bytes, *size);
  AValue = std::move(bytes);
}

void TMathResizeBoxAtom::SetSimpleProperty(S AProperty, int32_t AIndex, const TBytes& AValue) {
  // Other properties go to the base atom, under the same test as in HasSimpleProperty and
  // GetSimpleProperty.
  if (AProperty != S::mspResizeProp) return TMathBaseAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  // Every record is read before any field changes.
  const TTeXSize width = ReadTeXSizeBytes(AValue, 0 * kTeXSizeByteSize);
  const TTeXSize height = ReadTeXSizeBytes(AValue, 1 * kTeXSizeByteSize);
  const TTeXSize depth = ReadTeXSizeBytes(AValue, 2 * kTeXSizeByteSize);
  const TTeXSize lspace = ReadTeXSizeBytes(AValue, 3 * kTeXSizeByteSize);
  // The last record starts at 4 * 16 = 64 and ends at byte 79.
  const TTeXSize voffset = ReadTeXSizeBytes(AValue, 4 * kTeXSizeByteSize);
  FWidth = width;
  FHeight = height;
  FDepth = depth;
  FLSpace = lspace;
  FVOffset = voffset;
}

// LoadData reads back in this same order, base data first; a size added or moved here must be
// added or moved there and in SizeOfData.
void TMathResizeBoxAtom::StoreData(TMathWriter& AWriter) const {
  TMathBaseAtom::StoreData(AWriter);
  for (const TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) size->StoreData(AWriter);
}

uint16_t TMathResizeBoxAtom::LoadData(TMathReader& AReader) {
  // The version comes from the base data and is handed on; the five sizes are read whatever it is.
  const uint16_t version = TMathBaseAtom::LoadData(AReader);
  for (TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) size->LoadData(AReader);
  return version;
}

size_t TMathResizeBoxAtom::SizeOfData() const {
  // The five sizes and nothing else: a resize box has no type byte.
  size_t size = TMathBaseAtom::SizeOfData();
  // Each size reports its own stream length; the 80 bytes of the editor's property do not apply
  // here.
  for (const TTeXSize* s : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) size += s->SizeOfData();
  return size;
}

}  // namespace formulant
