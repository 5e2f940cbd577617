/*
 * Keeps each atom's position and boxes, and carries moves, bounds, drawing, SVG output and hit
 * tests from an atom down to its scripts. A layout asks the base for its box, places the scripts
 * around it and stores the result with SetLayoutData, from which the rectangles are later derived.
 * Moves made during a layout are not passed down at once: a view notes what it owes its content
 * and its scripts, and one walk at the end of the outermost CalcLayout hands everything down. Code
 * that reads positions deeper in the tree during a layout has to call SettleOffsets first. The
 * last part serves views that draw one record (FDrawInfo) and falls back to the general behaviour
 * while there is none.
 */
#include "atoms/core/view_info.h"

#include <algorithm>
#include <array>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/kinds/space/space.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/core/math_color.h"
#include "foundations/writers/svg_writer.h"
#include "platform/device_context.h"

namespace formulant {

namespace {

// The scripts in the order in which bounds, drawing, SVG and hit testing visit them.
std::array<TMathAtom*, 4> ScriptsInOrder(const TMathAtom* AAtom) {
  // The entry of an absent script is null, so callers check each one before use.
  return {AAtom->GetSuperscript(), AAtom->GetSubscript(), AAtom->GetPreSuperscript(), AAtom->GetPreSubscript()};
}

void FillIfColored(const TEquationLayoutInfo& ALayoutInfo, const TRect& ARect, TColor AColor) {
  if (AColor != clNone) ALayoutInfo.FillRectByColor(ARect, AColor);
}

}  // namespace

namespace {

// How moves of views are carried out on this thread: at once (outside layouts), remembered at
// the moved view (inside a layout), handed down with what the views owe, or at once inside
// layouts too (TEagerOffsets).
enum class TOffsetMode { omEager, omDeferred, omHandingDown, omEagerAlways };
// Each thread has its own mode, so a layout on one thread does not change how another thread moves
// its views.
thread_local TOffsetMode GOffsetMode = TOffsetMode::omEager;

}  // namespace

// ---- TCustomMathViewInfo ----

TTopAlignPoint TCustomMathViewInfo::GetTopAlignPoint() const { return {}; }

TPoint TCustomMathViewInfo::GetPosition() const { return {FOffsetX, FOffsetY}; }

// Owed moves are dropped with the position; if they stayed, the next hand-down would shift content
// and scripts by amounts that belong to the old position. The scripts are reset recursively.
void TCustomMathViewInfo::ResetOffsets() {
  FOffsetX = 0;
  FOffsetY = 0;
  ForgetOwedMoves();
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script) script->GetViewInfo()->ResetOffsets();
}

void TCustomMathViewInfo::ResetChildOffsets() {
  FAtom->ForEachChild([](TMathAtom& AChild) {
    AChild.GetViewInfo()->ResetOffsets();
    return false;
  });
}

// Children are moved through Offset, so the current mode applies to them too: in a layout each
// child notes the move, while in a hand-down it passes it on at once.
void TCustomMathViewInfo::OffsetChildren(int32_t DX, int32_t DY) {
  FAtom->ForEachChild([DX, DY](TMathAtom& AChild) {
    AChild.GetViewInfo()->Offset(DX, DY);
    return false;
  });
}

void TCustomMathViewInfo::ApplyChildMoves(const TEquationLayoutInfo& ALayoutInfo) {
  FAtom->ForEachChild([&ALayoutInfo](TMathAtom& AChild) {
    AChild.GetViewInfo()->ApplyMoves(ALayoutInfo);
    return false;
  });
}

// A child that is hit ends the walk, so where children overlap the earlier one in child order
// wins.
bool TCustomMathViewInfo::HitTestChildren(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  return FAtom->ForEachChild([&](TMathAtom& AChild) { return AChild.GetViewInfo()->HitTest(AX, AY, AHitAtom); });
}

TRect TCustomMathViewInfo::UniteChildBounds(TRect ARect) const {
  FAtom->ForEachChild([&ARect](TMathAtom& AChild) {
    ARect = UniteBounds(ARect, AChild.GetViewInfo()->GetBoundsRect());
    return false;
  });
  return ARect;
}

// Unites the view's own box with the bounds of its scripts, which do the same for theirs, so ink
// of a nested script that sticks out of the box is still covered.
TRect TCustomMathViewInfo::GetBoundsRect() const {
  TRect result = GetRect();
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script) result = UniteBounds(result, script->GetViewInfo()->GetBoundsRect());
  return result;
}

