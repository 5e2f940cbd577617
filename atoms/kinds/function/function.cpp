/*
 * Resolves function names to operators, decides where limits go, and moves the fields of named
 * functions and large operators through properties and native records. SetBaseText and
 * CreateWithName share one name lookup, whose result decides whether the user's own name is
 * needed. The limits methods in the base class combine the explicit setting, the style and the
 * virtual HasDefaultLimits of the derived atom. StoreData, LoadData and SizeOfData of each atom
 * describe the same bytes and must change together, base data first.
 */
#include "atoms/kinds/function/function.h"

#include "atoms/core/atom_array.h"
#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

// Pairs the class tag with a creation function; each of the three kinds has its own registration,
// so a new kind needs one too.
void RegisterMathFunctionAtomClass() {
  RegisterAtomClass(TMathFunctionAtom::kClassTag, &CreateAtomOfKind<TMathFunctionAtom>);
}
void RegisterMathFuncOpAtomClass() { RegisterAtomClass(TMathFuncOpAtom::kClassTag, &CreateAtomOfKind<TMathFuncOpAtom>); }
void RegisterMathBigOpAtomClass() { RegisterAtomClass(TMathBigOpAtom::kClassTag, &CreateAtomOfKind<TMathBigOpAtom>); }

// ---- names ----

namespace {

// The two words are kept apart so that a text may separate them by different kinds and amounts of
// space.
struct TCompoundName {
  TMathOperator Operator;
  std::u16string_view First;
  std::u16string_view Second;
};

constexpr TCompoundName kCompoundNames[] = {
    {TMathOperator::moArgMin, u"arg", u"min"},  {TMathOperator::moArgMax, u"arg", u"max"},
    {TMathOperator::moLimInf, u"lim", u"inf"},  {TMathOperator::moLimSup, u"lim", u"sup"},
    {TMathOperator::moInjLim, u"inj", u"lim"},  {TMathOperator::moProjLim, u"proj", u"lim"},
};

// Lets the exact-name search skip the compound operators, which have their own, looser comparison.
bool IsCompound(TMathOperator AOperator) {
  for (const TCompoundName& c : kCompoundNames)
    if (c.Operator == AOperator) return true;
  return false;
}

bool MatchesCompound(std::u16string_view AName, const TCompoundName& ACompound) {
  // Requires at least one character between the words and keeps the length subtraction below from
  // going negative. "argmin" has 6 characters, equal to 3 + 3, and is refused; "arg min" has 7 and
  // goes on.
  if (AName.size() <= ACompound.First.size() + ACompound.Second.size()) return false;
  if (!AName.starts_with(ACompound.First) || !AName.ends_with(ACompound.Second)) return false;
  const std::u16string_view gap =
      AName.substr(ACompound.First.size(), AName.size() - ACompound.First.size() - ACompound.Second.size());
  // Every character of the gap must be white space or zero-width, so "arg x min" fails although
  // both words match.
  for (char16_t c : gap)
    if (!IsSpaceOrZeroWidthChar(c)) return false;
  return true;
}

}  // namespace

// Tries the simple names first, then the compound ones. The loop starts at 1, so the operator with
// value 0 is not matched by name, and moCotg bounds it here just as it bounds the operator read in
// LoadData.
TMathOperator FindMathOperatorByName(std::u16string_view AName) {
  for (int i = 1; i < EnumCount(TMathOperator::moCotg); ++i) {
    const auto op = static_cast<TMathOperator>(i);
    if (!IsCompound(op) && MathOperatorName(op) == AName) return op;
  }
  for (const TCompoundName& c : kCompoundNames)
    if (MatchesCompound(AName, c)) return c.Operator;
  return TMathOperator::moUserDefined;
}

TMathOperator FindMathOperatorDrawnAs(std::u16string_view AName) {
  std::u16string name(AName);
  // Compound names are shown with a no-break space, so ordinary blanks are converted before the
  // comparison.
  for (char16_t& c : name)
    if (c == u' ') c = u'\u00A0';
  const TMathOperator found = FindMathOperatorByName(name);
  // The lookup tolerates any spacing, so its answer is compared with the exact display name. "arg
  // min" with one blank passes; with two blanks it is found as moArgMin but differs from the
  // display name, so moUserDefined is returned.
  return MathOperatorName(found) == name ? found : TMathOperator::moUserDefined;
}

