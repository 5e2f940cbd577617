/*
 * Answers what line breaking, property access and the native stream ask of a space, mostly by
 * switching on FSpaceType. FSize is shared between meanings, so the kind must be known before it
 * is read. IsDisplayStyle splits the display break between IsNewLine, which forces it, and
 * CanAutoBreak, which merely permits it. StoreData, LoadData and SizeOfData describe one record
 * and have to change together.
 */
#include "atoms/kinds/space/space.h"

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

void RegisterMathSpaceAtomClass() { RegisterAtomClass(TMathSpaceAtom::kClassTag, &CreateAtomOfKind<TMathSpaceAtom>); }

std::unique_ptr<TMathSpaceAtom> TMathSpaceAtom::CreateAtom(TMathAtom* AOwner, TMathSpaceType ASpaceType, int32_t ASize,
                                                           bool ACommandSpace) {
  // FNullDelimiterSize is left at osNormal, so a zero-width custom space later given a delimiter
  // class counts as paired until SetCustomSizeDelimiter says otherwise.
  return CreateWithFields(AOwner, {.FSpaceType = ASpaceType, .FSize = ASize, .FCommandSpace = ACommandSpace});
}

void TMathSpaceAtom::SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                            TDelimiterClass ADelimiterClass) {
  TMathAtom::SetCustomSizeDelimiter(ACustomSize, ACustomSizeEx, ADelimiterClass);
  // The size is kept in a field of its own because IsPairedNullDelimiter and the LaTeX writer
  // decide from it whether the delimiter needs a partner.
  FNullDelimiterSize = ACustomSize;
}

bool TMathSpaceAtom::IsVisibleSpace() const {
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal:
    case TMathSpaceType::mstFigure:
    case TMathSpaceType::mstPunct: return true;
    // Negative widths count as visible too, unlike in CanAutoBreak, which wants a width above 0.
    case TMathSpaceType::mstCustom: return FSize != 0;
    default: return false;
  }
}

bool TMathSpaceAtom::IsDisplayStyle() const {
  const TMathStyle style = GetStyle();
  return style == TMathStyle::msDisplayStyle || style == TMathStyle::msDisplayStyleCramped;
}

TMathAtomClass TMathSpaceAtom::GetAtomClass(int) const { return TMathAtomClass::macSpace; }

uint32_t TMathSpaceAtom::GetCharCode() const {
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: return 0x0020;
    case TMathSpaceType::mstFigure: return 0x2007;
    case TMathSpaceType::mstPunct: return 0x2008;
    case TMathSpaceType::mstCustom:
      // Widths are in mu, 18 to the em: 9 is half an em (U+2002), 6 a third (U+2004) and 3 a sixth
      // (U+2006). A quarter would be 4.5, so 4 stands in for it. Other widths, such as 5 or a
      // negative one, give 0. GetOMMLText has its own table, where 3 maps to U+2009 instead.
      switch (FSize) {
        case 0: return 0x200B;
        case 1: return 0x200A;
        case 3: return 0x2006;
        case 4: return 0x2005;
        case 6: return 0x2004;
        case 9: return 0x2002;
        case 18: return 0x2003;
        default: return 0;
      }
    default: return 0;
  }
}

bool TMathSpaceAtom::IsNewLine(const TCustomEquationProperties*, TLineBreakStyle& ABreakStyle, int32_t& AAlignAt) const {
  ABreakStyle = TLineBreakStyle::lbsNone;
  // This is set before the kind is tested, so for a custom space it holds a width in mu. It is an
  // align-at number only when the result is true.
  AAlignAt = FSize;
  if (FSpaceType == TMathSpaceType::mstBreak) return true;
  return FSpaceType == TMathSpaceType::mstDisplayBreak && IsDisplayStyle();
}

