// The edit info of a container: the caret stops of its base are the stop before the base, the
// stops of each part in the kind's stop order (every part's after-item stop included) and the
// stop after the base. The parts are the atom's children as its child slots report them
// (TMathAtom::ForEachChildSlot); a kind whose stop order differs from its slot order names its
// parts in stop order (ForEachStopPart). The nearest stop is the atom's own or the first part's
// that is strictly nearer; kinds that look only at the part under the pointer, or move up and
// down between parts, override those operations alone.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"

namespace formulant {

// A visit of a container's parts: takes a present part; returning true stops the visit.
using TMathPartProc = TMathCallbackRef<TMathAtom*>;

class TMathContainerEditInfo : public TCustomMathEditInfo {
 public:
  using TCustomMathEditInfo::TCustomMathEditInfo;

  // 1 + the spans of the parts.
  int32_t CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  // 0 (and below) before the base, then each part's stops, then after the base.
  TStopProperties GetBaseStopProperties(int32_t AValue) override;
  int32_t GetBaseStopValue(const TStopProperties& AStop) override;
  // The atom's own stops, then every part in stop order: its nearest stop (AIntoChildren handed
  // on), or for items without AIntoChildren the stops before and after it.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  // The parts' edit infos are cleared with this one.
  void Clear() override;

 protected:
  // Visits the present parts in stop order until AProc returns true; true when it stopped.
  // The base visits the children in slot order.
  virtual bool ForEachStopPart(TMathPartProc AProc);
  // The parts are items in a row (fence items, alternatives): a nearest-stop search that does
  // not go into the children offers only the stops before and after each item.
  virtual bool PartsAreItems() const { return false; }
  // ForEachStopPart for a fixed list of parts in stop order; missing parts are skipped.
  static bool VisitParts(std::initializer_list<TMathAtom*> AParts, TMathPartProc AProc);
};

// The edit info of a kind that stacks an over part and an under part around a middle (a set's
// base, a stretch stack's character): the stops run through the middle part, the under part,
// then the over part; a nearest-stop search looks into the part at the pointer's height; up
// from the under part or the middle goes into the over part, down from the over part or the
// middle into the under part.
class TMathStackedEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

  // The atom's own stops, then the part at AY when strictly nearer.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) override;

 protected:
  bool ForEachStopPart(TMathPartProc AProc) override;
  virtual TMathAtom* OverPart() const = 0;
  virtual TMathAtom* UnderPart() const = 0;
  // The middle when it is a part; nullptr (the base) when the kind draws it itself.
  virtual TMathAtom* MiddlePart() const { return nullptr; }
  // The part a nearest-stop search at height AY looks into; nullptr for none.
  virtual TMathAtom* PartAt(int32_t AY) const = 0;
};

}  // namespace formulant
