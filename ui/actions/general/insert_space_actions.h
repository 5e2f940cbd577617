// Inserting spaces and breaks at the caret: the seven kinds of command space (normal, figure,
// punctuation, align point, manual, display and soft break) and a custom-size kern.
#pragma once

#include "foundations/core/math_base.h"
#include "foundations/units/tex_size.h"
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

class TInsertNormSpaceMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertNormSpaceMathAction(QObject* AOwner = nullptr);
};
class TInsertFigureSpaceMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertFigureSpaceMathAction(QObject* AOwner = nullptr);
};
class TInsertPunctSpaceMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertPunctSpaceMathAction(QObject* AOwner = nullptr);
};
class TInsertAlignPointMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertAlignPointMathAction(QObject* AOwner = nullptr);
};
class TInsertBreakMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertBreakMathAction(QObject* AOwner = nullptr);
};
class TInsertDisplayBreakMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertDisplayBreakMathAction(QObject* AOwner = nullptr);
};
class TInsertSoftBreakMathAction final : public TCustomSpaceInsertMathAction {
 public:
  explicit TInsertSoftBreakMathAction(QObject* AOwner = nullptr);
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