// ---- function atom ----

TMathAtomClass TMathFunctionAtom::GetAtomClass(int) const { return TMathAtomClass::macOp; }

bool TMathFunctionAtom::IsDisplayStyle() const {
  const TMathStyle style = GetStyle();
  return style == TMathStyle::msDisplayStyle || style == TMathStyle::msDisplayStyleCramped;
}

TMathLimitsPosition TMathFunctionAtom::GetLimitsPosition() const {
  if (FLimits != TMathLimitsPosition::mlpDefault) return FLimits;
  // With no explicit setting, "lim" takes its limits over in a display style and beside in any
  // other; "sin" takes them beside in both.
  return (IsDisplayStyle() && HasDefaultLimits()) ? TMathLimitsPosition::mlpOver : TMathLimitsPosition::mlpAfter;
}

bool TMathFunctionAtom::WritesLimitsToLatex() const {
  if (HaveScripts()) return true;
  if (FLimits == TMathLimitsPosition::mlpDefault) return false;
  // Without scripts, an explicit setting matters just where it departs from the style's own
  // choice. For "lim" in display style, mlpOver gives false and mlpAfter gives true.
  return (FLimits == TMathLimitsPosition::mlpOver) != (IsDisplayStyle() && HasDefaultLimits());
}

// Leaves the style out, so "lim" in running text answers over here while GetLimitsPosition answers
// after.
TMathLimitsPosition TMathFunctionAtom::GetStaticLimitsPosition() const {
  if (FLimits != TMathLimitsPosition::mlpDefault) return FLimits;
  return HasDefaultLimits() ? TMathLimitsPosition::mlpOver : TMathLimitsPosition::mlpAfter;
}

// ---- named function ----

std::unique_ptr<TMathFuncOpAtom> TMathFuncOpAtom::CreateAtom(TMathAtom* AOwner, TMathOperator AOperator,
                                                             std::u16string_view AUserName) {
  // The variant is not named here and keeps its default, mvDefault.
  return CreateWithFields(AOwner, {.FOperator = AOperator, .FUserOperator = std::u16string(AUserName)});
}

std::unique_ptr<TMathFuncOpAtom> TMathFuncOpAtom::CreateWithName(TMathAtom* AOwner, std::u16string_view AFunctionName) {
  auto atom = std::make_unique<TMathFuncOpAtom>(AOwner);
  atom->SetBaseText(AFunctionName);
  return atom;
}

std::u16string TMathFuncOpAtom::DisplayName() const {
  if (FOperator == TMathOperator::moUserDefined) return FUserOperator;
  return std::u16string(MathOperatorName(FOperator));
}

// The typed spelling of a known name is not kept: "arg min" with several spaces is afterwards
// shown by its standard display name. An unknown text, the empty one included, becomes the
// user-defined name.
void TMathFuncOpAtom::SetBaseText(std::u16string_view AText) {
  FOperator = FindMathOperatorByName(AText);
  if (FOperator == TMathOperator::moUserDefined) FUserOperator = AText;
}

// Returns the resolved variant, while the property and the stored record carry FVariant as it was
// set, so the two can differ.
TMathVariant TMathFuncOpAtom::GetVariant() const { return ResolveUprightVariant(FVariant); }

void TMathFuncOpAtom::SetVariant(TMathVariant AVariant) {
  TMathFunctionAtom::SetVariant(AVariant);
  FVariant = AVariant;
}

// The base class acts first; the atom's own variant is then combined from its previous value and
// the new one.
void TMathFuncOpAtom::TrySetVariant(TMathVariant AVariant, bool ACombine) {
  TMathFunctionAtom::TrySetVariant(AVariant, ACombine);
  FVariant = TryCombineVariant(FVariant, AVariant, ACombine, TMathVariant::mvNormal);
}

bool TMathFuncOpAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspVariant || TMathFunctionAtom::HasSimpleProperty(AProperty);
}

// The variant is answered from this atom's own field; all other properties pass to the base class.
void TMathFuncOpAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  if (AProperty == TMathAtomSimpleProperty::mspVariant) {
    AValue = EnumToBytes(FVariant);
    return;
  }
  TMathFunctionAtom::GetSimpleProperty(AProperty, AIndex, AValue);
}

void TMathFuncOpAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  if (AProperty == TMathAtomSimpleProperty::mspVariant) {
    // The bound mvMonospace is repeated in LoadData; a variant placed after it needs both changed.
    FVariant = BytesToEnum(AValue, TMathVariant::mvMonospace);
    return;
  }
  TMathFunctionAtom::SetSimpleProperty(AProperty, AIndex, AValue);
}

bool TMathFuncOpAtom::HasDefaultLimits() const {
  switch (FOperator) {
    case TMathOperator::moArg:
    case TMathOperator::moArgMin:
    case TMathOperator::moArgMax:
    case TMathOperator::moDet:
    case TMathOperator::moGcd:
    case TMathOperator::moInf:
    case TMathOperator::moLim:
    case TMathOperator::moLimInf:
    case TMathOperator::moLimSup:
    case TMathOperator::moInjLim:
    case TMathOperator::moProjLim:
    case TMathOperator::moMax:
    case TMathOperator::moMin:
    case TMathOperator::moPr:
    case TMathOperator::moSup: return true;
    // User-defined names end up here as well, so their limits go beside unless set explicitly.
    default: return false;
  }
}

// The operator goes before the name because the reader needs it to know whether a name follows.
void TMathFuncOpAtom::StoreData(TMathWriter& AWriter) const {
  TMathFunctionAtom::StoreData(AWriter);
  AWriter.WriteEnum(FOperator);
  AWriter.WriteEnum(FVariant);
  if (FOperator == TMathOperator::moUserDefined) AWriter.WriteString(FUserOperator);
}

uint16_t TMathFuncOpAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathFunctionAtom::LoadData(AReader);
  FOperator = AReader.ReadEnum(TMathOperator::moCotg);
  FVariant = AReader.ReadEnum(TMathVariant::mvMonospace);
  // Reads the name under the same condition that StoreData writes it; otherwise the following data
  // would be read from the wrong position.
  if (FOperator == TMathOperator::moUserDefined) FUserOperator = AReader.ReadString();
  return version;
}

size_t TMathFuncOpAtom::SizeOfData() const {
  // The 2 covers one byte for the operator and one for the variant; the name is counted just when
  // it is written.
  size_t size = TMathFunctionAtom::SizeOfData() + 2;
  if (FOperator == TMathOperator::moUserDefined) size += SizeOfWriterString(FUserOperator);
  return size;
}

// ---- large operator ----

std::unique_ptr<TMathBigOpAtom> TMathBigOpAtom::CreateAtom(TMathAtom* AOwner, uint32_t AValue) {
  // The stretch keeps its default, mstDefault, until set through SetStretch, a property or a
  // record.
  return CreateWithFields(AOwner, {.FOperator = AValue});
}

bool TMathBigOpAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  return AProperty == TMathAtomSimpleProperty::mspChar || AProperty == TMathAtomSimpleProperty::mspStretch ||
         TMathFunctionAtom::HasSimpleProperty(AProperty);
}

void TMathBigOpAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspChar: AValue = CodePointToBytes(FOperator); return;
    case TMathAtomSimpleProperty::mspStretch: AValue = EnumToBytes(FStretch); return;
    default: TMathFunctionAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathBigOpAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    // A new character can also move the limits, since HasDefaultLimits depends on it whenever no
    // explicit position is set.
    case TMathAtomSimpleProperty::mspChar: FOperator = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspStretch: FStretch = BytesToEnum(AValue, TMathStretchType::mstNoStretch); return;
    default: TMathFunctionAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// For a character outside this set, limits go beside even in display style unless the atom says
// otherwise.
bool TMathBigOpAtom::HasDefaultLimits() const { return IsBigOperatorChar(FOperator); }

void TMathBigOpAtom::StoreData(TMathWriter& AWriter) const {
  TMathFunctionAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FOperator);
  AWriter.WriteEnum(FStretch);
}

// Reads the fields in the order StoreData wrote them and returns the version reported by the base
// data.
uint16_t TMathBigOpAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathFunctionAtom::LoadData(AReader);
  FOperator = ReadCodePoint(AReader);
  FStretch = AReader.ReadEnum(TMathStretchType::mstNoStretch);
  return version;
}

// Four bytes for the code point and one for the stretch, matching StoreData.
size_t TMathBigOpAtom::SizeOfData() const { return TMathFunctionAtom::SizeOfData() + 5; }

}  // namespace formulant
