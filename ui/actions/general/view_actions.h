// Settings of the whole formula: inline or display style, the non-printing marks and the
// equation properties. They change no atom, so a read-only control may allow them.
#pragma once

#include "foundations/core/equation_properties.h"
#include "localization/math_string_names.h"
#include "ui/actions/action_of.h"
#include "ui/actions/math_action.h"

namespace formulant {

class TCustomMathPropertiesAction : public TCustomMathAction {
 public:
  using TCustomMathAction::TCustomMathAction;
  bool AllowChangeInReadOnlyMode = false;

 protected:
  // Allowed, and the control is writable or the action may change a read-only one.
  bool MayChange(TMathEditControl* AControl) const;
};

// Inline (text) or display style; checked for the style the control shows.
class TCustomMathViewStyleAction : public TCustomMathPropertiesAction {
 public:
  TCustomMathViewStyleAction(QObject* AOwner, TMathStringId AActionId, bool AInline);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

 private:
  bool FInline;
};

class TMathInlineViewStyleAction final : public TMathActionOf<TCustomMathViewStyleAction, kStrInlineViewStyleAction, true> {
  using TMathActionOf::TMathActionOf;
};
class TMathDisplayViewStyleAction final : public TMathActionOf<TCustomMathViewStyleAction, kStrDisplayViewStyleAction, false> {
  using TMathActionOf::TMathActionOf;
};

// Shows or hides the non-printing marks, drawn with the action's colour, style and kinds.
class TMathNonPrintingSymbolsAction final : public TCustomMathPropertiesAction {
 public:
  explicit TMathNonPrintingSymbolsAction(QObject* AOwner = nullptr);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;

  TColor AlignPointColor = 0x808080;  // grey
  TMathSpaceDrawStyle SpaceDrawStyle = TMathSpaceDrawStyle::msdsOpenBox;
  TMathNonPrintingSymbols VisibleNonPrintingSymbols{
      TMathNonPrintingSymbol::mpsSpace,  TMathNonPrintingSymbol::mpsZeroSpace,    TMathNonPrintingSymbol::mpsAlignPoint,
      TMathNonPrintingSymbol::mpsBreak, TMathNonPrintingSymbol::mpsDisplayBreak, TMathNonPrintingSymbol::mpsSoftBreak};
};

// The equation properties dialog; an OK writes its values into the control's properties.
class TMathEquationPropertiesAction final : public TCustomMathPropertiesAction {
 public:
  explicit TMathEquationPropertiesAction(QObject* AOwner = nullptr);
  void UpdateTarget(QObject* ATarget) override;
  void ExecuteTarget(QObject* ATarget) override;
};

}  // namespace formulant
