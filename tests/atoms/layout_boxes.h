// A test-only atom kind of fixed size for the layout tests of the composite kinds: its box,
// side bearings and atom class are set by the test, it paints its box in the text colour (or
// nothing), and it counts as a leaf with one stop before and one after it. With it the
// positions a container gives its children are known to the pixel, whatever the font's glyphs.
#pragma once

#include <memory>

#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "foundations/fonts/edit_equation_properties.h"
#include "tests/support/edit_properties.h"
#include "tests/support/ink_canvas.h"

namespace formulant::testing_layout {

class TBoxViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;
  TLayoutData Box;
  bool Paint = true;

  TLayoutData CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) override { return Box; }
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& L, bool, bool, const TRect&, bool) override {
    if (!L.DC || !Paint) return;
    const TRect r = GetBaseRect();
    L.FillRectByColor({r.Left + AX, r.Top + AY, r.Right + AX, r.Bottom + AY}, L.DC->GetTextColor());
  }
};

class TBoxAtom : public TMathAtom {
 public:
  TBoxAtom(int32_t H, int32_t D, int32_t W, TMathAtomClass AClass = TMathAtomClass::macOrd)
      : FBox{H, D, W, 0}, FClass(AClass) {}
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override {
    auto info = std::make_unique<TBoxViewInfo>(this);
    info->Box = FBox;
    info->Paint = FPaint;
    return info;
  }
  TMathAtomClass GetAtomClass(int) const override { return FClass; }
  bool IsLeaf() const override { return true; }
  TBoxViewInfo* Info() { return static_cast<TBoxViewInfo*>(GetViewInfo()); }
  void SetPaint(bool APaint) { FPaint = APaint; }

 private:
  TLayoutData FBox;
  TMathAtomClass FClass;
  bool FPaint = true;
};

inline std::unique_ptr<TBoxAtom> Box(int32_t H, int32_t D, int32_t W, TMathAtomClass AClass = TMathAtomClass::macOrd) {
  return std::make_unique<TBoxAtom>(H, D, W, AClass);
}

// Editor display options that change nothing: their presence makes a layout keep what an
// editor needs (line infos).
using TQuietEditProperties = testing::TTestEditProperties;

// Prepares an atom tree as the layout entry does (offsets, styles, infos) and lays the root
// out; with AEdit the edit infos are counted too.
inline TLayoutData LayoutRoot(TMathAtom& ARoot, const TEquationLayoutInfo& ALayout, bool AEdit = false,
                              int32_t AMaxWidth = 0) {
  ARoot.GetViewInfo()->ResetOffsets();
  ARoot.ResetStyle();
  ARoot.InitViewInfo(ALayout, {});
  if (AEdit) ARoot.InitEditInfo(ALayout);
  return ARoot.GetViewInfo()->CalcLayout(ALayout, {AMaxWidth, true});
}

}  // namespace formulant::testing_layout
