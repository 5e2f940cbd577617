// The companions of the atoms that hold alternatives of which one is shown: the choice (four
// branches, one per style family) and the toggle (a list of alternatives).
//
// Outside an editor the atom is a transparent wrapper of its current alternative: layout,
// drawing, hit testing, kerning, side bearings and the attachment point are the current
// alternative's, and without one the atom is an empty box. In an editor (the last Initialize
// had editor display options) every alternative is shown side by side between an opening and
// a closing bracket, with a bar between neighbours and a 3 mu space on each side of every
// bracket and bar; brackets and bars are stretched around the tallest alternative, centred
// on the math axis. An absent alternative takes no width but keeps its spaces. SVG always
// shows the current alternative only.
//
// Caret stops: before the alternatives, the stops of each present alternative in order
// (its after-item stop included), after the alternatives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"
#include "foundations/fonts/draw_info.h"

namespace formulant {

class TMathAtom;

class TMathAlternativesViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;

  // Every alternative slot in order (nullptr for an absent one): the atom's child slots.
  std::vector<TMathAtom*> GetAlternatives() const;
  // The alternative shown outside an editor; nullptr for none.
  virtual TMathAtom* GetCurrent() const = 0;
  // The brackets around the alternatives in an editor.
  virtual uint32_t GetOpeningChar() const = 0;
  virtual uint32_t GetClosingChar() const = 0;
  // How many bars stand between the alternatives.
  virtual int32_t GetSeparatorCount() const = 0;

  bool EditView() const { return FEditView; }
  int32_t StartOffsetX() const { return FStartOffsetX; }
  int32_t EndOffsetX() const { return FEndOffsetX; }
  const std::vector<int32_t>& SepOffsetX() const { return FSepOffsetX; }
  TMathDrawInfo* StartDrawInfo() const { return FStartDrawInfo.get(); }
  TMathDrawInfo* EndDrawInfo() const { return FEndDrawInfo.get(); }
  TMathDrawInfo* SepDrawInfo() const { return FSepDrawInfo.get(); }

  TTopAlignPoint GetTopAlignPoint() const override;
  void ResetOffsets() override;
  TRect GetRect() const override;
  void MoveContent(int32_t DX, int32_t DY) override;
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  void ApplyMoves(const TEquationLayoutInfo& ALayoutInfo) override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();
  bool HitTestBase(int32_t AX, int32_t AY, TMathAtom*& AHitAtom) const override;
  // Edit view with editor display options: the brackets and the bar are measured here.
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;

 private:
  // The alternatives that take part now: every present one in edit view, else the current.
  std::vector<TMathAtom*> Shown() const;
  TLayoutData EditViewLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth);
  void FreeDrawInfos();

  bool FEditView = false;
  std::unique_ptr<TMathDrawInfo> FStartDrawInfo;
  std::unique_ptr<TMathDrawInfo> FEndDrawInfo;
  std::unique_ptr<TMathDrawInfo> FSepDrawInfo;
  int32_t FStartOffsetX = 0;
  int32_t FEndOffsetX = 0;
  std::vector<int32_t> FSepOffsetX;
};

// The alternatives are the atom's child slots, in order, and items of a row for the nearest
// stop: without AIntoChildren each offers only its before-item and after-item stops.
class TMathAlternativesEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

 protected:
  bool PartsAreItems() const override { return true; }
};

class TMathChoiceViewInfo : public TMathAlternativesViewInfo {
 public:
  using TMathAlternativesViewInfo::TMathAlternativesViewInfo;

  TMathAtom* GetCurrent() const override;
  // White lenticular brackets U+3016 and U+3017.
  uint32_t GetOpeningChar() const override { return 0x3016; }
  uint32_t GetClosingChar() const override { return 0x3017; }
  int32_t GetSeparatorCount() const override { return 3; }
};

}  // namespace formulant