// FOffsetX is where the base stands, not the left edge of the whole box, so the base's shift
// inside the box is taken off. With pre-scripts 6 wide and the view otherwise at 0, FOffsetX and
// FBaseOffsetX are both 6 and the box starts at 0.
TRect TCustomMathViewInfo::GetRect() const {
  const TPoint p = GetPosition();
  return MoveRect(FLayoutData.AsRect(), p.X - FBaseOffsetX, p.Y);
}

// The stored position is already that of the base, so no base offset is taken off here.
TRect TCustomMathViewInfo::GetBaseRect() const {
  const TPoint p = GetPosition();
  return MoveRect(FBaseLayoutData.AsRect(), p.X, p.Y);
}

// Moves the whole atom, scripts included, where OffsetBase leaves the scripts behind. Content and
// scripts are owed separately because of that difference: Offset(10, 0) followed by OffsetBase(4,
// 0) in a layout leaves the view at 14, owing 14 to its content and 10 to its scripts.
void TCustomMathViewInfo::Offset(int32_t DX, int32_t DY) {
  if (GOffsetMode == TOffsetMode::omHandingDown) {
    // The move, with what this view still owed, goes on down at once.
    const int32_t contentX = DX + FOwedContentX;
    // A view that owes its content 5 and now receives 3 passes on 8, but moves itself by 3 alone,
    // since it made the earlier 5 when they were noted.
    const int32_t contentY = DY + FOwedContentY;
    const int32_t scriptsX = DX + FOwedScriptsX;
    const int32_t scriptsY = DY + FOwedScriptsY;
    // The debts are cleared once they are in the locals, so that a later hand-down does not apply
    // them a second time.
    ForgetOwedMoves();
    MoveOwn(DX, DY);
    MoveContent(contentX, contentY);
    for (TMathAtom* script : ScriptsInOrder(FAtom))
      if (script) script->GetViewInfo()->Offset(scriptsX, scriptsY);
    return;
  }
  // OffsetBase notes the content's share itself when moves are deferred, so only the scripts'
  // share is left to note below.
  OffsetBase(DX, DY);
  if (GOffsetMode == TOffsetMode::omDeferred) {
    FOwedScriptsX += DX;
    FOwedScriptsY += DY;
    return;
  }
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script) script->GetViewInfo()->Offset(DX, DY);
}

// Moves the base without its scripts, as the script layout needs when it makes room for
// pre-scripts or centres the base under a wider limit.
void TCustomMathViewInfo::OffsetBase(int32_t DX, int32_t DY) {
  MoveOwn(DX, DY);
  if (GOffsetMode == TOffsetMode::omDeferred) {
    FOwedContentX += DX;
    FOwedContentY += DY;
    return;
  }
  MoveContent(DX, DY);
}

// The view's own position changes at once in every mode; only what lies below it can lag behind.
void TCustomMathViewInfo::MoveOwn(int32_t DX, int32_t DY) {
  FOffsetX += DX;
  FOffsetY += DY;
}

void TCustomMathViewInfo::ForgetOwedMoves() {
  FOwedContentX = 0;
  FOwedContentY = 0;
  FOwedScriptsX = 0;
  FOwedScriptsY = 0;
}

// The view's own position is not touched, because it moved when the debt was noted. The scripts
// are visited even when the amounts are zero: Offset(0, 0) in this mode still makes them hand down
// debts of their own.
void TCustomMathViewInfo::HandDownOwedMoves() {
  const TOffsetMode mode = GOffsetMode;
  GOffsetMode = TOffsetMode::omHandingDown;
  try {
    const int32_t contentX = FOwedContentX;
    const int32_t contentY = FOwedContentY;
    const int32_t scriptsX = FOwedScriptsX;
    const int32_t scriptsY = FOwedScriptsY;
    ForgetOwedMoves();
    MoveContent(contentX, contentY);
    for (TMathAtom* script : ScriptsInOrder(FAtom))
      if (script) script->GetViewInfo()->Offset(scriptsX, scriptsY);
  } catch (...) {
    // Without this the thread would stay in hand-down mode after a failure, and later layouts
    // would neither defer nor settle their moves.
    GOffsetMode = mode;
    throw;
  }
  GOffsetMode = mode;
}

