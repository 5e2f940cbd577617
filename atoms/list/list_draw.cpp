// The atom list's entry points (layout of a whole formula, drawing, SVG) and its answers to
// the geometric questions of a view info: position, rectangle, offsets, kerning, side spaces,
// hit testing, and the drawing of the items with the editor's selection highlight.
#include <algorithm>

#include "atoms/list/list_layout.h"
#include "atoms/list/list_stops.h"
#include "atoms/core/math_atom.h"
#include "atoms/list/math_list.h"
#include "foundations/core/math_color.h"
#include "platform/device_context.h"

namespace formulant {

// ---- entry points ----

void TMathListViewInfo::PrepareList(const TEquationLayoutInfo& ALayoutInfo, bool AIntifityWidth,
                                    const TTeXSize& AMaxWidth, TLayoutData& ABox, TRect& AInkRect) {
  // Offsets left by an earlier layout are cleared first, so preparing the same list twice does not
  // add up its moves.
  ResetOffsets();
  FAtom->ResetStyle();
  FAtom->InitViewInfo(ALayoutInfo, TDrawInfoParams{false});
  // The edit info has to exist before the layout: with edit properties set, CalcBaseLayout ends by
  // handing the finished lines to it.
  if (ALayoutInfo.EditProperties) FAtom->InitEditInfo(ALayoutInfo);
  TLayoutWidth width;
  // A maximum width of 0 turns automatic wrapping off in BuildLines. A negative width is raised to
  // 0 and so also means an unlimited row.
  width.MaxWidth = AIntifityWidth ? 0 : std::max(0, AMaxWidth.DefaultSize(ALayoutInfo));
  width.Wrap = true;
  ABox = CalcLayout(ALayoutInfo, width);
  SettleOffsets();
  ApplyMoves(ALayoutInfo);
  // The ink rectangle is read last, since it is gathered from where the items stand after their
  // moves.
  AInkRect = GetBoundsRect();
}

// Prepares the atom as PrepareList does but calls BuildLines directly: the lines go to the caller
// instead of the edit info, OffsetAtoms is not run on them, and FLinesCount stays 0. The shifts
// inside the lines are then the place to read the row's arrangement from.
std::unique_ptr<TLines> TMathListViewInfo::GetRawList(const TEquationLayoutInfo& ALayoutInfo, bool AIntifityWidth,
                                                      const TTeXSize& AMaxWidth) {
  ResetOffsets();
  FAtom->ResetStyle();
  FAtom->InitViewInfo(ALayoutInfo, TDrawInfoParams{false});
  if (ALayoutInfo.EditProperties) FAtom->InitEditInfo(ALayoutInfo);
  TLayoutWidth width;
  width.MaxWidth = AIntifityWidth ? 0 : std::max(0, AMaxWidth.DefaultSize(ALayoutInfo));
  width.Wrap = true;
  TLayoutData box;
  return BuildLines(ALayoutInfo, width, box);
}

TRect TMathListViewInfo::GetRawRect(const TEquationLayoutInfo& ALayoutInfo) {
  ApplyMoves(ALayoutInfo);
  return GetBoundsRect();
}

void TMathListViewInfo::DrawList(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo) {
  Draw(AX, AY, ALayoutInfo, true, true, TRect{}, false);
}

void TMathListViewInfo::DrawListClipped(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                        const TRect& AClipRect) {
  Draw(AX, AY, ALayoutInfo, true, true, AClipRect, true);
}

std::u16string TMathListViewInfo::ListAsSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                            TMathStringList& ADefs) {
  return AsSVG(AX, AY, ALayoutInfo, ADefs);
}

// ---- geometry ----

TTopAlignPoint TMathListViewInfo::GetTopAlignPoint() const {
  const auto& items = List()->List();
  // Only a row of exactly one item has an align point to pass on; an empty or longer row answers
  // with the default one.
  if (items.size() == 1) return items[0]->GetViewInfo()->GetTopAlignPoint();
  return {};
}

TPoint TMathListViewInfo::GetPosition() const {
  const auto& items = List()->List();
  // An empty list stands where its layout's origin has been moved.
  if (items.empty()) return {FOffsetX + FOriginX, FOffsetY + FOriginY};
  const TCustomMathViewInfo* first = items[0]->GetViewInfo();
  const TPoint p = first->GetPosition();
  // A move of the list that its items have not yet been given is theirs all the same.
  const TPoint owed = OwedContentMove();
  // The first item's base offset is taken off horizontally only. With p.X 30, a base offset of 4
  // and an owed move of 10, the list stands at 36.
  return {p.X - first->BaseOffsetX() + owed.X, p.Y + owed.Y};
}

void TMathListViewInfo::ResetOffsets() {
  TCustomMathViewInfo::ResetOffsets();
  FOriginX = 0;
  FOriginY = 0;
  // Clones need no reset here, because BuildLines empties the clone list before it lays the row
  // out again.
  for (const auto& item : List()->List()) item->GetViewInfo()->ResetOffsets();
}

