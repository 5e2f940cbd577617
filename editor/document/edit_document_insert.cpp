// The insertion commands of the editing document: typing a character (in every input mode),
// inserting a string, atoms or an expression template, and the shared step that puts new
// atoms in at a caret stop.
#include <algorithm>
#include <utility>

#include "atoms/core/atom_array.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/text/text.h"
#include "editor/document/base_text_edit.h"
#include "editor/document/edit_document.h"
#include "editor/document/edit_errors.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// A character that typing may put into a formula: no control character, and a Unicode
// scalar value (a lone surrogate unit is no character).
bool IsTypedChar(uint32_t C) { return C >= 32 && IsScalarValue(C); }

// The one atom that LaTeX, text and function input make of a text.
std::unique_ptr<TMathAtom> CreateModeAtom(TMathInputMode AMode, std::u16string_view AText) {
  switch (AMode) {
    case TMathInputMode::mimLatex:
      return TMathTextAtom::CreateAtom(nullptr, AText, TMathTextOptions{TMathTextOption::mtoLatex},
                                       TMathVariant::mvDefault);
    case TMathInputMode::mimText:
      return TMathTextAtom::CreateAtom(nullptr, AText, {}, TMathVariant::mvDefault);
    case TMathInputMode::mimFunction:
      return TMathFuncOpAtom::CreateWithName(nullptr, AText);
    default:
      return nullptr;
  }
}

bool IsTextAtomMode(TMathInputMode AMode) {
  return AMode == TMathInputMode::mimLatex || AMode == TMathInputMode::mimText ||
         AMode == TMathInputMode::mimFunction;
}

// The list that holds AAtom as an item, nullptr when its owner is no list.
TMathAtomList* OwnerList(const TMathAtom* AAtom) {
  return AAtom->IsInList() ? static_cast<TMathAtomList*>(AAtom->GetOwner()) : nullptr;
}

// Puts AText into the base text of the stop's atom (in front, at the stop's code point or at
// the end) and moves the caret over it.
void InsertIntoBaseText(TMathEditDocument& ADocument, const TStopProperties& AStop, std::u16string_view AText) {
  TMathAtom* atom = AStop.Atom;
  const std::u16string text = atom->GetBaseText();
  int32_t at = 0;
  if (AStop.StopType == TStopType::stInsideBase)
    at = AStop.Index;
  else if (AStop.StopType != TStopType::stBeforeBase)
    at = CountCodePoints(text);
  ADocument.DoChangeBaseText(atom, ReplaceCodePoints(text, at, at, AText));
  ADocument.UpdateStops(atom);
  const int32_t caret = ADocument.Selection().End() + CountCodePoints(AText);
  ADocument.Selection().SetNumbers(caret, caret);
}

}  // namespace

// ---- inserting at a stop ----

