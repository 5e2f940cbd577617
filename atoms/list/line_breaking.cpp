// Line breaking of an atom list: manual breaks, clones of duplicated break operators,
// automatic wrapping at the permitted break points with its indent, the stacking of the lines
// under each other, their horizontal alignment, and align points.
#include <algorithm>

#include "atoms/list/list_layout.h"
#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "atoms/list/overlay_spacing.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/units/math_round.h"

namespace formulant {

namespace {

bool IsSpaceAtom(const TMathAtom* AAtom) { return AAtom->GetAtomClass(0) == TMathAtomClass::macSpace; }

bool IsAlignPointSpace(const TMathAtom* AAtom) {
  const auto* space = dynamic_cast<const TMathSpaceAtom*>(AAtom);
  return space && space->SpaceType() == TMathSpaceType::mstAlignPoint;
}

// A break point the user placed (a soft break), which holds even inside stretched delimiters.
bool IsPlacedBreak(const TMathAtom* AAtom) {
  if (const auto* op = dynamic_cast<const TMathOperatorAtom*>(AAtom))
    return op->BreakType() == TLineBreakType::lbtSoftBreak;
  const auto* space = dynamic_cast<const TMathSpaceAtom*>(AAtom);
  return space &&
         (space->SpaceType() == TMathSpaceType::mstSoftBreak || space->SpaceType() == TMathSpaceType::mstDisplayBreak);
}

// lbsAuto stands for the properties' break style.
TLineBreakStyle Resolve(TLineBreakStyle AStyle, const TCustomEquationProperties* AProperties) {
  return AStyle == TLineBreakStyle::lbsAuto ? AProperties->GetBreakStyle() : AStyle;
}

// A line length of the properties in pixels; a default size stands for a font constant.
int32_t PropertySize(const TEquationLayoutInfo& ALayoutInfo, const TTeXSize& ASize, TMathConst ADefault) {
  if (ASize.IsDefault()) return ALayoutInfo.GetMathConstDefault(ADefault);
  return ASize.DefaultSize(ALayoutInfo);
}

// The distance between the lines of a list: at least the line shift, else the gap between
// the lines' boxes.
struct TLineSpacing {
  int32_t Shift;
  int32_t Gap;
  // The baseline of a line of height AHeight under APrevious.
  int32_t BaselineAfter(const TLineInfo& APrevious, int32_t AHeight) const {
    // With Shift 20, Gap 3 and a depth of 5 above, a line of height 10 sits 20 lower, since 5 + 10
    // + 3 is only 18; one of height 14 needs 22 and pushes the baseline further.
    return APrevious.OffsetY + std::max(Shift, APrevious.LineLayout.Depth + AHeight + Gap);
  }
};

TLineSpacing LineSpacingOf(const TEquationLayoutInfo& ALayoutInfo, const TCustomEquationProperties* AProperties) {
  return {PropertySize(ALayoutInfo, AProperties->GetLineShift(), TMathConst::mcBaseLineHeight),
          PropertySize(ALayoutInfo, AProperties->GetLineGap(), TMathConst::mcMatrixVerticalGapMin)};
}

// A line the list started itself, narrower than AWidth, moved as the break alignment says.
void AlignManualLine(TLineInfo& ALine, TAtomAlign AAlign, int32_t AWidth) {
  const int32_t own = ALine.LineLayout.Width;
  if (own >= AWidth) return;
  // A line of 60 in a width of 100 moves by 20 when centred and by 40 when set right. Any other
  // alignment leaves OffsetX alone, which keeps the offset ManualBreaks may have set.
  if (AAlign == TAtomAlign::aaCenter) ALine.OffsetX = (AWidth - own) / 2;
  else if (AAlign == TAtomAlign::aaRight) ALine.OffsetX = AWidth - own;
}

// Where the piece that ends at a break point of that style ends, and where the next begins.
void PieceEnds(const TLineInfo& ALine, int32_t AIndex, TLineBreakStyle AStyle, int32_t& AEnd, int32_t& ANext) {
  const int32_t n = ALine.Count();
  const int32_t shift = ALine.LineAtoms[AIndex].Shift;
  // The first entry has no left neighbour and the last no right one, so the entry's own edges
  // stand in for the missing ones.
  const int32_t before = AIndex > 0 ? ALine.RightEnd(AIndex - 1) : shift;
  const int32_t after = AIndex + 1 < n ? ALine.LineAtoms[AIndex + 1].Shift : ALine.RightEnd(AIndex);
  // Take a term that ends at 10, an operator from 14 to 22 and a next term at 26. The end and next
  // start are then 22 and 26 for after, 22 and 14 for duplicate, 10 and 26 for none, and 10 and 14
  // for before.
  switch (AStyle) {
    case TLineBreakStyle::lbsAfter:
      AEnd = ALine.RightEnd(AIndex);
      ANext = after;
      break;
    case TLineBreakStyle::lbsDuplicate:
      AEnd = ALine.RightEnd(AIndex);
      ANext = shift;
      break;
    case TLineBreakStyle::lbsNone:
      AEnd = before;
      ANext = after;
      break;
    default:  // lbsBefore
      AEnd = before;
      ANext = shift;
      break;
  }
}

// The width of a line cut at entry AIndex with that style.
int32_t CutWidth(const TLineInfo& ALine, int32_t AIndex, TLineBreakStyle AStyle) {
  if (AStyle == TLineBreakStyle::lbsAfter || AStyle == TLineBreakStyle::lbsDuplicate) return ALine.RightEnd(AIndex);
  // Reads the entry to the left, so AIndex must be at least 1 here; SplitLine never tries a cut
  // before index 1.
  return ALine.RightEnd(AIndex - 1);
}

}  // namespace

const TCustomEquationProperties* EffectiveProperties(const TEquationLayoutInfo& ALayoutInfo) {
  if (ALayoutInfo.Properties) return ALayoutInfo.Properties;
  // Built once on first use and kept until the program ends, so the returned pointer stays valid
  // for every caller.
  static const TEquationProperties kInitial;
  return &kInitial;
}

// ---- TLineInfo ----

std::vector<int32_t> TLineInfo::FillWidths(const TCustomEquationProperties* AProperties,
                                           int32_t& AFirstIndent) const {
  std::vector<int32_t> widths;
  AFirstIndent = 0;
  int32_t start = 0;
  bool first = true;
  for (int32_t i = 0; i < Count(); ++i) {
    TLineBreakStyle style = TLineBreakStyle::lbsNone;
    if (!AutoBreakAt(AProperties, i, style)) continue;
    // A break whose style is still undecided ends no piece: the width runs on through it. It still
    // counts as the first break, so AFirstIndent stays 0 if no decided break came before it.
    if (style == TLineBreakStyle::lbsAuto) {
      first = false;
      continue;
    }
    int32_t end = 0, next = 0;
    PieceEnds(*this, i, style, end, next);
    if (end - start > 0) widths.push_back(end - start);
    start = next;
    // The indent is the place on the uncut line where the second piece begins. If the first break
    // falls before a relation at 14, the result is 14, and wrapped pieces can start below that
    // relation.
    if (first) {
      AFirstIndent = next;
      first = false;
    }
  }
  // The rest after the last break is a piece too. Pieces without a positive width are left out, so
  // the result can be empty.
  if (Count() > 0 && RightEnd(Count() - 1) - start > 0) widths.push_back(RightEnd(Count() - 1) - start);
  return widths;
}

bool TLineInfo::AutoBreakAt(const TCustomEquationProperties* AProperties, int32_t AIndex,
                            TLineBreakStyle& AStyle) const {
  const TAtomInfo& entry = LineAtoms[AIndex];
  AStyle = TLineBreakStyle::lbsNone;
  if (!entry.Atom->CanAutoBreak(AProperties, AStyle)) return false;
  // A relation with an overlay laid over it is one negated relation with the overlay, set as a
  // relation group is: no break point.
  if (AIndex > 0 && OverlaysRelation(*LineAtoms[AIndex - 1].Atom, *entry.Atom)) {
    AStyle = TLineBreakStyle::lbsNone;
    return false;
  }
  AStyle = Resolve(AStyle, AProperties);
  // The gap the break opens: before the atom, or after it for the styles that keep it on the
  // line (an undecided style breaks before its atom).
  const bool after = AStyle == TLineBreakStyle::lbsAfter || AStyle == TLineBreakStyle::lbsDuplicate;
  // KeepWithNext describes the gap to the right of its entry. A break before entry 3 therefore
  // looks at the flag of entry 2, while a break after entry 3 looks at its own.
  const bool inside = after ? entry.KeepWithNext : AIndex > 0 && LineAtoms[AIndex - 1].KeepWithNext;
  return !inside || IsPlacedBreak(entry.Atom);
}

bool TLineInfo::HaveAlignPoint(int32_t& AOffset) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const TAtomInfo& entry = LineAtoms[i];
    if (IsAlignPointSpace(entry.Atom)) {
      // The align point's own place is the fallback for when only spaces follow it; otherwise the
      // first atom after it that is no space gives the offset.
      AOffset = entry.Shift;
      for (int32_t j = i + 1; j < Count(); ++j)
        if (!IsSpaceAtom(LineAtoms[j].Atom)) {
          AOffset = LineAtoms[j].Shift;
          break;
        }
      return true;
    }
    int32_t offset = 0;
    if (entry.Atom->GetViewInfo()->HaveAlignPoint(offset)) {
      // The nested offset counts from the entry's own left edge, so the entry's shift turns it
      // into a place on the line.
      AOffset = offset + entry.Shift;
      return true;
    }
  }
  return false;
}

