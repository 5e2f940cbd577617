/*
 * Stacks several formulas as paragraphs and keeps one source text beside each. LayOut gathers the
 * lines of all paragraphs, places them downward from the first baseline, moves them sideways by
 * align point or alignment, and only then shifts their atoms. The resulting box and bounding
 * rectangle are what drawing and hit testing use, so a layout must come before either. SVG output
 * runs the same layout at its own resolution and restores the line count afterwards.
 */
#include "glimmet/core/multiple_content.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "atoms/list/list_layout.h"
#include "foundations/text/string_list.h"
#include "foundations/writers/latex_text.h"
#include "glimmet/core/math_equation.h"
#include "glimmet/core/single_content.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant {

namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

// Working data of the layout: one paragraph's lines and where its align point stands.
struct TLineInfoEx {
  std::unique_ptr<TLines> List;
  bool HaveAlign = false;
  // Where several lines of a paragraph have an align point, the last one counts.
  int32_t AlignOffset = 0;
  // The furthest right edge among the paragraph's lines, their own OffsetX included.
  int32_t ListWidth = 0;
};

// The paragraph justification of an OMML formula.
std::u16string_view OMMLAlign(TAtomAlign AAlign, bool ACentered) {
  // Centre and right are decided by the alignment alone; ACentered matters only for the default
  // and left cases, which leave the switch.
  switch (AAlign) {
    case TAtomAlign::aaCenter: return u"center";
    case TAtomAlign::aaRight: return u"right";
    case TAtomAlign::aaDefault:
    case TAtomAlign::aaLeft: break;
  }
  return ACentered ? u"centerGroup" : u"left";
}

}  // namespace

TMathMultipleContent::TMathMultipleContent(TMathEquation* AOwner) : TCustomMathContent(AOwner) {}

// The definitions the atoms need are put in front, each followed by a space, so the text can be
// read back by itself. The packages are collected because ToLatex asks for them, and are not used.
std::u16string TMathMultipleContent::ListLatex(const TMathAtomList& AList) const {
  TMathStringList defines;
  TMathStringList packages;
  const std::u16string latex = AList.ToLatex(false, TLatexCompartibleMode::lcmNative, defines, packages);
  std::u16string prefix;
  for (const std::u16string& define : defines) prefix += define + u" ";
  return RemoveOuterBraces(prefix + latex);
}

void TMathMultipleContent::Assign(const TCustomMathContent& ASource) {
  if (&ASource == this) return;
  if (const auto* multiple = dynamic_cast<const TMathMultipleContent*>(&ASource)) {
    FDocument.Assign(multiple->FDocument);
    ApplyRootPropertiesToAll();
    return;
  }
  const auto* single = dynamic_cast<const TMathSingleContent*>(&ASource);
  // A source of another kind leaves the paragraphs as they were.
  if (!single) return;
  FDocument.Assign(single->Document());
  ApplyRootPropertiesToAll();
}

void TMathMultipleContent::LoadData(TMathReader& AReader) {
  FDocument.LoadData(AReader);
  std::vector<std::u16string>& texts = FDocument.Texts();
  // Afterwards each paragraph has a text. With three paragraphs and the texts "a" and "", the
  // second is filled in and the third appended; as i rises by one, an append always lands at index
  // i.
  for (int32_t i = 0; i < FDocument.Count(); ++i) {
    TMathAtomList& list = *FDocument.GetList(i);
    ApplyRootProperties(list);
    if (static_cast<size_t>(i) >= texts.size())
      texts.push_back(ListLatex(list));
    else if (texts[i].empty())
      texts[i] = ListLatex(list);
  }
}

std::u16string TMathMultipleContent::AsLatex(TLatexCompartibleMode ACompartibleMode) const {
  return FDocument.AsLatex(ACompartibleMode, FOwner->DisplayInline());
}

std::u16string TMathMultipleContent::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const {
  return FDocument.AsMathML(AGenerateXMLHeader, AOfficeStyle, FOwner->DisplayInline());
}

