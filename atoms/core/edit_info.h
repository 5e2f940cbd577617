// Caret stops: where the caret can stand inside one atom and how it moves between those
// places. Every atom numbers its stops 0 .. Stops; a stop is an atom, a stop type and an
// index. TCustomMathEditInfo is the root of the edit-info family and handles the atom's
// base and its four scripts; containers extend the numbering to their children.
// TCustomMathAtomEditInfo serves atoms drawn by one drawing record. Created lazily by its
// atom (only when an editor is attached) and owned by it.
//
// Numbering of an atom with scripts or inside stops: 0 before the item, then the stops of
// the pre-subscript, the pre-superscript, the base, the subscript and the superscript, and
// last the stop after the item. A script whose after-item stop coincides with the next stop
// of its holder takes one number less.
#pragma once

#include <cstdint>

#include "foundations/units/layout_data.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/units/rect.h"

namespace formulant {

class TMathAtom;
class TCustomEquationProperties;
struct TLineInfo;

enum class TStopType : uint8_t {
  stBeforeItem,  // before the whole atom, pre-scripts included
  stBeforeBase,  // before the base, after the pre-scripts
  stInsideBase,  // between two characters of the base; Index says after how many
  stAfterBase,   // after the base, before the post-scripts
  stAfterItem,   // after the whole atom
};

struct TStopProperties {
  TMathAtom* Atom = nullptr;
  TStopType StopType = TStopType::stBeforeItem;
  int32_t Index = 0;  // with stInsideBase; 0 otherwise

  static TStopProperties Create(TMathAtom* AAtom, TStopType AStopType, int32_t AIndex = 0) {
    return {AAtom, AStopType, AIndex};
  }
  // The canonical form: base stops of a simple atom become item stops; the outer stops of
  // a list move onto its first or last item.
  void Normalize();
  // A before-item stop on an item of a list other than its first becomes the after-item
  // stop of the previous item.
  void EndNormalize();
  bool StartBase() const;
  bool EndBase() const;
  bool StartItem() const;
  bool EndItem() const;
  bool StartItemInList(const TMathAtom* AList) const;
  bool EndItemInList(const TMathAtom* AList) const;
  // At the base of an atom that has inside stops (plain text can go there).
  bool IsInside() const;
  bool IsEqual(const TStopProperties& AStop) const {
    return Atom == AStop.Atom && StopType == AStop.StopType && Index == AStop.Index;
  }
};

// Keeps the nearest of the stops offered in AStop and ADistance: the first one, then each
// one strictly nearer.
class TNearestStopChoice {
 public:
  TNearestStopChoice(TStopProperties& AStop, int32_t& ADistance) : FStop(AStop), FDistance(ADistance) {}
  void Offer(const TStopProperties& AStop, int32_t ADistance) {
    if (FFound && ADistance >= FDistance) return;
    FStop = AStop;
    FDistance = ADistance;
    FFound = true;
  }
  bool Found() const { return FFound; }
  // Counts what AStop and ADistance hold already as the first offer when AFound.
  void SetFound(bool AFound) { FFound = AFound; }

 private:
  TStopProperties& FStop;
  int32_t& FDistance;
  bool FFound = false;
};

enum class TSelectionType : uint8_t {
  stNone,
  stItemsInList,  // items StartIndex .. EndIndex of the list Atom
  stCharsInBase,  // characters StartIndex .. EndIndex - 1 of the base of Atom
  stBase,         // the base of Atom without its scripts
  stItem,         // the whole atom with its scripts
};

struct TSelectionProperties {
  TMathAtom* Atom = nullptr;
  TSelectionType SelectionType = TSelectionType::stNone;
  int32_t StartIndex = 0;
  int32_t EndIndex = 0;

  static TSelectionProperties Create(TMathAtom* AAtom, TSelectionType AType, int32_t AStart, int32_t AEnd) {
    return {AAtom, AType, AStart, AEnd};
  }
  bool IsEqual(const TSelectionProperties& AProp) const {
    return Atom == AProp.Atom && SelectionType == AProp.SelectionType && StartIndex == AProp.StartIndex &&
           EndIndex == AProp.EndIndex;
  }
  // The selection is one undividable unit.
  bool IsSimpleSelection() const;
};

class TCustomMathEditInfo {
 public:
  explicit TCustomMathEditInfo(TMathAtom* AAtom) : FAtom(AAtom) {}
  virtual ~TCustomMathEditInfo() = default;
  TCustomMathEditInfo(const TCustomMathEditInfo&) = delete;
  TCustomMathEditInfo& operator=(const TCustomMathEditInfo&) = delete;