bool TLineInfo::SetAlignPoint() const {
  for (int32_t i = 0; i < Count(); ++i) {
    const TAtomInfo& entry = LineAtoms[i];
    TCustomMathViewInfo* view = entry.Atom->GetViewInfo();
    if (IsAlignPointSpace(entry.Atom)) {
      // The mark is first set at the align point itself and then moved if an atom other than a
      // space follows, so a trailing align point still gets one.
      view->SetAlignMark(0, -LineLayout.Height, LineLayout.Depth);
      for (int32_t j = i + 1; j < Count(); ++j)
        if (!IsSpaceAtom(LineAtoms[j].Atom)) {
          // Marks count from the entry that holds them, not from the line start as in
          // HaveAlignPoint, hence the difference of the two shifts.
          view->SetAlignMark(LineAtoms[j].Shift - entry.Shift, -LineLayout.Height, LineLayout.Depth);
          break;
        }
      return true;
    }
    if (view->SetAlignPoint(LineLayout)) return true;
  }
  return false;
}

// ---- TMathListViewInfo: breaking ----

TMathAtom* TMathListViewInfo::MakeClone(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth,
                                        TMathAtom* AAtom, TLayoutData& ABox, bool& APlus) {
  APlus = false;
  std::unique_ptr<TMathAtom> clone = AAtom->CloneAtom(AAtom);  // owned here, its owner is the operator
  if (!clone) return nullptr;
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  if (auto* op = dynamic_cast<TMathOperatorAtom*>(clone.get())) {
    if (props->IsSubtractChar(static_cast<char32_t>(op->OpOperator())) &&
        props->GetSubtractBreakStyle() != TSubtractBreakStyle::sbsDuplicate) {
      // The minus becomes a plus on the clone only; the original keeps its sign. Broken at the
      // minus, "a - b" reads "a +" and "- b" if the caller puts the clone first, or "a -" and "+
      // b" if it puts the original first.
      op->SetOpOperator(0x2B);
      APlus = true;
    }
  }
  // Comes after the operator may have changed, so that the box is measured for the character the
  // clone really shows.
  clone->InitViewInfo(ALayoutInfo, TDrawInfoParams{false});
  TCustomMathViewInfo* view = clone->GetViewInfo();
  ABox = view->CalcLayout(ALayoutInfo, AItemWidth);
  // The targets are looked up by the original atom. Its clone is stretched to the same target, and
  // the stretched box replaces the plain one.
  if (auto target = FStretchTargets.find(AAtom); target != FStretchTargets.end())
    ABox = view->Stretch(ALayoutInfo, target->second, AItemWidth);
  // The view info owns its clones, while the lines hold bare pointers to them. The list must
  // therefore outlive the lines that show its clones.
  FCloneList.push_back(std::move(clone));
  return FCloneList.back().get();
}

