// Layout, drawing, SVG and caret stops of the matrix atom.
//
// The matrix's view info lays the row entries out top to bottom and the preamble's columns and
// vertical lines left to right with the matrix constants of the math font (or the matrix's own
// spacing sizes), aligns the whole on its top row, its middle (on the math axis) or its bottom
// row, stretches the two delimiters to the content, places every cell in its column by its
// alignment, and draws and writes everything as SVG. The row entries and the vertical lines
// keep their own small view infos. The edit info numbers the caret stops of all cells row by
// row, moves the caret between rows, and in an editor keeps the vertical place of every row
// entry of the last layout (TMathMatrixLinesInfo) for the editing document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "atoms/core/container_edit_info.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/core/view_info.h"
#include "foundations/fonts/draw_info.h"

namespace formulant {

// ---- view infos of the row entries ----

class TMathMatrixBaseRowViewInfo {
 public:
  explicit TMathMatrixBaseRowViewInfo(TMathMatrixBaseRow* ARow) : FRow(ARow) {}
  virtual ~TMathMatrixBaseRowViewInfo() = default;
  TMathMatrixBaseRowViewInfo(const TMathMatrixBaseRowViewInfo&) = delete;
  TMathMatrixBaseRowViewInfo& operator=(const TMathMatrixBaseRowViewInfo&) = delete;

  TMathMatrixBaseRow* Row() const { return FRow; }

  virtual void ResetOffsets() = 0;
  virtual void Offset(int32_t DX, int32_t DY) = 0;
  // All zero when there is nothing to bound.
  virtual TRect GetBoundsRect() const = 0;
  virtual bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const = 0;
  // Appends the entry's SVG elements, moved by (AX, AY), to AText.
  virtual void AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs,
                         std::u16string& AText) = 0;
  virtual void Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                    bool AUseAtomColor, const TRect& AClipRect, bool AClip) = 0;
  virtual void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) = 0;
  virtual void Clear() {}

 protected:
  TMathMatrixBaseRow* FRow;  // not owned
};

// A row of cells: every operation goes to the view info of each cell in turn.
class TMathMatrixRowViewInfo : public TMathMatrixBaseRowViewInfo {
 public:
  using TMathMatrixBaseRowViewInfo::TMathMatrixBaseRowViewInfo;

  void ResetOffsets() override;
  void Offset(int32_t DX, int32_t DY) override;
  TRect GetBoundsRect() const override;
  bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const override;
  void AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs,
                 std::u16string& AText) override;
  void Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground, bool AUseAtomColor,
            const TRect& AClipRect, bool AClip) override;
  void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) override;

 private:
  const TMathMatrixRow* Cells() const { return static_cast<const TMathMatrixRow*>(FRow); }
};

// A horizontal line: its rule rectangle relative to its offsets.
class TMathMatrixLineViewInfo : public TMathMatrixBaseRowViewInfo {
 public:
  using TMathMatrixBaseRowViewInfo::TMathMatrixBaseRowViewInfo;

  int32_t OffsetX() const { return FOffsetX; }
  int32_t OffsetY() const { return FOffsetY; }
  const TRect& LineRect() const { return FLineRect; }
  // The rule's rows relative to the line's baseline.
  void SetVertBounds(int32_t ATop, int32_t ABottom);
  // Moves the line down by ADY and spans it from ALeft over AWidth pixels.
  void SetHorzBounds(int32_t ADY, int32_t ALeft, int32_t AWidth);
  // The colour the line is drawn in with the atoms' colours.
  TColor GetDrawColor() const;

  void ResetOffsets() override;
  void Offset(int32_t DX, int32_t DY) override;
  TRect GetBoundsRect() const override;
  bool HitTest(int32_t, int32_t, TMathAtom*&) const override { return false; }
  void AppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, TMathStringList& ADefs,
                 std::u16string& AText) override;
  void Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground, bool AUseAtomColor,
            const TRect& AClipRect, bool AClip) override;
  void ApplyMoves(const TEquationLayoutInfo&) override {}
  void Clear() override;

 private:
  int32_t FOffsetX = 0;
  int32_t FOffsetY = 0;
  TRect FLineRect;
};

// ---- view info of a column definition (only vertical lines use it) ----

class TColumnViewInfo {
 public:
  explicit TColumnViewInfo(TColumnDef* AColumn) : FColumn(AColumn) {}