// Brings the positions in this view's subtree up to date in the middle of a layout. In the other
// modes moves are not left owing, so there is nothing to do.
void TCustomMathViewInfo::SettleOffsets() {
  if (GOffsetMode != TOffsetMode::omDeferred) return;
  // A holder that owes moves owes them to this subtree as well: the topmost one hands them
  // down through its own subtree, which holds this one.
  TCustomMathViewInfo* top = this;
  // The walk goes on to the root and keeps the last view that owes, since a debt higher up has to
  // reach this subtree too. Atoms without a view are passed over: they can owe nothing, and asking
  // for the view could create one.
  for (TMathAtom* atom = FAtom->GetOwner(); atom; atom = atom->GetOwner())
    if (atom->HasViewInfo() && atom->GetViewInfo()->OwesMoves()) top = atom->GetViewInfo();
  // Done even if this view owes nothing itself, because views below it may.
  top->HandDownOwedMoves();
}

// The previous mode is kept as an int because the mode's type is local to this source file. The
// guard has to live for the whole layout of ARoot.
TOffsetDeferral::TOffsetDeferral(TCustomMathViewInfo& ARoot) : FRoot(ARoot), FMode(static_cast<int>(GOffsetMode)) {
  GOffsetMode = TOffsetMode::omDeferred;
}

// In this mode CalcLayout starts no deferral and Offset and OffsetBase move everything below at
// once, so positions can be read without SettleOffsets.
TEagerOffsets::TEagerOffsets() : FMode(static_cast<int>(GOffsetMode)) { GOffsetMode = TOffsetMode::omEagerAlways; }

TEagerOffsets::~TEagerOffsets() { GOffsetMode = static_cast<TOffsetMode>(FMode); }

TOffsetDeferral::~TOffsetDeferral() {
  try {
    // This has to run before the old mode is put back, as SettleOffsets returns without doing
    // anything unless moves are deferred.
    FRoot.SettleOffsets();
  } catch (...) {
    // Only an allocation of a missing view info can fail here, after a layout that failed
    // itself: its positions are no longer of use.
  }
  GOffsetMode = static_cast<TOffsetMode>(FMode);
}

int32_t TCustomMathViewInfo::GetKernHeight(int32_t, TMathKernArea, const TEquationLayoutInfo&) const { return 0; }

// The kern of the atom as its neighbours see it. Where scripts stand on the asked side, the base
// no longer forms that edge and its cut-in must not be applied, so the answer is 0; otherwise the
// base's own kern counts.
int32_t TCustomMathViewInfo::GetOuterKernHeight(int32_t AHeight, TMathKernArea AArea,
                                                const TEquationLayoutInfo& ALayoutInfo) const {
  switch (AArea) {
    case TMathKernArea::mkaTopRight:
    case TMathKernArea::mkaBottomRight:
      if (FAtom->HavePostScripts()) return 0;
      break;
    case TMathKernArea::mkaTopLeft:
    case TMathKernArea::mkaBottomLeft:
      if (FAtom->HavePreScripts()) return 0;
      break;
  }
  return GetKernHeight(AHeight, AArea, ALayoutInfo);
}

void TCustomMathViewInfo::ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) {
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script) script->GetViewInfo()->ApplyMoves(ALayoutInfo);
}

TLayoutData TCustomMathViewInfo::CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) {
  return TLayoutData::Empty();
}

void TCustomMathViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  ALeft = 0;
  ARight = 0;
}

// Side bearings of the atom with its scripts. A side with scripts gives 0, because the base's
// bearing there lies inside the atom and not at its edge.
void TCustomMathViewInfo::GetOuterSpaces(int32_t& ALeft, int32_t& ARight) const {
  const bool pre = FAtom->HavePreScripts();
  const bool post = FAtom->HavePostScripts();
  ALeft = 0;
  ARight = 0;
  // Scripts on both sides leave nothing to ask the base.
  if (pre && post) return;
  GetSpaces(ALeft, ARight);
  if (pre) ALeft = 0;
  if (post) ARight = 0;
}

