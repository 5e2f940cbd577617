// The root properties (style, alignment, colours, font name, size) with their Parent flag:
// on one atom, and on the selection, where a change also reaches the descendants of what it
// changes (they inherit the new setting, or receive its value).
#include <vector>

#include "atoms/core/atom_properties.h"
#include "atoms/list/math_list.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/core/math_stream.h"

namespace formulant {

using P = TMathAtomRootProperty;
using Part = TRootPropertyPart;

namespace {

// Inherited: only the flag is written (the stored value stays); else flag and value.
TRootPropertyParts PartsFromParent(bool AParent) {
  return AParent ? TRootPropertyParts{Part::rppUseParent} : TRootPropertyParts{Part::rppUseParent, Part::rppValue};
}

// One root property of one atom in one action, when the atom's setting differs.
bool ChangeRoot(TMathEditDocument& ADocument, TMathAtom* AAtom, P AProperty, bool ADiffers, TRootPropertyParts AParts,
                const TBytes& AValue, bool AParent) {
  // An unchanged setting returns before the guard is built, so such a call reaches neither the
  // undo guard nor the recording primitive.
  if (!AAtom || !ADiffers) return false;
  // ChangeAtomRootProperties already holds a guard when it gets here through the single setters,
  // so guards of this type have to work nested.
  TUndoActionGuard guard(ADocument, TMathUndoType::mutChangeProperty);
  ADocument.DoChangeRootProperty(AAtom, AProperty, AParts, AValue, AParent);
  return true;
}

}  // namespace

// ---- one atom ----

bool TMathEditDocument::ChangeAtomStyle(TMathAtom* AAtom, bool AParentStyle, TMathStyle AStyle,
                                        TRootPropertyParts ASetParts) {
  // The null test must stand here as well as in ChangeRoot: StyleDiffers is called on AAtom while
  // the arguments are being built, before ChangeRoot could look at the pointer. The other
  // single-atom setters follow the same pattern.
  return AAtom && ChangeRoot(*this, AAtom, P::mrpStyle, AAtom->StyleDiffers(AParentStyle, AStyle), ASetParts,
                             EnumToBytes(AStyle), AParentStyle);
}

bool TMathEditDocument::ChangeAtomAlign(TMathAtom* AAtom, bool AParentAlign, TAtomAlign AAlign,
                                        TRootPropertyParts ASetParts) {
  return AAtom && ChangeRoot(*this, AAtom, P::mrpAlign, AAtom->AlignDiffers(AParentAlign, AAlign), ASetParts,
                             EnumToBytes(AAlign), AParentAlign);
}

bool TMathEditDocument::ChangeAtomColor(TMathAtom* AAtom, bool AParentColor, TColor AColor,
                                        TRootPropertyParts ASetParts) {
  return AAtom && ChangeRoot(*this, AAtom, P::mrpColor, AAtom->ColorDiffers(AParentColor, AColor), ASetParts,
                             ColorToBytes(AColor), AParentColor);
}

bool TMathEditDocument::ChangeAtomHyperlinkColor(TMathAtom* AAtom, bool AParentHyperlinkColor, TColor AHyperlinkColor,
                                                 TRootPropertyParts ASetParts) {
  return AAtom && ChangeRoot(*this, AAtom, P::mrpHyperlinkColor,
                             AAtom->HyperlinkColorDiffers(AParentHyperlinkColor, AHyperlinkColor), ASetParts,
                             ColorToBytes(AHyperlinkColor), AParentHyperlinkColor);
}

bool TMathEditDocument::ChangeAtomBackground(TMathAtom* AAtom, bool AParentBackground, TColor ABackground,
                                             TRootPropertyParts ASetParts) {
  return AAtom && ChangeRoot(*this, AAtom, P::mrpBackground, AAtom->BackgroundDiffers(AParentBackground, ABackground),
                             ASetParts, ColorToBytes(ABackground), AParentBackground);
}

bool TMathEditDocument::ChangeAtomFontname(TMathAtom* AAtom, bool AParentFont, std::u16string_view AFontname,
                                           TRootPropertyParts ASetParts) {
  return AAtom && ChangeRoot(*this, AAtom, P::mrpFontname, AAtom->FontnameDiffers(AParentFont, AFontname), ASetParts,
                             TextToBytes(AFontname), AParentFont);
}

// ADefaultSize plays the part that the Parent flag has in the other setters, and ASize and ASizeEx
// are compared and packed together, so a difference in either one rewrites both.
bool TMathEditDocument::ChangeAtomFontSize(TMathAtom* AAtom, bool ADefaultSize, TMathSize ASize,
                                           const TMathSizeEx& ASizeEx, TRootPropertyParts ASetParts) {
  return AAtom && ChangeRoot(*this, AAtom, P::mrpSize, AAtom->SizeDiffers(ADefaultSize, ASize, ASizeEx), ASetParts,
                             MathSizeToBytes(ASize, ASizeEx), ADefaultSize);
}

// Goes through the properties named in ValidProperties and leaves the others untouched, whatever
// AProperties holds for them. The result is true when at least one setting differed and was
// changed.
bool TMathEditDocument::ChangeAtomRootProperties(TMathAtom* AAtom, const TMathAtomRootPropertiesInfo& AProperties) {
  if (!AAtom) return false;
  const TMathAtomRootPropertiesInfo& r = AProperties;
  // This outer guard spans all the setters below, each of which opens a guard of its own for its
  // single change.
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  bool changed = false;
  auto valid = [&r](P p) { return r.ValidProperties.Contains(p); };
  // The setter stands to the left of || so that it runs even when changed is already true; with
  // the operands swapped, a changed style would keep the alignment and everything after it from
  // being applied. PartsFromParent picks the halves to write: ParentStyle true writes the flag
  // alone, false writes flag and value.
  if (valid(P::mrpStyle)) changed = ChangeAtomStyle(AAtom, r.ParentStyle, r.Style, PartsFromParent(r.ParentStyle)) || changed;
  if (valid(P::mrpAlign)) changed = ChangeAtomAlign(AAtom, r.ParentAlign, r.Align, PartsFromParent(r.ParentAlign)) || changed;
  if (valid(P::mrpColor)) changed = ChangeAtomColor(AAtom, r.ParentColor, r.Color, PartsFromParent(r.ParentColor)) || changed;
  if (valid(P::mrpHyperlinkColor))
    changed = ChangeAtomHyperlinkColor(AAtom, r.ParentHyperlinkColor, r.HyperlinkColor,
                                       PartsFromParent(r.ParentHyperlinkColor)) ||
              changed;
  if (valid(P::mrpBackground))
    changed = ChangeAtomBackground(AAtom, r.ParentBackground, r.Background, PartsFromParent(r.ParentBackground)) ||
              changed;
  if (valid(P::mrpFontname))
    changed = ChangeAtomFontname(AAtom, r.ParentFontname, r.Fontname, PartsFromParent(r.ParentFontname)) || changed;
  if (valid(P::mrpSize))
    changed = ChangeAtomFontSize(AAtom, r.DefaultSize, r.AtomSize, r.AtomSizeEx, PartsFromParent(r.DefaultSize)) ||
              changed;
  return changed;
}

// ---- the selection ----

bool TMathEditDocument::CanApplyRootProperty(bool AApplyToCurrentAtom) {
  // These cases mirror the choice of targets in ApplyRootProperty, so a selection type added or
  // changed here needs the same change there. True is no promise of success: ApplyRootProperty
  // still returns false when the selection has no atom or a selected base has no owner.
  if (FSelection->IsSelection()) {
    switch (FSelection->GetSelectionProperties().SelectionType) {
      case TSelectionType::stItemsInList:
      case TSelectionType::stBase:
      case TSelectionType::stItem: return true;
      // Root properties belong to a whole atom and not to some characters of its base, so the
      // caller has to agree to change the entire atom.
      case TSelectionType::stCharsInBase: return AApplyToCurrentAtom;
      case TSelectionType::stNone: return false;
    }
    return false;
  }
  const TMathAtom* atom = FSelection->GetSelectedAtom();
  // The root list of the document is not accepted as the current atom; ApplyRootProperty makes the
  // same test before it takes a target.
  return AApplyToCurrentAtom && atom && atom != &List();
}

// Reads the selected atoms themselves and not their descendants, although ApplyRootProperty writes
// to both. When there is nothing to read, the info comes back as it was default-constructed.
TMathAtomRootPropertiesInfo TMathEditDocument::GetSelectionRootProperties() {
  TMathAtomRootPropertiesInfo info;
  if (!FSelection->IsSelection()) {
    const TMathAtom* atom = FSelection->GetSelectedAtom();
    if (atom && atom != &List()) atom->MergeRootPropertiesInfo(true, info);
    return info;
  }
  const TSelectionProperties sel = FSelection->GetSelectionProperties();
  if (!sel.Atom) return info;
  if (sel.SelectionType == TSelectionType::stItemsInList) {
    // Both ends are included: StartIndex 2 and EndIndex 4 merge items 2, 3 and 4 into one info,
    // with true passed for item 2 and false for the two after it.
    for (int32_t i = sel.StartIndex; i <= sel.EndIndex; ++i)
      if (const TMathAtom* item = sel.Atom->GetChild(TMathChildType::mctItem, i))
        item->MergeRootPropertiesInfo(i == sel.StartIndex, info);
    return info;
  }
  if (sel.SelectionType != TSelectionType::stNone) sel.Atom->MergeRootPropertiesInfo(true, info);
  return info;
}

// Works in steps that must keep their order: choose the targets, wrapping a lone base if needed,
// then change each target and gather its descendants, then change the descendants, and last bring
// the selection up to date. The typed Apply methods below all end here, with their value already
// turned into bytes.
bool TMathEditDocument::ApplyRootProperty(bool AApplyToCurrentAtom, TMathAtomRootProperty AProperty, bool AUseParent,
                                          const TBytes& AValue, TRootPropertyParts ASetParts) {
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  std::vector<TMathAtom*> targets;
  TMathAtomList* wrapper = nullptr;
  if (FSelection->IsSelection()) {
    const TSelectionProperties sel = FSelection->GetSelectionProperties();
    TMathAtom* atom = sel.Atom;
    if (!atom) return false;
    switch (sel.SelectionType) {
      case TSelectionType::stItemsInList:
        for (int32_t i = sel.StartIndex; i <= sel.EndIndex; ++i)
          if (TMathAtom* item = atom->GetChild(TMathChildType::mctItem, i)) targets.push_back(item);
        break;
      case TSelectionType::stCharsInBase:
        // Without AApplyToCurrentAtom the target list stays empty, so both loops below do nothing
        // and the result is false.
        if (AApplyToCurrentAtom) targets.push_back(atom);
        break;
      case TSelectionType::stBase:
        // The base alone goes into a list that takes the scripts, so that they keep their
        // own appearance.
        if (!atom->GetOwner()) return false;
        // The target remains the atom, now an item of wrapper, and not wrapper itself: the scripts
        // hang on the list, and a change made there would reach them. If the wrapping is refused,
        // the method leaves before any property is touched.
        wrapper = DoReplaceItemWithList(atom->GetOwner(), atom, true);
        if (!wrapper) return false;
        targets.push_back(atom);
        break;
      case TSelectionType::stItem: targets.push_back(atom); break;
      case TSelectionType::stNone: break;
    }
  } else if (AApplyToCurrentAtom) {
    TMathAtom* atom = FSelection->GetSelectedAtom();
    if (atom && atom != &List()) targets.push_back(atom);
  }

  bool changed = false;
  // Shared by all targets and read only after their loop, so CollectAtoms has to append to it and
  // not start it afresh.
  std::vector<TMathAtom*> descendants;
  for (TMathAtom* target : targets) {
    changed = TryChangeRootProperty(target, AProperty, ASetParts, AValue, AUseParent) || changed;
    target->CollectAtoms(descendants);
  }
  // Size goes down as it is, with the same parts, flag and value as the target. For the other
  // properties, a change that includes the flag sets just the flag of each descendant, to true
  // even if AUseParent is false: colouring a target red with both parts gives it flag false and
  // red, while its descendants keep their stored colours and show red by inheriting. A change of
  // the value alone writes the value to the descendants and leaves their flags as they are.
  for (TMathAtom* d : descendants) {
    if (AProperty == P::mrpSize)
      changed = TryChangeRootProperty(d, AProperty, ASetParts, AValue, AUseParent) || changed;
    else if (ASetParts.Contains(Part::rppUseParent))
      changed = TryChangeRootProperty(d, AProperty, {Part::rppUseParent}, AValue, true) || changed;
    else if (ASetParts.Contains(Part::rppValue))
      changed = TryChangeRootProperty(d, AProperty, {Part::rppValue}, AValue, AUseParent) || changed;
  }
  // The old selection named the base of an atom that has since moved into wrapper. Item 0 to item
  // 0 of the list selects that same atom in its new place.
  if (wrapper) {
    UpdateStops(wrapper);
    FSelection->SetSelectionProperties(TSelectionProperties::Create(wrapper, TSelectionType::stItemsInList, 0, 0));
  } else {
    // No atom was moved on this path, so the selection itself can stay and only what it has cached
    // is dropped; this happens even when no setting differed.
    FSelection->ResetCache();
  }
  return changed;
}

// ASetParts is handed on exactly as the caller gave it, so a caller can write the value without
// the flag, a combination that PartsFromParent does not produce.
bool TMathEditDocument::ApplyMathStyle(bool AApplyToCurrentAtom, bool AParentStyle, TMathStyle AStyle,
                                       TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpStyle, AParentStyle, EnumToBytes(AStyle), ASetParts);
}