bool TMathEditDocument::InsertAtomsAtStop(const TStopProperties& AStop, TMathAtomArray& AAtoms, bool ASelect) {
  TMathAtom* atom = AStop.Atom;
  if (!atom || AAtoms.empty()) return false;
  TMathAtom* owner = atom->GetOwner();

  // A placeholder's base is replaced: by the one new atom, or by a list of them when there
  // are several or when both carry scripts. The placeholder's scripts move over. A break that
  // would stand alone in a slot goes into a list too: only a row breaks into lines, and the
  // line after the break is where typing goes on.
  if (owner && atom->IsPlaceholder() && (AStop.StartBase() || AStop.EndBase())) {
    std::unique_ptr<TMathAtom> replacement;
    TLineBreakStyle breakStyle = TLineBreakStyle::lbsNone;
    int32_t breakAlignAt = 0;
    const bool lineBreak = AAtoms.size() == 1 && !owner->IsAtomList() &&
                           AAtoms[0]->IsNewLine(FProperties, breakStyle, breakAlignAt);
    if (AAtoms.size() == 1 && !lineBreak && !(atom->HaveScripts() && AAtoms[0]->HaveScripts())) {
      replacement = std::move(AAtoms[0]);
    } else {
      auto list = std::make_unique<TMathAtomList>();
      TMathAtomArray atoms = std::move(AAtoms);
      if (!list->AddAtoms(std::move(atoms))) {
        AAtoms = std::move(atoms);
        return false;
      }
      replacement = std::move(list);
    }
    TMathAtom* placed = replacement.get();
    if (!DoReplaceAtom(owner, atom, true, std::move(replacement))) {
      // DoReplaceAtom frees a refused atom; nothing was inserted.
      AAtoms.clear();
      return false;
    }
    AAtoms.clear();
    UpdateStops(placed);
    if (ASelect)
      FSelection->SetSelectionPos(TStopProperties::Create(placed, TStopType::stBeforeBase),
                                  TStopProperties::Create(placed, TStopType::stAfterBase));
    else
      FSelection->SetPosition(TStopProperties::Create(placed, TStopType::stAfterBase));
    return true;
  }

  TMathAtomList* list = nullptr;
  int32_t index = 0;
  std::unique_ptr<TMathAtom> tail;
  if (owner && (AStop.StartItem() || AStop.EndItem())) {
    // Beside the atom as a whole: into its list (a lone part is wrapped into one first).
    list = OwnerList(atom);
    if (!list) list = DoReplaceItemWithList(owner, atom, false);
    if (!list) return false;
    index = list->IndexOf(atom) + (AStop.EndItem() ? 1 : 0);
  } else if (owner && (AStop.StopType == TStopType::stBeforeBase || AStop.StopType == TStopType::stAfterBase ||
                       AStop.StopType == TStopType::stInsideBase)) {
    // At or inside the base: the base's scripts must stay with it, so an atom with scripts is
    // wrapped into a list that takes them; an atom without scripts only needs a list to be in.
    list = atom->HaveScripts() ? DoReplaceItemWithList(owner, atom, true) : OwnerList(atom);
    if (!list) list = DoReplaceItemWithList(owner, atom, false);
    if (!list) return false;
    index = list->IndexOf(atom);
    if (AStop.StopType == TStopType::stInsideBase) {
      // Split the base text at the stop: the atom keeps the head, a copy of it takes the tail
      // and follows the new atoms.
      const std::u16string text = atom->GetBaseText();
      const int32_t count = CountCodePoints(text);
      const int32_t cut = AStop.Index;
      if (cut >= count) {
        ++index;
      } else if (cut > 0) {
        tail = TMathAtom::CloneWithoutOwner(atom);
        tail->SetBaseText(CodePointRange(text, cut, count));
        DoChangeBaseText(atom, CodePointRange(text, 0, cut));
        ++index;
      }
    } else if (AStop.StopType == TStopType::stAfterBase) {
      ++index;
    }
  } else if (!owner && atom->IsAtomList()) {
    // The root list: at its start or its end.
    list = static_cast<TMathAtomList*>(atom);
    const bool atEnd = AStop.StopType == TStopType::stAfterBase || AStop.StopType == TStopType::stAfterItem;
    index = atEnd ? list->Count() : 0;
  } else {
    return false;
  }

  TMathAtom* first = AAtoms.front().get();
  TMathAtom* last = AAtoms.back().get();
  const bool split = tail != nullptr;
  TMathAtomArray atoms = std::move(AAtoms);
  if (split) atoms.push_back(std::move(tail));
  if (!DoInsertItems(list, index, std::move(atoms))) {
    // The list refused them: the given atoms go back to the caller, the tail's text back to
    // the atom.
    if (split) {
      DoChangeBaseText(atom, atom->GetBaseText() + atoms.back()->GetBaseText());
      atoms.pop_back();
    }
    AAtoms = std::move(atoms);
    return false;
  }
  UpdateStops(list);
  if (ASelect) {
    FSelection->SetSelectionPos(TStopProperties::Create(first, TStopType::stBeforeItem),
                                TStopProperties::Create(last, TStopType::stAfterItem));
  } else {
    // After a list the caret goes one stop further, to stand after it rather than at the end
    // inside it.
    const TStopProperties stop = TStopProperties::Create(last, TStopType::stAfterItem);
    if (last->IsAtomList())
      FSelection->SetNextPosition(stop);
    else
      FSelection->SetPosition(stop);
  }
  return true;
}

// ---- typing ----