// Bearings of a row from its first and last views; a null view gives 0 on its side. A row of one
// view is asked once for both sides, which saves a second walk down its edges.
void TCustomMathViewInfo::EdgeSpaces(const TCustomMathViewInfo* AFirst, const TCustomMathViewInfo* ALast,
                                     int32_t& ALeft, int32_t& ARight) {
  ALeft = 0;
  ARight = 0;
  int32_t unused = 0;
  if (AFirst == ALast) {
    if (AFirst) AFirst->GetOuterSpaces(ALeft, ARight);
    return;
  }
  if (AFirst) AFirst->GetOuterSpaces(ALeft, unused);
  if (ALast) ALast->GetOuterSpaces(unused, ARight);
}

// Only the outermost call outside a layout starts a deferral; nested calls find the mode changed
// and lay out directly. The moves of a whole tree are therefore handed down in one walk and not
// once per level. The guard settles them after the result has been computed and before the caller
// goes on.
TLayoutData TCustomMathViewInfo::CalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  if (GOffsetMode != TOffsetMode::omEager) return DoCalcLayout(ALayoutInfo, AWidth);
  TOffsetDeferral deferral(*this);
  return DoCalcLayout(ALayoutInfo, AWidth);
}

TLayoutData TCustomMathViewInfo::DoCalcLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) {
  return LayoutScripts(ALayoutInfo, AWidth, true, true, true, true);
}

void TCustomMathViewInfo::BaseAppendSVG(int32_t, int32_t, const TEquationLayoutInfo&, TMathStringList&,
                                        std::u16string&) {}

void TCustomMathViewInfo::AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                    TMathStringList& ADefs, std::u16string& AText) {
  // The background goes into the text before the base and the scripts, since SVG paints later
  // elements over earlier ones.
  if (!FAtom->ParentBackground() && FAtom->Background() != clNone)
    AText += SvgFillRect(MoveRect(GetBackgroundRect(), AX, AY), FAtom->Background());
  BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script) script->GetViewInfo()->AppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
}

void TCustomMathViewInfo::DrawBase(int32_t, int32_t, const TEquationLayoutInfo&, bool, bool, const TRect&, bool) {}

void TCustomMathViewInfo::PartialDrawBase(int32_t, int32_t, const TEquationLayoutInfo&, bool, bool, const TRect&, bool,
                                          int32_t, int32_t) {}

void TCustomMathViewInfo::DrawScripts(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                      bool ADrawBackground, bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script) script->GetViewInfo()->Draw(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
}

