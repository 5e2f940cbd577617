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
  auto atom = std::make_unique<TMathSpaceAtom>(AOwner);
  atom->FSpaceType = ASpaceType;
  atom->FSize = ASize;
  atom->FCommandSpace = ACommandSpace;
  return atom;
}

std::unique_ptr<TMathAtom> TMathSpaceAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathSpaceAtom>(AOwner);
}

void TMathSpaceAtom::DoAssign(const TMathAtom& ASource) {
  TMathAtom::DoAssign(ASource);
  if (auto* src = dynamic_cast<const TMathSpaceAtom*>(&ASource)) {
    FSpaceType = src->FSpaceType;
    FSize = src->FSize;
    FCommandSpace = src->FCommandSpace;
  }
}

bool TMathSpaceAtom::IsVisibleSpace() const {
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal:
    case TMathSpaceType::mstFigure:
    case TMathSpaceType::mstPunct: return true;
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
  AAlignAt = FSize;
  if (FSpaceType == TMathSpaceType::mstBreak) return true;
  return FSpaceType == TMathSpaceType::mstDisplayBreak && IsDisplayStyle();
}

bool TMathSpaceAtom::CanAutoBreak(const TCustomEquationProperties* AProperties, TLineBreakStyle& ABreakStyle) const {
  ABreakStyle = TLineBreakStyle::lbsNone;
  const bool onSpace =
      AProperties && AProperties->GetAutoBreakStyles().Contains(TAutoBreakStyle::absBreakOnSpace);
  switch (FSpaceType) {
    case TMathSpaceType::mstSoftBreak: return true;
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
  FCommandSpace = true;
}

bool TMathSpaceAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspBreakAlignAt:
      return FSpaceType == TMathSpaceType::mstBreak || FSpaceType == TMathSpaceType::mstDisplayBreak;
    case TMathAtomSimpleProperty::mspSpaceSize: return FSpaceType == TMathSpaceType::mstCustom;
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
    case TMathAtomSimpleProperty::mspSpaceSize: FSize = BytesToInt32(AValue); return;
    case TMathAtomSimpleProperty::mspDelimiterClass:
      FDelimiterClass = BytesToEnum(AValue, TDelimiterClass::dcRight);
      return;
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue);
  }
}

// ---- writers ----

namespace {

std::u16string IntText(int32_t v) {
  const std::string s = std::to_string(v);
  return {s.begin(), s.end()};
}

// "[n]" after a break command for an align-at number above 0.
std::u16string AlignAtSuffix(int32_t AAlignAt) { return AAlignAt > 0 ? u"[" + IntText(AAlignAt) + u"]" : std::u16string(); }

// The stream tag of the matrix kind.
constexpr std::u16string_view kMatrixClassTag = u"mat";

}  // namespace

bool TMathSpaceAtom::IsInsideMatrix() const {
  for (const TMathAtom* owner = GetOwner(); owner; owner = owner->GetOwner())
    if (owner->GetClassTag() == kMatrixClassTag) return true;
  return false;
}

std::u16string TMathSpaceAtom::MathMLWidth() const {
  return TMathMLSize::FromTeXSize(TTeXSize::GetSize(FSize, TSizeDimension::sdMu), false, TMathConst::mcAxisHeight)
      .ToMathML(false);
}