void TMathEditDocument::InsertChar(uint32_t C) {
  if (!IsTypedChar(C)) return;
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);

  // A mode armed for one key ends with the key, whatever becomes of it: taken, given nothing
  // by the mode, or refused with an exception. Declared after the undo guard, so the mode
  // has ended before the action closes.
  struct TModeEnd {
    TMathEditDocument& Document;
    bool Ends;
    ~TModeEnd() {
      if (Ends) Document.FInputMode = TMathInputMode::mimNormal;
    }
  } modeEnd{*this, IsOneShotInputMode()};

  const bool custom = FInputMode == TMathInputMode::mimCustom;
  TMathCustomInputMode mode;
  TMathInputModeProperties flags;
  TMathAtomArray copies;
  if (custom) {
    const TMathCustomInputMode* found = FindInputMode(FCustomInputMode);
    if (!found) RaiseInvalidInputMode();
    // A copy: the handlers may register or unregister modes.
    mode = *found;
    flags = mode.Properties.Contains(TMathInputModeProperty::mimpVarProperties) && mode.OnGetProperties
                ? mode.OnGetProperties(*this, C)
                : mode.Properties;
    modeEnd.Ends = flags.Contains(TMathInputModeProperty::mimpAutoReset);
    if (flags.Contains(TMathInputModeProperty::mimpNeedSelection)) SelectionAsAtoms(copies);
  }

  DeleteCurrentSelection();
  const TStopProperties stop = FSelection->ToPosition(true, false);
  if (!stop.Atom) return;

  if (!stop.IsInside() || (custom && flags.Contains(TMathInputModeProperty::mimpBreakTextItems))) {
    TMathAtomArray atoms;
    TStopProperties selectStart, selectEnd;
    TMathAtom* textAtom = nullptr;
    if (!custom) {
      std::unique_ptr<TMathAtom> atom;
      if (FInputMode == TMathInputMode::mimNormal) {
        atom = CreateInputAtomByChar(C);
      } else {
        atom = CreateModeAtom(FInputMode, UCS4ToString(C));
        textAtom = atom.get();
      }
      if (atom) atoms.push_back(std::move(atom));
    } else if (flags.Contains(TMathInputModeProperty::mimpGetAtoms) && mode.OnGetAtoms) {
      TMathAtomArray given = mode.OnGetAtoms(*this, copies, C, selectStart, selectEnd);
      for (auto& atom : given) {
        if (!atom) continue;
        atom->Normalize(false);
        atoms.push_back(std::move(atom));
      }
    } else if (flags.Contains(TMathInputModeProperty::mimpGetAtomChar) && mode.OnGetChar) {
      copies.clear();
      const uint32_t C2 = mode.OnGetChar(*this, C);
      if (!IsTypedChar(C2)) return;
      if (auto atom = CreateInputAtomByChar(C2)) atoms.push_back(std::move(atom));
    }

    if (!atoms.empty()) {
      if (!InsertAtomsAtStop(stop, atoms, false)) RaiseCanNotInsertAtoms();
      if (selectStart.Atom && selectEnd.Atom)
        FSelection->SetSelectionPos(selectStart, selectEnd);
      else if (textAtom) {
        // Further typing goes on inside the new atom.
        const TStopProperties end = TStopProperties::Create(textAtom, TStopType::stAfterBase);
        FSelection->SetSelectionPos(end, end);
      }
    }
    return;
  }

  // Into the base text at the caret. The LaTeX, text and function modes go on here: the
  // character only lengthens a text.
  if (!custom) modeEnd.Ends = false;
  std::u16string insert;
  if (custom && flags.Contains(TMathInputModeProperty::mimpGetInsideString) && mode.OnGetString) {
    insert = WithoutLoneSurrogates(mode.OnGetString(*this, C));
    if (insert.empty()) return;
  } else if (custom && flags.Contains(TMathInputModeProperty::mimpGetInsideChar) && mode.OnGetChar) {
    const uint32_t C2 = mode.OnGetChar(*this, C);
    if (!IsTypedChar(C2)) return;
    insert = UCS4ToString(C2);
  } else {
    insert = UCS4ToString(C);
  }
  copies.clear();
  InsertIntoBaseText(*this, stop, insert);
}