std::unique_ptr<TLines> TMathListViewInfo::ManualBreaks(const TEquationLayoutInfo& ALayoutInfo,
                                                        const TLayoutWidth& AItemWidth,
                                                        const std::vector<TLayoutData>& ABoxes,
                                                        const std::vector<uint8_t>& AKeepWithNext) {
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  const auto& items = List()->List();
  auto lines = std::make_unique<TLines>();
  auto line = std::make_unique<TLineInfo>(true);

  bool anyBreak = false;
  // Looks for a first break before any line is built. With breaks disabled, or none found, the
  // loop below puts every item on one line without asking the items again.
  if (props->GetEnableBreaks()) {
    for (const auto& item : items) {
      TLineBreakStyle style = TLineBreakStyle::lbsNone;
      int32_t alignAt = 0;
      if (item->IsNewLine(props, style, alignAt)) {
        anyBreak = true;
        break;
      }
    }
  }

  if (!anyBreak) line->LineAtoms.reserve(items.size());  // one line of every item
  TMathAtom* lastBreak = nullptr;
  for (size_t i = 0; i < items.size(); ++i) {
    TMathAtom* item = items[i].get();
    // The item, or its clone, on a line; a clone stands where the item stood.
    auto add = [&](TLineInfo& ALine, TMathAtom* AAtom, bool AIsClone, const TLayoutData& ABox) {
      ALine.AddAtom(AAtom, AIsClone, ABox);
      // An empty vector means that no flags were given. Otherwise it runs parallel to the items,
      // and a clone takes the flag of the item it copies.
      if (!AKeepWithNext.empty()) ALine.LineAtoms.back().KeepWithNext = AKeepWithNext[i];
    };
    TLineBreakStyle style = TLineBreakStyle::lbsNone;
    int32_t alignAt = 0;
    if (!anyBreak || !item->IsNewLine(props, style, alignAt)) {
      add(*line, item, false, ABoxes[i]);
      continue;
    }
    style = Resolve(style, props);
    lastBreak = item;
    auto next = std::make_unique<TLineInfo>(true);
    if (style == TLineBreakStyle::lbsDuplicate) {
      TLayoutData cloneBox;
      bool plus = false;
      TMathAtom* clone = MakeClone(ALayoutInfo, AItemWidth, item, cloneBox, plus);
      if (!clone) {
        // An item that cannot be cloned just ends its line, and the next line starts without a
        // break atom.
        add(*line, item, false, ABoxes[i]);
      } else if (plus && props->GetSubtractBreakStyle() == TSubtractBreakStyle::sbsPlusBefore) {
        // The plus closes the old line and the original minus opens the new one; in the other
        // branch the original stays behind and the clone moves down.
        add(*line, clone, true, cloneBox);
        add(*next, item, false, ABoxes[i]);
        next->HaveOtherAtom = true;
      } else {
        add(*line, item, false, ABoxes[i]);
        add(*next, clone, true, cloneBox);
        next->HaveOtherAtom = true;
      }
    } else if (style == TLineBreakStyle::lbsBefore) {
      add(*next, item, false, ABoxes[i]);
      // Records that the line opens with its break atom, which SplitLine reads so as not to cut
      // right behind it.
      next->HaveOtherAtom = true;
    } else {
      add(*line, item, false, ABoxes[i]);
      line->LineAtoms.back().EndsLine = style == TLineBreakStyle::lbsNone;
    }
    lines->Add(std::move(line));
    // Only left-aligned breaks line up with a place in the first line; for other alignments
    // AlignLines sets the offset later.
    if (props->GetBreakAlign() == TAtomAlign::aaLeft) {
      next->BreakAlignAtom = item;
      if (alignAt > 0) next->BreakAlignAt = alignAt;
    }
    line = std::move(next);
  }
  // A break at the very end opens no empty line: it is kept aside, for the caret.
  if (line->Count() > 0 || lines->Count() == 0)
    lines->Add(std::move(line));
  else
    lines->SetOpenLine(std::move(line), lastBreak);

  for (const auto& l : lines->Items()) l->PlaceAtoms(ALayoutInfo, &FGlue);
  const TLineInfo* first = lines->Line(0);
  for (int32_t i = 1; i < lines->Count(); ++i) {
    TLineInfo* l = lines->Line(i);
    if (l->BreakAlignAt > 0) l->OffsetX = first->FindBreakShift(l->BreakAlignAt);
  }
  return lines;
}