std::u16string TMathMultipleContent::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const {
  const TEquationProperties& properties = FOwner->Properties();
  return FDocument.AsOMML(AGenerateXMLHeader, AGenerateNamespaces,
                          OMMLAlign(properties.GetBreakAlign(), FDocument.Centered()), properties.GetFontname(),
                          properties.GetFontsizeDouble());
}

// The old paragraphs go first, so a null or non-root list, which AddAtomList refuses, leaves the
// content empty.
void TMathMultipleContent::SetAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) {
  FDocument.Clear();
  FDocument.Texts().clear();
  AddAtomList(std::move(ATopAtom), AText);
}

void TMathMultipleContent::AddAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) {
  if (!ATopAtom || !ATopAtom->IsRoot()) return;
  ApplyRootProperties(*ATopAtom);
  // The text is made while the list is still held here; the move below empties ATopAtom.
  std::u16string text = AText.empty() ? ListLatex(*ATopAtom) : std::u16string(AText);
  // The texts follow the paragraphs one to one.
  FDocument.Texts().resize(static_cast<size_t>(FDocument.Count()));
  // A list the document refuses adds no text either, which keeps the two sequences the same
  // length.
  if (FDocument.AddList(std::move(ATopAtom))) FDocument.Texts().push_back(std::move(text));
}

void TMathMultipleContent::ApplyRootPropertiesToAll() {
  for (const auto& list : FDocument.Lists()) ApplyRootProperties(*list);
}

std::u16string TMathMultipleContent::GetText() const {
  std::u16string s;
  for (const std::u16string& text : FDocument.Texts()) s += text + std::u16string(kCrLf);
  return s;
}

void TMathMultipleContent::PrepareDraw(const TEquationLayoutInfo& ALayout) { LayOut(ALayout, FOwner->MaxWidth()); }

