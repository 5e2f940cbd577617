// The code-point toggle of the editing document (PerformReplaceCode, Alt+X): hexadecimal
// digits before the caret or in the selection become the character with that code, and a
// character becomes the digits of its code. It works on runs of one-character atoms in a list,
// on a single atom, and on the characters of a base text.
#include "atoms/core/atom_array.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "editor/document/base_text_edit.h"
#include "editor/document/edit_document.h"
#include "editor/document/edit_errors.h"
#include "editor/document/undo_action_guard.h"
#include "foundations/tables/math_alphanumerics.h"
#include "foundations/text/utf16.h"

namespace formulant {

namespace {

// A hexadecimal number read from its last digit towards its first, as long as it stays a
// code point (at most U+10FFFF). Styled digits and letters count as the plain ones.
class THexRun {
 public:
  // Puts the character in front of the digits read so far; false, with nothing changed,
  // when it is no hexadecimal digit or the number would pass U+10FFFF.
  bool Prepend(uint32_t ACode) {
    const int32_t digit = HexDigit(GetMathBaseChar(ACode));
    if (digit < 0) return false;
    if (digit != 0) {
      if (FDigits >= 6) return false;
      const uint32_t value = FValue + (static_cast<uint32_t>(digit) << (4 * FDigits));
      if (value > kMaxCodePoint) return false;
      FValue = value;
    }
    ++FDigits;
    return true;
  }
  int32_t Length() const { return FDigits; }
  uint32_t Value() const { return FValue; }
  // The number is a character that may go into a formula: no control character, no surrogate.
  bool Acceptable() const { return FDigits > 0 && FValue >= 32 && IsScalarValue(FValue); }

 private:
  static int32_t HexDigit(uint32_t ACode) {
    if (ACode >= '0' && ACode <= '9') return static_cast<int32_t>(ACode - '0');
    if (ACode >= 'A' && ACode <= 'F') return static_cast<int32_t>(ACode - 'A' + 10);
    if (ACode >= 'a' && ACode <= 'f') return static_cast<int32_t>(ACode - 'a' + 10);
    return -1;
  }

  uint32_t FValue = 0;
  int32_t FDigits = 0;
};

// The whole text read as one hexadecimal number.
THexRun ReadHex(std::u16string_view AText, bool& AReadable) {
  THexRun run;
  AReadable = !AText.empty();
  for (size_t end = AText.size(); end > 0 && AReadable;) {
    size_t start = end - 1;
    if (start > 0 && IsLowSurrogate(AText[start]) && IsHighSurrogate(AText[start - 1])) --start;
    size_t i = start;
    AReadable = run.Prepend(NextCodePoint(AText, i));
    end = start;
  }
  return run;
}

// The character of a code as a formula has it, nullptr when the code is not acceptable.
std::unique_ptr<TMathAtom> AtomForCode(const THexRun& ARun) {
  return ARun.Acceptable() ? CreateInputAtomByChar(ARun.Value()) : nullptr;
}

// The code in upper-case hexadecimal: 4 digits up to U+FFFF, 5 up to U+FFFFF, else 6.
std::u16string HexCodeText(uint32_t ACode) {
  const int digits = ACode < 0x10000 ? 4 : ACode < 0x100000 ? 5 : 6;
  std::u16string text;
  for (int i = digits - 1; i >= 0; --i) text += u"0123456789ABCDEF"[(ACode >> (4 * i)) & 0xF];
  return text;
}

// The character an atom stands for when it is turned into its code. A letter left in its
// default alphabet is the plain letter that was typed (an "a" gives 0061, not the italic
// code point it is drawn with); a letter given an alphabet of its own gives the styled code.
uint32_t CharCodeOf(const TMathAtom& AAtom) {
  if (const auto* letter = dynamic_cast<const TMathAlphaAtom*>(&AAtom);
      letter && letter->StoredVariant() == TMathVariant::mvDefault)
    return letter->Value();
  return AAtom.GetCharCode();
}

// The plain character of a one-character atom in a run of digits; 0 for an atom that is no
// such character.
uint32_t RunCharOf(const TMathAtom& AAtom) {
  if (!AAtom.IsLeaf() || AAtom.HaveScripts()) return 0;
  const uint32_t code = GetMathBaseChar(AAtom.GetCharCode());
  return code >= 32 ? code : 0;
}

bool HasInsideStops(TMathAtom* AAtom) { return AAtom->GetEditInfo()->HasInsideStops(); }

class TReplaceCode {
 public:
  explicit TReplaceCode(TMathEditDocument& ADocument) : FDocument(ADocument), FSelection(ADocument.Selection()) {}