// Paints in layers: background, highlight, classic selection, base, scripts, and last the modern
// selection. The text colour of the device context is changed on the way and put back at the end,
// so a caller finds it as it was.
void TCustomMathViewInfo::Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                               bool AUseAtomColor, const TRect& AClipRect, bool AClip) {
  if (AClip && !RectsOverlap(GetBoundsRect(), AClipRect)) return;
  platform::DeviceContext* dc = ALayoutInfo.DC;

  bool colorSaved = false;
  uint32_t savedColor = 0;
  if (AUseAtomColor && dc) {
    savedColor = dc->SetTextColor(ColorToRGB(GetDrawColor(ALayoutInfo)));
    colorSaved = true;
  }

  TCustomEditEquationProperties* edit = ALayoutInfo.EditProperties;
  TSelectionType selection = TSelectionType::stNone;
  TSelectionProperties sel;
  TRect selRect;
  bool classic = false;
  if (ADrawBackground) {
    if (!FAtom->ParentBackground() && FAtom->Background() != clNone)
      ALayoutInfo.FillRectByColor(MoveRect(GetBackgroundRect(), AX, AY), FAtom->Background());
    // The highlight of a placeholder has its own colour and depends on EShowPlaceholder; any other
    // atom takes the general highlight colour.
    if (edit && edit->EHightlightAtom() == FAtom) {
      const TRect r = MoveRect(edit->EHightlightBaseOnly() ? GetBaseRect() : GetBackgroundRect(), AX, AY);
      if (FAtom->IsPlaceholder()) {
        if (edit->EShowPlaceholder()) FillIfColored(ALayoutInfo, r, edit->EPlaceholderColor());
      } else {
        FillIfColored(ALayoutInfo, r, edit->EHightlightColor());
      }
    }
    if (edit) {
      sel = edit->ESelection();
      if (sel.Atom == FAtom) {
        switch (sel.SelectionType) {
          case TSelectionType::stCharsInBase: {
            const TRect base = GetBaseRect();
            TCustomMathEditInfo* info = FAtom->GetEditInfo();
            // The stop shifts are measured from the left of the base, so they are added to its
            // edge; top and bottom are those of the whole base.
            selRect = {base.Left + info->GetInsideStopShift(sel.StartIndex), base.Top,
                       base.Left + info->GetInsideStopShift(sel.EndIndex), base.Bottom};
            selection = sel.SelectionType;
            break;
          }
          case TSelectionType::stBase:
            selRect = GetBaseRect();
            selection = sel.SelectionType;
            break;
          case TSelectionType::stItem:
            selRect = GetBackgroundRect();
            selection = sel.SelectionType;
            break;
          default:
            break;
        }
      }
      if (selection != TSelectionType::stNone) {
        selRect = MoveRect(selRect, AX, AY);
        const int32_t gap = edit->ESelectionVertGap();
        // The gap widens the selection above and below only: with a gap of 2, a selection from -10
        // to 4 is filled from -12 to 6.
        if (gap > 0) {
          selRect.Top -= gap;
          selRect.Bottom += gap;
        }
        classic = edit->ESelectionStyle() == TMathSelectionStyle::mssClassic;
        // The classic style fills before the text is drawn, so the text stands on top of the fill
        // in the selection's text colour.
        if (classic) {
          ALayoutInfo.FillRectByColor(selRect, edit->EClassicSelectionColor());
          if (dc) {
            // When the atom's colour was set above, the caller's colour is already saved, and
            // saving again here would restore the atom's colour at the end.
            if (!colorSaved) {
              savedColor = dc->GetTextColor();
              colorSaved = true;
            }
            // With selected characters the colour is not changed yet, because the unselected parts
            // of the base are drawn first in their normal colour.
            if (selection != TSelectionType::stCharsInBase)
              dc->SetTextColor(ColorToRGB(edit->EClassicSelectionTextColor()));
          }
        }
      }
    }
  }

  if (selection == TSelectionType::stNone) {
    DrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);
  } else if (selection == TSelectionType::stCharsInBase && classic) {
    // The base is drawn in three pieces, with an inclusive last index and -1 for the open end. A
    // selection from 2 to 4 gives 0 to 1, then 4 to the end, then 2 to 3 in the selection's
    // colour. At a start of 0 the first piece is left out, as its last index would be -1, the mark
    // of the open end.
    if (sel.StartIndex > 0)
      PartialDrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip, 0, sel.StartIndex - 1);
    PartialDrawBase(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip, sel.EndIndex, -1);
    if (dc) dc->SetTextColor(ColorToRGB(edit->EClassicSelectionTextColor()));
    // An empty selection has no middle piece: its last index would lie before its first.
    if (sel.EndIndex > sel.StartIndex)
      PartialDrawBase(AX, AY, ALayoutInfo, false, false, AClipRect, AClip, sel.StartIndex, sel.EndIndex - 1);
  } else {
    // Content under a selection is drawn without backgrounds and atom colours, so that it neither
    // covers the classic fill nor replaces the text colour set above.
    DrawBase(AX, AY, ALayoutInfo, false, false, AClipRect, AClip);
  }

  // Scripts belong to the selection only when the whole item is selected; beside a selected base
  // they keep their own backgrounds and colours.
  if (selection == TSelectionType::stItem)
    DrawScripts(AX, AY, ALayoutInfo, false, false, AClipRect, AClip);
  else
    DrawScripts(AX, AY, ALayoutInfo, ADrawBackground, AUseAtomColor, AClipRect, AClip);

  // The modern style lays a translucent fill over what has been drawn, so it has to come after the
  // base and the scripts.
  if (selection != TSelectionType::stNone && !classic)
    ALayoutInfo.FillRectAlphaByColor(selRect, edit->EModernSelectionColor(), edit->EModernSelectionAlpha());

  if (colorSaved && dc) dc->SetTextColor(savedColor);
}

// Draws the atom and what is below it in one colour: the text colour is set here, and Draw is told
// not to use the atoms' own colours, which would replace it.
void TCustomMathViewInfo::DrawInColors(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                       bool ADrawBackground, TColor AColor, TColor ABackground,
                                       const TRect& AClipRect, bool AClip) {
  platform::DeviceContext* dc = ALayoutInfo.DC;
  uint32_t saved = 0;
  if (dc) saved = dc->SetTextColor(ColorToRGB(AColor));
  if (ABackground != clNone) ALayoutInfo.FillRectByColor(MoveRect(GetBackgroundRect(), AX, AY), ABackground);
  Draw(AX, AY, ALayoutInfo, ADrawBackground, false, AClipRect, AClip);
  if (dc) dc->SetTextColor(saved);
}

