// The display options of an editor, as the view infos read them while laying out and
// drawing: highlight, selection, placeholders and phantoms. The editor implements it;
// outside an editor a layout has none.
#pragma once

#include <cstdint>

#include "foundations/core/math_color.h"

namespace formulant {

class TMathAtom;
// A selection (atom, selection type, start and end index); defined with the caret stops of
// the atom layer.
struct TSelectionProperties;

enum class TMathSelectionStyle : uint8_t {
  mssClassic,  // opaque fill and the selection text colour
  mssModern,   // translucent fill
};

class TCustomEditEquationProperties {
 public:
  TCustomEditEquationProperties() = default;
  TCustomEditEquationProperties(const TCustomEditEquationProperties&) = delete;
  TCustomEditEquationProperties& operator=(const TCustomEditEquationProperties&) = delete;
  virtual ~TCustomEditEquationProperties() = default;

  // The atom under the mouse that is to be highlighted, or none.
  virtual TMathAtom* EHightlightAtom() const = 0;
  // Highlight only the atom's base rectangle, not its background rectangle.
  virtual bool EHightlightBaseOnly() const = 0;
  // The editor's current selection.
  virtual TSelectionProperties ESelection() const = 0;
  // The highlight fill; clNone when highlighting is off.
  virtual TColor EHightlightColor() const = 0;
  virtual bool EShowPlaceholder() const = 0;
  // The placeholder fill; clNone when placeholders are hidden.
  virtual TColor EPlaceholderColor() const = 0;
  // The content of phantom atoms is drawn, in the phantom colours.
  virtual bool EShowPhantom() const = 0;
  // Phantom, smash, overlap and resize atoms keep their base's full size.
  virtual bool EDisableSizeChange() const = 0;
  // Move and resize atoms do not displace their base.
  virtual bool EDisableAtomsMove() const = 0;
  // A negative space is laid out with its absolute width.
  virtual bool EDisableNegativeSpaces() const = 0;
  virtual TColor EPhantomTextColor() const = 0;
  virtual TColor EPhantomBackground() const = 0;
  virtual TMathSelectionStyle ESelectionStyle() const = 0;
  virtual TColor EClassicSelectionTextColor() const = 0;
  virtual TColor EClassicSelectionColor() const = 0;
  virtual TColor EClassicSelectionRuleColor() const = 0;
  virtual TColor EModernSelectionColor() const = 0;
  // Opacity of the modern selection fill: 0 transparent, 255 opaque.
  virtual uint8_t EModernSelectionAlpha() const = 0;
  // Pixels by which a selection rectangle grows up and down when positive.
  virtual int32_t ESelectionVertGap() const = 0;
  // Selection rectangles of consecutive lines touch.
  virtual bool ESelectionZeroLinesGap() const = 0;
};

}  // namespace formulant
