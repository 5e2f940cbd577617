// Several formulas, one per paragraph, stacked line under line; with left alignment the
// paragraphs that hold an align point are shifted so that their align points stand under
// each other, within the width limit.
#pragma once

#include "atoms/core/documents.h"
#include "glimmet/core/math_content.h"

namespace formulant {

class TMathMultipleContent : public TCustomMathContent {
 public:
  explicit TMathMultipleContent(TMathEquation* AOwner);

  TMathContentKind Kind() const override { return TMathContentKind::mckMultiple; }
  TMathBlockType ContentBlockType() const override { return TMathBlockType::mbtParaContent; }
  TMathParaDocument& Document() { return FDocument; }
  const TMathParaDocument& Document() const { return FDocument; }

  // The lines laid out by the last PrepareDraw.
  int32_t GetLinesCount() const override { return FLinesCount; }
  // From paragraphs: all of them. From a single content: one paragraph.
  void Assign(const TCustomMathContent& ASource) override;
  // The paragraphs; a missing or empty text becomes its paragraph's LaTeX.
  void LoadData(TMathReader& AReader) override;
  void StoreData(TMathWriter& AWriter) const override { FDocument.StoreData(AWriter); }
  size_t SizeOfData() const override { return FDocument.SizeOfData(); }

  std::u16string AsText() const override { return FDocument.AsText(); }
  std::u16string AsLatex(TLatexCompartibleMode ACompartibleMode) const override;
  std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const override;
  // An m:oMathPara justified as the properties' BreakAlign says.
  std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const override;
  std::u16string AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale, int32_t ADpi,
                       int32_t AGap) override;

  // Replaces every paragraph by the one list.
  void SetAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) override;
  // Appends a paragraph.
  void AddAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) override;
  bool IsValid() const override { return FDocument.Count() > 0; }

  void PrepareDraw(const TEquationLayoutInfo& ALayout) override;
  void Draw(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY) override;
  void DrawClipped(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY, const TRect& AClipRect) override;
  bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom) override;
  // The texts, each followed by CR LF.
  std::u16string GetText() const override;
  void ApplyRootPropertiesToAll() override;

 private:
  // Lays the paragraphs out with the width limit AMaxWidth.
  void LayOut(const TEquationLayoutInfo& ALayout, const TTeXSize& AMaxWidth);
  // The paragraph's native LaTeX without one pair of outer braces.
  std::u16string ListLatex(const TMathAtomList& AList) const;

  TMathParaDocument FDocument;
  int32_t FLinesCount = 0;
};

}  // namespace formulant
