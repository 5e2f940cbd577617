// An editor's display options whose every answer is a field a test sets. The defaults change
// nothing: with them a layout only keeps what an editor needs (line infos).
#pragma once

#include <cstdint>

#include "atoms/core/math_atom.h"
#include "foundations/fonts/edit_equation_properties.h"

namespace formulant::testing {

// Each override reads its field at the moment of the call, so a test can change a field between
// two layouts without building a new object. No field is checked against another.
class TTestEditProperties : public TCustomEditEquationProperties {
 public:
  // Not owned: the atom must outlive its use here, and a test that frees it has to reset this to
  // null.
  TMathAtom* Highlight = nullptr;
  TSelectionProperties Selection;
  bool ShowPlaceholder = false;
  TColor PlaceholderColor = clNone;
  bool ShowPhantom = false;
  bool DisableSizeChange = false;
  bool DisableAtomsMove = false;
  bool DisableNegativeSpaces = false;
  // Zero is black, a real colour, unlike the clNone that most colours here start with.
  TColor PhantomTextColor = 0;
  TColor PhantomBackground = clNone;
  // Picks no colours by itself: the classic and modern accessors below return their own fields
  // whichever style is set.
  TMathSelectionStyle Style = TMathSelectionStyle::mssClassic;
  TColor ClassicSelectionTextColor = 0;
  TColor ClassicSelectionColor = clNone;
  TColor ClassicSelectionRuleColor = clNone;
  TColor ModernSelectionColor = clNone;
  uint8_t ModernSelectionAlpha = 0;
  int32_t VertGap = 0;
  bool ZeroLinesGap = false;

  TMathAtom* EHightlightAtom() const override { return Highlight; }
  // Fixed, with no field behind it; a test that needs true has to derive and override.
  bool EHightlightBaseOnly() const override { return false; }
  TSelectionProperties ESelection() const override { return Selection; }
  // Also fixed: setting Highlight changes the atom reported, while the colour stays clNone.
  TColor EHightlightColor() const override { return clNone; }
  bool EShowPlaceholder() const override { return ShowPlaceholder; }
  TColor EPlaceholderColor() const override { return PlaceholderColor; }
  bool EShowPhantom() const override { return ShowPhantom; }
  bool EDisableSizeChange() const override { return DisableSizeChange; }
  bool EDisableAtomsMove() const override { return DisableAtomsMove; }
  bool EDisableNegativeSpaces() const override { return DisableNegativeSpaces; }
  TColor EPhantomTextColor() const override { return PhantomTextColor; }
  TColor EPhantomBackground() const override { return PhantomBackground; }
  TMathSelectionStyle ESelectionStyle() const override { return Style; }
  TColor EClassicSelectionTextColor() const override { return ClassicSelectionTextColor; }
  TColor EClassicSelectionColor() const override { return ClassicSelectionColor; }
  TColor EClassicSelectionRuleColor() const override { return ClassicSelectionRuleColor; }
  TColor EModernSelectionColor() const override { return ModernSelectionColor; }
  uint8_t EModernSelectionAlpha() const override { return ModernSelectionAlpha; }
  int32_t ESelectionVertGap() const override { return VertGap; }
  bool ESelectionZeroLinesGap() const override { return ZeroLinesGap; }
};

}  // namespace formulant::testing