  bool Perform() {
    if (FSelection.IsSelection()) return OnSelection(FSelection.GetSelectionProperties());
    const TStopProperties caret = FSelection.ToPosition(false, false);
    TMathAtom* atom = caret.Atom;
    if (!atom) return false;
    switch (caret.StopType) {
      case TStopType::stBeforeItem: {
        const int32_t index = IndexInList(atom);
        return index >= 1 && ListScan(OwnerList(atom), index - 1);
      }
      case TStopType::stAfterItem: {
        const int32_t index = IndexInList(atom);
        if (index >= 0 ? ListScan(OwnerList(atom), index) : ConvertAtom(atom, true, false)) return true;
        return !atom->HaveScripts() && HasInsideStops(atom) && ConvertText(atom, caret);
      }
      case TStopType::stAfterBase:
        if (ConvertAtom(atom, false, false)) return true;
        return HasInsideStops(atom) && ConvertText(atom, caret);
      case TStopType::stInsideBase:
        return ConvertText(atom, caret);
      case TStopType::stBeforeBase:
        return false;
    }
    return false;
  }

 private:
  static TMathAtomList* OwnerList(TMathAtom* AAtom) { return static_cast<TMathAtomList*>(AAtom->GetOwner()); }
  static int32_t IndexInList(TMathAtom* AAtom) { return AAtom->IsInList() ? OwnerList(AAtom)->IndexOf(AAtom) : -1; }

  bool OnSelection(const TSelectionProperties& ASel) {
    TMathAtom* atom = ASel.Atom;
    if (!atom) return false;
    switch (ASel.SelectionType) {
      case TSelectionType::stItemsInList: {
        auto* list = static_cast<TMathAtomList*>(atom);
        if (ASel.StartIndex == ASel.EndIndex) return ConvertAtom(list->Item(ASel.StartIndex), true, true);
        THexRun run;
        for (int32_t i = ASel.EndIndex; i >= ASel.StartIndex; --i) {
          TMathAtom* item = list->Item(i);
          const uint32_t code = item ? RunCharOf(*item) : 0;
          if (code == 0 || !run.Prepend(code)) return false;
        }
        std::unique_ptr<TMathAtom> newAtom = AtomForCode(run);
        if (!newAtom) return false;
        TUndoActionGuard guard(FDocument, TMathUndoType::mutReplace);
        FDocument.DeleteCurrentSelection();
        InsertAtCaret(std::move(newAtom), true);
        return true;
      }
      case TSelectionType::stCharsInBase: {
        const std::u16string text = atom->GetBaseText();
        const std::u16string selected = CodePointRange(text, ASel.StartIndex, ASel.EndIndex);
        std::u16string replacement;
        bool readable = false;
        if (CountCodePoints(selected) == 1) {
          size_t i = 0;
          replacement = HexCodeText(NextCodePoint(selected, i));
        } else if (const THexRun run = ReadHex(selected, readable); readable && run.Acceptable()) {
          replacement = UCS4ToString(run.Value());
        } else {
          return false;
        }
        TUndoActionGuard guard(FDocument, TMathUndoType::mutReplace);
        const int32_t start = FSelection.StartPointer();
        FDocument.DoChangeBaseText(atom, ReplaceCodePoints(text, ASel.StartIndex, ASel.EndIndex, replacement));
        FDocument.UpdateStops(atom);
        FSelection.SetNumbers(start, start + CountCodePoints(replacement));
        return true;
      }
      case TSelectionType::stBase:
        return ConvertAtom(atom, false, true);
      case TSelectionType::stItem:
        return ConvertAtom(atom, true, true);
      case TSelectionType::stNone:
        return false;
    }
    return false;
  }

