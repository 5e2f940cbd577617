// The deletion commands of the editing document: a selection of any type, the current
// selection, one atom, and the character or word at the caret (Delete and Backspace).
#include "atoms/kinds/placeholder/placeholder.h"
#include "editor/document/base_text_edit.h"
#include "editor/document/edit_document.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

std::unique_ptr<TMathAtom> NewPlaceholder() { return TMathPlaceholderAtom::CreateAtom(nullptr, {}); }

TStopProperties Stop(TMathAtom* AAtom, TStopType AType, int32_t AIndex = 0) {
  return TStopProperties::Create(AAtom, AType, AIndex);
}

// Delete (or Backspace with ABackspace) by character or by word. A selection is deleted
// whatever the key. Otherwise a character or simple atom goes at once, while a structure next
// to the caret is only selected, so that the next key deletes it knowingly; a word goes at once.
bool DeleteAtCaret(TMathEditDocument& ADocument, bool ABackspace, bool AWord) {
  TMathSelection& selection = ADocument.Selection();
  if (selection.IsSelection()) {
    ADocument.DeleteCurrentSelection();
    return true;
  }
  TUndoActionGuard guard(ADocument, TMathUndoType::mutDelete);
  TSelectionProperties range;
  const bool found =
      AWord ? selection.GetDeleteWordSelection(ABackspace, range) : selection.GetDeleteSelection(ABackspace, range);
  if (!found || range.SelectionType == TSelectionType::stNone) return false;
  if (AWord || range.IsSimpleSelection()) {
    ADocument.DeleteSelection(range, true);
    return true;
  }
  return selection.SetSelectionProperties(range);
}

}  // namespace

void TMathEditDocument::DeleteSelection(const TSelectionProperties& ASelProp, bool ASetCursor) {
  TMathAtom* atom = ASelProp.Atom;
  if (!atom || ASelProp.SelectionType == TSelectionType::stNone) return;
  TUndoActionGuard guard(*this, TMathUndoType::mutDelete);
  TMathAtom* owner = atom->GetOwner();
  TStopProperties caret;
  TMathAtom* changed = nullptr;

  switch (ASelProp.SelectionType) {
    case TSelectionType::stItemsInList: {
      if (!atom->IsAtomList()) return;
      auto* list = static_cast<TMathAtomList*>(atom);
      const int32_t count = list->Count();
      const int32_t s = ASelProp.StartIndex;
      const int32_t e = ASelProp.EndIndex;
      if (s < 0 || e >= count || e < s) return;
      if (owner && s == 0 && e == count - 1) {
        // The whole of a list that is part of something.
        if (!list->IsInList() || list->HaveScripts()) {
          // It holds a place of its own (a part, or a base with scripts): a placeholder keeps it.
          const bool scripts = list->HaveScripts();
          auto placeholder = NewPlaceholder();
          TMathAtom* placed = placeholder.get();
          if (!DoReplaceAtom(owner, list, scripts, std::move(placeholder))) return;
          caret = Stop(placed, scripts ? TStopType::stBeforeBase : TStopType::stBeforeItem);
          changed = placed;
        } else {
          auto* outer = static_cast<TMathAtomList*>(owner);
          if (outer->Count() == 1 && outer->GetOwner()) {
            // The list is all its holder has: the holder goes as a whole, so that no empty
            // list is left where a part needs a placeholder.
            DeleteSelection(TSelectionProperties::Create(outer, TSelectionType::stItemsInList, 0, 0), ASetCursor);
            return;
          }
          const int32_t i = outer->IndexOf(list);
          if (i >= 1)
            caret = Stop(outer->Item(i - 1), TStopType::stAfterItem);
          else if (outer->Count() > 1)
            caret = Stop(outer->Item(i + 1), TStopType::stBeforeItem);
          else
            caret = Stop(outer, TStopType::stBeforeItem);
          DoDeleteItems(outer, i, 1);
          changed = outer;
        }
      } else {
        if (e + 1 < count)
          caret = Stop(list->Item(e + 1), TStopType::stBeforeItem);
        else if (s == 0)
          caret = Stop(list, TStopType::stBeforeItem);
        else if (list->Item(s - 1)->IsAtomList())
          caret = Stop(list, TStopType::stAfterItem);
        else
          caret = Stop(list->Item(s - 1), TStopType::stAfterItem);
        DoDeleteItems(list, s, e - s + 1);
        changed = list;
      }
      break;
    }
    case TSelectionType::stCharsInBase: {
      const std::u16string text = ReplaceCodePoints(atom->GetBaseText(), ASelProp.StartIndex, ASelProp.EndIndex, {});
      DoChangeBaseText(atom, text);
      const int32_t s = ASelProp.StartIndex;
      if (s <= 0)
        caret = Stop(atom, TStopType::stBeforeBase);
      else if (s < CountCodePoints(text))
        caret = Stop(atom, TStopType::stInsideBase, s);
      else
        caret = Stop(atom, TStopType::stAfterBase);
      changed = atom;
      break;
    }
    case TSelectionType::stBase:
    case TSelectionType::stItem: {
      // The base alone leaves the scripts on a placeholder; the whole item takes them along.
      if (!owner) return;
      const bool base = ASelProp.SelectionType == TSelectionType::stBase;
      auto placeholder = NewPlaceholder();
      TMathAtom* placed = placeholder.get();
      if (!DoReplaceAtom(owner, atom, base, std::move(placeholder))) return;
      caret = Stop(placed, base ? TStopType::stBeforeBase : TStopType::stBeforeItem);
      changed = placed;
      break;
    }
    case TSelectionType::stNone:
      return;
  }

  UpdateStops(changed);
  if (ASetCursor)
    FSelection->SetPosition(caret);
  else
    FSelection->ResetCache();
}

void TMathEditDocument::DeleteCurrentSelection() {
  if (FSelection->IsSelection()) DeleteSelection(FSelection->GetSelectionProperties(), true);
}

bool TMathEditDocument::DeleteAtom(TMathAtom* AAtom, bool ADeleteScripts, bool ASetCursor) {
  if (!AAtom || !AAtom->GetOwner()) return false;
  const bool keepScripts = AAtom->HaveScripts() && !ADeleteScripts;
  if (!AAtom->IsInList() || keepScripts) {
    DeleteSelection(TSelectionProperties::Create(AAtom, keepScripts ? TSelectionType::stBase : TSelectionType::stItem,
                                                 0, 0),
                    ASetCursor);
  } else {
    const int32_t index = static_cast<TMathAtomList*>(AAtom->GetOwner())->IndexOf(AAtom);
    DeleteSelection(TSelectionProperties::Create(AAtom->GetOwner(), TSelectionType::stItemsInList, index, index),
                    ASetCursor);
  }
  return true;
}

bool TMathEditDocument::DeleteChar(bool ABackspace) { return DeleteAtCaret(*this, ABackspace, false); }

bool TMathEditDocument::DeleteWord(bool ABackspace) { return DeleteAtCaret(*this, ABackspace, true); }

}  // namespace formulant