TLayoutData TMathListViewInfo::StackLines(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines,
                                          bool AWrapped) const {
  if (ALines.Count() == 0) return TLayoutData::Empty();
  if (ALines.Count() == 1) {
    ALines.Line(0)->OffsetY = 0;
    // A lone line passes its box on unchanged, italic correction included; only stacked lines lose
    // theirs.
    return ALines.Line(0)->LineLayout;
  }
  const TLineSpacing spacing = LineSpacingOf(ALayoutInfo, EffectiveProperties(ALayoutInfo));
  TLayoutData box;
  for (int32_t i = 0; i < ALines.Count(); ++i) {
    TLineInfo* line = ALines.Line(i);
    // Must come before the width is read below, as the box is measured without the correction.
    line->RemoveItalicCorrection();
    line->OffsetY = i == 0 ? 0 : spacing.BaselineAfter(*ALines.Line(i - 1), line->LineLayout.Height);
    // The offset counts only for wrapped lines below the first: a piece of width 80 indented by 20
    // needs a box of 100.
    const int32_t width = line->LineLayout.Width + (AWrapped && i > 0 ? line->OffsetX : 0);
    box.Width = std::max(box.Width, width);
  }
  const TLineInfo* first = ALines.Line(0);
  const TLineInfo* last = ALines.Line(ALines.Count() - 1);
  // The baseline of the first line is that of the whole box. Everything further down is depth: a
  // last line at 40 with a depth of 5 gives 45.
  box.Height = first->LineLayout.Height;
  box.ItalicCorrection = first->LineLayout.ItalicCorrection;
  box.Depth = last->OffsetY + last->LineLayout.Depth;
  return box;
}

