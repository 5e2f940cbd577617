// The caret stops of an atom list: one run of stops per item, framed by the stops before and
// after the list's content, and the answers about lines that the editor's caret movement asks
// up the owner chain (start and end of a line, the stop above or below, the line's box, the
// line data for break alignment). It holds the lines of the list's last layout made in an
// editor, so the answers follow the lines as they are drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "atoms/core/edit_info.h"
#include "atoms/list/list_layout.h"

namespace formulant {

class TMathAtomList;

class TMathListEditInfo : public TCustomMathEditInfo {
 public:
  explicit TMathListEditInfo(TMathAtom* AAtom);
  ~TMathListEditInfo() override;

  TMathAtomList* List() const;
  // The lines of the last layout made in an editor; nullptr before one and after Clear.
  const TLines* Lines() const { return FLines.get(); }
  // Takes over the lines of a layout (the old ones are freed).
  void SetLines(std::unique_ptr<TLines> ALines);
  // Every stop of the list, the one after its last item included.
  int32_t GetTotalStopsCount() const;

  void Clear() override;
  int32_t CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  TStopProperties GetBaseStopProperties(int32_t AValue) override;
  int32_t GetBaseStopValue(const TStopProperties& AStop) override;
  TPoint GetStopPoint(TStopType AStopType, int32_t AIndex) override;
  // AIntoChildren asks the items for their own nearest stops (deep); otherwise each item offers the
  // stop before it.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  bool GetChildStopToLine(bool AStart, TMathAtom* AChild, TStopProperties& AStop) override;
  bool FindChildLineBreakInfo(TMathAtom* AChild, const TLineInfo*& AFirstLineInfo,
                              const TLineInfo*& ALineBreakInfo) override;
  bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) override;
  void GetChildLineInfo(TMathAtom* AChild, int32_t& AOffsetY, TLayoutData& ALayout) override;
  // The caret point after AChild when AChild is the break that ends the list's last line:
  // the start of the open line, where what is typed next goes.
  bool GetChildOpenLinePoint(const TMathAtom* AChild, TPoint& APoint) const;
  // The caret point after AChild when AChild is a break that ends its line: the start of the
  // next line (or of the open line), where what is typed after the break goes.
  bool GetChildNextLinePoint(const TMathAtom* AChild, TPoint& APoint) const;
  // A break ends the list's last line (its lines have an open line).
  bool HasOpenLine() const { return OpenLine() != nullptr; }

 private:
  bool SeveralLines() const { return FLines && FLines->Count() > 1; }
  const TLineInfo* OpenLine() const { return FLines ? FLines->OpenLine() : nullptr; }
  // The start of the open line (there must be one).
  TPoint OpenLinePoint() const;
  // The line that holds AChild; with AY on the open line, for the break that opens it or for
  // the list itself, the line count (the open line's place after the lines).
  int32_t LineOf(const TMathAtom* AChild, int32_t AY) const;
  // The y of the list's origin (its lines are placed from it).
  int32_t OriginY() const;

  std::unique_ptr<TLines> FLines;
};

// Whether AStop stands on the open line of a row (see TLines::OpenLine): it is the stop after
// the break that ends the row's last line, or the row's own end. That stop is the open line's
// only one, its start and its end.
bool IsOpenLineStop(const TStopProperties& AStop);
// The caret point of the stop after AAtom when that stop stands on an open line.
bool OpenLinePointAfter(const TMathAtom* AAtom, TPoint& APoint);
// The caret point of the stop after AAtom when AAtom is a break that ends its line.
bool NextLinePointAfter(const TMathAtom* AAtom, TPoint& APoint);

}  // namespace formulant
