#include "atoms/kinds/fenced/fenced.h"

#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"

namespace formulant {

void RegisterMathFencedAtomClass() { RegisterAtomClass(TMathFencedAtom::kClassTag, &CreateAtomOfKind<TMathFencedAtom>); }

TMathFencedAtom::TMathFencedAtom(TMathAtom* AOwner) : TMathAtom(AOwner) {}

TMathFencedAtom::~TMathFencedAtom() {
  // The items go before the base frees the infos and scripts.
  FList.clear();
}

std::unique_ptr<TMathAtom> TMathFencedAtom::NewInstance(TMathAtom* AOwner) const {
  return std::make_unique<TMathFencedAtom>(AOwner);
}

void TMathFencedAtom::DoAssign(const TMathAtom& ASource) {
  TMathAtom::DoAssign(ASource);
  const auto* source = dynamic_cast<const TMathFencedAtom*>(&ASource);
  if (!source) return;
  FLeftDelimiter = source->FLeftDelimiter;
  FRightDelimiter = source->FRightDelimiter;
  FSeparators = source->FSeparators;
  FSeparatorClass = source->FSeparatorClass;
  FDelimiterSize = source->FDelimiterSize;
  FCustomSize = source->FCustomSize;
  FCustomSizeEx = source->FCustomSizeEx;
  std::vector<std::unique_ptr<TMathAtom>> items;
  items.reserve(source->FList.size());
  for (const auto& item : source->FList) items.push_back(CloneAtom(item.get()));
  FList = std::move(items);
}

uint32_t TMathFencedAtom::GetSeparatorAt(int32_t AIndex) const {
  if (FSeparators.empty()) return 0;
  if (AIndex >= 0 && static_cast<size_t>(AIndex) < FSeparators.size()) return FSeparators[AIndex];
  return FSeparators.back();
}

// ---- sizing ----

void TMathFencedAtom::SetStretchDelimiter(TDelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstStretch;
  FDelimiterClass = TDelimiterClass::dcNotDefine;
}

void TMathFencedAtom::SetMatchDelimiter(TDelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstMatch;
  FDelimiterClass = TDelimiterClass::dcNotDefine;
}

void TMathFencedAtom::SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx, TDelimiterClass) {
  FDelimiterSize = TDelimiterSizeType::dstCustomSize;
  FCustomSize = ACustomSize;
  if (ACustomSize == TOperatorSize::osCustom) FCustomSizeEx = ACustomSizeEx;
  FDelimiterClass = TDelimiterClass::dcNotDefine;
}

// ---- items ----

TMathAtom* TMathFencedAtom::Item(int32_t AIndex) const {
  return (AIndex >= 0 && AIndex < Count()) ? FList[AIndex].get() : nullptr;
}

int32_t TMathFencedAtom::IndexOf(const TMathAtom* AAtom) const {
  if (!AAtom) return -1;
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i].get() == AAtom) return static_cast<int32_t>(i);
  return -1;
}

bool TMathFencedAtom::AddAtom(std::unique_ptr<TMathAtom>&& AAtom) { return InsertAtom(Count(), std::move(AAtom)); }

bool TMathFencedAtom::InsertAtom(int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AIndex < 0 || AIndex > Count() || !CanTake(AAtom.get())) return false;
  Adopt(AAtom.get());
  FList.insert(FList.begin() + AIndex, std::move(AAtom));
  return true;
}

std::unique_ptr<TMathAtom> TMathFencedAtom::RemoveAtom(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  std::unique_ptr<TMathAtom> atom = std::move(FList[AIndex]);
  FList.erase(FList.begin() + AIndex);
  Detach(atom.get());
  return atom;
}

// ---- children ----

bool TMathFencedAtom::HaveChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::HaveChild(AChildType, AIndex);
  return AIndex == -1 || Item(AIndex) != nullptr;
}

TMathAtom* TMathFencedAtom::GetChild(TMathChildType AChildType, int32_t AIndex) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChild(AChildType, AIndex);
  return Item(AIndex);
}

bool TMathFencedAtom::AddChild(TMathChildType AChildType, int32_t AIndex, std::unique_ptr<TMathAtom>&& AAtom) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
  return InsertAtom(AIndex, std::move(AAtom));
}

std::unique_ptr<TMathAtom> TMathFencedAtom::RemoveChild(TMathChildType AChildType, int32_t AIndex) {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::RemoveChild(AChildType, AIndex);
  return RemoveAtom(AIndex);
}

