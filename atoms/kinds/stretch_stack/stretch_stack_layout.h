// The companions of the stretch stack: a view info that stretches the character to the
// widest of its parts and stacks the parts over and under it with the font's stretch-stack
// constants, and an edit info that walks the caret through the under part, then the over
// part.
#pragma once

#include <cstdint>
#include <string>

#include "atoms/core/container_edit_info.h"
#include "atoms/core/view_info.h"

namespace formulant {

class TMathStretchStackAtom;

class TMathStretchStackViewInfo : public TMathSignContainerViewInfo {
 public:
  using TMathSignContainerViewInfo::TMathSignContainerViewInfo;

  // The character's drawing record, made afresh for each layout.
  void Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
  void Clear() override;
  // The stack's box united with the bounds of its parts.
  TRect GetRect() const override;
  // The character stretched to the widest part (or the part centred over a wider
  // character), the over part raised and the under part lowered by the stretch-stack
  // constants, measured from the character before stretching.
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutWidth& AWidth) override;
  std::u16string BaseAsSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo,
                           TMathStringList& ADefs) override;
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& ALayoutInfo, bool ADrawBackground,
                bool AUseAtomColor, const TRect& AClipRect, bool AClip) override;

  // x of the character inside the stack; minus the axis height.
  int32_t CharOffsetX() const { return FCharOffsetX; }
  int32_t Axis() const { return FAxis; }

 private:
  TMathStretchStackAtom* Stack() const;

  int32_t FCharOffsetX = 0;
  int32_t FAxis = 0;
};

class TMathStretchStackEditInfo : public TMathContainerEditInfo {
 public:
  using TMathContainerEditInfo::TMathContainerEditInfo;

  // The stack's own stops, then the part on the caret's side of the axis.
  void GetNearestStop(int32_t AX, int32_t AY, TStopProperties& AStop, int32_t& ADistance, bool AIncludeAfterItem,
                      bool AWithScripts, bool AIntoChildren) override;
  // Up from the under part into the over part, down from the over part into the under part.
  bool GetChildStopVert(bool AUp, int32_t AX, TStopProperties& AStop, TMathAtom* AChild, int32_t AY) override;

 protected:
  // 0 before the character, the under part's stops, the over part's stops, then after.
  bool ForEachStopPart(TMathPartProc AProc) override;

 private:
  TMathStretchStackAtom* Stack() const;
};

}  // namespace formulant