bool TMathEditDocument::ApplyAlign(bool AApplyToCurrentAtom, bool AParentAlign, TAtomAlign AAlign,
                                   TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpAlign, AParentAlign, EnumToBytes(AAlign), ASetParts);
}

bool TMathEditDocument::ApplyFontname(bool AApplyToCurrentAtom, bool AParentFont, std::u16string_view AFontname,
                                      TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpFontname, AParentFont, TextToBytes(AFontname), ASetParts);
}

bool TMathEditDocument::ApplyColor(bool AApplyToCurrentAtom, bool AParentColor, TColor AColor,
                                   TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpColor, AParentColor, ColorToBytes(AColor), ASetParts);
}

bool TMathEditDocument::ApplyHyperlinkColor(bool AApplyToCurrentAtom, bool AParentHyperlinkColor,
                                            TColor AHyperlinkColor, TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpHyperlinkColor, AParentHyperlinkColor,
                           ColorToBytes(AHyperlinkColor), ASetParts);
}

bool TMathEditDocument::ApplyBackground(bool AApplyToCurrentAtom, bool AParentBackground, TColor ABackground,
                                        TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpBackground, AParentBackground, ColorToBytes(ABackground),
                           ASetParts);
}

// ADefaultSize is passed on as the Parent flag. Unlike the other properties, the size bytes are
// written to the descendants too, so they do not rely on inheriting the size from the target.
bool TMathEditDocument::ApplyFontSize(bool AApplyToCurrentAtom, bool ADefaultSize, TMathSize ASize,
                                      const TMathSizeEx& ASizeEx, TRootPropertyParts ASetParts) {
  return ApplyRootProperty(AApplyToCurrentAtom, P::mrpSize, ADefaultSize, MathSizeToBytes(ASize, ASizeEx), ASetParts);
}

