// The commands on the selected atom kind that open a dialog. The dialog opens on the atom's
// current values; on OK its values are kept in the command's public fields and applied, on
// Cancel nothing changes. With UserInterface false the kept values are applied at once,
// without a dialog, to whatever atom the command is run on. The fields keep the values of the
// last successful run until the program ends.
#pragma once

#include <cstdint>
#include <vector>

#include "foundations/core/math_base.h"
#include "foundations/units/tex_size.h"
#include "localization/math_string_names.h"
#include "ui/actions/atom_kinds/atom_kind_action.h"

namespace formulant {

// Splits a command into two steps that meet in the derived class's public fields: AskUser fills
// them from the dialog and Apply reads them. Run is final, so a derived class supplies the two
// steps but cannot change their order or the test that skips the dialog.
class TCustomMathAtomKindPropertiesAction : public TCustomMathAtomKindAction {
 public:
  using TCustomMathAtomKindAction::TCustomMathAtomKindAction;
  // When this is false the caller sets the fields before running the command. Fields left alone
  // hold the defaults or the previous run's values, not those of the selected atom: a new
  // TMathKernSizeAction applies 1 em whatever the kern's size is.
  bool UserInterface = true;

 protected:
  void Run(const TAtomKindTarget& ATarget) final;
  // Opens the dialog on the atom's values (owned by the control's window, released after);
  // on OK keeps the dialog's values and answers true.
  virtual bool AskUser(const TAtomKindTarget& ATarget) = 0;
  // Applies the kept values to the atom.
  virtual void Apply(const TAtomKindTarget& ATarget) = 0;
};

// The dialog command of one row; the named dialog commands derive from it.
template <TMathStringId AId>
class TMathAtomKindPropertiesActionOf : public TCustomMathAtomKindPropertiesAction {
 public:
  // AId selects the row during construction, so it has to be an id that a row carries, as
  // kStrBarThickness does for the fraction's rule.
  explicit TMathAtomKindPropertiesActionOf(QObject* AOwner = nullptr)
      : TCustomMathAtomKindPropertiesAction(AOwner, AtomKindActionRow(AId)) {}
};

// The 1 em that several defaults are.
TTeXSize OneEm();
TTeXSize ZeroEm();

class TMathOperatorClassAction : public TMathAtomKindPropertiesActionOf<kStrOperatorClassAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TMathAtomClass AtomClass = TMathAtomClass::macOrd;

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathOperatorDelimSizeAction : public TMathAtomKindPropertiesActionOf<kStrOperatorDelimSizeAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TDelimiterClass DelimiterClass = TDelimiterClass::dcNotDefine;
  // SizeType, OpSize and OpSizeEx are one setting in three fields. Apply sends them all, so they
  // are changed together.
  TDelimiterSizeType SizeType = TDelimiterSizeType::dstCustomSize;
  TOperatorSize OpSize = TOperatorSize::osNormal;
  TTeXSize OpSizeEx = OneEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathOperatorBreakAction : public TMathAtomKindPropertiesActionOf<kStrOperatorBreakAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TLineBreakType BreakType = TLineBreakType::lbtAuto;
  TLineBreakStyle BreakStyle = TLineBreakStyle::lbsAuto;
  // Signed, and handed to the document unchanged, so the caller keeps it in the range that
  // ChangeOperatorBreakProp accepts.
  int32_t BreakAlignAt = 0;

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathNAryPropertiesAction : public TMathAtomKindPropertiesActionOf<kStrNAryPropertiesAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TMathStretchType Stretch = TMathStretchType::mstDefault;
  // A 32-bit value, so a character beyond 0xFFFF, such as 0x1D6D1, fits in one number and needs no
  // surrogate pair.
  uint32_t NAryOperator = 0x222B;  // the integral sign

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathKernSizeAction : public TMathAtomKindPropertiesActionOf<kStrKernSizeAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TTeXSize Size = OneEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

// One delimiter of a fenced group that has none on that side.
class TCustomMathFencedAddDelimAction : public TCustomMathAtomKindPropertiesAction {
 public:
  using TCustomMathAtomKindPropertiesAction::TCustomMathAtomKindPropertiesAction;
  // Stays 0 only until a derived constructor runs: the left command sets the opening parenthesis
  // and the right one the closing. A further subclass has to set its own, or a run without a
  // dialog sends 0.
  uint32_t Delimiter = 0;

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
  // The side is read from the row on each call, so the two derived classes need no AskUser or
  // Apply of their own. A parameter of 0 is the left; any other value counts as the right.
  bool Left() const { return Row().Param == 0; }
};

class TMathFencedAddLeftDelimAction : public TCustomMathFencedAddDelimAction {
 public:
  explicit TMathFencedAddLeftDelimAction(QObject* AOwner = nullptr);
};

class TMathFencedAddRightDelimAction : public TCustomMathFencedAddDelimAction {
 public:
  explicit TMathFencedAddRightDelimAction(QObject* AOwner = nullptr);
};

class TMathFencedChangeDelimsAction : public TMathAtomKindPropertiesActionOf<kStrChangeDelimiters> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  uint32_t LeftDelimiter = u'(';
  uint32_t RightDelimiter = u')';
  // Apply replaces the atom's separators with this whole list, so it is not a place to add just
  // one more. The default holds a single entry, and an emptied vector is passed on as an empty
  // list.
  std::vector<uint32_t> Separators{u'|'};

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathFenceCustomSizeBracketsAction : public TMathAtomKindPropertiesActionOf<kStrCustomBracketsSize> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TDelimiterSizeType SizeType = TDelimiterSizeType::dstCustomSize;
  TOperatorSize OpSize = TOperatorSize::osNormal;
  TTeXSize OpSizeEx = OneEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathFractionRuleThickAction : public TMathAtomKindPropertiesActionOf<kStrBarThickness> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  // Starts from TTeXSize::Default(), not from one of the em values that other commands use.
  TTeXSize RuleThick = TTeXSize::Default();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathSqrtShiftsAction : public TMathAtomKindPropertiesActionOf<kStrDegreeShifts> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TTeXSize LeftShift = ZeroEm();
  TTeXSize UpShift = ZeroEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathRulePropertiesAction : public TMathAtomKindPropertiesActionOf<kStrRulePropertiesAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  // Sent inside the size record with the four lengths, while Visible travels separately. With the
  // defaults, a run without a dialog asks for a visible rule, 1 em wide and 1 em high, with 0 em
  // of raise and depth.
  bool NormalRule = true;
  TTeXSize Width = OneEm();
  TTeXSize Height = OneEm();
  TTeXSize RaiseH = ZeroEm();
  TTeXSize Depth = ZeroEm();
  bool Visible = true;

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathAccentPropertiesAction : public TMathAtomKindPropertiesActionOf<kStrAccentPropertiesAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TMathStretchType Stretch = TMathStretchType::mstDefault;
  uint32_t Char = 0x0300;  // the combining grave accent

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathSpecialClassPropertiesAction : public TMathAtomKindPropertiesActionOf<kStrSpecialClassProperties> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  // Has the same type and default as the field of TMathOperatorClassAction, but goes to
  // ChangeSpecialClass and not to ChangeOperatorClass, so the two commands are not
  // interchangeable.
  TMathAtomClass AtomClass = TMathAtomClass::macOrd;

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathRaiseLowerPropertiesAction : public TMathAtomKindPropertiesActionOf<kStrRaiseLowerProperties> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TShiftType ShiftType = TShiftType::stRaise;
  // The direction is in ShiftType. With both defaults, a run without a dialog asks for a raise of
  // 0 em.
  TTeXSize Shift = ZeroEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathMovePropertiesAction : public TMathAtomKindPropertiesActionOf<kStrMoveProperties> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  TMoveType MoveType = TMoveType::mtUp;
  // The amount alone; MoveType holds the direction, so the pair is set together.
  TTeXSize MoveSize = ZeroEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

class TMathResizeBoxPropertiesAction : public TMathAtomKindPropertiesActionOf<kStrResizeBoxPropertiesAction> {
 public:
  using TMathAtomKindPropertiesActionOf::TMathAtomKindPropertiesActionOf;
  // The three dimensions start from TTeXSize::Default(), but the two fields after them from 0 em.
  // All five go to the document together, so a caller that wants only another width fills the
  // other four from the atom to keep them.
  TTeXSize Width = TTeXSize::Default();
  TTeXSize Height = TTeXSize::Default();
  TTeXSize Depth = TTeXSize::Default();
  TTeXSize LSpace = ZeroEm();
  TTeXSize VOffset = ZeroEm();

 protected:
  bool AskUser(const TAtomKindTarget& ATarget) override;
  void Apply(const TAtomKindTarget& ATarget) override;
};

}  // namespace formulant
