// The bar atom: one horizontal rule over its base ("\overline") or under it ("\underline"),
// a decoration on one base. The rule's thickness, its gap to the base and the clearance
// beyond it come from the font's overbar and underbar constants. Stored under the tag "bar".
//
// The model, properties and record live in bar.cpp, the writers in bar_export.cpp, the
// layout and drawing in bar_layout.*; the caret stops are the base atom's.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "atoms/kinds/base_atom/base_atom.h"

namespace formulant {

class TMathBarAtom : public TMathBaseAtom {
 public:
  static constexpr std::u16string_view kClassTag = u"bar";

  // An overbar, still without a base.
  explicit TMathBarAtom(TMathAtom* AOwner = nullptr);
  static std::unique_ptr<TMathBarAtom> CreateAtom(TMathAtom* AOwner, TBarType ABarType);

  std::u16string_view GetClassTag() const override { return kClassTag; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override;
  // TMathBarViewInfo (atoms/bar_layout.h); the edit info is the base atom's.
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

  TBarType BarType() const { return FBarType; }
  // The base's style follows the change.
  void SetBarType(TBarType AValue);

  // Under an overbar the base is set in the cramped form of the bar's style; an underbar's
  // base keeps the style.
  TMathStyle GetChildStyle(const TMathAtom* AChild) const override;

  // "\\overline" or "\\underline" and the base as a group.
  std::u16string BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                             TMathStringList& Packages) const override;
  // "mover" with a macron or "munder" with a low line, neither an accent.
  std::u16string BaseToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AWithHref) const override;
  // "m:bar" at the top or the bottom.
  std::u16string BaseToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                            std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                            bool AOmitWordRunProperties) const override;

  // mspBarType: one byte.
  bool HasSimpleProperty(TMathAtomSimpleProperty AProperty) const override;
  void GetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, TBytes& AValue) const override;
  void SetSimpleProperty(TMathAtomSimpleProperty AProperty, int32_t AIndex, const TBytes& AValue) override;

  // After the base atom's part: the bar type as one raw byte.
  void StoreData(TMathWriter& AWriter) const override;
  uint16_t LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

 protected:
  void DoAssign(const TMathAtom& ASource) override;

 private:
  TBarType FBarType = TBarType::btOverbar;
};

}  // namespace formulant
