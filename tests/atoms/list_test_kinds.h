// A small atom kind of fixed box, class, variant and break behaviour for the row-layout,
// line-breaking, drawing and caret tests of the atom list, an editor's display options, and
// a fixture that lays lists out with Latin Modern Math on an image.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "atoms/core/edit_info.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/list_stops.h"
#include "atoms/list/math_list.h"
#include "tests/support/edit_properties.h"
#include "tests/support/ink_canvas.h"

namespace formulant::list_testing {

// The view methods that read the atom's fields need its complete type, so CalcBaseLayout, GetRect,
// GetStretchKind and Stretch are only declared in the view class and are defined inline after
// TListBoxAtom.
class TListBoxAtom;

// Measures as the atom's box and paints that box in the current text colour.
class TListBoxViewInfo : public TCustomMathViewInfo {
 public:
  using TCustomMathViewInfo::TCustomMathViewInfo;
  TLayoutData CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) override;
  TStretchKind GetStretchKind() const override;
  TLayoutData Stretch(const TEquationLayoutInfo&, const TLayoutData& ATarget, const TLayoutWidth&) override;
  void DrawBase(int32_t AX, int32_t AY, const TEquationLayoutInfo& L, bool, bool, const TRect&, bool) override {
    // Counted before the device check, so a draw call without a DC still shows up in Draws.
    ++Draws;
    if (!L.DC) return;
    // Painting uses the base rectangle moved by AX and AY; the widening by Overhang is applied in
    // GetRect, not here.
    const TRect r = GetBaseRect();
    L.FillRectByColor({r.Left + AX, r.Top + AY, r.Right + AX, r.Bottom + AY}, L.DC->GetTextColor());
  }
  void BaseAppendSVG(int32_t AX, int32_t AY, const TEquationLayoutInfo&, TMathStringList&,
                     std::u16string& AText) override {
    // The same moved rectangle as in DrawBase, appended as one rect element, so text already in
    // AText stays in front of it.
    const TRect r = GetBaseRect();
    AText += u"<rect x=\"" + Num(r.Left + AX) + u"\" y=\"" + Num(r.Top + AY) + u"\" width=\"" + Num(r.Width()) +
             u"\" height=\"" + Num(r.Height()) + u"\"/>";
  }
  // Ink that overhangs the box to the left.
  TRect GetRect() const override;
  // Keeps the mark as a rectangle one unit wide; a second call overwrites the first, so a test
  // sees the last mark.
  void SetAlignMark(int32_t AX, int32_t ATop, int32_t ABottom) override { Mark = {AX, ATop, AX + 1, ABottom}; }

  // Both counters run for the life of the view info and nothing here resets them, so a test that
  // lays out or draws twice has to expect the sum.
  int Draws = 0;
  int Stretches = 0;
  // The target exactly as passed to the latest Stretch, before StretchGrow is added.
  TLayoutData StretchTarget;
  TRect Mark;

 private:
  // Digits and the minus sign are ASCII, so widening char by char keeps the text: -5 becomes the
  // two units '-' and '5'.
  static std::u16string Num(int32_t v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
  }
};