// Cuts ALine at the last permitted break whose head fits ALimit or, if none fits, at the first
// permitted break. ALine keeps the head and the rest is returned as a new line, or nullptr when
// there is no break point. The caller has to place the returned piece and recalculate the height
// of ALine, as AutoWrap does.
std::unique_ptr<TLineInfo> TMathListViewInfo::SplitLine(const TEquationLayoutInfo& ALayoutInfo,
                                                        const TLayoutWidth& AItemWidth, TLineInfo& ALine,
                                                        int32_t ALimit) {
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  // A line that opens with its break atom is not cut right behind it. As a cut index is at least
  // 1, the returned piece always has fewer entries than the line had, so the loop in AutoWrap
  // comes to an end.
  const int32_t start = ALine.HaveOtherAtom ? 2 : 1;
  const int32_t n = ALine.Count();
  if (n <= start) return nullptr;

  int32_t firstBreak = -1;
  TLineBreakStyle firstStyle = TLineBreakStyle::lbsBefore;
  for (int32_t b = start; b < n; ++b) {
    TLineBreakStyle style = TLineBreakStyle::lbsNone;
    if (ALine.AutoBreakAt(props, b, style)) {
      firstBreak = b;
      firstStyle = style;
      break;
    }
  }
  if (firstBreak < 0) return nullptr;

  // Entries after those placed end beyond the limit (the walk stopped there, and a line is
  // placed in part only when no entry has a negative width).
  if (firstBreak >= ALine.PlacedCount) ALine.PlaceAtoms(ALayoutInfo, &FGlue);
  int32_t chosen = -1;
  TLineBreakStyle chosenStyle = TLineBreakStyle::lbsBefore;
  // Walks from the right, so the first cut that fits leaves the longest head. Entries that are not
  // placed yet have no usable shift and are left out.
  for (int32_t b = std::min(n, ALine.PlacedCount) - 1; b >= start; --b) {
    // A cut here is too wide whatever the style: no need to ask the atom.
    if (std::min(ALine.RightEnd(b - 1), ALine.RightEnd(b)) > ALimit) continue;
    TLineBreakStyle style = TLineBreakStyle::lbsNone;
    if (!ALine.AutoBreakAt(props, b, style)) continue;
    if (style == TLineBreakStyle::lbsAuto) continue;
    // With a limit of 100, an operator from 90 to 104 after a term that ends at 86 cannot stay on
    // the line, so a cut after it fails, but a cut before it gives 86 and fits.
    if (CutWidth(ALine, b, style) <= ALimit) {
      chosen = b;
      chosenStyle = style;
      break;
    }
  }
  if (chosen < 0) {
    // Nothing fits, so the earliest break keeps the excess as small as the order of breaks allows.
    // The head may stay wider than the limit while the rest can still be wrapped.
    chosen = firstBreak;
    // A break point whose style stays undecided breaks before its atom.
    chosenStyle = firstStyle == TLineBreakStyle::lbsAuto ? TLineBreakStyle::lbsBefore : firstStyle;
  }

  // Measured now, while the entries are still in the line; the next steps move them away.
  ALine.LineLayout.Width = CutWidth(ALine, chosen, chosenStyle);
  // The entries after the cut move to the new piece (shifts 0); the long tail of a wrapped
  // row is handed over whole and the short head copied back.
  auto piece = std::make_unique<TLineInfo>(false);
  std::vector<TAtomInfo> tail = std::move(ALine.LineAtoms);
  // The head keeps the break atom for the moment, and the switch below drops or replaces it. With
  // seven entries and a cut at 3, the head holds entries 0 to 3 and the tail 4 to 6.
  ALine.LineAtoms.assign(tail.begin(), tail.begin() + chosen + 1);
  tail.erase(tail.begin(), tail.begin() + chosen + 1);
  for (TAtomInfo& e : tail) e.Shift = 0;
  piece->LineAtoms = std::move(tail);
  // A copy and not a reference, because pop_back below removes this entry before its values are
  // used.
  const TAtomInfo entry = ALine.LineAtoms[chosen];
  // A clone is not cloned again: it ends this line and the next piece starts with the entry after
  // it.
  if (chosenStyle == TLineBreakStyle::lbsDuplicate && entry.IsClone) chosenStyle = TLineBreakStyle::lbsAfter;

  switch (chosenStyle) {
    case TLineBreakStyle::lbsAfter:
      break;
    case TLineBreakStyle::lbsNone:
      ALine.LineAtoms.pop_back();
      break;
    case TLineBreakStyle::lbsDuplicate: {
      TLayoutData cloneBox;
      bool plus = false;
      TMathAtom* clone = MakeClone(ALayoutInfo, AItemWidth, entry.Atom, cloneBox, plus);
      // Without a clone the cut ends up as one after the operator: it stays on this line, and the
      // piece is not marked as opening with a break atom.
      if (!clone) break;
      if (plus && props->GetSubtractBreakStyle() == TSubtractBreakStyle::sbsPlusBefore) {
        ALine.LineAtoms[chosen] = TAtomInfo{clone, true, cloneBox, entry.Shift, entry.KeepWithNext};
        piece->InsertAtom(0, entry.Atom, entry.Layout, false);
        piece->LineAtoms.front().KeepWithNext = entry.KeepWithNext;
        // The plus may differ in width from the minus it replaces, so the line is placed anew and
        // the width set above does not stand.
        ALine.PlaceAtoms(ALayoutInfo, &FGlue);
      } else {
        piece->InsertAtom(0, clone, cloneBox, true);
        piece->LineAtoms.front().KeepWithNext = entry.KeepWithNext;
      }
      piece->HaveOtherAtom = true;
      break;
    }
    default:  // lbsBefore
      ALine.LineAtoms.pop_back();
      piece->InsertAtom(0, entry.Atom, entry.Layout, entry.IsClone);
      piece->LineAtoms.front().KeepWithNext = entry.KeepWithNext;
      piece->HaveOtherAtom = true;
      break;
  }
  return piece;
}

