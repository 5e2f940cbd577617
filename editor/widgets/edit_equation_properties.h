// The editor control's display options, handed to every layout and draw call of the control:
// highlight, placeholders, phantoms, the size and move overrides and the selection look. The
// highlight atom and the selection come from the control's snapshot of what it last painted.
#pragma once

#include <cstdint>
#include <functional>

#include "atoms/core/edit_info.h"
#include "foundations/core/math_color.h"
#include "foundations/fonts/edit_equation_properties.h"

namespace formulant {

// Index 27 combined with the system colour flag, so the value names a palette entry and is no RGB
// colour.
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;

// What the options read from their control, and how a change reaches it.
class TEditEquationPropertiesOwner {
 public:
  virtual ~TEditEquationPropertiesOwner() = default;
  virtual TMathAtom* HighlightAtom() const = 0;
  virtual bool HighlightBaseOnly() const = 0;
  virtual TSelectionProperties SelectionSnapshot() const = 0;
  // A changed option: ARebuild when the layout depends on it, ACaretReset when the caret
  // must be created anew.
  virtual void EditPropertyChanged(bool ARebuild, bool ACaretReset) = 0;
};

// The same fields are read in two ways: by plain getters, and by E-prefixed overrides meant for
// layout and drawing. Two of the overrides fold a switch into the colour they return, so the two
// readings can differ. Each setter goes through Set, whose flags tell the owner whether a repaint
// is enough or the layout must be redone.
class TEditEquationProperties : public TCustomEditEquationProperties {
 public:
  // AOwner is kept by reference and must outlive this object. Nothing is called on it here, so an
  // owner can pass itself while it is still being constructed, as the view model does.
  explicit TEditEquationProperties(TEditEquationPropertiesOwner& AOwner) : FOwner(AOwner) {}

  // ---- options ----
  bool ShowHightlight() const { return FShowHightlight; }
  void SetShowHightlight(bool v) { Set(FShowHightlight, v, false); }
  TColor HightlightColor() const { return FHightlightColor; }
  void SetHightlightColor(TColor v) { Set(FHightlightColor, v, false); }
  bool ShowPlaceholderCaret() const { return FShowPlaceholderCaret; }
  // The one setter that asks for a caret reset, because whether the caret shows on a placeholder
  // depends on this flag.
  void SetShowPlaceholderCaret(bool v) { Set(FShowPlaceholderCaret, v, false, true); }
  bool ShowPlaceholder() const { return FShowPlaceholder; }
  // Showing or hiding placeholders changes the layout, so this asks for a rebuild; their colour
  // alone does not.
  void SetShowPlaceholder(bool v) { Set(FShowPlaceholder, v, true); }
  TColor PlaceholderColor() const { return FPlaceholderColor; }
  void SetPlaceholderColor(TColor v) { Set(FPlaceholderColor, v, false); }
  bool ShowPhantom() const { return FShowPhantom; }
  void SetShowPhantom(bool v) { Set(FShowPhantom, v, true); }
  bool DisableSizeChange() const { return FDisableSizeChange; }
  // This switch and the next two act on sizes and positions, so a change to any of them asks for a
  // new layout.
  void SetDisableSizeChange(bool v) { Set(FDisableSizeChange, v, true); }
  bool DisableAtomsMove() const { return FDisableAtomsMove; }
  void SetDisableAtomsMove(bool v) { Set(FDisableAtomsMove, v, true); }
  bool DisableNegativeSpaces() const { return FDisableNegativeSpaces; }
  void SetDisableNegativeSpaces(bool v) { Set(FDisableNegativeSpaces, v, true); }
  TColor PhantomTextColor() const { return FPhantomTextColor; }
  void SetPhantomTextColor(TColor v) { Set(FPhantomTextColor, v, false); }
  TColor PhantomBackground() const { return FPhantomBackground; }
  void SetPhantomBackground(TColor v) { Set(FPhantomBackground, v, false); }
  TMathSelectionStyle SelectionStyle() const { return FSelectionStyle; }
  void SetSelectionStyle(TMathSelectionStyle v) { Set(FSelectionStyle, v, false); }
  TColor ClassicSelectionTextColor() const { return FClassicSelectionTextColor; }
  void SetClassicSelectionTextColor(TColor v) { Set(FClassicSelectionTextColor, v, false); }
  TColor ClassicSelectionColor() const { return FClassicSelectionColor; }
  void SetClassicSelectionColor(TColor v) { Set(FClassicSelectionColor, v, false); }
  TColor ClassicSelectionRuleColor() const { return FClassicSelectionRuleColor; }
  void SetClassicSelectionRuleColor(TColor v) { Set(FClassicSelectionRuleColor, v, false); }
  TColor ModernSelectionColor() const { return FModernSelectionColor; }
  void SetModernSelectionColor(TColor v) { Set(FModernSelectionColor, v, false); }
  uint8_t ModernSelectionAlpha() const { return FModernSelectionAlpha; }
  void SetModernSelectionAlpha(uint8_t v) { Set(FModernSelectionAlpha, v, false); }
  int32_t SelectionVertGap() const { return FSelectionVertGap; }
  void SetSelectionVertGap(int32_t v) { Set(FSelectionVertGap, v, false); }
  bool SelectionZeroLinesGap() const { return FSelectionZeroLinesGap; }
  void SetSelectionZeroLinesGap(bool v) { Set(FSelectionZeroLinesGap, v, false); }