class TListBoxAtom : public TMathAtom {
 public:
  explicit TListBoxAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}

  std::u16string_view GetClassTag() const override { return u"xbx"; }
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TListBoxAtom>(AOwner);
  }
  std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override { return std::make_unique<TListBoxViewInfo>(this); }
  // The unchecked cast relies on GetViewInfo handing out the object that CreateViewInfo made.
  TListBoxViewInfo* Info() { return static_cast<TListBoxViewInfo*>(GetViewInfo()); }

  // Side 1 answers Left, side 2 Right and any other value Class. Setting Class alone leaves both
  // edges at macOrd; As keeps the three in step.
  TMathAtomClass GetAtomClass(int ASide) const override { return ASide == 1 ? Left : ASide == 2 ? Right : Class; }
  TMathVariant GetVariant() const override { return Variant; }
  bool IsLeaf() const override { return true; }
  bool IsBreakAlignOperator() const override { return BreakAlign; }
  // Style and AlignAt are written even when the answer is false. CanAutoBreak reports the same
  // Style field, so one atom cannot have different styles for a forced and an automatic break.
  bool IsNewLine(const TCustomEquationProperties*, TLineBreakStyle& AStyle, int32_t& AAlignAt) const override {
    AStyle = Style;
    AAlignAt = AlignAt;
    return NewLine;
  }
  bool CanAutoBreak(const TCustomEquationProperties*, TLineBreakStyle& AStyle) const override {
    AStyle = Style;
    return AutoBreak;
  }

  // Sets the class on both edges and as a whole.
  TListBoxAtom& As(TMathAtomClass AClass) {
    Class = Left = Right = AClass;
    return *this;
  }

  // The order is height, depth, width: by default 10 above the baseline, 3 below it and 20 wide.
  TLayoutData Box{10, 3, 20, 0};
  TMathAtomClass Class = TMathAtomClass::macOrd;
  TMathAtomClass Left = TMathAtomClass::macOrd;
  TMathAtomClass Right = TMathAtomClass::macOrd;
  TMathVariant Variant = TMathVariant::mvNormal;
  bool NewLine = false;
  bool AutoBreak = false;
  bool BreakAlign = false;
  TLineBreakStyle Style = TLineBreakStyle::lbsBefore;
  int32_t AlignAt = 0;
  TStretchKind StretchKind = TStretchKind::skNone;
  int32_t StretchGrow = 0;  // how far a stretched box reaches beyond its target, up and down
  int32_t Overhang = 0;     // how far its ink reaches left of its box

 protected:
  // A source of another kind makes the cast null, and the box fields then keep their values. A
  // field added to this class must be copied here too, or copies silently lose it.
  void DoAssign(const TMathAtom& ASource) override {
    TMathAtom::DoAssign(ASource);
    if (const auto* s = dynamic_cast<const TListBoxAtom*>(&ASource)) {
      Box = s->Box;
      Class = s->Class;
      Left = s->Left;
      Right = s->Right;
      Variant = s->Variant;
      NewLine = s->NewLine;
      AutoBreak = s->AutoBreak;
      BreakAlign = s->BreakAlign;
      Style = s->Style;
      AlignAt = s->AlignAt;
      StretchKind = s->StretchKind;
      StretchGrow = s->StretchGrow;
      Overhang = s->Overhang;
    }
  }
};

inline TLayoutData TListBoxViewInfo::CalcBaseLayout(const TEquationLayoutInfo&, const TLayoutWidth&) {
  return static_cast<TListBoxAtom*>(FAtom)->Box;
}

// Only the left edge moves: with Overhang 5 a rectangle from 0 to 20 becomes one from -5 to 20.
inline TRect TListBoxViewInfo::GetRect() const {
  TRect r = TCustomMathViewInfo::GetRect();
  r.Left -= static_cast<TListBoxAtom*>(FAtom)->Overhang;
  return r;
}

inline TStretchKind TListBoxViewInfo::GetStretchKind() const { return static_cast<TListBoxAtom*>(FAtom)->StretchKind; }

inline TLayoutData TListBoxViewInfo::Stretch(const TEquationLayoutInfo&, const TLayoutData& ATarget,
                                             const TLayoutWidth&) {
  ++Stretches;
  StretchTarget = ATarget;
  // Height and depth both grow, the width stays that of the earlier layout: a target of 30 and 10
  // with StretchGrow 2 gives 32 and 12. A layout therefore has to come before Stretch, and the
  // result replaces it through SetLayoutData.
  const int32_t grow = static_cast<TListBoxAtom*>(FAtom)->StretchGrow;
  const TLayoutData box{ATarget.Height + grow, ATarget.Depth + grow, FLayoutData.Width, 0};
  SetLayoutData(box, box, 0);
  return box;
}