  // The atom this edit info belongs to (not owned).
  TMathAtom* GetAtom() const { return FAtom; }
  // The atom has Stops + 1 stops, its base GetBaseStops + 1.
  int32_t Stops() const { return FStops; }
  int32_t GetBaseStops() const { return FBaseStops; }
  bool AfterItemStopInclude() const { return FAfterItemStopInclude; }
  // The numbers this atom takes in its holder's numbering.
  int32_t Span() const { return FAfterItemStopInclude ? FStops : FStops + 1; }

  // The caret can stop between the base's characters.
  virtual bool HasInsideStops() const { return false; }
  virtual int32_t CountInsideStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
  virtual int32_t CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
  virtual void CalcStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
  // x of inside stop AIndex from the left edge of the base.
  virtual int32_t GetInsideStopShift(int32_t AIndex);
  // The caret point on the baseline.
  virtual TPoint GetStopPoint(TStopType AStopType, int32_t AIndex);
  virtual int32_t GetStopX(TStopType AStopType, int32_t AIndex);
  virtual TStopProperties GetBaseStopProperties(int32_t AValue);
  virtual TStopProperties GetStopProperties(int32_t AValue);
  virtual int32_t GetBaseStopValue(const TStopProperties& AStop);
  // The inverse of GetStopProperties; a stop outside the atom's subtree raises
  // EMathEditException.
  virtual int32_t GetStopValue(const TStopProperties& AStop);
  // The stop nearest to AX. AIntoChildren also looks at the stops inside the atoms the atom
  // holds (list items, alternatives; parts hand it on to their own children);
  // AWithScripts, together with AIntoChildren, at those inside its scripts.
  virtual void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance,
                              bool AIncludeAfterItem, bool AWithScripts, bool AIntoChildren);
  virtual bool GetChildStopToLine(bool AStart, TMathAtom* AChild, TStopProperties& AStop);
  virtual bool FindChildLineBreakInfo(TMathAtom* AChild, const TLineInfo*& AFirstLineInfo,
                                      const TLineInfo*& ALineBreakInfo);
  // The base's part of an up or down move that leaves AChild at x AX.
  virtual bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY);
  virtual void GetChildLineInfo(TMathAtom* AChild, int32_t& AOffsetY, TLayoutData& ALayout);
  // Counts the stops with valid view infos.
  virtual void Initialize(const TEquationLayoutInfo& ALayoutInfo);
  virtual void UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties);
  // Forgets what the last layout left (lines, counts); the object stays allocated.
  virtual void Clear() {}

  // Recounts this atom's subtree, children first, then each owner up to the root.
  void UpdateAllStopProperties(const TCustomEquationProperties* AProperties);
  // Ask the owners, from the nearest up, for line information about the child on the way.
  bool FindLineBreakInfo(const TLineInfo*& AFirstLineInfo, const TLineInfo*& ALineBreakInfo);
  bool GetStopToLine(bool AStart, TStopProperties& AStop);
  // An up or down move from ACurrentStop of this atom.
  bool GetStopVert(bool AUp, const TStopProperties& ACurrentStop, TStopProperties& AStop);
  TLayoutData GetLineInfo(int32_t& AOffsetY);

  // No scripts and no inside stops.
  bool IsSimple() const;

 protected:
  TMathAtom* FAtom;
  int32_t FStops = 0;
  int32_t FBaseStops = 0;
  bool FAfterItemStopInclude = false;
};

// The edit info of an atom drawn by one drawing record: inside stops come from the record
// (or from the base text before a layout).
class TCustomMathAtomEditInfo : public TCustomMathEditInfo {
 public:
  using TCustomMathEditInfo::TCustomMathEditInfo;

  bool HasInsideStops() const override { return false; }
  int32_t CountInsideStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  int32_t GetInsideStopShift(int32_t AIndex) override;
  void UpdateStopProperties(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
};

}  // namespace formulant