void TMathListViewInfo::AutoWrap(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AItemWidth,
                                 TLines& ALines, int32_t AMaxWidth) {
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  // StackLines takes the correction off only when there are several lines, so a lone line loses it
  // here, before its width is compared with the limit.
  if (ALines.Count() == 1) ALines.Line(0)->RemoveItalicCorrection();

  int32_t indent = 0;
  switch (props->GetAutoWrapType()) {
    case TAutoWrapType::awtSmartIndent: {
      int32_t candidate = 0;
      std::vector<int32_t> widths = ALines.Line(0)->FillWidths(props, candidate);
      // The first piece of the first line starts at the left edge and is never indented, so its
      // width has no say in whether the indent fits.
      if (!widths.empty()) widths.erase(widths.begin());
      for (int32_t i = 1; i < ALines.Count(); ++i) {
        if (ALines.Line(i)->LineLayout.Width <= AMaxWidth) continue;
        int32_t unused = 0;
        const std::vector<int32_t> more = ALines.Line(i)->FillWidths(props, unused);
        widths.insert(widths.end(), more.begin(), more.end());
      }
      const int32_t widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
      // The indent is used only if the widest piece still fits behind it. With a limit of 200 and
      // a candidate of 60, a widest piece of 130 gives 190 and keeps it, while one of 150 gives
      // 210 and drops it to 0.
      indent = widest + candidate < AMaxWidth ? candidate : 0;
      break;
    }
    case TAutoWrapType::awtFixedIndent:
      // Capped at half the width so that wrapped pieces keep some room: at a limit of 100, an
      // indent of 80 becomes 50.
      indent = std::min(props->GetIndent().DefaultSize(ALayoutInfo), AMaxWidth / 2);
      break;
    case TAutoWrapType::awtRightAlign:
      // Pieces are cut for the full width here and moved to the right edge later, by AlignLines.
      indent = 0;
      break;
  }

  // Runs from the last line to the first, because new pieces go in behind the line being cut and
  // would shift the indices of lines still to be visited.
  for (int32_t li = ALines.Count() - 1; li >= 0; --li) {
    TLineInfo* line = ALines.Line(li);
    // A line set under a place in the first line has less room by that offset. This holds for its
    // first part only, as later pieces start at the indent.
    const int32_t own = line->BreakAlignAt > 0 && line->OffsetX > 0 ? line->OffsetX : 0;
    if (line->LineLayout.Width + own <= AMaxWidth) continue;
    // Without negative widths the places only grow along a line, so a piece that is to be
    // cut again need not be placed beyond its limit.
    bool growing = true;
    for (const TAtomInfo& entry : line->LineAtoms)
      if (entry.Layout.Width < 0 || entry.Layout.ItalicCorrection < 0) growing = false;
    int32_t limit = AMaxWidth - own;
    int32_t current = li;
    while (true) {
      TLineInfo* cut = ALines.Line(current);
      std::unique_ptr<TLineInfo> piece = SplitLine(ALayoutInfo, AItemWidth, *cut, limit);
      if (!piece) {
        // The last piece stays as it is: placed in full.
        if (cut->PlacedCount < cut->Count()) {
          cut->PlaceAtoms(ALayoutInfo, &FGlue);
          cut->RemoveItalicCorrection();
        }
        break;
      }
      // The tallest entry may have moved to the new piece, so the height of the shortened line is
      // worked out again.
      cut->RecalcHeight();
      // From the second piece on, the indent takes its share of the room: 200 with an indent of 30
      // leaves 170.
      limit = AMaxWidth - indent;
      piece->PlaceAtoms(ALayoutInfo, &FGlue, growing ? limit : INT32_MAX);
      piece->OffsetX = indent;
      piece->RemoveItalicCorrection();
      TLineInfo* added = ALines.Insert(current + 1, std::move(piece));
      ++current;
      // A piece that fits ends the work on this line; a wider one becomes the line to cut in the
      // next round.
      if (added->LineLayout.Width <= limit) break;
    }
  }
}

