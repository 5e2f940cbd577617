// Bold, italic and the alphabet variant: atoms change their variant (mspVariant, or the text
// variant with its flag), a selected character range changes its code points.
#include <functional>
#include <string>
#include <vector>

#include "atoms/core/atom_properties.h"
#include "editor/document/base_text_edit.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/tables/math_alphanumerics.h"

namespace formulant {

using S = TMathAtomSimpleProperty;

namespace {

// The variant lives in one of two properties depending on the atom, the same pair that
// WriteVariant tries in turn.
bool HasVariant(const TMathAtom* AAtom) {
  return AAtom->HasSimpleProperty(S::mspVariant) || AAtom->HasSimpleProperty(S::mspTextVariant);
}

// The second argument tells whether the atom is italic by default, which the variant alone does
// not show.
TFontStyles StylesOfAtom(const TMathAtom* AAtom) {
  return MathVariantToFontStyles(AAtom->GetVariant(), AAtom->GetDefVariant() == TMathVariant::mvItalic);
}

// The first code point of a UTF-16 text; 0 for an empty one.
uint32_t FirstCodePoint(std::u16string_view AText) {
  if (AText.empty()) return 0;
  const char16_t high = AText[0];
  // A surrogate pair makes one code point: D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400. A
  // high surrogate without its partner falls through and is returned as it stands.
  if (high >= 0xD800 && high < 0xDC00 && AText.size() > 1 && AText[1] >= 0xDC00 && AText[1] < 0xE000)
    return 0x10000 + ((static_cast<uint32_t>(high) - 0xD800) << 10) + (static_cast<uint32_t>(AText[1]) - 0xDC00);
  return high;
}

// The atoms a selection restyles: every selected item with its descendants, the atom alone
// for its base, the atom with its descendants for the whole atom.
std::vector<TMathAtom*> SelectedAtoms(const TSelectionProperties& ASelProp) {
  std::vector<TMathAtom*> atoms;
  TMathAtom* atom = ASelProp.Atom;
  if (!atom) return atoms;
  // Character ranges and empty selections give an empty vector. Both callers send a character
  // range to RestyleCharacters before they get here.
  switch (ASelProp.SelectionType) {
    case TSelectionType::stItemsInList:
      for (int32_t i = ASelProp.StartIndex; i <= ASelProp.EndIndex; ++i)
        if (TMathAtom* item = atom->GetChild(TMathChildType::mctItem, i)) {
          // The item goes in ahead of its descendants, so it is restyled too and not just what it
          // contains.
          atoms.push_back(item);
          item->CollectAtoms(atoms);
        }
      break;
    case TSelectionType::stBase: atoms.push_back(atom); break;
    case TSelectionType::stItem:
      atoms.push_back(atom);
      atom->CollectAtoms(atoms);
      break;
    default: break;
  }
  return atoms;
}

// Code points StartIndex .. EndIndex - 1 of the selected base text, rewritten by ARestyle.
bool RestyleCharacters(TMathEditDocument& ADocument, const TSelectionProperties& ASelProp,
                       const std::function<std::u16string(std::u16string_view)>& ARestyle) {
  if (!ASelProp.Atom) return false;
  const std::u16string text = ASelProp.Atom->GetBaseText();
  // The indexes count code points, not UTF-16 units, so a letter stored as a surrogate pair is one
  // step. EndIndex is exclusive here, unlike for list items: 1 and 3 rewrite the code points 1 and
  // 2.
  const std::u16string part = CodePointRange(text, ASelProp.StartIndex, ASelProp.EndIndex);
  if (!ADocument.TryChangeBaseText(ASelProp.Atom,
                                   ReplaceCodePoints(text, ASelProp.StartIndex, ASelProp.EndIndex, ARestyle(part))))
    return false;
  // The restyled text may have another length in UTF-16 units, so the atom's stops are updated
  // once the new text is accepted. A refused change leaves them alone.
  ADocument.UpdateStops(ASelProp.Atom);
  return true;
}

// The one-byte variant, or for an atom without it the text variant with its flag.
bool WriteVariant(TMathEditDocument& ADocument, TMathAtom* AAtom, TMathVariant AVariant) {
  // The text variant is tried only when the first property is refused. False therefore means that
  // the atom took neither.
  const auto v = static_cast<uint8_t>(AVariant);
  return ADocument.TryChangeSimpleProperty(AAtom, S::mspVariant, {v}, 0, 0) ||
         ADocument.TryChangeSimpleProperty(AAtom, S::mspTextVariant, {v, 1}, 0, 0);
}

}  // namespace

// A bare caret reports its atom, a character range its first character, and any other selection
// the first atom that has a variant. A mixed selection thus shows the styles of its beginning.
TFontStyles TMathEditDocument::GetCurrentFontStyles() {
  if (!FSelection->IsSelection()) {
    const TMathAtom* atom = FSelection->GetSelectedAtom();
    return atom ? StylesOfAtom(atom) : TFontStyles{};
  }
  const TSelectionProperties sel = FSelection->GetSelectionProperties();
  if (sel.SelectionType == TSelectionType::stCharsInBase && sel.Atom) {
    // The range ends one past its start, so only the first selected code point is read. Its style
    // is part of the character itself, which is why the default italic flag passed below is false.
    const std::u16string first = CodePointRange(sel.Atom->GetBaseText(), sel.StartIndex, sel.StartIndex + 1);
    return MathVariantToFontStyles(GetMathCharVariant(FirstCodePoint(first)), false);
  }
  TFontStyles styles;
  // Atoms without a variant are passed over by returning false; the first one with a variant stops
  // the walk. If there is none, the styles stay empty.
  FSelection->IterateSelection(false, [&styles](TMathAtom* AAtom) {
    if (!HasVariant(AAtom)) return false;
    styles = StylesOfAtom(AAtom);
    return true;
  });
  return styles;
}

bool TMathEditDocument::ChangeFontStyle(TMathAtom* AAtom, bool ASet, TFontStyle AFontStyle) {
  if (!AAtom) return false;
  const bool italicDefault = AAtom->GetDefVariant() == TMathVariant::mvItalic;
  const TMathVariant variant = AAtom->GetVariant();
  const TMathVariant styled = SetMathVariantFontStyle(variant, italicDefault, ASet, AFontStyle);
  // Variants are compared with the default italic in mind, so two different values can count as
  // the same look. Nothing is written then, and the caller learns that nothing changed.
  if (SameMathVariant(variant, styled, italicDefault)) return false;
  return ChangeVariant(AAtom, styled);
}

// AApplyToCurrentAtom matters only for a bare caret; a selection is restyled in either case.
// ChangeFontStyle accepts the null atom that GetSelectedAtom may return.
bool TMathEditDocument::ApplyFontStyle(bool AApplyToCurrentAtom, bool ASet, TFontStyle AFontStyle) {
  if (FSelection->IsSelection())
    return ApplySelectionFontStyle(FSelection->GetSelectionProperties(), ASet, AFontStyle);
  return AApplyToCurrentAtom && ChangeFontStyle(FSelection->GetSelectedAtom(), ASet, AFontStyle);
}

bool TMathEditDocument::ApplySelectionFontStyle(const TSelectionProperties& ASelProp, bool ASet, TFontStyle AFontStyle) {
  // The guard lives until the method returns, so the changes to all the atoms below belong to one
  // undo action.
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  if (ASelProp.SelectionType == TSelectionType::stCharsInBase)
    return RestyleCharacters(*this, ASelProp,
                             [&](std::u16string_view APart) { return SetFontStyleOfText(APart, ASet, AFontStyle); });
  bool changed = false;
  for (TMathAtom* atom : SelectedAtoms(ASelProp)) {
    // Each atom's new variant comes from its own current one, not from one value for the whole
    // selection, so atoms that differed before may still differ afterwards.
    const bool italicDefault = atom->GetDefVariant() == TMathVariant::mvItalic;
    const TMathVariant variant = atom->GetVariant();
    const TMathVariant styled = SetMathVariantFontStyle(variant, italicDefault, ASet, AFontStyle);
    // WriteVariant stands left of the || on purpose: with changed first, the loop would stop
    // writing after the first success.
    if (!SameMathVariant(variant, styled, italicDefault)) changed = WriteVariant(*this, atom, styled) || changed;
  }
  return changed;
}

bool TMathEditDocument::ApplyVariant(bool AApplyToCurrentAtom, TMathVariant AVariant) {
  if (FSelection->IsSelection()) return ApplySelectionVariant(FSelection->GetSelectionProperties(), AVariant);
  return AApplyToCurrentAtom && ChangeVariant(FSelection->GetSelectedAtom(), AVariant);
}

// Unlike the font style, the variant replaces the old one outright, so no atom's current value is
// read or compared first.
bool TMathEditDocument::ApplySelectionVariant(const TSelectionProperties& ASelProp, TMathVariant AVariant) {
  TUndoActionGuard guard(*this, TMathUndoType::mutChangeProperty);
  if (ASelProp.SelectionType == TSelectionType::stCharsInBase)
    return RestyleCharacters(*this, ASelProp,
                             [AVariant](std::u16string_view APart) { return ChangeMathVariantOfText(APart, AVariant); });
  bool changed = false;
  // An atom that refuses the variant does not stop the others; the answer is true if at least one
  // took it. The write must stay left of the || to run for each atom.
  for (TMathAtom* atom : SelectedAtoms(ASelProp)) changed = WriteVariant(*this, atom, AVariant) || changed;
  return changed;
}

}  // namespace formulant
