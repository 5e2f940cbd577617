// Five decorations on one base that change how the base counts in the surrounding layout
// rather than what is drawn around it:
// - TMathSpecialClassAtom ("scl"): gives its base another TeX spacing class ("\mathbin"...).
// - TMathPhantomAtom ("pht"): keeps the room of its base but draws nothing; PhantomTypes
//   lists the dimensions that become 0 ("\phantom", "\vphantom", "\hphantom"...).
// - TMathSmashAtom ("smh"): draws its base with its height, depth or both set to 0.
// - TMathVCenterAtom ("vct"): centres its base vertically on the math axis.
// - TMathOverlapAtom ("ovl"): draws its base with no width, overlapping what follows, what
//   precedes, or half of each ("\mathrlap", "\mathclap", "\mathllap").
// Each of the four with a field stores it as one raw byte after the base record and offers
// it as a one-byte simple property.
//
// The layouts (zeroed dimensions, axis centring, overlap shift, the editor's phantom display)
// are the view infos of class_atoms_layout.h; the writers are in class_atoms_export.cpp;
// the caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/kinds/base_atom/base_atom.h"

namespace formulant {

class TMathSpecialClassAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"scl";

  explicit TMathSpecialClassAtom(TMathAtom* AOwner = nullptr, TMathAtomClass AAtomClass = TMathAtomClass::macOrd);
  static std::unique_ptr<TMathSpecialClassAtom> CreateAtom(TMathAtom* AOwner, TMathAtomClass AAtomClass);

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TMathAtomClass AtomClass() const { return FAtomClass; }
  void SetAtomClass(TMathAtomClass AValue) { FAtomClass = AValue; }

  // AtomClass on every side.
  TMathAtomClass GetAtomClass(int ASide) const override;
  // As an operator of class AtomClass: mlpAfter unless macOp; for macOp the own limits, or
  // over and under in the display styles.
  TMathLimitsPosition GetLimitsPosition() const override;
  // mlpAfter unless macOp; for macOp the own limits, or mlpOver.
  TMathLimitsPosition GetStaticLimitsPosition() const override;
  // With a base: the base is one, or the class is binary or relation.
  bool IsBreakAlignOperator() const override;

  // mspAtomClass: one byte.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;

  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                             TMathStringList& Packages) const override;
  std::u16string BaseToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) const override;
  std::u16string BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                            bool AOmitWordRunProperties) const override;

  void StoreData(TMathWriter& AWriter) const override;
  uint16_t LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  TMathAtomClass FAtomClass;
};

class TMathPhantomAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"pht";

  explicit TMathPhantomAtom(TMathAtom* AOwner = nullptr, TPhantomTypes APhantomTypes = {});
  static std::unique_ptr<TMathPhantomAtom> CreateAtom(TMathAtom* AOwner, TPhantomTypes APhantomTypes);

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  // The dimensions that are set to 0 ([] keeps all three).
  TPhantomTypes PhantomTypes() const { return FPhantomTypes; }
  void SetPhantomTypes(TPhantomTypes AValue) { FPhantomTypes = AValue; }

  TMathAtomClass GetAtomClass(int ASide) const override;

  // mspPhantomTypes: the set as one byte.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;

  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                             TMathStringList& Packages) const override;
  std::u16string BaseToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) const override;
  std::u16string BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                            bool AOmitWordRunProperties) const override;

  void StoreData(TMathWriter& AWriter) const override;
  uint16_t LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  TPhantomTypes FPhantomTypes;
};

class TMathSmashAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"smh";

  explicit TMathSmashAtom(TMathAtom* AOwner = nullptr, TSmashType ASmashType = TSmashType::stFull);
  static std::unique_ptr<TMathSmashAtom> CreateAtom(TMathAtom* AOwner, TSmashType ASmashType);

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TSmashType SmashType() const { return FSmashType; }
  void SetSmashType(TSmashType AValue) { FSmashType = AValue; }

  TMathAtomClass GetAtomClass(int ASide) const override;

  // mspSmashType: one byte.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;

  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                             TMathStringList& Packages) const override;
  std::u16string BaseToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) const override;
  std::u16string BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                            bool AOmitWordRunProperties) const override;

  void StoreData(TMathWriter& AWriter) const override;
  uint16_t LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  TSmashType FSmashType;
};

// No field of its own: the base-atom record and the base's class.
class TMathVCenterAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"vct";

  using TMathBaseAtom::TMathBaseAtom;

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                             TMathStringList& Packages) const override;
  std::u16string BaseToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) const override;
  std::u16string BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                            bool AOmitWordRunProperties) const override;
};

class TMathOverlapAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"ovl";

  explicit TMathOverlapAtom(TMathAtom* AOwner = nullptr, TOverlapType AOverlapType = TOverlapType::otRight);
  static std::unique_ptr<TMathOverlapAtom> CreateAtom(TMathAtom* AOwner, TOverlapType AOverlapType);

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TOverlapType OverlapType() const { return FOverlapType; }
  void SetOverlapType(TOverlapType AValue) { FOverlapType = AValue; }

  TMathAtomClass GetAtomClass(int ASide) const override;

  // mspOverlapType: one byte.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;

  // ---- export: the body; the base adds scripts, background, link and tool tip ----
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                             TMathStringList& Packages) const override;
  std::u16string BaseToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) const override;
  std::u16string BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                            bool AOmitWordRunProperties) const override;

  void StoreData(TMathWriter& AWriter) const override;
  uint16_t LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  TOverlapType FOverlapType;
};

}  // namespace formulant