void TMathListViewInfo::AlignLines(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines, const TLayoutData& ABox,
                                   int32_t AMaxWidth) const {
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  // A maximum of 0 or less means no limit, and the lines are then aligned within the width of the
  // box.
  const int32_t width = AMaxWidth > 0 ? std::min(ABox.Width, AMaxWidth) : ABox.Width;
  const TAtomAlign align = props->GetBreakAlign();
  const bool rightPieces = props->GetAutoWrapType() == TAutoWrapType::awtRightAlign;
  for (const auto& line : ALines.Items()) {
    const int32_t own = line->LineLayout.Width;
    if (own >= width) continue;
    // Lines the list started itself follow the break alignment. Wrapped pieces move only in
    // right-align mode and otherwise keep the indent from AutoWrap.
    if (line->ManualBreak) {
      AlignManualLine(*line, align, width);
    } else if (rightPieces) {
      line->OffsetX = width - own;
    }
  }
}

void TMathListViewInfo::PlaceOpenLine(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines,
                                      const TLayoutData& ABox, int32_t AMaxWidth) const {
  TLineInfo* open = ALines.OpenLine();
  if (!open || ALines.Count() == 0) return;
  const TCustomEquationProperties* props = EffectiveProperties(ALayoutInfo);
  // The open line is not among Items(), so StackLines does not reach it. It goes below the last
  // line by the same rule, with a height of 0 as it holds no atoms.
  open->OffsetY = LineSpacingOf(ALayoutInfo, props).BaselineAfter(*ALines.Line(ALines.Count() - 1), 0);
  if (open->BreakAlignAt > 0) {
    open->OffsetX = ALines.Line(0)->FindBreakShift(open->BreakAlignAt);
    return;
  }
  AlignManualLine(*open, props->GetBreakAlign(), AMaxWidth > 0 ? std::min(ABox.Width, AMaxWidth) : ABox.Width);
}

