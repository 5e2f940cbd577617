/*
 * Holds the state of an empty slot as a small option set and answers from it whether the slot is
 * shown. Visibility combines these options with the word of a surrounding matrix, fetched through
 * GetMatrixPlaceholdersVisible. The same set is read and written as a simple property and stored
 * as one byte after the base data.
 */
#include "atoms/kinds/placeholder/placeholder.h"

#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"

namespace formulant {

void RegisterMathPlaceholderAtomClass() {
  RegisterAtomClass(TMathPlaceholderAtom::kClassTag, &CreateAtomOfKind<TMathPlaceholderAtom>);
}

// FOptions belongs to an inherited fields struct, so it is assigned in the body and cannot stand
// in the initialiser list.
TMathPlaceholderAtom::TMathPlaceholderAtom(TMathAtom* AOwner, TMathPlaceholderOptions AOptions)
    : TMathAtomOfKind(AOwner) {
  FOptions = AOptions;
}

std::unique_ptr<TMathPlaceholderAtom> TMathPlaceholderAtom::CreateAtom(TMathAtom* AOwner, TMathPlaceholderOptions AOptions) {
  return std::make_unique<TMathPlaceholderAtom>(AOwner, AOptions);
}

// The placeholder's own options come first and can only refuse; the matrix is asked after that. A
// forced placeholder therefore still stays out of print when its matrix says no.
bool TMathPlaceholderAtom::IsVisible(bool AInEditor) const {
  if (AInEditor ? FOptions.Contains(TMathPlaceholderOption::mpoHidden)
                : !FOptions.Contains(TMathPlaceholderOption::mpoForceVisible))
    return false;
  bool show = true;
  if (GetMatrixPlaceholdersVisible(show)) return show;
  return true;
}

// mpoForceVisible is not considered, so a placeholder with both mpoHidden and mpoForceVisible
// counts as hidden here although IsVisible(false) can return true for it.
bool TMathPlaceholderAtom::IsHidden() const {
  if (FOptions.Contains(TMathPlaceholderOption::mpoHidden)) return true;
  bool show = true;
  return GetMatrixPlaceholdersVisible(show) && !show;
}

TMathAtomClass TMathPlaceholderAtom::GetAtomClass(int) const { return TMathAtomClass::macOrd; }

bool TMathPlaceholderAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspPlaceholderVisible || TMathAtom::HasSimpleProperty(AProperty);
}

void TMathPlaceholderAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty != TMathAtomSimpleProperty::mspPlaceholderVisible) return TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  // Reports the placeholder's own option only; a matrix that hides its placeholders does not
  // change the value.
  AValue = BoolToBytes(!FOptions.Contains(TMathPlaceholderOption::mpoHidden));
}

void TMathPlaceholderAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty != TMathAtomSimpleProperty::mspPlaceholderVisible) return TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  if (BytesToBool(AValue))
    FOptions.Exclude(TMathPlaceholderOption::mpoHidden);
  else
    FOptions.Include(TMathPlaceholderOption::mpoHidden);
}

void TMathPlaceholderAtom::Normalize(bool AFindFenced) {
  TMathAtom::Normalize(AFindFenced);
  FOptions.Exclude(TMathPlaceholderOption::mpoRoot);
  FOptions.Exclude(TMathPlaceholderOption::mpoForceVisible);
}

void TMathPlaceholderAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  // The whole set is written, transient options included if Normalize has not cleared them.
  // mpoHidden with mpoForceVisible sets bits 0 and 2, giving 5.
  AWriter.WriteSet(FOptions);
}

uint16_t TMathPlaceholderAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FOptions = TMathPlaceholderOptions::FromBits(ReadSetByte(AReader, TMathPlaceholderOptions::kMemberCount));
  return version;
}

// The added 1 is the options byte and must change together with StoreData and LoadData.
size_t TMathPlaceholderAtom::SizeOfData() const { return TMathAtom::SizeOfData() + 1; }

}  // namespace formulant