// An editor's display options with a settable selection.
class TTestEditProperties : public testing::TTestEditProperties {
 public:
  // The classic and modern selection backgrounds differ, so a painted pixel tells the two modes
  // apart.
  TTestEditProperties() {
    ShowPlaceholder = true;
    PhantomTextColor = clNone;
    ClassicSelectionTextColor = 0xFFFFFF;
    ClassicSelectionColor = 0xFF0000;  // blue
    ClassicSelectionRuleColor = 0xFFFFFF;
    ModernSelectionColor = 0x0000FF;
    ModernSelectionAlpha = 255;
  }
};

// A list of box atoms laid out on an image with Latin Modern Math at 12 points, 96 dpi.
class ListFixture : public ::testing::Test {
 protected:
  ListFixture() { c.properties.SetLineGap(TTeXSize::GetSize(0, TSizeDimension::sdPixel)); }

  // Takes the width first, while Box is filled height first. The raw pointer is read before the
  // move; the returned reference lasts as long as the list keeps the atom.
  TListBoxAtom& Add(int32_t W, int32_t H = 10, int32_t D = 3) {
    auto atom = std::make_unique<TListBoxAtom>();
    atom->Box = {H, D, W, 0};
    TListBoxAtom* raw = atom.get();
    list.AddAtom(std::move(atom));
    return *raw;
  }
  // A break point of the given style (class ordinary, so no glue around it).
  TListBoxAtom& AddBreak(int32_t W, TLineBreakStyle AStyle = TLineBreakStyle::lbsBefore) {
    TListBoxAtom& atom = Add(W);
    atom.AutoBreak = true;
    atom.Style = AStyle;
    return atom;
  }
  // AMaxWidth 0 passes true for the flag argument, any other value passes false with that width in
  // pixels. The ink rectangle goes to the member ink, where a test can read it after the call.
  TLayoutData Layout(int32_t AMaxWidth = 0, bool AEditor = false) {
    c.layout.EditProperties = AEditor ? &edit : nullptr;
    TLayoutData box;
    list.GetListViewInfo()->PrepareList(c.layout, AMaxWidth == 0,
                                        TTeXSize::GetSize(AMaxWidth, TSizeDimension::sdPixel), box, ink);
    return box;
  }
  // Resets the edit properties, so an earlier Layout with AEditor true has no effect here. The
  // caller owns the returned lines.
  std::unique_ptr<TLines> RawLines(int32_t AMaxWidth = 0) {
    c.layout.EditProperties = nullptr;
    return list.GetListViewInfo()->GetRawList(c.layout, AMaxWidth == 0,
                                              TTeXSize::GetSize(AMaxWidth, TSizeDimension::sdPixel));
  }
  // The extracted atoms are destroyed when gone leaves scope, so references from Add, AddBreak or
  // Box dangle afterwards.
  void ClearList() { TMathAtomArray gone = list.ExtractAllAtoms(false, false); }
  // The cast is unchecked: the list may hold nothing but TListBoxAtom items when this is used.
  TListBoxAtom& Box(int32_t i) { return *static_cast<TListBoxAtom*>(list.Item(i)); }
  TPoint Pos(int32_t i) { return list.Item(i)->GetViewInfo()->GetPosition(); }
  // Does not follow SetStyle: a test that changes the list's style has to pass the same AStyle
  // here to get matching widths.
  int32_t Mu(int32_t AMu, TMathStyle AStyle = TMathStyle::msTextStyle) {
    return c.Manager()->GetMuSpace({testing_ink::kPpi, c.properties.GetFontsizeDouble(), AStyle, TMathSize::msNormal,
                                    TMathSizeEx::GetSizeEx(1.0, TSizeDimension::sdEm)},
                                   AMu);
  }
  void SetStyle(TMathStyle AStyle) {
    list.SetParentStyle(false);
    list.SetStyle(AStyle);
  }

  // Members are destroyed in reverse order, so the list goes before the edit properties and the
  // canvas it was laid out with.
  testing_ink::InkCanvas c{400, 200};
  TTestEditProperties edit;
  TMathAtomList list;
  TRect ink;
};

}  // namespace formulant::list_testing