void TMathEditDocument::InsertString(std::u16string_view AData) {
  const std::u16string data = WithoutLoneSurrogates(AData);
  if (data.empty()) return;
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  DeleteCurrentSelection();
  const TStopProperties stop = FSelection->ToPosition(true, false);
  if (!stop.Atom) return;
  if (stop.IsInside()) {
    InsertIntoBaseText(*this, stop, data);
    return;
  }
  TMathAtomArray atoms;
  TMathAtom* textAtom = nullptr;
  if (IsTextAtomMode(FInputMode)) {
    auto atom = CreateModeAtom(FInputMode, data);
    textAtom = atom.get();
    atoms.push_back(std::move(atom));
  } else {
    atoms = CreateAtomsByString(data);
  }
  if (atoms.empty()) return;
  if (!InsertAtomsAtStop(stop, atoms, false)) RaiseCanNotInsertAtoms();
  if (textAtom) {
    const TStopProperties end = TStopProperties::Create(textAtom, TStopType::stAfterBase);
    FSelection->SetSelectionPos(end, end);
    if (FAutoResetInputMode) FInputMode = TMathInputMode::mimNormal;
  }
}

// ---- inserting atoms ----

bool TMathEditDocument::InsertAtoms(TMathAtomArray&& AAtoms) {
  TMathAtomArray atoms = std::move(AAtoms);
  std::erase(atoms, nullptr);
  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  DeleteCurrentSelection();
  if (atoms.empty()) return false;
  const TStopProperties stop = FSelection->ToPosition(true, false);
  if (!InsertAtomsAtStop(stop, atoms, false)) RaiseCanNotInsertAtoms();
  return true;
}

bool TMathEditDocument::InsertAtom(std::unique_ptr<TMathAtom> AAtom) {
  TMathAtomArray atoms;
  atoms.push_back(std::move(AAtom));
  return InsertAtoms(std::move(atoms));
}

bool TMathEditDocument::InsertInvisibleSpace(std::unique_ptr<TMathSpaceAtom> AAtom) {
  const bool result = InsertAtom(std::move(AAtom));
  FSelection->ResetCache();
  return result;
}

// ---- expressions ----

void PrepareExpressionAtoms(TMathEditDocument& ADocument, const TMathAtomList& AExpression,
                            TMathAtomArray& ASelectionAtoms, TMathAtomArray& AAtoms, TStopProperties& AEndStop,
                            TStopProperties& AStartStop) {
  (void)ADocument;
  AStartStop = {};
  AEndStop = {};
  TMathAtomArray copies = std::move(ASelectionAtoms);
  std::erase(copies, nullptr);
  auto work = std::make_unique<TMathAtomList>();
  work->Assign(AExpression);
  TMathAtom* placeholder = work->FindRootPlaceholder();

  if (placeholder && placeholder->GetOwner() && !copies.empty()) {
    TMathAtom* owner = placeholder->GetOwner();
    const bool scripts = placeholder->HaveScripts();
    TMathAtomList* ownerList = OwnerList(placeholder);
    std::unique_ptr<TMathAtom> replacement;
    if (copies.size() == 1 && (!scripts || !copies[0]->HaveScripts())) {
      replacement = std::move(copies[0]);
    } else if (scripts || !ownerList) {
      auto list = std::make_unique<TMathAtomList>();
      list->AddAtoms(std::move(copies));
      replacement = std::move(list);
    } else {
      // The copies take the placeholder's place among its neighbours.
      const int32_t index = ownerList->IndexOf(placeholder);
      if (index < 0) RaiseCanNotInsertAtoms();
      TMathAtom* first = copies.front().get();
      TMathAtom* last = copies.back().get();
      std::unique_ptr<TMathAtom> removed = ownerList->RemoveChild(TMathChildType::mctItem, index);
      if (!ownerList->InsertAtomArray(index, std::move(copies))) RaiseCanNotInsertAtoms();
      AStartStop = TStopProperties::Create(first, TStopType::stBeforeItem);
      AEndStop = TStopProperties::Create(last, TStopType::stAfterItem);
    }
    if (replacement) {
      TMathAtom* placed = replacement.get();
      placed->SetScriptsFrom(placeholder);
      std::unique_ptr<TMathAtom> removed = owner->ReplaceAtom(placeholder, replacement);
      if (!removed) RaiseCanNotInsertAtoms();
      AStartStop = TStopProperties::Create(placed, scripts ? TStopType::stBeforeBase : TStopType::stBeforeItem);
      AEndStop = TStopProperties::Create(placed, scripts ? TStopType::stAfterBase : TStopType::stAfterItem);
    }
  } else {
    copies.clear();
    if (placeholder) {
      // The caret goes right before the placeholder; normalising the copy may take a bare
      // placeholder out of a row, so the stop names a neighbour where there is one.
      TMathAtomList* ownerList = OwnerList(placeholder);
      TStopProperties stop = TStopProperties::Create(placeholder, TStopType::stBeforeBase);
      if (ownerList && !placeholder->HaveScripts()) {
        const int32_t index = ownerList->IndexOf(placeholder);
        if (index >= 1)
          stop = TStopProperties::Create(ownerList->Item(index - 1), TStopType::stAfterItem);
        else if (ownerList->Count() > 1)
          stop = TStopProperties::Create(ownerList->Item(1), TStopType::stBeforeItem);
        else if (ownerList != work.get() && ownerList->HaveScripts())
          stop = TStopProperties::Create(ownerList, TStopType::stBeforeBase);
        // A script-less list whose only item is the placeholder gives way to it when the
        // copy is normalised: the stop before the placeholder is the same place.
      }
      AStartStop = AEndStop = stop;
    }
  }

  work->Normalize(false);
  // Normalising may free atoms (a one-item group gives way to its item, a run splits into
  // characters): a stop that names an atom no longer in the expression is dropped. The atom
  // is looked for by its address alone, since it may be gone.
  auto holds = [&work](const TMathAtom* AAtom) {
    bool found = false;
    work->IterateAtoms([&found, AAtom](TMathAtom* AItem) { return found = AItem == AAtom; });
    return found;
  };
  for (TStopProperties* stop : {&AStartStop, &AEndStop})
    if (stop->Atom && (stop->Atom == work.get() || !holds(stop->Atom))) {
      AStartStop = {};
      AEndStop = {};
    }
  AAtoms = work->ExtractAllAtoms(false, false);
}

