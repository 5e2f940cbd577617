// Inserting spaces and breaks at the caret: the seven kinds of command space (normal, figure,
// punctuation, align point, manual, display and soft break) and a custom-size kern.
#pragma once

#include "foundations/core/math_base.h"
#include "foundations/units/tex_size.h"
#include "localization/math_string_names.h"
#include "ui/actions/action_of.h"
#include "ui/actions/apply_mode.h"

namespace formulant {

// Enabled when allowed and the control is writable.
class TCustomInsertMathAction : public TCustomMathApplyAction {
 public:
  using TCustomMathApplyAction::TCustomMathApplyAction;
  void UpdateTarget(QObject* ATarget) override;
};

class TCustomSpaceInsertMathAction : public TCustomInsertMathAction {
 public:
  TCustomSpaceInsertMathAction(QObject* AOwner, TMathStringId AActionId, TMathSpaceType ASpaceType);
  TMathSpaceType SpaceType() const { return FSpaceType; }
  // Inserts a command space of the kind (size 0 mu).
  void ExecuteTarget(QObject* ATarget) override;

 private:
  TMathSpaceType FSpaceType;
};

class TInsertNormSpaceMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertSpace, TMathSpaceType::mstNormal> {
  using TMathActionOf::TMathActionOf;
};
class TInsertFigureSpaceMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertFigureSpace, TMathSpaceType::mstFigure> {
  using TMathActionOf::TMathActionOf;
};
class TInsertPunctSpaceMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertPunctuationSpace, TMathSpaceType::mstPunct> {
  using TMathActionOf::TMathActionOf;
};
class TInsertAlignPointMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertAlignmentPoint, TMathSpaceType::mstAlignPoint> {
  using TMathActionOf::TMathActionOf;
};
class TInsertBreakMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertManualBreak, TMathSpaceType::mstBreak> {
  using TMathActionOf::TMathActionOf;
};
class TInsertDisplayBreakMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertDisplayLineBreak, TMathSpaceType::mstDisplayBreak> {
  using TMathActionOf::TMathActionOf;
};
class TInsertSoftBreakMathAction final
    : public TMathActionOf<TCustomSpaceInsertMathAction, kStrInsertSoftBreak, TMathSpaceType::mstSoftBreak> {
  using TMathActionOf::TMathActionOf;
};

// A kern of Size; with UserInterface the size dialog asks for the size first (its answer
// becomes Size) and a Cancel inserts nothing.
class TInsertCustomSpaceMathAction final : public TCustomInsertMathAction {
 public:
  explicit TInsertCustomSpaceMathAction(QObject* AOwner = nullptr);
  void ExecuteTarget(QObject* ATarget) override;

  TTeXSize Size = TTeXSize::GetSize(1, TSizeDimension::sdEm);
  bool UserInterface = true;
};

}  // namespace formulant
