// Layout, drawing and caret stops of the fenced atom. The view info lays the items out side
// by side with TeX spacing taken at the fence's own style, sizes the delimiters and the
// separators to the items (stretched about the math axis, matched to the content, of a fixed
// size, or natural) and draws them; the edit info numbers the caret stops across the items.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"
#include "foundations/fonts/draw_info.h"

namespace formulant {

class TMathFencedAtom;

class TMathFencedViewInfo : public TMathContainerViewInfo<TCustomMathViewInfo> {
 public:
  using TMathContainerViewInfo::TMathContainerViewInfo;

  // The drawing records; nullptr for a missing delimiter or a separator 0.
  TMathDrawInfo* LeftDrawInfo() const { return FLeftDrawInfo.get(); }
  TMathDrawInfo* RightDrawInfo() const { return FRightDrawInfo.get(); }
  // The record of gap AIndex: nullptr without records, that entry when there is one, else
  // the last entry.
  TMathDrawInfo* GetSepDrawInfo(int32_t AIndex) const;
  int32_t SepDrawInfoCount() const { return static_cast<int32_t>(FSepDrawInfos.size()); }
  // x of the delimiters and of the separator of each gap within the box.
  int32_t LeftOffsetX() const { return FLeftOffsetX; }
  int32_t RightOffsetX() const { return FRightOffsetX; }
  const std::vector<int32_t>& SepOffsetX() const { return FSepOffsetX; }

  TRect GetRect() const override;
  int32_t GetKernHeight(int32_t AHeight, TMathKernArea AArea, const TEquationLayoutInfo& ALayoutInfo) const override;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  // Delimiters at their natural size, none of them stretched to the items.
  bool IsCharBase() const override { return FNaturalDelimiters; }
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override;
  FORMULANT_VIEW_BASE_SVG();
  FORMULANT_VIEW_DRAW_BASE();
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;

 private:
  TMathFencedAtom* Fence() const;
  void FreeRecords();
  // The mu space between two classes at the fence's own style, in pixels.
  int32_t Space(const TEquationLayoutInfo& ALayoutInfo, TMathAtomClass ALeft, TMathAtomClass ARight) const;
  void SizeRecords(const TEquationLayoutInfo& ALayoutInfo, int32_t H, int32_t D, int32_t a);

  std::unique_ptr<TMathDrawInfo> FLeftDrawInfo;
  std::unique_ptr<TMathDrawInfo> FRightDrawInfo;
  std::vector<std::unique_ptr<TMathDrawInfo>> FSepDrawInfos;
  int32_t FLeftOffsetX = 0;
  int32_t FRightOffsetX = 0;
  std::vector<int32_t> FSepOffsetX;
  bool FNaturalDelimiters = false;
};

// Before the base, the stops of every item in order, after the base; the items are items of a
// row for the nearest stop.
class TMathFencedEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

 protected:
  bool PartsAreItems() const override { return true; }
};

}  // namespace formulant