  // ---- what layout and drawing ask ----
  TMathAtom* EHightlightAtom() const override { return FOwner.HighlightAtom(); }
  // Like the atom and the selection, this is read from the owner at each call, so no copy here can
  // go stale when the snapshot changes.
  bool EHightlightBaseOnly() const override { return FOwner.HighlightBaseOnly(); }
  TSelectionProperties ESelection() const override { return FOwner.SelectionSnapshot(); }
  // A caller needs no separate test of the switch. With the defaults this gives 0x00E6DCD7; after
  // SetShowHightlight(false) it gives clNone, while HightlightColor() still returns 0x00E6DCD7.
  TColor EHightlightColor() const override { return FShowHightlight ? FHightlightColor : clNone; }
  bool EShowPlaceholder() const override { return FShowPlaceholder; }
  // Folded like the highlight colour, though here the switch can also be asked for by itself
  // through EShowPlaceholder.
  TColor EPlaceholderColor() const override { return FShowPlaceholder ? FPlaceholderColor : clNone; }
  bool EShowPhantom() const override { return FShowPhantom; }
  bool EDisableSizeChange() const override { return FDisableSizeChange; }
  bool EDisableAtomsMove() const override { return FDisableAtomsMove; }
  bool EDisableNegativeSpaces() const override { return FDisableNegativeSpaces; }
  TColor EPhantomTextColor() const override { return FPhantomTextColor; }
  TColor EPhantomBackground() const override { return FPhantomBackground; }
  TMathSelectionStyle ESelectionStyle() const override { return FSelectionStyle; }
  TColor EClassicSelectionTextColor() const override { return FClassicSelectionTextColor; }
  TColor EClassicSelectionColor() const override { return FClassicSelectionColor; }
  TColor EClassicSelectionRuleColor() const override { return FClassicSelectionRuleColor; }
  TColor EModernSelectionColor() const override { return FModernSelectionColor; }
  uint8_t EModernSelectionAlpha() const override { return FModernSelectionAlpha; }
  int32_t ESelectionVertGap() const override { return FSelectionVertGap; }
  bool ESelectionZeroLinesGap() const override { return FSelectionZeroLinesGap; }

 private:
  // Stores first and notifies afterwards, so an owner that reads the option back during the call
  // sees the new value. An equal value returns early: setting the same colour twice notifies once.
  // T is deduced from both arguments, so AValue must have exactly the type of the field.
  template <typename T>
  void Set(T& AField, T AValue, bool ARebuild, bool ACaretReset = false) {
    if (AField == AValue) return;
    AField = AValue;
    FOwner.EditPropertyChanged(ARebuild, ACaretReset);
  }

  TEditEquationPropertiesOwner& FOwner;
  bool FShowHightlight = true;
  TColor FHightlightColor = 0x00E6DCD7;
  bool FShowPlaceholderCaret = false;
  bool FShowPlaceholder = true;
  TColor FPlaceholderColor = 0x00C6C6C6;
  bool FShowPhantom = true;
  // These three start switched on: a control that sets nothing works with size changes, atom moves
  // and negative spaces disabled.
  bool FDisableSizeChange = true;
  bool FDisableAtomsMove = true;
  bool FDisableNegativeSpaces = true;
  TColor FPhantomTextColor = 0x00D3D3D3;
  TColor FPhantomBackground = clNone;
  // The classic and the modern colours below are stored side by side, so switching the style and
  // back loses neither set.
  TMathSelectionStyle FSelectionStyle = TMathSelectionStyle::mssModern;
  TColor FClassicSelectionTextColor = clHighlightText;
  TColor FClassicSelectionColor = clHighlight;
  TColor FClassicSelectionRuleColor = clGradientActiveCaption;
  TColor FModernSelectionColor = clBlack;
  // As a share of the byte's range, 57 of 255 is about 22 percent.
  uint8_t FModernSelectionAlpha = 57;
  int32_t FSelectionVertGap = 2;
  bool FSelectionZeroLinesGap = true;
};

}  // namespace formulant