bool TMathSpaceAtom::CanAutoBreak(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle) const {
  ABreakStyle = TLineBreakStyle::lbsNone;
  // Without properties, ordinary spaces offer no break, while soft breaks and display breaks are
  // unaffected.
  const bool onSpace =
      AProperties && AProperties->GetAutoBreakStyles().Contains(TAutoBreakStyle::absBreakOnSpace);
  switch (FSpaceType) {
    case TMathSpaceType::mstSoftBreak: return true;
    // The exact complement of IsNewLine for this kind: in a display style the break is already
    // forced, elsewhere it is only an opportunity.
    case TMathSpaceType::mstDisplayBreak: return !IsDisplayStyle();
    case TMathSpaceType::mstNormal:
    case TMathSpaceType::mstFigure:
    case TMathSpaceType::mstPunct: return onSpace;
    case TMathSpaceType::mstCustom: return onSpace && FSize > 0;
    case TMathSpaceType::mstAlignPoint:
    case TMathSpaceType::mstBreak: return false;
  }
  return false;
}

void TMathSpaceAtom::Normalize(bool AFindFenced) {
  TMathAtom::Normalize(AFindFenced);
  // The LaTeX, MathML, OMML and text writers drop most or all spaces without this flag, so
  // normalizing makes the space appear in their output.
  FCommandSpace = true;
}

bool TMathSpaceAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspBreakAlignAt:
      return FSpaceType == TMathSpaceType::mstBreak || FSpaceType == TMathSpaceType::mstDisplayBreak;
    case TMathAtomSimpleProperty::mspSpaceSize: return FSpaceType == TMathSpaceType::mstCustom;
    // The delimiter class is offered only at width 0. Setting mspSpaceSize to another value
    // withdraws the property but leaves FDelimiterClass stored.
    case TMathAtomSimpleProperty::mspDelimiterClass: return FSpaceType == TMathSpaceType::mstCustom && FSize == 0;
    default: return TMathAtom::HasSimpleProperty(AProperty);
  }
}

void TMathSpaceAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspBreakAlignAt:
    case TMathAtomSimpleProperty::mspSpaceSize: AValue = Int32ToBytes(FSize); return;
    case TMathAtomSimpleProperty::mspDelimiterClass: AValue = EnumToBytes(FDelimiterClass); return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue);
  }
}

void TMathSpaceAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspBreakAlignAt:
    // Both properties write the same field and the kind is not checked here, so setting
    // mspSpaceSize on a break changes its align-at number. HasSimpleProperty tells which one
    // applies.
    case TMathAtomSimpleProperty::mspSpaceSize: FSize = BytesToInt32(AValue); return;
    case TMathAtomSimpleProperty::mspDelimiterClass:
      FDelimiterClass = BytesToEnum(AValue, TDelimiterClass::dcRight);
      return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

namespace {

// The stream tag of the matrix kind.
constexpr std::u16string_view kMatrixClassTag = u"mat";

}  // namespace

bool TMathSpaceAtom::IsInsideMatrix() const {
  // The walk climbs through all owners, so a space in a group nested inside a matrix cell is found
  // as well. An atom without an owner gives false.
  for (const TMathAtom* owner = GetOwner(); owner; owner = owner->GetOwner())
    if (SameClassTag(owner->GetClassTag(), kMatrixClassTag)) return true;
  return false;
}

// LoadData reads these fields back in exactly this order after the base data; a field added or
// moved in one must be matched in the other.
void TMathSpaceAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteBoolean(FCommandSpace);
  AWriter.WriteEnum(FSpaceType);
  AWriter.WriteInteger(FSize);
}

uint16_t TMathSpaceAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  FCommandSpace = AReader.ReadBoolean();
  FSpaceType = AReader.ReadEnum(TMathSpaceType::mstCustom);
  FSize = AReader.ReadInteger();
  return version;
}

size_t TMathSpaceAtom::SizeOfData() const {
  // The literal 1 is the single byte of FSpaceType. The integer's length is asked for with the
  // actual FSize, so the total has to be taken from the value about to be stored.
  return TMathAtom::SizeOfData() + SizeOfWriterBoolean() + 1 + SizeOfWriterInteger(FSize);
}

}  // namespace formulant