TRect TCustomMathViewInfo::GetBackgroundRect() const { return GetBoundsRect(); }

// Tests against the full bounds, so a point in an empty corner beside a script still finds this
// atom. The right and bottom edges are outside: with edges 0 and 10, x = 9 hits and x = 10 does
// not. A miss sets AHitAtom to null.
bool TCustomMathViewInfo::HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  const TRect r = GetBoundsRect();
  if (AX >= r.Left && AX < r.Right && AY >= r.Top && AY < r.Bottom) {
    AHitAtom = FAtom;
    return true;
  }
  AHitAtom = nullptr;
  return false;
}

TLayoutData TCustomMathViewInfo::Stretch(const TEquationLayoutInfo&, const TLayoutData&, const TLayoutWidth&) {
  return FLayoutData;
}

void TCustomMathViewInfo::Initialize(const TEquationLayoutInfo&, const TDrawInfoParams&) {}

// Resets this view alone; unlike ResetOffsets it does not go on to the scripts, but it also
// empties both boxes.
void TCustomMathViewInfo::Clear() {
  FOffsetX = 0;
  FOffsetY = 0;
  ForgetOwedMoves();
  FLayoutData = TLayoutData::Empty();
  FBaseLayoutData = TLayoutData::Empty();
  FBaseOffsetX = 0;
}