TRect TMathListViewInfo::GetRect() const {
  TRect result;
  for (const auto& item : List()->List()) result = UniteBounds(result, item->GetViewInfo()->GetBoundsRect());
  for (const auto& clone : FCloneList) result = UniteBounds(result, clone->GetViewInfo()->GetBoundsRect());
  return result;
}

// A row with scripts takes the room after its scripts as an atom with scripts does: its
// background reaches the next item's, without a seam between them.
TRect TMathListViewInfo::GetBoundsRect() const {
  TRect result = TCustomMathViewInfo::GetBoundsRect();
  if (!FAtom->HavePostScripts() || result.IsEmpty()) return result;
  // The right edge can only grow. With a position of 12, a base offset of 2 and a layout width of
  // 50, the row ends at 60: an ink edge of 55 becomes 60, one of 63 stays.
  result.Right = std::max(result.Right, GetPosition().X - FBaseOffsetX + FLayoutData.Width);
  return result;
}

void TMathListViewInfo::MoveOwn(int32_t DX, int32_t DY) {
  // The list stands where its items stand; the origin keeps the place of an empty one.
  FOriginX += DX;
  FOriginY += DY;
}

void TMathListViewInfo::MoveContent(int32_t DX, int32_t DY) {
  for (const auto& item : List()->List()) item->GetViewInfo()->Offset(DX, DY);
  // Clones are kept outside the atom list, so without this loop they would stay behind when the
  // row moves.
  for (const auto& clone : FCloneList) clone->GetViewInfo()->Offset(DX, DY);
}

int32_t TMathListViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                         const TEquationLayoutInfo& ALayoutInfo) const {
  const auto& items = List()->List();
  if (items.empty()) return 0;
  const bool left = AArea == TMathKernArea::mkaTopLeft || AArea == TMathKernArea::mkaBottomLeft;
  const TMathAtom* item = EdgeItem(left);
  return const_cast<TMathAtom*>(item)->GetViewInfo()->GetOuterKernHeight(AHeight, AArea, ALayoutInfo);
}

// Finds the item whose side shapes the row's edge, for kerning and side spaces. In a row of null
// delimiter, x, null delimiter it is x from both sides. A row of nothing but null delimiters gives
// its outermost one, so the result is null only for an empty list.
TMathAtom* TMathListViewInfo::EdgeItem(bool ALeft) const {
  const auto& items = List()->List();
  if (items.empty()) return nullptr;
  if (ALeft) {
    for (const auto& item : items)
      if (!IsNullDelimiter(*item)) return item.get();
    return items.front().get();
  }
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (!IsNullDelimiter(**it)) return it->get();
  return items.back().get();
}

void TMathListViewInfo::ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) {
  TCustomMathViewInfo::ApplyMoves(ALayoutInfo);
  for (const auto& item : List()->List()) item->GetViewInfo()->ApplyMoves(ALayoutInfo);
}

void TMathListViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  ALeft = 0;
  ARight = 0;
  const auto& items = List()->List();
  // With several lines the first and last items no longer bound one row, so both spaces stay 0.
  if (FLinesCount > 1 || items.empty()) return;
  EdgeSpaces(EdgeItem(true)->GetViewInfo(), EdgeItem(false)->GetViewInfo(), ALeft, ARight);
}

void TMathListViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                      TMathStringList& ADefs, std::u16string& AText) {
  // The items get the same shifted origin as in DrawItems, which keeps SVG and screen output in
  // step.
  for (const auto& item : List()->List())
    item->GetViewInfo()->AppendSVG(AX + FOffsetX, AY + FOffsetY, ALayoutInfo, ADefs, AText);
  for (const auto& clone : FCloneList)
    clone->GetViewInfo()->AppendSVG(AX + FOffsetX, AY + FOffsetY, ALayoutInfo, ADefs, AText);
}

bool TMathListViewInfo::HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  for (const auto& item : List()->List())
    if (item->GetViewInfo()->HitTest(AX, AY, AHitAtom)) return true;
  for (const auto& clone : FCloneList) {
    if (clone->GetViewInfo()->HitTest(AX, AY, AHitAtom)) {
      // A clone is not an item of the list, so the hit is reported as the atom it repeats.
      AHitAtom = clone->GetOwner();
      return true;
    }
  }
  // In an editor, a row of several lines takes a click anywhere in its box: on a line that
  // holds only a break, or beside a short line, the click reaches the row's own lines.
  const TLines* lines = FAtom->HasEditInfo() ? List()->GetListEditInfo()->Lines() : nullptr;
  if (lines && (lines->Count() > 1 || lines->OpenLine())) {
    // The layout box is relative to the row's origin and has to be moved there before the test.
    // Its right and bottom edges are outside: with Left 10 and Right 50, 10 hits and 50 does not.
    const TRect r = MoveRect(FLayoutData.AsRect(), FOriginX, FOriginY);
    if (AX >= r.Left && AX < r.Right && AY >= r.Top && AY < r.Bottom) {
      AHitAtom = FAtom;
      return true;
    }
  }
  return TCustomMathViewInfo::HitTestBase(AX, AY, AHitAtom);
}