  TColumnDef* Column() const { return FColumn; }
  void SetHorzBounds(int32_t ALeft, int32_t ARight);
  void SetVertBounds(int32_t ATop, int32_t ABottom);
  void ResetOffsets();
  void Offset(int32_t DX, int32_t DY);
  // The line's rectangle at its place; all zero and false for a column entry.
  bool GetRect(TRect& ARect) const;
  TColor GetDrawColor() const;
  void AppendSVG(int32_t AX, int32_t AY, bool AUseAtomColor, std::u16string& AText) const;
  void Draw(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool AUseAtomColor, const TRect& AClipRect,
            bool AClip) const;
  void Clear();

 private:
  TColumnDef* FColumn;  // not owned
  TRect FLineRect;
  int32_t FOffsetX = 0;
  int32_t FOffsetY = 0;
};

// ---- the matrix ----

// A matrix offers no attachment point for an accent, no kern and no side bearings: the
// view-info base answers.
class TMathMatrixViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;

  TMathDrawInfo* LeftDrawInfo() const { return FLeftDrawInfo.get(); }
  TMathDrawInfo* RightDrawInfo() const { return FRightDrawInfo.get(); }
  // The delimiters' drawing origins relative to the matrix's position.
  int32_t LeftOffsetX() const { return FLeftOffsetX; }
  int32_t LeftOffsetY() const { return FLeftOffsetY; }
  int32_t RightOffsetX() const { return FRightOffsetX; }
  int32_t RightOffsetY() const { return FRightOffsetY; }

  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;
  void ResetOffsets() override;
  TRect GetRect() const override;
  void MoveContent(int32_t DX, int32_t DY) override;
  void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();
  bool HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const override;

 private:
  TMathMatrixAtom* Matrix() const;

  std::unique_ptr<TMathDrawInfo> FLeftDrawInfo;
  std::unique_ptr<TMathDrawInfo> FRightDrawInfo;
  int32_t FLeftOffsetX = 0;
  int32_t FLeftOffsetY = 0;
  int32_t FRightOffsetX = 0;
  int32_t FRightOffsetY = 0;
};

// The vertical place of one row entry in the last layout: its baseline before the alignment
// shift, and a row's largest cell height and depth (0 and 0 for a line).
struct TMathMatrixLineInfo {
  int32_t Offset = 0;
  int32_t Height = 0;
  int32_t Depth = 0;
};

struct TMathMatrixLinesInfo {
  int32_t FShift = 0;  // the alignment shift: an entry's baseline is Offset - FShift
  std::vector<TMathMatrixLineInfo> Items;
};

// The container's stops: before the base, the stops of every cell row by row, after the base.
// Each count also indexes where the cells' stops begin, so that turning a stop number into a
// stop and back does not walk every cell before it; the container's walk answers when the
// index no longer fits.
class TMathMatrixEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

  void Clear() override;
  int32_t CalcBaseStops(bool ACanUseViewInfo, const TCustomEquationProperties* AProperties) override;
  TStopProperties GetBaseStopProperties(int32_t AValue) override;
  int32_t GetBaseStopValue(const TStopProperties& AStop) override;
  // The cells of the row at AY take part (when a layout in an editor left the row places).
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  // From a cell to the cell of the same column in the nearest row above or below.
  bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) override;

  // The row places of the last layout in an editor; nullptr before one.
  const TMathMatrixLinesInfo* Lines() const { return FLines.get(); }
  void SetLines(std::unique_ptr<TMathMatrixLinesInfo> ALines) { FLines = std::move(ALines); }
  // The place of row entry ALineIndex with the alignment shift; false without line infos or
  // for an index outside them.
  bool TryGetLineInfo(int32_t ALineIndex, int32_t& AShift, TMathMatrixLineInfo& ALineInfo) const;

 private:
  // Where a cell's stops begin in the base's numbering, as the last count found them.
  struct TCellStops {
    int32_t Row = 0;     // entry index
    int32_t Column = 0;  // cell index in the row
    TMathAtom* Cell = nullptr;
    int32_t Start = 0;
    int32_t Span = 0;
  };

  TMathMatrixAtom* Matrix() const;
  // The cell still sits where the count found it.
  bool IsCurrent(const TCellStops& AEntry) const;

  std::unique_ptr<TMathMatrixLinesInfo> FLines;
  // The cells' stop ranges as the last count found them.
  std::vector<TCellStops> FCellStops;
  std::unordered_map<const TMathAtom*, size_t> FCellStopIndex;
};

}  // namespace formulant
