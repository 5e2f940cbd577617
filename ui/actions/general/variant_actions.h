// The sixteen math-alphabet commands and the bold and italic toggles. They act on the
// selection, or on the caret atom when the apply flag says so.
#pragma once

#include "foundations/core/math_base.h"
#include "foundations/fonts/font_style.h"
#include "localization/math_string_names.h"
#include "ui/actions/action_of.h"
#include "ui/actions/apply_mode.h"

namespace formulant {

// Base of the alphabet commands. A derived class adds no behaviour; it only names the caption id
// and the variant as template arguments, and the constructor here stores them.
class TCustomMathVariantAction : public TCustomMathApplyAction {
 public:
  // Takes the caption id and the variant together, so an action has both before its first update.
  TCustomMathVariantAction(QObject* AOwner, TMathStringId AActionId, TMathVariant AVariant);
  TMathVariant Variant() const { return FVariant; }
  // Enabled while the control can apply a variant where the apply flag points.
  void UpdateTarget(QObject* ATarget) override;
  // Asks for the same variant on every trigger. There is no check mark to consult, so a second
  // trigger does not take the variant off again, unlike the bold and italic toggles below.
  void ExecuteTarget(QObject* ATarget) override;

 private:
  // Set by the constructor and offered through a getter only, so an action keeps one variant for
  // its lifetime.
  TMathVariant FVariant;
};

// Resetting is no special case: mvDefault goes through ApplyVariant like any other alphabet.
class TDefaultMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, kStrResetToDefault, TMathVariant::mvDefault> {
  using TMathActionOf::TMathActionOf;
};
// A value apart from mvBold, so this reset and the bold alphabet reach the model as different
// requests.
class TDefaultBoldMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrResetToDefaultBold, TMathVariant::mvDefaultBold> {
  using TMathActionOf::TMathActionOf;
};
class TNormalMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, kStrNormal, TMathVariant::mvNormal> {
  using TMathActionOf::TMathActionOf;
};
// Not the bold toggle: this one passes mvBold to ApplyVariant, while TBoldMathAction switches
// fsBold through ApplyStyle. The separate caption ids keep the two commands apart.
class TBoldMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, kStrBoldVariantAction, TMathVariant::mvBold> {
  using TMathActionOf::TMathActionOf;
};
class TItalicMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, kStrItalicVariantAction, TMathVariant::mvItalic> {
  using TMathActionOf::TMathActionOf;
};
// Bold and italic together are one variant here, not two styles added up.
class TBoldItalicMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrBoldItalic, TMathVariant::mvBoldItalic> {
  using TMathActionOf::TMathActionOf;
};
class TDoubleStruckMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrDoubleStruckVariantAction, TMathVariant::mvDoubleStruck> {
  using TMathActionOf::TMathActionOf;
};
class TFrakturMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, kStrFraktur, TMathVariant::mvFraktur> {
  using TMathActionOf::TMathActionOf;
};
class TBoldFrakturMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrBoldFraktur, TMathVariant::mvBoldFraktur> {
  using TMathActionOf::TMathActionOf;
};
class TScriptMathVariantAction final : public TMathActionOf<TCustomMathVariantAction, kStrScriptVariantAction, TMathVariant::mvScript> {
  using TMathActionOf::TMathActionOf;
};
class TBoldScriptMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrBoldScript, TMathVariant::mvBoldScript> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrSansSerif, TMathVariant::mvSansSerif> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifBoldMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrBoldSansSerif, TMathVariant::mvBoldSansSerif> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifItalicMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrItalicSansSerif, TMathVariant::mvSansSerifItalic> {
  using TMathActionOf::TMathActionOf;
};
class TSansSerifBoldItalicMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrBoldItalicSansSerif, TMathVariant::mvSansSerifBoldItalic> {
  using TMathActionOf::TMathActionOf;
};
class TMonospaceMathVariantAction final
    : public TMathActionOf<TCustomMathVariantAction, kStrMonospace, TMathVariant::mvMonospace> {
  using TMathActionOf::TMathActionOf;
};

// Bold or italic: checked while the caret or selection shows the style; a trigger clears a
// style that is shown and sets it otherwise.
class TCustomMathFontStyleAction : public TCustomMathApplyAction {
 public:
  // Also makes the action checkable, which the toggle depends on: the check mark is where the
  // current state is kept between an update and a trigger.
  TCustomMathFontStyleAction(QObject* AOwner, TMathStringId AActionId, TFontStyle AFontStyle);
  // Looks for this one style in the set of current styles, so text that is both bold and italic
  // checks both actions. A disabled action is shown unchecked.
  void UpdateTarget(QObject* ATarget) override;
  // Relies on the check mark that UpdateTarget set; a stale mark would set a style that is already
  // there or clear one that is not.
  void ExecuteTarget(QObject* ATarget) override;

 private:
  // The single style this action tests for and switches; the other style is not named in its call.
  TFontStyle FFontStyle;
};

class TBoldMathAction final : public TMathActionOf<TCustomMathFontStyleAction, kStrBoldAction, TFontStyle::fsBold> {
  using TMathActionOf::TMathActionOf;
};
// Same toggle as bold with fsItalic; the italic alphabet above is a separate command.
class TItalicMathAction final : public TMathActionOf<TCustomMathFontStyleAction, kStrItalicAction, TFontStyle::fsItalic> {
  using TMathActionOf::TMathActionOf;
};

}  // namespace formulant