bool TCustomMathViewInfo::HitTest(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const {
  // Scripts are asked before the base because the bounds tested by HitTestBase include them, and
  // the base would otherwise take their hits.
  for (TMathAtom* script : ScriptsInOrder(FAtom))
    if (script && script->GetViewInfo()->HitTest(AX, AY, AHitAtom)) return true;
  return HitTestBase(AX, AY, AHitAtom);
}

void TCustomMathViewInfo::SetLayoutData(const TLayoutData& ALayout, const TLayoutData& ABaseLayout,
                                        int32_t ABaseOffsetX) {
  FLayoutData = ALayout;
  FBaseLayoutData = ABaseLayout;
  FBaseOffsetX = ABaseOffsetX;
}

// ---- align points ----

namespace {

// Gives the first align point met in the walk over the atoms, or null; later ones are not looked
// at.
TMathSpaceAtom* FindAlignPoint(TMathAtom* AAtom) {
  TMathSpaceAtom* found = nullptr;
  AAtom->IterateAtoms([&found](TMathAtom* AItem) {
    auto* space = dynamic_cast<TMathSpaceAtom*>(AItem);
    if (!space || space->SpaceType() != TMathSpaceType::mstAlignPoint) return false;
    found = space;
    return true;
  });
  return found;
}

// The first item after AAtom in its list whose class is not a space; nullptr when there is
// none or AAtom is no item of a list.
TMathAtom* NextNonSpaceItem(TMathAtom* AAtom) {
  // GetChildPos gives a place among the list's items only for an atom that stands in a list.
  if (!AAtom->IsInList()) return nullptr;
  TMathAtom* list = AAtom->GetOwner();
  const int32_t count = list->GetChildCount(TMathChildType::mctItem);
  for (int32_t i = list->GetChildPos(AAtom).X + 1; i < count; ++i) {
    TMathAtom* item = list->GetChild(TMathChildType::mctItem, i);
    if (item && item->GetAtomClass(0) != TMathAtomClass::macSpace) return item;
  }
  return nullptr;
}

// Width is left out on purpose of the test: a box with neither height nor depth gives a mark no
// vertical extent.
bool HasBox(const TLayoutData& ALayout) { return ALayout.Height != 0 || ALayout.Depth != 0; }

}  // namespace

// Gives the x at which rows are to be aligned: the position of the next item that is not a space
// or, without one, that of the align point. AOffset is left alone when there is no align point.
bool TCustomMathViewInfo::HaveAlignPoint(int32_t& AOffset) {
  TMathSpaceAtom* space = FindAlignPoint(FAtom);
  if (!space) return false;
  // This can run inside a layout, when the align point and its neighbour may still lack moves owed
  // by views above them.
  SettleOffsets();
  AOffset = space->GetViewInfo()->FOffsetX;
  if (TMathAtom* next = NextNonSpaceItem(space)) AOffset = next->GetViewInfo()->GetPosition().X;
  return true;
}

// Gives the align point the place and extent of its mark. The extent comes from the list holding
// it if that has a box, else from the nearest enclosing list with one, else from ALayout.
bool TCustomMathViewInfo::SetAlignPoint(const TLayoutData& ALayout) {
  TMathSpaceAtom* space = FindAlignPoint(FAtom);
  if (!space) return false;
  SettleOffsets();
  TCustomMathViewInfo* view = space->GetViewInfo();
  int32_t x = 0;
  // Y grows downwards from the baseline, so a height of 12 and a depth of 4 become a top of -12
  // and a bottom of 4.
  int32_t top = -ALayout.Height;
  int32_t bottom = ALayout.Depth;
  TMathAtom* owner = space->GetOwner();
  if (space->IsInList() && HasBox(owner->GetViewInfo()->LayoutData())) {
    const TLayoutData& box = owner->GetViewInfo()->LayoutData();
    top = -box.Height;
    bottom = box.Depth;
    // The mark's x is relative to the align point: with the point at 20 and the next item at 26,
    // it is 6.
    if (TMathAtom* next = NextNonSpaceItem(space)) x = next->GetViewInfo()->GetPosition().X - view->FOffsetX;
  } else {
    TMathAtom* list = owner;
    while (list && !(list->IsAtomList() && HasBox(list->GetViewInfo()->LayoutData()))) list = list->GetOwner();
    if (list) {
      top = -list->GetViewInfo()->LayoutData().Height;
      bottom = list->GetViewInfo()->LayoutData().Depth;
    } else if (owner) {
      // With no list to go by, the mark takes its owner's vertical position and keeps the extent
      // of ALayout.
      view->FOffsetY = owner->GetViewInfo()->FOffsetY;
    }
  }
  view->SetAlignMark(x, top, bottom);
  return true;
}

void TCustomMathViewInfo::SetAlignMark(int32_t, int32_t, int32_t) {}

// A colour of the atom's own wins even inside a link. The default colour becomes the link colour
// if the atom or one of its owners is a hyperlink, else the text colour; without properties it is
// returned unresolved.
TColor TCustomMathViewInfo::GetDrawColor(const TEquationLayoutInfo& ALayoutInfo) const {
  const TColor color = FAtom->GetColor();
  if (color != clDefault || !ALayoutInfo.Properties) return color;
  for (const TMathAtom* atom = FAtom; atom; atom = atom->GetOwner())
    if (atom->GetProperties().Contains(TMathAtomProperty::mapHyperlink))
      return ALayoutInfo.Properties->GetHyperlinkColor();
  return ALayoutInfo.Properties->GetTextColor();
}

TEquationManager* TCustomMathViewInfo::GetManager(const TEquationLayoutInfo& ALayoutInfo) const {
  // The nearest atom with a font of its own names it (as TMathAtom::GetFontname); without one the
  // equation's font is used, which is what an empty name asks for. No name is copied.
  if (const TMathAtom* owner = FAtom->FontOwner()) return ALayoutInfo.GetManager(owner->Fontname());
  return ALayoutInfo.GetEquationFontManager();
}

TMathSizeContext TCustomMathViewInfo::SizeContext(const TEquationLayoutInfo& ALayoutInfo) const {
  return ALayoutInfo.SizeContext(FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
}

int32_t TCustomMathViewInfo::GetMathConst(const TEquationLayoutInfo& ALayoutInfo, TMathConst AConst) const {
  return ALayoutInfo.GetMathConst(GetManager(ALayoutInfo), AConst, FAtom->GetStyle(), FAtom->GetAtomSize(),
                                  FAtom->GetAtomSizeEx());
}

const TMathConstValues& TCustomMathViewInfo::GetMathConsts(const TEquationLayoutInfo& ALayoutInfo) const {
  return ALayoutInfo.GetMathConsts(GetManager(ALayoutInfo), FAtom->GetStyle(), FAtom->GetAtomSize(),
                                   FAtom->GetAtomSizeEx());
}

void TCustomMathViewInfo::AppendFilledRecord(TMathDrawInfo& ARecord, int32_t AX, int32_t AY,
                                             const TEquationLayoutInfo& ALayoutInfo, TEquationManager* AManager,
                                             TColor AColor, std::u16string& AText) const {
  // The mark from the start call has to reach the end call unchanged, with nothing but the
  // record's path appended in between.
  const size_t mark = StartSvgFillPath(AText);
  ARecord.AppendSVGPath(AText, AX, AY, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                        AManager);
  EndSvgFillPath(AText, mark, AColor);
}

// ---- TCustomMathAtomViewInfo ----

TTopAlignPoint TCustomMathAtomViewInfo::GetTopAlignPoint() const {
  if (!FDrawInfo) return TCustomMathViewInfo::GetTopAlignPoint();
  TTopAlignPoint point;
  point.Position = FDrawInfo->GetTopAlignPoint();
  // A position of 0 from the record counts as having no align point.
  point.HasPoint = point.Position != 0;
  point.IsGlyph = FDrawInfo->GetGlyphId() != 0;
  return point;
}

// LayoutScripts reads this to choose the script shifts. Operators and atoms without a character
// code or a record count as boxed, so their scripts follow the height and depth of the base.
bool TCustomMathAtomViewInfo::IsCharBase() const {
  return FDrawInfo && FAtom->GetCharCode() != 0 && !FAtom->IsOpClass();
}

int32_t TCustomMathAtomViewInfo::GetKernHeight(int32_t AHeight, TMathKernArea AArea,
                                               const TEquationLayoutInfo& ALayoutInfo) const {
  if (!FDrawInfo) return TCustomMathViewInfo::GetKernHeight(AHeight, AArea, ALayoutInfo);
  return FDrawInfo->GetKernHeight(AHeight, AArea, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                                  ALayoutInfo, GetManager(ALayoutInfo));
}

TLayoutData TCustomMathAtomViewInfo::CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                    const TLayoutWidth& AWidth) {
  if (!FDrawInfo) return TCustomMathViewInfo::CalcBaseLayout(ALayoutInfo, AWidth);
  // The box was fixed when the record was made, so the width on offer has no effect here.
  return FDrawInfo->GetLayout();
}

void TCustomMathAtomViewInfo::GetSpaces(int32_t& ALeft, int32_t& ARight) const {
  if (!FDrawInfo) return TCustomMathViewInfo::GetSpaces(ALeft, ARight);
  FDrawInfo->GetSpaces(ALeft, ARight);
}

void TCustomMathAtomViewInfo::BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                                            TMathStringList& ADefs, std::u16string& AText) {
  if (!FDrawInfo) return TCustomMathViewInfo::BaseAppendSVG(AX, AY, ALayoutInfo, ADefs, AText);
  // The record draws from its own origin, so the base's position is added to the drawing origin,
  // as in DrawBase and PartialDrawBase.
  AppendFilledRecord(*FDrawInfo, FOffsetX + AX, FOffsetY + AY, ALayoutInfo, GetManager(ALayoutInfo),
                     GetDrawColor(ALayoutInfo), AText);
}

void TCustomMathAtomViewInfo::DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool, bool,
                                       const TRect&, bool) {
  if (!FDrawInfo) return;
  FDrawInfo->Draw(AX + FOffsetX, AY + FOffsetY, FAtom->GetStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                  ALayoutInfo, GetManager(ALayoutInfo));
}

void TCustomMathAtomViewInfo::PartialDrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool,
                                              bool, const TRect&, bool, int32_t AFrom, int32_t ATo) {
  if (!FDrawInfo) return;
  FDrawInfo->PartialDraw(AX + FOffsetX, AY + FOffsetY, AFrom, ATo, FAtom->GetStyle(), FAtom->GetAtomSize(),
                         FAtom->GetAtomSizeEx(), ALayoutInfo, GetManager(ALayoutInfo));
}

// Drops the record of an earlier layout. Until a new one is set, the view has an empty base, no
// kerning or bearings, and draws nothing for its base.
void TCustomMathAtomViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) {
  TCustomMathViewInfo::Initialize(ALayoutInfo, AParams);
  FDrawInfo.reset();
}

void TCustomMathAtomViewInfo::Clear() {
  TCustomMathViewInfo::Clear();
  FDrawInfo.reset();
}

}  // namespace formulant