int32_t TMathFencedAtom::GetChildCount(TMathChildType AChildType) const {
  if (AChildType != TMathChildType::mctItem) return TMathAtom::GetChildCount(AChildType);
  return Count();
}

std::unique_ptr<TMathAtom> TMathFencedAtom::ReplaceAtom(TMathAtom* AAtom, std::unique_ptr<TMathAtom>& ANewAtom) {
  if (std::unique_ptr<TMathAtom> old = TMathAtom::ReplaceAtom(AAtom, ANewAtom)) return old;
  const int32_t index = IndexOf(AAtom);
  if (index < 0) return nullptr;
  if (ANewAtom.get() == AAtom) {
    // Already in place: the fence keeps its one owner.
    (void)ANewAtom.release();
    return nullptr;
  }
  if (ANewAtom && !CanTake(ANewAtom.get())) return nullptr;
  std::unique_ptr<TMathAtom> old = std::move(FList[index]);
  Detach(old.get());
  Adopt(ANewAtom.get());
  FList[index] = std::move(ANewAtom);
  return old;
}

// ---- overrides ----

TMathAtomClass TMathFencedAtom::GetAtomClass(int ASide) const {
  if (HaveScripts()) return TMathAtomClass::macOrd;
  if (ASide == 1) {
    if (FLeftDelimiter != 0) return TMathAtomClass::macOpen;
    if (!FList.empty() && FList.front()) return FList.front()->GetAtomClass(1);
  } else if (ASide == 2) {
    if (FRightDelimiter != 0) return TMathAtomClass::macClose;
    if (!FList.empty() && FList.back()) return FList.back()->GetAtomClass(2);
  }
  return TMathAtomClass::macOrd;
}

bool TMathFencedAtom::ForEachChild(TMathChildProc AProc) { return VisitChildItems(FList, AProc); }

TMathChildPos TMathFencedAtom::FindChildPos(const TMathAtom* AAtom) const {
  TMathChildPos pos = TMathAtom::FindChildPos(AAtom);
  pos.X = IndexOfItemOwning(FList, AAtom);
  return pos;
}

TMathChildPos TMathFencedAtom::GetChildPos(const TMathAtom* AAtom) const {
  TMathChildPos pos = TMathAtom::GetChildPos(AAtom);
  pos.X = IndexOf(AAtom);
  return pos;
}

// ---- normalisation ----

void TMathFencedAtom::Normalize(bool AFindFenced) {
  TMathAtom::Normalize(AFindFenced);
  for (auto& slot : FList) {
    std::unique_ptr<TMathAtom> normal = NormalizeChildOrPlaceholder(std::move(slot), AFindFenced);
    Adopt(normal.get());
    slot = std::move(normal);
  }
}

// ---- simple properties ----

bool TMathFencedAtom::HasSimpleProperty(TMathAtomSimpleProperty AProperty) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspLeftDelimiter:
    case TMathAtomSimpleProperty::mspRightDelimiter:
    case TMathAtomSimpleProperty::mspSeparators:
    case TMathAtomSimpleProperty::mspSeparatorClass:
    case TMathAtomSimpleProperty::mspDelimiterSize: return true;
    default: return TMathAtom::HasSimpleProperty(AProperty);
  }
}

void TMathFencedAtom::GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspLeftDelimiter: AValue = CodePointToBytes(FLeftDelimiter); return;
    case TMathAtomSimpleProperty::mspRightDelimiter: AValue = CodePointToBytes(FRightDelimiter); return;
    case TMathAtomSimpleProperty::mspSeparators:
      // No separators give no bytes.
      AValue.clear();
      for (uint32_t separator : FSeparators) {
        const TBytes bytes = CodePointToBytes(separator);
        AValue.insert(AValue.end(), bytes.begin(), bytes.end());
      }
      return;
    case TMathAtomSimpleProperty::mspSeparatorClass: AValue = EnumToBytes(FSeparatorClass); return;
    case TMathAtomSimpleProperty::mspDelimiterSize:
      AValue = {static_cast<uint8_t>(FDelimiterSize), static_cast<uint8_t>(FCustomSize)};
      AppendTeXSizeBytes(AValue, FCustomSizeEx);
      return;
    default: TMathAtom::GetSimpleProperty(AProperty, AIndex, AValue); return;
  }
}

