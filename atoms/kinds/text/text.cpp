/*
 * Keeps a text atom's string, stored variant and option flags in step while they are set, read as
 * properties and streamed. GetVariant answers with FVariant only while mtoUseVariant is set and
 * mtoLatex is not; both variant setters go through StoreVariant, which moves the flag with the
 * value. CreateAtom, SetSimpleProperty and LoadData take variant and flag separately, so the flag
 * can be set beside mvDefault and readers must cope with that. StoreData, LoadData and SizeOfData
 * must agree on fields, order and size.
 */
#include "atoms/kinds/text/text.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_export.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

void RegisterMathTextAtomClass() { RegisterAtomClass(TMathTextAtom::kClassTag, &CreateAtomOfKind<TMathTextAtom>); }

int32_t CountBaseTextStops(const TMathAtom& AAtom) { return CountCodePoints(AAtom.GetBaseText()); }

std::unique_ptr<TMathTextAtom> TMathTextAtom::CreateAtom(TMathAtom* AOwner, std::u16string_view AText,
                                                         TMathTextOptions AOptions, TMathVariant AVariant) {
  // The options are taken as given and StoreVariant is not run: AVariant applies only if AOptions
  // contains mtoUseVariant.
  return CreateWithFields(AOwner, {.FText = std::u16string(AText), .FVariant = AVariant, .FOptions = AOptions});
}

TMathAtomClass TMathTextAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

TMathVariant TMathTextAtom::GetVariant() const {
  if (FOptions.Contains(TMathTextOption::mtoLatex) || !FOptions.Contains(TMathTextOption::mtoUseVariant))
    return TMathVariant::mvNormal;
  return ResolveUprightVariant(FVariant);
}

void TMathTextAtom::StoreVariant(TMathVariant AVariant) {
  FVariant = AVariant;
  if (AVariant == TMathVariant::mvDefault)
    FOptions.Exclude(TMathTextOption::mtoUseVariant);
  else
    FOptions.Include(TMathTextOption::mtoUseVariant);
}

void TMathTextAtom::SetVariant(TMathVariant AVariant) {
  // Runs before the LaTeX test, so the base sees the change even when the text's own variant
  // stays.
  TMathAtom::SetVariant(AVariant);
  if (FOptions.Contains(TMathTextOption::mtoLatex)) return;
  StoreVariant(AVariant);
}

void TMathTextAtom::TrySetVariant(TMathVariant AVariant, bool ACombine) {
  TMathAtom::TrySetVariant(AVariant, ACombine);
  if (FOptions.Contains(TMathTextOption::mtoLatex)) return;
  // The combination starts from the stored variant; a result of mvDefault also clears
  // mtoUseVariant.
  StoreVariant(TryCombineVariant(FVariant, AVariant, ACombine, TMathVariant::mvNormal));
}

bool TMathTextAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  if (AProperty == TMathAtomSimpleProperty::mspTextVariant) return !FOptions.Contains(TMathTextOption::mtoLatex);
  return TMathAtom::HasSimpleProperty(AProperty);
}

void TMathTextAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspTextVariant) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  AValue = {static_cast<uint8_t>(FVariant), static_cast<uint8_t>(FOptions.Contains(TMathTextOption::mtoUseVariant) ? 1 : 0)};
}

void TMathTextAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspTextVariant) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  // Must precede the reads below, which use both bytes of AValue.
  NeedBytes(AValue, 2);
  FVariant = BytesToEnum(AValue, TMathVariant::mvMonospace);
  // The flag follows its own byte, not the variant, so what GetSimpleProperty gave is restored
  // exactly.
  if (AValue[1] != 0)
    FOptions.Include(TMathTextOption::mtoUseVariant);
  else
    FOptions.Exclude(TMathTextOption::mtoUseVariant);
}

void TMathTextAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  // LoadData reads in this same order; a field added or moved here must change there and in
  // SizeOfData.
  AWriter.WriteString(FText);
  AWriter.WriteSet(FOptions);
  AWriter.WriteEnum(FVariant);
}

uint16_t TMathTextAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FText = AReader.ReadString();
  FOptions = TMathTextOptions::FromBits(ReadSetByte(AReader, TMathTextOptions::kMemberCount));
  FVariant = AReader.ReadEnum(TMathVariant::mvMonospace);
  return version;
}

// The 2 is one byte for the options and one for the variant.
size_t TMathTextAtom::SizeOfData() const { return TMathAtom::SizeOfData() + SizeOfWriterString(FText) + 2; }

}  // namespace formulant
