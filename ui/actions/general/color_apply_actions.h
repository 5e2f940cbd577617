// The font colour, hyperlink colour and background colour of the selection (or of the caret
// atom, by the apply flag). The palette offers the inherited colour; the background's also
// offers transparency, which is applied as a value, not as inheritance.
#pragma once

#include "atoms/core/atom_properties.h"
#include "ui/actions/apply_mode.h"

namespace formulant {

class TMathEditDocument;

// One colour property: the root property it reads and the document command that applies it.
struct TMathColorProperty {
  TMathStringId ActionId;
  TMathStringId DefaultCaptionId;  // the palette's cell for the inherited colour
  TMathAtomRootProperty Property;
  bool ShowTransparentColor;
  // The inherited flag and the colour the selection's root properties report.
  bool TMathAtomRootPropertiesInfo::*Parent;
  TColor TMathAtomRootPropertiesInfo::*Value;
  bool (TMathEditDocument::*Apply)(bool, bool, TColor, TRootPropertyParts);
};

class TCustomMathColorPropertyAction : public TCustomMathColorApplyAction {
 public:
  TCustomMathColorPropertyAction(QObject* AOwner, const TMathColorProperty& AProperty);
  void Localize() override;
  // Enabled when allowed, writable, and the document can apply a root property.
  void UpdateTarget(QObject* ATarget) override;
  void ApplyColorToControl(TMathEditControl* AControl, TColor AColor) override;
  void GetCurrentColor(TMathEditControl* AControl, bool& AHasColor, TColor& AColor) override;

 private:
  const TMathColorProperty& FProperty;
};

class TMathFontColorAction final : public TCustomMathColorPropertyAction {
 public:
  explicit TMathFontColorAction(QObject* AOwner = nullptr);
};
class TMathFontHyperlinkColorAction final : public TCustomMathColorPropertyAction {
 public:
  explicit TMathFontHyperlinkColorAction(QObject* AOwner = nullptr);
};
class TMathBackgroundColorAction final : public TCustomMathColorPropertyAction {
 public:
  explicit TMathBackgroundColorAction(QObject* AOwner = nullptr);
};

// Whether the root-property actions may run on the control: allowed, writable, and the
// document can apply a root property where the apply flag points.
bool CanApplyRootPropertyTo(TMathEditControl* AControl, bool AApplyToCurrentAtom);

}  // namespace formulant
