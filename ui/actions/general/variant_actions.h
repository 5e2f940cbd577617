// The sixteen math-alphabet commands and the bold and italic toggles. They act on the
// selection, or on the caret atom when the apply flag says so.
#pragma once

#include "foundations/core/math_base.h"
#include "foundations/fonts/font_style.h"
#include "ui/actions/action_of.h"
#include "ui/actions/apply_mode.h"

namespace formulant {

class TCustomMathVariantAction : public TCustomMathApplyAction {
 public:
  TCustomMathVariantAction(QObject* AOwner, TMathStringId AActionId, TMathVariant AVariant);
  TMathVariant Variant() const { return FVariant; }
  // Enabled while the control can apply a variant where the apply flag points.
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

 private:
  TMathVariant FVariant;
};

class TDefaultMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, 1532, TMathVariant::mvDefault> {
  using TMathActionOf::TMathActionOf;
};
class TDefaultBoldMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1534, TMathVariant::mvDefaultBold> {
  using TMathActionOf::TMathActionOf;
};
class TNormalMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, 1536, TMathVariant::mvNormal> {
  using TMathActionOf::TMathActionOf;
};
class TBoldMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, 1538, TMathVariant::mvBold> {
  using TMathActionOf::TMathActionOf;
};
class TItalicMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, 1540, TMathVariant::mvItalic> {
  using TMathActionOf::TMathActionOf;
};
class TBoldItalicMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1542, TMathVariant::mvBoldItalic> {
  using TMathActionOf::TMathActionOf;
};
class TDoubleStruckMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1544, TMathVariant::mvDoubleStruck> {
  using TMathActionOf::TMathActionOf;
};
class TFrakturMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, 1546, TMathVariant::mvFraktur> {
  using TMathActionOf::TMathActionOf;
};
class TBoldFrakturMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1548, TMathVariant::mvBoldFraktur> {
  using TMathActionOf::TMathActionOf;
};
class TScriptMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, 1550, TMathVariant::mvScript> {
  using TMathActionOf::TMathActionOf;
};
class TBoldScriptMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1552, TMathVariant::mvBoldScript> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1554, TMathVariant::mvSansSerif> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifBoldMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1556, TMathVariant::mvBoldSansSerif> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifItalicMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1558, TMathVariant::mvSansSerifItalic> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifBoldItalicMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1560, TMathVariant::mvSansSerifBoldItalic> {
  using TMathActionOf::TMathActionOf;
};
class TMonospaceMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, 1562, TMathVariant::mvMonospace> {
  using TMathActionOf::TMathActionOf;
};

// Bold or italic: checked while the caret or selection shows the style; a trigger clears a
// style that is shown and sets it otherwise.
class TCustomMathFontStyleAction : public TCustomMathApplyAction {
 public:
  TCustomMathFontStyleAction(QObject* AOwner, TMathStringId AActionId, TFontStyle AFontStyle);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

 private:
  TFontStyle FFontStyle;
};

class TBoldMathAction final : public TMathActionOf<TCustomMathFontStyleAction, 1564, TFontStyle::fsBold> {
  using TMathActionOf::TMathActionOf;
};
class TItalicMathAction final : public TMathActionOf<TCustomMathFontStyleAction, 1566, TFontStyle::fsItalic> {
  using TMathActionOf::TMathActionOf;
};

}  // namespace formulant
