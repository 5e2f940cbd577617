// The caret and the selection of one editing document, held as two caret-stop numbers of the
// document's root list: the anchor (where the selection began) and the moving end (the caret
// when nothing is selected). The class walks the stops that the atoms' edit infos count and
// answers every question about the two numbers: which stop a number stands for, which part
// of the formula they select, where the caret goes on a key, which range a Delete or
// Backspace removes, which atom a property command applies to. It never changes an atom: the
// document's commands change the tree and then set new numbers here.
//
// Numbers survive a change of the tree only as numbers; the document sets a fresh position
// after every edit (or calls ResetCache where it changed the tree without moving the caret).
#pragma once

#include <cstdint>
#include <functional>

#include "atoms/core/documents.h"
#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "foundations/core/flag_set.h"
#include "foundations/units/rect.h"

namespace formulant {

enum class TMathSelectionProperty : uint8_t { mscStart, mscEnd, mscSelection };
using TMathSelectionCache = TFlagSet<TMathSelectionProperty, 3>;

class TMathSelection : public TMathBaseClass {
 public:
  // The selection reads only the document's root list, so it serves any formula document;
  // the editing document passes itself.
  TMathSelection(TMathDocument* ADocument, int32_t AStart, int32_t AEnd);

  TMathDocument* Document() const { return FDocument; }
  int32_t Start() const { return FStart; }
  int32_t End() const { return FEnd; }
  int32_t StartPointer() const { return FStart < FEnd ? FStart : FEnd; }
  int32_t EndPointer() const { return FStart < FEnd ? FEnd : FStart; }
  // The document's undo replays restore the two numbers directly (cache emptied).
  void SetNumbers(int32_t AStart, int32_t AEnd);

  // ---- data ----
  void Assign(const TMathSelection& ASource);
  // FStart, then FEnd, each an Integer value of the native stream.
  void StoreData(TMathWriter& AWriter) const override;
  void LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;
  void ResetCache() { FCache = {}; }

  // ---- resolving ----
  // The stop of FStart (AStart) or FEnd; with ANormalize the two are taken in ascending order
  // first. Always canonical.
  TStopProperties ToPosition(bool AStart, bool ANormalize);
  TSelectionProperties GetSelectionProperties();
  bool IsSelection() const { return FStart != FEnd; }
  TPoint GetPoint(bool AStart, bool& AIsVisiblePlaceholder);
  TMathAtom* GetHightlightAtom(bool AStart, bool& ABaseOnly);

  // ---- setting (true when FStart or FEnd changed) ----
  bool SetPosition(const TStopProperties& AProperties);
  bool SetNextPosition(const TStopProperties& AProperties);
  bool SetSelectionPos(const TStopProperties& AStartStop, const TStopProperties& AEndStop);
  bool SetSelectionEnd(const TStopProperties& AEndStop);
  bool SetSelectionProperties(const TSelectionProperties& ASelProp);
  bool SelectAll();

  // ---- caret moves (no selection afterwards) ----
  bool MoveCaret(bool ARight);
  bool MoveCaretWord(bool ARight);
  bool SetCaretStart(bool AStart);
  bool SetCaretLineStart(bool AStart);
  bool MoveCaretVert(bool AUp);
  bool MoveCaretPageVert(bool AUp, int32_t APageShift);

  // ---- selection moves (the anchor stays) ----
  bool MoveSelection(bool ARight);
  bool MoveSelectionWord(bool ARight);
  bool MoveSelectionStart(bool AStart);
  bool MoveSelectionLineStart(bool AStart);
  bool MoveSelectionVert(bool AUp);
  bool MoveSelectionPageVert(bool AUp, int32_t APageShift);

  // ---- delete ranges (only without a selection) ----
  bool GetDeleteSelection(bool ABackspace, TSelectionProperties& ASelProp);
  bool GetDeleteWordSelection(bool ABackspace, TSelectionProperties& ASelProp);

  // ---- queries on the selected atoms ----
  TMathAtom* GetSelectedAtom(bool& ASelected, bool& AFullSelected);
  TMathAtom* GetSelectedAtom();
  TMathAtom* GetSelectedAtomWithScripts();
  // The first of the selected atom and its owners that AIsClass accepts; ACoord is its
  // child position of the atom one step below it on the way ((-1, -1) and nullptr when none).
  TMathAtom* GetSelectedAtomByClass(const std::function<bool(const TMathAtom*)>& AIsClass, TPoint& ACoord);
  template <typename TAtomClass>
  TAtomClass* GetSelectedAtomByClass(TPoint& ACoord) {
    return static_cast<TAtomClass*>(GetSelectedAtomByClass(
        [](const TMathAtom* a) { return dynamic_cast<const TAtomClass*>(a) != nullptr; }, ACoord));
  }
  TMathAtom* GetSelectedAtomByProperty(TMathAtomSimpleProperty AProperty, int32_t APropertyIndex, TPoint& ACoord);
  void GetSelectedSimpleAtoms(TMathAtom*& AAtom, TMathAtom*& AAtom2);
  TMathAtom* GetSimpleSelectedAtomByClass(const std::function<bool(const TMathAtom*)>& AIsClass);
  template <typename TAtomClass>
  TAtomClass* GetSimpleSelectedAtomByClass() {
    return static_cast<TAtomClass*>(GetSimpleSelectedAtomByClass(
        [](const TMathAtom* a) { return dynamic_cast<const TAtomClass*>(a) != nullptr; }));
  }
  bool HaveProperty(bool AApplyToCurrentAtom, TMathAtomSimpleProperty AProperty, int32_t APropertyIndex);
  void IterateSelection(bool AIterateNoSelection, const TIterateAtomsProc& AIterator);

  // ---- shared with the document ----
  TSelectionProperties CalcSelectionProperties(const TStopProperties& AStartStop, const TStopProperties& AEndStop);
  bool FindWordStop(const TStopProperties& AStop, bool ARight, TStopProperties& AResult);
  // The number of stops of the whole formula (at least 1).
  int32_t TotalStops();
  // The number of a stop in the root numbering; raises EMathEditException "Invalid
  // GetStopValue" for a stop the root cannot place.
  int32_t StopValue(const TStopProperties& AStop);

 private:
  void FindSelectionStep(bool ARight, TStopProperties& AEndStop, int32_t& AEndNumber);
  TCustomMathEditInfo* RootEditInfo();
  // The canonical stop of a number of the root numbering.
  TStopProperties StopOf(int32_t ANumber);
  // Both numbers set, cache emptied; true when either changed.
  bool PlaceNumbers(int32_t AStart, int32_t AEnd);
  // Both numbers set with their stops as the cache; true when either changed.
  bool PlaceStops(int32_t AStart, const TStopProperties& AStartStop, int32_t AEnd, const TStopProperties& AEndStop);
  // The moving end set to ANumber (whose stop is AStop), the anchor kept; the cache holds the
  // anchor's stop and AStop. True when FEnd changed.
  bool PlaceEnd(int32_t ANumber, const TStopProperties& AStop);
  // With a selection: the caret onto its right or left end.
  bool CollapseSelection(bool ARight);
  // The stop a page move reaches from AFrom; false when there is none.
  bool FindPageStop(bool AUp, int32_t APageShift, const TStopProperties& AFrom, TStopProperties& AResult);

  TMathDocument* FDocument;
  int32_t FStart;
  int32_t FEnd;
  TMathSelectionCache FCache;
  TStopProperties FCacheStart;
  TStopProperties FCacheEnd;
  TSelectionProperties FCacheSelection;
};

}  // namespace formulant