// No paragraph gives an empty layout, and a single one is left to its own list layout. With more,
// the raw lines of each are collected and arranged here. AMaxWidth is a parameter because AsSVG
// passes a scaled limit.
void TMathMultipleContent::LayOut(const TEquationLayoutInfo& ALayout, const TTeXSize& AMaxWidth) {
  const TEquationProperties& properties = FOwner->Properties();
  const TAtomAlign align = properties.GetBreakAlign();
  // Cleared first, so the early return for an empty document leaves no measures of an older
  // layout.
  FLayout = {};
  FRect = {};
  FLinesCount = 0;
  const bool infinity = FOwner->InfinityWidth();
  const TTeXSize& maxWidth = AMaxWidth;
  // From here on 0 means no limit.
  const int32_t maxPx = infinity ? 0 : std::max(0, maxWidth.DefaultSize(ALayout));

  if (FDocument.Count() == 0) return;
  if (FDocument.Count() == 1) {
    TLayoutData box;
    FDocument.GetList(0)->GetListViewInfo()->PrepareList(ALayout, infinity, maxWidth, box, FRect);
    UpdateLayout(box);
    FLinesCount = FDocument.GetList(0)->GetListViewInfo()->LinesCount();
    return;
  }

  std::vector<TLineInfoEx> records;
  for (const auto& list : FDocument.Lists()) {
    std::unique_ptr<TLines> lines = list->GetListViewInfo()->GetRawList(ALayout, infinity, maxWidth);
    // Paragraphs without lines are skipped, so records can be shorter than the document and each
    // record has at least one line.
    if (!lines || lines->Count() == 0) continue;
    FLinesCount += lines->Count();
    records.push_back({std::move(lines)});
  }

  TLayoutData acc;
  // One line in total means exactly one record, so front() exists.
  if (FLinesCount == 1) {
    TLineInfo& line = *records.front().List->Line(0);
    acc = line.LineLayout;
    line.OffsetAtoms();
  } else if (FLinesCount > 1) {
    const int32_t shift = properties.GetLineShift().DefaultSize(ALayout);
    const int32_t gap = properties.GetLineGap().DefaultSize(ALayout);
    // Summed in 64 bits and clamped when stored, so a very tall stack cannot overflow OffsetY.
    int64_t y = 0;
    int32_t prevDepth = 0;
    bool anyAlign = false;
    bool first = true;
    for (TLineInfoEx& record : records) {
      record.HaveAlign = false;
      record.AlignOffset = 0;
      record.ListWidth = 0;
      for (const auto& line : record.List->Items()) {
        const int32_t right = SaturatingAdd(line->LineLayout.Width, line->OffsetX);
        acc.Width = std::max(acc.Width, right);
        record.ListWidth = std::max(record.ListWidth, right);
        if (!first) {
          // Baselines stand at least shift apart, and further when the lines need room. With shift
          // 20, gap 2 and a previous depth of 5, a line of height 12 needs 19 and moves down 20,
          // while one of height 18 moves down 25.
          y += std::max<int64_t>(shift, int64_t{line->LineLayout.Height} + prevDepth + gap);
          line->OffsetY = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
          // The box is measured from the first baseline: its height is the first line's, and its
          // depth ends up as the last line's depth plus that line's offset.
          acc.Depth = SaturatingAdd(line->LineLayout.Depth, line->OffsetY);
        } else {
          acc.Height = line->LineLayout.Height;
          acc.Depth = line->LineLayout.Depth;
        }
        first = false;
        int32_t offset = 0;
        if (line->HaveAlignPoint(offset)) {
          record.AlignOffset = offset;
          record.HaveAlign = true;
        }
        prevDepth = line->LineLayout.Depth;
      }
      anyAlign = anyAlign || record.HaveAlign;
    }

    // Each paragraph with an align point moves right as a whole until its point reaches the
    // furthest one; paragraphs without one stay put.
    if (align == TAtomAlign::aaLeft && anyAlign) {
      int32_t maxAlign = 0;
      int32_t maxRest = 0;
      for (const TLineInfoEx& record : records) {
        if (!record.HaveAlign) continue;
        maxAlign = std::max(maxAlign, record.AlignOffset);
        maxRest = std::max(maxRest, SaturatingSub(record.ListWidth, record.AlignOffset));
      }
      for (TLineInfoEx& record : records) {
        if (!record.HaveAlign) continue;
        int32_t d = SaturatingSub(maxAlign, record.AlignOffset);
        // When the aligned paragraphs would reach the limit, a shift may use only the room its
        // paragraph has left. With limit 100, align offsets 30 and 50 and widths 90 and 80, the
        // sum is 50 + 60 = 110, so the first moves 10 instead of 20.
        if (maxPx != 0 && int64_t{maxAlign} + maxRest >= maxPx) d = std::min(d, SaturatingSub(maxPx, record.ListWidth));
        // A paragraph already wider than the limit would get a negative shift; it stays where it
        // is.
        d = std::max(d, 0);
        for (const auto& line : record.List->Items()) line->OffsetX = SaturatingAdd(line->OffsetX, d);
      }
      // The shifts can push lines past the width measured before, so it is taken again.
      for (const TLineInfoEx& record : records)
        for (const auto& line : record.List->Items())
          acc.Width = std::max(acc.Width, SaturatingAdd(line->LineLayout.Width, line->OffsetX));
    } else {
      // Lines are aligned within the widest line, or within the limit when that is smaller.
      const int32_t w = maxPx != 0 ? std::min(acc.Width, maxPx) : acc.Width;
      const TAutoWrapType wrap = properties.GetAutoWrapType();
      for (const TLineInfoEx& record : records)
        for (const auto& line : record.List->Items()) {
          const int32_t width = line->LineLayout.Width;
          // Lines with ManualBreak follow the break alignment; the others move only under
          // awtRightAlign. The new offset replaces the old one: with w 200 and width 120, centring
          // gives 40 and right alignment 80. Lines at least as wide as w keep their offset.
          if (line->ManualBreak && width < w && (align == TAtomAlign::aaCenter || align == TAtomAlign::aaRight))
            line->OffsetX = align == TAtomAlign::aaCenter ? (w - width) / 2 : w - width;
          else if (!line->ManualBreak && wrap == TAutoWrapType::awtRightAlign && width < w)
            line->OffsetX = w - width;
        }
    }
    // Runs after the last change to OffsetX and OffsetY, because the atoms take their place from
    // the lines.
    for (const TLineInfoEx& record : records)
      for (const auto& line : record.List->Items()) line->OffsetAtoms();
  }

  for (const auto& list : FDocument.Lists())
    FRect = UnionNonEmptyRect(list->GetListViewInfo()->GetRawRect(ALayout), FRect);
  UpdateLayout(acc);
}