TLayoutData TMathListViewInfo::CaretRoom(const TEquationLayoutInfo& ALayoutInfo) const {
  TLayoutData room;
  if (!ALayoutInfo.EditProperties) return room;
  TEquationManager* manager = GetManager(ALayoutInfo);
  if (!manager) return room;
  // The caret is an em high, four fifths of it above the baseline.
  const int32_t em = manager->GetPixelsPerEm(SizeContext(ALayoutInfo));
  room.Height = MulDiv(em, 4, 5);
  // Taken as the remainder so that both parts add up to exactly one em whatever the rounding: an
  // em of 20 gives 16 and 4.
  room.Depth = em - room.Height;
  return room;
}

void TMathListViewInfo::RoomForEmptyLines(const TEquationLayoutInfo& ALayoutInfo, TLines& ALines) const {
  // A single line without an open line after it gets no room here, even if it is empty.
  if (!ALayoutInfo.EditProperties || (ALines.Count() < 2 && !ALines.OpenLine())) return;
  const TLayoutData room = CaretRoom(ALayoutInfo);
  for (const auto& line : ALines.Items()) {
    // Only lines with neither height nor depth are filled. The line distance depends on these
    // values, so they must be set before the lines are stacked.
    if (line->LineLayout.Height > 0 || line->LineLayout.Depth > 0) continue;
    line->LineLayout.Height = room.Height;
    line->LineLayout.Depth = room.Depth;
  }
}

void TMathListViewInfo::RoomForOpenLine(const TEquationLayoutInfo& ALayoutInfo, const TLines& ALines,
                                        TLayoutData& ABox) const {
  const TLineInfo* open = ALines.OpenLine();
  if (!open || !ALayoutInfo.EditProperties) return;
  // Uses the offset PlaceOpenLine sets, so it has to run after that. An open line at 40 with a
  // caret depth of 4 deepens a box of 25 to 44.
  ABox.Depth = std::max(ABox.Depth, open->OffsetY + CaretRoom(ALayoutInfo).Depth);
}

}  // namespace formulant
