// Conversion of text typed in the LaTeX input mode: the document's helper reads the text and
// the atoms it gives take the text atom's place. A range is converted from its end to its
// start, so that the indexes still to come stay valid.
#include <algorithm>
#include <vector>

#include "atoms/list/math_list.h"
#include "editor/document/edit_document.h"
#include "editor/document/edit_errors.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/core/message_beep.h"
#include "foundations/text/math_error.h"

namespace formulant {

namespace {

TStopProperties Stop(TMathAtom* AAtom, TStopType AType) { return TStopProperties::Create(AAtom, AType, 0); }

// The helper's atoms for a LaTeX text, without empty entries and normalised; false (and a
// beep) when the text does not convert into at least one atom.
bool ConvertText(const TCustomEditDocumentHelper& AHelper, const TMathAtom& AAtom, bool AFindFenced,
                 TMathAtomArray& AAtoms) {
  // Callers reuse one array for several texts, so leftovers from the previous conversion are
  // dropped first.
  AAtoms.clear();
  bool ok = false;
  try {
    // A thrown EMathException counts as text that does not convert. Atoms added before the throw
    // are cleared below along with any other failed result.
    ok = AHelper.ConvertLatex(AAtom.GetBaseText(), AFindFenced, AAtoms);
  } catch (const EMathException&) {
    ok = false;
  }
  // Null entries have to go before the loop below, which calls each atom without a check. They
  // also must not make an empty result look like a success.
  std::erase_if(AAtoms, [](const auto& a) { return a == nullptr; });
  // What a reader hands over may still lack parts; the tree takes only complete atoms.
  for (auto& atom : AAtoms) atom->Normalize(AFindFenced);
  if (ok && !AAtoms.empty()) return true;
  AAtoms.clear();
  MessageBeep();
  return false;
}

}  // namespace

bool TMathEditDocument::CanConvertLatex() {
  if (!FSelection->IsSelection()) {
    const TMathAtom* atom = FSelection->GetSelectedAtom();
    return atom && atom->IsConvertLatex();
  }
  bool found = false;
  // The assignment inside the return is intended: it stores the answer for the caller and, when
  // true, ends the walk at the first atom that can be converted.
  FSelection->IterateSelection(false, [&found](TMathAtom* AAtom) { return found = AAtom->IsConvertLatex(); });
  return found;
}

// ASetSelection selects the new atoms; without it the caret goes before them. When the text does
// not convert, the atom stays in place and the answer is false.
bool TMathEditDocument::ConvertLatexAtom(TMathAtom* AAtom, bool AFindFenced, bool ASetSelection) {
  if (!FHelper || !AAtom || !AAtom->IsConvertLatex()) return false;
  TUndoActionGuard guard(*this, TMathUndoType::mutReplace);
  TMathAtomArray atoms;
  if (!ConvertText(*FHelper, *AAtom, AFindFenced, atoms)) return false;
  ReplaceAtomWithAtoms(AAtom, std::move(atoms), ASetSelection, !ASetSelection);
  return true;
}

int32_t TMathEditDocument::ReplaceAtomWithAtoms(TMathAtom* AAtom, TMathAtomArray&& AAtoms, bool ASelect,
                                                bool ACaretBefore) {
  std::erase_if(AAtoms, [](const auto& a) { return a == nullptr; });
  // The result is the number of items that now stand in the atom's place. With nothing to insert
  // the old atom stays, hence 1, and a caller's end index does not shift.
  if (AAtoms.empty()) return 1;
  if (!AAtom || !AAtom->GetOwner()) RaiseCanNotInsertAtoms();
  TMathAtom* owner = AAtom->GetOwner();
  const bool hasScripts = AAtom->HaveScripts();
  // An atom with scripts, or one that is a part of a structure, has room for exactly one
  // replacement. Only a plain list item can give way to several items, further below.
  if (hasScripts || !AAtom->IsInList()) {
    std::unique_ptr<TMathAtom> replacement;
    // A single new atom is used directly unless it and the old atom both have scripts. In that
    // case, and for several atoms, a list is put around them so that they form one base.
    if (AAtoms.size() == 1 && !(hasScripts && AAtoms[0]->HaveScripts())) {
      replacement = std::move(AAtoms[0]);
    } else {
      auto list = std::make_unique<TMathAtomList>();
      if (!list->AddAtoms(std::move(AAtoms))) RaiseCanNotInsertAtoms();
      replacement = std::move(list);
    }
    // The plain pointer is taken before the move, which empties replacement; the stops and the
    // selection below still need the atom.
    TMathAtom* r = replacement.get();
    if (!DoReplaceAtom(owner, AAtom, hasScripts, std::move(replacement))) RaiseCanNotInsertAtoms();
    UpdateStops(r);
    if (ACaretBefore)
      FSelection->SetPosition(Stop(r, TStopType::stBeforeBase));
    else if (ASelect && hasScripts)
      FSelection->SetSelectionPos(Stop(r, TStopType::stBeforeBase), Stop(r, TStopType::stAfterBase));
    else if (ASelect)
      FSelection->SetSelectionPos(Stop(r, TStopType::stBeforeItem), Stop(r, TStopType::stAfterItem));
    return 1;
  }
  auto* list = static_cast<TMathAtomList*>(owner);
  const int32_t index = list->IndexOf(AAtom);
  if (index < 0) RaiseCanNotInsertAtoms();
  // First, last and count are read before AAtoms is moved into the list, as they cannot be read
  // from it afterwards.
  TMathAtom* first = AAtoms.front().get();
  TMathAtom* last = AAtoms.back().get();
  const auto count = static_cast<int32_t>(AAtoms.size());
  // The old item is removed first, so the new ones go in at the same index and the items behind it
  // shift by count - 1.
  DoDeleteItems(list, index, 1);
  if (!DoInsertItems(list, index, std::move(AAtoms))) RaiseCanNotInsertAtoms();
  UpdateStops(list);
  if (ACaretBefore)
    FSelection->SetPosition(Stop(first, TStopType::stBeforeItem));
  else if (ASelect)
    FSelection->SetSelectionPos(Stop(first, TStopType::stBeforeItem), Stop(last, TStopType::stAfterItem));
  return count;
}

bool TMathEditDocument::ConvertLatex(bool AFindFenced) {
  if (!FSelection->IsSelection()) return ConvertLatexAtom(FSelection->GetSelectedAtom(), AFindFenced, false);
  const TSelectionProperties sel = FSelection->GetSelectionProperties();
  TMathAtom* atom = sel.Atom;
  if (!atom || !FHelper) return false;
  // Converts every LaTeX text among the atoms in place; answers whether any was.
  auto convertAll = [this, AFindFenced](const std::vector<TMathAtom*>& AAtoms) {
    bool changed = false;
    TMathAtomArray atoms;
    for (TMathAtom* a : AAtoms)
      if (a->IsConvertLatex() && ConvertText(*FHelper, *a, AFindFenced, atoms)) {
        // Both flags are false, so the selection is left alone during the loop; the caller sets it
        // when all the conversions are done.
        ReplaceAtomWithAtoms(a, std::move(atoms), false, false);
        changed = true;
      }
    return changed;
  };
  switch (sel.SelectionType) {
    // Selected characters do not limit the conversion: the atom's whole text is converted and the
    // caret goes before the result.
    case TSelectionType::stCharsInBase: return ConvertLatexAtom(atom, AFindFenced, false);
    case TSelectionType::stBase: return ConvertLatexAtom(atom, AFindFenced, true);
    case TSelectionType::stItemsInList: {
      auto* list = dynamic_cast<TMathAtomList*>(atom);
      if (!list) return false;
      TUndoActionGuard guard(*this, TMathUndoType::mutReplace);
      // The end is clamped to the last item, and below it also follows the growth of the list,
      // since it marks the range to select at the end.
      int32_t end = std::min(sel.EndIndex, list->Count() - 1);
      bool changed = false;
      for (int32_t i = end; i >= sel.StartIndex && i >= 0; --i) {
        TMathAtom* item = list->Item(i);
        std::vector<TMathAtom*> descendants;
        item->CollectAtoms(descendants);
        TMathAtomArray atoms;
        if (item->IsConvertLatex() && ConvertText(*FHelper, *item, AFindFenced, atoms)) {
          // One item became several, so the end moves by the surplus. For the range 1..2, if item
          // 2 gives 3 atoms, end goes from 2 to 4; if item 1 then gives one atom, end stays 4 and
          // 1..4 is selected.
          end += ReplaceAtomWithAtoms(item, std::move(atoms), false, false) - 1;
          changed = true;
        }
        // Texts deeper inside the item are converted as well, and convertAll stands first so that
        // it runs even when changed is already true.
        changed = convertAll(descendants) || changed;
      }
      UpdateStops(list);
      FSelection->SetSelectionProperties(
          TSelectionProperties::Create(list, TSelectionType::stItemsInList, sel.StartIndex, end));
      return changed;
    }
    case TSelectionType::stItem: {
      TUndoActionGuard guard(*this, TMathUndoType::mutReplace);
      std::vector<TMathAtom*> descendants;
      atom->CollectAtoms(descendants);
      // The inner texts are converted before the atom itself, while they still belong to the tree.
      // The atom's own conversion then stands left of the ||, so it is tried whatever the inner
      // result was.
      const bool inner = convertAll(descendants);
      return ConvertLatexAtom(atom, AFindFenced, true) || inner;
    }
    case TSelectionType::stNone: return false;
  }
  return false;
}

}  // namespace formulant