bool TMathEditDocument::InsertExpression(const TMathAtomList& AList) {
  TMathAtomArray copies;
  {
    // Only FindRootPlaceholder's answer is read; the template is not changed.
    auto& expression = const_cast<TMathAtomList&>(AList);
    TMathAtom* placeholder = expression.FindRootPlaceholder();
    if (placeholder && placeholder->GetOwner() && FSelection->IsSelection()) SelectionAsAtoms(copies);
  }
  TMathAtomArray atoms;
  TStopProperties startStop, endStop;
  PrepareExpressionAtoms(*this, AList, copies, atoms, endStop, startStop);

  TUndoActionGuard guard(*this, TMathUndoType::mutInsert);
  DeleteCurrentSelection();
  if (atoms.empty()) return false;
  const TStopProperties stop = FSelection->ToPosition(true, false);
  if (!InsertAtomsAtStop(stop, atoms, false)) RaiseCanNotInsertAtoms();
  if (startStop.Atom && endStop.Atom) FSelection->SetSelectionPos(startStop, endStop);
  return true;
}

// ---- copies of the selection ----

void TMathEditDocument::SelectionAsAtoms(TMathAtomArray& AAtoms) {
  AAtoms.clear();
  if (!FSelection->IsSelection()) return;
  const TSelectionProperties sel = FSelection->GetSelectionProperties();
  if (!sel.Atom) return;
  switch (sel.SelectionType) {
    case TSelectionType::stItemsInList:
      for (int32_t i = sel.StartIndex; i <= sel.EndIndex; ++i)
        if (TMathAtom* item = sel.Atom->GetChild(TMathChildType::mctItem, i))
          AAtoms.push_back(TMathAtom::CloneWithoutOwner(item));
      break;
    case TSelectionType::stCharsInBase: {
      auto copy = TMathAtom::CloneWithoutOwner(sel.Atom);
      copy->ClearScripts();
      copy->SetBaseText(CodePointRange(sel.Atom->GetBaseText(), sel.StartIndex, sel.EndIndex));
      AAtoms.push_back(std::move(copy));
      break;
    }
    case TSelectionType::stBase: {
      auto copy = TMathAtom::CloneWithoutOwner(sel.Atom);
      copy->ClearScripts();
      AAtoms.push_back(std::move(copy));
      break;
    }
    case TSelectionType::stItem:
      AAtoms.push_back(TMathAtom::CloneWithoutOwner(sel.Atom));
      break;
    case TSelectionType::stNone:
      break;
  }
}

}  // namespace formulant
