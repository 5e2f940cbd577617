/*
 * Keeps the whole formula as one atom list with its source text beside it. Whenever the list is
 * replaced, root properties are applied first and the text is settled afterwards, because a
 * missing text is written from the finished list. Layout goes to the list itself, and the
 * rectangle it returns shifts both drawing and hit testing. The display flag, width limit and
 * fonts are read from the owning equation at each call.
 */
#include "glimmet/core/single_content.h"

#include "atoms/list/list_layout.h"
#include "glimmet/core/math_equation.h"
#include "glimmet/core/multiple_content.h"

namespace formulant {

TMathSingleContent::TMathSingleContent(TMathEquation* AOwner) : TCustomMathContent(AOwner) {}

// Asks the list each time, so the count is that of its latest layout.
int32_t TMathSingleContent::GetLinesCount() const { return FDocument.List().GetListViewInfo()->LinesCount(); }

void TMathSingleContent::Assign(const TCustomMathContent& ASource) {
  if (&ASource == this) return;
  if (const auto* single = dynamic_cast<const TMathSingleContent*>(&ASource)) {
    FDocument.Assign(single->FDocument);
    ApplyRootPropertiesToAll();
    return;
  }
  const auto* multiple = dynamic_cast<const TMathMultipleContent*>(&ASource);
  // A source of any other kind changes nothing.
  if (!multiple) return;
  const TMathParaDocument& paragraphs = multiple->Document();
  FDocument.Clear();
  FDocument.Assign(paragraphs);
  ApplyRootPropertiesToAll();
  // A lone paragraph keeps its text as it was entered. Several paragraphs have no common source
  // text, so one is written from the merged list, which is why this follows the document's Assign.
  if (paragraphs.Count() == 0)
    FDocument.SetText(u"");
  else if (paragraphs.Count() == 1)
    FDocument.SetText(paragraphs.Texts().empty() ? std::u16string() : paragraphs.Texts()[0]);
  else
    FDocument.SetText(AsLatex(TLatexCompartibleMode::lcmNative));
}

void TMathSingleContent::LoadData(TMathReader& AReader) {
  FDocument.LoadData(AReader);
  ApplyRootPropertiesToAll();
  // A stream may hold an empty text; it is then written from the atoms just loaded.
  if (FDocument.Text().empty()) FDocument.SetText(AsLatex(TLatexCompartibleMode::lcmNative));
}

std::u16string TMathSingleContent::AsLatex(TLatexCompartibleMode ACompartibleMode) const {
  return FDocument.AsLatex(ACompartibleMode, FOwner->DisplayInline());
}

std::u16string TMathSingleContent::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const {
  return FDocument.AsMathML(AGenerateXMLHeader, AOfficeStyle, FOwner->DisplayInline());
}

std::u16string TMathSingleContent::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const {
  const TEquationProperties& properties = FOwner->Properties();
  return FDocument.AsOMML(AGenerateXMLHeader, AGenerateNamespaces, properties.GetFontname(),
                          properties.GetFontsizeDouble());
}

std::u16string TMathSingleContent::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale, int32_t ADpi,
                                         int32_t AGap) {
  // The document lays out a copy: the layout kept for drawing stays as it is.
  return FDocument.AsSVG(AGenerateXMLHeader, AGenerateSVGTag, FOwner->Properties(), FOwner->InfinityWidth(),
                         FOwner->MaxWidth(), AScale, ADpi, AGap);
}

void TMathSingleContent::SetAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) {
  // The document takes the list over here, before AsLatex below has to read it.
  FDocument.AdoptList(std::move(ATopAtom));
  ApplyRootPropertiesToAll();
  if (AText.empty())
    FDocument.SetText(AsLatex(TLatexCompartibleMode::lcmNative));
  else
    FDocument.SetText(AText);
}

void TMathSingleContent::PrepareDraw(const TEquationLayoutInfo& ALayout) {
  TLayoutData box;
  // PrepareList fills both box and FRect; Draw and HitTest rely on them, so this runs before
  // either.
  FDocument.List().GetListViewInfo()->PrepareList(ALayout, FOwner->InfinityWidth(), FOwner->MaxWidth(), box, FRect);
  UpdateLayout(box);
}

void TMathSingleContent::Draw(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY) {
  // The left edge of the rectangle lands on AX: with Left -2 and AX 10, drawing starts at 12.
  FDocument.List().GetListViewInfo()->DrawList(AX - FRect.Left, AY, ALayout);
}

void TMathSingleContent::DrawClipped(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY,
                                     const TRect& AClipRect) {
  FDocument.List().GetListViewInfo()->DrawListClipped(AX - FRect.Left, AY, ALayout, AClipRect);
}

bool TMathSingleContent::HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom) {
  // The reverse of the shift in Draw: with Left -2 and height 15, the point (12, 5) is looked up
  // at (10, -10).
  return FDocument.List().GetListViewInfo()->HitTest(AX + FRect.Left, AY - FLayout.Height, AAtom);
}

}  // namespace formulant
