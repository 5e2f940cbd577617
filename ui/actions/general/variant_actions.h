// The sixteen math-alphabet commands and the bold and italic toggles. They act on the
// selection, or on the caret atom when the apply flag says so.
#pragma once

#include "foundations/core/math_base.h"
#include "foundations/fonts/font_style.h"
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

class TDefaultMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TDefaultMathVariantAction(QObject* AOwner = nullptr);
};
class TDefaultBoldMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TDefaultBoldMathVariantAction(QObject* AOwner = nullptr);
};
class TNormalMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TNormalMathVariantAction(QObject* AOwner = nullptr);
};
class TBoldMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TBoldMathVariantAction(QObject* AOwner = nullptr);
};
class TItalicMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TItalicMathVariantAction(QObject* AOwner = nullptr);
};
class TBoldItalicMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TBoldItalicMathVariantAction(QObject* AOwner = nullptr);
};
class TDoubleStruckMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TDoubleStruckMathVariantAction(QObject* AOwner = nullptr);
};
class TFrakturMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TFrakturMathVariantAction(QObject* AOwner = nullptr);
};
class TBoldFrakturMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TBoldFrakturMathVariantAction(QObject* AOwner = nullptr);
};
class TScriptMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TScriptMathVariantAction(QObject* AOwner = nullptr);
};
class TBoldScriptMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TBoldScriptMathVariantAction(QObject* AOwner = nullptr);
};
class TSansSerifMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TSansSerifMathVariantAction(QObject* AOwner = nullptr);
};
class TSansSerifBoldMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TSansSerifBoldMathVariantAction(QObject* AOwner = nullptr);
};
class TSansSerifItalicMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TSansSerifItalicMathVariantAction(QObject* AOwner = nullptr);
};
class TSansSerifBoldItalicMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TSansSerifBoldItalicMathVariantAction(QObject* AOwner = nullptr);
};
class TMonospaceMathVariantAction final : public TCustomMathVariantAction {
 public:
  explicit TMonospaceMathVariantAction(QObject* AOwner = nullptr);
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

class TBoldMathAction final : public TCustomMathFontStyleAction {
 public:
  explicit TBoldMathAction(QObject* AOwner = nullptr);
};
class TItalicMathAction final : public TCustomMathFontStyleAction {
 public:
  explicit TItalicMathAction(QObject* AOwner = nullptr);
};

}  // namespace formulant