std::u16string TMathSpaceAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                           TMathStringList&, TMathStringList&) const {
  using M = TLatexCompartibleMode;
  if (!FCommandSpace) return {};
  const bool native = CompartibleMode == M::lcmNative;
  std::u16string s;
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: s = u"\\ "; break;
    case TMathSpaceType::mstFigure: s = native ? u"\\numsp" : u"\\phantom{0}"; break;
    case TMathSpaceType::mstPunct: s = native ? u"\\punctsp" : u"\\phantom{.}"; break;
    case TMathSpaceType::mstAlignPoint:
      if (native) s = u"\\alignpoint";
      break;
    case TMathSpaceType::mstBreak:
      if (native)
        s = u"\\break" + AlignAtSuffix(FSize);
      else if (CompartibleMode == M::lcmMathJax || !IsInsideMatrix())
        s = u"\\\\";
      break;
    case TMathSpaceType::mstDisplayBreak:
      if (native)
        s = u"\\displaybreak" + AlignAtSuffix(FSize);
      else if (IsDisplayStyle() && (CompartibleMode == M::lcmMathJax || !IsInsideMatrix()))
        s = u"\\\\";
      break;
    case TMathSpaceType::mstSoftBreak:
      if (native) s = u"\\softbreak" + AlignAtSuffix(FSize);
      break;
    case TMathSpaceType::mstCustom:
      if (FSize == 0 && FDelimiterClass != TDelimiterClass::dcNotDefine) {
        // The null delimiter.
        s = DelimiterClassToLatex(FDelimiterClass, u'.', M::lcmNative) + u".";
        break;
      }
      s = MuSpaceToLatex(FSize, CompartibleMode);
      if (s.empty()) s = (CompartibleMode == M::lcmClassic ? u"\\mkern " : u"\\kern ") + IntText(FSize) + u"mu";
      if (native && FSize != 0) s = DelimiterClassToLatex(FDelimiterClass, 0, M::lcmNative) + s;
      break;
  }
  if (NeedGroupBraces && !s.empty()) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathSpaceAtom::BaseToMathML(bool, bool, bool AWithHref) const {
  if (!FCommandSpace) return {};
  const std::u16string href = AWithHref ? GetMathMLHrefAttr() : std::u16string();
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: return u"<mtext" + href + u">&#xA0;</mtext>";
    case TMathSpaceType::mstFigure: return u"<mtext" + href + u">&#x2007;</mtext>";
    case TMathSpaceType::mstPunct: return u"<mtext" + href + u">&#x2008;</mtext>";
    case TMathSpaceType::mstAlignPoint: return {};
    case TMathSpaceType::mstSoftBreak: return u"<mspace linebreak=\"goodbreak\"></mspace>";
    case TMathSpaceType::mstBreak:
    case TMathSpaceType::mstDisplayBreak: return u"<mspace linebreak=\"newline\"></mspace>";
    case TMathSpaceType::mstCustom: break;
  }
  if (FSize != 0 || FDelimiterClass == TDelimiterClass::dcNotDefine)
    return u"<mspace width=\"" + MathMLWidth() + u"\"" + href + u"></mspace>";
  std::u16string form;
  switch (FDelimiterClass) {
    case TDelimiterClass::dcLeft: form = AtomClassToMathML(TMathAtomClass::macOpen) + u" form=\"prefix\""; break;
    case TDelimiterClass::dcMiddle: form = AtomClassToMathML(TMathAtomClass::macFence) + u" form=\"infix\""; break;
    default: form = AtomClassToMathML(TMathAtomClass::macClose) + u" form=\"postfix\""; break;
  }
  return u"<mo " + form + u" fence=\"true\" stretchy=\"true\" symmetric=\"true\"" + href + u"></mo>";
}

bool TMathSpaceAtom::IsOMMLRun() const {
  switch (FSpaceType) {
    case TMathSpaceType::mstAlignPoint:
    case TMathSpaceType::mstBreak:
    case TMathSpaceType::mstDisplayBreak:
    case TMathSpaceType::mstSoftBreak: return true;
    default: return !HaveScripts();
  }
}

bool TMathSpaceAtom::GetOMMLBreak(int32_t& AAlignAt) const {
  AAlignAt = 0;
  if (!FCommandSpace) return false;
  return FSpaceType == TMathSpaceType::mstBreak || (FSpaceType == TMathSpaceType::mstDisplayBreak && IsDisplayStyle());
}

bool TMathSpaceAtom::IsOMMLAlignPoint() const { return FCommandSpace && FSpaceType == TMathSpaceType::mstAlignPoint; }

std::u16string TMathSpaceAtom::GetOMMLText() const {
  if (!FCommandSpace) return {};
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: return u" ";
    case TMathSpaceType::mstFigure: return u"\u2007";
    case TMathSpaceType::mstPunct: return u"\u2008";
    case TMathSpaceType::mstCustom: return FSize > 0 ? u" " : u"";
    default: return {};
  }
}

TOMMLDelimiter TMathSpaceAtom::GetOMMLDelimiter() const {
  if (HaveScripts()) return TOMMLDelimiter::odNone;
  switch (FDelimiterClass) {
    case TDelimiterClass::dcLeft: return TOMMLDelimiter::odOpen;
    case TDelimiterClass::dcMiddle: return TOMMLDelimiter::odSeparator;
    case TDelimiterClass::dcRight: return TOMMLDelimiter::odClose;
    case TDelimiterClass::dcNotDefine: break;
  }
  return TOMMLDelimiter::odNone;
}

std::u16string TMathSpaceAtom::BaseToText() const {
  if (!FCommandSpace) return {};
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal:
    case TMathSpaceType::mstFigure:
    case TMathSpaceType::mstPunct: return u" ";
    case TMathSpaceType::mstCustom: return FSize > 0 ? u" " : u"";
    default: return {};
  }
}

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
  return TMathAtom::SizeOfData() + SizeOfWriterBoolean() + 1 + SizeOfWriterInteger(FSize);
}

}  // namespace formulant