// Subtracting FRect.Left puts the left edge of the bounding rectangle at AX: with Left -3 and AX
// 10, the lists are drawn from 13.
void TMathMultipleContent::Draw(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY) {
  for (const auto& list : FDocument.Lists()) list->GetListViewInfo()->DrawList(AX - FRect.Left, AY, ALayout);
}

void TMathMultipleContent::DrawClipped(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY,
                                       const TRect& AClipRect) {
  for (const auto& list : FDocument.Lists())
    list->GetListViewInfo()->DrawListClipped(AX - FRect.Left, AY, ALayout, AClipRect);
}

bool TMathMultipleContent::HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom) {
  // Undoes the shift made by Draw and turns AY, counted from the top of the box, into a distance
  // from the first baseline. The first paragraph that reports a hit wins.
  for (const auto& list : FDocument.Lists())
    if (list->GetListViewInfo()->HitTest(AX + FRect.Left, AY - FLayout.Height, AAtom)) return true;
  return false;
}

std::u16string TMathMultipleContent::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale,
                                           int32_t ADpi, int32_t AGap) {
  // LayOut below works on this object, not on a copy, so the measures used for drawing must be
  // kept aside.
  const TLayoutKeeper keeper(*this);
  struct TLinesKeeper {
    int32_t& Lines;
    int32_t Kept;
    // Restores the line count on every way out, the early return included.
    ~TLinesKeeper() { Lines = Kept; }
  } linesKeeper{FLinesCount, FLinesCount};

  // The image is never painted on; it only supplies a device context for measuring.
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> dc = scratch.CreateContext();
  TEquationLayoutInfo layout = FOwner->LayoutInfo(dc.get(), ADpi);
  const int32_t basePpi = layout.PixelsPerInch;
  layout.PixelsPerInch = SvgPixelsPerInch(basePpi, AScale);

  std::u16string text = AGenerateXMLHeader ? std::u16string(kXmlDeclaration) : std::u16string();
  // The lines break where they break at the base resolution.
  std::vector<TMathAtomList*> lists;
  for (const auto& list : FDocument.Lists()) lists.push_back(list.get());
  LayOut(layout, FOwner->InfinityWidth() ? FOwner->MaxWidth() : ScaledWidthLimit(FOwner->MaxWidth(), layout, basePpi, lists));
  // With nothing to show, the result is the XML declaration if asked for, else an empty string.
  if (FLayout.Width <= 0 || SaturatingAdd(FLayout.Height, FLayout.Depth) <= 0) return text;
  // A negative gap counts as 0. The gap is added on both sides, so a width of 100 with gap 4 gives
  // 108.
  const int32_t gap = std::max(AGap, 0);
  const int64_t width = int64_t{FLayout.Width} + 2 * int64_t{gap};
  const int64_t height = int64_t{FLayout.Height} + FLayout.Depth + 2 * int64_t{gap};
  // Shared by all paragraphs, so their definitions end up in one document body.
  TMathStringList defs;
  std::u16string paths;
  for (const auto& list : FDocument.Lists())
    paths += list->GetListViewInfo()->ListAsSVG(gap - FRect.Left, gap + FLayout.Height, layout, defs);
  return text + SvgDocumentBody(AGenerateSVGTag, width, height, defs, paths);
}

}  // namespace formulant