// The counterpart of ChangeAtomRootProperties for the selection: it applies the properties named
// in ValidProperties one after the other, and each call reads the selection anew.
bool TMathEditDocument::ApplyRootProperties(bool AApplyToCurrentAtom, const TMathAtomRootPropertiesInfo& AProperties) {
  const TMathAtomRootPropertiesInfo& r = AProperties;
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  const bool a = AApplyToCurrentAtom;
  bool changed = false;
  auto valid = [&r](P p) { return r.ValidProperties.Contains(p); };
  // As in ChangeAtomRootProperties, the call comes before || so that it is not skipped. With a
  // base selected, the first valid property wraps the atom and selects it as an item of the new
  // list; the following properties depend on that new selection, since a base still selected would
  // be wrapped once more for each of them.
  if (valid(P::mrpStyle)) changed = ApplyMathStyle(a, r.ParentStyle, r.Style, PartsFromParent(r.ParentStyle)) || changed;
  if (valid(P::mrpAlign)) changed = ApplyAlign(a, r.ParentAlign, r.Align, PartsFromParent(r.ParentAlign)) || changed;
  if (valid(P::mrpColor)) changed = ApplyColor(a, r.ParentColor, r.Color, PartsFromParent(r.ParentColor)) || changed;
  if (valid(P::mrpHyperlinkColor))
    changed = ApplyHyperlinkColor(a, r.ParentHyperlinkColor, r.HyperlinkColor, PartsFromParent(r.ParentHyperlinkColor)) ||
              changed;
  if (valid(P::mrpBackground))
    changed = ApplyBackground(a, r.ParentBackground, r.Background, PartsFromParent(r.ParentBackground)) || changed;
  if (valid(P::mrpFontname))
    changed = ApplyFontname(a, r.ParentFontname, r.Fontname, PartsFromParent(r.ParentFontname)) || changed;
  // The value is passed even when DefaultSize is true, but then the parts hold the flag alone and
  // the stored sizes of targets and descendants stay.
  if (valid(P::mrpSize))
    changed = ApplyFontSize(a, r.DefaultSize, r.AtomSize, r.AtomSizeEx, PartsFromParent(r.DefaultSize)) || changed;
  return changed;
}

}  // namespace formulant
