// One formula: a document with one root list and the text it was made from.
#pragma once

#include "atoms/core/documents.h"
#include "glimmet/core/math_content.h"

namespace formulant {

class TMathSingleContent : public TCustomMathContent {
 public:
  explicit TMathSingleContent(TMathEquation* AOwner);

  TMathContentKind Kind() const override { return TMathContentKind::mckSingle; }
  TMathBlockType ContentBlockType() const override { return TMathBlockType::mbtSingleContent; }
  TMathDocument& Document() { return FDocument; }
  const TMathDocument& Document() const { return FDocument; }

  int32_t GetLinesCount() const override;
  // From a single content: its document. From paragraphs: one list (a list per paragraph
  // inside the root when there are several); the text is that of a lone paragraph, the
  // native LaTeX of several, and empty without paragraphs.
  void Assign(const TCustomMathContent& ASource) override;
  // The document; an empty stored text becomes the formula's LaTeX.
  void LoadData(TMathReader& AReader) override;
  void StoreData(TMathWriter& AWriter) const override { FDocument.StoreData(AWriter); }
  size_t SizeOfData() const override { return FDocument.SizeOfData(); }

  std::u16string AsText() const override { return FDocument.AsText(); }
  std::u16string AsLatex(TLatexCompartibleMode ACompartibleMode) const override;
  std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const override;
  std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const override;
  std::u16string AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale, int32_t ADpi,
                       int32_t AGap) override;

  void SetAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) override;
  void AddAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) override {
    SetAtomList(std::move(ATopAtom), AText);
  }
  bool IsValid() const override { return !FDocument.IsEmpty(); }

  void PrepareDraw(const TEquationLayoutInfo& ALayout) override;
  void Draw(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY) override;
  void DrawClipped(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY, const TRect& AClipRect) override;
  bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom) override;
  std::u16string GetText() const override { return FDocument.Text(); }
  void ApplyRootPropertiesToAll() override { ApplyRootProperties(FDocument.List()); }

 private:
  TMathDocument FDocument;
};

}  // namespace formulant