void TMathFencedAtom::SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) {
  switch (AProperty) {
    case TMathAtomSimpleProperty::mspLeftDelimiter: FLeftDelimiter = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspRightDelimiter: FRightDelimiter = BytesToCodePoint(AValue); return;
    case TMathAtomSimpleProperty::mspSeparators: {
      // Whole groups of four bytes only; fewer than four bytes set no separators. Every code
      // point is checked before anything changes.
      std::vector<uint32_t> separators;
      for (size_t at = 0; at + 4 <= AValue.size(); at += 4)
        separators.push_back(BytesToCodePoint(TBytes(AValue.begin() + static_cast<std::ptrdiff_t>(at),
                                                      AValue.begin() + static_cast<std::ptrdiff_t>(at + 4))));
      FSeparators = std::move(separators);
      return;
    }
    case TMathAtomSimpleProperty::mspSeparatorClass:
      FSeparatorClass = BytesToEnum(AValue, TMathAtomClass::macSpace);
      return;
    case TMathAtomSimpleProperty::mspDelimiterSize: {
      NeedBytes(AValue, kDelimSizeByteSize);
      const auto delimiterSize = BytesToEnum(TBytes{AValue[0]}, TDelimiterSizeType::dstCustomSize);
      const auto customSize = BytesToEnum(TBytes{AValue[1]}, TOperatorSize::osCustom);
      const TTeXSize customSizeEx = ReadTeXSizeBytes(AValue, 2);
      FDelimiterSize = delimiterSize;
      FCustomSize = customSize;
      FCustomSizeEx = customSizeEx;
      return;
    }
    default: TMathAtom::SetSimpleProperty(AProperty, AIndex, AValue); return;
  }
}

// ---- native stream ----

void TMathFencedAtom::StoreData(TMathWriter& AWriter) const {
  TMathAtom::StoreData(AWriter);
  AWriter.WriteUInt32(FLeftDelimiter);
  AWriter.WriteUInt32(FRightDelimiter);
  AWriter.WriteInteger(static_cast<int32_t>(FSeparators.size()));
  for (uint32_t separator : FSeparators) AWriter.WriteUInt32(separator);
  AWriter.WriteEnum(FSeparatorClass);
  AWriter.WriteEnum(FDelimiterSize);
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    AWriter.WriteEnum(FCustomSize);
    if (FCustomSize == TOperatorSize::osCustom) FCustomSizeEx.StoreData(AWriter);
  }
  AWriter.WriteInteger(Count());
  for (const auto& item : FList) StoreAtom(AWriter, item.get());
}

uint16_t TMathFencedAtom::LoadData(TMathReader& AReader) {
  const uint16_t version = TMathAtom::LoadData(AReader);
  // Everything is read aside and taken over only when the whole record is there.
  const uint32_t left = ReadCodePoint(AReader);
  const uint32_t right = ReadCodePoint(AReader);
  const int32_t separatorCount = ReadItemCount(AReader);
  std::vector<uint32_t> separators;
  for (int32_t i = 0; i < separatorCount; ++i) separators.push_back(ReadCodePoint(AReader));
  const auto separatorClass = AReader.ReadEnum(TMathAtomClass::macSpace);
  const auto delimiterSize = AReader.ReadEnum(TDelimiterSizeType::dstCustomSize);
  TOperatorSize customSize = FCustomSize;
  TTeXSize customSizeEx = FCustomSizeEx;
  if (delimiterSize == TDelimiterSizeType::dstCustomSize) {
    customSize = AReader.ReadEnum(TOperatorSize::osCustom);
    if (customSize == TOperatorSize::osCustom) customSizeEx.LoadData(AReader);
  }
  const int32_t count = ReadItemCount(AReader);
  std::vector<std::unique_ptr<TMathAtom>> items;
  // An absent item record leaves its slot empty, as the writer wrote it.
  for (int32_t i = 0; i < count; ++i) items.push_back(LoadAtom(AReader));
  FLeftDelimiter = left;
  FRightDelimiter = right;
  FSeparators = std::move(separators);
  FSeparatorClass = separatorClass;
  FDelimiterSize = delimiterSize;
  FCustomSize = customSize;
  FCustomSizeEx = customSizeEx;
  for (auto& item : items) Adopt(item.get());
  FList = std::move(items);
  return version;
}