// ---- drawing ----

void TMathListViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                 bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  DrawItems(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

// The two selection styles differ in order. The classic one fills its rectangles first and draws
// the selected items over them in the selection's text colour; the other draws every item normally
// and lays a translucent fill on top.
void TMathListViewInfo::DrawItems(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                  bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  TMathAtomList* list = List();
  const auto& items = list->List();
  const int32_t x = AX + FOffsetX;
  const int32_t y = AY + FOffsetY;

  // A selection of items of this list, on the lines that hold them.
  TCustomEditEquationProperties* edit = ALayoutInfo.EditProperties;
  bool selected = false;
  int32_t start = 0, end = 0;
  bool classic = true;
  std::vector<TRect> rects;
  if (edit) {
    const TSelectionProperties sel = edit->ESelection();
    // A selection may run backwards: a start of 5 and an end of 2 cover items 2 to 5.
    start = std::min(sel.StartIndex, sel.EndIndex);
    end = std::max(sel.StartIndex, sel.EndIndex);
    const TLines* lines = list->GetListEditInfo()->Lines();
    if (sel.Atom == list && sel.SelectionType == TSelectionType::stItemsInList && start >= 0 &&
        end < list->Count() && lines) {
      int32_t startEntry = -1, endEntry = -1;
      // The search also matches clones, so a selected operator repeated on the next line extends
      // the selection to it. The entry indexes count within a line, not within the list.
      const int32_t firstLine = lines->FindFirstLine(list->Item(start), startEntry);
      int32_t lastLine = lines->FindLastLine(list->Item(end), endEntry);
      // An end item on no line (a break dropped from the lines): the one before it.
      while (lastLine < 0 && end > start) {
        --end;
        lastLine = lines->FindLastLine(list->Item(end), endEntry);
      }
      // If no item of the range stands on a line, lastLine is still negative and nothing is
      // highlighted.
      if (firstLine >= 0 && lastLine >= firstLine) {
        selected = true;
        classic = edit->ESelectionStyle() == TMathSelectionStyle::mssClassic;
        const int32_t gap = edit->ESelectionVertGap();
        for (int32_t li = firstLine; li <= lastLine; ++li) {
          TRect r = lines->Line(li)->GetSelectionRect(li == firstLine ? startEntry : -1, li == lastLine ? endEntry : -1);
          r = MoveRect(r, FOriginX + AX, FOriginY + AY);
          if (gap > 0) {
            r.Top -= gap;
            r.Bottom += gap;
          }
          // The top is set to the previous bottom, which closes a gap and also removes an overlap:
          // after a bottom of 40, tops of 46 and 36 both become 40. This must precede the push,
          // while back() is still the previous line.
          if (li > firstLine && edit->ESelectionZeroLinesGap()) r.Top = rects.back().Bottom;
          rects.push_back(r);
          if (classic) ALayoutInfo.FillRectByColor(r, edit->EClassicSelectionColor());
        }
      }
    }
  }

  platform::DeviceContext* dc = ALayoutInfo.DC;
  // Called only when a selection was found, so edit is not null here. The old text colour is put
  // back afterwards, or the unselected items that follow would inherit the selection's.
  auto drawSelected = [&](TCustomMathViewInfo* AView) {
    uint32_t saved = 0;
    if (dc) saved = dc->SetTextColor(ColorToRGB(edit->EClassicSelectionTextColor()));
    AView->Draw(x, y, ALayoutInfo, false, false, AClipRect, AClip);
    if (dc) dc->SetTextColor(saved);
  };
  for (int32_t i = 0; i < static_cast<int32_t>(items.size()); ++i) {
    TCustomMathViewInfo* view = items[i]->GetViewInfo();
    if (selected && classic && i >= start && i <= end) drawSelected(view);
    else view->Draw(x, y, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  }
  for (const auto& clone : FCloneList) {
    TCustomMathViewInfo* view = clone->GetViewInfo();
    const int32_t source = list->IndexOf(clone->GetOwner());
    // A clone is highlighted together with its owner. Since start is at least 0 in a selection, a
    // negative source index never matches.
    if (selected && classic && source >= start && source <= end) drawSelected(view);
    else view->Draw(x, y, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  }
  if (selected && !classic)
    for (const TRect& r : rects)
      ALayoutInfo.FillRectAlphaByColor(r, edit->EModernSelectionColor(), edit->EModernSelectionAlpha());
}

}  // namespace formulant
