// Helpers for the layout tests of the decorations: a leaf atom of fixed box that paints its
// box in the text colour, editor display options whose every answer a test sets, and a
// canvas with Latin Modern Math to lay out and draw on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atoms/core/edit_info.h"
#include "atoms/core/math_atom.h"
#include "atoms/core/view_info.h"
#include "foundations/fonts/edit_equation_properties.h"
#include "tests/support/edit_properties.h"
#include "tests/support/ink_canvas.h"

namespace formulant::testing_layout {

// A base of fixed size that paints its box (at its position) in the current text colour.
class TFixedBoxViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;
  TLayoutData Box;
  int32_t LeftSpace = 0, RightSpace = 0, Kern = 0;
  TTopAlignPoint Top;
  int Draws = 0;

  TTopAlignPoint GetTopAlignPoint() const override { return Top; }
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) override { return Box; }
  void GetSpaces(int32_t& ALeft, int32_t& ARight) const override {
    ALeft = LeftSpace;
    ARight = RightSpace;
  }
  int32_t GetKernHeight(int32_t, TMathKernArea, const TEquationLayoutInfo&) const override { return Kern; }
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& L, bool, bool, const TRect&, bool) override {
    ++Draws;
    if (!L.DC) return;
    const TRect r = GetBaseRect();
    L.FillRectByColor({r.Left + AX, r.Top + AY, r.Right + AX, r.Bottom + AY}, L.DC->GetTextColor());
  }
  void BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo&, TMathStringList&,
                     std::u16string& AText) override {
    const TPoint p = GetPosition();
    const std::string text = "<box x=" + std::to_string(p.X + AX) + " y=" + std::to_string(p.Y + AY) + "/>";
    AText.append(text.begin(), text.end());
  }
};

// A leaf of fixed box (height, depth, width, italic correction).
class TFixedBoxAtom : public TMathAtom {
 public:
  TFixedBoxAtom(int32_t H, int32_t D, int32_t W, int32_t IC = 0) : FBox{H, D, W, IC} {}
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom*) const override { return std::make_unique<TFixedBoxAtom>(0, 0, 0); }
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override {
    auto info = std::make_unique<TFixedBoxViewInfo>(this);
    info->Box = FBox;
    return info;
  }
  bool IsLeaf() const override { return true; }
  TFixedBoxViewInfo* Info() { return static_cast<TFixedBoxViewInfo*>(GetViewInfo()); }
  std::u16string BaseToText() const override { return FText; }
  std::u16string BaseToLatex(bool, TLatexCompartibleMode, TMathStringList&, TMathStringList&) const override {
    return FText;
  }
  std::u16string BaseToMathML(bool, TMathMLWriter&, bool AWithHref) const override {
    return u"<mi" + (AWithHref ? GetMathMLHrefAttr() : std::u16string()) + u">" + FText + u"</mi>";
  }
  std::u16string GetOMMLText() const override { return FText; }
  std::u16string FText = u"b";

 private:
  TLayoutData FBox;
};

inline std::unique_ptr<TFixedBoxAtom> FixedBox(int32_t H, int32_t D, int32_t W, std::u16string AText = u"b") {
  auto box = std::make_unique<TFixedBoxAtom>(H, D, W);
  box->FText = std::move(AText);
  return box;
}

// Editor display options with fields a test sets.
class TTestEditProperties : public testing::TTestEditProperties {
 public:
  TTestEditProperties() {
    PhantomTextColor = 0x0000FF;
    ClassicSelectionTextColor = 0xFFFFFF;
    ClassicSelectionColor = 0x800000;
    ClassicSelectionRuleColor = 0xFFFFFF;
    ModernSelectionColor = 0xFF0000;
    ModernSelectionAlpha = 128;
  }
};

// A canvas, and a layout of an atom on it the way the list entry does it: infos initialised
// (edit infos too in an editor), offsets reset, the layout, then the moves.
class LayoutFixture : public ::testing::Test {
 protected:
  testing_ink::InkCanvas c{240, 120};
  TTestEditProperties edit;

  TEquationLayoutInfo Outside() const { return c.layout; }
  TEquationLayoutInfo Editor() {
    TEquationLayoutInfo info = c.layout;
    info.EditProperties = &edit;
    return info;
  }
  TLayoutData Layout(TMathAtom& AAtom, const TEquationLayoutInfo& AInfo) {
    AAtom.InitViewInfo(AInfo, {});
    if (AInfo.EditProperties) AAtom.InitEditInfo(AInfo);
    AAtom.GetViewInfo()->ResetOffsets();
    TLayoutData box = AAtom.GetViewInfo()->CalcLayout(AInfo, {0, true});
    AAtom.GetViewInfo()->ApplyMoves(AInfo);
    return box;
  }
  TLayoutData Layout(TMathAtom& AAtom) { return Layout(AAtom, Outside()); }
  int32_t AxisHeight(TMathStyle AStyle = TMathStyle::msDisplayStyle) {
    return c.layout.GetMathConst(c.Manager(), TMathConst::mcAxisHeight, AStyle, TMathSize::msNormal,
                                 TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm));
  }
};

}  // namespace formulant::testing_layout