size_t TMathFencedAtom::SizeOfData() const {
  size_t size = TMathAtom::SizeOfData() + 10 + SizeOfWriterInteger(static_cast<int32_t>(FSeparators.size())) +
                4 * FSeparators.size() + SizeOfWriterInteger(Count());
  if (FDelimiterSize == TDelimiterSizeType::dstCustomSize) {
    size += 1;
    if (FCustomSize == TOperatorSize::osCustom) size += static_cast<size_t>(FCustomSizeEx.SizeOfData());
  }
  for (const auto& item : FList) size += SizeOfAtom(item.get());
  return size;
}

// ---- export ----

namespace {

// The class letters of the native option text.
char16_t ClassLetter(TMathAtomClass AClass) {
  static constexpr char16_t kLetters[] = u"dpbrofcnis";
  const auto i = static_cast<size_t>(AClass);
  return i < 10 ? kLetters[i] : u'f';
}

// A delimiter of the native option text: its symbol, "." for none.
std::u16string NativeDelimiter(uint32_t ACode, TMathStringList& Packages) {
  if (ACode == 0) return u".";
  return SymbolToLatex(ACode, TLatexCompartibleMode::lcmNative, &Packages);
}

// The code point as UTF-16; nothing for 0.
void AppendCodePoint(std::u16string& AText, uint32_t ACode) {
  if (ACode != 0) AppendUCS4Char(AText, ACode);
}

}  // namespace