  // One atom: a character becomes the atoms of its code's digits, a base text that reads as
  // a code becomes that character.
  bool ConvertAtom(TMathAtom* AAtom, bool AInList, bool AUseSelection) {
    if (!AAtom || !AAtom->IsLeaf() || (AInList && AAtom->HaveScripts())) return false;
    TMathAtomArray atoms;
    if (const uint32_t code = CharCodeOf(*AAtom); code != 0) {
      atoms = CreateHexCodeAtoms(code);
    } else {
      bool readable = false;
      const THexRun run = ReadHex(AAtom->GetBaseText(), readable);
      if (std::unique_ptr<TMathAtom> atom = readable ? AtomForCode(run) : nullptr) atoms.push_back(std::move(atom));
    }
    if (atoms.empty()) return false;
    TUndoActionGuard guard(FDocument, TMathUndoType::mutReplace);
    if (AUseSelection) {
      FDocument.DeleteCurrentSelection();
    } else if (!AInList) {
      FDocument.DeleteSelection(TSelectionProperties::Create(AAtom, TSelectionType::stBase, 0, 0), true);
    } else if (const int32_t index = IndexInList(AAtom); index >= 0) {
      FDocument.DeleteSelection(
          TSelectionProperties::Create(AAtom->GetOwner(), TSelectionType::stItemsInList, index, index), true);
    } else {
      FDocument.DeleteSelection(TSelectionProperties::Create(AAtom, TSelectionType::stItem, 0, 0), true);
    }
    const TStopProperties stop = FSelection.ToPosition(true, false);
    if (!FDocument.InsertAtomsAtStop(stop, atoms, AUseSelection)) RaiseCanNotInsertAtoms();
    return true;
  }

  // The run of one-character atoms that ends at item AIndex: at least two digits that read as
  // a character become that character; otherwise the item alone is converted.
  bool ListScan(TMathAtomList* AList, int32_t AIndex) {
    THexRun run;
    int32_t first = AIndex + 1;
    for (int32_t i = AIndex; i >= 0; --i) {
      const uint32_t code = RunCharOf(*AList->Item(i));
      if (code == 0 || !run.Prepend(code)) break;
      first = i;
    }
    if (run.Length() >= 2) {
      if (std::unique_ptr<TMathAtom> atom = AtomForCode(run)) {
        TUndoActionGuard guard(FDocument, TMathUndoType::mutReplace);
        FDocument.DeleteSelection(TSelectionProperties::Create(AList, TSelectionType::stItemsInList, first, AIndex),
                                  true);
        InsertAtCaret(std::move(atom), false);
        return true;
      }
    }
    return ConvertAtom(AList->Item(AIndex), true, false);
  }

  // Inside a base text at the caret: the digits before it become their character, or the
  // character before it becomes its digits.
  bool ConvertText(TMathAtom* AAtom, const TStopProperties& ACaret) {
    const std::u16string text = AAtom->GetBaseText();
    const int32_t count = CountCodePoints(text);
    const int32_t at = ACaret.StopType == TStopType::stInsideBase ? std::min(ACaret.Index, count) : count;
    const size_t atUnit = CodePointUnitIndex(text, at);
    // The longest run of digits that ends at the caret.
    THexRun run;
    size_t unit = atUnit;
    while (unit > 0) {
      size_t start = unit - 1;
      if (start > 0 && IsLowSurrogate(text[start]) && IsHighSurrogate(text[start - 1])) --start;
      size_t i = start;
      if (!run.Prepend(NextCodePoint(text, i))) break;
      unit = start;
    }
    std::u16string replacement;
    int32_t from = at;
    if (run.Length() >= 2 && run.Acceptable()) {
      replacement = UCS4ToString(run.Value());
      from = at - run.Length();
    } else if (at > 0) {
      const std::u16string before = CodePointRange(text, at - 1, at);
      size_t i = 0;
      replacement = HexCodeText(NextCodePoint(before, i));
      from = at - 1;
    } else {
      return false;
    }
    TUndoActionGuard guard(FDocument, TMathUndoType::mutReplace);
    FDocument.DoChangeBaseText(AAtom, ReplaceCodePoints(text, from, at, replacement));
    FDocument.UpdateStops(AAtom);
    const int32_t caret = FSelection.End() + CountCodePoints(replacement) - (at - from);
    FSelection.SetNumbers(caret, caret);
    return true;
  }

  void InsertAtCaret(std::unique_ptr<TMathAtom> AAtom, bool ASelect) {
    TMathAtomArray atoms;
    atoms.push_back(std::move(AAtom));
    if (!FDocument.InsertAtomsAtStop(FSelection.ToPosition(true, false), atoms, ASelect)) RaiseCanNotInsertAtoms();
  }

  TMathEditDocument& FDocument;
  TMathSelection& FSelection;
};

}  // namespace

bool TMathEditDocument::PerformReplaceCode() { return TReplaceCode(*this).Perform(); }

}  // namespace formulant