std::u16string TMathFencedAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                            TMathStringList& Defines, TMathStringList& Packages) const {
  std::u16string s;
  if (CompartibleMode == TLatexCompartibleMode::lcmNative) {
    const std::u16string sizeText =
        FDelimiterSize == TDelimiterSizeType::dstCustomSize && FCustomSize == TOperatorSize::osCustom
            ? FCustomSizeEx.ToLatex()
            : std::u16string();
    s = DelimiterSizeTypeToLatex(FDelimiterSize, FCustomSize, sizeText);
    s += u"\\fenced";
    // The options from their end: trailing defaults are left out.
    std::u16string seps;
    if (!(FSeparators.size() == 1 && FSeparators[0] == kDefaultSeparator))
      for (uint32_t sep : FSeparators) seps += NativeDelimiter(sep, Packages);
    std::u16string options = seps;
    if (FSeparatorClass != TMathAtomClass::macFence || !options.empty())
      options.insert(options.begin(), ClassLetter(FSeparatorClass));
    if (FRightDelimiter != kDefaultRightDelimiter || !options.empty())
      options.insert(0, NativeDelimiter(FRightDelimiter, Packages));
    if (FLeftDelimiter != kDefaultLeftDelimiter || !options.empty())
      options.insert(0, NativeDelimiter(FLeftDelimiter, Packages));
    if (!options.empty()) s += u"[" + options + u"]";
    for (const auto& item : FList)
      if (item) s += AtomToLatexGroup(item.get(), CompartibleMode, Defines, Packages);
    s += u" \\endfenced";
  } else {
    // One delimiter or separator: the sizing command, then the character. A code point 0
    // writes no character: the null delimiter "." of a sizing command stands for it, and
    // at the normal size nothing does.
    auto delimiter = [&](uint32_t code, TDelimiterClass kind) {
      std::u16string cmd;
      switch (FDelimiterSize) {
        case TDelimiterSizeType::dstStretch:
        case TDelimiterSizeType::dstMatch: cmd = DelimiterClassToLatex(kind, code, CompartibleMode); break;
        case TDelimiterSizeType::dstCustomSize:
          cmd = BigDelimiterToLatex(FCustomSize, kind, code, CompartibleMode, {});
          break;
        default: break;
      }
      if (code == 0) return cmd;
      const std::u16string sym = SymbolToLatex(code, CompartibleMode, &Packages);
      if (!cmd.empty() && StartsWithLatinLetter(sym)) cmd += u' ';
      return cmd + sym;
    };
    s = delimiter(FLeftDelimiter, TDelimiterClass::dcLeft) + u" ";
    for (size_t i = 0; i < FList.size(); ++i) {
      if (FList[i]) s += AtomToLatexGroup(FList[i].get(), CompartibleMode, Defines, Packages) + u" ";
      if (i + 1 < FList.size())
        s += delimiter(GetSeparatorAt(static_cast<int32_t>(i)), TDelimiterClass::dcMiddle) + u" ";
    }
    s += delimiter(FRightDelimiter, TDelimiterClass::dcRight);
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathFencedAtom::BaseToMathML(bool, bool AOfficeStyle, bool AWithHref) const {
  std::u16string s;
  if (AOfficeStyle) {
    s = u"<mfenced open=\"" + EscapeXmlChar(FLeftDelimiter) + u"\" close=\"" + EscapeXmlChar(FRightDelimiter) +
        u"\" separators=\"";
    for (uint32_t sep : FSeparators) s += EscapeXmlChar(sep);
    s += u"\"";
    if (AWithHref) s += GetMathMLHrefAttr();
    s += u">";
    // An empty slot keeps its place among the items (the separators count them).
    for (const auto& item : FList)
      s += item ? AtomToMathMLGroup(item.get(), true, AOfficeStyle) : std::u16string(u"<mrow></mrow>");
    s += u"</mfenced>";
    return s;
  }
  std::u16string size;
  switch (FDelimiterSize) {
    case TDelimiterSizeType::dstStretch: size = u" stretchy=\"true\" symmetric=\"true\""; break;
    case TDelimiterSizeType::dstMatch: size = u" stretchy=\"true\" symmetric=\"false\""; break;
    case TDelimiterSizeType::dstCustomSize: {
      const TMathMLSize length =
          FCustomSize == TOperatorSize::osCustom
              ? TMathMLSize::FromTeXSize(FCustomSizeEx, false, TMathConst::mcAxisHeight)
              : TMathMLSize::GetSize(GetOperatorSizeFactor(FCustomSize), TMathMLUnit::mmuEm,
                                     TMathValueType::mvtExact);
      const std::u16string l = length.ToMathML(false);
      size = u" stretchy=\"true\" minsize=\"" + l + u"\" maxsize=\"" + l + u"\"";
      break;
    }
    default: size = u" stretchy=\"false\""; break;
  }
  s = u"<mrow><mo fence=\"true\" form=\"prefix\"" + size + u">" + EscapeXmlChar(FLeftDelimiter) + u"</mo>";
  for (size_t i = 0; i < FList.size(); ++i) {
    s += AtomToMathMLGroup(FList[i].get(), false, AOfficeStyle);
    if (i + 1 < FList.size())
      s += u"<mo separator=\"true\" form=\"infix\"" + size + u">" +
           EscapeXmlChar(GetSeparatorAt(static_cast<int32_t>(i))) + u"</mo>";
  }
  s += u"<mo fence=\"true\" form=\"postfix\"" + size + u">" + EscapeXmlChar(FRightDelimiter) + u"</mo></mrow>";
  return s;
}

std::u16string TMathFencedAtom::BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                           std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                           bool ATopAtom, bool AOmitWordRunProperties) const {
  std::u16string s = u"<m:d><m:dPr><m:begChr m:val=\"" + EscapeXmlChar(FLeftDelimiter) + u"\"/><m:sepChr m:val=\"" +
                     EscapeXmlChar(Separator()) + u"\"/><m:endChr m:val=\"" + EscapeXmlChar(FRightDelimiter) +
                     u"\"/>";
  switch (FDelimiterSize) {
    case TDelimiterSizeType::dstStretch: s += u"<m:grow m:val=\"1\"/><m:shp m:val=\"centered\"/>"; break;
    case TDelimiterSizeType::dstMatch: s += u"<m:grow m:val=\"1\"/><m:shp m:val=\"match\"/>"; break;
    default: s += u"<m:grow m:val=\"0\"/>"; break;
  }
  if (!AOmitWordRunProperties) s += GetOMMLCtrlPr(ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
  s += u"</m:dPr>";
  for (const auto& item : FList) {
    s += u"<m:e>";
    if (item) s += item->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble);
    s += u"</m:e>";
  }
  s += u"</m:d>";
  return s;
}

std::u16string TMathFencedAtom::BaseToText() const {
  std::u16string s;
  AppendCodePoint(s, FLeftDelimiter);
  for (size_t i = 0; i < FList.size(); ++i) {
    if (FList[i]) s += FList[i]->ToText();
    if (i + 1 < FList.size()) {
      const uint32_t sep = GetSeparatorAt(static_cast<int32_t>(i));
      if (sep == 0)
        s += u' ';
      else
        AppendCodePoint(s, sep);
    }
  }
  AppendCodePoint(s, FRightDelimiter);
  return s;
}

}  // namespace formulant
